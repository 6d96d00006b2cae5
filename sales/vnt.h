#pragma once

#include <optional>

#include "sales/sale_store.h"
#include "ui/window.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace documents {
class DocumentFrame;
}  // namespace documents

namespace ui {
class FieldChain;
}  // namespace ui

namespace sales {

// The direct sale invoice, in two configurations: "Vente" (`vnt`) and, through a
// representative who gets a commission, "Vente_Représentant" (`vntrpr`). Its header is its
// own (representative and rate, client type, client, depot); the lines, fees and payment are
// the document frame's with the sale's policies: the proposed price read-only, the client's
// earlier price as the hint, the stock checked in the chosen depot, money in. "Valider" stores
// with storeSale(), then prints the invoice.
class VntWindow : public ui::Window {
 public:
  enum class Kind { Direct, ThroughRepresentative };

  VntWindow(Kind kind, QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void build();
  bool throughRepresentative() const { return kind_ == Kind::ThroughRepresentative; }

  void annuler();
  void autreFacture();
  void representativeChosen();
  void rateLeft();
  void typeChosen();
  void clientChosen();
  void typedNameLeft();
  void depotChosen();
  void valider();

  // The client the line entry and the hint work for: the chosen name, or the typed one.
  QString clientName() const;
  qint64 depotId() const;
  bool walkIn() const;

  Kind kind_;
  ui::FieldChain* chain_;
  QComboBox* representative_ = nullptr;
  QLineEdit* rate_ = nullptr;
  QComboBox* type_;
  QComboBox* client_;
  QLineEdit* typedName_;
  QComboBox* depot_;
  documents::DocumentFrame* document_;
  QPushButton* c1_;
  QPushButton* valider_ = nullptr;
  QPushButton* c4_;
};

// The two configurations, as the registry builds them.
class VntDirectWindow : public VntWindow {
 public:
  explicit VntDirectWindow(QWidget* parent = nullptr) : VntWindow(Kind::Direct, parent) {}
};
class VntRprWindow : public VntWindow {
 public:
  explicit VntRprWindow(QWidget* parent = nullptr)
      : VntWindow(Kind::ThroughRepresentative, parent) {}
};

}  // namespace sales
