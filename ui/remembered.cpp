/*
 * Gives text boxes a drop-down of the texts typed into them before, kept in an INI file under the
 * window's and the box's object names. rememberTypedIn sets up each box that qualifies with a list
 * model, a completer and a leave handler; on leaving, keep writes the new text to the file and
 * refreshes that same model, so the open window offers it at once. Names, validators and
 * forgetTyped marks must be in place before rememberTypedIn runs, since a box is judged only then.
 */
#include "ui/remembered.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>
#include <QStringListModel>

#include "ui/leave.h"
#include "ui/validators.h"

namespace ui {

namespace {

const char* const kForget = "ui_forget_typed";

QString& overridden() {
  static QString path;
  return path;
}

QString keyOf(const QString& window, const QString& box) { return window + u'/' + box; }

bool mayRemember(const QLineEdit* box) {
  // Refusing a box that has a completer also makes a second rememberTypedIn on the same window
  // harmless: no second leave handler is connected. A box without a name is refused because it
  // would share its key with other unnamed boxes of the window.
  return !box->property(kForget).toBool() && box->echoMode() == QLineEdit::Normal &&
         !box->isReadOnly() && box->inputMask().isEmpty() && !box->completer() &&
         !dynamic_cast<const NumberValidator*>(box->validator()) &&
         !qobject_cast<QComboBox*>(box->parentWidget()) && !box->objectName().isEmpty();
}

QStringList sorted(QStringList texts) {
  std::sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    // Texts that differ only in case get a fixed order from the plain comparison: "DUPONT" comes
    // before "Dupont".
    return c != 0 ? c < 0 : a < b;
  });
  return texts;
}

// Tab and Enter in the drop-down of offered texts act as in the box itself: the highlighted
// text, if any, is taken, then the key goes to the box (its step runs, the focus moves on),
// so a scanner's Enter is never swallowed by the drop-down.
class KeysToBox : public QObject {
 public:
  KeysToBox(QLineEdit* box, QCompleter* completer)
      : QObject(completer), box_(box), completer_(completer) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        break;
      default:
        return false;
    }
    const QModelIndex current = completer_->popup()->currentIndex();
    // The text goes in before the key is sent on, so whatever the box does on Enter or Tab sees
    // the full entry and not the part typed so far.
    if (current.isValid()) box_->setText(current.data().toString());
    completer_->popup()->hide();
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
    QApplication::sendEvent(box_, &copy);
    return true;
  }

 private:
  QLineEdit* box_;
  QCompleter* completer_;
};

// Keeps what the box holds as the newest of its texts.
void keep(QLineEdit* box, const QString& key, QStringListModel* offered) {
  const QString text = box->text().trimmed();
  if (text.isEmpty()) return;
  QSettings settings(typedSettingsFile(), QSettings::IniFormat);
  QStringList texts = settings.value(key).toStringList();
  // The match is exact, case included. A text already kept stays at its place, so its age counts
  // from when it was first kept.
  if (texts.contains(text)) return;
  texts << text;
  while (texts.size() > kRememberedPerBox) texts.removeFirst();
  // The file stays in the order of keeping, which dropping from the front relies on: the 201st
  // text pushes out the first. Only the offered copy is sorted.
  settings.setValue(key, texts);
  offered->setStringList(sorted(texts));
}

}  // namespace

QString typedSettingsFile() {
  if (!overridden().isEmpty()) return overridden();
  // This QSettings object serves only to work out the path of the user's file.
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ORBILAN"),
                   QStringLiteral("saisies"))
      .fileName();
}

void setTypedSettingsFile(const QString& path) { overridden() = path; }

QStringList typedBefore(const QString& window, const QString& box) {
  return sorted(QSettings(typedSettingsFile(), QSettings::IniFormat)
                    .value(keyOf(window, box))
                    .toStringList());
}

void forgetTyped(QLineEdit* box) { box->setProperty(kForget, true); }

bool remembersTyped(const QLineEdit* box) { return box->property("ui_remembers").toBool(); }

void rememberTypedIn(QWidget* window) {
  for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
    if (!mayRemember(box)) continue;
    const QString key = keyOf(window->objectName(), box->objectName());
    auto* offered = new QStringListModel(typedBefore(window->objectName(), box->objectName()), box);
    auto* completer = new QCompleter(offered, box);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    box->setCompleter(completer);
    completer->popup()->installEventFilter(new KeysToBox(box, completer));
    box->setProperty("ui_remembers", true);
    // The raw pointers stay valid in the handler: the model is a child of the box, and the
    // connection ends with the box.
    onLeave(box, [box, key, offered] { keep(box, key, offered); });
  }
}

}  // namespace ui
