/*
 * Prepares the process for Qt: a private runtime folder before the application object exists,
 * French texts once it does.
 */
#include "shell/startup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

namespace shell {

void provideRuntimeFolder() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  const QString folder = QDir::tempPath() + QStringLiteral("/orbilan-runtime-%1").arg(getuid());
  const QByteArray path = QFile::encodeName(folder);
  // Fails when the folder remains from an earlier run; the stat() below decides whether it is
  // usable.
  mkdir(path.constData(), 0700);
  struct stat info {};
  // Only a folder of our own that nobody else can read will do.
  if (stat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) {
    return;
  }
  // mkdir() sets the mode only on a folder it creates, so an existing one is narrowed here.
  chmod(path.constData(), 0700);
  qputenv("XDG_RUNTIME_DIR", path);
}

bool installFrenchTranslations(QApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_fr"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QApplication::installTranslator(translator);
}

}  // namespace shell
