#pragma once

#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

// Text boxes offer, as the user types, the texts typed into the same box before. Every text
// box of a Window does (codes, names, free texts), except password, number, date and
// read-only boxes and the boxes a window leaves out with forgetTyped(). A box remembers
// what it held each time it is left, per window and box name, across runs, in the user's own
// settings file (never in the shared data folder); it offers them in alphabetical order.
namespace ui {

// Makes every text box of `window` that may remember do so (the Window does it on opening).
void rememberTypedIn(QWidget* window);
// Leaves `box` out: it never offers nor keeps what was typed.
void forgetTyped(QLineEdit* box);
// Whether `box` offers the texts typed before.
bool remembersTyped(const QLineEdit* box);
// The texts remembered for a box of a window, in alphabetical order.
QStringList typedBefore(const QString& window, const QString& box);

// At most this many texts per box; the oldest go first.
inline constexpr int kRememberedPerBox = 200;

// The settings file that holds the remembered texts; tests use one of their own. An empty
// path restores the user's standard one (~/.config/ORBILAN/saisies.ini on Linux).
QString typedSettingsFile();
void setTypedSettingsFile(const QString& path);

}  // namespace ui
