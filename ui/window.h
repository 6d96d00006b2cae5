#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

// The base of every working window: a modal dialog, centred in the window that opens it,
// with its caption, the shop's icon and an optional background picture. Esc never closes or
// interrupts it; Enter in a box moves on like Tab; the close box closes it.
//
// When it is first shown it runs the opening step (empties its grids, closes every open table,
// applies the environment settings), then start(), the window's own start work.
namespace ui {

class Window : public QDialog {
  Q_OBJECT

 public:
  // `name` is the window's name (its objectName), `caption` its title bar.
  Window(const QString& name, const QString& caption, QWidget* parent = nullptr);

  // A picture of the resources (":/fond.bmp"), stretched over the whole window.
  void setBackground(const QString& picture);

 protected:
  // The window's own start work, after the opening step: open its tables, fill its lists.
  virtual void start() {}

  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void open();

  bool opened_ = false;
  QPixmap background_;
};

}  // namespace ui
