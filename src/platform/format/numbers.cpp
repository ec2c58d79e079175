/*
 * Converts numbers to text, by a pattern or in a general form, and strict user text back to
 * numbers. The pattern path rounds on decimal digits, not on the binary value, and then shapes the
 * integer and fraction parts separately. Money passes through RoundMoney before it is formatted.
 * The parsers throw ConversionError instead of returning a default.
 */
#include "platform/format/numbers.h"

#include "platform/format/money.h"

#include <QRegularExpression>
#include <cmath>
#include <algorithm>
#include <limits>

namespace {

// |a| rounded to dec decimals, half away from zero on 15 significant digits.
QString roundedDecimal(double a, int dec) {
    // 15 digits restore the decimal that was meant: 1.005 is stored slightly lower but reads
    // "1.005". With dec 2 the third decimal is 5, so "100" becomes "101" and the result is 1.01.
    QString g = QString::number(a, 'g', 15);
    if (g.contains(u'e'))
        return QString::number(a, 'f', dec);
    const qsizetype dot = g.indexOf(u'.');
    QString ip = dot < 0 ? g : g.left(dot);
    QString fp = dot < 0 ? QString() : g.mid(dot + 1);
    if (fp.size() <= dec) {
        fp = fp.leftJustified(dec, u'0');
    } else {
        const bool up = fp.at(dec) >= u'5';
        QString digits = ip + fp.left(dec);
        if (up)
            digits = incrementDigits(digits);
        // Splitting from the right leaves room for a carry: 9.995 gives "999", then "1000", hence
        // "10" and "00".
        ip = digits.left(digits.size() - dec);
        fp = digits.right(dec);
    }
    return dec > 0 ? ip + u'.' + fp : ip;
}

bool isPatternChar(QChar c) { return c == u'0' || c == u'#' || c == u',' || c == u'.'; }

} // namespace

// Carries through trailing nines and grows by a digit when all are nines: "199" gives "200", "99"
// gives "100".
QString incrementDigits(const QString& digits) {
    QString out = digits;
    qsizetype i = out.size() - 1;
    for (; i >= 0; --i) {
        if (out[i] == u'9') {
            out[i] = u'0';
        } else {
            out[i] = QChar(out[i].unicode() + 1);
            break;
        }
    }
    if (i < 0)
        out.prepend(u'1');
    return out;
}

// The first run of pattern characters is replaced by the number and the text around it is kept.
// 1234.5 with "#,##0.00" is rounded to "1234.50" and grouped to "1,234.50". A format without
// pattern characters is returned unchanged.
QString formatNumber(double value, const QString& format) {
    if (format.isEmpty())
        return QString::number(value, 'g', 15);
    qsizetype start = 0;
    while (start < format.size() && !isPatternChar(format[start]))
        ++start;
    if (start == format.size())
        return format;
    qsizetype end = start;
    while (end < format.size() && isPatternChar(format[end]))
        ++end;
    const QString prefix = format.left(start);
    const QString suffix = format.mid(end);
    const QString pattern = format.mid(start, end - start);

    const qsizetype dot = pattern.indexOf(u'.');
    const QString intPat = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPat = dot < 0 ? QString() : pattern.mid(dot + 1);
    const bool grouping = intPat.contains(u',');
    const int minInt = int(intPat.count(u'0'));
    const int minDec = int(fracPat.count(u'0'));
    const int maxDec = minDec + int(fracPat.count(u'#'));

    const QString digits = roundedDecimal(std::fabs(value), maxDec);
    const qsizetype p = digits.indexOf(u'.');
    QString ip = p < 0 ? digits : digits.left(p);
    QString fp = p < 0 ? QString() : digits.mid(p + 1);
    while (fp.size() > minDec && fp.endsWith(u'0'))
        fp.chop(1);
    if (minInt == 0 && ip == QLatin1String("0"))
        ip.clear();
    while (ip.size() < minInt)
        ip.prepend(u'0');
    // Commas go in from the right, so earlier positions stay valid; i > 0 keeps "123" from
    // becoming ",123".
    if (grouping)
        for (qsizetype i = ip.size() - 3; i > 0; i -= 3)
            ip.insert(i, u',');

    // The sign depends on the rounded digits, so -0.001 with "0.00" shows as "0.00", without a
    // minus.
    const bool nonZero = std::any_of(digits.begin(), digits.end(), [](QChar c) { return c > u'0' && c <= u'9'; });
    const QString sign = value < 0 && nonZero ? QStringLiteral("-") : QString();
    return prefix + sign + ip + (fp.isEmpty() ? QString() : u'.' + fp) + suffix;
}


QString formatNumber(double x) {
    if (std::isnan(x))
        return QStringLiteral("NAN");
    if (std::isinf(x))
        return x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (x == 0)
        return QStringLiteral("0");

    // 15 significant digits, correctly rounded: "d.dddddddddddddde±XX".
    const QString e = QString::number(std::fabs(x), 'e', 14);
    const qsizetype ePos = e.indexOf(u'e');
    QString digits = e.left(ePos);
    digits.remove(u'.');
    const int exp10 = e.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    QString out = x < 0 ? QStringLiteral("-") : QString();
    // Position of the decimal point relative to the first digit.
    const int point = exp10 + 1;
    // Outside this range the exponent form is used: 1e14 has point 15 and is written out, 1e15
    // becomes "1E15"; 0.0001234 has point -3 and stays plain, 0.00001234 becomes "1.234E-5".
    if (point > 15 || point < -3) {
        out += digits.left(1);
        if (digits.size() > 1)
            out += u'.' + digits.mid(1);
        out += u'E';
        if (exp10 < 0)
            out += u'-';
        out += QString::number(std::abs(exp10));
        return out;
    }
    if (point <= 0) {
        out += QStringLiteral("0.") + QString(-point, u'0') + digits;
    } else if (point >= digits.size()) {
        out += digits + QString(point - digits.size(), u'0');
    } else {
        out += digits.left(point) + u'.' + digits.mid(point);
    }
    return out;
}


QString pointsFen(int points) { return QString::number(points) + QStringLiteral("分"); }

double parseFloat(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    bool ok = number.match(text).hasMatch();
    double v = 0;
    if (ok)
        v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw ConversionError(QStringLiteral("'%1' 不是有效的浮点数").arg(text));
    return v;
}

int parseInteger(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    bool ok = number.match(text).hasMatch();
    qlonglong v = 0;
    if (ok)
        v = text.trimmed().toLongLong(&ok);
    // Reading 64 bits first lets 2147483648 be recognised and refused by range; a longer number
    // already fails in toLongLong.
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw ConversionError(QStringLiteral("'%1' 不是有效的整数").arg(text));
    return int(v);
}

// Rounding first keeps the text in line with the money rule: at two decimals formatNumber alone
// would show 0.015 as 0.02, where RoundMoney gives 0.01.
QString formatMoney(double x) { return formatNumber(RoundMoney(x), kMoneyPattern); }

QString moneyYuan(double x) { return formatMoney(x) + kYuan; }
