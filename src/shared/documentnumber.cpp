/*
 * Builds the next document number of a prefix and day from the highest one already stored.
 * DocumentNumber picks the table and the day condition by prefix, and nextAfter turns the text it
 * finds into the following number. Until a document with the new number is stored, another call
 * finds the same highest and gives the same number.
 */
#include "shared/documentnumber.h"

#include <stdexcept>

#include "platform/db/dataset.h"
#include "shared/qmsvkrDM.h"

namespace docnumber {

QString nextAfter(const QString& prefix, const QDate& day, const QString& highest) {
    // Characters 11 to 14: the serial behind the prefix and the day.
    bool ok = false;
    // A highest number ending in "0012" gives 12 and leads to "0013"; empty text fails to convert
    // and leads to "0001".
    int serial = highest.mid(10, 4).toInt(&ok);
    if (!ok)
        serial = 0;
    // Four is only a minimum width, so a further serial would get five digits and sort as text
    // below "9999", misleading max().
    if (serial >= kMaxSerial)
        return QString();
    return prefix + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(serial + 1, 4, 10, QLatin1Char('0'));
}

} // namespace docnumber

QString DocumentNumber(db::Connection& conn, const QString& prefix, const QDate& day) {
    QString sql;
    bool byDay = false;
    if (prefix == docnumber::StockIn) {
        sql = QStringLiteral("select max([单据号]) from [入库单号] where [日期]=:rq");
        // The stock registers are matched on the day itself, the other two tables on a time range
        // covering the whole day.
        byDay = true;
    } else if (prefix == docnumber::StockOut) {
        sql = QStringLiteral("select max([单据号]) from [出库单号] where [日期]=:rq");
        byDay = true;
    } else if (prefix == docnumber::Bill) {
        sql = QStringLiteral("select max([消费单号]) from [会员消费] where [消费日期]>=:time1 and [消费日期]<=:time2");
    } else if (prefix == docnumber::Deposit) {
        sql = QStringLiteral("select max([寄存单号]) from [商品寄存] where [寄存时间]>=:time1 and [寄存时间]<=:time2");
    } else {
        throw std::invalid_argument("unknown document prefix");
    }
    db::DataSet q(&conn, QStringLiteral("DocumentNumber"), sql);
    if (byDay) {
        q.setParam(QStringLiteral("rq"), day);
    } else {
        const QString d = day.toString(QStringLiteral("yyyy-MM-dd"));
        q.setParam(QStringLiteral("time1"), d + QStringLiteral(" 00:00:00"));
        q.setParam(QStringLiteral("time2"), d + QStringLiteral(" 23:59:59"));
    }
    q.open();
    const QString highest = q.isEmpty() ? QString() : q.asString(0);
    q.close();
    return docnumber::nextAfter(prefix, day, highest);
}

QString DocumentNumber(const QString& prefix) { return DocumentNumber(qmsvkrDMForm->mainADOC, prefix); }

QString DocumentNumberExhaustedText() { return QStringLiteral("今天的单号已用完（每天最多9999个），请明天再试！"); }
