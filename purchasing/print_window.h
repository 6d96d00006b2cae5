#pragma once

#include <functional>

#include "reports/report.h"
#include "ui/window.h"

class QPushButton;

namespace purchasing {

// A window whose one button "Aperçu", enabled at all times, prints an extract built from the
// tables as they are when it is pressed.
class PrintWindow : public ui::Window {
 public:
  PrintWindow(const QString& name, const QString& caption, const QString& layout,
              std::function<reports::Rows()> extract, QWidget* parent);

 protected:
  void start() override;

 private:
  void preview();

  QString layout_;
  std::function<reports::Rows()> extract_;
  QPushButton* apercu_;
};

}  // namespace purchasing
