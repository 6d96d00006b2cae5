#pragma once

#include <QString>

class QWidget;

// Every message, question, timed notice and file choice of the windows goes through here, so
// tests can script them. No window calls QMessageBox or QFileDialog itself.
namespace ui {

class Prompts {
 public:
  virtual ~Prompts() = default;

  // The button Enter presses in a question.
  enum class Default { Yes, No };
  // A Yes/No question with the information icon, Yes the default button unless told No (where
  // a scanner's Enter must not say Yes for the user). True on Yes.
  virtual bool ask(QWidget* parent, const QString& title, const QString& text,
                   Default byDefault = Default::Yes) = 0;
  // A plain message with an OK button.
  virtual void tell(QWidget* parent, const QString& title, const QString& text) = 0;
  // A notice shown for `milliseconds` without taking the focus; a key press or a mouse click
  // ends it sooner (and is used up by it). Returns when it is gone; timers keep running.
  virtual void notice(QWidget* parent, const QString& text, int milliseconds) = 0;
  // A short notice beside a box (a keystroke it refused, and what it accepts): it neither
  // takes the focus nor waits, and goes by itself after a few seconds or at the next one.
  virtual void boxNotice(QWidget* box, const QString& text) = 0;
  // The file-open dialog for a picture (png, jpg, jpeg, bmp, gif). Empty when cancelled.
  virtual QString choosePicture(QWidget* parent, const QString& title) = 0;
};

// The prompts in use: Qt's message boxes and dialogs unless a test installed its own.
Prompts& prompts();
// Installs prompts, or Qt's again with nullptr. They must outlive their use.
void setPrompts(Prompts* prompts);

// The prompts shown with Qt's message boxes, notice window and file dialog.
class QtPrompts : public Prompts {
 public:
  bool ask(QWidget* parent, const QString& title, const QString& text,
           Default byDefault = Default::Yes) override;
  void tell(QWidget* parent, const QString& title, const QString& text) override;
  void notice(QWidget* parent, const QString& text, int milliseconds) override;
  void boxNotice(QWidget* box, const QString& text) override;
  QString choosePicture(QWidget* parent, const QString& title) override;
};

// How long a box notice stays.
inline constexpr int kBoxNoticeMilliseconds = 2500;

// The file-name filter of the picture dialog.
QString pictureFilter();

}  // namespace ui
