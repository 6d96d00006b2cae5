#include "ui/window.h"

#include <algorithm>
#include <exception>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtDebug>

#include "resources/resources.h"
#include "store/error.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/grid_model.h"
#include "ui/list_box.h"
#include "ui/prompts.h"
#include "ui/remembered.h"
#include "ui/validators.h"

namespace ui {

namespace {
const char* const kClearing = "ui_clearing";
const char* const kStretched = "ui_stretched_column";

// Enter or Space on a grid row does what a double-click on it does (loads it, picks it):
// nothing is left to the mouse alone. Enter then moves on like Tab, unless the row's step has
// put the focus somewhere itself.
class RowKeys : public QObject {
 public:
  explicit RowKeys(QAbstractItemView* grid) : QObject(grid), grid_(grid) {
    grid->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if ((!enter && key->key() != Qt::Key_Space) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
      return false;
    }
    const QModelIndex row = grid_->currentIndex();
    if (!row.isValid()) return false;
    emit grid_->doubleClicked(row);
    return !enter || !grid_->hasFocus();
  }

 private:
  QAbstractItemView* grid_;
};

}  // namespace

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
  if (!opened_) {
    opened_ = true;
    finish();
    centre();
    runOpening();
    // Again once the opening work (lists filled to their names' width) has settled the size.
    QTimer::singleShot(0, this, [this] { centre(); });
  }
}

void Window::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // A block opened or closed by the chain resizes the window: it stays centred.
  if (opened_) centre();
}

void Window::centre() {
  // The dialog placed itself before its look was finished, at another size.
  QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
  QScreen* shown = screen();
  const QRect area = over ? over->frameGeometry() : shown ? shown->availableGeometry() : QRect();
  if (!area.isValid()) return;
  QRect frame = frameGeometry();
  frame.moveCenter(area.center());
  // Never off the screen, whatever the main window's place.
  if (shown) {
    const QRect screenArea = shown->availableGeometry();
    frame.moveLeft(std::max(screenArea.left(),
                            std::min(frame.left(), screenArea.right() - frame.width() + 1)));
    frame.moveTop(std::max(screenArea.top(),
                           std::min(frame.top(), screenArea.bottom() - frame.height() + 1)));
  }
  if (frame.topLeft() != pos()) move(frame.topLeft());
}

void Window::finish() {
  for (QWidget* box : findChildren<QWidget*>()) {
    if (!qobject_cast<QLineEdit*>(box) && !qobject_cast<QComboBox*>(box)) continue;
    // A box the chain keeps disabled still shows its value plainly.
    QPalette palette = box->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
      palette.setColor(QPalette::Disabled, role, QColor(0x20, 0x20, 0x20));
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xec, 0xec, 0xec));
    box->setPalette(palette);
  }
  for (QLineEdit* box : findChildren<QLineEdit*>()) {
    // A free text box still takes only what the tables' code page holds, said as it is typed.
    const bool own = qobject_cast<QComboBox*>(box->parentWidget()) ||
                     qobject_cast<QAbstractSpinBox*>(box->parentWidget());
    if (!own && !box->validator() && box->inputMask().isEmpty() && !box->isReadOnly()) {
      box->setValidator(new TextValidator(box->maxLength(), box));
    }
    // A text the program puts in a box the user is not in shows from its start (a part's name
    // before its vehicle), not scrolled to its end.
    if (!own) {
      connect(box, &QLineEdit::textChanged, box, [box] {
        if (!box->hasFocus()) box->setCursorPosition(0);
      });
    }
  }
  for (QComboBox* list : findChildren<QComboBox*>()) {
    // Long enough for the names it holds, never wider than a column of the window.
    if (list->sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow) {
      list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      list->setMinimumWidth(std::max(list->minimumWidth(), 140));
      if (list->maximumWidth() == QWIDGETSIZE_MAX) list->setMaximumWidth(360);
    }
  }
  for (QTableView* grid : findChildren<QTableView*>()) {
    // Tab leaves a grid as it leaves a box (the arrows move among its cells): else a grid with
    // rows would keep the keyboard inside it.
    grid->setTabKeyNavigation(false);
    new RowKeys(grid);
    // Columns as wide as what they show, the last one (or the one chosen) taking the rest; six
    // rows at least.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    const QVariant stretched = grid->property(kStretched);
    if (stretched.isValid()) {
      stretchColumn(grid, stretched.toInt());
    } else {
      grid->horizontalHeader()->setStretchLastSection(true);
    }
    const int rows = grid->verticalHeader()->defaultSectionSize() * kGridRows;
    grid->setMinimumHeight(
        std::max(grid->minimumHeight(),
                 rows + grid->horizontalHeader()->sizeHint().height() + 2 * grid->frameWidth()));
  }
  // As wide as its caption needs, beside the title bar's icon and close box.
  const int titleWidth = fontMetrics().horizontalAdvance(windowTitle()) + 160;
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    grid->addItem(new QSpacerItem(titleWidth, 0), grid->rowCount(), 0, 1, grid->columnCount());
  } else if (auto* box = qobject_cast<QBoxLayout*>(layout());
             box && (box->direction() == QBoxLayout::TopToBottom ||
                     box->direction() == QBoxLayout::BottomToTop)) {
    box->addStrut(titleWidth);
  }
  // Sized to its content, and the user cannot change it.
  if (layout()) {
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
  } else {
    setFixedSize(size());
  }
}

