/*
 * Computes EAN-13 check digits, completes typed codes with them and has zint draw the result to a
 * file. Completion and drawing are separate steps: drawEan13 adds no digit, so a code of 12 must
 * go through completedBarcode first.
 */
#include "reference/barcode.h"

#include <memory>

#include <QFile>

#include <zint.h>

namespace reference {

namespace {

// True for an empty text, so callers test the length too.
bool allDigits(QStringView text) {
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

}  // namespace

std::optional<QChar> ean13CheckDigit(QStringView twelveDigits) {
  if (twelveDigits.size() != 12 || !allDigits(twelveDigits)) return std::nullopt;
  // Weights 1 and 3 alternate from the left; the check digit rounds the sum up to a ten.
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (twelveDigits[i].unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
  // For 123456789012 the sum is 26 + 3 * 22 = 92, giving 8. The outer remainder turns 10 into 0
  // when the sum is already a multiple of ten.
  return QChar(u'0' + (10 - sum % 10) % 10);
}

QString completedBarcode(QStringView typed) {
  QString code = typed.trimmed().toString();
  if (const auto check = ean13CheckDigit(code)) code += *check;
  return code;
}

bool drawEan13(const QString& code, const QString& path, const BarcodeSettings& settings) {
  if (code.size() != 13 || !allDigits(code)) return false;
  const QByteArray file = QFile::encodeName(path);
  std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(),
                                                                  ZBarcode_Delete);
  // An equal size is refused too, as outfile also needs room for the closing zero.
  if (!symbol || file.size() >= static_cast<qsizetype>(sizeof symbol->outfile)) return false;
  symbol->symbology = BARCODE_EANX;
  symbol->scale = settings.moduleWidth;
  symbol->height = settings.height;
  symbol->whitespace_width = settings.margin;
  qstrncpy(symbol->outfile, file.constData(), sizeof symbol->outfile);
  const QByteArray data = code.toLatin1();
  const int result = ZBarcode_Encode_and_Print(
      symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
      static_cast<int>(data.size()), 0);
  // Results below ZINT_ERROR are warnings, and the picture is kept.
  if (result >= ZINT_ERROR) {
    QFile::remove(path);
    return false;
  }
  return QFile::exists(path);
}

}  // namespace reference
