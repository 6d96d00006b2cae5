/*
 * Loads each listed picture through resources::picture and checks how PictureFrame scales and
 * centres a pixmap.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "resources/resources.h"
#include "ui/picture_frame.h"

namespace {

TEST(Pictures, EveryPictureTheWindowsNameLoads) {
  for (const char* name : {"icone.ico", "noir.bmp", "rouge.bmp", "vert.bmp", "sortie2.bmp",
                           "passe.png", "parente.jpg", "fond.bmp", "plan.bmp", "h_point.cur"}) {
    const QImage image(resources::picture(QString::fromLatin1(name)));
    EXPECT_FALSE(image.isNull()) << name;
    EXPECT_GE(image.width(), 16) << name;
  }
}

TEST(PictureFrame, KeepsProportionsAndCentres) {
  ui::PictureFrame frame;
  frame.resize(100, 100);
  QPixmap wide(200, 100);
  wide.fill(Qt::red);
  frame.setPixmap(wide);
  // 200x100 halves to 100x50, and the 50 spare rows split into 25 above and 25 below.
  EXPECT_EQ(frame.pictureRect(), QRect(0, 25, 100, 50));

  QPixmap tall(30, 60);
  tall.fill(Qt::blue);
  frame.setPixmap(tall);
  // 30x60 is enlarged to 50x100, leaving 25 columns on either side.
  EXPECT_EQ(frame.pictureRect(), QRect(25, 0, 50, 100));

  // A failed load also drops the pixmap set before it.
  EXPECT_FALSE(frame.setPicture(QStringLiteral("/nowhere/photo.jpg")));
  EXPECT_FALSE(frame.hasPicture());
  EXPECT_EQ(frame.pictureRect(), QRect());
}

}  // namespace
