#pragma once

#include <QAbstractScrollArea>
#include <QCache>
#include <QDialog>
#include <QImage>

class QPrinter;

namespace reports {

class PagedDocument;

// The pages of a print one under the other, painted only when they come into view (a few are
// kept as pictures, the others painted again when they come back). Opens at the page's width
// on the top of the first page; the arrow and page keys scroll it, Home and End go to the
// first and the last page.
class PageView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  enum class Fit { Width, WholePage };

  explicit PageView(const PagedDocument& document, QWidget* parent = nullptr);

  void setFit(Fit fit);
  Fit fit() const { return fit_; }
  // The page at the top of the view (0 = first), and how many page pictures are kept.
  int topPage() const;
  int paintedPages() const { return painted_; }
  // A page's width on the screen, in pixels.
  int pageWidth() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int pageHeight() const;
  int spacing() const { return 12; }
  void updateScrollBars();
  const QImage& pageImage(int page);

  const PagedDocument& document_;
  Fit fit_ = Fit::Width;
  QCache<int, QImage> images_;
  int painted_ = 0;
};

// The preview window of a print: the pages, "Imprimer" (the printer-choice dialog, then the
// print), the two fits and "Fermer". Accepted when the print was sent from here.
class PreviewDialog : public QDialog {
  Q_OBJECT
 public:
  PreviewDialog(const PagedDocument& document, QPrinter& printer, QWidget* parent = nullptr);
  PageView* pages() const { return view_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void printFromHere();

  const PagedDocument& document_;
  QPrinter& printer_;
  PageView* view_;
};

}  // namespace reports
