/*
 * Finds the INI file, reads the installation's settings afresh from it at each call, and chooses a
 * calculator from them.
 */
#include "shell/settings.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace shell {

namespace {

QString& overridden() {
  static QString path;
  return path;
}

}  // namespace

QString settingsFile() {
  if (!overridden().isEmpty()) return overridden();
  // This QSettings object serves only to work out the standard path; no value is read through it.
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ORBILAN"),
                   QStringLiteral("orbilan"))
      .fileName();
}

void setSettingsFile(const QString& path) { overridden() = path; }

InstallationSettings installationSettings() {
  const QSettings s(settingsFile(), QSettings::IniFormat);
  InstallationSettings out;
  out.supportEmail = s.value(QStringLiteral("aide/email")).toString();
  out.supportPhone = s.value(QStringLiteral("aide/telephone")).toString();
  // Trimmed so that a value of blanks counts as empty and calculatorProgram() goes on to search
  // PATH.
  out.calculator = s.value(QStringLiteral("calculatrice/programme")).toString().trimmed();
  return out;
}

QString calculatorProgram(const InstallationSettings& settings) {
  if (!settings.calculator.isEmpty()) return settings.calculator;
  static const QStringList usual{
      QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
      QStringLiteral("qalculate-gtk"),    QStringLiteral("galculator"),
      QStringLiteral("mate-calc"),        QStringLiteral("xcalc"),
  };
  // The list order is the preference: with both kcalc and xcalc installed, kcalc is returned.
  for (const QString& name : usual) {
    const QString found = QStandardPaths::findExecutable(name);
    if (!found.isEmpty()) return found;
  }
  return {};
}

}  // namespace shell
