#include <gtest/gtest.h>

#include <QApplication>

// Reports lay out text with fonts, which need a GUI application; offscreen, no display.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
