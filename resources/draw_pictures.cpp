// draw_pictures DIR: draws the pictures, icon and cursor the windows name and writes them into
// DIR. The files in resources/pictures/ come from this program; run it again after changing
// a drawing (target `draw_pictures`, then `draw_pictures resources/pictures`).

#include <cstdint>
#include <cstdio>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Fills pictures that are saved without an alpha channel, where a transparent surround would be
// lost.
const QColor kWindowGrey(240, 240, 240);

QImage canvas(int w, int h, const QColor& fill = Qt::transparent) {
  QImage image(w, h, QImage::Format_ARGB32);
  // A new QImage holds uninitialised pixels, so it must be filled before anything is drawn.
  image.fill(fill);
  return image;
}

// The shop's mark: a wheel (tyre and rim) on a rounded square, blue unless told.
QImage icon(int size, const QColor& square = QColor(20, 70, 140)) {
  QImage image = canvas(size, size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Measures are fractions of the size, so one drawing serves both icon sizes: the tyre's radius
  // is 0.40 × 32 = 12.8 or 0.40 × 16 = 6.4.
  const qreal s = size;
  p.setPen(Qt::NoPen);
  p.setBrush(square);
  p.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s * 0.18, s * 0.18);
  const QPointF c(s / 2, s / 2);
  p.setBrush(QColor(35, 35, 35));
  p.drawEllipse(c, s * 0.40, s * 0.40);
  p.setBrush(QColor(200, 205, 215));
  p.drawEllipse(c, s * 0.24, s * 0.24);
  // The hub takes the square's colour, so it looks like a hole through the wheel.
  p.setBrush(square);
  p.drawEllipse(c, s * 0.08, s * 0.08);
  return image;
}

// A round status light on the window's grey.
QImage light(const QColor& colour) {
  const int size = 24;
  QImage image = canvas(size, size, kWindowGrey);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The gradient's centre (9, 9) lies up and to the left of the disc's centre (12, 12), which
  // places the highlight there.
  QRadialGradient g(QPointF(9, 9), 12);
  g.setColorAt(0, colour.lighter(170));
  g.setColorAt(1, colour);
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(g);
  p.drawEllipse(QRectF(2, 2, 20, 20));
  return image;
}

// The exit button: an open door with an arrow going out.
QImage exitPicture() {
  const int size = 48;
  QImage image = canvas(size, size, kWindowGrey);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(90, 60, 30), 2));
  p.setBrush(QColor(150, 105, 60));
  p.drawRect(QRectF(8, 6, 20, 36));
  p.setBrush(QColor(190, 140, 80));
  // The hinge edge runs from y 6 to 42 and the free edge from 10 to 46: equal heights, shifted by
  // 4, make the leaf look swung open.
  QPolygonF door{QPointF(8, 6), QPointF(20, 10), QPointF(20, 46), QPointF(8, 42)};
  p.drawPolygon(door);
  p.setPen(QPen(QColor(200, 30, 30), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(26, 24), QPointF(42, 24));
  p.drawLine(QPointF(36, 18), QPointF(42, 24));
  p.drawLine(QPointF(36, 30), QPointF(42, 24));
  return image;
}

// The login window's decoration: a key over a padlock.
QImage loginPicture() {
  const int size = 96;
  QImage image = canvas(size, size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(110, 110, 120), 7));
  p.setBrush(Qt::NoBrush);
  // Angles are in sixteenths of a degree, counter-clockwise from three o'clock, so this is the
  // upper half. The ellipse's middle is at y = 10 + 44 / 2 = 32, where the two straight legs
  // start.
  p.drawArc(QRectF(28, 10, 40, 44), 0, 180 * 16);
  p.drawLine(QPointF(28, 32), QPointF(28, 44));
  p.drawLine(QPointF(68, 32), QPointF(68, 44));
  QLinearGradient body(0, 40, 0, 88);
  body.setColorAt(0, QColor(240, 190, 60));
  body.setColorAt(1, QColor(190, 130, 20));
  p.setPen(QPen(QColor(140, 95, 10), 2));
  p.setBrush(body);
  // Drawn after the shackle, because the body from y 40 must cover the legs, which reach y 44.
  p.drawRoundedRect(QRectF(18, 40, 60, 48), 8, 8);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(70, 50, 10));
  p.drawEllipse(QPointF(48, 58), 6, 6);
  p.drawRect(QRectF(45, 60, 6, 16));
  return image;
}

