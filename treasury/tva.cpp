/*
 * Shows a month's purchase and sale documents in two tables, with the net VAT below. Choosing a
 * month enables the year box and moves to it; leaving the year box runs monthlyVat() and hands the
 * result to display(), which refreshes both tables and the net together. Nothing is computed on
 * the choice of the month alone, so the previous figures stay until the year is left.
 */
#include "treasury/tva.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "store/text.h"
#include "treasury/entry_form.h"
#include "treasury/postings.h"
#include "treasury/presence_window.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/validators.h"

namespace treasury {

namespace {

ui::GridModel<VatDocument>* documents(QObject* parent) {
  return new ui::GridModel<VatDocument>(
      {{QStringLiteral("Numéro"), [](const VatDocument& d) { return QVariant(d.number); }},
       {QStringLiteral("Montant"),
        [](const VatDocument& d) { return QVariant(store::numberText(d.amount, 2)); },
        Qt::AlignRight | Qt::AlignVCenter}},
      parent);
}

}  // namespace

TvaWindow::TvaWindow(QWidget* parent)
    : ui::Window(QStringLiteral("tva"), QStringLiteral("Calcul_TVA"), parent),
      chain_(new ui::FieldChain(this)) {
  auto* grid = new QGridLayout(this);
  month_ = monthList(ui::listBox(this, "mois"));
  year_ = ui::textBox(this, "an", 4);
  year_->setValidator(ui::quantityValidator(year_, 4));
  year_->setText(currentYear());
  year_->setEnabled(false);
  grid->addWidget(new QLabel(QStringLiteral("Mois ........"), this), 0, 0);
  grid->addWidget(month_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("An ........"), this), 1, 0);
  grid->addWidget(year_, 1, 1);
  purchases_ = documents(this);
  sales_ = documents(this);
  auto table = [&](const char* name, const QString& title, ui::GridModel<VatDocument>* model,
                   int column) {
    grid->addWidget(new QLabel(title, this), 2, column);
    auto* view = new QTableView(this);
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(view, 3, column);
  };
  table("achat", QStringLiteral("FACTURES D'ACHAT"), purchases_, 0);
  table("vente", QStringLiteral("FACTURES DE VENTE"), sales_, 1);
  net_ = ui::shownBox(this, "net");
  net_->setAlignment(Qt::AlignRight);
  grid->addWidget(new QLabel(QStringLiteral("NET TVA"), this), 4, 0);
  grid->addWidget(net_, 4, 1);
  // An empty result puts the tables and the net in their starting state through the same path as a
  // real one.
  display(VatMonth{});

  onChoice(month_, [this] {
    year_->setEnabled(true);
    year_->setFocus();
  });
  chain_->onLeave(year_, [this] {
    guard([this] {
      const int month = monthNumber(month_->currentText());
      const qint64 year = amountOf(year_).toWhole();
      // Without a recognised month the step ends quietly and what is displayed stays.
      if (month == 0) return;
      // Four digits are required: 24 is refused, 2024 passes. The tables keep their former content
      // after a refusal.
      if (year < 1000 || year > 9999) {
        showRefusal(store::warning(QStringLiteral("Année non valide")));
        // Left with Tab or Enter, the year keeps the focus to be corrected; left by a click, the
        // focus stays where the user put it.
        chain_->holdFocusOnward();
        return;
      }
      display(monthlyVat(ui::data(), month, year));
    });
  });
}

void TvaWindow::display(const VatMonth& vat) {
  purchases_->setRows(vat.purchases);
  sales_->setRows(vat.sales);
  ui::setNumber(net_, vat.net, 2);
  // Only a net below 0 is red, so a net of exactly 0 shows green.
  net_->setStyleSheet(vat.net < 0 ? QStringLiteral("color: red") : QStringLiteral("color: green"));
}

}  // namespace treasury
