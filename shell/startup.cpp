#include "shell/startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace shell {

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
