#pragma once

#include "store/table.h"
#include "store/tables.h"
#include "ui/window.h"

class QPushButton;

namespace store {
class StoreError;
}

namespace shell {

// "CONTROL": prints the whole audit journal with the layout "ESP" on each press of
// "Aperçu" (preview, then the printer-choice dialog).
class Crtl : public ui::Window {
 public:
  explicit Crtl(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void preview();
  void unreadable(const store::StoreError& e);

  QPushButton* apercu_;
  store::Table<store::esp> esp_;
};

}  // namespace shell
