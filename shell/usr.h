#pragma once

#include <QPixmap>

#include "store/table.h"
#include "store/tables.h"
#include "ui/window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace shell {

// The login window `usr`: role, login and password checked against the accounts of `usr`
// each time the password box is left. On success it sets the current user, closes and opens
// the main window of the role ("parentc" for a seller, "parent" otherwise) by its name.
class UsrWindow : public ui::Window {
  Q_OBJECT

 public:
  explicit UsrWindow(QWidget* parent = nullptr);

  // Milliseconds each notice stays.
  static constexpr int kNoticeMs = 2500;
  static constexpr int kBlinkMs = 500;

 protected:
  void start() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  enum class Light { None, Black, Red, Green };

  void enablePassword();
  void check();
  void succeed(const store::usr& account);
  void fail();
  void showLight(Light light);
  void blink(Light colour);
  bool openAccounts();

  QComboBox* role_;
  QLineEdit* login_;
  QLineEdit* pwd_;
  QLabel* light_;
  QTimer* red_;
  QTimer* green_;
  QPushButton* exit_;
  Light shown_ = Light::None;
  bool done_ = false;
  store::Table<store::usr> accounts_;
};

}  // namespace shell
