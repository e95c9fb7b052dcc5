/*
 * Pulls one named entry out of a zip archive held in memory. ReadZipEntry finds the end record,
 * walks the central directory from there to the first entry with the wanted name, and hands its
 * fields to Unpack. Sizes, method and CRC come from the central directory; the local header only
 * tells where the data begins. Found is set only after the CRC matches, and each failure returns
 * an Error text instead.
 */
#include "dictionary/zip_entry.h"

#include <zlib.h>

#include <algorithm>
#include <optional>

namespace kem {
namespace {

constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::uint32_t kCentralSignature = 0x02014B50;
constexpr std::uint32_t kLocalSignature = 0x04034B50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kLocalSize = 30;
constexpr std::size_t kMaxComment = 0xFFFF;

// Little-endian fields at `at`, or nothing when they run past the end.
class TReader {
 public:
  explicit TReader(std::string_view bytes) : bytes_(bytes) {}
  // Subtracts rather than adding at + size, which could wrap around and pass. U16 and U32 check
  // nothing themselves, so a caller must have established the range first.
  bool Has(std::size_t at, std::size_t size) const { return at <= bytes_.size() && size <= bytes_.size() - at; }
  std::uint32_t U16(std::size_t at) const { return Byte(at) | Byte(at + 1) << 8; }
  std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
  std::string_view Text(std::size_t at, std::size_t size) const { return bytes_.substr(at, size); }

 private:
  std::uint32_t Byte(std::size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
  std::string_view bytes_;
};

// Where the end-of-central-directory record starts: searched backwards, since a
// comment of up to 64 KiB may follow it.
std::optional<std::size_t> FindEnd(const TReader& zip, std::size_t size) {
  if (size < kEndSize) return std::nullopt;
  const std::size_t lowest = size - kEndSize > kMaxComment ? size - kEndSize - kMaxComment : 0;
  // Starts one too high because the condition decrements before the body runs, which also lets the
  // unsigned index stop at 0. For 70000 bytes it tries 69978 down to 4443. Each place leaves room
  // for a whole end record, so its fields can be read without Has.
  for (std::size_t at = size - kEndSize + 1; at-- > lowest;) {
    if (zip.U32(at) == kEndSignature) return at;
  }
  return std::nullopt;
}

struct TCentralEntry {
  std::uint32_t Method = 0;
  std::uint32_t Crc = 0;
  std::size_t Packed = 0;
  std::size_t Size = 0;
  std::size_t LocalHeader = 0;
};

TZipEntry Failure(std::string error) {
  TZipEntry entry;
  entry.Error = std::move(error);
  return entry;
}

bool Inflate(std::string_view packed, std::vector<std::uint8_t>& out) {
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;  // raw deflate, no header
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  std::uint8_t none = 0;  // an empty entry still has a deflate stream to finish
  stream.next_out = out.empty() ? &none : out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&stream, Z_FINISH);
  // The buffer has exactly the declared size: a longer stream cannot reach its end in it, and a
  // shorter one ends with total_out too small. Both are refused.
  const bool whole = result == Z_STREAM_END && stream.total_out == out.size();
  inflateEnd(&stream);
  return whole;
}

TZipEntry Unpack(const TReader& zip, const TCentralEntry& central, std::size_t limit) {
  const std::size_t local = central.LocalHeader;
  if (!zip.Has(local, kLocalSize) || zip.U32(local) != kLocalSignature) return Failure("bad local header");
  // The local header has its own name and extra lengths, which may differ from the central ones. A
  // header at 100 with lengths 8 and 4 puts the data at 100 + 30 + 8 + 4 = 142.
  const std::size_t data = local + kLocalSize + zip.U16(local + 26) + zip.U16(local + 28);
  if (!zip.Has(data, central.Packed)) return Failure("entry data runs past the end of the archive");
  // Checked before the resize, so a huge declared size is refused without allocating it.
  if (central.Size > std::min(limit, kZipEntryLimit)) return Failure("entry too large");
  const std::string_view packed = zip.Text(data, central.Packed);
  TZipEntry entry;
  entry.Bytes.resize(central.Size);
  if (central.Method == 0) {
    if (central.Packed != central.Size) return Failure("stored entry with two sizes");
    entry.Bytes.assign(packed.begin(), packed.end());
  } else if (central.Method == 8) {
    if (!Inflate(packed, entry.Bytes)) return Failure("damaged compressed data");
  } else {
    return Failure("unsupported compression method");
  }
  const std::uint32_t crc = static_cast<std::uint32_t>(
      crc32(0, entry.Bytes.data(), static_cast<uInt>(entry.Bytes.size())));
  if (crc != central.Crc) return Failure("CRC mismatch");
  entry.Found = true;
  return entry;
}

}  // namespace

TZipEntry ReadZipEntry(std::string_view archive, std::string_view name, std::size_t limit) {
  const TReader zip(archive);
  const std::optional<std::size_t> end = FindEnd(zip, archive.size());
  if (!end) return Failure("not a zip archive");
  const std::size_t count = zip.U16(*end + 10);
  std::size_t at = zip.U32(*end + 16);
  for (std::size_t i = 0; i < count; ++i) {
    if (!zip.Has(at, kCentralSize) || zip.U32(at) != kCentralSignature) return Failure("bad central directory");
    const std::size_t nameSize = zip.U16(at + 28);
    // Skips the name, extra field and comment. The result may lie past the end; Has catches that
    // on the next round.
    const std::size_t next = at + kCentralSize + nameSize + zip.U16(at + 30) + zip.U16(at + 32);
    if (!zip.Has(at + kCentralSize, nameSize)) return Failure("bad central directory");
    if (zip.Text(at + kCentralSize, nameSize) == name) {
      TCentralEntry central;
      central.Method = zip.U16(at + 10);
      central.Crc = zip.U32(at + 16);
      central.Packed = zip.U32(at + 20);
      central.Size = zip.U32(at + 24);
      central.LocalHeader = zip.U32(at + 42);
      return Unpack(zip, central, limit);
    }
    at = next;
  }
  return Failure("no entry " + std::string(name));
}

}  // namespace kem
