/*
 * Opens the file, refuses it by kind or size before reading, then passes its bytes in pieces to a
 * counter that knows words from foreign bytes. The outcome is null or the text of the first reason
 * found. The counter keeps its state between pieces, so a word may be split across two of them.
 */
#include "dictionary/game_list_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dictionary/read_file.h"
#include "text/alphabet.h"

namespace kem {
namespace {

// Windows-1250 texts.
constexpr char kNotAList[] = "Plik nie jest list\xB9 s\xB3\xF3w";
constexpr char kTooLarge[] = "Plik s\xB3ownika jest za du\xBFy";
constexpr char kCannotRead[] = "B\xB3\xB9" "d odczytu pliku s\xB3ownika";

// Counts the words of `size` bytes; false at a byte that is no letter, CR or LF.
class TLines {
 public:
  bool Take(const std::uint8_t* at, std::size_t size) {
    for (const std::uint8_t* end = at + size; at != end; ++at) {
      if (*at == '\n') {
        // A word counts at its line feed, so blank lines add nothing: "kot\n\n" gives 1.
        words_ += letters_ ? 1 : 0;
        letters_ = false;
      } else if (*at != '\r') {
        if (LetterCode(*at) == 0) return false;
        letters_ = true;
      }
    }
    return true;
  }
  bool AnyWord() const { return words_ > 0; }

 private:
  std::uint64_t words_ = 0;
  bool letters_ = false;
};

const char* Judge(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return kNotAList;
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (size > kMaxGameListSize) return kTooLarge;
  TLines lines;
  bool letters = true;
  const bool read = ReadPieces(fd, size, [&](const std::uint8_t* piece, std::size_t length) {
    letters = lines.Take(piece, length);
    return letters;
  });
  // Asked before the read result, so that a reading cut short by Take is reported as no list, not
  // as a read error.
  if (!letters) return kNotAList;
  if (!read) return kCannotRead;
  return lines.AnyWord() ? nullptr : kNotAList;
}

}  // namespace

const char* GameListFault(const std::filesystem::path& path) {
  // Without O_NONBLOCK, opening a named pipe that has no writer would hang here, before Judge can
  // refuse it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return kCannotRead;
  const char* fault = Judge(fd);
  ::close(fd);
  return fault;
}

}  // namespace kem
