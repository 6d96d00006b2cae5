#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testing_support {

// A fresh empty folder, removed at the end of the test.
class TempFolder {
 public:
  TempFolder();
  const QString& path() const { return path_; }
  QString file(const QString& name) const;

 private:
  QTemporaryDir dir_;
  QString path_;
};

// The Python that has the Debian packages the file checks use (python3-dbfread, python3-dbf).
QString debianPython();

}  // namespace testing_support
