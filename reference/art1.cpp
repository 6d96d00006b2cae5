/*
 * Runs the tabbed parts window: one page to add, change or delete a part by its reference, three
 * pages for the names of types, brands and categories, and a button that opens the parts list. The
 * parts page is driven by `mode_`: `begin` starts an entry and opens the reference,
 * `referenceLeft` looks it up in `index_`, and each later handler opens the next box. `validate`
 * then stores, and `restart` clears the page for another entry. `start` builds the index the
 * look-ups use.
 */
#include "reference/art1.h"

#include <QBuffer>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "reference/art1_list.h"
#include "reference/name_page.h"
#include "reference/older_parts.h"
#include "resources/resources.h"
#include "store/text.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/picture_frame.h"
#include "ui/prompts.h"
#include "ui/validators.h"
#include "ui/window.h"

namespace reference {

namespace {

const QString kInformation = QStringLiteral("Information");
const QString kValider = QStringLiteral("Valider");
const QString kStandard = QStringLiteral("STANDARD");

}  // namespace

// The page "Piéces": a new part through the cascaded lists, the modification of a part's name
// and reserve, and the deletion of a part, each reached by typing its reference.
class PartsPage : public QWidget {
 public:
  explicit PartsPage(ui::Window* window);
  void start();
  // From "Nouveau", "Modifier" or "Supprimer" until the part is stored or the page cleared.
  bool entering() const { return mode_ != Mode::None; }

 private:
  // The mode decides what a click on one of the three first buttons means: the button of the
  // current mode validates, another one drops the entry and starts its own.
  enum class Mode { None, New, Change, Delete };

  void clearPage();
  // Clears the page and gives the focus to the button that starts an entry like the last one.
  void restart();
  void begin(Mode mode, QPushButton* button);
  void referenceLeft();
  void categoryChosen();
  void brandChosen();
  void typeChosen();
  void fuelChosen();
  void nameLeft();
  void validate();
  void insertPhoto();
  static void fill(QComboBox* list, const QStringList& entries);
  static void setOnly(QComboBox* list, const QString& entry);

  ui::Window* window_;
  ui::FieldChain* chain_;
  QLineEdit* reference_;
  QComboBox* category_;
  QComboBox* brand_;
  QComboBox* type_;
  QComboBox* fuel_;
  QLineEdit* name_;
  QLineEdit* reserve_;
  ui::PictureFrame* picture_;
  QPushButton* photo_;
  QLineEdit* barcode_;
  QPushButton* new_;
  QPushButton* change_;
  QPushButton* delete_;
  QPushButton* cancel_;
  Mode mode_ = Mode::None;
  // Stays empty during a new part, and `validate` does nothing in the other two modes while it is
  // empty.
  QString found_;     // the reference found in this modification or deletion
  // Set in all three modes, so that leaving the reference box unchanged does not repeat the
  // look-up.
  QString accepted_;  // the reference the look-up accepted in this entry
  PartIndex index_;
};

PartsPage::PartsPage(ui::Window* window)
    : QWidget(window),
      window_(window),
      chain_(new ui::FieldChain(window)),
      reference_(new QLineEdit(this)),
      category_(new ui::ListBox(this)),
      brand_(new ui::ListBox(this)),
      type_(new ui::ListBox(this)),
      fuel_(new ui::ListBox(this)),
      name_(new QLineEdit(this)),
      reserve_(new QLineEdit(this)),
      picture_(new ui::PictureFrame(this)),
      photo_(new QPushButton(QStringLiteral("Inerer la photo"), this)),
      barcode_(new QLineEdit(this)),
      new_(new QPushButton(QStringLiteral("Nouveau"), this)),
      change_(new QPushButton(QStringLiteral("Modifier"), this)),
      delete_(new QPushButton(QStringLiteral("Supprimer"), this)),
      cancel_(new QPushButton(QStringLiteral("Annuler"), this)) {
  setObjectName(QStringLiteral("pieces"));
  reference_->setObjectName(QStringLiteral("cd_pce"));
  reference_->setMaxLength(20);
  category_->setObjectName(QStringLiteral("lib_cat"));
  brand_->setObjectName(QStringLiteral("lib_mrq"));
  type_->setObjectName(QStringLiteral("lib_tpe"));
  fuel_->setObjectName(QStringLiteral("cons_pce"));
  for (QComboBox* list : {category_, brand_, type_, fuel_}) list->setEditable(false);
  name_->setObjectName(QStringLiteral("lib_pce"));
  name_->setMaxLength(60);
  reserve_->setObjectName(QStringLiteral("min_pce"));
  reserve_->setValidator(ui::quantityValidator(reserve_, 10));
  reserve_->setAlignment(Qt::AlignRight);
  picture_->setObjectName(QStringLiteral("tof"));
  picture_->setFixedSize(220, 160);
  photo_->setObjectName(QStringLiteral("inserer_photo"));
  barcode_->setObjectName(QStringLiteral("bar_cpe"));
  barcode_->setEnabled(false);
  new_->setObjectName(QStringLiteral("nouveau"));
  change_->setObjectName(QStringLiteral("modifier"));
  delete_->setObjectName(QStringLiteral("supprimer"));
  cancel_->setObjectName(QStringLiteral("annuler"));

  auto* grid = new QGridLayout(this);
  int line = 0;
  // Each call takes the next grid line, so `line` ends just below the last box, where the buttons
  // go.
  auto row = [&](const char* label, QWidget* w) {
    grid->addWidget(ui::boldLabel(QString::fromUtf8(label), this), line, 0);
    grid->addWidget(w, line, 1);
    ++line;
  };
  row("Référance ....................", reference_);
  row("Catégorie.................", category_);
  row("Marque....................", brand_);
  row("Type........................", type_);
  row("Consommation........................", fuel_);
  row("Pièce......................", name_);
  row("Réserve...................", reserve_);
  row("Code ....................", barcode_);
  grid->addWidget(ui::boldLabel(QStringLiteral("Photo"), this), 0, 2);
  grid->addWidget(picture_, 1, 2, 5, 1);
  grid->addWidget(photo_, 6, 2);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {new_, change_, delete_, cancel_}) buttons->addWidget(b);
  grid->addLayout(buttons, line, 0, 1, 3);

