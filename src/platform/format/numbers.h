#pragma once
#include <QString>
#include <stdexcept>

// How numbers are shown and read back everywhere in the program.

// The digit pattern of money, zero money, and the unit.
inline const QString kMoneyPattern = QStringLiteral("0.00");
inline const QString kZeroMoney = QStringLiteral("0.00");
inline const QString kYuan = QStringLiteral("元");

// Money with two decimals: the amount rounded by RoundMoney, then written by
// the pattern "0.00": 12.3 -> "12.30", 2.675 -> "2.67" (the double lies below
// the half). A value that shows as zero is "0.00", never "-0.00".
QString formatMoney(double x);
// "12.30元"
QString moneyYuan(double x);

// A number by a digit pattern: "0.00", "0", "#,##0.00", "0.00元". The digits
// are rounded half away from zero on the value's 15 significant digits (so
// 2.675 prints 2.68), the text around the pattern is kept, and a value that
// shows as zero has no sign. Every fixed-decimal text of the program is this.
QString formatNumber(double value, const QString& pattern);
// The general number text: at most 15 significant digits, no trailing zeros,
// so that 30.299999999999997 shows as "30.3"; exponent form ("1E20", "1.5E-7")
// only for very large or very small values.
QString formatNumber(double x);
// "12分"
QString pointsFen(int points);

// The digit string plus one, with the decimal carry: "0099" -> "0100",
// "999" -> "1000", "" -> "1". Works on the digits whatever their number.
QString incrementDigits(const QString& digits);

// A text that is not a number. Handlers let it climb like a database error:
// the message is shown and the handler stops.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Reads a decimal number ("12", "-1.5", ".5", "1e3", spaces around allowed).
// Throws ConversionError for anything else, the empty text and "1.2.3" included.
double parseFloat(const QString& text);
// Reads a whole number in the 32-bit range; throws ConversionError otherwise.
int parseInteger(const QString& text);
