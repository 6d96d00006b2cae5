#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>

namespace store {

// Every system call the table files go through, so that a test can make one of them fail.
// Same contracts as the POSIX calls of the same names.
class FileIo {
 public:
  virtual ~FileIo() = default;
  virtual int open(const char* path, int flags, mode_t mode);
  virtual int close(int fd);
  virtual ssize_t pread(int fd, void* buffer, size_t size, off_t offset);
  virtual ssize_t pwrite(int fd, const void* buffer, size_t size, off_t offset);
  virtual int fsync(int fd);
  virtual int fdatasync(int fd);
  virtual int fstat(int fd, struct stat* st);
  virtual int stat(const char* path, struct stat* st);
  virtual int lstat(const char* path, struct stat* st);
  virtual int rename(const char* from, const char* to);
  virtual int unlink(const char* path);
  virtual int link(const char* from, const char* to);
  virtual int ftruncate(int fd, off_t size);
  virtual int fchmod(int fd, mode_t mode);
  virtual int fchown(int fd, uid_t owner, gid_t group);
};

// The file I/O in use (the real one unless a test installed another).
FileIo& fileIo();
void setFileIo(FileIo* io);

// The flushes to the disk (fsync and fdatasync, of files and folders) the real file I/O has
// made since the program started: a bench reads it before and after a document.
std::uint64_t flushCount();

}  // namespace store
