#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing_support {

// What zbarimg, an outside decoder, reads in a picture file: "EAN-13:<digits>", or the empty
// text when it finds no symbol.
inline QString decodedBarcode(const QString& path) {
  QProcess zbar;
  zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), path});
  zbar.waitForFinished(10000);
  return QString::fromLatin1(zbar.readAllStandardOutput()).trimmed();
}

}  // namespace testing_support
