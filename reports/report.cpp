/*
 * Turns a named layout resource and ready-made texts into HTML, then hands it to the installed
 * output. print() goes through render(), which loads the template, fills it with the values and
 * the row list, and blanks the pictures that must not be opened. The output is one pointer shared
 * by the whole program and read at each print.
 */
#include "reports/report.h"

#include <string>

#include <QFile>
#include <QRegularExpression>

#include <kainjow/mustache.hpp>

#include "reports/output.h"
#include "store/file_kind.h"
#include "store/text.h"

namespace reports {

namespace {

namespace mustache = kainjow::mustache;

// Not owned. Null means the printer output, which print() picks at the moment of the call.
Output* gOutput = nullptr;

QString layoutSource(const QString& layout) {
  QFile file(QStringLiteral(":/reports/layouts/%1.html").arg(layout));
  if (!file.open(QIODevice::ReadOnly)) {
    throw ReportError("no report layout named \"" + layout.toStdString() + "\"");
  }
  return QString::fromUtf8(file.readAll());
}

// A row keeps its empty fields, so that they hide a value of the same name; an empty value is
// left out, so that a section on it ("{{#rlib_dpt}}Dépôt : ...{{/rlib_dpt}}") prints nothing.
mustache::data recordData(const QMap<QString, QString>& record, bool keepEmpty) {
  mustache::data data{mustache::data::type::object};
  for (auto it = record.cbegin(); it != record.cend(); ++it) {
    if (keepEmpty || !it.value().isEmpty()) {
      data.set(it.key().toStdString(), it.value().toStdString());
    }
  }
  return data;
}

// A picture whose path names a FIFO, a device or a folder would hang the page's drawing: it is
// left out (the window that showed the path said why).
QString withoutSpecialPictures(QString html) {
  // Only a double-quoted src that directly follows "<img " is matched, so a layout has to write
  // its picture tags in that form to have them examined here.
  static const QRegularExpression image(QStringLiteral("<img src=\"([^\"]*)\""));
  QRegularExpressionMatchIterator it = image.globalMatch(html);
  QStringList special;
  while (it.hasNext()) {
    const QString src = it.next().captured(1);
    QString path = src;
    // Undoes the HTML escaping to get the path as the disk knows it. "&amp;" must come last:
    // "&amp;lt;" has to end as "&lt;", and replacing the ampersand first would turn it into "<".
    path.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    if (!store::specialFileProblem(path).isEmpty()) special << src;
  }
  // The search uses the text still escaped, as it stands in the HTML; the decoded path might not
  // be found there.
  for (const QString& src : special) {
    html.replace(QStringLiteral("<img src=\"%1\"").arg(src), QStringLiteral("<img src=\"\""));
  }
  return html;
}

}  // namespace

void setOutput(Output* output) { gOutput = output; }

QString render(const QString& layout, const Rows& rows, const Values& values) {
  mustache::mustache tmpl{layoutSource(layout).toStdString()};
  if (!tmpl.is_valid()) {
    throw ReportError("report layout \"" + layout.toStdString() + "\": " + tmpl.error_message());
  }
  mustache::data data = recordData(values, false);
  mustache::data list{mustache::data::type::list};
  for (const Record& row : rows) list.push_back(recordData(row, true));
  data.set("rows", list);
  const std::string html = tmpl.render(data);
  // Tested a second time because rendering can itself report an error, after a parse that went
  // well.
  if (!tmpl.is_valid()) {
    throw ReportError("report layout \"" + layout.toStdString() + "\": " + tmpl.error_message());
  }
  return withoutSpecialPictures(QString::fromStdString(html));
}

void print(const QString& layout, const Rows& rows, const Values& values, QWidget* parent) {
  const QString html = render(layout, rows, values);
  Output& output = gOutput != nullptr ? *gOutput : printerOutput();
  output.deliver(layout, html, parent);
}

QString numberText(const store::Decimal& number, int decimals) {
  return store::numberText(number, decimals);
}

QString amountText(const store::Decimal& amount) {
  return store::numberText(amount, 2) + QStringLiteral(" DHS");
}

QString dateText(const QDate& date) { return store::dateText(date); }

QString dateTimeText(const QDateTime& moment) {
  // Without this return, an invalid moment would give the separating space instead of an empty
  // text.
  if (!moment.isValid()) return {};
  return store::dateText(moment.date()) + u' ' + moment.time().toString(QStringLiteral("HH:mm"));
}

}  // namespace reports
