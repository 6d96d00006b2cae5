#pragma once

#include <optional>

#include <QString>

#include "shell/data_reset.h"
#include "store/database.h"
#include "ui/window.h"

namespace shell {

// "Crédits clients": opening it empties the data folder (resetData); it has no control.
// It says something only when the reset could not be made.
class InitWindow : public ui::Window {
  Q_OBJECT

 public:
  explicit InitWindow(QWidget* parent = nullptr);

 protected:
  void start() override;
};

}  // namespace shell
