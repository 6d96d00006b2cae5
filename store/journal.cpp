#include "store/journal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "store/byte_stream.h"
#include "store/error.h"
#include "store/file_io.h"
#include "store/file_kind.h"
#include "store/storage.h"

namespace store::detail {

namespace {

// The file: the magic, the length of the entries and their checksum, the state byte, then the
// entries. An entry is its kind, the table's name, then what the kind needs:
//   'T' the table's size (8 bytes) and header (length, 8 bytes, then the bytes) before the
//       block, then its size after the block and the hash of what the block writes (8 bytes
//       each, see Journal::table)
//   'R' the record's offset in the file (8 bytes), its original bytes (length, then the bytes)
//   'C' the old file's size and header, then the new file's size and header: the old file
//       waits as "<table>.dbf.old", the new one was "<table>.dbf.compact"
// Numbers are little-endian. The state byte is outside the checksum, so that a failed commit
// marks its journal refused by rewriting that byte alone; any value but the two is damage.
constexpr char kMagic[16] = {'O', 'R', 'B', 'I', 'L', 'A', 'N', ' ',
                             'J', 'O', 'U', 'R', 'N', 'A', 'L', '3'};
constexpr qsizetype kStateAt = 16 + 8 + 8;
constexpr qsizetype kHead = kStateAt + 1;
// Far apart, so that a bit flipped in the state byte reads as damage, not as the other state.
constexpr char kLive = '\x00';
constexpr char kRefused = '\xFF';
// Far beyond any block's journal; a larger file is not ours.
constexpr qint64 kLargest = qint64{1} << 30;

qint64 getU16(const QByteArray& b, int at) {
  return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

quint64 checksum(const char* bytes, qsizetype n) {
  Journal::Hash h;
  h.add(bytes, n);
  return h.value();
}

QString shown(const QString& folder) { return Journal::pathIn(folder); }

[[noreturn]] void failWrite(const QString& folder, int error) {
  throw StoreError(QStringLiteral("Le journal « %1 » ne peut pas être écrit : %2.")
                       .arg(shown(folder), systemErrorText(error)));
}

[[noreturn]] void failRead(const QString& folder, int error) {
  throw StoreError(QStringLiteral("Le journal « %1 » ne peut pas être lu : %2. Le dossier de "
                                  "données n'est pas ouvert ; rien n'y a été changé.")
                       .arg(shown(folder), systemErrorText(error)));
}

[[noreturn]] void failDamaged(const QString& folder) {
  throw StoreError(QStringLiteral("Le journal « %1 » est endommagé alors que des tables ont pu "
                                  "être modifiées : le dossier de données doit être restauré "
                                  "depuis sa sauvegarde. Le journal est conservé tel quel.")
                       .arg(shown(folder)));
}

[[noreturn]] void failForeign(const QString& folder, const QString& name, const QString& why) {
  throw StoreError(QStringLiteral("Le journal « %1 » nomme « %2 », qui n'est pas une table de ce "
                                  "dossier (%3) : il n'est pas appliqué et le dossier de données "
                                  "n'est pas ouvert ; rien n'y a été changé.")
                       .arg(shown(folder), name, why));
}

[[noreturn]] void failRollBack(const QString& name, int error) {
  throw StoreError(QStringLiteral("La table « %1 » ne peut pas être remise comme avant le bloc "
                                  "interrompu : %2.")
                       .arg(name, systemErrorText(error)));
}

[[noreturn]] void failKeep(const QString& name, int error) {
  throw StoreError(QStringLiteral("La table « %1 » ne peut pas être enregistrée sur le disque "
                                  "telle que le bloc interrompu l'a laissée : %2.")
                       .arg(name, systemErrorText(error)));
}

// Reads entries one by one; a read past the end is a damaged journal.
class Reader {
 public:
  Reader(const QByteArray& bytes, const QString& folder) : bytes_(bytes), folder_(folder) {}
  bool atEnd() const { return at_ >= bytes_.size(); }
  char kind() { return take(1)[0]; }
  quint64 number() { return getU64(take(8).constData()); }
  QByteArray chunk() {
    const quint64 n = number();
    if (n > quint64(bytes_.size())) failDamaged(folder_);
    return take(static_cast<qsizetype>(n));
  }

 private:
  QByteArray take(qsizetype n) {
    if (n < 0 || at_ + n > bytes_.size()) failDamaged(folder_);
    const QByteArray part = bytes_.mid(at_, n);
    at_ += n;
    return part;
  }
  const QByteArray& bytes_;
  const QString& folder_;
  qsizetype at_ = 0;
};

// The part every entry starts with, read back by kind() then name(). For "stk" it takes 1 + 8 + 3
// = 12 bytes.
void addName(QByteArray& out, char kind, const QString& name) {
  out.append(kind);
  const QByteArray n = name.toLatin1();
  putU64(out, static_cast<quint64>(n.size()));
  out.append(n);
}

// What one table of the journal asks, checked before anything is changed.
struct Entry {
  QString name;
  QByteArray file;  // the table's file, in the folder
  bool compacted = false;
  qint64 size = 0;       // in place: the size before the block; compacted: the old file's
  QByteArray header;     // likewise
  qint64 newSize = 0;    // the size after the block (compacted: the new file's)
  QByteArray newHeader;  // compacted: the new file's header
  quint64 newHash = 0;   // in place: the hash of what the block writes
  std::vector<std::pair<qint64, QByteArray>> records;  // in place: original bytes by offset
};

qint64 recordCountIn(const QByteArray& header) {
  return getU16(header, 4) | getU16(header, 6) << 16;
}

// Where the records counted in `header` end.
qint64 recordsEnd(const QByteArray& header) {
  return header.size() + getU16(header, 10) * recordCountIn(header);
}

// The header's layout: everything but the state bytes 1..23 (date, count, change stamp).
bool sameLayout(const QByteArray& a, const QByteArray& b) {
  return a.size() == b.size() && a.size() >= 32 && a[0] == b[0] && a.sliced(24) == b.sliced(24);
}

// The size and the first `n` bytes of a regular file; false when it is not there or shorter.
bool readStart(const QByteArray& path, qsizetype n, qint64& size, QByteArray& start) {
  FileIo& io = fileIo();
  const int fd = openRegular(path.constData(), O_RDONLY | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat st {};
  start = QByteArray(n, '\0');
  const bool ok = io.fstat(fd, &st) == 0 && st.st_size >= n &&
                  io.pread(fd, start.data(), static_cast<size_t>(n), 0) == n;
  io.close(fd);
  size = st.st_size;
  return ok;
}

// The file of table `name` when it is a table of this folder; why not otherwise.
QString tableFileOf(const QString& folder, const QString& name, QByteArray& file) {
  if (!isBareTableName(name) || name != name.toLower()) return QStringLiteral("nom impossible");
  const QString path = realFile(QDir(folder).filePath(name + QStringLiteral(".dbf")));
  const QFileInfo info(path);
  const QString home = QFileInfo(folder).canonicalFilePath();
  if (!info.exists()) return QStringLiteral("table introuvable");
  if (info.canonicalPath() != home) return QStringLiteral("fichier hors du dossier");
  file = QFile::encodeName(info.canonicalFilePath());
  struct stat st {};
  if (fileIo().lstat(file.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
    return QStringLiteral("pas un fichier ordinaire");
  }
  return {};
}

// Reads and checks every entry; throws, nothing changed, on anything that is not ours.
std::vector<Entry> entriesOf(const QString& folder, const QByteArray& bytes) {
  std::vector<Entry> entries;
  std::map<QString, std::size_t> inPlace;
  Reader reader(bytes, folder);
  while (!reader.atEnd()) {
    const char kind = reader.kind();
    const QString name = QString::fromLatin1(reader.chunk());
    if (kind != 'T' && kind != 'R' && kind != 'C') failDamaged(folder);
    if (kind == 'R') {
      const auto it = inPlace.find(name);
      if (it == inPlace.end()) failDamaged(folder);
      Entry& e = entries[it->second];
      const auto offset = static_cast<qint64>(reader.number());
      const QByteArray original = reader.chunk();
      const qint64 headerLength = e.header.size();
      const qint64 recordLength = getU16(e.header, 10);
      if (original.size() != recordLength || offset < headerLength ||
          (offset - headerLength) % recordLength != 0 || offset + recordLength > e.size) {
        failDamaged(folder);
      }
      e.records.emplace_back(offset, original);
      continue;
    }
    Entry e;
    e.name = name;
    const QString why = tableFileOf(folder, name, e.file);
    if (!why.isEmpty()) failForeign(folder, name, why);
    e.compacted = kind == 'C';
    e.size = static_cast<qint64>(reader.number());
    e.header = reader.chunk();
    e.newSize = static_cast<qint64>(reader.number());
    if (e.compacted) {
      e.newHeader = reader.chunk();
    } else {
      e.newHash = reader.number();
    }
    if (e.header.size() < 33 || getU16(e.header, 8) != e.header.size() ||
        getU16(e.header, 10) < 2 || e.size < e.header.size() ||
        (e.compacted && !sameLayout(e.header, e.newHeader)) ||
        (!e.compacted && e.newSize <= recordsEnd(e.header))) {
      failDamaged(folder);
    }
    for (const Entry& other : entries) {
      if (other.file == e.file) failDamaged(folder);  // one entry per table
    }
    // The table must be the one the journal was written for: the same fields, at least.
    qint64 size = 0;
    QByteArray start;
    if (!readStart(e.file, e.header.size(), size, start) || !sameLayout(start, e.header)) {
      failForeign(folder, name, QStringLiteral("structure différente"));
    }
    if (!e.compacted) inPlace[name] = entries.size();
    entries.push_back(std::move(e));
  }
  return entries;
}

// Whether the file at `path` is the one the journal describes by its size and header.
bool isFile(const QByteArray& path, qint64 size, const QByteArray& header) {
  qint64 actual = 0;
  QByteArray start;
  return readStart(path, header.size(), actual, start) && actual == size && start == header;
}

// Whether the table of an in-place entry holds every byte the block writes: its size and the
// hash of those bytes are the journal's.
bool inPlaceAsLeft(const Entry& e) {
  FileIo& io = fileIo();
  const int fd = openRegular(e.file.constData(), O_RDONLY | O_NOFOLLOW);
  if (fd < 0) return false;
  Journal::Hash hash;
  QByteArray buffer;
  const auto add = [&](qint64 offset, qint64 n) {
    buffer.resize(static_cast<qsizetype>(n));
    if (io.pread(fd, buffer.data(), static_cast<size_t>(n), offset) != n) return false;
    hash.add(buffer);
    return true;
  };
  struct stat st {};
  bool same = io.fstat(fd, &st) == 0 && st.st_size == e.newSize && add(1, 23);
  const qint64 recordLength = getU16(e.header, 10);
  for (const auto& record : e.records) same = same && add(record.first, recordLength);
  constexpr qint64 kPiece = 1 << 20;
  for (qint64 at = recordsEnd(e.header); same && at < e.newSize; at += kPiece) {
    same = add(at, std::min(kPiece, e.newSize - at));
  }
  io.close(fd);
  return same && hash.value() == e.newHash;
}

// Whether every table of the journal is as its block left it: the block was written whole.
bool blockWhole(const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    if (e.compacted ? !isFile(e.file, e.newSize, e.newHeader) : !inPlaceAsLeft(e)) return false;
  }
  return true;
}

// Keeps a block found whole: every table (and the folder, where a new file was renamed over a
// table) reaches the disk before the journal goes, since its writer may have died before its
// own flushes; then the old files of its compactions go, and the journal's removal is flushed.
void keepEntries(const QString& folder, const std::vector<Entry>& entries, bool syncToDisk) {
  FileIo& io = fileIo();
  const QByteArray where = QFile::encodeName(folder);
  bool anyCompacted = false;
  for (const Entry& e : entries) {
    anyCompacted = anyCompacted || e.compacted;
    if (!syncToDisk) continue;
    const int fd = openRegular(e.file.constData(), O_RDONLY | O_NOFOLLOW);
    if (fd < 0) failKeep(e.name, errno);
    const bool flushed = io.fdatasync(fd) == 0;
    const int error = errno;
    io.close(fd);
    if (!flushed) failKeep(e.name, error);
  }
  if (syncToDisk && anyCompacted) {
    if (const int error = flushFolder(where)) failKeep(QFile::decodeName(where), error);
  }
  Journal::remove(folder);
  for (const Entry& e : entries) {
    if (e.compacted) io.unlink((e.file + ".old").constData());
  }
  if (syncToDisk) flushFolder(where);
}

// Puts the tables back, once every entry is known good and every old file identified.
void rollBackEntries(const QString& folder, const std::vector<Entry>& entries, bool syncToDisk) {
  FileIo& io = fileIo();
  // A compacted table is put back from its old file only when the journal identifies it; an
  // old file of another block, left by a copy that died after its commit, is never used.
  std::vector<bool> fromOld(entries.size(), false);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    if (!e.compacted) continue;
    if (isFile(e.file + ".old", e.size, e.header)) {
      fromOld[i] = true;
    } else if (!isFile(e.file, e.size, e.header)) {
      // Neither the old file nor the table as it was: what the block replaced is gone.
      failDamaged(folder);
    }
  }
  std::map<QByteArray, int> files;  // the tables put back in place, open
  std::set<QByteArray> folders;     // where an old file was renamed back
  auto closeAll = [&] {
    for (const auto& [name, fd] : files) io.close(fd);
  };
  try {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const Entry& e = entries[i];
      if (e.compacted) {
        if (fromOld[i]) {
          if (io.rename((e.file + ".old").constData(), e.file.constData()) != 0) {
            failRollBack(e.name, errno);
          }
          folders.insert(QFile::encodeName(QFileInfo(QFile::decodeName(e.file)).absolutePath()));
        }
        continue;
      }
      const int fd = openRegular(e.file.constData(), O_RDWR | O_NOFOLLOW);
      if (fd < 0) failRollBack(e.name, errno);
      files[e.file] = fd;
      auto put = [&](const QByteArray& bytes, qint64 offset) {
        errno = 0;
        if (io.pwrite(fd, bytes.constData(), bytes.size(), offset) != bytes.size()) {
          failRollBack(e.name, errno ? errno : ENOSPC);
        }
      };
      for (const auto& [offset, original] : e.records) put(original, offset);
      put(e.header, 0);
      if (io.ftruncate(fd, e.size) != 0) failRollBack(e.name, errno);
      // The end marker after the records counted, where the block's first append went.
      const qint64 end = recordsEnd(e.header);
      if (end < e.size) put(QByteArray(1, '\x1a'), end);
    }
    if (syncToDisk) {
      for (const auto& [file, fd] : files) {
        if (io.fdatasync(fd) != 0) failRollBack(QFile::decodeName(file), errno);
      }
      for (const QByteArray& where : folders) {
        if (const int error = flushFolder(where)) failRollBack(QFile::decodeName(where), error);
      }
    }
  } catch (...) {
    closeAll();
    throw;
  }
  closeAll();
  for (const Entry& e : entries) {
    if (!e.compacted) continue;
    io.unlink((e.file + ".old").constData());
    io.unlink((e.file + ".compact").constData());
  }
}

QByteArray tempPath(const QString& folder) {
  return QFile::encodeName(Journal::pathIn(folder)) + ".tmp";
}

}  // namespace

QString Journal::pathIn(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("orbilan.jnl"));
}

