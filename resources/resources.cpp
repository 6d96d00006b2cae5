/*
 * Maps picture names to Qt resource paths and, on demand, to files copied into one temporary
 * folder.
 */
#include "resources/resources.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace resources {

QString picture(const QString& fileName) { return QStringLiteral(":/") + fileName; }

QString pictureFile(const QString& fileName) {
  // Static, so later calls find the copies already made; the folder is removed with the object at
  // program exit.
  static QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("orbilan-XXXXXX")));
  if (!folder.isValid()) return {};
  const QString path = folder.filePath(fileName);
  if (!QFile::exists(path) && !QFile::copy(picture(fileName), path)) return {};
  return path;
}

}  // namespace resources
