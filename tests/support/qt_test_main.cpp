// main() of the window tests: they run on real widgets without a screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ui/remembered.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Nothing a test types is kept in the user's own settings, nor seen by another test.
  QStandardPaths::setTestModeEnabled(true);
  QTemporaryDir settings;
  ui::setTypedSettingsFile(settings.filePath(QStringLiteral("saisies.ini")));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
