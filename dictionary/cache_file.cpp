#include "dictionary/cache_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dictionary/read_file.h"

namespace kem {
namespace {

// Whether only its owner can write the file, and the owner is ourselves or root.
bool OnlyOwnerWrites(const struct stat& info) {
  return (info.st_uid == ::geteuid() || info.st_uid == 0) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::size_t PageRounded(std::size_t size) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return (size + page - 1) / page * page;
}

// Zeroed memory of `size` bytes that is unmapped with its last holder; `size` is
// rounded up to whole pages.
std::shared_ptr<std::uint8_t> Reserve(std::size_t size, int protection) {
  const std::size_t length = PageRounded(size);
  void* at = ::mmap(nullptr, length, protection, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (at == MAP_FAILED) return nullptr;
  return std::shared_ptr<std::uint8_t>(static_cast<std::uint8_t*>(at), [length](std::uint8_t* p) { ::munmap(p, length); });
}

// The file mapped over the start of zeroed pages one byte longer than it: the rest of
// its last page reads as 0, and so does the page after it when it ends on a page.
std::shared_ptr<const std::uint8_t> Map(int fd, std::size_t size) {
  std::shared_ptr<std::uint8_t> memory = Reserve(size + 1, PROT_READ);
  if (!memory) return nullptr;
  if (::mmap(memory.get(), size, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd, 0) == MAP_FAILED) return nullptr;
  return memory;
}

std::shared_ptr<const std::uint8_t> Copy(int fd, std::size_t size) {
  std::shared_ptr<std::uint8_t> memory = Reserve(size + 1, PROT_READ | PROT_WRITE);
  if (!memory || !ReadAt(fd, memory.get(), size, 0)) return nullptr;
  return memory;
}

}  // namespace

TCacheBytes ReadCacheFile(const std::filesystem::path& path, std::size_t limit) {
  TCacheBytes read;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return read;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
      static_cast<std::uint64_t>(info.st_size) <= limit) {
    read.Size = static_cast<std::size_t>(info.st_size);
    read.Mapped = OnlyOwnerWrites(info);
    read.Bytes = read.Mapped ? Map(fd, read.Size) : Copy(fd, read.Size);
    read.ModifiedAt = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  }
  ::close(fd);
  if (!read.Bytes) read = {};
  return read;
}

}  // namespace kem
