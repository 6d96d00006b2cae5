/*
 * Cuts a report's HTML into the parts a paginated print needs: the head content, the text above
 * the lines table, the table as columns and rows, and the text after it. `compose` finds the
 * boundaries, `lineTableOf` reads the table and `cellOf` turns each cell into plain or rich
 * content. It is a plain text search, not an HTML parser: tags and attributes must be written in
 * lower case as they are searched for. The intermediate views point into the caller's HTML, and
 * the results are copied into strings before returning.
 */
#include "reports/composition.h"

#include <QStringList>

namespace reports {

namespace {

// Left open after the class so that other attributes may follow; `class` itself must come first in
// the tag.
const QString kLinesTable = QStringLiteral("<table class=\"lines\"");
const QString kFirstPageMarker = QStringLiteral("<!--first page-->");

// The text between `open` and `close` after `from`, or nothing.
QStringView between(QStringView text, QStringView open, QStringView close, qsizetype from = 0) {
  const qsizetype start = text.indexOf(open, from);
  if (start < 0) return {};
  const qsizetype inner = start + open.size();
  const qsizetype end = text.indexOf(close, inner);
  if (end < 0) return {};
  return text.mid(inner, end - inner);
}

// The value of one attribute in a tag's attribute text (`align="right" width="10%"`).
QString attribute(QStringView attributes, QStringView name) {
  qsizetype at = 0;
  while ((at = attributes.indexOf(name, at)) >= 0) {
    // Accepts a name only at the start or after a space. In `valign="top" align="right"`, the
    // "align" inside "valign" is passed over and the second one gives "right".
    const bool starts = at == 0 || attributes[at - 1].isSpace();
    qsizetype p = at + name.size();
    if (starts && p < attributes.size() && attributes[p] == u'=') {
      ++p;
      if (p < attributes.size() && (attributes[p] == u'"' || attributes[p] == u'\'')) {
        const QChar quote = attributes[p];
        const qsizetype end = attributes.indexOf(quote, p + 1);
        if (end > p) return attributes.mid(p + 1, end - p - 1).toString();
      }
      qsizetype end = p;
      while (end < attributes.size() && !attributes[end].isSpace()) ++end;
      return attributes.mid(p, end - p).toString();
    }
    at = p;
  }
  return {};
}

// An absent or unknown value gives nothing, leaving the choice to the caller: headings fall back
// to left, cells keep no alignment of their own.
std::optional<Qt::Alignment> alignment(QStringView attributes) {
  const QString align = attribute(attributes, u"align");
  if (align == u"right") return Qt::AlignRight;
  if (align == u"center") return Qt::AlignHCenter;
  if (align == u"left") return Qt::AlignLeft;
  return std::nullopt;
}

// Compares whole class names: "num nowrap" has the class "nowrap", "nowrap2" does not.
bool hasClass(QStringView attributes, QStringView name) {
  const QString classes = attribute(attributes, u"class");
  return classes.split(u' ', Qt::SkipEmptyParts).contains(name);
}

// Views into the row's text, valid only while the HTML they were cut from lives.
struct RawCell {
  QStringView attributes;
  QStringView content;
};

// The cells `<tag ...>...</tag>` of one row, in order.
std::vector<RawCell> cellsOf(QStringView row, QStringView tag) {
  const QString open = u'<' + tag.toString();
  const QString close = QStringLiteral("</") + tag.toString() + u'>';
  std::vector<RawCell> cells;
  qsizetype at = 0;
  while ((at = row.indexOf(open, at)) >= 0) {
    // "<th" also begins "<thead>".
    const qsizetype after = at + open.size();
    if (after < row.size() && row[after] != u'>' && !row[after].isSpace()) {
      at = after;
      continue;
    }
    const qsizetype tagEnd = row.indexOf(u'>', at);
    // A tag or cell left unclosed ends the search; the cells already found are kept.
    if (tagEnd < 0) break;
    const qsizetype end = row.indexOf(close, tagEnd);
    if (end < 0) break;
    cells.push_back({row.mid(at + open.size(), tagEnd - at - open.size()),
                     row.mid(tagEnd + 1, end - tagEnd - 1)});
    at = end + close.size();
  }
  return cells;
}

Cell cellOf(const RawCell& raw) {
  Cell cell;
  // Content with a tag keeps its markup and its entities. Without one it becomes plain text, so "a
  // &lt; b" is read as "a < b".
  cell.rich = raw.content.contains(u'<');
  cell.content = cell.rich ? raw.content.trimmed().toString() : plainCellText(raw.content);
  bool ok = false;
  const int span = attribute(raw.attributes, u"colspan").toInt(&ok);
  // A missing, unreadable or smaller value leaves the cell's default span.
  if (ok && span > 1) cell.span = span;
  cell.align = alignment(raw.attributes);
  return cell;
}

LineTable lineTableOf(QStringView inner) {
  LineTable table;
  qsizetype rowsFrom = 0;
  const qsizetype headStart = inner.indexOf(u"<thead>");
  if (headStart >= 0) {
    const qsizetype headEnd = inner.indexOf(u"</thead>", headStart);
    if (headEnd > headStart) {
      for (const RawCell& raw : cellsOf(inner.mid(headStart, headEnd - headStart), u"th")) {
        TableColumn column;
        column.heading = plainCellText(raw.content);
        column.align = alignment(raw.attributes).value_or(Qt::AlignLeft);
        // Right-aligned columns are kept whole without needing the class.
        column.keepWhole = column.align == Qt::AlignRight || hasClass(raw.attributes, u"nowrap");
        table.columns.push_back(column);
      }
      table.hasHeading = !table.columns.empty();
      // 8 is the length of "</thead>"; starting after it keeps the heading row out of the body
      // rows.
      rowsFrom = headEnd + 8;
    }
  }
  qsizetype at = rowsFrom;
  std::size_t widest = 0;
  while ((at = inner.indexOf(u"<tr", at)) >= 0) {
    const qsizetype end = inner.indexOf(u"</tr>", at);
    if (end < 0) break;
    std::vector<Cell> row;
    std::size_t width = 0;
    for (const RawCell& raw : cellsOf(inner.mid(at, end - at), u"td")) {
      row.push_back(cellOf(raw));
      // Counts columns, not cells: a cell spanning 3 followed by two plain ones makes a width of
      // 5. The column list is then padded to the widest row, so a row may be wider than the
      // heading.
      width += static_cast<std::size_t>(row.back().span);
    }
    widest = std::max(widest, width);
    table.rows.push_back(std::move(row));
    at = end + 5;
  }
  while (table.columns.size() < widest) table.columns.push_back({});
  return table;
}

QString decodeEntities(const QString& text) {
  if (!text.contains(u'&')) return text;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'&') {
      out += text[i];
      continue;
    }
    const qsizetype end = text.indexOf(u';', i);
    // An ampersand with no semicolon within the next ten characters is ordinary text.
    if (end < 0 || end - i > 10) {
      out += text[i];
      continue;
    }
    const QStringView name = QStringView(text).mid(i + 1, end - i - 1);
    QString decoded;
    if (name == u"amp")
      decoded = QStringLiteral("&");
    else if (name == u"lt")
      decoded = QStringLiteral("<");
    else if (name == u"gt")
      decoded = QStringLiteral(">");
    else if (name == u"quot")
      decoded = QStringLiteral("\"");
    else if (name == u"apos")
      decoded = QStringLiteral("'");
    else if (name == u"nbsp")
      decoded = QChar(0xA0);
    else if (name.startsWith(u'#')) {
      bool ok = false;
      // Hexadecimal after "x", decimal otherwise: "&#xE9;" and "&#233;" give the same letter.
      const uint code = name.size() > 1 && (name[1] == u'x' || name[1] == u'X')
                            ? name.mid(2).toUInt(&ok, 16)
                            : name.mid(1).toUInt(&ok, 10);
      if (ok) decoded = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
    }
    // An unknown entity stays as written: the ampersand is output and the rest follows as ordinary
    // characters.
    if (decoded.isNull()) {
      out += text[i];
      continue;
    }
    out += decoded;
    // Resumes after the semicolon, so decoded text is not decoded again: "&amp;lt;" gives "&lt;",
    // not "<".
    i = end;
  }
  return out;
}

}  // namespace

