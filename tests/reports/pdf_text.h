#pragma once

#include <QString>

namespace testing_support {

// What an outside reader finds in a PDF: the text of `pdftotext -layout`, or of `pdfinfo`.
QString pdfText(const QString& path);
QString pdfInfo(const QString& path);

}  // namespace testing_support
