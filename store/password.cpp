#include "store/password.h"

#include <sodium.h>

#include <QList>

#include "store/error.h"
#include "store/text.h"

namespace store {

namespace {

void initSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw StoreError(QStringLiteral("La bibliothèque de chiffrement ne démarre pas."));
}

// What this system writes (crypto_pwhash_*_INTERACTIVE: 64 MiB, 2 passes) with a wide margin;
// a stored hash asking for more would freeze the login for minutes or exhaust the memory.
constexpr qint64 kMaxMemoryKiB = 256 * 1024;
constexpr qint64 kMaxPasses = 10;
constexpr qint64 kMaxLanes = 16;

// Whether the parameters of an Argon2 text ("$argon2id$v=19$m=65536,t=2,p=1$...") stay within
// the bounds; false too when they cannot be read.
bool withinBounds(const QByteArray& hash) {
  const QList<QByteArray> parts = hash.split('$');
  if (parts.size() < 5) return false;
  qint64 memory = -1, passes = -1, lanes = -1;
  for (const QByteArray& item : parts[3].split(',')) {
    const qsizetype eq = item.indexOf('=');
    if (eq != 1) return false;
    bool ok = false;
    const qint64 value = item.mid(2).toLongLong(&ok);
    if (!ok || value < 0) return false;
    switch (item[0]) {
      case 'm':
        memory = value;
        break;
      case 't':
        passes = value;
        break;
      case 'p':
        lanes = value;
        break;
      default:
        return false;
    }
  }
  return memory >= 0 && passes >= 0 && lanes >= 0 && memory <= kMaxMemoryKiB &&
         passes <= kMaxPasses && lanes <= kMaxLanes;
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
    throw StoreError(
        QStringLiteral("Le mot de passe n'a pas pu être chiffré (mémoire insuffisante)."));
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
  if (!withinBounds(hash)) {
    // Refused as a wrong password; the hash itself stays out of the log.
    qWarning(
        "Mot de passe refusé : empreinte enregistrée aux paramètres hors limites "
        "(plus de %lld Kio, %lld passes ou %lld voies).",
        kMaxMemoryKiB, kMaxPasses, kMaxLanes);
    return false;
  }
  return crypto_pwhash_str_verify(hash.constData(), secret.constData(),
                                  static_cast<unsigned long long>(secret.size())) == 0;
}

}  // namespace store
