// Test helper: writes a zip archive (a jar) of stored or deflated entries.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kem::test {

struct TZipFile {
  std::string Name;
  std::string Data;
  bool Deflate = true;
};

// Negative window bits give a bare deflate stream without the zlib header and checksum, which is
// the form zip entries hold. Empty data still packs to two bytes, so a deflated empty entry has a
// packed size of 2 and a full size of 0.
inline std::string RawDeflate(const std::string& data) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // The bound depends on the settings made by deflateInit2, so it comes after it. With this much
  // room one Z_FINISH call completes the stream.
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Each pass appends a local header, name and data to `archive` and the matching record to
// `central`, which can follow only when all entries are in place. Sizes and offsets must fit 32
// bits, name lengths and the entry count 16.
inline std::string ZipArchive(const std::vector<TZipFile>& files) {
  // Appends the low `bytes` bytes, lowest first: 0x04034B50 in four bytes becomes 50 4B 03 04, the
  // "PK" mark.
  auto put = [](std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
  };
  std::string archive, central;
  for (const TZipFile& file : files) {
    const std::string packed = file.Deflate ? RawDeflate(file.Data) : file.Data;
    // Taken over the unpacked data, whichever way the entry is stored.
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(file.Data.data()), static_cast<uInt>(file.Data.size())));
    // Must be read before the local header is appended, since the central record points to that
    // header's start. After a first entry with a 1-byte name and 5 stored bytes it is 30 + 1 + 5 =
    // 36.
    const auto offset = static_cast<std::uint32_t>(archive.size());
    // Fields shared by the local and the central header, from "version needed" on.
    std::string common;
    put(common, 20, 2);
    put(common, 0, 2);
    put(common, file.Deflate ? 8 : 0, 2);
    put(common, 0, 4);  // time and date
    put(common, crc, 4);
    put(common, static_cast<std::uint32_t>(packed.size()), 4);
    put(common, static_cast<std::uint32_t>(file.Data.size()), 4);
    put(common, static_cast<std::uint32_t>(file.Name.size()), 2);
    put(common, 0, 2);  // extra field
    put(archive, 0x04034B50, 4);
    archive += common + file.Name + packed;
    put(central, 0x02014B50, 4);
    put(central, 20, 2);  // made by
    central += common;
    put(central, 0, 2);  // comment
    put(central, 0, 4);  // disk, internal attributes
    put(central, 0, 4);  // external attributes
    put(central, offset, 4);
    central += file.Name;
  }
  const auto centralAt = static_cast<std::uint32_t>(archive.size());
  archive += central;
  put(archive, 0x06054B50, 4);
  put(archive, 0, 4);  // disk numbers
  // Entries on this disk, then in total: equal, as there is one disk.
  put(archive, static_cast<std::uint32_t>(files.size()), 2);
  put(archive, static_cast<std::uint32_t>(files.size()), 2);
  put(archive, static_cast<std::uint32_t>(central.size()), 4);
  put(archive, centralAt, 4);
  put(archive, 0, 2);  // comment
  return archive;
}

}  // namespace kem::test
