#pragma once

#include <optional>

#include <QString>
#include <QStringView>

// EAN-13 barcodes: the check digit, the completion of a typed code, and the picture of a code
// drawn by zint.
namespace reference {

// The EAN-13 check digit of 12 digits; nothing for any other text.
std::optional<QChar> ean13CheckDigit(QStringView twelveDigits);

// A code as the label sheet keeps it: trimmed, and 12 digits get their check digit; any other
// text is left as it is.
QString completedBarcode(QStringView typed);

// The generator's settings, in zint's units: module width factor (zint's scale), bar height
// in modules, and the quiet zone on each side in modules.
struct BarcodeSettings {
  float moduleWidth = 1;
  float height = 90;
  int margin = 3;
};

// Draws the EAN-13 symbol of a 13-digit code into a PNG file at `path`. False, and no file,
// when nothing was drawn: not 13 digits, a wrong check digit, or a file that cannot be written.
bool drawEan13(const QString& code, const QString& path, const BarcodeSettings& settings = {});

}  // namespace reference