  chain_->onLeave(reference_, [this] { referenceLeft(); });
  chain_->onLeave(name_, [this] { nameLeft(); });
  chain_->onLeave(reserve_, [this] {
    // Last step of a new part: `begin` turned this button off, and passing the reserve turns it
    // on. The other two modes never close theirs.
    if (mode_ == Mode::New) new_->setEnabled(true);
  });
  window_->onChoice(category_, [this] { categoryChosen(); });
  window_->onChoice(brand_, [this] { brandChosen(); });
  window_->onChoice(type_, [this] { typeChosen(); });
  window_->onChoice(fuel_, [this] { fuelChosen(); });
  window_->onClick(new_, [this] {
    if (mode_ == Mode::New) {
      validate();
    } else {
      begin(Mode::New, new_);
    }
  });
  window_->onClick(change_, [this] {
    if (mode_ == Mode::Change) {
      validate();
    } else {
      begin(Mode::Change, change_);
    }
  });
  window_->onClick(delete_, [this] {
    if (mode_ == Mode::Delete) {
      validate();
    } else {
      begin(Mode::Delete, delete_);
    }
  });
  window_->onClick(cancel_, [this] { clearPage(); });
  window_->onClick(photo_, [this] { insertPhoto(); });
  ui::Window::setClearing(cancel_);
  // Gives the page its resting state: boxes closed, the three first buttons open.
  clearPage();
}

void PartsPage::start() {
  ui::guarded(window_, [&] { index_.build(ui::data()); });
}

void PartsPage::fill(QComboBox* list, const QStringList& entries) {
  list->clear();
  list->addItems(entries);
  // Selects the last entry: three brands give index 2. An empty list gives −1, which is no
  // selection.
  list->setCurrentIndex(static_cast<int>(entries.size()) - 1);
}

void PartsPage::setOnly(QComboBox* list, const QString& entry) { fill(list, {entry}); }

