#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include "bench/bench_data.h"
#include "invoicing/voucher_sale.h"
#include "purchasing/purchase_store.h"
#include "sales/sale_store.h"
#include "store/database.h"

// A shop's data folder at a given size, the same rows in our tables and in SQLite with the
// indexes a SQLite user would make, and each document of document_bench done both ways.
namespace bench {

inline const QDate kShopToday(2026, 3, 10);
inline constexpr qint64 kShopParts = 100'000;
inline constexpr int kDocumentLines = 20;
inline constexpr int kDayVouchers = 50;

QString shopPartCode(qint64 i);

struct Shop {
  QTemporaryDir dir{QDir(QDir::tempPath()).filePath(QStringLiteral("orbilan-docbench-XXXXXX"))};
  std::unique_ptr<store::Database> db;
  std::unique_ptr<Lite> lite;
  qint64 size = 0;  // cash-book rows, purchase lines, sale lines and voucher lines
  // The counter vouchers of the day, spread over the whole voucher table: numbers and places.
  std::vector<qint64> dayVouchers;
  std::vector<qint64> dayVoucherRows;
};

// Makes the folder at `size`: `size` cash-book rows and lines of purchases, of sales and of
// vouchers (ten lines a purchase or sale, five a voucher, about thirty documents a day, so a
// month holds as many documents at every size), 100,000 parts and about 120,000 lots over
// three depots; then the indexes on the SQLite side.
void fillShop(Shop& shop, qint64 size);
// Opens both engines on a folder filled before (a fresh process).
void reopenShop(Shop& shop, const QString& folder);

// The documents, with a round number that varies their codes and prices: half of a
// purchase's lines meet an existing lot at its price, the others bring a new price (a new lot).
purchasing::PurchaseEntry shopPurchase(int round);
sales::SaleEntry shopSale(int round);
void litePurchase(Shop& shop, const purchasing::PurchaseEntry& e);
void liteSale(Shop& shop, const sales::SaleEntry& e);

// The day validation: the pending counter vouchers of the day into one sale, loaded and
// stored; then set pending again (not timed).
void oursValidation(Shop& shop);
void liteValidation(Shop& shop);
void vouchersPendingAgain(Shop& shop);

// The part look-up of a document window: the part by code and its last purchase price.
void oursLookup(Shop& shop, int round);
void liteLookup(Shop& shop, int round);

// The monthly VAT of the month before today.
void oursVat(Shop& shop);
void liteVat(Shop& shop);

}  // namespace bench
