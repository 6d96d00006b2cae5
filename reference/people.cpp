/*
 * Binds the employee and representative tables to the shared person rules. Each descriptor names
 * the row's fields and the message for a person already entered, and the store, change and delete
 * functions pass it on to storePerson(), changePerson() and deletePerson(). Only representatives
 * bring a deletion test of their own.
 */
#include "reference/people.h"

namespace reference {

const Person<store::emp>& employee() {
  // Built on the first call and shared by later ones. The field pointers are matched by position,
  // so two swapped fields of the same type would still compile and exchange their values.
  static const Person<store::emp> p{&store::emp::cin_emp,
                                    &store::emp::nom_emp,
                                    &store::emp::prenom_emp,
                                    &store::emp::adr_emp,
                                    &store::emp::tel_emp,
                                    &store::emp::sal_emp,
                                    QStringLiteral("Employé déja saisie")};
  return p;
}

Verdict storeEmp(store::Database& db, const store::emp& row) {
  return storePerson(db, employee(), row);
}

Verdict changeEmp(store::Database& db, const QString& cin, const store::emp& edited) {
  return changePerson(db, employee(), cin, edited);
}

Verdict deleteEmp(store::Database& db, const QString& cin) {
  return deletePerson(db, employee(), cin);
}

namespace {

Verdict representativeDeletionTest(store::Database& db, const QString& cin) {
  const QString key = cin.trimmed();
  const bool pending = db.open<store::bon>()
                           .locate(store::matching<store::bon>([&](const store::bon& b) {
                             // One matching row is enough to refuse. With tpe_cln 4 and this
                             // cin_rpr, a bon whose exp is 0 blocks the deletion and one whose exp
                             // is 1 does not. Both keys are trimmed, and case counts.
                             return b.tpe_cln == 4 && b.exp != 1 && b.cin_rpr.trimmed() == key;
                           }))
                           .has_value();
  if (!pending) return std::nullopt;
  return keyRefusal(QStringLiteral("Attention"),
                    QStringLiteral("Impossible de supprimer ce représentant : il a des bons "
                                   "non encore exploités"));
}

}  // namespace

const Person<store::rpr>& representative() {
  // The last entry hands the deletion test over with the fields; employee() gives none.
  static const Person<store::rpr> p{&store::rpr::cin_rpr,
                                    &store::rpr::nom_rpr,
                                    &store::rpr::prenom_rpr,
                                    &store::rpr::adr_rpr,
                                    &store::rpr::tel_rpr,
                                    &store::rpr::sal_rpr,
                                    QStringLiteral("Représentant déja saisie"),
                                    &representativeDeletionTest};
  return p;
}

Verdict storeRpr(store::Database& db, const store::rpr& row) {
  return storePerson(db, representative(), row);
}

Verdict changeRpr(store::Database& db, const QString& cin, const store::rpr& edited) {
  return changePerson(db, representative(), cin, edited);
}

Verdict deleteRpr(store::Database& db, const QString& cin) {
  // The test on pending bons is not called here: it travels inside the descriptor, so a deletion
  // that bypasses representative() would lose it.
  return deletePerson(db, representative(), cin);
}

}  // namespace reference