void PartsPage::clearPage() {
  // Closing the box that has the focus makes Qt move the focus on. The changes are made inside
  // `quietly` so that the leave handlers do not act on a half-cleared page.
  chain_->quietly([&] {
    new_->setText(QStringLiteral("Nouveau"));
    change_->setText(QStringLiteral("Modifier"));
    delete_->setText(QStringLiteral("Supprimer"));
    for (QLineEdit* box : {reference_, name_, reserve_}) {
      box->clear();
      box->setEnabled(false);
    }
    for (QComboBox* list : {category_, brand_, type_, fuel_}) {
      list->clear();
      list->setEnabled(false);
    }
    // After the clearing above, so a part whose reserve is never touched is stored with 0.
    reserve_->setText(QStringLiteral("0"));
    for (QPushButton* b : {new_, change_, delete_}) b->setEnabled(true);
    photo_->setEnabled(false);
    picture_->clear();
    mode_ = Mode::None;
    found_.clear();
    // If it were kept, typing the same reference in the next entry would count as already looked
    // up and nothing would open.
    accepted_.clear();
  });
  // Without an entry none of the three first buttons throws anything away.
  for (QPushButton* b : {new_, change_, delete_}) ui::Window::setClearing(b, false);
}

void PartsPage::restart() {
  // Chosen before the clearing, which resets `mode_` and with it the trace of the last entry. A
  // new part is the fallback.
  QPushButton* again = mode_ == Mode::Change ? change_ : mode_ == Mode::Delete ? delete_ : new_;
  clearPage();
  again->setFocus();
}

void PartsPage::begin(Mode mode, QPushButton* button) {
  // Must come first: it resets the mode and the captions that are set next.
  clearPage();
  mode_ = mode;
  // The two other first buttons would start again: the keyboard passes them by.
  for (QPushButton* b : {new_, change_, delete_}) ui::Window::setClearing(b, b != button);
  button->setText(kValider);
  // A new part can be validated only after the reserve was passed. For a change or a deletion the
  // button stays open, and `validate` waits for a part to be found.
  if (mode == Mode::New) button->setEnabled(false);
  reference_->setEnabled(true);
  reference_->setFocus();
}

void PartsPage::referenceLeft() {
  const QString typed = reference_->text().trimmed();
  // A blank box is no error: the user may leave it and come back.
  if (mode_ == Mode::None || typed.isEmpty()) return;
  // Passing the box again on the way round keeps what was entered after it.
  if (typed == accepted_) return;
  std::optional<store::pce> part;
  QStringList categoryList;
  if (!ui::guarded(window_, [&] {
        part = index_.find(ui::data(), typed);
        // The categories are needed only for a new part with a free reference. They are read under
        // the same guard, so a failure leaves the page and `accepted_` untouched and the next
        // leave tries again.
        if (mode_ == Mode::New && !part) categoryList = categories(ui::data());
      })) {
    return;
  }
  // The look-up is judged in opposite ways: a new part must not be found, while the other two
  // modes need one.
  if (mode_ == Mode::New) {
    if (part) {
      ui::prompts().tell(window_, kInformation, QStringLiteral("   Code Pièce déja existe   "));
      restart();
      return;
    }
    accepted_ = typed;
    // Another reference: the categories chosen from stay as they are.
    if (category_->count() == 0) {
      category_->addItems(categoryList);
      // A combo box selects its first entry when filled; undoing that makes the user choose a
      // category.
      category_->setCurrentIndex(-1);
    }
    category_->setEnabled(true);
    // With a category already chosen, correcting the reference does not pull the focus back to
    // this list.
    if (category_->currentIndex() < 0) category_->setFocus();
    return;
  }
  if (!part) {
    ui::prompts().tell(window_, kInformation, QStringLiteral("   Code Pièce Introuvable   "));
    restart();
    return;
  }
  // The change or deletion works on this copy, not on the text of the box.
  found_ = typed;
  accepted_ = typed;
  name_->setText(part->lib_pce.trimmed());
  reserve_->setText(QString::number(part->min_pce));
  if (mode_ == Mode::Change) {
    name_->setEnabled(true);
    reserve_->setEnabled(true);
    photo_->setEnabled(true);
    // Without a readable photo the frame is emptied, so the picture of a part looked up earlier in
    // this modification does not remain.
    if (!picture_->setPicture(photoPath(ui::data().folder(), typed))) picture_->clear();
    name_->setFocus();
  } else {
    // A deletion shows the name and the reserve but leaves them closed; the focus goes straight to
    // the button that confirms.
    delete_->setFocus();
  }
}

