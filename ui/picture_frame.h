#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace ui {

// Shows a picture as large as the frame allows without changing its proportions, centred,
// inside a thin border.
class PictureFrame : public QWidget {
 public:
  explicit PictureFrame(QWidget* parent = nullptr);

  // Loads a picture file; false (and an empty frame) when it cannot be read.
  bool setPicture(const QString& path);
  void setPixmap(const QPixmap& pixmap);
  void clear();
  bool hasPicture() const { return !pixmap_.isNull(); }

  // "Inerer la photo": asks for a picture file through ui::Prompts and shows it. Returns its
  // path; empty, with the frame emptied, when the dialog is cancelled or the file cannot be read.
  QString choose(const QString& title);

  // Where the picture is drawn in the frame.
  QRect pictureRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap pixmap_;
};

}  // namespace ui
