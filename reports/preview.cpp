/*
 * Shows the laid-out pages in a scrolling column and lets the user print from there. The view
 * derives page size and scroll range from its viewport and the chosen fit, and its paint event
 * draws just the pages in sight, taking their images from a small cache or painting them through
 * the document. A change of fit or size empties that cache. The dialog puts buttons around the
 * view, and its result tells the caller whether printing was done.
 */
#include "reports/preview.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "reports/layout_units.h"
#include "reports/paged_document.h"

namespace reports {

namespace {

// The page pictures kept at once: those of a screen and its neighbours.
constexpr int kKeptPages = 6;

}  // namespace

// The view keeps a reference to the document, which must outlive it. No horizontal scroll bar is
// needed because pageWidth stays within the viewport, and the background isn't filled because
// paintEvent covers it all.
PageView::PageView(const PagedDocument& document, QWidget* parent)
    : QAbstractScrollArea(parent), document_(document), images_(kKeptPages) {
  setObjectName(QStringLiteral("pages"));
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
}

void PageView::setFit(Fit fit) {
  if (fit == fit_) return;
  // Read before fit_ changes, as topPage divides by the page height of the current fit.
  const int page = topPage();
  fit_ = fit;
  images_.clear();
  // The new range has to be in place before the value is set, since a scroll bar cuts values to
  // its range.
  updateScrollBars();
  verticalScrollBar()->setValue(page * (pageHeight() + spacing()));
  viewport()->update();
}

// For example, with a spacing of 10, a viewport of 900 by 700 gives 880 by width; a whole page is
// limited by height to 680 * 210 / 297, rounded down to 480. The result is at least 1, so a tiny
// window can't yield an empty image.
int PageView::pageWidth() const {
  const QSizeF paper = PagedDocument::paperSize();
  const int byWidth = std::max(1, viewport()->width() - 2 * spacing());
  if (fit_ == Fit::Width) return byWidth;
  const int byHeight = static_cast<int>(
      std::floor((viewport()->height() - 2 * spacing()) * paper.width() / paper.height()));
  return std::max(1, std::min(byWidth, byHeight));
}

int PageView::pageHeight() const {
  const QSizeF paper = PagedDocument::paperSize();
  return static_cast<int>(std::lround(pageWidth() * paper.height() / paper.width()));
}

// The clamp relies on the document having at least one page, which pageCount ensures.
int PageView::topPage() const {
  return std::clamp(verticalScrollBar()->value() / (pageHeight() + spacing()), 0,
                    document_.pageCount() - 1);
}

void PageView::updateScrollBars() {
  // One space above each page and one more below the last, matching the positions used in
  // paintEvent.
  const int content = document_.pageCount() * (pageHeight() + spacing()) + spacing();
  QScrollBar* bar = verticalScrollBar();
  bar->setRange(0, std::max(0, content - viewport()->height()));
  bar->setPageStep(viewport()->height());
  bar->setSingleStep(std::max(20, pageHeight() / 30));
}

void PageView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  images_.clear();
  updateScrollBars();
}

void PageView::keyPressEvent(QKeyEvent* event) {
  QScrollBar* bar = verticalScrollBar();
  switch (event->key()) {
    case Qt::Key_Down:
      bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      return;
    case Qt::Key_Up:
      bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
      return;
    case Qt::Key_PageDown:
      bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
      return;
    case Qt::Key_PageUp:
      bar->triggerAction(QAbstractSlider::SliderPageStepSub);
      return;
    case Qt::Key_Home:
      bar->setValue(bar->minimum());
      return;
    case Qt::Key_End:
      bar->setValue(bar->maximum());
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Reading the pages, Enter does nothing: it never reaches the dialog's default button, so
      // it cannot print by accident. On a focused button it presses that button.
      return;
    default:
      QAbstractScrollArea::keyPressEvent(event);
  }
}

