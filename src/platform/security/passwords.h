#pragma once
#include <QString>

// Operator and member-card passwords. A password is stored as an Argon2id
// hash string (salt and parameters included, beginning "$argon2id$"), or as
// the empty text when none is set. Older databases may still hold a plain
// password: it is accepted once and then replaced by its hash.
//
// Nothing here trims: callers trim where their window says so.
namespace passwords {

// A fresh salted hash of the text. Throws std::runtime_error when the
// hashing itself fails (out of memory).
QString hash(const QString& plain);

// True when the stored text is in hash form (not a legacy plain password).
bool isHash(const QString& stored);

// Checks a typed password against the stored value:
// - empty stored text: matches only an empty typed text;
// - a hash: matches when the typed text hashes to it;
// - anything else is a legacy plain password, compared as text.
// *upgrade is set true only on a match that should be stored again as
// hash(typed): a legacy plain value, or a hash made with weaker settings.
bool verify(const QString& typed, const QString& stored, bool* upgrade = nullptr);

} // namespace passwords
