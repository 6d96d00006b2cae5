#pragma once

#include <QString>

// The settings of the installation, in a QSettings INI file in the user's standard settings
// place (on Linux ~/.config/ORBILAN/orbilan.ini):
//   [aide]          email=...  telephone=...     the contact the help message shows
//   [calculatrice]  programme=...                 the calculator "Calculatrice" starts
// A missing file or key gives a harmless default: no contact (empty texts) and the first
// calculator found on PATH.
namespace shell {

struct InstallationSettings {
  QString supportEmail;
  QString supportPhone;
  QString calculator;  // a program name or path; empty: look for one on PATH
};

InstallationSettings installationSettings();

// The settings file in use.
QString settingsFile();
// Uses another settings file (tests); an empty path restores the standard one.
void setSettingsFile(const QString& path);

// The calculator program to start: the setting when given, else the first of the usual
// desktop calculators found on PATH; empty when there is none.
QString calculatorProgram(const InstallationSettings& settings);

}  // namespace shell