// The returned image belongs to the cache and may be deleted by a later insert, so use it before
// asking for another page. A cached image counts only if its width is still the current one.
const QImage& PageView::pageImage(int page) {
  const int width = pageWidth();
  if (QImage* kept = images_.object(page); kept != nullptr && kept->width() == width) {
    return *kept;
  }
  auto* image = new QImage(width, pageHeight(), QImage::Format_RGB32);
  // Fonts are sized for the layout's resolution; the painter's scale brings them to the screen.
  const int dotsPerMetre = static_cast<int>(std::lround(kLayoutDpi / 0.0254));
  image->setDotsPerMeterX(dotsPerMetre);
  image->setDotsPerMeterY(dotsPerMetre);
  image->fill(Qt::white);
  {
    QPainter painter(image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // An image 992 pixels wide gives a scale of about 0.1, as the sheet measures about 9921 layout
    // units across. The margin is then shifted in layout units, because the scale is already set.
    const qreal scale = width / PagedDocument::paperSize().width();
    painter.scale(scale, scale);
    painter.translate(PagedDocument::margin(), PagedDocument::margin());
    document_.paintPage(painter, page);
  }
  ++painted_;
  // The cache takes ownership here. Its capacity must stay at least 1, or the new image would be
  // deleted at once and the next line would find null.
  images_.insert(page, image);
  return *images_.object(page);
}

void PageView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
  const int width = pageWidth();
  const int height = pageHeight();
  const int step = height + spacing();
  const int scrolled = verticalScrollBar()->value();
  const int x = (viewport()->width() - width) / 2;
  // Starts at the first page that can reach into view: with a step of 1000, a spacing of 10 and a
  // scroll of 1500, that is 1490 / 1000 = page 1, drawn at -490. The loop stops at the first page
  // below the viewport, so long documents cost no more than short ones.
  for (int page = std::max(0, (scrolled - spacing()) / step); page < document_.pageCount();
       ++page) {
    const int top = spacing() + page * step - scrolled;
    if (top >= viewport()->height()) break;
    painter.drawImage(QPoint(x, top), pageImage(page));
  }
}

// Keeps references to the document and the printer, so both must outlive the dialog.
PreviewDialog::PreviewDialog(const PagedDocument& document, QPrinter& printer, QWidget* parent)
    : QDialog(parent), document_(document), printer_(printer) {
  setWindowTitle(QStringLiteral("Aperçu avant impression"));
  view_ = new PageView(document, this);

  auto* print = new QPushButton(QStringLiteral("Imprimer"), this);
  print->setObjectName(QStringLiteral("imprimer"));
  auto* width = new QPushButton(QStringLiteral("Largeur de page"), this);
  width->setObjectName(QStringLiteral("largeur"));
  auto* whole = new QPushButton(QStringLiteral("Page entière"), this);
  whole->setObjectName(QStringLiteral("page_entiere"));
  auto* close = new QPushButton(QStringLiteral("Fermer"), this);
  close->setObjectName(QStringLiteral("fermer"));
  const int pages = document.pageCount();
  auto* count = new QLabel(
      pages == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(pages), this);

  auto* bar = new QHBoxLayout;
  bar->addWidget(print);
  bar->addWidget(width);
  bar->addWidget(whole);
  bar->addStretch();
  bar->addWidget(count);
  bar->addStretch();
  bar->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(view_, 1);

  connect(print, &QPushButton::clicked, this, &PreviewDialog::printFromHere);
  connect(width, &QPushButton::clicked, this, [this] { view_->setFit(PageView::Fit::Width); });
  connect(whole, &QPushButton::clicked, this, [this] { view_->setFit(PageView::Fit::WholePage); });
  // Ends with Rejected, after which the printer output goes on to its own printer dialog.
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  resize(900, 700);
}

void PreviewDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Puts the keys in the hands of the page view rather than a button.
  view_->setFocus(Qt::OtherFocusReason);
}

void PreviewDialog::printFromHere() {
  QPrintDialog dialog(&printer_, this);
  // Cancelling the printer dialog returns to the preview. Only after painting does accept report
  // that no second dialog is needed.
  if (dialog.exec() != QDialog::Accepted) return;
  document_.paintAll(printer_);
  accept();
}

}  // namespace reports
