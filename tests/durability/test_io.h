#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "store/file_io.h"

// What a copy killed at some moment leaves in a data folder (the page cache outlives it): the
// files, taken as a picture, put back into another folder to open them there; and the store's
// file I/O with a hand on it.
namespace durability {

// The files of a data folder but its lock, by name.
using Picture = std::map<QString, QByteArray>;

inline Picture pictureOf(const QString& folder) {
  Picture picture;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files)) {
    if (name == QStringLiteral("orbilan.lck")) continue;
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::ReadOnly)) picture[name] = f.readAll();
  }
  return picture;
}

inline void restore(const Picture& picture, const QString& folder) {
  for (const auto& [name, bytes] : picture) {
    QFile f(QDir(folder).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
}

enum class Failure {
  Error,     // the call fails and writes nothing
  Short,     // the write stores half its bytes and says so
  DiskFull,  // from this write on, every write that would make a file longer fails
};

// The file I/O of the store with a hand on it: counts the writes of an operation, makes one
// call fail, or takes a picture of the data folder before every call that changes a file,
// which is what a copy killed at that moment leaves behind (the page cache outlives it).
class TestIo : public store::FileIo {
 public:
  explicit TestIo(QString folder) : folder_(std::move(folder)) {}

  enum class Call { None, Pwrite, Fsync, Rename, Link };
  void fail(Call call, int nth, Failure failure = Failure::Error) {
    call_ = call;
    left_ = nth;
    failure_ = failure;
  }
  void takePictures() { picturing_ = true; }

  bool fired() const { return fired_; }
  int pwrites() const { return pwrites_; }
  int fsyncs() const { return fsyncs_; }
  int renames() const { return renames_; }
  const std::vector<Picture>& pictures() const { return pictures_; }

  int open(const char* path, int flags, mode_t mode) override {
    if (flags & (O_CREAT | O_TRUNC)) picture();
    return FileIo::open(path, flags, mode);
  }
  ssize_t pwrite(int fd, const void* buffer, size_t size, off_t offset) override {
    picture();
    ++pwrites_;
    if (due(Call::Pwrite)) {
      if (failure_ == Failure::Error) return failWith(EIO);
      if (failure_ == Failure::Short) return FileIo::pwrite(fd, buffer, size / 2, offset);
    }
    if (fired_ && failure_ == Failure::DiskFull) {
      struct stat st {};
      FileIo::fstat(fd, &st);
      if (offset + static_cast<off_t>(size) > st.st_size) return failWith(ENOSPC);
    }
    return FileIo::pwrite(fd, buffer, size, offset);
  }
  // What a flush does is beyond what a test can see; counted and failed, never made.
  int fsync(int) override {
    ++fsyncs_;
    return due(Call::Fsync) ? failWith(EIO) : 0;
  }
  int fdatasync(int fd) override { return fsync(fd); }
  int rename(const char* from, const char* to) override {
    picture();
    ++renames_;
    return due(Call::Rename) ? failWith(EIO) : FileIo::rename(from, to);
  }
  int link(const char* from, const char* to) override {
    picture();
    return due(Call::Link) ? failWith(EPERM) : FileIo::link(from, to);
  }
  int ftruncate(int fd, off_t size) override {
    picture();
    return FileIo::ftruncate(fd, size);
  }
  int unlink(const char* path) override {
    picture();
    return FileIo::unlink(path);
  }

 private:
  bool due(Call call) {
    if (fired_ || call != call_ || --left_ > 0) return false;
    fired_ = true;
    return true;
  }
  static int failWith(int error) {
    errno = error;
    return -1;
  }
  void picture() {
    if (picturing_) pictures_.push_back(pictureOf(folder_));
  }

  QString folder_;
  Call call_ = Call::None;
  int left_ = 0;
  Failure failure_ = Failure::Error;
  bool fired_ = false;
  bool picturing_ = false;
  int pwrites_ = 0;
  int fsyncs_ = 0;
  int renames_ = 0;
  std::vector<Picture> pictures_;
};

// Puts the real file I/O back however the test ends.
struct Installed {
  explicit Installed(store::FileIo& io) { store::setFileIo(&io); }
  ~Installed() { store::setFileIo(nullptr); }
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;
};

}  // namespace durability
