/*
 * Runs the login dialogue from an empty form to the opening of a main window. Leaving the login
 * box unlocks the password box, and leaving the password box runs check(), which hands the three
 * entries to logIn() and branches to succeed() or fail(). Both show a timed notice while a timer
 * blinks the light through blink() and showLight(). The flag done_ marks a finished login: until
 * it is set, closeEvent() turns each close request into the quit question, and once set, check()
 * does nothing more.
 */
#include "shell/usr.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include "resources/resources.h"
#include "shell/current_user.h"
#include "shell/login_check.h"
#include "shell/quit.h"
#include "shell/user_accounts.h"
#include "shell/window_registry.h"
#include "store/error.h"
#include "store/text.h"
#include "ui/boxes.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/list_box.h"
#include "ui/prompts.h"

namespace shell {

namespace {

QLabel* label(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setStyleSheet(QStringLiteral("font-weight: bold;"));
  return l;
}

}  // namespace

UsrWindow::UsrWindow(QWidget* parent)
    : ui::Window(QStringLiteral("usr"), QStringLiteral("GESTION ORBILAN"), parent) {
  // A window of its own: no close box, no minimise or maximise button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  role_ = new ui::ListBox(this);
  role_->setObjectName(QStringLiteral("user"));
  role_->addItems(accountRoles());
  // No role is preselected, so currentText() is empty until the user picks one.
  role_->setCurrentIndex(-1);

  login_ = new QLineEdit(this);
  login_->setObjectName(QStringLiteral("login"));
  ui::makeTextBox(login_, kAccountTextWidth);

  pwd_ = new QLineEdit(this);
  pwd_->setObjectName(QStringLiteral("pwd"));
  ui::makePasswordBox(pwd_, kAccountTextWidth);
  // Locked until enablePassword() sees a login that is more than blanks.
  pwd_->setEnabled(false);

  light_ = new QLabel(this);
  light_->setObjectName(QStringLiteral("voyant"));
  light_->setFixedSize(24, 24);

  red_ = new QTimer(this);
  red_->setObjectName(QStringLiteral("timer_rouge"));
  red_->setInterval(kBlinkMs);
  green_ = new QTimer(this);
  green_->setObjectName(QStringLiteral("timer_vert"));
  green_->setInterval(kBlinkMs);

  exit_ = new QPushButton(this);
  exit_->setObjectName(QStringLiteral("sortie"));
  exit_->setIcon(QIcon(resources::picture(QStringLiteral("sortie2.bmp"))));
  exit_->setIconSize(QSize(48, 48));
  // Reached by Tab like every control; a click does not take the focus, since choosing to quit
  // is not leaving the password box: clicking here runs no check.
  exit_->setFocusPolicy(Qt::TabFocus);

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("passe"));
  picture->setPixmap(QPixmap(resources::picture(QStringLiteral("passe.png"))));

  auto* grid = new QGridLayout(this);
  grid->addWidget(picture, 0, 0, 3, 1, Qt::AlignCenter);
  grid->addWidget(label(QStringLiteral("Utilisateur ......................"), this), 0, 1);
  grid->addWidget(role_, 0, 2);
  grid->addWidget(
      label(QStringLiteral("Utilisateur ......................................."), this), 1, 1);
  grid->addWidget(login_, 1, 2);
  grid->addWidget(label(QStringLiteral("Mot de passe ..............................."), this), 2,
                  1);
  grid->addWidget(pwd_, 2, 2);
  grid->addWidget(light_, 2, 3);
  grid->addWidget(exit_, 3, 3, Qt::AlignRight);
  grid->setColumnMinimumWidth(2, 180);
  setTabOrder(role_, login_);
  setTabOrder(login_, pwd_);

  onChoice(role_, [this] { login_->setFocus(); });
  // Left with Tab or Enter, the login enables the password box before the focus moves, so
  // the focus goes into it rather than past it.
  auto* chain = new ui::FieldChain(this);
  chain->onLeave(login_, [this] { enablePassword(); });
  // There is no login button: leaving this box is what submits the entries.
  chain->onLeave(pwd_, [this] { check(); });
  connect(red_, &QTimer::timeout, this, [this] { blink(Light::Red); });
  connect(green_, &QTimer::timeout, this, [this] { blink(Light::Green); });
  onClick(exit_, [this] { offerQuit(this); });
  // Alt+F4 closes the window whether or not a window manager handles it.
  auto* close = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);
}

