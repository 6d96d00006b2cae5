#include "ui/picture_frame.h"

#include <QPainter>

#include "store/file_kind.h"
#include "ui/prompts.h"

namespace ui {

PictureFrame::PictureFrame(QWidget* parent) : QWidget(parent) {}

bool PictureFrame::setPicture(const QString& path) {
  // A path from the data that names a FIFO, a device or a folder would hang the reading.
  if (const QString problem = store::specialFileProblem(path); !problem.isEmpty()) {
    clear();
    prompts().tell(window(), QStringLiteral("Avertissement"), problem);
    return false;
  }
  setPixmap(QPixmap(path));
  return hasPicture();
}

void PictureFrame::setPixmap(const QPixmap& pixmap) {
  pixmap_ = pixmap;
  update();
}

void PictureFrame::clear() { setPixmap(QPixmap()); }

QString PictureFrame::choose(const QString& title) {
  const QString path = prompts().choosePicture(window(), title);
  // A cancelled dialog has not touched the previous picture, so it is cleared here.
  if (path.isEmpty() || !setPicture(path)) {
    clear();
    return {};
  }
  return path;
}

QRect PictureFrame::pictureRect() const {
  if (pixmap_.isNull()) return {};
  // Small pictures are enlarged too. A 400x200 picture in a 100x100 frame becomes 100x50, drawn
  // from (0, 25).
  const QSize size = pixmap_.size().scaled(this->size(), Qt::KeepAspectRatio);
  return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void PictureFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The frame shows where a picture goes, also while it is empty.
  painter.setPen(palette().color(QPalette::Dark));
  // The outline falls one pixel beyond the rectangle's size; without the adjustment the right and
  // bottom edges would be clipped.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  if (pixmap_.isNull()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(pictureRect(), pixmap_);
}

}  // namespace ui
