#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <QWidget>

// What the two main windows `parent` and `parentc` share: a window of its own that opens
// maximised, has minimise and maximise buttons but no close box, cannot be moved (it is
// centred again when not maximised) and stays until the quit confirmation ends the run.
namespace shell {

// A picture stretched over the whole area behind the controls.
class Backdrop : public QWidget {
 public:
  Backdrop(const QString& picture, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

class MainWindow : public QMainWindow {
 public:
  MainWindow(const QString& name, const QString& background);

 protected:
  Backdrop* backdrop() const { return backdrop_; }
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void centre();

  Backdrop* backdrop_;
};

}  // namespace shell
