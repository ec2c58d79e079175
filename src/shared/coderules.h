#pragma once
#include <QString>
#include <optional>

namespace db {
class Connection;
}

// Money rounding (RoundMoney, RoundCost, RoundHundredths) is the money unit's.
#include "platform/format/money.h"

// --- code numbering -----------------------------------------------------------
// True when every character is an ASCII digit '0'..'9' (also for "").
bool IsAllDigits(const QString& text);

// The four kinds of record whose add dialog proposes a code.
enum class CodeKind { ServiceItem, Package, MemberCard, Product };

// The decimal value of an all-digit code plus one, zero-padded to at least
// the larger of minLength and the code's own length ("0099",3 -> "0100";
// "999",3 -> "1000"). Works on the digit string, whatever its length.
QString IncrementCode(const QString& code, int minLength);

// The proposal when an add dialog opens. lastCode is the code of the row added
// last, or nullopt when the table is empty. Empty means no proposal.
QString NextCode(bool numberingOn, int minLength, const std::optional<QString>& lastCode);
// The proposal after a save with "保存后继续添加", counted on from the code saved.
QString NextCodeAfterSave(bool numberingOn, int minLength, const QString& savedCode);

// The same, reading the kind's switch and minimum length from [系统参数] and the
// row added last (highest [编号]) of the kind's table at every call.
QString NextCode(db::Connection& conn, CodeKind kind);
QString NextCode(db::Connection& conn, CodeKind kind, const QString& savedCode);
