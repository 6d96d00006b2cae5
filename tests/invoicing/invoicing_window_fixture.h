#pragma once

#include <memory>

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include "reports/output.h"
#include "tests/invoicing/voucher_fixture.h"
#include "tests/sales/sale_fixture.h"
#include "tests/sales/sale_window_fixture.h"
#include "tests/support/widget_driver.h"
#include "tests/support/window_test.h"

// A window of the vouchers' subsystem opened offscreen once the test has laid out its rows (a
// window that loads at opening sees them), its prints kept, and the drivers its tests share.
namespace invoicing_tests {

class OpenedWindow : public VoucherShop<sales_tests::SaleShop<testing_support::WindowTest>> {
 protected:
  OpenedWindow() { reports::setOutput(&output_); }
  ~OpenedWindow() override {
    window_.reset();
    reports::setOutput(nullptr);
  }

  template <class W>
  W& open() {
    auto window = std::make_unique<W>();
    W& opened = *window;
    window_ = std::move(window);
    testing_support::showActive(window_.get());
    return opened;
  }

  QWidget* w() { return window_.get(); }
  void click(const char* name) { testing_support::click(w(), QString::fromLatin1(name)); }
  void leave(const char* name) { testing_support::leave(w(), QString::fromLatin1(name)); }
  void choose(const char* name, const QString& entry) {
    testing_support::choose(w(), QString::fromLatin1(name), entry);
  }
  void typeAndLeave(const char* name, const QString& text) {
    testing_support::type(w(), QString::fromLatin1(name), text);
    leave(name);
  }
  bool enabled(const char* name) {
    return testing_support::control(w(), QString::fromLatin1(name))->isEnabled();
  }
  QString text(const char* name) {
    return testing_support::control<QLineEdit>(w(), QString::fromLatin1(name))->text();
  }
  QComboBox* list(const char* name) {
    return testing_support::control<QComboBox>(w(), QString::fromLatin1(name));
  }
  int lineRows() {
    return testing_support::control<QTableView>(w(), "grille")->model()->rowCount();
  }
  // The last message shown, "title: text"; empty when none.
  QString lastMessage() {
    if (prompts_.shown().empty()) return {};
    const auto& m = prompts_.shown().back();
    return m.title + QStringLiteral(": ") + m.text;
  }

  reports::PdfOutput output_;
  std::unique_ptr<QWidget> window_;
};

}  // namespace invoicing_tests