void Window::runOpening() {
  for (QAbstractItemView* view : findChildren<QAbstractItemView*>()) {
    if (auto* grid = qobject_cast<GridModelBase*>(view->model())) grid->clear();
  }
  rememberTypedIn(this);
  guard([this] {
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

bool Window::runStep(const std::function<void()>& step) {
  if (!entryChain_) return guard(step);
  bool done = false;
  entryChain_->quietly([&] { done = guard(step); });
  return done;
}

void Window::onClick(QAbstractButton* button, std::function<void()> step) {
  connect(button, &QAbstractButton::clicked, this,
          [this, step = std::move(step)] { runStep(step); });
}

void Window::onDoubleClick(QAbstractItemView* view, std::function<void(int row)> step) {
  connect(view, &QAbstractItemView::doubleClicked, this,
          [this, step = std::move(step)](const QModelIndex& index) {
            runStep([&] { step(index.row()); });
          });
}

void Window::onChoice(QComboBox* list, std::function<void()> step, bool leftAsChosen) {
  lists().onChoice(
      list, std::move(step),
      leftAsChosen ? FieldChain::Leaving::Chooses : FieldChain::Leaving::ChoosesNothing);
}

void Window::onPick(QComboBox* list, std::function<void()> step) {
  if (!qobject_cast<ListBox*>(list))
    throw store::ProgramFault(QStringLiteral("liste %1 hors ui::ListBox").arg(list->objectName()));
  connect(list, &QComboBox::activated, this, [this, step = std::move(step)] { runStep(step); });
}

FieldChain& Window::lists() {
  if (!lists_) lists_ = new FieldChain(this);
  return *lists_;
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

namespace {

// A control the keyboard can bring the focus to, as Tab does.
bool takesKeyFocus(const QWidget* w, const QWidget* window) {
  return w->window() == window && w->isEnabled() && w->isVisibleTo(window) &&
         (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy();
}

// Pressed by Enter when focused: push buttons and option buttons (not check boxes).
bool pressedByEnter(QWidget* w) {
  return qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w) ||
         qobject_cast<QRadioButton*>(w);
}

}  // namespace

void stretchColumn(QTableView* grid, int column) {
  grid->setProperty(kStretched, column);
  QHeaderView* header = grid->horizontalHeader();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  if (column < header->count()) header->setSectionResizeMode(column, QHeaderView::Stretch);
}

void Window::setClearing(QWidget* button, bool clears) { button->setProperty(kClearing, clears); }

bool Window::isClearing(const QWidget* control) {
  return control && control->property(kClearing).toBool();
}

bool Window::moveFocusOn(QWidget* from, bool next, const std::function<bool(QWidget*)>& only) {
  if (!from) return false;
  QWidget* window = from->window();
  const auto* base = qobject_cast<const Window*>(window);
  const bool skipClearing = base && base->entryInProgress();
  for (QWidget* w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w && w != from;
       w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
    if (!takesKeyFocus(w, window) || (skipClearing && isClearing(w)) || (only && !only(w))) {
      continue;
    }
    w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  return false;
}

bool Window::focusNextPrevChild(bool next) {
  QWidget* from = focusWidget();
  return moveFocusOn(from ? from : this, next);
}

void Window::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // Never handed on to the dialog, which would press its default button whatever has
      // the focus: a focused button is pressed, a box moves on like Tab.
      QWidget* focused = QApplication::focusWidget();
      if (focused && focused->window() == this && pressedByEnter(focused)) {
        if (focused->isEnabled()) static_cast<QAbstractButton*>(focused)->click();
      } else if (!(event->modifiers() & ~Qt::KeypadModifier)) {
        focusNextPrevChild(true);
      }
      event->accept();
      return;
    }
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
