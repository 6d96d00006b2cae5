#pragma once

#include <QLabel>
#include <QString>

namespace ui {

// The bold label the working windows put before their boxes and lists.
inline QLabel* boldLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("font-weight: bold;"));
  return label;
}

}  // namespace ui
