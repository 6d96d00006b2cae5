#pragma once

#include <QLocale>

namespace testing_support {

// The program's default locale is English (United States) while this lives: a machine set up
// in English shows its own number forms ("1,234.50") wherever a window asks the locale.
class UnderEnglishLocale {
 public:
  UnderEnglishLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  ~UnderEnglishLocale() { QLocale::setDefault(saved_); }
  UnderEnglishLocale(const UnderEnglishLocale&) = delete;
  UnderEnglishLocale& operator=(const UnderEnglishLocale&) = delete;

 private:
  QLocale saved_;
};

}  // namespace testing_support
