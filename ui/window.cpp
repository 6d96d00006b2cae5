/*
 * Base dialog of the application: it runs a window's opening once, stands between its steps and
 * their exceptions, and sets its own rules for Enter and Esc. The first show empties the grids,
 * then runs openingStep() and start() under guard(). Button and list handlers pass through the
 * same guard, which reports a failure through prompts() and returns false. The free functions
 * guarded() and showRefusal() give code that only holds a widget the same service.
 */
#include "ui/window.h"

#include <exception>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QtDebug>

#include "resources/resources.h"
#include "ui/environment.h"
#include "store/error.h"
#include "ui/grid_model.h"
#include "ui/prompts.h"

namespace ui {

Window::Window(const QString& name, const QString& caption, QWidget* parent) : QDialog(parent) {
  setObjectName(name);
  setWindowTitle(caption);
  setWindowIcon(QIcon(resources::picture(QStringLiteral("icone.ico"))));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
}

void Window::setBackground(const QString& picture) {
  background_ = QPixmap(picture);
  update();
}

void Window::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog hidden and shown again gets another show event. The flag is set before the opening
  // runs, so a show event arriving during it cannot start a second one.
  if (!opened_) {
    opened_ = true;
    runOpening();
  }
}

void Window::runOpening() {
  for (QAbstractItemView* view : findChildren<QAbstractItemView*>()) {
    // The cast fails for views on other models, such as a combo box's list, which keep their
    // contents. Emptying comes before the guarded steps, so a failed opening shows no old rows.
    if (auto* grid = qobject_cast<GridModelBase*>(view->model())) grid->clear();
  }
  guard([this] {
    // This closes every table of the application, so it must precede start(), which may open its
    // own.
    openingStep();
    start();
  });
}

void Window::showRefusal(const store::Refusal& refusal) {
  prompts().tell(this, refusal.title, refusal.text);
}

QString internalErrorText(const QString& detail) {
  return QStringLiteral("Erreur interne du programme : l'opération n'a pas été faite.\n%1")
      .arg(detail);
}

bool Window::guard(const std::function<void()>& step) {
  // Exceptions must not travel through Qt's event loop, so steps called from signals end here.
  // Store errors are only shown; the other two kinds are also logged with the window's name.
  try {
    step();
    return true;
  } catch (const store::StoreError& e) {
    prompts().tell(this, store::kWarningTitle, e.message());
  } catch (const store::ProgramFault& e) {
    qCritical().noquote() << objectName() << "program fault:" << e.message();
    prompts().tell(this, kInternalErrorTitle, internalErrorText(e.message()));
  } catch (const std::exception& e) {
    qCritical().noquote() << objectName() << "program fault:" << e.what();
    prompts().tell(this, kInternalErrorTitle, internalErrorText(QString::fromLocal8Bit(e.what())));
  }
  return false;
}

void Window::onClick(QAbstractButton* button, std::function<void()> step) {
  connect(button, &QAbstractButton::clicked, this, [this, step = std::move(step)] { guard(step); });
}

void Window::onChoice(QComboBox* list, std::function<void()> step) {
  // activated comes only from a choice by the user, so setting the index in code does not run the
  // step.
  connect(list, &QComboBox::activated, this, [this, step = std::move(step)] { guard(step); });
}

void showRefusal(QWidget* widget, const store::Refusal& refusal) {
  if (auto* window = qobject_cast<Window*>(widget ? widget->window() : nullptr)) {
    window->showRefusal(refusal);
    return;
  }
  prompts().tell(widget ? widget->window() : nullptr, refusal.title, refusal.text);
}

bool guarded(QWidget* widget, const std::function<void()>& step) {
  if (auto* window = qobject_cast<Window*>(widget ? widget->window() : nullptr)) {
    return window->guard(step);
  }
  // Outside a Window nothing catches: an exception goes on to the caller, and true means only that
  // the step returned.
  step();
  return true;
}

void Window::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      // Accepting the key here keeps QDialog from closing the window.
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // A button with the focus takes Enter itself; a box hands it on here.
      if (!(event->modifiers() & ~Qt::KeypadModifier)) {
        // Returning after the move also keeps QDialog from pressing its default button. The
        // keypad's Enter carries KeypadModifier, which the test above disregards.
        focusNextPrevChild(true);
        event->accept();
        return;
      }
      break;
    default:
      break;
  }
  QDialog::keyPressEvent(event);
}

void Window::paintEvent(QPaintEvent* event) {
  if (!background_.isNull()) {
    QPainter painter(this);
    // The picture is stretched to the whole window without keeping its proportions.
    painter.drawPixmap(rect(), background_);
  }
  QDialog::paintEvent(event);
}

}  // namespace ui
