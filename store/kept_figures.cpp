#include "store/kept_figures.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "store/byte_stream.h"
#include "store/file_io.h"
#include "store/file_kind.h"

namespace store {

using detail::ByteReader;
using detail::getU64;
using detail::putChunk;
using detail::putU64;

namespace {

// The file: the magic, the length of its directory and the directory's checksum, the
// directory, then the figures' bytes. The directory holds the build of the program that wrote
// the file, the table's identity (see DbfFile::Identity) and, for each figure, its key, the
// records it covers, the bytes of a record it reads, and where its bytes lie with their
// checksum. Numbers are little-endian.
constexpr char kMagic[16] = {'O', 'R', 'B', 'I', 'L', 'A', 'N', ' ',
                             'F', 'I', 'G', 'U', 'R', 'E', 'S', '1'};
constexpr qint64 kHead = 16 + 8 + 8;
// Figures are checked by blocks of this many bytes, each when first read.
constexpr qsizetype kBlock = 4096;
// Far beyond any table's directory or figure: a larger one is not ours.
constexpr quint64 kLargestDirectory = 1 << 20;
constexpr quint64 kLargestFigure = quint64{1} << 31;

// A checksum a word at a time: a figure of a few megabytes is checked in a fraction of a
// millisecond.
quint64 checksum(const char* bytes, qint64 n) {
  // Four words at a time in four lanes, which the processor runs side by side.
  quint64 lane[4] = {0x9E3779B97F4A7C15u ^ static_cast<quint64>(n), 0xC2B2AE3D27D4EB4Fu,
                     0x165667B19E3779F9u, 0x85EBCA77C2B2AE63u};
  qint64 i = 0;
  for (; i + 32 <= n; i += 32) {
    for (int k = 0; k < 4; ++k) {
      quint64 word = 0;
      std::memcpy(&word, bytes + i + 8 * k, 8);
      lane[k] = (lane[k] ^ word) * 0xBF58476D1CE4E5B9u;
      lane[k] ^= lane[k] >> 31;
    }
  }
  quint64 h = lane[0] ^ (lane[1] * 3) ^ (lane[2] * 5) ^ (lane[3] * 7);
  for (; i < n; ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 0x94D049BB133111EBu;
  return h ^ (h >> 29);
}

// The build of the program: figures are kept only for the build that derived them, since what
// a figure of a given key means may change from one build to the next.
QByteArray programIdentity() {
  static const QByteArray identity = [] {
    QByteArray out;
    struct stat st {};
    if (::stat("/proc/self/exe", &st) != 0) return out;
    putU64(out, static_cast<quint64>(st.st_dev));
    putU64(out, static_cast<quint64>(st.st_ino));
    putU64(out, static_cast<quint64>(st.st_size));
    putU64(out, static_cast<quint64>(st.st_mtim.tv_sec) * 1'000'000'000u +
                    static_cast<quint64>(st.st_mtim.tv_nsec));
    return out;
  }();
  return identity;
}

struct Placed {
  detail::Storage::KeptImage::Figure figure;
  quint64 offset = 0;
  quint64 length = 0;
  quint64 sum = 0;
};

// A figure's bytes, mapped or read, with the checksums of their blocks: each block is checked
// the first time it is read.
class CheckedBytes final : public detail::KeptBytes::Source {
 public:
  CheckedBytes(void* mapped, size_t mappedLength, QByteArray read, std::vector<quint64> sums)
      : mapped_(mapped),
        mappedLength_(mappedLength),
        read_(std::move(read)),
        sums_(std::move(sums)),
        state_(sums_.size(), kUnknown) {}
  ~CheckedBytes() override {
    if (mapped_) munmap(mapped_, mappedLength_);
  }
  CheckedBytes(const CheckedBytes&) = delete;
  CheckedBytes& operator=(const CheckedBytes&) = delete;

  void setBytes(const char* data, qsizetype size) {
    data_ = data;
    size_ = size;
  }
  bool check(qsizetype from, qsizetype n) const override {
    if (n == 0) return true;
    for (qsizetype block = from / kBlock; block <= (from + n - 1) / kBlock; ++block) {
      auto& state = state_[static_cast<std::size_t>(block)];
      if (state == kUnknown) {
        const qsizetype at = block * kBlock;
        state = checksum(data_ + at, std::min(kBlock, size_ - at)) ==
                        sums_[static_cast<std::size_t>(block)]
                    ? kGood
                    : kBad;
      }
      if (state == kBad) return false;
    }
    return true;
  }

 private:
  enum State : char { kUnknown, kGood, kBad };
  void* mapped_;
  size_t mappedLength_;
  QByteArray read_;
  std::vector<quint64> sums_;
  const char* data_ = nullptr;
  qsizetype size_ = 0;
  mutable std::vector<State> state_;
};

// The checksums of the blocks of `bytes`.
QByteArray blockSums(const char* bytes, qsizetype n) {
  QByteArray sums;
  for (qsizetype at = 0; at < n; at += kBlock) {
    putU64(sums, checksum(bytes + at, std::min(kBlock, n - at)));
  }
  return sums;
}
qsizetype blocksOf(quint64 n) { return static_cast<qsizetype>((n + kBlock - 1) / kBlock); }

// The figures of one file, read from it as each is taken up.
class FileImage final : public detail::Storage::KeptImage {
 public:
  FileImage(int fd, std::map<std::string, Placed> figures)
      : fd_(fd), mappable_(mappable(fd)), figures_(std::move(figures)) {}
  ~FileImage() override { fileIo().close(fd_); }
  FileImage(const FileImage&) = delete;
  FileImage& operator=(const FileImage&) = delete;

  bool take(const std::string& key, detail::KeptBytes& bytes, qint64& covered) override {
    const auto it = figures_.find(key);
    if (it == figures_.end()) return false;
    const Placed placed = it->second;
    figures_.erase(it);
    if (!read(placed, bytes)) {
      bytes = {};
      return false;
    }
    covered = placed.figure.covered;
    return true;
  }
  std::vector<std::pair<std::string, Figure>> left() const override {
    std::vector<std::pair<std::string, Figure>> out;
    for (const auto& [key, placed] : figures_) out.emplace_back(key, placed.figure);
    return out;
  }
  void drop(const std::string& key) override { figures_.erase(key); }

 private:
  // The figure's bytes and their blocks' checksums, which the directory's checksum covers. The
  // bytes are mapped where the system allows (a figure of a large table is a few megabytes,
  // which a copy would double), else read. Figures files are only ever replaced whole, never
  // cut short in place, so a mapping stays readable.
  bool read(const Placed& placed, detail::KeptBytes& bytes) const {
    const auto sumsLength = static_cast<qsizetype>(blocksOf(placed.length) * 8);
    const quint64 total = placed.length + static_cast<quint64>(sumsLength);
    void* mapped = nullptr;
    size_t mappedLength = 0;
    const char* data = nullptr;
    QByteArray copy;
    if (mappable_ && total > 0) {
      const auto page = static_cast<quint64>(sysconf(_SC_PAGESIZE));
      const quint64 start = placed.offset / page * page;
      mappedLength = static_cast<size_t>(placed.offset + total - start);
      void* at = mmap(nullptr, mappedLength, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd_,
                      static_cast<off_t>(start));
      if (at != MAP_FAILED) {
        mapped = at;
        data = static_cast<const char*>(at) + (placed.offset - start);
      }
    }
    if (!mapped) {
      copy = QByteArray(static_cast<qsizetype>(total), Qt::Uninitialized);
      if (fileIo().pread(fd_, copy.data(), total, static_cast<off_t>(placed.offset)) !=
          static_cast<ssize_t>(total)) {
        return false;
      }
      data = copy.constData();
    }
    const char* sumsAt = data + placed.length;
    std::vector<quint64> sums(static_cast<std::size_t>(blocksOf(placed.length)));
    for (std::size_t i = 0; i < sums.size(); ++i) sums[i] = getU64(sumsAt + i * 8);
    const bool sumsGood = checksum(sumsAt, sumsLength) == placed.sum;
    // A read copy moves into the source with its buffer: `data` stays valid.
    auto source =
        std::make_shared<CheckedBytes>(mapped, mappedLength, std::move(copy), std::move(sums));
    if (!sumsGood) return false;
    source->setBytes(data, static_cast<qsizetype>(placed.length));
    bytes.data = data;
    bytes.size = static_cast<qsizetype>(placed.length);
    bytes.source = std::move(source);
    return true;
  }

  int fd_;
  bool mappable_;
  std::map<std::string, Placed> figures_;
};

QByteArray identityBytes(const detail::DbfFile::Identity& id) {
  QByteArray out;
  putU64(out, id.device);
  putU64(out, id.inode);
  putU64(out, static_cast<quint64>(id.mtime));
  putU64(out, static_cast<quint64>(id.size));
  putU64(out, static_cast<quint64>(id.count));
  putU64(out, id.stamp);
  putChunk(out, id.header);
  return out;
}

}  // namespace

QString keptFiguresFolder(const QString& dataFolder) {
  const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (home.isEmpty()) return {};
  const QString canonical = QFileInfo(dataFolder).canonicalFilePath();
  const QByteArray name =
      QCryptographicHash::hash(QFile::encodeName(canonical.isEmpty() ? dataFolder : canonical),
                               QCryptographicHash::Sha256)
          .toHex()
          .left(32);
  return QDir(home).filePath(QStringLiteral("orbilan/figures/") + QString::fromLatin1(name));
}

namespace detail {

QString KeptFigures::pathOf(const DbfFile& file) const {
  return QDir(folder_).filePath(file.table().toLower() + QStringLiteral(".fig"));
}

void KeptFigures::restore(DbfFile& file) const {
  if (folder_.isEmpty()) return;
  FileIo& io = fileIo();
  const QByteArray path = QFile::encodeName(pathOf(file));
  const int fd = openRegular(path.constData(), O_RDONLY | O_NOFOLLOW);
  if (fd < 0) return;
  bool handed = false;
  struct Closing {
    int fd;
    bool& handed;
    ~Closing() {
      if (!handed) fileIo().close(fd);
    }
  } closing{fd, handed};
  struct stat st {};
  char head[kHead];
  if (io.fstat(fd, &st) != 0 || io.pread(fd, head, kHead, 0) != kHead ||
      std::memcmp(head, kMagic, 16) != 0) {
    return;
  }
  const quint64 length = getU64(head + 16);
  if (length > kLargestDirectory || qint64(kHead + length) > st.st_size) return;
  QByteArray directory(static_cast<qsizetype>(length), '\0');
  if (io.pread(fd, directory.data(), length, kHead) != static_cast<ssize_t>(length) ||
      checksum(directory.constData(), directory.size()) != getU64(head + 24)) {
    return;
  }
  ByteReader reader(directory);
  if (reader.chunk() != programIdentity() || programIdentity().isEmpty()) return;
  DbfFile::Identity kept;
  kept.device = reader.number();
  kept.inode = reader.number();
  kept.mtime = static_cast<qint64>(reader.number());
  kept.size = static_cast<qint64>(reader.number());
  kept.count = static_cast<qint64>(reader.number());
  kept.stamp = reader.number();
  kept.header = reader.chunk();
  if (!reader.ok() || !file.stillAsKept(kept)) return;
  std::map<std::string, Placed> figures;
  const quint64 n = reader.number();
  for (quint64 i = 0; i < n && reader.ok(); ++i) {
    const QByteArray key = reader.chunk();
    Placed placed;
    placed.figure.covered = static_cast<qint64>(reader.number());
    const quint64 reads = reader.number();
    for (quint64 r = 0; r < reads && reader.ok(); ++r) {
      const quint64 offset = reader.number();
      const quint64 width = reader.number();
      if (offset + width > quint64(file.recordLength())) return;
      placed.figure.reads.emplace_back(static_cast<int>(offset), static_cast<int>(width));
    }
    placed.offset = reader.number();
    placed.length = reader.number();
    placed.sum = reader.number();
    if (placed.figure.covered < 0 || placed.figure.covered > kept.count ||
        placed.length > kLargestFigure ||
        placed.offset + placed.length + static_cast<quint64>(blocksOf(placed.length)) * 8 >
            static_cast<quint64>(st.st_size)) {
      return;
    }
    figures[key.toStdString()] = std::move(placed);
  }
  if (!reader.ok() || !reader.atEnd() || figures.empty()) return;
  handed = true;
  file.keepImage(std::make_unique<FileImage>(fd, std::move(figures)));
}

void KeptFigures::save(const DbfFile& file) const {
  if (folder_.isEmpty() || programIdentity().isEmpty()) return;
  DbfFile::Identity id;
  if (!file.identity(id)) return;
  QByteArray entries;
  QByteArray data;
  quint64 figures = 0;
  std::vector<std::pair<qint64, quint64>> placed;  // within `data`: offset, length
  file.forEachKeptFigure([&](const std::string& key, qint64 covered,
                             const std::vector<std::pair<int, int>>& reads,
                             const QByteArray& bytes) {
    putChunk(entries, QByteArray::fromStdString(key));
    putU64(entries, static_cast<quint64>(covered));
    putU64(entries, reads.size());
    for (const auto& [offset, width] : reads) {
      putU64(entries, static_cast<quint64>(offset));
      putU64(entries, static_cast<quint64>(width));
    }
    // Where its bytes lie is known once the directory's length is: a placeholder for now.
    placed.emplace_back(entries.size(), static_cast<quint64>(bytes.size()));
    putU64(entries, static_cast<quint64>(data.size()));
    putU64(entries, static_cast<quint64>(bytes.size()));
    // The bytes, then their blocks' checksums, which the directory's checksum covers.
    const QByteArray sums = blockSums(bytes.constData(), bytes.size());
    putU64(entries, checksum(sums.constData(), sums.size()));
    data.append(bytes);
    data.append(sums);
    ++figures;
  });
  FileIo& io = fileIo();
  const QByteArray path = QFile::encodeName(pathOf(file));
  if (figures == 0) {
    io.unlink(path.constData());
    return;
  }
  QByteArray directory;
  putChunk(directory, programIdentity());
  directory.append(identityBytes(id));
  putU64(directory, figures);
  const qint64 entriesAt = directory.size();
  directory.append(entries);
  const quint64 dataAt = kHead + static_cast<quint64>(directory.size());
  for (const auto& [at, length] : placed) {
    char* where = directory.data() + entriesAt + at;
    const quint64 offset = getU64(where) + dataAt;
    for (int i = 0; i < 8; ++i) where[i] = static_cast<char>((offset >> (8 * i)) & 0xFF);
  }
  QByteArray bytes(kMagic, 16);
  putU64(bytes, static_cast<quint64>(directory.size()));
  putU64(bytes, checksum(directory.constData(), directory.size()));
  bytes.append(directory);
  bytes.append(data);

  // Written whole under a name of this copy's own, then put in place at once: a reader sees
  // the old file or the new one. A failure leaves the figures to be made again, nothing more.
  if (!QDir().mkpath(folder_)) return;
  ::chmod(QFile::encodeName(folder_).constData(), 0700);
  const QByteArray temp = path + '.' + QByteArray::number(::getpid()) + ".tmp";
  io.unlink(temp.constData());
  const int fd = openRegular(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  const bool written = io.pwrite(fd, bytes.constData(), bytes.size(), 0) == bytes.size();
  io.close(fd);
  if (!written || io.rename(temp.constData(), path.constData()) != 0) io.unlink(temp.constData());
}

}  // namespace detail
}  // namespace store
