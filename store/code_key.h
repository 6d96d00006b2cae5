#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "store/text.h"

// Codes compared where case does not matter (Compare::EqualIgnoringCase), as bytes a table
// stores: the form both sides are brought to before comparing, for the passes that match many
// records against a few codes, or keep records by code.
namespace store {

// A code field's stored bytes in that form: blanks skipped at both ends (and the NULs other
// programs pad with at the end), each byte upper-cased within the code page.
inline void storedCodeKey(const char* bytes, int width, QByteArray& key) {
  int begin = 0;
  int end = width;
  while (begin < end && bytes[begin] == ' ') ++begin;
  while (end > begin && (bytes[end - 1] == ' ' || bytes[end - 1] == '\0')) --end;
  key.resize(end - begin);
  char* out = key.data();  // once: a QByteArray's operator[] checks for sharing at each byte
  for (int i = begin; i < end; ++i) out[i - begin] = upperCp1252(bytes[i]);
}

// The same form of a code typed or held as text; nothing when the code page cannot hold it
// (then no stored code equals it).
inline std::optional<QByteArray> codeKey(const QString& code) {
  const QString upper = trimmedUpper(code);
  const QStringView trimmed = trimmedRight(upper);
  if (!fitsCp1252(trimmed)) return std::nullopt;
  QByteArray key = toCp1252(trimmed);
  for (char& b : key) b = upperCp1252(b);
  return key;
}

}  // namespace store
