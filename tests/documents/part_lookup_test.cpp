#include <gtest/gtest.h>

#include "documents/part_lookup.h"
#include "tests/support/store_test.h"

namespace {

class PartLookup : public testing_support::StoreTest {
 protected:
  void part(const char* code, const char* name) {
    store::pce p;
    p.cd_pce = QString::fromUtf8(code);
    p.lib_pce = QString::fromUtf8(name);
    data_.append(QStringLiteral("pce"), p);
  }
};

// A document's codes found in one pass find what partByCode finds, code by code.
TEST_F(PartLookup, ManyCodesFindWhatEachCodeFinds) {
  part("FLT100", "FILTRE");
  part(" flt200 ", "FILTRE GASOIL");
  part("FLT100", "SECOND FILTRE");  // a second part of one code: the first wins
  part("COURROIE", "COURROIE");
  const std::vector<QString> codes{QStringLiteral("flt100 "), QStringLiteral("FLT200"),
                                   QStringLiteral("FLT"), QString(), QStringLiteral("日")};
  auto parts = db().open<store::pce>();
  const documents::PartsByCode found(parts, codes);
  for (const QString& code : codes) {
    const auto one = documents::partByCode(parts, code);
    const store::pce* many = found.find(code);
    ASSERT_EQ(one.has_value(), many != nullptr) << code.toStdString();
    if (one) {
      EXPECT_EQ(many->lib_pce, one->lib_pce) << code.toStdString();
    }
  }
  EXPECT_EQ(found.find(QStringLiteral("FLT100"))->lib_pce, QStringLiteral("FILTRE"));
  EXPECT_EQ(found.find(QStringLiteral("COURROIE")), nullptr);  // not asked for
}

}  // namespace
