/*
 * Formats record lines, cuts them to length when stored, and saves them.
 */
#include "rules/game_record.h"

#include <fstream>

namespace kem {

const std::string& AddRecordLine(TGameRecord& record, std::string_view line) {
  // The reference holds only until the next line is added, which may move the strings.
  return record.Lines.emplace_back(line.substr(0, kRecordLineMax));
}

std::string HeadLine(std::string_view seatName) { return ": " + std::string(seatName); }

std::string FinalLine(std::int32_t score, const TRack& rack) {
  std::string line = ": ," + std::to_string(score);
  std::string left;
  for (const std::uint8_t tile : rack) {
    if (tile == kBlank) left += 'B';
    if (tile >= 1 && tile <= kLetterCount) left += LetterChar(tile);
  }
  // A score of 42 with one blank left gives ": ,42,B"; an empty rack gives ": ,42".
  return left.empty() ? line : line + "," + left;
}

bool SaveGameRecord(const TGameRecord& record, const std::filesystem::path& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : record.Lines) {
    if (!file) break;
    file << line << "\r\n";
  }
  // Closing flushes the buffer, so a late write error still reaches the check below.
  file.close();
  return !file.fail();
}

}  // namespace kem
