#pragma once

#include <QByteArray>

#include "store/field.h"

// The bytes of one field inside a record, for every kind. Encoders refuse what does not fit
// (a text too long or outside the code page, a number too wide once rounded to the field's
// decimals) with a StoreError that names the table and the field, and write nothing.
namespace store::codec {

void encodeText(const QString& table, const FieldDef& field, QStringView value, char* out);
QString decodeText(const char* bytes, int width);

// Rounds half away from zero to the field's decimals, then right-aligns in the width.
void encodeNumber(const QString& table, const FieldDef& field, const Decimal& value, char* out);
// Blanks read as 0. Throws StoreError on bytes that are not a number.
Decimal decodeNumber(const QString& table, const FieldDef& field, const char* bytes);

void encodeDate(const QString& table, const FieldDef& field, const QDate& value, char* out);
QDate decodeDate(const char* bytes);

void encodeDateTime(const QDateTime& value, char* out);
QDateTime decodeDateTime(const char* bytes);

void encode(const QString& table, const FieldDef& field, const Value& value, char* out);
Value decode(const QString& table, const FieldDef& field, const char* bytes);
// The value of an empty field of this kind ("", 0, empty date).
Value emptyValue(const FieldDef& field);

}  // namespace store::codec
