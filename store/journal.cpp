#include "store/journal.h"

#include <cerrno>
#include <cstring>
#include <map>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "store/error.h"
#include "store/file_io.h"
#include "store/storage.h"

namespace store::detail {

namespace {

// The file: the magic, the length of the entries and their checksum, then the entries. An
// entry is its kind, the table's name, then what the kind needs:
//   'T' the table's size (8 bytes) and header (length, 4 bytes, then the bytes)
//   'R' the record's offset in the file (8 bytes), its original bytes (length, then the bytes)
//   'C' nothing: the old file waits as "<table>.dbf.old", the new one was "<table>.dbf.compact"
// Numbers are little-endian.
constexpr char kMagic[16] = {'O', 'R', 'B', 'I', 'L', 'A', 'N', ' ',
                             'J', 'O', 'U', 'R', 'N', 'A', 'L', '1'};
constexpr qsizetype kHead = 16 + 8 + 8;

void putU64(QByteArray& out, quint64 v) {
  for (int i = 0; i < 8; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}
quint64 getU64(const char* p) {
  quint64 v = 0;
  for (int i = 0; i < 8; ++i) v |= quint64(static_cast<unsigned char>(p[i])) << (8 * i);
  return v;
}

quint64 checksum(const QByteArray& bytes) {
  quint64 h = 1469598103934665603ULL;
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return h;
}

QString errorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

[[noreturn]] void failJournal(const QString& folder, int error) {
  throw StoreError(QStringLiteral("Le journal du dossier de données « %1 » ne peut pas être "
                                  "écrit : %2.")
                       .arg(folder, errorText(error)));
}

[[noreturn]] void failRollBack(const QString& name, int error) {
  throw StoreError(QStringLiteral("La table « %1 » ne peut pas être remise comme avant le bloc "
                                  "interrompu : %2.")
                       .arg(name, errorText(error)));
}

// Flushes the folder's entries (a file made or removed). False, errno set, when the disk
// reports a failure; a file system that cannot flush a folder counts as done.
bool syncFolder(const QString& folder) {
  FileIo& io = fileIo();
  const QByteArray path = QFile::encodeName(folder);
  const int fd = io.open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return true;
  const bool ok = io.fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP || errno == EROFS;
  const int error = errno;
  io.close(fd);
  errno = error;
  return ok;
}

QByteArray tableFile(const QString& folder, const QString& name) {
  return QFile::encodeName(realFile(QDir(folder).filePath(name + QStringLiteral(".dbf"))));
}

// Reads entries one by one; false at the end.
class Reader {
 public:
  explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}
  bool atEnd() const { return at_ >= bytes_.size(); }
  char kind() { return take(1)[0]; }
  quint64 number() { return getU64(take(8).constData()); }
  QByteArray chunk() { return take(static_cast<qsizetype>(number())); }
  QString name() { return QString::fromLatin1(chunk()); }

 private:
  QByteArray take(qsizetype n) {
    if (n < 0 || at_ + n > bytes_.size()) {
      throw StoreError(QStringLiteral("Le journal du dossier de données est illisible."));
    }
    const QByteArray part = bytes_.mid(at_, n);
    at_ += n;
    return part;
  }
  const QByteArray& bytes_;
  qsizetype at_ = 0;
};

void addName(QByteArray& out, char kind, const QString& name) {
  out.append(kind);
  const QByteArray n = name.toLatin1();
  putU64(out, static_cast<quint64>(n.size()));
  out.append(n);
}

}  // namespace

QString Journal::pathIn(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("orbilan.jnl"));
}

bool Journal::present(const QString& folder) {
  struct stat st {};
  return fileIo().stat(QFile::encodeName(pathIn(folder)).constData(), &st) == 0;
}

void Journal::table(const QString& name, qint64 size, const QByteArray& header) {
  addName(entries_, 'T', name);
  putU64(entries_, static_cast<quint64>(size));
  putU64(entries_, static_cast<quint64>(header.size()));
  entries_.append(header);
}

void Journal::record(const QString& name, qint64 offset, const QByteArray& original) {
  addName(entries_, 'R', name);
  putU64(entries_, static_cast<quint64>(offset));
  putU64(entries_, static_cast<quint64>(original.size()));
  entries_.append(original);
}

void Journal::compacted(const QString& name) { addName(entries_, 'C', name); }

void Journal::write(const QString& folder, bool syncToDisk) const {
  QByteArray bytes(kMagic, 16);
  putU64(bytes, static_cast<quint64>(entries_.size()));
  putU64(bytes, checksum(entries_));
  bytes.append(entries_);
  FileIo& io = fileIo();
  const QByteArray path = QFile::encodeName(pathIn(folder));
  const int fd = io.open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0664);
  if (fd < 0) failJournal(folder, errno);
  const ssize_t n = io.pwrite(fd, bytes.constData(), bytes.size(), 0);
  int error = n < 0 ? errno : ENOSPC;
  bool ok = n == bytes.size();
  if (ok && syncToDisk && io.fsync(fd) != 0) {
    ok = false;
    error = errno;
  }
  io.close(fd);
  // Until the folder holds the journal's name for good, a power cut could lose it with the
  // tables half changed: no table is touched then.
  if (ok && syncToDisk && !syncFolder(folder)) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    io.unlink(path.constData());
    failJournal(folder, error);
  }
}

