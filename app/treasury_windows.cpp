/*
 * Registers the treasury windows through a small local helper that turns a plain name into the
 * registry's string type. Many entries come in mirrored pairs, client against supplier (crdcln and
 * crdfrn, chcln and chfrn, repcrdcln and repcrdfrn) or employee against representative (premp and
 * prrpr, payemp and payrpr), and a change to one side usually has to be weighed for the other.
 * Several pairs share one header, and the entries whose header is not named after the window carry
 * its path as a last argument.
 */
#include "app/windows.h"

#include "treasury/chcln.h"
#include "treasury/crdbnq.h"
#include "treasury/crdcln.h"
#include "treasury/detcrdbnq.h"
#include "treasury/fonds.h"
#include "treasury/frs.h"
#include "treasury/frscpt.h"
#include "treasury/inv.h"
#include "treasury/list_windows.h"
#include "treasury/listfrs.h"
#include "treasury/opening_windows.h"
#include "treasury/presence_window.h"
#include "treasury/reg.h"
#include "treasury/regc.h"
#include "treasury/staff_payment_window.h"
#include "treasury/tva.h"
#include "treasury/virs.h"

namespace app {

// The using directive for the treasury namespace ends with this function, and the local add stays
// the one found by the calls below, since a block-scope name hides what a directive brings in.
void registerTreasuryWindows(shell::WindowRegistry& registry) {
  using shell::modalWindow;
  // Captures the registry by reference, which is sound because the lambda is only called inside
  // this function. The entry comes in by value, so each call hands over its own object.
  auto add = [&](const char* name, shell::WindowEntry entry) {
    // Latin-1 is enough as long as the window names stay plain ASCII. An accented name saved as
    // UTF-8 would be split: é is two bytes and would turn into two characters. The titles have
    // accents, so they use QStringLiteral. The entry is not used again after the move.
    registry.add(QString::fromLatin1(name), std::move(entry));
  };
  using namespace treasury;
  add("fonds",
      modalWindow<FondsWindow>(QStringLiteral("Entrée_Fonds"),
                               QStringLiteral("Fund entry: money brought into an account")));
  add("virs",
      modalWindow<VirsWindow>(QStringLiteral("Virsements"),
                              QStringLiteral("Transfer of an amount between two accounts")));
  // The cheque part of an expense goes to a supplier, so it touches the same ground as the
  // supplier cheque windows and not only the cash accounts.
  add("frs", modalWindow<FrsWindow>(
                 QStringLiteral("Frais"),
                 QStringLiteral("Expense paid by a cash part and a cheque to a supplier")));
  add("frscpt", modalWindow<FrscptWindow>(QStringLiteral("Taxes_Compte"),
                                          QStringLiteral("Fee charged by a bank on its account")));
  add("listfrs",
      modalWindow<ListfrsWindow>(QStringLiteral("Liste_Frais"),
                                 QStringLiteral("Expenses of a period: total and print")));
  // Covers all accounts together; regc gives the same kind of book for a single account.
  add("reg", modalWindow<RegWindow>(
                 QStringLiteral("Livre de Caisse"),
                 QStringLiteral("Cash book of all accounts over a period, with opening balances")));
  add("regc", modalWindow<RegcWindow>(
                  QStringLiteral("Registre par compte"),
                  QStringLiteral("Cash book of one account over a period, with its balance")));
  // One loan per bank account is the rule stated here, so an instalment in detcrdbnq can be placed
  // by its loan, month and year. Both windows carry the title Crédit_Banque.
  add("crdbnq", modalWindow<CrdbnqWindow>(QStringLiteral("Crédit_Banque"),
                                          QStringLiteral("Bank loan, once per bank account")));
  add("detcrdbnq", modalWindow<DetcrdbnqWindow>(
                       QStringLiteral("Crédit_Banque"),
                       QStringLiteral("Instalment of a bank loan for a month and year")));
  add("crdcln", modalWindow<CrdclnWindow>(QStringLiteral("Crédit_Client"),
                                          QStringLiteral("A client pays off his credit")));
  // Mirror of crdcln with the money going the other way, declared in the same header.
  add("crdfrn",
      modalWindow<CrdfrnWindow>(QStringLiteral("Crédit_Fournisseur"),
                                QStringLiteral("The shop pays off what it owes a supplier"),
                                QStringLiteral("treasury/crdcln.h")));
  // A client's cheque brings money in when it is cashed, while chfrn below takes money out of the
  // bank it is drawn on. Until then both kinds are listed as pending.
  add("chcln", modalWindow<ChclnWindow>(QStringLiteral("Chèques_Client"),
                                        QStringLiteral("A client's pending cheque cashed")));
  add("chfrn",
      modalWindow<ChfrnWindow>(QStringLiteral("Chèques_Fournisseur"),
                               QStringLiteral("A cheque given to a supplier debited from its bank"),
                               QStringLiteral("treasury/chcln.h")));
  add("liscrdcln", modalWindow<LiscrdclnWindow>(QStringLiteral("Crédits clients"),
                                                QStringLiteral("List of every client's credit"),
                                                QStringLiteral("treasury/list_windows.h")));
  add("liscrdfrn",
      modalWindow<LiscrdfrnWindow>(QStringLiteral("Crédit fournisseur"),
                                   QStringLiteral("List of what the shop owes every supplier"),
                                   QStringLiteral("treasury/list_windows.h")));
  // The texts speak of supplier cheques under this name and of client cheques under listchfrn, the
  // other way round from chcln and chfrn above, so go by the title when linking to one of these
  // lists.
  add("listchcln", modalWindow<ListchclnWindow>(QStringLiteral("CHEQUES_FOURNISSEURS"),
                                                QStringLiteral("List of pending supplier cheques"),
                                                QStringLiteral("treasury/list_windows.h")));
  add("listchfrn", modalWindow<ListchfrnWindow>(QStringLiteral("CHEQUES_CLIENTS"),
                                                QStringLiteral("List of pending client cheques"),
                                                QStringLiteral("treasury/list_windows.h")));
  // The four opening windows from here to repchfrn bring in balances that existed before the data
  // did: credits and pending cheques, each for clients and for suppliers.
  add("repcrdcln",
      modalWindow<RepcrdclnWindow>(QStringLiteral("Report_Crédit_Client"),
                                   QStringLiteral("Opening credit of a client, carried forward"),
                                   QStringLiteral("treasury/opening_windows.h")));
  add("repcrdfrn", modalWindow<RepcrdfrnWindow>(
                       QStringLiteral("Report_Crédit_Fournisseur"),
                       QStringLiteral("Opening credit owed to a supplier, carried forward"),
                       QStringLiteral("treasury/opening_windows.h")));
  add("repchcln",
      modalWindow<RepchclnWindow>(QStringLiteral("Report Chèque Clients"),
                                  QStringLiteral("Opening client cheque, carried forward pending"),
                                  QStringLiteral("treasury/opening_windows.h")));
  add("repchfrn", modalWindow<RepchfrnWindow>(
                      QStringLiteral("Report Chèque Fournisseurs"),
                      QStringLiteral("Opening supplier cheque, carried forward pending"),
                      QStringLiteral("treasury/opening_windows.h")));
  // Presence credits a month of pay, absemp deducts from it and payemp pays out from an account,
  // so an employee's balance comes from three windows working together. Representatives have the
  // first and last step only.
  add("premp", modalWindow<PrempWindow>(QStringLiteral("Présence_Employés"),
                                        QStringLiteral("An employee's month of salary credited"),
                                        QStringLiteral("treasury/presence_window.h")));
  add("prrpr", modalWindow<PrrprWindow>(QStringLiteral("Présence_Représentants"),
                                        QStringLiteral("A representative's month of pay credited"),
                                        QStringLiteral("treasury/presence_window.h")));
  add("absemp", modalWindow<AbsempWindow>(
                    QStringLiteral("Absence_Employés"),
                    QStringLiteral("A day or half day of absence deducted from an employee's pay"),
                    QStringLiteral("treasury/presence_window.h")));
  add("payemp", modalWindow<PayempWindow>(QStringLiteral("Paiement_Employés"),
                                          QStringLiteral("An employee paid from an account"),
                                          QStringLiteral("treasury/staff_payment_window.h")));
  add("payrpr", modalWindow<PayrprWindow>(QStringLiteral("Paiement_Représentant"),
                                          QStringLiteral("A representative paid from an account"),
                                          QStringLiteral("treasury/staff_payment_window.h")));
  // Works on the VAT of purchases and sales together, so it draws on what the purchasing and sales
  // windows have stored.
  add("tva", modalWindow<TvaWindow>(QStringLiteral("Calcul_TVA"),
                                    QStringLiteral("Net VAT of a month's purchases and sales")));
  add("inv", modalWindow<InvWindow>(QStringLiteral("Bilan"),
                                    QStringLiteral("Balance sheet of the shop, printed")));
}

}  // namespace app
