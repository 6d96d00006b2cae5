#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "reference/master_frame.h"
#include "reference/parts.h"
#include "store/database.h"
#include "store/tables.h"

class QComboBox;
class QPushButton;

namespace ui {
class PictureFrame;
}

// "Pièces": the parts master `pce`, the part names `cat` its pick lists offer, and the photo of
// each part in `tof`. A part is known by its reference, stored trimmed and upper-cased.
namespace reference {

class ArtWindow : public MasterFrame {
 public:
  explicit ArtWindow(QWidget* parent = nullptr);

 protected:
  void opened() override;
  void cleared() override;
  void loadedRow(const Loaded& loaded) override;
  void modifying() override;
  void stepPassed(const QString& box) override;

 private:
  void insertPhoto();
  void nameChosen();

  QComboBox* names_;
  ui::PictureFrame* picture_;
  QPushButton* photo_;
};

}  // namespace reference