bool Journal::present(const QString& folder) {
  struct stat st {};
  return fileIo().lstat(QFile::encodeName(pathIn(folder)).constData(), &st) == 0;
}

void Journal::Hash::add(const char* bytes, qsizetype n) {
  for (qsizetype i = 0; i < n; ++i) {
    h_ ^= static_cast<unsigned char>(bytes[i]);
    h_ *= 1099511628211ULL;
  }
}

void Journal::table(const QString& name, qint64 size, const QByteArray& header, qint64 newSize,
                    quint64 newHash) {
  addName(entries_, 'T', name);
  putU64(entries_, static_cast<quint64>(size));
  putU64(entries_, static_cast<quint64>(header.size()));
  entries_.append(header);
  putU64(entries_, static_cast<quint64>(newSize));
  putU64(entries_, newHash);
}

void Journal::record(const QString& name, qint64 offset, const QByteArray& original) {
  addName(entries_, 'R', name);
  putU64(entries_, static_cast<quint64>(offset));
  putU64(entries_, static_cast<quint64>(original.size()));
  entries_.append(original);
}

void Journal::compacted(const QString& name, qint64 oldSize, const QByteArray& oldHeader,
                        qint64 newSize, const QByteArray& newHeader) {
  addName(entries_, 'C', name);
  putU64(entries_, static_cast<quint64>(oldSize));
  putU64(entries_, static_cast<quint64>(oldHeader.size()));
  entries_.append(oldHeader);
  putU64(entries_, static_cast<quint64>(newSize));
  putU64(entries_, static_cast<quint64>(newHeader.size()));
  entries_.append(newHeader);
}

