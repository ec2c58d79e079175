#pragma once
#include <QString>
#include <optional>

namespace db {
class Connection;
}

// --- money rounding ----------------------------------------------------------
// Every derived amount of money is rounded to whole fen by this rule before it
// is shown or stored. The product x*100 is formed in 80-bit extended precision
// and rounded to the nearest integer, ties to even; so 0.005 -> 0.01 and
// 0.015 -> 0.01 although a double product would give 0.00 and 0.02.
double RoundMoney(double x);
// The same for an amount that is itself a product (price * discount,
// quantity * unit price): the factors and the 100 meet in extended precision,
// with no rounding to a double in between.
double RoundMoney(double a, double b);
// Stock cost prices, to thousandths.
double RoundCost(double x);
// The moving average cost value / quantity to thousandths, formed the same way.
double RoundCostRatio(double value, double quantity);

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
