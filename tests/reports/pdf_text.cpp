/*
 * Runs the Poppler command-line tools on a PDF and returns what they write to standard output.
 */
#include "tests/reports/pdf_text.h"

#include <QProcess>

namespace testing_support {

namespace {

QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // A timeout of ten seconds or a non-zero exit code yields a marked text with the error output
  // instead of an exception, so a failed text comparison can show the cause.
  if (!process.waitForFinished(10000) || process.exitCode() != 0) {
    return QStringLiteral("<%1 failed: %2>")
        .arg(program, QString::fromUtf8(process.readAllStandardError()));
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QString pdfText(const QString& path) {
  return run(QStringLiteral("/usr/bin/pdftotext"),
             {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

QString pdfInfo(const QString& path) { return run(QStringLiteral("/usr/bin/pdfinfo"), {path}); }

}  // namespace testing_support
