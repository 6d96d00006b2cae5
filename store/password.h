#pragma once

#include <QString>
#include <QStringView>

// The stored form of a user's password (`pwd` of `usr`).
//
// Passwords ignore case and the blanks at both ends: they are trimmed and upper-cased before
// being hashed or compared. The hashed form is libsodium's Argon2id text ("$argon2id$..."),
// which names its function, parameters and salt; any other stored value is a password kept in
// clear by rows older than the hashed form.
namespace store {

// The trimmed, upper-cased password that is hashed or compared.
QString normalizedPassword(QStringView typed);

// A fresh salted hash of the normalized password (a new salt each time).
// Throws StoreError when the hashing library cannot work (out of memory).
QString hashPassword(QStringView typed);

bool isHashedPassword(QStringView stored);

// Whether a typed password opens a row whose `pwd` is `stored`, in either form. A hashed form
// whose cost is far beyond what hashPassword writes (over 256 MiB, 10 passes or 16 lanes) opens
// nothing and is said in the log, instead of freezing the login.
bool passwordMatches(QStringView typed, QStringView stored);

}  // namespace store
