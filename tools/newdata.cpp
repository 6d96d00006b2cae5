// newdata DIR: makes a new data folder: every table of the shop, empty, and the first
// administrator's account, whose login and password are asked here (never built in).

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "store/database.h"
#include "store/error.h"
#include "store/password.h"
#include "store/tables.h"
#include "store/text.h"

namespace {

// Compared with the trimmed password, so five letters between blanks count as 5 and are refused.
constexpr int kMinimumPasswordLength = 6;

// One line from standard input; on a terminal, the prompt first and, for a secret, no echo.
bool readLine(const char* prompt, bool secret, std::string& line) {
  // With piped input there is no prompt and no echo change, so a script can feed the three answers
  // as plain lines.
  const bool terminal = isatty(STDIN_FILENO);
  termios saved{};
  if (terminal) {
    std::cerr << prompt << std::flush;
    if (secret && tcgetattr(STDIN_FILENO, &saved) == 0) {
      // The settings are changed on a copy; the saved ones are needed untouched to bring the echo
      // back after the read.
      termios quiet = saved;
      quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
      tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
  }
  // False only when nothing more could be read: a last line without a newline still counts as an
  // answer, and an empty line is a successful read that the caller must judge.
  const bool ok = static_cast<bool>(std::getline(std::cin, line));
  if (terminal && secret) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // With the echo off, the user's own Enter does not show, so the line is ended here.
    std::cerr << '\n';
  }
  // Input with CR LF line ends leaves a carriage return that would otherwise become part of the
  // login or password.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return ok;
}

void tell(const QString& message) { std::cerr << message.toStdString() << '\n'; }

// Returns the exit status, so that main can say the reason and leave in one statement.
int refuse(const QString& message) {
  tell(message);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) return refuse(QStringLiteral("Usage : newdata DOSSIER"));
  const QString folder = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();

  // mkpath also succeeds on a folder that already exists; the next test decides whether that
  // folder may be used.
  if (!QDir().mkpath(folder)) {
    return refuse(QStringLiteral("Le dossier « %1 » ne peut pas être créé.").arg(folder));
  }
  // Name filters ignore case by default in QDir, so a CPT.DBF blocks the creation as well as a
  // cpt.dbf.
  if (!QDir(folder).entryList({QStringLiteral("*.dbf")}, QDir::Files).isEmpty()) {
    return refuse(QStringLiteral("Le dossier « %1 » contient déjà des tables : il n'est pas "
                                 "touché.")
                      .arg(folder));
  }

  // A bad entry is said and asked again; only the end of the input gives up.
  const QString expected = QStringLiteral("Login, mot de passe et confirmation attendus.");
  QString rlogin;
  for (;;) {
    std::string login;
    if (!readLine("Login de l'administrateur : ", false, login)) return refuse(expected);
    // Only trailing blanks are dropped here; a leading one is kept so that the test below can
    // refuse it instead of silently changing the login.
    rlogin = store::trimmedRight(QString::fromStdString(login)).toString();
    if (rlogin.isEmpty()) {
      tell(QStringLiteral("Le login est vide."));
    } else if (rlogin.startsWith(u' ')) {
      tell(QStringLiteral("Le login ne doit pas commencer par un blanc."));
    } else {
      break;
    }
  }
  QString rpwd;
  for (;;) {
    // Both entries are asked again after either failure, so a confirmation is never compared with
    // a password from an earlier turn.
    std::string password, confirmation;
    if (!readLine("Mot de passe (6 caractères au moins) : ", true, password) ||
        !readLine("Confirmez le mot de passe : ", true, confirmation)) {
      return refuse(expected);
    }
    // The confirmation is trimmed the same way below, so outer blanks typed in just one of the two
    // do not make them differ.
    rpwd = QString::fromStdString(password).trimmed();
    if (rpwd.size() < kMinimumPasswordLength) {
      tell(QStringLiteral("Le mot de passe doit avoir au moins %1 caractères.")
               .arg(kMinimumPasswordLength));
    } else if (QString::fromStdString(confirmation).trimmed() != rpwd) {
      tell(QStringLiteral("La confirmation ne correspond pas au mot de passe."));
    } else {
      break;
    }
  }

  // The tables must exist before the accounts table is opened. The row receives the result of
  // hashPassword, not the typed text, and a StoreError from any of these steps becomes a message
  // and exit status 1.
  try {
    store::Database db(folder);
    store::createDataTables(db);
    auto accounts = db.open<store::usr>();
    store::usr admin;
    admin.user = QStringLiteral("ADMINISTRATEUR");
    admin.login = rlogin;
    admin.pwd = store::hashPassword(rpwd);
    db.write([&] { accounts.append(admin); });
  } catch (const store::StoreError& e) {
    return refuse(e.message());
  }
  // Success is told on standard error like the prompts and refusals; nothing here goes to standard
  // output.
  std::cerr << QStringLiteral("Dossier de données créé : %1").arg(folder).toStdString() << '\n';
  return 0;
}