// A window background: a soft diagonal gradient with faint lines.
QImage background(int w, int h, const QColor& from, const QColor& to, bool grid) {
  QImage image = canvas(w, h, Qt::white);
  QPainter p(&image);
  QLinearGradient g(0, 0, w, h);
  g.setColorAt(0, from);
  g.setColorAt(1, to);
  p.fillRect(image.rect(), g);
  // An alpha of 40 out of 255 makes the white lines about 16 % opaque.
  p.setPen(QPen(QColor(255, 255, 255, 40), 1));
  if (grid) {
    for (int x = 0; x < w; x += 16) p.drawLine(x, 0, x, h);
    for (int y = 0; y < h; y += 16) p.drawLine(0, y, w, y);
  } else {
    // Each line moves h to the right as it rises, so the loop starts at -h; starting at 0 would
    // leave the upper left corner without lines.
    for (int x = -h; x < w; x += 24) p.drawLine(x, h, x + h, 0);
  }
  return image;
}

// A pointing hand, its finger tip at (hotX, hotY) = (10, 1).
QImage handCursor() {
  QImage image = canvas(32, 32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath hand;
  hand.moveTo(8, 3);
  // The curve peaks halfway, at x = 10 and y = 3 / 4 + 3 / 4 = 1.5, which is the pixel used as the
  // hot spot. Moving the finger means changing the hot spot given in main.
  hand.quadTo(10, 0, 12, 3);
  hand.lineTo(12, 13);
  hand.lineTo(20, 14);
  hand.quadTo(25, 15, 25, 20);
  hand.lineTo(24, 26);
  hand.quadTo(23, 30, 18, 30);
  hand.lineTo(12, 30);
  hand.quadTo(8, 30, 6, 26);
  hand.lineTo(2, 18);
  hand.quadTo(2, 15, 5, 16);
  hand.lineTo(8, 19);
  hand.closeSubpath();
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(Qt::white);
  p.drawPath(hand);
  p.drawLine(QPointF(16, 14), QPointF(16, 19));
  p.drawLine(QPointF(20, 15), QPointF(20, 20));
  return image;
}

// Low byte first, whatever the host's byte order: 0x0120 is written as 20 01.
void put16(QByteArray& out, int v) {
  out.append(char(v & 0xff));
  out.append(char((v >> 8) & 0xff));
}
void put32(QByteArray& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xff));
}

