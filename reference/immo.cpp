#include "reference/immo.h"

#include <QGridLayout>
#include <QPushButton>
#include "reference/member_binding.h"
#include "store/text.h"
#include "ui/environment.h"
#include "ui/validators.h"

namespace reference {

reports::Rows assetRows(store::Database& db) {
  reports::Rows rows;
  db.open<store::immo>().forEach({}, [&](qint64, const store::immo& r) {
    rows.push_back(
        {{QStringLiteral("lib"), r.lib}, {QStringLiteral("val"), reports::amountText(r.val)}});
    return true;
  });
  return rows;
}

namespace {

store::immo loadedAsset(const Loaded& loaded) {
  // The list shows the value as the windows show numbers.
  return {loaded.row.key, ui::numberOf(loaded.row.name).value_or(store::Decimal())};
}

Description assets() {
  Description d;
  d.name = QStringLiteral("immo");
  d.caption = QStringLiteral("Immobilisation");
  d.listLabel = QStringLiteral("Liste_Immoboliers");
  d.keyHeading = QStringLiteral("OBJET");
  d.nameHeading = QStringLiteral("VALEUR");
  d.nameAlignment = Qt::AlignRight | Qt::AlignVCenter;
  d.boxes = {
      {.name = QStringLiteral("lib"),
       .label = QStringLiteral("Désignation ..............................."),
       .width = 150},
      {.name = QStringLiteral("val"),
       .label = QStringLiteral("Valeur ..............................."),
       .kind = Box::Kind::Number,
       .digits = 11,
       .decimals = 2,
       .suffix = QStringLiteral("DHS")},
  };
  d.chain = {{.box = QStringLiteral("lib"), .enables = {QStringLiteral("val")}}};
  d.editable = {QStringLiteral("lib"), QStringLiteral("val")};
  d.storeAnyTime = true;
  d.notFound = kAssetNotFound;
  d.list = [] {
    std::vector<ListRow> rows;
    ui::data().open<store::immo>().forEach({}, [&](qint64 i, const store::immo& r) {
      rows.push_back({r.lib, store::numberText(r.val, 2), i});
      return true;
    });
    return rows;
  };
  // The very asset clicked, even when another bears the same designation.
  d.load = [](const ListRow& row) -> std::optional<Entry> {
    const auto found = assetAt(ui::data(), row.index, loadedAsset({row, {}}));
    if (!found) return std::nullopt;
    return entryOf(*found);
  };
  d.storeNew = [](const Entry& e) -> Verdict {
    storeAsset(ui::data(), rowOf<store::immo>(e));
    return std::nullopt;
  };
  d.storeChange = [](const Entry& e, const Loaded& loaded) {
    return changeAsset(ui::data(), loaded.row.index, loadedAsset(loaded), rowOf<store::immo>(e));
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
  onClick(apercu_, [this] {
    guard([this] { reports::print(QStringLiteral("immo"), assetRows(ui::data()), {}, this); });
  });
}

}  // namespace reference
