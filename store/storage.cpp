#include "store/storage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#ifdef __linux__
#endif
#include <unistd.h>

#include <QDate>
#include <QFileInfo>

#include "store/clock.h"
#include "store/codec.h"
#include "store/error.h"
#include "store/file_io.h"
#include "store/file_kind.h"
#include "store/journal.h"
#include "store/text.h"

namespace store::detail {

namespace {

constexpr char kEndOfFile = 0x1A;
constexpr char kFieldsEnd = 0x0D;
constexpr unsigned char kCodePage1252 = 0x03;
// One mebibyte. It bounds the size of a scan block, the output gathered during a compaction and
// the copy buffer in keepOld().
constexpr qint64 kScanBlock = 1 << 20;

// Low byte first, as the file format wants on any host: 129 (0x0081) becomes 0x81, 0x00. Bits
// above the sixteenth are dropped.
void putU16(char* p, quint32 v) {
  p[0] = static_cast<char>(v & 0xFF);
  p[1] = static_cast<char>((v >> 8) & 0xFF);
}
void putU32(char* p, quint32 v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
// The cast through unsigned char matters: with a signed char, a byte of 0x80 or more would be
// sign-extended and spoil the higher bits.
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
  // The year takes one byte counted from 1900, so 2024 is stored as 124; years outside 1900 to
  // 2155 are clamped to the nearest end.
  p[0] = static_cast<char>(std::clamp(d.year() - 1900, 0, 255));
  p[1] = static_cast<char>(d.month());
  p[2] = static_cast<char>(d.day());
  putU32(p + 3, count);
}

// Builds a header for an empty table: 32 fixed bytes, 32 per field, then the terminator. Two
// fields give 32 + 64 + 1 = 97 bytes. Bytes not set here stay zero, the change stamp among them,
// so a new table starts at stamp 0.
QByteArray buildHeader(const Fields& fields, int recordLength) {
  const int headerLength = 32 + 32 * static_cast<int>(fields.size()) + 1;
  QByteArray h(headerLength, '\0');
  h[0] = 0x03;
  putStamp(h.data() + 1, 0, today());
  putU16(h.data() + 8, headerLength);
  putU16(h.data() + 10, recordLength);
  h[29] = static_cast<char>(kCodePage1252);
  // Displacements start at 1 because the deletion flag is byte 0 of each record. Fields 10 and 8
  // wide sit at 1 and 11, in records of 19 bytes.
  int displacement = 1;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    char* d = h.data() + 32 + 32 * i;
    const QByteArray name = fields[i].name.toUpper().toLatin1();
    // Copied without a length check: the name must fit before the kind at byte 11, so create()
    // runs checkFields() before it builds the header.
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

}  // namespace

// Turns the block scan into one call per record. The index passed on is the position in the table
// with deleted records counted, so it can be given to read(), replace() or keepOnly(). A false
// from the visitor ends the current block and, passed up, the whole scan.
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
  // The bound is taken again at each turn: the first total keeps out rows appended by the visitor,
  // and the current count() keeps the scan inside the buffer if the visitor dropped rows.
  for (qint64 start = first; start < std::min(total, count()); start += perBlock) {
    const qint64 n = std::min(perBlock, std::min(total, count()) - start);
    buffer = bytes_.mid(start * recordLength_, n * recordLength_);
    if (!visit(start, buffer.constData(), n)) return;
  }
}

bool Storage::Derived::save(QByteArray&) const { return false; }

namespace {

bool sameBytes(const std::vector<std::pair<int, int>>& reads, const char* before,
               const char* after) {
  bool same = !reads.empty();
  for (const auto& [offset, width] : reads) {
    same = same && std::memcmp(before + offset, after + offset, static_cast<size_t>(width)) == 0;
  }
  return same;
}

}  // namespace

bool Storage::Derived::keepsThrough(qint64, const char* before, const char* after) {
  return sameBytes(reads, before, after);
}

void Storage::replacedInPlace(qint64 index, const char* before, const char* after) {
  for (auto& [key, figure] : derived_) {
    if (!figure || figure->version != version_ || index >= figure->covered) continue;
    if (!figure->keepsThrough(index, before, after)) figure->version = 0;  // made again
  }
  if (image_) {
    for (const auto& [key, figure] : image_->left()) {
      if (index < figure.covered && !sameBytes(figure.reads, before, after)) image_->drop(key);
    }
  }
}

void Storage::forEachKeptFigure(
    const std::function<void(const std::string&, qint64, const std::vector<std::pair<int, int>>&,
                             const QByteArray&)>& visit) const {
  QByteArray bytes;
  for (const auto& [key, figure] : derived_) {
    if (!figure || figure->version != version_ || figure->covered > count() || figure->failed) {
      continue;
    }
    bytes.clear();
    if (figure->save(bytes)) visit(key, figure->covered, figure->reads, bytes);
  }
  if (!image_) return;
  for (const auto& [key, figure] : image_->left()) {
    if (derived_.count(key) > 0) continue;
    KeptBytes kept;
    qint64 covered = 0;
    if (image_->take(key, kept, covered) && kept.check(0, kept.size)) {
      visit(key, covered, figure.reads, kept.view());
    }
  }
}

void MemoryStorage::read(qint64 index, char* out) const {
  std::memcpy(out, bytes_.constData() + index * recordLength_, recordLength_);
}

void MemoryStorage::append(const char* record) { bytes_.append(record, recordLength_); }

void MemoryStorage::replace(qint64 index, const char* record) {
  char* at = bytes_.data() + index * recordLength_;
  replacedInPlace(index, at, record);
  std::memcpy(at, record, recordLength_);
}

// The kept rows are gathered in a second buffer before the first is let go. Rows are renumbered
// from 0: keeping 1 and 3 makes them rows 0 and 1, so indexes held from before no longer apply.
void MemoryStorage::keepOnly(const std::vector<qint64>& rows) {
  QByteArray kept;
  kept.reserve(static_cast<qsizetype>(rows.size()) * recordLength_);
  for (qint64 i : rows) kept.append(bytes_.constData() + i * recordLength_, recordLength_);
  bytes_ = std::move(kept);
  changedInPlace();
}

// ---------------------------------------------------------------- file

bool isBareTableName(const QString& name) {
  // Checked at every table's opening: a plain loop.
  if (name.isEmpty() || name.size() > 32) return false;
  return std::all_of(name.begin(), name.end(), [](QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
  });
}

QString realFile(const QString& path) {
  const QFileInfo info(path);
  if (info.isSymLink()) {
    const QString target = info.canonicalFilePath();
    // The canonical path is empty when the link's target doesn't exist; the link's own path is
    // then returned.
    if (!target.isEmpty()) return target;
  }
  return path;
}

namespace {

// Appends beyond this many bytes go to the file before the commit, past the counted records.
constexpr qsizetype kTailInMemory = 16 << 20;
// The least room a mapping leaves for the file to grow into.
constexpr qint64 kMapRoom = 8 << 20;
constexpr mode_t kFileMode = kFolderFileMode;

quint64 getU64(const char* p) {
  quint64 v = 0;
  for (int i = 0; i < 8; ++i) v |= quint64(static_cast<unsigned char>(p[i])) << (8 * i);
  return v;
}
void putU64(char* p, quint64 v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
// Header bytes 16..23, reserved by dBASE for multi-user versions: our change stamp.
constexpr int kStampAt = 16;
// Header bytes 1..23: date of the last update, record count, lengths, the stamp.
constexpr int kStateFrom = 1;
// One past the last byte of the stamp (16 + 8), so kStateTo - kStateFrom is the 23 bytes that
// refresh() copies and writeChanges() writes.
constexpr int kStateTo = 24;

QByteArray folderOf(const QByteArray& file) {
  return QFile::encodeName(QFileInfo(QFile::decodeName(file)).absolutePath());
}

qint64 mtimeNs(const struct stat& st) {
  return qint64{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec;
}

}  // namespace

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
  io.unlink(temp.constData());
  const int fd = openRegular(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, kFileMode);
  if (fd < 0) {
    throw StoreError(QStringLiteral("Impossible de créer la table « %1 » : %2.")
                         .arg(table, systemErrorText(errno)));
  }
  giveFolderMode(fd, folderOf(target));
  const ssize_t written = io.pwrite(fd, bytes.constData(), bytes.size(), 0);
  const int error = errno;
  const bool ok = written == bytes.size() && io.fsync(fd) == 0;
  io.close(fd);
  if (!ok || io.rename(temp.constData(), target.constData()) != 0) {
    io.unlink(temp.constData());
    throw StoreError(QStringLiteral("Impossible de créer la table « %1 » : %2.")
                         .arg(table, systemErrorText(ok ? errno : error)));
  }
}

DbfFile::DbfFile(const QString& path, const QString& table) : path_(path), table_(table) {
  readHeader();
}

DbfFile::~DbfFile() {
  unmap();
  if (fd_ >= 0) fileIo().close(fd_);
}

// The link is resolved so that ".compact" and ".old" lie beside the real file: rename() and link()
// work only within one file system.
QByteArray DbfFile::targetFile() const { return QFile::encodeName(realFile(path_)); }

void DbfFile::fail(const QString& what, int error) const {
  throw StoreError(
      QStringLiteral("%1 la table « %2 » : %3.").arg(what, table_, systemErrorText(error)));
}

void DbfFile::readExact(void* buffer, qint64 size, qint64 offset) const {
  const ssize_t n = fileIo().pread(fd_, buffer, size, offset);
  if (n < 0) fail(QStringLiteral("Lecture impossible dans"), errno);
  if (n != size) {
    throw StoreError(
        QStringLiteral("La table « %1 » est tronquée (fichier incomplet).").arg(table_));
  }
}

void DbfFile::writeExact(int fd, const void* buffer, qint64 size, qint64 offset) const {
  const ssize_t n = fileIo().pwrite(fd, buffer, size, offset);
  // A short write sets no errno, so it is reported as a full disk.
  if (n != size) fail(QStringLiteral("Écriture impossible dans"), n < 0 ? errno : ENOSPC);
}

void DbfFile::prefault(const char* from, qint64 size) const {
#ifdef MADV_POPULATE_READ
  // A pass over a block of the mapping reads all of it: its pages are mapped in one call
  // rather than by a fault every few pages. A refusal (an older system) changes nothing.
  const auto page = static_cast<qintptr>(sysconf(_SC_PAGESIZE));
  const qintptr begin = reinterpret_cast<qintptr>(from) / page * page;
  const qintptr end = reinterpret_cast<qintptr>(from) + static_cast<qintptr>(size);
  madvise(reinterpret_cast<void*>(begin), static_cast<size_t>(end - begin), MADV_POPULATE_READ);
#else
  (void)from;
  (void)size;
#endif
}

void DbfFile::unmap() const {
  if (map_) munmap(const_cast<char*>(map_), static_cast<size_t>(mapLength_));
  map_ = nullptr;
  mapSize_ = mapLength_ = prefaulted_ = 0;
}

const char* DbfFile::fileRecords(qint64 first, qint64 n, QByteArray& buffer) const {
  const qint64 offset = headerLength_ + first * recordLength_;
  const qint64 size = n * recordLength_;
  if (mapAllowed_ && offset + size > mapSize_) {
    struct stat st {};
    if (fileIo().fstat(fd_, &st) == 0 && st.st_size >= offset + size) {
      if (map_ && st.st_size <= mapLength_) {
        // The file grew into the room the mapping leaves past its end: no new mapping, so the
        // pages already mapped of a large table stay mapped from block to block.
        mapSize_ = st.st_size;
      } else {
        // Mapped anew over the whole file as it is now, with room to grow; a scan under way
        // never sees the old mapping go, since the file only grows between two scans. Only
        // the bytes the file holds are ever read.
        const qint64 length = st.st_size + std::max<qint64>(st.st_size / 4, kMapRoom);
        void* map = mmap(nullptr, static_cast<size_t>(length), PROT_READ, MAP_SHARED, fd_, 0);
        if (map == MAP_FAILED) {
          mapAllowed_ = false;
        } else {
          unmap();
          map_ = static_cast<const char*>(map);
          mapSize_ = st.st_size;
          mapLength_ = length;
        }
      }
    }
  }
  if (map_ && offset + size <= mapSize_) return map_ + offset;
  buffer.resize(size);
  readExact(buffer.data(), size, offset);
  return buffer.constData();
}

void DbfFile::openFile(const QString& path) {
  FileIo& io = fileIo();
  const QByteArray file = QFile::encodeName(path);
  // Never waiting on a FIFO or a device that bears a table's name.
  const int fd = openRegular(file.constData(), O_RDWR);
  if (fd < 0) {
    if (errno == ENOENT) {
      throw StoreError(QStringLiteral("La table « %1 » est introuvable dans le dossier de données "
                                      "« %2 ».")
                           .arg(table_, QFileInfo(path_).absolutePath()));
    }
    throw StoreError(QStringLiteral("Impossible d'ouvrir la table « %1 » : %2.")
                         .arg(table_, systemErrorText(errno)));
  }
  unmap();
  if (fd_ >= 0) io.close(fd_);
  fd_ = fd;
  mapAllowed_ = mappable(fd_);
}

void DbfFile::readHeader() {
  openFile(path_);
  FileIo& io = fileIo();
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
  stamp_ = getU64(headerBytes_.constData() + kStampAt);
  count_ = -1;
  changedInPlace();
  noteSeen(st);
  refresh();
}

void DbfFile::noteSeen(const struct stat& st) {
  seenMtime_ = mtimeNs(st);
  seenSize_ = st.st_size;
}

void DbfFile::noteSeen() {
  struct stat st {};
  if (fileIo().fstat(fd_, &st) == 0) {
    noteSeen(st);
  } else {
    seenMtime_ = seenSize_ = -1;
  }
}

void DbfFile::refresh() {
  FileIo& io = fileIo();
  struct stat onDisk {};
  const QByteArray file = QFile::encodeName(path_);
  if (io.stat(file.constData(), &onDisk) != 0) {
    throw StoreError(
        QStringLiteral("La table « %1 » a disparu du dossier de données.").arg(table_));
  }
  if (count_ >= 0 && (onDisk.st_ino != inode_ || onDisk.st_dev != device_)) {
    readHeader();  // compacted by another copy: a new file stands in its place
    return;
  }
  char state[kStateTo];
  readExact(state, kStateTo, 0);
  const qint64 count = getU32(state + 4);
  const quint64 stamp = getU64(state + kStampAt);
  struct stat st {};
  io.fstat(fd_, &st);
  if (headerLength_ + count * recordLength_ > st.st_size) {
    throw StoreError(QStringLiteral("La table « %1 » est tronquée : l'en-tête annonce %2 lignes, "
                                    "le fichier en contient moins.")
                         .arg(table_)
                         .arg(count));
  }
  // Rewritten in place by another copy (the stamp moved), or put back shorter: what this copy
  // derived from the records no longer holds. Another program may rewrite records without
  // touching the header: the file then changed (modification time or size) while no row was
  // appended. Appends by other copies only make the count grow, which the figures fold in.
  const bool writtenUnseen =
      (mtimeNs(st) != seenMtime_ || st.st_size != seenSize_) && count <= count_;
  if (stamp != stamp_ || (count_ >= 0 && count < count_) || writtenUnseen) changedInPlace();
  noteSeen(st);
  stamp_ = stamp;
  std::memcpy(headerBytes_.data() + kStateFrom, state + kStateFrom, kStateTo - kStateFrom);
  if (count > 0 && count != count_) {
    // Every counted record is a row: one whose flag is neither ' ' nor '*' is kept, said in
    // the log, and never written over.
    char flag = 0;
    readExact(&flag, 1, headerLength_ + (count - 1) * recordLength_);
    if (flag != ' ' && flag != '*') {
      qWarning("Table %s: la ligne %lld porte l'indicateur inconnu 0x%02x.", qPrintable(table_),
               count, static_cast<unsigned char>(flag));
    }
  }
  count_ = stored_ = count;
}

bool DbfFile::sameOnDisk() const {
  FileIo& io = fileIo();
  struct stat onDisk {};
  if (io.stat(QFile::encodeName(path_).constData(), &onDisk) != 0 || onDisk.st_ino != inode_ ||
      onDisk.st_dev != device_) {
    return false;
  }
  QByteArray header(headerLength_, '\0');
  if (io.pread(fd_, header.data(), headerLength_, 0) != headerLength_) return false;
  // The state bytes (date, count, stamp) may have moved; the layout and fields may not.
  return header.first(kStateFrom) == headerBytes_.first(kStateFrom) &&
         header.sliced(kStateTo) == headerBytes_.sliced(kStateTo);
}

bool DbfFile::identity(Identity& out) const {
  if (inBlock_ || fd_ < 0 || seenMtime_ < 0) return false;
  out.device = static_cast<quint64>(device_);
  out.inode = static_cast<quint64>(inode_);
  out.mtime = seenMtime_;
  out.size = seenSize_;
  out.count = count_;
  out.stamp = stamp_;
  out.header = headerBytes_;
  return true;
}

bool DbfFile::stillAsKept(const Identity& kept) const {
  Identity now;
  if (!identity(now) || now.device != kept.device || now.inode != kept.inode ||
      now.stamp != kept.stamp || now.count < kept.count ||
      now.header.size() != kept.header.size() ||
      now.header.first(kStateFrom) != kept.header.first(kStateFrom) ||
      now.header.sliced(kStateTo) != kept.header.sliced(kStateTo)) {
    return false;
  }
  // As refresh() between blocks: a file written while no record was appended may have had any
  // record rewritten.
  return now.count > kept.count || (now.mtime == kept.mtime && now.size == kept.size);
}

void DbfFile::scanBlocks(qint64 first, const BlockVisit& visit) const {
  const qint64 perBlock = std::max<qint64>(1, kScanBlock / recordLength_);
  const qint64 total = count_;  // rows a visitor appends are not visited
  QByteArray buffer;
  for (qint64 start = first; start < std::min(stored_, total); start += perBlock) {
    const qint64 n = std::min(perBlock, std::min(stored_, total) - start);
    const char* records = fileRecords(start, n, buffer);
    if (records != buffer.constData()) {
      // Once per stretch of the mapping: pages mapped stay mapped while the mapping lasts.
      const qint64 end = headerLength_ + (start + n) * recordLength_;
      if (end > prefaulted_) {
        const qint64 from = std::max(prefaulted_, headerLength_ + start * recordLength_);
        prefault(map_ + from, end - from);
        prefaulted_ = end;
      }
    }
    auto it = replaced_.lower_bound(start);
    if (it != replaced_.end() && it->first < start + n) {
      if (records != buffer.constData()) buffer = QByteArray(records, n * recordLength_);
      for (; it != replaced_.end() && it->first < start + n; ++it) {
        std::memcpy(buffer.data() + (it->first - start) * recordLength_, it->second.constData(),
                    recordLength_);
      }
      records = buffer.constData();
    }
    if (!visit(start, records, n)) return;
  }
  // The block's appends still in memory, copied: a visitor may append more.
  for (qint64 start = std::max(first, stored_); start < std::min(count_, total);
       start += perBlock) {
    const qint64 n = std::min(perBlock, std::min(count_, total) - start);
    buffer = tail_.mid((start - stored_) * recordLength_, n * recordLength_);
    if (!visit(start, buffer.constData(), n)) return;
  }
}

void DbfFile::read(qint64 index, char* out) const {
  if (const auto it = replaced_.find(index); it != replaced_.end()) {
    std::memcpy(out, it->second.constData(), recordLength_);
  } else if (index >= stored_) {
    std::memcpy(out, tail_.constData() + (index - stored_) * recordLength_, recordLength_);
  } else {
    QByteArray buffer;
    std::memcpy(out, fileRecords(index, 1, buffer), recordLength_);
  }
}

// Writes the tail over the old end marker and beyond, leaving the header count alone so that other
// readers don't see these rows. They then count as stored, so a later replace() goes to replaced_
// and not to the tail.
void DbfFile::flushTail() {
  if (tail_.isEmpty()) return;
  writeExact(fd_, tail_.constData(), tail_.size(), headerLength_ + stored_ * recordLength_);
  // Noted only for the real table file, which discard() must cut back; a private compacted file is
  // simply unlinked.
  if (!compacted_) grewFile_ = true;
  stored_ += tail_.size() / recordLength_;
  tail_.clear();
}

void DbfFile::append(const char* record) {
  tail_.append(record, recordLength_);
  ++count_;
  if (tail_.size() >= kTailInMemory) flushTail();
}

void DbfFile::replace(qint64 index, const char* record) {
  QByteArray before(recordLength_, ' ');
  read(index, before.data());
  replacedInPlace(index, before.constData(), record);
  if (index >= stored_) {
    std::memcpy(tail_.data() + (index - stored_) * recordLength_, record, recordLength_);
  } else {
    replaced_[index] = QByteArray(record, recordLength_);
    if (index < blockCount_ || compacted_) rewritten_ = true;
  }
}

void DbfFile::keepOnly(const std::vector<qint64>& rows) {
  FileIo& io = fileIo();
  const QByteArray target = targetFile();
  const QByteArray temp = target + ".compact";
  // A compaction earlier in the block is read while the new one is written: its file is
  // unlinked, not truncated.
  io.unlink(temp.constData());
  const int fd = openRegular(temp.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, kFileMode);
  if (fd < 0) fail(QStringLiteral("Compactage impossible de"), errno);
  try {
    // The table's permissions and group go to its new file.
    struct stat st {};
    giveFolderMode(fd, folderOf(target));
    if (io.stat(target.constData(), &st) == 0) {
      io.fchmod(fd, st.st_mode & 07777);
      io.fchown(fd, static_cast<uid_t>(-1), st.st_gid);
    }
    QByteArray header = headerBytes_;
    if (!stampDay_.isValid()) stampDay_ = today();
    putStamp(header.data() + 1, static_cast<quint32>(rows.size()), stampDay_);
    putU64(header.data() + kStampAt, stamp_ + 1);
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
    headerBytes_ = header;
  } catch (...) {
    io.close(fd);
    io.unlink(temp.constData());
    throw;
  }
  unmap();
  io.close(fd_);
  fd_ = fd;
  stored_ = count_ = static_cast<qint64>(rows.size());
  tail_.clear();
  replaced_.clear();
  compacted_ = true;
  rewritten_ = true;
  changedInPlace();
}

void DbfFile::beginBlock() {
  if (inBlock_) return;
  inBlock_ = true;
  blockCount_ = count_;
  struct stat st {};
  blockSize_ =
      fileIo().fstat(fd_, &st) == 0 ? st.st_size : headerLength_ + count_ * recordLength_ + 1;
  stampDay_ = QDate();
}

bool DbfFile::changed() const {
  return inBlock_ && (compacted_ || grewFile_ || !tail_.isEmpty() || !replaced_.empty() ||
                      count_ != blockCount_);
}

QByteArray DbfFile::headerAfterBlock() const {
  QByteArray header = headerBytes_;
  putStamp(header.data() + 1, static_cast<quint32>(count_), stampDay_);
  putU64(header.data() + kStampAt, rewritten_ ? stamp_ + 1 : stamp_);
  return header;
}

quint64 DbfFile::hashOfChanges(qint64 newSize) const {
  // In the order the journal defines (see Journal::table).
  Journal::Hash hash;
  hash.add(headerAfterBlock().sliced(kStateFrom, kStateTo - kStateFrom));
  for (const auto& [index, bytes] : replaced_) {
    if (index >= blockCount_) break;
    hash.add(bytes);
  }
  // The records a large block already pushed into the file past the counted ones, read back,
  // with the replacements the block made to them since.
  const qint64 perBlock = std::max<qint64>(1, kScanBlock / recordLength_);
  QByteArray buffer;
  for (qint64 first = blockCount_; first < stored_; first += perBlock) {
    const qint64 n = std::min(perBlock, stored_ - first);
    buffer.resize(n * recordLength_);
    readExact(buffer.data(), buffer.size(), headerLength_ + first * recordLength_);
    for (auto it = replaced_.lower_bound(first); it != replaced_.end() && it->first < first + n;
         ++it) {
      std::memcpy(buffer.data() + (it->first - first) * recordLength_, it->second.constData(),
                  recordLength_);
    }
    hash.add(buffer);
  }
  hash.add(tail_);
  hash.add(&kEndOfFile, 1);
  // Whatever the file held already past the new end marker, left as it is.
  for (qint64 at = headerLength_ + count_ * recordLength_ + 1; at < newSize; at += kScanBlock) {
    buffer.resize(std::min(kScanBlock, newSize - at));
    readExact(buffer.data(), buffer.size(), at);
    hash.add(buffer);
  }
  return hash.value();
}

void DbfFile::writeChanges() {
  for (const auto& [index, bytes] : replaced_) {
    writeExact(fd_, bytes.constData(), recordLength_, headerLength_ + index * recordLength_);
  }
  replaced_.clear();
  // The block's records and the end marker in one write, then the count once.
  QByteArray out = tail_;
  out.append(kEndOfFile);
  writeExact(fd_, out.constData(), out.size(), headerLength_ + stored_ * recordLength_);
  stored_ += tail_.size() / recordLength_;
  tail_.clear();
  const QByteArray header = headerAfterBlock();
  writeExact(fd_, header.constData() + kStateFrom, kStateTo - kStateFrom, kStateFrom);
  headerBytes_ = header;
  stamp_ = getU64(header.constData() + kStampAt);
  rewritten_ = false;
}

void DbfFile::prepare(Journal& journal, bool syncToDisk) {
  committing_ = changed();
  if (!committing_) return;
  // The day the header records, read once: the journal tells the header the block writes.
  if (!stampDay_.isValid()) stampDay_ = today();
  if (compacted_) {
    FileIo& io = fileIo();
    // The new file is still private: it is made whole and flushed before the journal names it
    // (its one flush), and the old file gets its second name, which the journal's flush of
    // the folder makes last, before anything is renamed over the table.
    writeChanges();
    if (syncToDisk && io.fdatasync(fd_) != 0) {
      fail(QStringLiteral("Compactage impossible de"), errno);
    }
    const QByteArray target = targetFile();
    const QByteArray old = target + ".old";
    keepOld(target, old, syncToDisk);
    keptOld_ = true;
    // Both files as the journal identifies them: a roll-back puts back only this old file.
    const int oldFd = openRegular(old.constData(), O_RDONLY | O_NOFOLLOW);
    if (oldFd < 0) fail(QStringLiteral("Compactage impossible de"), errno);
    struct stat oldSt {};
    struct stat newSt {};
    QByteArray oldHeader(headerLength_, '\0');
    const bool read = io.fstat(oldFd, &oldSt) == 0 &&
                      io.pread(oldFd, oldHeader.data(), headerLength_, 0) == headerLength_ &&
                      io.fstat(fd_, &newSt) == 0;
    const int error = errno;
    io.close(oldFd);
    if (!read) fail(QStringLiteral("Compactage impossible de"), error ? error : EIO);
    journal.compacted(table_, oldSt.st_size, oldHeader, newSt.st_size, headerBytes_);
    return;
  }
  QByteArray header(headerLength_, '\0');
  readExact(header.data(), headerLength_, 0);
  struct stat st {};
  if (fileIo().fstat(fd_, &st) != 0) fail(QStringLiteral("Lecture impossible dans"), errno);
  // The block's records and end marker may make the file longer, never shorter.
  const qint64 newSize = std::max<qint64>(st.st_size, headerLength_ + count_ * recordLength_ + 1);
  journal.table(table_, blockSize_, header, newSize, hashOfChanges(newSize));
  for (const auto& [index, bytes] : replaced_) {
    if (index >= blockCount_) break;
    QByteArray original(recordLength_, '\0');
    const qint64 offset = headerLength_ + index * recordLength_;
    readExact(original.data(), recordLength_, offset);
    journal.record(table_, offset, original);
  }
}

void DbfFile::keepOld(const QByteArray& target, const QByteArray& old, bool syncToDisk) {
  FileIo& io = fileIo();
  io.unlink(old.constData());  // left by a block whose end was cut short after its commit
  if (io.link(target.constData(), old.constData()) == 0) return;
  // Where the folder allows no second name for a file (some shares), a copy, named only once
  // whole: a roll-back puts back whatever bears the name.
  const QByteArray part = old + ".part";
  const int from = io.open(target.constData(), O_RDONLY | O_CLOEXEC, 0);
  if (from < 0) fail(QStringLiteral("Compactage impossible de"), errno);
  io.unlink(part.constData());
  const int to = openRegular(part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, kFileMode);
  if (to < 0) {
    const int error = errno;
    io.close(from);
    fail(QStringLiteral("Compactage impossible de"), error);
  }
  // A roll-back may put the copy back as the table: it gets the table's mode and group.
  struct stat st {};
  if (io.fstat(from, &st) == 0) {
    io.fchown(to, static_cast<uid_t>(-1), st.st_gid);
    io.fchmod(to, st.st_mode & 07777);
  }
  QByteArray buffer(kScanBlock, '\0');
  int error = 0;
  for (qint64 at = 0;;) {
    const ssize_t n = io.pread(from, buffer.data(), buffer.size(), at);
    if (n < 0) error = errno;
    if (n <= 0) break;
    if (io.pwrite(to, buffer.constData(), n, at) != n) {
      error = errno ? errno : ENOSPC;
      break;
    }
    at += n;
  }
  if (error == 0 && syncToDisk && io.fdatasync(to) != 0) error = errno;
  io.close(from);
  io.close(to);
  if (error == 0 && io.rename(part.constData(), old.constData()) != 0) error = errno;
  if (error != 0) {
    io.unlink(part.constData());
    fail(QStringLiteral("Compactage impossible de"), error);
  }
}

void DbfFile::apply() {
  if (!committing_) return;
  if (!compacted_) {
    writeChanges();
    return;
  }
  FileIo& io = fileIo();
  const QByteArray target = targetFile();
  if (io.rename((target + ".compact").constData(), target.constData()) != 0) {
    fail(QStringLiteral("Compactage impossible de"), errno);
  }
  renamed_ = true;
  compacted_ = false;
  struct stat st {};
  io.fstat(fd_, &st);
  device_ = st.st_dev;
  inode_ = st.st_ino;
}

void DbfFile::flush(bool syncToDisk) {
  // A compacted copy was flushed whole before the journal was written, and not written since.
  if (!committing_ || !syncToDisk || renamed_) return;
  if (fileIo().fdatasync(fd_) != 0) fail(QStringLiteral("Écriture impossible dans"), errno);
}

QByteArray DbfFile::renamedIn() const { return renamed_ ? folderOf(targetFile()) : QByteArray(); }

void DbfFile::finish() {
  if (keptOld_) fileIo().unlink((targetFile() + ".old").constData());
  if (committing_) noteSeen();
  forgetBlock();
}

void DbfFile::discard() {
  if (!inBlock_) return;
  const bool anyChange = changed();
  FileIo& io = fileIo();
  if (keptOld_) io.unlink((targetFile() + ".old").constData());
  if (compacted_) {
    io.close(fd_);
    fd_ = -1;
    io.unlink((targetFile() + ".compact").constData());
  }
  tail_.clear();
  replaced_.clear();
  const bool grew = grewFile_;
  const qint64 count = blockCount_;
  forgetBlock();
  if (fd_ < 0) {
    readHeader();
  } else {
    count_ = stored_ = count;
  }
  if (grew) {
    // Appends that went to the file beyond its counted records: the end marker goes back.
    writeExact(fd_, &kEndOfFile, 1, headerLength_ + count * recordLength_);
    io.ftruncate(fd_, blockSize_);
    noteSeen();
  }
  if (anyChange) changedInPlace();
}

// The block's state goes first, so that no pending tail or replacement is laid over the rows read
// from the restored file.
void DbfFile::reload() {
  forgetBlock();
  readHeader();
}

void DbfFile::forgetBlock() {
  inBlock_ = compacted_ = grewFile_ = rewritten_ = committing_ = keptOld_ = renamed_ = false;
  tail_.clear();
  replaced_.clear();
  stampDay_ = QDate();
  blockCount_ = count_;
}

}  // namespace store::detail
