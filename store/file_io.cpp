/*
 * Passes file calls straight to POSIX, leaving return values and errno as the system set them, and
 * counts the flushes on the way. Callers reach the current implementation through fileIo(), which
 * follows one process-wide pointer.
 */
#include "store/file_io.h"

#include <atomic>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {
std::atomic<std::uint64_t> gFlushes{0};
}  // namespace

int FileIo::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int FileIo::close(int fd) { return ::close(fd); }
ssize_t FileIo::pread(int fd, void* b, size_t n, off_t o) { return ::pread(fd, b, n, o); }
ssize_t FileIo::pwrite(int fd, const void* b, size_t n, off_t o) { return ::pwrite(fd, b, n, o); }
int FileIo::fsync(int fd) {
  // Counted before the call, so a flush that fails counts too. Relaxed order is enough because no
  // other data depends on the counter.
  gFlushes.fetch_add(1, std::memory_order_relaxed);
  return ::fsync(fd);
}
int FileIo::fdatasync(int fd) {
  gFlushes.fetch_add(1, std::memory_order_relaxed);
  return ::fdatasync(fd);
}
int FileIo::fstat(int fd, struct stat* st) { return ::fstat(fd, st); }
int FileIo::stat(const char* path, struct stat* st) { return ::stat(path, st); }
int FileIo::lstat(const char* path, struct stat* st) { return ::lstat(path, st); }
int FileIo::rename(const char* from, const char* to) { return ::rename(from, to); }
int FileIo::unlink(const char* path) { return ::unlink(path); }
int FileIo::link(const char* from, const char* to) { return ::link(from, to); }
int FileIo::ftruncate(int fd, off_t size) { return ::ftruncate(fd, size); }
int FileIo::fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int FileIo::fchown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }

namespace {
FileIo gPosix;
FileIo* gIo = &gPosix;
}  // namespace

FileIo& fileIo() { return *gIo; }
// The pointer is not owned: an installed object must outlive its use. Null puts the POSIX one
// back. The pointer is not atomic, so do not switch it while other threads use fileIo().
void setFileIo(FileIo* io) { gIo = io ? io : &gPosix; }

std::uint64_t flushCount() { return gFlushes.load(std::memory_order_relaxed); }

}  // namespace store
