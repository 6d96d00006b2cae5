#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "ui/prompts.h"

namespace ui {

// Prompts for tests: every message is recorded, questions take their answers in order from
// the script, picture choices their paths; nothing is shown and nothing waits.
class ScriptedPrompts : public Prompts {
 public:
  enum class Kind { Question, Message, Notice, BoxNotice, PictureChoice };
  struct Shown {
    Kind kind;
    QString title;  // empty for a notice; the box's objectName for a box notice
    QString text;
    int milliseconds = 0;              // a notice's duration
    Default byDefault = Default::Yes;  // a question's default button
  };

  // Queues the answers of the next questions (true = Yes).
  void answer(bool yes) { answers_.push_back(yes); }
  // Queues the file the next picture choice returns (empty = cancelled).
  void choose(const QString& path) { pictures_.push_back(path); }
  // Runs while a notice is "shown", so a test can look at the window meanwhile.
  void whileNotice(std::function<void(const QString& text)> hook) { noticeHook_ = std::move(hook); }

  const std::vector<Shown>& shown() const { return shown_; }
  // The texts shown, in order, whatever their kind.
  QStringList texts() const;
  // Questions asked when no answer was queued (they were answered No).
  int unanswered() const { return unanswered_; }
  void forget() { shown_.clear(); }

  bool ask(QWidget* parent, const QString& title, const QString& text,
           Default byDefault = Default::Yes) override;
  void tell(QWidget* parent, const QString& title, const QString& text) override;
  void notice(QWidget* parent, const QString& text, int milliseconds) override;
  void boxNotice(QWidget* box, const QString& text) override;
  QString choosePicture(QWidget* parent, const QString& title) override;

 private:
  std::vector<Shown> shown_;
  std::deque<bool> answers_;
  std::deque<QString> pictures_;
  std::function<void(const QString&)> noticeHook_;
  int unanswered_ = 0;
};

}  // namespace ui
