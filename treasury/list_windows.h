#pragma once

#include "treasury/parties.h"
#include "ui/window.h"

namespace treasury {

// The one-button lists of what parties owe or hold: every party's outstanding credit, or every
// pending cheque. They write nothing.
class ListWindow : public ui::Window {
 public:
  enum class Kind { Credits, Cheques };
  ListWindow(const QString& name, const QString& caption, const QString& button, Kind kind,
             Party party, QWidget* parent);

 private:
  void print();

  Kind kind_;
  Party party_;
};

// "Crédits clients": every client's outstanding credit, on "listcrdcln".
class LiscrdclnWindow : public ListWindow {
 public:
  explicit LiscrdclnWindow(QWidget* parent = nullptr)
      : ListWindow(QStringLiteral("liscrdcln"), QStringLiteral("Crédits clients"),
                   QStringLiteral("Aperçu"), Kind::Credits, Party::Client, parent) {}
};

// "Crédit fournisseur": what the shop owes every supplier, on "listcrdfrn".
class LiscrdfrnWindow : public ListWindow {
 public:
  explicit LiscrdfrnWindow(QWidget* parent = nullptr)
      : ListWindow(QStringLiteral("liscrdfrn"), QStringLiteral("Crédit fournisseur"),
                   QStringLiteral("Aperçu"), Kind::Credits, Party::Supplier, parent) {}
};

// "CHEQUES_FOURNISSEURS" (the menus name it `listchcln`): the pending supplier cheques, on
// "listchfrn".
class ListchclnWindow : public ListWindow {
 public:
  explicit ListchclnWindow(QWidget* parent = nullptr)
      : ListWindow(QStringLiteral("listchcln"), QStringLiteral("CHEQUES_FOURNISSEURS"),
                   QStringLiteral("Apercu"), Kind::Cheques, Party::Supplier, parent) {}
};

// "CHEQUES_CLIENTS" (the menus name it `listchfrn`): the pending client cheques, on
// "listchcln".
class ListchfrnWindow : public ListWindow {
 public:
  explicit ListchfrnWindow(QWidget* parent = nullptr)
      : ListWindow(QStringLiteral("listchfrn"), QStringLiteral("CHEQUES_CLIENTS"),
                   QStringLiteral("Aperçu"), Kind::Cheques, Party::Client, parent) {}
};

}  // namespace treasury
