/*
 * Offers a single button that calls the extract function given at construction and prints its rows
 * with the given layout. The rows are local to each press, so nothing is carried over from one
 * print to the next.
 */
#include "purchasing/print_window.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "resources/resources.h"
#include "ui/window.h"

namespace purchasing {

PrintWindow::PrintWindow(const QString& name, const QString& caption, const QString& layout,
                         std::function<reports::Rows()> extract, QWidget* parent)
    : ui::Window(name, caption, parent),
      layout_(layout),
      extract_(std::move(extract)),
      apercu_(new QPushButton(QStringLiteral("Aperçu"), this)) {
  setBackground(resources::picture(QStringLiteral("fond.bmp")));
  apercu_->setObjectName(QStringLiteral("apercu"));
  apercu_->setMinimumSize(160, 40);
  auto* layoutBox = new QVBoxLayout(this);
  layoutBox->setContentsMargins(60, 40, 60, 40);
  layoutBox->addWidget(apercu_, 0, Qt::AlignCenter);
  onClick(apercu_, [this] { preview(); });
}

void PrintWindow::start() { apercu_->setFocus(); }

void PrintWindow::preview() {
  reports::Rows rows;
  // A false result means the extract did not complete; returning here keeps a failed extract from
  // being printed as an empty report.
  if (!ui::guarded(this, [&] { rows = extract_(); })) return;
  reports::print(layout_, rows, {}, this);
}

}  // namespace purchasing
