#include "reference/art.h"

#include <set>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "reference/table_help.h"
#include "shell/audit.h"
#include "store/text.h"
#include "ui/environment.h"
#include "ui/picture_frame.h"
#include "ui/prompts.h"

namespace reference {

namespace {

const QString kExists = QStringLiteral("   Code Pièce déja existe   ");
const QString kNotFound = QStringLiteral("   Code Pièce Introuvable   ");
const QString kChanged = QStringLiteral("M-A-J Pièces ");

Refusal blankCode() {
  return nameRefusal(QStringLiteral("Attention"), QStringLiteral("Code Pièce obligatoire"));
}

Refusal codeExists() { return keyRefusal(QStringLiteral("Information"), kExists); }

// The stored form of the upper-cased fields.
store::pce normalised(const store::pce& part) {
  store::pce row = part;
  row.cd_pce = store::trimmedUpper(part.cd_pce);
  row.lib_pce = store::trimmedUpper(part.lib_pce);
  row.lib_mrq = store::trimmedUpper(part.lib_mrq);
  row.lib_tpe = store::trimmedUpper(part.lib_tpe);
  row.lib_cat = store::trimmedUpper(part.lib_cat);
  row.bar_pce = store::trimmedUpper(part.bar_pce);
  row.cons_pce = part.cons_pce.trimmed();
  return row;
}

store::pce partOf(const Entry& e) {
  store::pce p;
  p.cd_pce = e.value(QStringLiteral("cd_pce"));
  p.lib_pce = e.value(QStringLiteral("lib_pce"));
  p.lib_mrq = e.value(QStringLiteral("lib_mrq"));
  p.lib_tpe = e.value(QStringLiteral("lib_tpe"));
  p.lib_cat = e.value(QStringLiteral("lib_cat"));
  p.cons_pce = e.value(QStringLiteral("cons_pce"));
  p.bar_pce = e.value(QStringLiteral("bar_pce"));
  p.min_pce = e.value(QStringLiteral("min_pce")).toLongLong();
  return p;
}

// The key test along the chain: a new reference must be free; a changed one must not be
// another part's.
Verdict codeTest(store::Database& db, Mode mode, const QString& typed, const QString& loaded) {
  if (store::trimmedUpper(typed).isEmpty()) return std::nullopt;
  const bool taken =
      mode == Mode::New ? partCodeTaken(db, typed) : partCodeTaken(db, typed, loaded);
  if (taken) return codeExists();
  return std::nullopt;
}

}  // namespace

bool partCodeTaken(store::Database& db, const QString& code, const QString& except) {
  const QString wanted = store::trimmedUpper(code);
  return tableOf<store::pce>(db, "pce")
      .locate(store::where(&store::pce::cd_pce, store::Compare::EqualIgnoringCase, wanted) &&
              store::matching<store::pce>([&](const store::pce& p) {
                return except.isEmpty() || !store::same(p.cd_pce, except);
              }))
      .has_value();
}

Verdict storePart(store::Database& db, const store::pce& part) {
  const store::pce row = normalised(part);
  if (row.cd_pce.isEmpty()) return blankCode();
  return db.write([&]() -> Verdict {
    if (partCodeTaken(db, row.cd_pce)) return codeExists();
    tableOf<store::pce>(db, "pce").append(row);
    return std::nullopt;
  });
}

Verdict changePart(store::Database& db, const QString& oldCode, const store::pce& edited) {
  const store::pce row = normalised(edited);
  if (row.cd_pce.isEmpty()) return blankCode();
  return db.write([&]() -> Verdict {
    if (partCodeTaken(db, row.cd_pce, oldCode)) return codeExists();
    const qint64 changed = tableOf<store::pce>(db, "pce").replaceWhere(
        store::where(&store::pce::cd_pce, oldCode), [&](store::pce& p) {
          p.lib_cat = row.lib_cat;
          p.lib_pce = row.lib_pce;
          p.lib_mrq = row.lib_mrq;
          p.lib_tpe = row.lib_tpe;
          p.min_pce = row.min_pce;
          p.cons_pce = row.cons_pce;
          p.bar_pce = row.bar_pce;
          p.cd_pce = row.cd_pce;
        });
    // Deleted meanwhile: its lines must not be renamed to a part that does not exist.
    if (changed == 0) return keyRefusal(QStringLiteral("Information"), kNotFound);
    const QString& code = row.cd_pce;
    carry(db, "stk", &store::stk::cd_pce, oldCode, code);
    carry(db, "detacht", &store::detacht::cd_pce, oldCode, code);
    carry(db, "detvnt", &store::detvnt::cd_pce, oldCode, code);
    carry(db, "detbon", &store::detbon::cd_pce, oldCode, code);
    carry(db, "bcmd", &store::bcmd::cd_pce, oldCode, code);
    // The part's unavailable stock and transfer lines follow it too, so its history stays whole.
    carry(db, "indis", &store::indis::cd_pce, oldCode, code);
    carry(db, "detalimdpt", &store::detalimdpt::cd_pce, oldCode, code);
    // The photo follows, unless one was already set for the new reference.
    if (!store::same(oldCode, code) && !partPhoto(db, code)) {
      carry(db, "tof", &store::tof::cd_pce, oldCode, code);
    }
    shell::appendAudit(db, kChanged);
    return std::nullopt;
  });
}

Verdict deletePart(store::Database& db, const QString& code) {
  return db.write([&]() -> Verdict {
    if (tableOf<store::stk>(db, "stk").locate(store::where(&store::stk::cd_pce, code))) {
      return Refusal{QStringLiteral("Attention"),
                     QStringLiteral("Supprission impossible pièce active")};
    }
    tableOf<store::pce>(db, "pce").deleteWhere(store::where(&store::pce::cd_pce, code));
    return std::nullopt;
  });
}

std::optional<QString> partPhoto(store::Database& db, const QString& code) {
  const auto found = tableOf<store::tof>(db, "tof").locate(store::where(&store::tof::cd_pce, code));
  if (!found) return std::nullopt;
  return found->tof;
}

void setPartPhoto(store::Database& db, const QString& code, const QString& path) {
  const QString key = store::trimmedUpper(code);
  db.write([&] {
    auto photos = tableOf<store::tof>(db, "tof");
    const qint64 changed = photos.replaceWhere(store::where(&store::tof::cd_pce, key),
                                               [&](store::tof& t) { t.tof = path; });
    if (changed == 0) photos.append(store::tof{key, path});
  });
}

int topUpPartNames(store::Database& db) {
  return db.write([&] {
    auto names = tableOf<store::cat>(db, "cat");
    std::set<QString> known;
    names.forEach({}, [&](qint64, const store::cat& c) {
      known.insert(store::trimmedRight(c.lib_cat).toString());
      return true;
    });
    std::vector<QString> missing;
    tableOf<store::pce>(db, "pce").forEach({}, [&](qint64, const store::pce& p) {
      const QString name = store::trimmedRight(p.lib_pce).toString();
      if (!name.trimmed().isEmpty() && known.insert(name).second) missing.push_back(name);
      return true;
    });
    for (const QString& name : missing) names.append(store::cat{name});
    return static_cast<int>(missing.size());
  });
}

QStringList partNames(store::Database& db) {
  std::set<QString> names;
  tableOf<store::cat>(db, "cat").forEach({}, [&](qint64, const store::cat& c) {
    const QString name = store::trimmedRight(c.lib_cat).toString();
    if (!name.trimmed().isEmpty()) names.insert(name);
    return true;
  });
  return QStringList(names.begin(), names.end());
}

namespace {

std::vector<ListRow> partRows(const std::function<bool(const store::pce&)>& keep) {
  std::vector<ListRow> rows;
  tableOf<store::pce>(ui::data(), "pce").forEach({}, [&](qint64 i, const store::pce& p) {
    if (!keep || keep(p)) rows.push_back({p.cd_pce, p.lib_pce, i});
    return true;
  });
  return rows;
}

Entry entryOf(const store::pce& p) {
  return Entry{{QStringLiteral("cd_pce"), p.cd_pce},
               {QStringLiteral("lib_pce"), p.lib_pce.trimmed()},
               {QStringLiteral("min_pce"), QString::number(p.min_pce)},
               {QStringLiteral("bar_pce"), p.bar_pce},
               {QStringLiteral("lib_cat"), p.lib_cat},
               {QStringLiteral("lib_mrq"), p.lib_mrq},
               {QStringLiteral("lib_tpe"), p.lib_tpe},
               {QStringLiteral("cons_pce"), p.cons_pce}};
}

Description parts() {
  Description d;
  d.name = QStringLiteral("art");
  d.caption = QStringLiteral("Pièces");
  // The pick list above bears "Liste_Pièces" already.
  d.listLabel = QString();
  d.keyHeading = QStringLiteral("REF");
  d.nameHeading = QStringLiteral("PIECE");
  d.boxes = {
      {.name = QStringLiteral("lib_pce"), .label = QStringLiteral("Pièce......................")},
      {.name = QStringLiteral("cd_pce"),
       .label = QStringLiteral("Référance ...................."),
       .width = 20},
      {.name = QStringLiteral("bar_pce"),
       .label = QStringLiteral("Code  Barre...................."),
       .width = 20},
      {.name = QStringLiteral("lib_cat"), .label = QStringLiteral("MODEL")},
      {.name = QStringLiteral("lib_mrq"), .label = QStringLiteral("MARQUE")},
      {.name = QStringLiteral("lib_tpe"), .label = QStringLiteral("SERIE")},
      {.name = QStringLiteral("cons_pce"),
       .label = QStringLiteral("CONSOMMATION"),
       .kind = Box::Kind::List,
       .choices = {QStringLiteral("ESSENCE"), QStringLiteral("GASOIL"),
                   QStringLiteral("STANDARD")}},
      {.name = QStringLiteral("min_pce"),
       .label = QStringLiteral("RESERVE"),
       .kind = Box::Kind::Number,
       .digits = 10},
  };
  d.chain = {
      {.box = QStringLiteral("lib_pce"), .needsValue = true, .enables = {QStringLiteral("cd_pce")}},
      {.box = QStringLiteral("cd_pce"),
       .test =
           [](Mode mode, const Entry& e, const Loaded& loaded) {
             return codeTest(ui::data(), mode, e.value(QStringLiteral("cd_pce")), loaded.row.key);
           },
       .needsValue = true,
       .enables = {QStringLiteral("bar_pce")}},
      {.box = QStringLiteral("bar_pce"),
       .enables = {QStringLiteral("lib_cat"), QStringLiteral("lib_mrq"), QStringLiteral("lib_tpe"),
                   QStringLiteral("cons_pce"), QStringLiteral("min_pce")}},
      {.box = QStringLiteral("cons_pce"), .focus = QStringLiteral("min_pce")},
      {.box = QStringLiteral("min_pce"), .enables = {kValider}},
  };
  d.editable = {QStringLiteral("lib_pce"), QStringLiteral("lib_cat"),  QStringLiteral("lib_mrq"),
                QStringLiteral("lib_tpe"), QStringLiteral("cons_pce"), QStringLiteral("min_pce"),
                QStringLiteral("bar_pce"), QStringLiteral("cd_pce")};
  d.notFound = kNotFound;
  d.list = [] { return partRows({}); };
  // The very row clicked while it still bears its reference; else the first row bearing it
  // exactly, case counting.
  d.load = [](const ListRow& row) -> std::optional<Entry> {
    const auto table = tableOf<store::pce>(ui::data(), "pce");
    if (row.index >= 0 && row.index < table.size()) {
      const store::pce at = table.at(row.index);
      if (store::same(at.cd_pce, row.key)) return entryOf(at);
    }
    const auto found = table.locate(store::where(&store::pce::cd_pce, row.key));
    if (!found) return std::nullopt;
    return entryOf(*found);
  };
  d.storeNew = [](const Entry& e) { return storePart(ui::data(), partOf(e)); };
  d.storeChange = [](const Entry& e, const Loaded& loaded) {
    return changePart(ui::data(), loaded.row.key, partOf(e));
  };
  d.remove = [](const Loaded& loaded) { return deletePart(ui::data(), loaded.row.key); };
  d.deletion = {.question = QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CETT PIECE  ?"),
                .afterNo = After::StayLoaded,
                .afterRefusal = After::StayLoaded};
  return d;
}

}  // namespace

ArtWindow::ArtWindow(QWidget* parent)
    : MasterFrame(parts(), parent),
      names_(new QComboBox(this)),
      picture_(new ui::PictureFrame(this)),
      photo_(new QPushButton(QStringLiteral("Inerer la photo"), this)) {
  names_->setObjectName(QStringLiteral("lib_pce1"));
  names_->setEditable(false);
  names_->setPlaceholderText(QStringLiteral("Liste_Pièces"));
  picture_->setObjectName(QStringLiteral("tof"));
  picture_->setFixedSize(220, 160);
  photo_->setObjectName(QStringLiteral("inserer_photo"));
  auto* label = new QLabel(QStringLiteral("PHOTO"), this);
  label->setStyleSheet(QStringLiteral("font-weight: bold;"));
  extras()->addWidget(names_, 0, 0, 1, 2);
  extras()->addWidget(label, 1, 0, Qt::AlignTop);
  extras()->addWidget(picture_, 1, 1);
  extras()->addWidget(photo_, 2, 1, Qt::AlignLeft);
  chain().onChoice(names_, [this] { nameChosen(); });
  connect(photo_, &QPushButton::clicked, this, [this] { insertPhoto(); });
}

void ArtWindow::opened() {
  QStringList names;
  if (!guarded([&] {
        topUpPartNames(ui::data());
        names = partNames(ui::data());
      })) {
    return;
  }
  names_->clear();
  names_->addItems(names);
  names_->setCurrentIndex(-1);
}

void ArtWindow::cleared() {
  chain().quietly([this] { names_->setCurrentIndex(-1); });
  picture_->clear();
  photo_->setEnabled(false);
}

void ArtWindow::loadedRow(const Loaded& loaded) {
  std::optional<QString> path;
  guarded([&] { path = partPhoto(ui::data(), loaded.row.key); });
  if (path) picture_->setPicture(*path);
  photo_->setEnabled(true);
}

void ArtWindow::modifying() { photo_->setEnabled(true); }

void ArtWindow::stepPassed(const QString& box) {
  if (box == QStringLiteral("bar_pce")) photo_->setEnabled(true);
}

void ArtWindow::insertPhoto() {
  const QString code = store::trimmedUpper(value(QStringLiteral("cd_pce")));
  if (code.isEmpty()) {
    const Refusal r = blankCode();
    ui::prompts().tell(this, r.title, r.text);
    return;
  }
  const QString path = ui::prompts().choosePicture(this, QStringLiteral("Photo de la pièce"));
  // Cancelled: the stored photo stays, and the user may try again.
  if (path.isEmpty()) return;
  if (!guarded([&] { setPartPhoto(ui::data(), code, path); })) return;
  picture_->setPicture(path);
  photo_->setEnabled(false);
}

void ArtWindow::nameChosen() {
  const QString chosen = names_->currentText().trimmed();
  std::vector<ListRow> rows;
  if (!guarded([&] {
        rows = partRows([&](const store::pce& p) { return p.lib_pce.trimmed() == chosen; });
      })) {
    return;
  }
  showList(std::move(rows), QStringLiteral("REF"), QStringLiteral("Pièce"));
}

}  // namespace reference