// The accounts are opened before the focus is set, so a read failure is reported first and the
// window stays usable.
void UsrWindow::start() {
  login_->clear();
  pwd_->clear();
  openAccounts();
  red_->stop();
  green_->stop();
  role_->setFocus();
}

// On a store error the assignment to accounts_ is skipped and false returned; check() then tries
// again the next time the password box is left.
bool UsrWindow::openAccounts() {
  try {
    accounts_ = ui::data().open<store::usr>();
    return true;
  } catch (const store::StoreError& e) {
    ui::prompts().tell(
        this, QStringLiteral("Avertissement"),
        QStringLiteral("Les comptes des utilisateurs ne peuvent pas être lus :\n") + e.message());
    return false;
  }
}

// Only ever unlocks: emptying the login afterwards does not lock the password box again.
void UsrWindow::enablePassword() {
  if (!login_->text().trimmed().isEmpty()) pwd_->setEnabled(true);
}

void UsrWindow::closeEvent(QCloseEvent* event) {
  // No close box: the window ends by a login or through the quit confirmation, which closing
  // it from the keyboard (Alt+F4) offers as the exit button does.
  if (done_) return;
  event->ignore();
  // The event is refused first, so answering No leaves the window open.
  guard([this] { offerQuit(this); });
}

void UsrWindow::check() {
  if (done_) return;
  if (!accounts_.isOpen() && !openAccounts()) return;
  std::optional<store::usr> account;
  try {
    account = logIn(ui::data(), accounts_, role_->currentText(), login_->text(), pwd_->text());
  } catch (const store::StoreError& e) {
    // A store error is not a wrong password: the entries stay as typed and fail() is not run, so
    // the user can simply retry.
    ui::prompts().tell(this, QStringLiteral("Avertissement"), e.message());
    return;
  }
  if (account) {
    succeed(*account);
  } else {
    fail();
  }
}

void UsrWindow::succeed(const store::usr& account) {
  // Set before the main window is opened, since that window's caption shows the current login.
  setCurrentUser(account.user, account.login);
  red_->stop();
  showLight(Light::None);
  // The notice comes between start and stop, so the light blinks only while it is displayed.
  green_->start();
  ui::prompts().notice(this, QStringLiteral("BIENVENUE"), kNoticeMs);
  green_->stop();
  // Must precede close(): with done_ still false, closeEvent() would refuse the close and ask
  // about quitting.
  done_ = true;
  accounts_.close();
  close();
  // The stored role of the account found decides the window, not the text in the role list. The
  // parent is null because this window has just been closed.
  const bool seller = store::same(account.user, kSellerRole);
  windows().open(seller ? QStringLiteral("parentc") : QStringLiteral("parent"), nullptr);
}

void UsrWindow::fail() {
  showLight(Light::None);
  green_->stop();
  red_->start();
  ui::prompts().notice(this, QStringLiteral("Authentification éronnée"), kNoticeMs);
  red_->stop();
  showLight(Light::None);
  // The role stays chosen; only login and password must be typed again.
  login_->clear();
  pwd_->clear();
  login_->setFocus();
}

// Any state but black turns black first. Starting from None with a 500 ms interval, the light is
// black at 500 ms, coloured at 1000 ms, black again at 1500 ms.
void UsrWindow::blink(Light colour) { showLight(shown_ == Light::Black ? colour : Light::Black); }

void UsrWindow::showLight(Light light) {
  shown_ = light;
  // Indexed by the value of Light, so the order must follow the enum: None, Black, Red, Green. The
  // name also forms the picture's file name.
  static const char* const names[] = {"", "noir", "rouge", "vert"};
  const char* name = names[static_cast<int>(light)];
  light_->setProperty("couleur", QString::fromLatin1(name));
  if (light == Light::None) {
    light_->clear();
  } else {
    light_->setPixmap(QPixmap(resources::picture(QString::fromLatin1(name) + ".bmp")));
  }
}

}  // namespace shell