void Journal::remove(const QString& folder, bool syncToDisk) {
  const QByteArray path = QFile::encodeName(pathIn(folder));
  if (fileIo().unlink(path.constData()) != 0 && errno != ENOENT) failJournal(folder, errno);
  // The block is committed once the journal is gone: a failed flush of its removal cannot
  // undo that, so it is not reported as a failed write.
  if (syncToDisk) (void)syncFolder(folder);
}

void Journal::rollBack(const QString& folder, bool syncToDisk) const {
  rollBackEntries(folder, entries_, syncToDisk);
  remove(folder, syncToDisk);
}

void Journal::recover(const QString& folder, bool syncToDisk) {
  FileIo& io = fileIo();
  const QByteArray path = QFile::encodeName(pathIn(folder));
  const int fd = io.open(path.constData(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) {
    if (errno == ENOENT) return;
    failJournal(folder, errno);
  }
  struct stat st {};
  io.fstat(fd, &st);
  QByteArray bytes(static_cast<qsizetype>(st.st_size), '\0');
  const ssize_t n = io.pread(fd, bytes.data(), bytes.size(), 0);
  io.close(fd);
  if (n != bytes.size()) failJournal(folder, n < 0 ? errno : EIO);
  const bool whole = bytes.size() >= kHead && std::memcmp(bytes.constData(), kMagic, 16) == 0 &&
                     getU64(bytes.constData() + 16) == quint64(bytes.size() - kHead) &&
                     getU64(bytes.constData() + 24) == checksum(bytes.mid(kHead));
  // A journal cut short was being written: no table of its block was touched yet.
  if (whole) rollBackEntries(folder, bytes.mid(kHead), syncToDisk);
  remove(folder, syncToDisk);
}

void Journal::rollBackEntries(const QString& folder, const QByteArray& entries, bool syncToDisk) {
  FileIo& io = fileIo();
  std::map<QString, int> files;  // the tables put back in place, open
  auto closeAll = [&] {
    for (const auto& [name, fd] : files) io.close(fd);
  };
  try {
    Reader reader(entries);
    bool renamed = false;
    while (!reader.atEnd()) {
      const char kind = reader.kind();
      const QString name = reader.name();
      const QByteArray file = tableFile(folder, name);
      if (kind == 'C') {
        // The old file is there until the block is committed; without it, the rename over the
        // table had not happened either.
        const QByteArray old = file + ".old";
        struct stat st {};
        struct stat now {};
        if (io.stat(old.constData(), &st) == 0) {
          if (io.stat(file.constData(), &now) == 0 && now.st_ino == st.st_ino &&
              now.st_dev == st.st_dev) {
            io.unlink(old.constData());  // the rename over the table had not happened
          } else if (io.rename(old.constData(), file.constData()) != 0) {
            failRollBack(name, errno);
          }
          renamed = true;
        }
        io.unlink((file + ".compact").constData());
        continue;
      }
      int fd = -1;
      if (const auto it = files.find(name); it != files.end()) {
        fd = it->second;
      } else {
        fd = io.open(file.constData(), O_RDWR | O_CLOEXEC, 0);
        if (fd < 0) failRollBack(name, errno);
        files[name] = fd;
      }
      auto put = [&](const QByteArray& bytes, qint64 offset) {
        if (io.pwrite(fd, bytes.constData(), bytes.size(), offset) != bytes.size()) {
          failRollBack(name, errno ? errno : ENOSPC);
        }
      };
      if (kind == 'T') {
        const auto size = static_cast<qint64>(reader.number());
        const QByteArray header = reader.chunk();
        put(header, 0);
        if (io.ftruncate(fd, size) != 0) failRollBack(name, errno);
        // The end marker after the records counted, where the block's first append went.
        if (header.size() >= 12) {
          const auto u = [&](int at, int n) {
            quint64 v = 0;
            for (int i = 0; i < n; ++i) {
              v |= quint64(static_cast<unsigned char>(header[at + i])) << (8 * i);
            }
            return static_cast<qint64>(v);
          };
          const qint64 end = u(8, 2) + u(4, 4) * u(10, 2);
          if (end < size) put(QByteArray(1, '\x1a'), end);
        }
      } else if (kind == 'R') {
        const auto offset = static_cast<qint64>(reader.number());
        put(reader.chunk(), offset);
      } else {
        throw StoreError(QStringLiteral("Le journal du dossier de données est illisible."));
      }
    }
    if (syncToDisk) {
      for (const auto& [name, fd] : files) {
        if (io.fsync(fd) != 0) failRollBack(name, errno);
      }
      if (renamed) (void)syncFolder(folder);
    }
  } catch (...) {
    closeAll();
    throw;
  }
  closeAll();
}

}  // namespace store::detail
