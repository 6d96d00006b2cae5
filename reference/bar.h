#pragma once

#include <optional>

#include <QTemporaryDir>

#include "reports/report.h"
#include "store/database.h"
#include "store/tables.h"
#include "ui/window.h"

class QLineEdit;
class QPushButton;

namespace ui {
class FieldChain;
class PictureFrame;
}  // namespace ui

namespace reference {

// The most labels one sheet prints: beyond, the print is refused with a message.
inline constexpr qint64 kMostLabels = 2000;

// The rows of a label sheet: one `code` row (`prod` "aa") per row of two labels, the quantity
// halved and rounded up.
reports::Rows labelRows(qint64 labels);

// "Code Barre": a sheet of EAN-13 labels for one part, with its price. Writes no data table;
// its pictures go to a folder of its own that goes with the window.
class BarWindow : public ui::Window {
 public:
  explicit BarWindow(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void referenceLeft();
  void codeLeft();
  // Shows the picture of the completed code, drawn once for each code.
  void showPicture(const QString& code);
  void print();
  // Draws the code into a new picture file; its path, or empty when nothing was drawn.
  QString draw(const QString& code);

  ui::FieldChain* chain_;
  QLineEdit* reference_;
  QLineEdit* code_;
  QLineEdit* description_;
  QLineEdit* quantity_;
  ui::PictureFrame* picture_;
  QPushButton* print_;
  std::optional<store::pce> shown_;
  QString refusedReference_;  // the reference last found in no part, as typed
  QString drawnFrom_;         // the code the picture shown was drawn from
  QString picturePath_;
  QTemporaryDir pictures_;
  int drawn_ = 0;
};

}  // namespace reference
