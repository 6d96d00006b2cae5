// Every layout of the application printed with figures that strain it: a large and a negative
// amount, a long name, a long document number. Read back as an outside reader does.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include "reports/composition.h"
#include "reports/output.h"
#include "reports/report.h"
#include "shell/amount_in_words.h"
#include "tests/reports/pdf_text.h"
#include "tests/support/temp_folder.h"

namespace {

using store::Decimal;

// The parse result is dereferenced unchecked, so the text must be a valid decimal.
Decimal d(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// The amount is the same number followed by its currency, so it starts with the figure. The check
// for hasAmounts relies on this: one startsWith() finds both kinds.
const QString kLargeFigure = reports::numberText(d("987654321.99"), 2);
const QString kLargeAmount = reports::amountText(d("987654321.99"));
const QString kNegativeAmount = reports::amountText(d("-1311.5"));
const QString kLongNumber = QStringLiteral("BC-2026-000012345678");
const QString kLongCode = QStringLiteral("FILTRE-HUILE-0001234");  // a part code at its 20
const QString kLongName = QStringLiteral("AMORTISSEUR AVANT GAUCHE RENFORCE POUR DACIA LOGAN");

// What a field holds, by its name.
enum class Kind {
  Code,
  Figure,
  Amount,
  Quantity,
  Percent,
  Number,
  Date,
  Flag,
  Picture,
  Words,
  Name
};

// The first pattern that matches decides, and each is anchored at both ends: "rpu1" is a Figure,
// "pu" an Amount, "cd_pce" a Code but "rcd_pce" a Number. A field that no pattern knows becomes a
// Name, gets the long name as its sample and so takes part in the LOGAN count below. A new amount
// or date field therefore needs its pattern here.
Kind kindOf(const QString& field) {
  static const QRegularExpression figure(QStringLiteral("^rpu\\d?$"));  // "DHS" in the layout
  static const QRegularExpression amount(QStringLiteral(
      "^(r?mont.*|tot|pu|val|rtotg|rbal|rfrs_vnt|rav_vnt|rreste|rep[nb]|ent[nb]|sort[nb]|"
      "rstk|rreg1?|rcrd.*|rch(cln|frn)|rimmo|frs_vnt|av_vnt)$"));
  static const QRegularExpression quantity(QStringLiteral("^(r?qte\\d?|min_pce|nbr)$"));
  static const QRegularExpression percent(QStringLiteral("^(rem|rcomm)$"));
  static const QRegularExpression number(
      QStringLiteral("^(r?num.*|num|BC|bc|rbc|r?id_.*|rnumf|rcd_pce\\d?|rbar_pce|pag)$"));
  static const QRegularExpression date(QStringLiteral("^(r?date.*|r?dtdb.*|rdatef)$"));
  static const QRegularExpression flag(QStringLiteral("^(client_enregistre|avec_.*|slot\\d)$"));
  static const QRegularExpression picture(QStringLiteral("^(image\\d|photo\\d)$"));
  if (field == u"chaine") return Kind::Words;
  if (field == u"cd_pce") return Kind::Code;
  if (figure.match(field).hasMatch()) return Kind::Figure;
  if (amount.match(field).hasMatch()) return Kind::Amount;
  if (quantity.match(field).hasMatch()) return Kind::Quantity;
  if (percent.match(field).hasMatch()) return Kind::Percent;
  if (number.match(field).hasMatch()) return Kind::Number;
  if (date.match(field).hasMatch()) return Kind::Date;
  if (flag.match(field).hasMatch()) return Kind::Flag;
  if (picture.match(field).hasMatch()) return Kind::Picture;
  return Kind::Name;
}

// The sample of a field; `row` alternates the large and the negative amount.
QString sample(const QString& field, int row, const QString& picture) {
  switch (kindOf(field)) {
    case Kind::Code:
      return kLongCode;
    case Kind::Figure:
      // Rows 0 and 2 get the large figure, row 1 the negative one.
      return row % 2 == 0 ? kLargeFigure : reports::numberText(d("-1311.5"), 2);
    case Kind::Amount:
      return row % 2 == 0 ? kLargeAmount : kNegativeAmount;
    case Kind::Quantity:
      return reports::numberText(row % 2 == 0 ? d("123456") : d("-12"), 0);
    case Kind::Percent:
      return reports::numberText(d("12.5"), 2);
    case Kind::Number:
      return kLongNumber;
    case Kind::Date:
      return reports::dateText(QDate(2026, 12, 31));
    case Kind::Flag:
      return QStringLiteral("1");
    case Kind::Picture:
      return picture;
    case Kind::Words:
      return shell::amountInWords(d("987654321.99"));
    case Kind::Name:
      return kLongName;
  }
  // Reached by no listed kind; it gives the function a value on every path.
  return {};
}

// A layout that cannot be opened gives an empty text, in which tagsIn() finds no field.
QString layoutSource(const QString& layout) {
  QFile file(QStringLiteral(":/reports/layouts/%1.html").arg(layout));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// Finds plain tags and the opening, inverted and closing tags of sections, and lists each name
// once, in order of first appearance. The name "rows" is left out because it is the repeated
// section itself, not a field to fill.
QStringList tagsIn(const QString& text) {
  QStringList tags;
  static const QRegularExpression tag(QStringLiteral("\\{\\{[#^/]?\\s*([A-Za-z_][A-Za-z0-9_]*)"));
  for (const auto& m : tag.globalMatch(text)) {
    if (m.captured(1) != u"rows" && !tags.contains(m.captured(1))) tags << m.captured(1);
  }
  return tags;
}

struct Filled {
  reports::Rows rows;
  reports::Values values;
  QString inRows;  // the layout's text between {{#rows}} and {{/rows}}
};

Filled filled(const QString& layout, int rowCount, const QString& picture) {
  const QString source = layoutSource(layout);
  const qsizetype open = source.indexOf(QStringLiteral("{{#rows}}"));
  const qsizetype close = source.indexOf(QStringLiteral("{{/rows}}"), open);
  // The cut starts at the opening tag itself, which does no harm since tagsIn() skips "rows". A
  // layout without that section gives an empty text, and its rows are then empty records.
  const QString inRows = open < 0 ? QString() : source.mid(open, close - open);
  Filled f;
  f.inRows = inRows;
  // The whole source is scanned, so the fields used inside the rows get a document-level value
  // too, with the sample of row 0.
  for (const QString& field : tagsIn(source)) f.values[field] = sample(field, 0, picture);
  for (int r = 0; r < rowCount; ++r) {
    reports::Record row;
    for (const QString& field : tagsIn(inRows)) row[field] = sample(field, r, picture);
    f.rows.push_back(row);
  }
  return f;
}

// Read from the resource folder, so a layout added there gets its test with no change here. The
// layout "test_lines" belongs to the tests of report.h; chopped(5) takes off ".html".
QStringList allLayouts() {
  QStringList names;
  for (const QString& file : QDir(QStringLiteral(":/reports/layouts")).entryList({"*.html"})) {
    if (file != u"test_lines.html") names << file.chopped(5);
  }
  return names;
}

class EveryLayout : public testing::TestWithParam<QString> {
 protected:
  QString printed(const Filled& f) {
    const QString pdf = folder_.file(GetParam() + QStringLiteral(".pdf"));
    reports::writePdf(reports::render(GetParam(), f.rows, f.values), pdf);
    // KEEP_PRINTS names an existing folder that receives a copy of each PDF to look at.
    // QFile::copy() does not overwrite, so a print kept from an earlier run stays as it was.
    if (qEnvironmentVariableIsSet("KEEP_PRINTS")) {
      QFile::copy(pdf, qEnvironmentVariable("KEEP_PRINTS") + u'/' + GetParam() + ".pdf");
    }
    return testing_support::pdfText(pdf);
  }
  testing_support::TempFolder folder_;
};

TEST_P(EveryLayout, FiguresInTheFrenchFormHeadingsWholeNothingClipped) {
  // A photo or barcode picture, 3 × 2 cm at 96 dpi.
  const QString picture = folder_.file(QStringLiteral("picture.png"));
  // 30 mm / 25.4 × 96 gives 113 pixels, 20 mm gives 76.
  QImage image(113, 76, QImage::Format_RGB32);
  image.fill(Qt::darkGray);
  ASSERT_TRUE(image.save(picture));
  // Three rows are needed to have both signs of amount and a repeat; the LOGAN bounds below count
  // on this 3.
  const Filled f = filled(GetParam(), 3, picture);
  const QString text = printed(f);
  ASSERT_FALSE(text.startsWith(u'<')) << text.toStdString();
  const QString source = layoutSource(GetParam());

  // Every figure of the print in the French form; none in another.
  const bool hasAmounts = std::any_of(f.values.cbegin(), f.values.cend(),
                                      [](const QString& v) { return v.startsWith(kLargeFigure); });
  // A layout without amounts or figures has nothing to look for here.
  if (hasAmounts) {
    EXPECT_TRUE(text.contains(kLargeFigure)) << text.toStdString();
  }
  // Matches "1,311" and "1.311" by a separator before three digits, and "1311.50" by a point
  // before two. "987 654 321,99" passes: its comma has only two digits after it.
  static const QRegularExpression otherForm(QStringLiteral("\\d[,.]\\d{3}\\b|\\d\\.\\d\\d\\b"));
  EXPECT_FALSE(otherForm.match(text).hasMatch())
      << otherForm.match(text).captured().toStdString() << "\n"
      << text.toStdString();

  // Each heading's words whole on the page.
  const reports::Composition parts =
      reports::compose(reports::render(GetParam(), f.rows, f.values));
  // Searched word by word because a heading may wrap between words; a word broken across two lines
  // would not be found.
  if (parts.table) {
    for (const reports::TableColumn& column : parts.table->columns) {
      for (const QString& word : column.heading.split(u' ', Qt::SkipEmptyParts)) {
        EXPECT_TRUE(text.contains(word)) << "heading word " << word.toStdString() << "\n"
                                         << text.toStdString();
      }
    }
  }

  // A document number on one line, as often as the print holds it; every row printed once.
  const qsizetype numbers = source.count(QRegularExpression(QStringLiteral(
      "\\{\\{\\s*(r?num[a-z_]*|BC|bc|rbc|r?id_[a-z_]+|rnumf|rcd_pce\\d?|rbar_pce)\\s*\\}\\}")));
  // Only plain tags are counted: a section tag prints no number of its own.
  if (numbers > 0) {
    EXPECT_TRUE(text.contains(kLongNumber)) << text.toStdString();
  }
  // A wrapped name cannot be searched whole, so its last word, which it holds once, stands for it.
  if (!f.rows.isEmpty() && f.rows[0].values().contains(kLongName)) {
    // The long name wraps in its cell; its last word stands once per row and cell holding it.
    qsizetype perRow = 0;
    for (auto it = f.rows[0].cbegin(); it != f.rows[0].cend(); ++it) {
      // A field placed twice in the row counts twice.
      if (*it == kLongName) perRow += f.inRows.count(QStringLiteral("{{%1}}").arg(it.key()));
    }
    qsizetype outside = 0;
    for (const QString& v : f.values) outside += v == kLongName ? 1 : 0;
    // With one name cell per row and one more name field outside the rows, perRow is 1 and outside
    // is 2, as the row's field is among the values too. The print may then hold the word 3 to 5
    // times: fewer means a clipped or lost name, more a row printed again.
    EXPECT_GE(text.count(QStringLiteral("LOGAN")), 3 * perRow) << text.toStdString();
    EXPECT_LE(text.count(QStringLiteral("LOGAN")), 3 * perRow + outside) << text.toStdString();
  }
  // The amount in words whole, on lines of its own: never a word left alone on a line.
  if (f.values.contains(QStringLiteral("chaine")) &&
      source.contains(QStringLiteral("{{chaine}}"))) {
    // Both sides are simplified so that a line break inside the sentence does not matter.
    EXPECT_TRUE(text.simplified().contains(f.values[QStringLiteral("chaine")].simplified()))
        << text.toStdString();
    // MultilineOption makes ^ and $ match at each line; without it they would match only at the
    // ends of the whole text.
    EXPECT_FALSE(text.contains(
        QRegularExpression(QStringLiteral("^\\s*CTS\\s*$"), QRegularExpression::MultilineOption)))
        << text.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, EveryLayout, testing::ValuesIn(allLayouts()),
                         [](const testing::TestParamInfo<QString>& layout) {
                           // GoogleTest builds the test's name from this, so a layout's file name
                           // must be unique and made of letters, digits and underscores.
                           return layout.param.toStdString();
                         });

}  // namespace
