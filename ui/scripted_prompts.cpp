/*
 * Stands in for the real dialogs: each call appends a record to one list, and answers and picture
 * paths are taken from the front of two queues that the test fills beforehand.
 */
#include "ui/scripted_prompts.h"

#include <QStringList>
#include <QWidget>

namespace ui {

QStringList ScriptedPrompts::texts() const {
  QStringList out;
  for (const Shown& s : shown_) out << s.text;
  return out;
}

bool ScriptedPrompts::ask(QWidget*, const QString& title, const QString& text, Default byDefault) {
  shown_.push_back({Kind::Question, title, text, 0, byDefault});
  // Once the queue is used up the answer is No, even when the question's default button is Yes.
  if (answers_.empty()) {
    ++unanswered_;
    return false;
  }
  const bool yes = answers_.front();
  answers_.pop_front();
  return yes;
}

void ScriptedPrompts::tell(QWidget*, const QString& title, const QString& text) {
  shown_.push_back({Kind::Message, title, text});
}

void ScriptedPrompts::notice(QWidget*, const QString& text, int milliseconds) {
  shown_.push_back({Kind::Notice, QString(), text, milliseconds});
  // The record is added first, so the hook already finds this notice in shown().
  if (noticeHook_) noticeHook_(text);
}

void ScriptedPrompts::boxNotice(QWidget* box, const QString& text) {
  shown_.push_back(
      {Kind::BoxNotice, box ? box->objectName() : QString(), text, kBoxNoticeMilliseconds});
}

QString ScriptedPrompts::choosePicture(QWidget*, const QString& title) {
  shown_.push_back({Kind::PictureChoice, title, QString()});
  if (pictures_.empty()) return {};
  QString path = pictures_.front();
  pictures_.pop_front();
  return path;
}

}  // namespace ui
