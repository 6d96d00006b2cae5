/*
 * Builds the line entry shared by windows that move stock out of a depot. The derived window names
 * the source depot through sourceDepot(), and the policies made here use it to find a part's lots
 * and to refuse more than a lot holds. The lines collected are then turned into MovementLine rows
 * for the store functions.
 */
#include "purchasing/stock_move_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "store/lookups.h"
#include "ui/controls.h"
#include "ui/environment.h"

namespace purchasing {

namespace {

const QString kDots(34, u'.');

// source is kept as a function and run at each search for lots, so a depot chosen after the window
// was built is taken into account.
documents::LinePolicies policies(bool exactCode, bool keepMode, std::function<qint64()> source) {
  documents::LinePolicies p;
  p.table = QStringLiteral("factacht");
  p.merge = documents::LineMerge::AddToSamePrice;
  p.price = documents::PriceSource::Lot;
  p.lots = [source = std::move(source)](const store::pce& part) {
    return ui::data().open<store::stk>().select(
        store::where(&store::stk::cd_pce, store::Compare::EqualIgnoringCase, part.cd_pce) &&
        store::where(&store::stk::id_dpt, source()));
  };
  // What the list already takes from the lot counts with the entry.
  p.check = [](const documents::LineCheck& c) -> store::Verdict {
    // With a lot of 10 and 4 already listed from it, an entry of 6 passes (10) and one of 7 is
    // refused (11). No lot at all is refused too.
    if (!c.lot || c.quantity + c.onSameLine > c.lot->qte) return store::warning(kNotInSourceDepot);
    return std::nullopt;
  };
  p.discount = false;
  p.exactCode = exactCode;
  p.keepMode = keepMode;
  p.texts.finished = QStringLiteral("   Opération finie     ");
  p.texts.idleNameHeading = QStringLiteral("PIECE");
  p.texts.dots = QStringLiteral(" ") + kDots;
  p.texts.listLabel = QStringLiteral("{");
  return p;
}

}  // namespace

QString moveLabel(const char* text) { return QString::fromUtf8(text) + u' ' + kDots; }

StockMoveWindow::StockMoveWindow(const QString& name, const QString& caption, Setup setup,
                                 QWidget* parent)
    : documents::LinesWindow(name, caption, parent) {
  // The header and the buttons beside the line entry, so the window fits a 1024x768 screen.
  auto* layout = new QHBoxLayout(this);
  auto* side = new QVBoxLayout;
  header_ = new QGridLayout;
  side->addLayout(header_);
  side->addStretch(1);
  // sourceDepot() is pure virtual in this class, so it is passed wrapped in a lambda: calling it
  // while this constructor runs would be undefined behaviour.
  documents::LinesFrame* lines = makeLines(
      policies(setup.exactCode, setup.keepMode, [this] { return sourceDepot(); }), std::nullopt);
  side->addLayout(makeButtons(QStringLiteral("Autre Mouvement")));
  layout->addLayout(side);
  layout->addWidget(lines, 1);
}

// The list starts disabled and empty; filling and enabling it are left to the derived window.
QComboBox* StockMoveWindow::addList(const char* name, const char* label, int row) {
  auto* list = ui::listBox(this, name);
  list->setEnabled(false);
  header_->addWidget(new QLabel(moveLabel(label), this), row, 0);
  header_->addWidget(list, row, 1);
  return list;
}

void StockMoveWindow::fillDepots(QComboBox* list) {
  list->clear();
  ui::data().open<store::dpt>().forEach({}, [&](qint64, const store::dpt& d) {
    list->addItem(d.lib_dpt);
    return true;
  });
  // Adding the first name made it current; without this line depotOf() would return a depot nobody
  // chose.
  list->setCurrentIndex(-1);
}

qint64 StockMoveWindow::depotOf(const QComboBox* list) const {
  if (list->currentIndex() < 0 || list->currentText().trimmed().isEmpty()) return 0;
  return store::idByName(ui::data().open<store::dpt>(), &store::dpt::lib_dpt, &store::dpt::id_dpt,
                         list->currentText());
}

std::vector<MovementLine> StockMoveWindow::movementLines() const {
  std::vector<MovementLine> lines;
  // this-> is needed because the local vector hides the lines() method. The price goes along
  // because it helps to identify the lot.
  for (const auto& l : this->lines()->lines().rows()) lines.push_back({l.cd_pce, l.pu, l.qte});
  return lines;
}

}  // namespace purchasing