void PartsPage::categoryChosen() {
  const QString category = category_->currentText().trimmed();
  if (category.isEmpty()) return;
  // "STANDARD" is a short cut: brand and type take the same single value, both lists stay out of
  // the way and the name opens at once.
  if (category == kStandard) {
    setOnly(brand_, kStandard);
    setOnly(type_, kStandard);
    name_->setEnabled(true);
    name_->setFocus();
    return;
  }
  QStringList brands;
  // On a failure the brands shown before stay as they are.
  if (!ui::guarded(window_, [&] { brands = brandsOf(ui::data(), category); })) return;
  fill(brand_, brands);
  brand_->setEnabled(true);
  brand_->setFocus();
}

void PartsPage::brandChosen() {
  const QString brand = brand_->currentText().trimmed();
  if (brand.isEmpty()) return;
  // The same short cut one level down: only the type is left to fill in.
  if (brand == kStandard) {
    setOnly(type_, kStandard);
    name_->setEnabled(true);
    name_->setFocus();
    return;
  }
  QStringList types;
  if (!ui::guarded(window_,
                   [&] { types = typesOf(ui::data(), category_->currentText(), brand); })) {
    return;
  }
  fill(type_, types);
  type_->setEnabled(true);
  type_->setFocus();
}

void PartsPage::typeChosen() {
  const QString type = type_->currentText().trimmed();
  if (type.isEmpty()) return;
  // Goes to the name without opening the fuel list, and `validate` takes the fuel only from an
  // open list.
  if (type == kStandard) {
    name_->setEnabled(true);
    name_->setFocus();
    return;
  }
  // Filled once per entry, since `clearPage` empties it. Choosing another type later therefore
  // keeps the fuel already picked.
  if (fuel_->count() == 0) {
    fuel_->addItems({QStringLiteral("ESSENCE"), QStringLiteral("GASOIL"), kStandard});
    fuel_->setCurrentIndex(-1);
  }
  fuel_->setEnabled(true);
  fuel_->setFocus();
}

void PartsPage::fuelChosen() {
  // The fuel counts only once a type is chosen; without one the name stays closed.
  if (type_->currentText().trimmed().isEmpty()) return;
  name_->setEnabled(true);
  name_->setFocus();
}

void PartsPage::nameLeft() {
  // Only a new part is led on from here: in a modification `referenceLeft` opened the name,
  // reserve and photo together. A blank name keeps the reserve closed, and with it the way to
  // validation.
  if (mode_ != Mode::New || name_->text().trimmed().isEmpty()) return;
  // Once the reserve is open the name is passed like any box, either way.
  if (reserve_->isEnabled()) return;
  reserve_->setEnabled(true);
  photo_->setEnabled(true);
  reserve_->setFocus();
}

