// orbilan, the start of GESTION ORBILAN: its data folder is the folder it is started in.

#include <QApplication>
#include <QDir>
#include <QList>
#include <QPointer>

#include "app/windows.h"
#include "shell/current_user.h"
#include "shell/startup.h"
#include "shell/usr.h"
#include "store/database.h"
#include "store/error.h"
#include "store/kept_figures.h"
#include "ui/environment.h"
#include "ui/prompts.h"

int main(int argc, char** argv) {
  shell::provideRuntimeFolder();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("GESTION ORBILAN"));
  shell::installFrenchTranslations(app);

  std::unique_ptr<store::Database> data;
  try {
    data = std::make_unique<store::Database>(QDir::currentPath());
  } catch (const store::StoreError& e) {
    // No window can work without its tables: say why before anything else.
    ui::prompts().tell(nullptr, QStringLiteral("GESTION ORBILAN"), e.message());
    return 1;
  }
  data->keepFiguresIn(store::keptFiguresFolder(QDir::currentPath()));
  ui::setData(data.get());
  data->closeAll();
  ui::applyEnvironment();
  shell::setCurrentUser(QString(), QString());

  app::registerAllWindows(shell::windows());

  auto* login = new shell::UsrWindow;
  login->setAttribute(Qt::WA_DeleteOnClose);
  login->setWindowModality(Qt::ApplicationModal);
  login->show();
  const int status = QApplication::exec();

  // The quit confirmation left the loop: close what is still open.
  QList<QPointer<QWidget>> open;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->parentWidget()) open << window;
  }
  for (const QPointer<QWidget>& window : open) delete window.data();
  ui::setData(nullptr);
  return status;
}