void Journal::write(const QString& folder, bool syncToDisk) const {
  QByteArray bytes(kMagic, 16);
  putU64(bytes, static_cast<quint64>(entries_.size()));
  putU64(bytes, checksum(entries_.constData(), entries_.size()));
  bytes.append(kLive);
  bytes.append(entries_);
  FileIo& io = fileIo();
  const QByteArray temp = tempPath(folder);
  const QByteArray path = QFile::encodeName(pathIn(folder));
  io.unlink(temp.constData());  // a journal never named, left by a copy that died
  const int fd =
      openRegular(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, kFolderFileMode);
  if (fd < 0) failWrite(folder, errno);
  giveFolderMode(fd, QFile::encodeName(folder));
  errno = 0;
  const ssize_t n = io.pwrite(fd, bytes.constData(), bytes.size(), 0);
  int error = n < 0 ? errno : ENOSPC;
  bool ok = n == bytes.size();
  if (ok && syncToDisk && io.fdatasync(fd) != 0) {
    ok = false;
    error = errno;
  }
  io.close(fd);
  // Named only once whole and on the disk: a journal under its name is never cut short by its
  // writer. Until the folder holds the name for good, a power cut could lose it with the
  // tables half changed: no table is touched before.
  if (ok && io.rename(temp.constData(), path.constData()) != 0) {
    ok = false;
    error = errno;
  }
  if (ok && syncToDisk) {
    if (const int failed = flushFolder(QFile::encodeName(folder))) {
      ok = false;
      error = failed;
    }
  }
  if (!ok) {
    io.unlink(temp.constData());
    io.unlink(path.constData());
    failWrite(folder, error);
  }
}

