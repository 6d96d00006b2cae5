/*
 * Checks that the named picture files load, and that PictureFrame fits a picture in its area and
 * turns down paths it cannot read. Messages go to scripted prompts, so no dialog waits for a user.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>

#include "resources/resources.h"
#include "tests/support/temp_folder.h"
#include "ui/picture_frame.h"
#include "ui/scripted_prompts.h"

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
  // Scaled by 100/200 to 100 x 50, which leaves (100 - 50) / 2 = 25 above and below.
  EXPECT_EQ(frame.pictureRect(), QRect(0, 25, 100, 50));

  QPixmap tall(30, 60);
  tall.fill(Qt::blue);
  frame.setPixmap(tall);
  // A picture smaller than the frame is enlarged: 30 x 60 becomes 50 x 100, with 25 left on each
  // side.
  EXPECT_EQ(frame.pictureRect(), QRect(25, 0, 50, 100));

  // A failed load also drops the picture shown before, so no stale image stays in the frame.
  EXPECT_FALSE(frame.setPicture(QStringLiteral("/nowhere/photo.jpg")));
  EXPECT_FALSE(frame.hasPicture());
  EXPECT_EQ(frame.pictureRect(), QRect());
}

// A picture path from the data that names a FIFO or a folder: a message at once, no picture,
// never a window that hangs reading it.
TEST(PictureFrame, AFifoOrAFolderGivesAMessageAtOnce) {
  testing_support::TempFolder folder;
  const QString fifo = folder.file(QStringLiteral("photo.jpg"));
  // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
  // does so here.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  const QString dir = folder.file(QStringLiteral("scan.bmp"));
  ASSERT_TRUE(QDir().mkdir(dir));
  ui::ScriptedPrompts prompts;
  ui::setPrompts(&prompts);
  for (const QString& path : {fifo, dir}) {
    SCOPED_TRACE(path.toStdString());
    ui::PictureFrame frame;
    // Clears the messages of the previous path, so exactly one is expected per path.
    prompts.forget();
    const auto began = std::chrono::steady_clock::now();
    EXPECT_FALSE(frame.setPicture(path));
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
    EXPECT_FALSE(frame.hasPicture());
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts()[0].contains(path)) << prompts.texts()[0].toStdString();
  }
  // The prompts object is local, so it must be unhooked before it goes out of scope.
  ui::setPrompts(nullptr);
}

}  // namespace