void PartsPage::validate() {
  // Text that holds no number counts as 0, and the amount is taken as a whole number.
  const qint64 reserve = ui::numberOf(reserve_->text()).value_or(0).toWhole();
  // Stays empty when the operation went through; otherwise it holds the title and text of the
  // refusal.
  Verdict verdict;
  if (mode_ == Mode::New) {
    OlderPart part;
    part.cd_pce = reference_->text();
    part.lib_cat = category_->currentText();
    part.lib_pce = name_->text();
    part.lib_mrq = brand_->currentText();
    part.lib_tpe = type_->currentText();
    // The fuel kind is chosen only off the "STANDARD" road.
    if (fuel_->isEnabled()) part.cons_pce = fuel_->currentText();
    part.min_pce = reserve;
    // A failure, unlike a refusal, leaves the page as it is, so the entry can be validated again
    // without retyping.
    if (!ui::guarded(window_, [&] { verdict = storeOlderPart(ui::data(), part); })) return;
  } else if (mode_ == Mode::Change) {
    // Nothing to change before a part was found in this modification.
    if (found_.isEmpty()) return;
    if (!ui::guarded(window_, [&] {
          verdict = changeOlderPart(ui::data(), found_, name_->text(), reserve);
        })) {
      return;
    }
  } else if (mode_ == Mode::Delete) {
    if (found_.isEmpty()) return;
    // Asked before anything is deleted; answering no keeps the part on the page.
    if (!ui::prompts().ask(window_, QStringLiteral("Supprission"),
                           QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CETT PIECE  ?"))) {
      return;
    }
    if (!ui::guarded(window_, [&] { verdict = deleteOlderPart(ui::data(), found_); })) return;
    // This refusal keeps the part on the page, whereas the others are told below and the page is
    // cleared.
    if (verdict && verdict->title == QStringLiteral("Attention")) {
      ui::prompts().tell(window_, verdict->title, verdict->text);
      return;
    }
  }
  if (verdict) ui::prompts().tell(window_, verdict->title, verdict->text);
  // Stored (or refused whole): the next entry starts from the button of this one.
  restart();
}

void PartsPage::insertPhoto() {
  const QString code = reference_->text().trimmed();
  const QString chosen = ui::prompts().choosePicture(window_, QStringLiteral("Photo de la pièce"));
  // Cancelling empties the frame only; no file is written or removed.
  if (chosen.isEmpty()) {
    picture_->clear();
    return;
  }
  // Kept as a JPEG whatever its own kind, so the file is what its name says.
  const QImage image(chosen);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  // The tests run in order and stop at the first that fails. The picture is encoded in memory at
  // quality 90 before `writePhoto` is called, so an unreadable image or a failed encoding never
  // reaches the folder.
  if (code.isEmpty() || image.isNull() || !buffer.open(QIODevice::WriteOnly) ||
      !image.save(&buffer, "JPG", 90) || !writePhoto(ui::data().folder(), code, jpeg)) {
    ui::prompts().tell(window_, QStringLiteral("Avertissement"),
                       QStringLiteral("Copie de la photo impossible"));
    return;
  }
  // Shown from the stored file rather than the one chosen, so the user sees what was kept. The
  // photo is stored from here on, whether or not the entry is validated.
  if (!picture_->setPicture(photoPath(ui::data().folder(), code))) picture_->clear();
}

Art1Window::Art1Window(QWidget* parent)
    : ui::Window(QStringLiteral("art1"), QStringLiteral("Pièces"), parent),
      parts_(new PartsPage(this)),
      pages_(new QTabWidget(this)) {
  setWindowIcon(QIcon(resources::picture(QStringLiteral("ic.ico"))));
  setBackground(resources::picture(QStringLiteral("fond.bmp")));
  auto* pages = pages_;
  pages->setObjectName(QStringLiteral("pages"));
  pages->addTab(parts_, QStringLiteral("Piéces"));
  // The three name pages differ only in their list and texts; the object name and the tab title
  // are given separately because the title may carry accents.
  auto page = [&](NameList list, NamePage::Text text, const char* objectName, const char* title) {
    auto* p = new NamePage(list, std::move(text), this);
    p->setObjectName(QString::fromLatin1(objectName));
    pages->addTab(p, QString::fromUtf8(title));
  };
  page(NameList::Types,
       {QStringLiteral("lib_tpe"),
        QStringLiteral("Type........................"),
        QStringLiteral("lib_tpem"),
        {},
        QStringLiteral("VOULEZ VOUS VRAIMENT MODIFIER CE TYPE  ?")},
       "types", "Types");
  page(NameList::Brands,
       {QStringLiteral("lib_mrq"),
        QStringLiteral("Marque...................................."),
        QStringLiteral("lib_mrqm"),
        {},
        QStringLiteral("VOULEZ VOUS VRAIMENT MODIFIER CETTE MARQUE  ?")},
       "marques", "Marques");
  page(NameList::Categories,
       {QStringLiteral("lib_cat"), QStringLiteral("Catégorie ........................."),
        QStringLiteral("lib_catm"), QStringLiteral("Catégorie a modifier................."),
        QStringLiteral("VOULEZ VOUS VRAIMENT MODIFIER CTTE CATEGORIE  ?")},
       "categories", "Catégories");
  auto* list = new QPushButton(QStringLiteral("Liste_Pièces"), this);
  list->setObjectName(QStringLiteral("liste"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages);
  layout->addWidget(list, 0, Qt::AlignLeft);
  onClick(list, [this] {
    // Lives on the stack: `exec` returns when the list is closed, and the window goes with the end
    // of the click.
    Art1ListWindow listWindow(ui::data(), this);
    listWindow.exec();
  });
}

void Art1Window::start() { parts_->start(); }

// Answers for the tab on display. The cast gives null when that is not a name page, which counts
// as no entry.
bool Art1Window::entryInProgress() const {
  QWidget* shown = pages_->currentWidget();
  if (shown == parts_) return parts_->entering();
  const auto* names = dynamic_cast<const NamePage*>(shown);
  return names && names->entering();
}

}  // namespace reference
