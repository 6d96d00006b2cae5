#pragma once

#include <cstring>
#include <utility>

#include <QByteArray>

// Figures written as bytes and read back (see kept_figures.h): numbers as 8 little-endian
// bytes, byte strings as their length then their bytes.
namespace store::detail {

inline void putU64(QByteArray& out, quint64 v) {
  char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  out.append(bytes, 8);
}
inline quint64 getU64(const char* p) {
  quint64 v = 0;
  for (int i = 0; i < 8; ++i) v |= quint64(static_cast<unsigned char>(p[i])) << (8 * i);
  return v;
}
inline void putChunk(QByteArray& out, const QByteArray& bytes) {
  putU64(out, static_cast<quint64>(bytes.size()));
  out.append(bytes);
}

// Reads back one piece at a time; ok() turns false, for good, once a read runs past the end.
class ByteReader {
 public:
  explicit ByteReader(QByteArray bytes) : bytes_(std::move(bytes)) {}
  bool ok() const { return ok_; }
  bool atEnd() const { return at_ == bytes_.size(); }
  quint64 number() {
    if (!has(8)) return 0;
    const quint64 v = getU64(bytes_.constData() + at_);
    at_ += 8;
    return v;
  }
  QByteArray chunk() {
    const quint64 n = number();
    if (n > quint64(bytes_.size()) || !has(static_cast<qsizetype>(n))) return {};
    const QByteArray part = bytes_.mid(at_, static_cast<qsizetype>(n));
    at_ += static_cast<qsizetype>(n);
    return part;
  }
  // `n` bytes in place, valid as long as the bytes read; null past the end.
  const char* take(qsizetype n) {
    if (n < 0 || !has(n)) return nullptr;
    const char* at = bytes_.constData() + at_;
    at_ += n;
    return at;
  }

 private:
  bool has(qsizetype n) {
    ok_ = ok_ && n <= bytes_.size() - at_;
    return ok_;
  }
  QByteArray bytes_;
  qsizetype at_ = 0;
  bool ok_ = true;
};

}  // namespace store::detail