void Journal::remove(const QString& folder) {
  const QByteArray path = QFile::encodeName(pathIn(folder));
  if (fileIo().unlink(path.constData()) != 0 && errno != ENOENT) failWrite(folder, errno);
}

void Journal::refuse(const QString& folder, bool syncToDisk) {
  FileIo& io = fileIo();
  const QByteArray path = QFile::encodeName(pathIn(folder));
  const int fd = openRegular(path.constData(), O_WRONLY | O_NOFOLLOW);
  if (fd < 0) failWrite(folder, errno);
  errno = 0;
  bool ok = io.pwrite(fd, &kRefused, 1, kStateAt) == 1;
  int error = errno ? errno : ENOSPC;
  if (ok && syncToDisk && io.fdatasync(fd) != 0) {
    ok = false;
    error = errno;
  }
  io.close(fd);
  if (!ok) failWrite(folder, error);
}

void Journal::rollBack(const QString& folder, bool syncToDisk) const {
  rollBackEntries(folder, entriesOf(folder, entries_), syncToDisk);
  remove(folder);
}

void Journal::recover(const QString& folder, bool syncToDisk) {
  FileIo& io = fileIo();
  const QByteArray path = QFile::encodeName(pathIn(folder));
  // Never through a symbolic link, never waiting on a FIFO or a device.
  const int fd = openRegular(path.constData(), O_RDONLY | O_NOFOLLOW);
  if (fd < 0) {
    if (errno == ENOENT) return;
    failRead(folder, errno);
  }
  struct stat st {};
  QByteArray bytes;
  int error = 0;
  if (io.fstat(fd, &st) != 0) {
    error = errno;
  } else if (st.st_size <= kLargest) {
    bytes = QByteArray(static_cast<qsizetype>(st.st_size), '\0');
    const ssize_t n = io.pread(fd, bytes.data(), static_cast<size_t>(bytes.size()), 0);
    if (n < 0) error = errno;
    if (n != bytes.size()) bytes.clear();
  }
  io.close(fd);
  if (error != 0) failRead(folder, error);
  // Under its name, a journal was whole when written: one that is not may be needed.
  const bool whole =
      bytes.size() >= kHead && std::memcmp(bytes.constData(), kMagic, 16) == 0 &&
      getU64(bytes.constData() + 16) == quint64(bytes.size() - kHead) &&
      getU64(bytes.constData() + 24) == checksum(bytes.constData() + kHead, bytes.size() - kHead) &&
      (bytes[kStateAt] == kLive || bytes[kStateAt] == kRefused);
  if (!whole) failDamaged(folder);
  const std::vector<Entry> entries = entriesOf(folder, bytes.sliced(kHead));
  // Its writer died after writing every table, before the journal's removal reached the disk:
  // the block is kept. Cut short anywhere before, or refused by its writer, it is rolled back.
  if (bytes[kStateAt] == kLive && blockWhole(entries)) {
    keepEntries(folder, entries, syncToDisk);
  } else {
    rollBackEntries(folder, entries, syncToDisk);
    remove(folder);
  }
  sweepLeftovers(folder);
}

void Journal::sweepLeftovers(const QString& folder) {
  const QDir dir(folder);
  const QStringList left =
      dir.entryList({QStringLiteral("*.dbf.old"), QStringLiteral("*.dbf.old.part"),
                     QStringLiteral("*.dbf.compact"), QStringLiteral("*.dbf.new"),
                     QStringLiteral("orbilan.jnl.tmp")},
                    QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& name : left) fileIo().unlink(QFile::encodeName(dir.filePath(name)));
}

}  // namespace store::detail
