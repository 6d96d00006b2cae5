#include "store/password.h"

#include <sodium.h>

#include "store/error.h"
#include "store/text.h"

namespace store {

namespace {

void initSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw StoreError(QStringLiteral("La bibliothèque de chiffrement ne démarre pas."));
}

}  // namespace

QString normalizedPassword(QStringView typed) { return trimmedUpper(typed); }

QString hashPassword(QStringView typed) {
  initSodium();
  const QByteArray secret = normalizedPassword(typed).toUtf8();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, secret.constData(), static_cast<unsigned long long>(secret.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw StoreError(QStringLiteral("Le mot de passe n'a pas pu être chiffré (mémoire insuffisante)."));
  }
  return QString::fromLatin1(out);
}

bool isHashedPassword(QStringView stored) {
  return trimmedRight(stored).startsWith(QLatin1String("$argon2"));
}

bool passwordMatches(QStringView typed, QStringView stored) {
  if (!isHashedPassword(stored)) {
    return normalizedPassword(typed) == normalizedPassword(stored);
  }
  initSodium();
  const QByteArray secret = normalizedPassword(typed).toUtf8();
  const QByteArray hash = trimmedRight(stored).toLatin1();
  return crypto_pwhash_str_verify(hash.constData(), secret.constData(),
                                  static_cast<unsigned long long>(secret.size())) == 0;
}

}  // namespace store
