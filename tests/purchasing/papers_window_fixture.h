/*
 * Opens one window over the stored papers and drives its controls by name, while a PDF output set
 * for the test's lifetime keeps what is printed. A test first stores its rows, then calls open(),
 * since the other helpers work on the window made there.
 */
#pragma once

#include <memory>

#include <QAbstractItemView>
#include <QImage>
#include <QLineEdit>

#include "reports/output.h"
#include "tests/purchasing/papers_fixture.h"
#include "tests/support/widget_driver.h"

namespace purchasing_tests {

// One of the purchase papers' windows, offscreen, its prints kept.
template <class W>
class PapersWindowTest : public PapersTest {
 protected:
  PapersWindowTest() { reports::setOutput(&output_); }
  // Runs before the members are destroyed, so the global output never points at a dead object.
  ~PapersWindowTest() override { reports::setOutput(nullptr); }

  void open() {
    window_ = std::make_unique<W>();
    testing_support::showActive(window_.get());
    // Prompts shown while opening are dropped, so a test counts just those its own steps cause.
    prompts_.forget();
  }
  QWidget* w() { return window_.get(); }
  void fitsTheSmallestScreen() {
    EXPECT_LE(w()->sizeHint().width(), 1024);
    EXPECT_LE(w()->sizeHint().height(), 740);  // 768 less the title bar
  }
  // Leaving the field matters as much as typing: a window may act on the text when focus goes.
  void typeAndLeave(const char* name, const QString& text) {
    testing_support::type(w(), name, text);
    testing_support::leave(w(), name);
  }
  bool enabled(const char* name) { return testing_support::control(w(), name)->isEnabled(); }
  QString text(const char* name) { return testing_support::control<QLineEdit>(w(), name)->text(); }
  // The first column of every grid row.
  std::vector<qint64> listed(const char* grid = "grille") {
    auto* model = testing_support::control<QAbstractItemView>(w(), grid)->model();
    std::vector<qint64> numbers;
    for (int r = 0; r < model->rowCount(); ++r) {
      // Text that is not a number reads as 0.
      numbers.push_back(model->index(r, 0).data().toLongLong());
    }
    return numbers;
  }
  QStringList headings(const char* grid = "grille") {
    auto* model = testing_support::control<QAbstractItemView>(w(), grid)->model();
    QStringList out;
    for (int c = 0; c < model->columnCount(); ++c) {
      out << model->headerData(c, Qt::Horizontal).toString();
    }
    return out;
  }
  // A picture file in the data folder.
  QString pictureFile(const char* name) {
    const QString path = data_.path() + QLatin1Char('/') + QString::fromLatin1(name);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // The image format follows from the suffix, so the name needs one that Qt can write.
    EXPECT_TRUE(image.save(path));
    return path;
  }

  // Declared before the window, so it is destroyed after it.
  reports::PdfOutput output_;
  std::unique_ptr<W> window_;
};

}  // namespace purchasing_tests
