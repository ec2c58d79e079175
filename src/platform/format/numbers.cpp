#include "platform/format/numbers.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

QString formatMoney(double x) {
    QString s = QString::number(x, 'f', 2);
    if (s == QLatin1String("-0.00"))
        s = QStringLiteral("0.00");
    return s;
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

QString moneyYuan(double x) { return formatMoney(x) + QStringLiteral("元"); }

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
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw ConversionError(QStringLiteral("'%1' 不是有效的整数").arg(text));
    return int(v);
}
