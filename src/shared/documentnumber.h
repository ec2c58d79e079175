#pragma once
#include <QDate>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

// Numbers of stock-in ("RK"), stock-out ("CK"), bill ("XF") and deposit ("JC")
// documents: prefix + the day as yyyyMMdd + a four-digit serial of that day,
// one more than today's highest. Stock numbers count from their registers
// [入库单号]/[出库单号]; bills and deposits from their own tables.
namespace docnumber {
inline const QString StockIn = QStringLiteral("RK");
inline const QString StockOut = QStringLiteral("CK");
inline const QString Bill = QStringLiteral("XF");
inline const QString Deposit = QStringLiteral("JC");
// The four digits allow this many numbers of one prefix a day.
constexpr int kMaxSerial = 9999;

// The next number after today's highest (a Null or empty highest: the first).
// Empty when the day's serials are used up.
QString nextAfter(const QString& prefix, const QDate& day, const QString& highest);
} // namespace docnumber

// The next number of the prefix for the day (today by default). Reads only.
// Empty when the day has no serial left: the caller refuses the document
// with DocumentNumberExhaustedText(). An unknown prefix is a programming error.
QString DocumentNumber(db::Connection& conn, const QString& prefix, const QDate& day = QDate::currentDate());
// Through the data module's connection.
QString DocumentNumber(const QString& prefix);

// "今天的单号已用完（每天最多9999个），请明天再试！"
QString DocumentNumberExhaustedText();