// An .ico (type 1) or .cur (type 2, with its hot spot) of 32-bit uncompressed entries.
QByteArray iconFile(const QList<QImage>& images, int type, int hotX = 0, int hotY = 0) {
  QByteArray out;
  // These three values form the six-byte file header, which the first offset below counts on.
  put16(out, 0);
  put16(out, type);
  put16(out, static_cast<int>(images.size()));
  QList<QByteArray> entries;
  for (const QImage& source : images) {
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    QByteArray dib;
    // The bitmap header states its own length: 4 + 4 + 4 + 2 + 2 bytes and six zero fields of 4
    // make 40.
    put32(dib, 40);
    put32(dib, static_cast<std::uint32_t>(w));
    // The format counts the colour rows and the mask rows together, so a 32-pixel image states 64.
    put32(dib, static_cast<std::uint32_t>(h * 2));
    put16(dib, 1);
    put16(dib, 32);
    for (int i = 0; i < 6; ++i) put32(dib, 0);
    // Rows are stored bottom up. An ARGB value written low byte first comes out as blue, green,
    // red, alpha, the order a 32-bit bitmap uses.
    for (int y = h - 1; y >= 0; --y) {
      for (int x = 0; x < w; ++x) put32(dib, img.pixel(x, y));
    }
    // One bit per pixel, padded to a multiple of 4 bytes: widths 16 and 32 both take 4 bytes, and
    // 48 takes 8.
    const int maskStride = ((w + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y) {
      QByteArray row(maskStride, 0);
      for (int x = 0; x < w; ++x) {
        // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1. A set bit
        // means transparent, so partly transparent pixels stay unset and rely on their alpha.
        if (qAlpha(img.pixel(x, y)) == 0) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
      }
      dib.append(row);
    }
    entries.append(dib);
  }
  // Image data follows the header and one 16-byte directory entry per image. With two images the
  // first starts at 6 + 32 = 38; at 32 × 32 it takes 40 + 4096 + 128 = 4264 bytes, so the second
  // starts at 4302.
  int offset = 6 + 16 * static_cast<int>(images.size());
  for (int i = 0; i < images.size(); ++i) {
    // Each side has a single byte. 256 becomes 0, which the format reads as 256, so larger images
    // cannot be described.
    out.append(char(images[i].width() & 0xff));
    out.append(char(images[i].height() & 0xff));
    out.append(char(0));
    out.append(char(0));
    // These two fields hold planes and bits per pixel in an icon, but the hot spot in a cursor.
    put16(out, type == 1 ? 1 : hotX);
    put16(out, type == 1 ? 32 : hotY);
    put32(out, static_cast<std::uint32_t>(entries[i].size()));
    put32(out, static_cast<std::uint32_t>(offset));
    offset += static_cast<int>(entries[i].size());
  }
  for (const QByteArray& e : entries) out.append(e);
  return out;
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool save(const QImage& image, const QString& path, const char* format, int quality = -1) {
  const bool ok = image.save(path, format, quality);
  if (!ok) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw_pictures DIR\n");
    return 1;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  bool ok = writeBytes(dir.filePath("icone.ico"), iconFile({icon(32), icon(16)}, 1));
  // The older parts window's own icon: the same wheel on orange.
  const QColor orange(210, 110, 20);
  // Using &= rather than && still tries each remaining picture after a failure, while one failure
  // is enough for exit code 1.
  ok &= writeBytes(dir.filePath("ic.ico"), iconFile({icon(32, orange), icon(16, orange)}, 1));
  ok &= save(light(QColor(15, 15, 15)).convertToFormat(QImage::Format_RGB888),
             dir.filePath("noir.bmp"), "BMP");
  ok &= save(light(QColor(210, 20, 20)).convertToFormat(QImage::Format_RGB888),
             dir.filePath("rouge.bmp"), "BMP");
  ok &= save(light(QColor(20, 170, 40)).convertToFormat(QImage::Format_RGB888),
             dir.filePath("vert.bmp"), "BMP");
  ok &= save(exitPicture().convertToFormat(QImage::Format_RGB888), dir.filePath("sortie2.bmp"),
             "BMP");
  // PNG keeps the alpha channel, so this picture needs no grey fill and no conversion.
  ok &= save(loginPicture(), dir.filePath("passe.png"), "PNG");
  ok &= save(background(800, 600, QColor(40, 80, 140), QColor(160, 190, 220), false),
             dir.filePath("parente.jpg"), "JPG", 85);
  ok &= save(background(320, 240, QColor(60, 110, 80), QColor(190, 220, 200), true)
                 .convertToFormat(QImage::Format_RGB888),
             dir.filePath("fond.bmp"), "BMP");
  ok &= save(background(240, 160, QColor(200, 200, 215), QColor(245, 245, 250), true)
                 .convertToFormat(QImage::Format_RGB888),
             dir.filePath("plan.bmp"), "BMP");
  ok &= writeBytes(dir.filePath("h_point.cur"), iconFile({handCursor()}, 2, 10, 1));
  return ok ? 0 : 1;
}
