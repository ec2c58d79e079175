/*
 * Hashes passwords with libsodium and checks typed ones against the stored text. verify sorts that
 * text into empty, plain or hash and only reports through upgrade that a new hash is due; storing
 * it is the caller's task. hash and verify share the same cost limits, so a fresh hash does not
 * ask for an upgrade.
 */
#include "platform/security/passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace passwords {

namespace {

void ensureSodium() {
    // sodium_init gives 1 when it has already run, hence >= 0. The result is kept, so after a
    // failure every later call throws too.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

// Compares without stopping at the first difference, so the time taken does
// not tell how much of a legacy password was right.
bool sameText(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    return a.isEmpty() || sodium_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

} // namespace

QString hash(const QString& plain) {
    ensureSodium();
    const QByteArray pw = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), (unsigned long long)pw.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("password hashing failed (out of memory)");
    // libsodium ends the string with a zero byte and writes only ASCII, so Latin-1 loses nothing.
    return QString::fromLatin1(out);
}

bool isHash(const QString& stored) {
    return stored.startsWith(QLatin1String("$argon2id$")) || stored.startsWith(QLatin1String("$argon2i$"));
}

bool verify(const QString& typed, const QString& stored, bool* upgrade) {
    // Cleared first, so that each early return below leaves it false.
    if (upgrade)
        *upgrade = false;
    if (stored.isEmpty())
        return typed.isEmpty();

    const QByteArray pw = typed.toUtf8();
    if (!isHash(stored)) {
        const bool ok = sameText(pw, stored.toUtf8());
        if (ok && upgrade)
            *upgrade = true;
        return ok;
    }

    ensureSodium();
    const QByteArray h = stored.toLatin1();
    // crypto_pwhash_STRBYTES counts the closing zero byte, so a text of that length or more cannot
    // be a valid hash.
    if (h.size() >= crypto_pwhash_STRBYTES)
        return false;
    if (crypto_pwhash_str_verify(h.constData(), pw.constData(), (unsigned long long)pw.size()) != 0)
        return false;
    if (upgrade)
        *upgrade = crypto_pwhash_str_needs_rehash(h.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                  crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
    return true;
}

} // namespace passwords
