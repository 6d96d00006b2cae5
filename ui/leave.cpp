/*
 * Narrows the application-wide focus signal to the moves that leave one box.
 */
#include "ui/leave.h"

#include <QApplication>

namespace ui {

namespace {

bool within(const QWidget* box, const QWidget* widget) {
  return widget && (widget == box || box->isAncestorOf(widget));
}

}  // namespace

void onLeave(QWidget* box, std::function<void()> handler) {
  QObject::connect(
      qApp, &QApplication::focusChanged, box,
      [box, handler = std::move(handler)](QWidget* old, QWidget* now) {
        // A null `now` means no widget of the application has the focus, which is not leaving.
        if (within(box, old) && now && !within(box, now) && now->window() == box->window()) {
          handler();
        }
      });
}

}  // namespace ui