// Blanks are collapsed before decoding; the other way round, a decoded non-breaking space would
// become an ordinary one.
QString plainCellText(QStringView html) { return decodeEntities(html.toString().simplified()); }

Composition compose(const QString& html) {
  Composition parts;
  const QStringView text(html);
  parts.style = between(text, u"<head>", u"</head>").toString();
  QStringView body = text;
  const qsizetype bodyTag = text.indexOf(u"<body");
  if (bodyTag >= 0) {
    const qsizetype open = text.indexOf(u'>', bodyTag);
    const qsizetype close = text.lastIndexOf(u"</body>");
    // Without a complete body element, the whole text is taken as the body.
    if (open > 0 && close > open) body = text.mid(open + 1, close - open - 1);
  }
  const qsizetype tableStart = body.indexOf(kLinesTable);
  const qsizetype tableOpenEnd = tableStart < 0 ? -1 : body.indexOf(u'>', tableStart);
  // The table ends at the first closing tag, so its cells must not contain a table.
  const qsizetype tableEnd = tableOpenEnd < 0 ? -1 : body.indexOf(u"</table>", tableOpenEnd);
  // Each search passes -1 on, so one test covers a missing or unfinished table; the whole body
  // then goes into `flow`.
  if (tableEnd < 0) {
    parts.flow = body.toString();
    return parts;
  }
  const QStringView top = body.left(tableStart);
  const qsizetype marker = top.indexOf(kFirstPageMarker);
  // Text before the marker goes to `everyPage`, text after it to `firstPage`; without a marker it
  // all goes to `everyPage`.
  if (marker >= 0) {
    parts.everyPage = top.left(marker).toString();
    parts.firstPage = top.mid(marker + kFirstPageMarker.size()).toString();
  } else {
    parts.everyPage = top.toString();
  }
  parts.table = lineTableOf(body.mid(tableOpenEnd + 1, tableEnd - tableOpenEnd - 1));
  parts.end = body.mid(tableEnd + 8).toString();
  return parts;
}

}  // namespace reports
