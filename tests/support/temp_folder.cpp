/*
 * Keeps the directory's path in path_ so that path() can return a reference; dir_ must be declared
 * before it.
 */
#include "tests/support/temp_folder.h"

#include <QDir>

namespace testing_support {

TempFolder::TempFolder() : path_(dir_.path()) {}

QString TempFolder::file(const QString& name) const { return QDir(path_).filePath(name); }

QString debianPython() { return QStringLiteral("/usr/bin/python3"); }

}  // namespace testing_support
