#include "store/storage.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <QDate>
#include <QFileInfo>

#include "store/clock.h"
#include "store/codec.h"
#include "store/error.h"
#include "store/file_io.h"
#include "store/text.h"

namespace store::detail {

namespace {

constexpr char kEndOfFile = 0x1A;
constexpr char kFieldsEnd = 0x0D;
constexpr unsigned char kCodePage1252 = 0x03;
constexpr qint64 kScanBlock = 1 << 20;

void putU16(char* p, quint32 v) {
  p[0] = static_cast<char>(v & 0xFF);
  p[1] = static_cast<char>((v >> 8) & 0xFF);
}
void putU32(char* p, quint32 v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
quint32 getU16(const char* p) {
  return quint32(static_cast<unsigned char>(p[0])) | quint32(static_cast<unsigned char>(p[1])) << 8;
}
quint32 getU32(const char* p) {
  quint32 v = 0;
  for (int i = 0; i < 4; ++i) v |= quint32(static_cast<unsigned char>(p[i])) << (8 * i);
  return v;
}

// Header bytes 1..7: date of the last update (YY MM DD) and the record count.
void putStamp(char* p, quint32 count, const QDate& d) {
  p[0] = static_cast<char>(std::clamp(d.year() - 1900, 0, 255));
  p[1] = static_cast<char>(d.month());
  p[2] = static_cast<char>(d.day());
  putU32(p + 3, count);
}

QByteArray buildHeader(const Fields& fields, int recordLength) {
  const int headerLength = 32 + 32 * static_cast<int>(fields.size()) + 1;
  QByteArray h(headerLength, '\0');
  h[0] = 0x03;
  putStamp(h.data() + 1, 0, today());
  putU16(h.data() + 8, headerLength);
  putU16(h.data() + 10, recordLength);
  h[29] = static_cast<char>(kCodePage1252);
  int displacement = 1;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    char* d = h.data() + 32 + 32 * i;
    const QByteArray name = fields[i].name.toUpper().toLatin1();
    std::memcpy(d, name.constData(), name.size());
    d[11] = static_cast<char>(fields[i].kind);
    putU32(d + 12, displacement);
    d[16] = static_cast<char>(fields[i].width);
    d[17] = static_cast<char>(fields[i].decimals);
    displacement += fields[i].width;
  }
  h[headerLength - 1] = kFieldsEnd;
  return h;
}

QString errorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

void Storage::scan(qint64 first, const std::function<bool(qint64, const char*)>& visit) const {
  const qint64 length = recordLength();
  scanBlocks(first, [&](qint64 start, const char* records, qint64 n) {
    for (qint64 i = 0; i < n; ++i) {
      const char* record = records + i * length;
      if (record[0] == '*') continue;  // deleted by another program, never by us
      if (!visit(start + i, record)) return false;
    }
    return true;
  });
}

// ---------------------------------------------------------------- memory

void MemoryStorage::scanBlocks(qint64 first, const BlockVisit& visit) const {
  // Copied block by block, as a file is read: a visitor may change the table under the scan.
  const qint64 perBlock = std::max<qint64>(1, kScanBlock / recordLength_);
  const qint64 total = count();
  QByteArray buffer;
  for (qint64 start = first; start < std::min(total, count()); start += perBlock) {
    const qint64 n = std::min(perBlock, std::min(total, count()) - start);
    buffer = bytes_.mid(start * recordLength_, n * recordLength_);
    if (!visit(start, buffer.constData(), n)) return;
  }
}

void MemoryStorage::read(qint64 index, char* out) const {
  std::memcpy(out, bytes_.constData() + index * recordLength_, recordLength_);
}

void MemoryStorage::append(const char* record) { bytes_.append(record, recordLength_); }

void MemoryStorage::replace(qint64 index, const char* record) {
  std::memcpy(bytes_.data() + index * recordLength_, record, recordLength_);
}

void MemoryStorage::keepOnly(const std::vector<qint64>& rows) {
  QByteArray kept;
  kept.reserve(static_cast<qsizetype>(rows.size()) * recordLength_);
  for (qint64 i : rows) kept.append(bytes_.constData() + i * recordLength_, recordLength_);
  bytes_ = std::move(kept);
}

// ---------------------------------------------------------------- file

void DbfFile::create(const QString& path, const QString& table, const Fields& fields) {
  checkFields(table, fields);
  int recordLength = 1;
  for (const auto& f : fields) recordLength += f.width;
  QByteArray bytes = buildHeader(fields, recordLength);
  bytes.append(kEndOfFile);

  FileIo& io = fileIo();
  struct stat st {};
  const QByteArray target = QFile::encodeName(path);
  if (io.stat(target.constData(), &st) == 0) {
    throw StoreError(QStringLiteral("La table « %1 » existe déjà.").arg(table));
  }
  // Written aside and renamed in place, so that a table file is never seen half made.
  const QByteArray temp = target + ".new";
  const int fd = io.open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    throw StoreError(QStringLiteral("Impossible de créer la table « %1 » : %2.")
                         .arg(table, errorText(errno)));
  }
  const ssize_t written = io.pwrite(fd, bytes.constData(), bytes.size(), 0);
  const int error = errno;
  const bool ok = written == bytes.size() && io.fsync(fd) == 0;
  io.close(fd);
  if (!ok || io.rename(temp.constData(), target.constData()) != 0) {
    io.unlink(temp.constData());
    throw StoreError(QStringLiteral("Impossible de créer la table « %1 » : %2.")
                         .arg(table, errorText(ok ? errno : error)));
  }
}

DbfFile::DbfFile(const QString& path, const QString& table) : path_(path), table_(table) {
  readHeader();
}

DbfFile::~DbfFile() {
  if (fd_ >= 0) fileIo().close(fd_);
}

void DbfFile::fail(const QString& what, int error) const {
  throw StoreError(QStringLiteral("%1 la table « %2 » : %3.").arg(what, table_, errorText(error)));
}

void DbfFile::readExact(void* buffer, qint64 size, qint64 offset) const {
  const ssize_t n = fileIo().pread(fd_, buffer, size, offset);
  if (n < 0) fail(QStringLiteral("Lecture impossible dans"), errno);
  if (n != size) {
    throw StoreError(QStringLiteral("La table « %1 » est tronquée (fichier incomplet).").arg(table_));
  }
}

void DbfFile::writeExact(int fd, const void* buffer, qint64 size, qint64 offset) const {
  const ssize_t n = fileIo().pwrite(fd, buffer, size, offset);
  if (n != size) fail(QStringLiteral("Écriture impossible dans"), n < 0 ? errno : ENOSPC);
}

void DbfFile::readHeader() {
  FileIo& io = fileIo();
  const QByteArray file = QFile::encodeName(path_);
  const int fd = io.open(file.constData(), O_RDWR | O_CLOEXEC, 0);
  if (fd < 0) {
    if (errno == ENOENT) {
      throw StoreError(QStringLiteral("La table « %1 » est introuvable dans le dossier de données "
                                      "« %2 ».")
                           .arg(table_, QFileInfo(path_).absolutePath()));
    }
    throw StoreError(QStringLiteral("Impossible d'ouvrir la table « %1 » : %2.")
                         .arg(table_, errorText(errno)));
  }
  if (fd_ >= 0) io.close(fd_);
  fd_ = fd;
  struct stat st {};
  io.fstat(fd_, &st);
  device_ = st.st_dev;
  inode_ = st.st_ino;

  auto notATable = [&](const QString& why) {
    throw StoreError(
        QStringLiteral("Le fichier « %1 » n'est pas une table lisible (%2).").arg(path_, why));
  };
  if (st.st_size < 33) notATable(QStringLiteral("trop court"));
  char head[32];
  readExact(head, 32, 0);
  const auto version = static_cast<unsigned char>(head[0]);
  if (version != 0x03 && version != 0x30 && version != 0x31) {
    notATable(QStringLiteral("format inconnu"));
  }
  headerLength_ = static_cast<int>(getU16(head + 8));
  recordLength_ = static_cast<int>(getU16(head + 10));
  if (headerLength_ < 33 || headerLength_ > st.st_size || recordLength_ < 2) {
    notATable(QStringLiteral("en-tête incohérent"));
  }
  headerBytes_.resize(headerLength_);
  readExact(headerBytes_.data(), headerLength_, 0);

  Fields fields;
  int length = 1;
  for (int at = 32; at + 32 <= headerLength_ && headerBytes_[at] != kFieldsEnd; at += 32) {
    const char* d = headerBytes_.constData() + at;
    FieldDef f;
    f.name = QString::fromLatin1(d, static_cast<qsizetype>(strnlen(d, 11))).toLower();
    const char kind = d[11];
    f.width = static_cast<unsigned char>(d[16]);
    f.decimals = static_cast<unsigned char>(d[17]);
    switch (kind) {
      case 'C':
        f.kind = FieldKind::Text;
        break;
      case 'N':
        f.kind = FieldKind::Number;
        break;
      case 'D':
        f.kind = FieldKind::Date;
        break;
      case 'T':
        f.kind = FieldKind::DateTime;
        break;
      default:
        notATable(QStringLiteral("champ « %1 » d'un genre non pris en charge : %2")
                      .arg(f.name, QString(QChar::fromLatin1(kind))));
    }
    length += f.width;
    fields.push_back(f);
  }
  if (fields.empty() || length != recordLength_) notATable(QStringLiteral("champs incohérents"));
  try {
    checkFields(table_, fields);
  } catch (const StoreError& e) {
    notATable(e.message());
  }
  fields_ = std::move(fields);
  count_ = -1;
  refresh();
}

void DbfFile::refresh() {
  FileIo& io = fileIo();
  struct stat onDisk {};
  const QByteArray file = QFile::encodeName(path_);
  if (io.stat(file.constData(), &onDisk) != 0) {
    throw StoreError(QStringLiteral("La table « %1 » a disparu du dossier de données.").arg(table_));
  }
  if (count_ >= 0 && (onDisk.st_ino != inode_ || onDisk.st_dev != device_)) {
    readHeader();  // compacted by another copy: a new file stands in its place
    return;
  }
  char stamp[8];
  readExact(stamp, 8, 0);
  qint64 count = getU32(stamp + 4);
  struct stat st {};
  io.fstat(fd_, &st);
  if (headerLength_ + count * recordLength_ > st.st_size) {
    throw StoreError(QStringLiteral("La table « %1 » est tronquée : l'en-tête annonce %2 lignes, "
                                    "le fichier en contient moins.")
                         .arg(table_)
                         .arg(count));
  }
  // A record whose flag is neither ' ' nor '*' never reached the disk whole (the header was
  // flushed before it): it is not counted.
  while (count > 0) {
    char flag = 0;
    readExact(&flag, 1, headerLength_ + (count - 1) * recordLength_);
    if (flag == ' ' || flag == '*') break;
    --count;
  }
  count_ = count;
}

void DbfFile::scanBlocks(qint64 first, const BlockVisit& visit) const {
  const qint64 perBlock = std::max<qint64>(1, kScanBlock / recordLength_);
  QByteArray buffer;
  for (qint64 start = first; start < count_; start += perBlock) {
    const qint64 n = std::min(perBlock, count_ - start);
    buffer.resize(n * recordLength_);
    readExact(buffer.data(), n * recordLength_, headerLength_ + start * recordLength_);
    if (!visit(start, buffer.constData(), n)) return;
  }
}

void DbfFile::read(qint64 index, char* out) const {
  readExact(out, recordLength_, headerLength_ + index * recordLength_);
}

void DbfFile::writeCount() {
  // The system clock costs a look at the time zone file each time: once per block is enough.
  if (!stampDay_.isValid()) stampDay_ = today();
  char stamp[7];
  putStamp(stamp, static_cast<quint32>(count_), stampDay_);
  writeExact(fd_, stamp, 7, 1);
}

void DbfFile::append(const char* record) {
  appendBuffer_.resize(recordLength_ + 1);
  std::memcpy(appendBuffer_.data(), record, recordLength_);
  appendBuffer_[recordLength_] = kEndOfFile;
  writeExact(fd_, appendBuffer_.constData(), appendBuffer_.size(),
             headerLength_ + count_ * recordLength_);
  ++count_;
  try {
    writeCount();
  } catch (...) {
    --count_;
    throw;
  }
}

void DbfFile::replace(qint64 index, const char* record) {
  const qint64 offset = headerLength_ + index * recordLength_;
  if (undoing_ && index < undoCount_) {
    QByteArray old(recordLength_, '\0');
    readExact(old.data(), recordLength_, offset);
    undoRows_.emplace_back(index, std::move(old));
  }
  writeExact(fd_, record, recordLength_, offset);
}

void DbfFile::keepOnly(const std::vector<qint64>& rows) {
  FileIo& io = fileIo();
  const QByteArray target = QFile::encodeName(path_);
  const QByteArray temp = target + ".compact";
  const int fd = io.open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) fail(QStringLiteral("Compactage impossible de"), errno);
  try {
    QByteArray header = headerBytes_;
    putStamp(header.data() + 1, static_cast<quint32>(rows.size()), today());
    writeExact(fd, header.constData(), header.size(), 0);
    qint64 offset = header.size();
    QByteArray out;
    std::size_t next = 0;
    scan(0, [&](qint64 index, const char* record) {
      if (next < rows.size() && rows[next] == index) {
        out.append(record, recordLength_);
        ++next;
        if (out.size() >= kScanBlock) {
          writeExact(fd, out.constData(), out.size(), offset);
          offset += out.size();
          out.clear();
        }
      }
      return true;
    });
    out.append(kEndOfFile);
    writeExact(fd, out.constData(), out.size(), offset);
    if (io.fsync(fd) != 0) fail(QStringLiteral("Compactage impossible de"), errno);
    io.close(fd);
  } catch (...) {
    io.close(fd);
    io.unlink(temp.constData());
    throw;
  }
  if (io.rename(temp.constData(), target.constData()) != 0) {
    const int error = errno;
    io.unlink(temp.constData());
    fail(QStringLiteral("Compactage impossible de"), error);
  }
  const QByteArray folder = QFile::encodeName(QFileInfo(path_).absolutePath());
  const int dirFd = io.open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dirFd >= 0) {
    io.fsync(dirFd);
    io.close(dirFd);
  }
  readHeader();
  // The rewrite is final: there is nothing left to undo in this table.
  undoCount_ = count_;
  undoRows_.clear();
}

void DbfFile::beginUndo() {
  undoing_ = true;
  stampDay_ = QDate();
  undoCount_ = count_;
  undoRows_.clear();
}

void DbfFile::undo() {
  if (!undoing_) return;
  undoing_ = false;
  stampDay_ = QDate();
  for (auto it = undoRows_.rbegin(); it != undoRows_.rend(); ++it) {
    writeExact(fd_, it->second.constData(), recordLength_, headerLength_ + it->first * recordLength_);
  }
  undoRows_.clear();
  if (count_ != undoCount_) {
    count_ = undoCount_;
    writeCount();
    writeExact(fd_, &kEndOfFile, 1, headerLength_ + count_ * recordLength_);
  }
}

void DbfFile::commit(bool syncToDisk) {
  undoing_ = false;
  stampDay_ = QDate();
  undoRows_.clear();
  if (syncToDisk && fileIo().fsync(fd_) != 0) fail(QStringLiteral("Écriture impossible dans"), errno);
}

}  // namespace store::detail
