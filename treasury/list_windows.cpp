/*
 * Prints one of four lists, chosen by kind and party: credits or pending cheques, of clients or of
 * suppliers. The constructor only builds the button; print() queries the database at each press,
 * so the paper shows the rows as they stand then.
 */
#include "treasury/list_windows.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "reports/report.h"
#include "ui/controls.h"
#include "ui/environment.h"

namespace treasury {

ListWindow::ListWindow(const QString& name, const QString& caption, const QString& button,
                       Kind kind, Party party, QWidget* parent)
    : ui::Window(name, caption, parent), kind_(kind), party_(party) {
  auto* layout = new QVBoxLayout(this);
  auto* apercu = ui::namedButton(this, "apercu", button);
  layout->addWidget(apercu);
  onClick(apercu, [this] { print(); });
}

void ListWindow::print() {
  const bool client = party_ == Party::Client;
  const QString nameField = client ? QStringLiteral("nom_cln") : QStringLiteral("nom_frn");
  reports::Rows rows;
  if (kind_ == Kind::Credits) {
    // creditList() gives a line for each party, so those whose credit is zero or negative are
    // printed too.
    for (const CreditLine& line : creditList(ui::data(), party_)) {
      rows.push_back({{nameField, line.name.trimmed()},
                      {QStringLiteral("mont"), reports::amountText(line.amount)}});
    }
    reports::print(client ? QStringLiteral("listcrdcln") : QStringLiteral("listcrdfrn"), rows, {},
                   this);
    return;
  }
  // One suffix names both fields and report: for a client, "chcln" gives "mont_chcln",
  // "num_chcln", "dtdb_chcln" and the report "listchcln".
  const QString suffix = client ? QStringLiteral("chcln") : QStringLiteral("chfrn");
  for (const PendingCheque& c : pendingChequeList(ui::data(), party_)) {
    rows.push_back({{nameField, c.partyName.trimmed()},
                    {QStringLiteral("mont_") + suffix, reports::amountText(c.amount)},
                    {QStringLiteral("num_") + suffix, c.number.trimmed()},
                    {QStringLiteral("dtdb_") + suffix, reports::dateText(c.planned)}});
  }
  reports::print(QStringLiteral("list") + suffix, rows, {}, this);
}

}  // namespace treasury
