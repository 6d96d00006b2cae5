#include "reference/immo.h"

#include <QGridLayout>
#include <QPushButton>

#include "reference/table_help.h"
#include "store/text.h"
#include "ui/environment.h"
#include "ui/validators.h"

namespace reference {

namespace {

const QString kNotFound = QStringLiteral("Objet Introuvable");

bool sameAsset(const store::immo& a, const store::immo& b) {
  return store::same(a.lib, b.lib) && a.val == b.val;
}

store::immo assetOf(const Entry& e) {
  return {e.value(QStringLiteral("lib")),
          store::Decimal::parse(e.value(QStringLiteral("val"))).value_or(store::Decimal())};
}

store::immo loadedAsset(const Loaded& loaded) {
  // The list shows the value as the windows show numbers.
  return {loaded.row.key, ui::numberOf(loaded.row.name).value_or(store::Decimal())};
}

}  // namespace

void storeAsset(store::Database& db, const store::immo& asset) {
  db.write([&] { tableOf<store::immo>(db, "immo").append(asset); });
}

std::optional<store::immo> assetAt(store::Database& db, qint64 index, const store::immo& loaded) {
  const auto table = tableOf<store::immo>(db, "immo");
  if (index < 0 || index >= table.size()) return std::nullopt;
  const store::immo row = table.at(index);
  if (!sameAsset(row, loaded)) return std::nullopt;
  return row;
}

Verdict changeAsset(store::Database& db, qint64 index, const store::immo& loaded,
                    const store::immo& edited) {
  return db.write([&]() -> Verdict {
    if (!assetAt(db, index, loaded)) return Refusal{QStringLiteral("Information"), kNotFound};
    tableOf<store::immo>(db, "immo").replace(index, edited);
    return std::nullopt;
  });
}

Verdict deleteAsset(store::Database& db, qint64 index, const store::immo& loaded) {
  return db.write([&]() -> Verdict {
    if (!assetAt(db, index, loaded)) return Refusal{QStringLiteral("Information"), kNotFound};
    // The deletion visits the rows in table order: the index-th one alone goes, never another
    // asset of the same designation.
    qint64 seen = 0;
    tableOf<store::immo>(db, "immo").deleteWhere(
        store::matching<store::immo>([&](const store::immo&) { return seen++ == index; }));
    return std::nullopt;
  });
}

reports::Rows assetRows(store::Database& db) {
  reports::Rows rows;
  tableOf<store::immo>(db, "immo").forEach({}, [&](qint64, const store::immo& r) {
    rows.push_back({{QStringLiteral("lib"), r.lib}, {QStringLiteral("val"), reports::amountText(r.val)}});
    return true;
  });
  return rows;
}

namespace {

Description assets() {
  Description d;
  d.name = QStringLiteral("immo");
  d.caption = QStringLiteral("Immobilisation");
  d.listLabel = QStringLiteral("Liste_Immoboliers");
  d.keyHeading = QStringLiteral("OBJET");
  d.nameHeading = QStringLiteral("VALEUR");
  d.nameAlignment = Qt::AlignRight | Qt::AlignVCenter;
  d.boxes = {
      {.name = QStringLiteral("lib"), .label = QStringLiteral("Désignation ..............................."),
       .width = 150},
      {.name = QStringLiteral("val"), .label = QStringLiteral("Valeur ..............................."),
       .kind = Box::Kind::Number, .digits = 11, .decimals = 2, .suffix = QStringLiteral("DHS")},
  };
  d.chain = {{.box = QStringLiteral("lib"), .enables = {QStringLiteral("val")}}};
  d.editable = {QStringLiteral("lib"), QStringLiteral("val")};
  d.storeAnyTime = true;
  d.notFound = kNotFound;
  d.list = [] {
    std::vector<ListRow> rows;
    tableOf<store::immo>(ui::data(), "immo").forEach({}, [&](qint64 i, const store::immo& r) {
      rows.push_back({r.lib, store::numberText(r.val, 2), i});
      return true;
    });
    return rows;
  };
  // The very asset clicked, even when another bears the same designation.
  d.load = [](const ListRow& row) -> std::optional<Entry> {
    const auto found = assetAt(ui::data(), row.index, loadedAsset({row, {}}));
    if (!found) return std::nullopt;
    return Entry{{QStringLiteral("lib"), found->lib}, {QStringLiteral("val"), found->val.toString(2)}};
  };
  d.storeNew = [](const Entry& e) -> Verdict {
    storeAsset(ui::data(), assetOf(e));
    return std::nullopt;
  };
  d.storeChange = [](const Entry& e, const Loaded& loaded) {
    return changeAsset(ui::data(), loaded.row.index, loadedAsset(loaded), assetOf(e));
  };
  d.remove = [](const Loaded& loaded) {
    return deleteAsset(ui::data(), loaded.row.index, loadedAsset(loaded));
  };
  d.deletion = {.question = QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CET OBJET  ?")};
  return d;
}

}  // namespace

ImmoWindow::ImmoWindow(QWidget* parent)
    : MasterFrame(assets(), parent), apercu_(new QPushButton(QStringLiteral("Apercu"), this)) {
  apercu_->setObjectName(QStringLiteral("apercu"));
  extras()->addWidget(apercu_, 0, 0, Qt::AlignRight);
  connect(apercu_, &QPushButton::clicked, this, [this] {
    guarded([this] { reports::print(QStringLiteral("immo"), assetRows(ui::data()), {}, this); });
  });
}

}  // namespace reference
