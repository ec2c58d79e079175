/*
 * Proposes the next numeric code for a new record, or an empty string when there is nothing to
 * propose. The connection overloads read the kind's settings and, when a dialog opens, the code of
 * the row added last. They hand these to the overloads without a connection, which decide and
 * count using digit strings alone. Nothing is written or reserved here.
 */
#include "shared/coderules.h"

#include "platform/db/dataset.h"
#include "platform/format/numbers.h"

namespace {

struct CodeTable {
    // The first two name columns of [系统参数], the last two the kind's own table and its code column.
    // For Package the switch and the code column share one name but belong to different tables.
    const char16_t* switchColumn;
    const char16_t* lengthColumn;
    const char16_t* table;
    const char16_t* codeColumn;
};

CodeTable codeTable(CodeKind kind) {
    switch (kind) {
    case CodeKind::ServiceItem: return {u"服务编号", u"服务长度", u"服务项目", u"项目编号"};
    case CodeKind::Package: return {u"套餐编号", u"套餐长度", u"套餐信息", u"套餐编号"};
    case CodeKind::MemberCard: return {u"会员编号", u"会员长度", u"会员信息", u"会员卡号"};
    case CodeKind::Product: return {u"产品编号", u"产品长度", u"产品信息", u"产品编号"};
    }
    return {};
}

struct CodeSetting {
    bool on = false;
    int minLength = 0;
};

// Read at every call, so that a change in the settings applies at the next add.
CodeSetting readSetting(db::Connection& conn, const CodeTable& t) {
    db::DataSet ds(&conn, QStringLiteral("ADODS_xtcs"), QStringLiteral("select * from [系统参数]"));
    ds.open();
    CodeSetting s;
    s.on = ds.asBool(QString::fromUtf16(t.switchColumn));
    s.minLength = int(ds.asInt(QString::fromUtf16(t.lengthColumn)));
    ds.close();
    return s;
}

} // namespace

bool IsAllDigits(const QString& text) {
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString IncrementCode(const QString& code, int minLength) {
    // With "99" and a minimum of 4, the digits "100" are padded to "0100".
    QString digits = incrementDigits(code);
    // The width is the old code's when it is longer than the minimum.
    const qsizetype width = std::max<qsizetype>(minLength, code.size());
    if (digits.size() < width)
        digits.prepend(QString(width - digits.size(), u'0'));
    return digits;
}

QString NextCode(bool numberingOn, int minLength, const std::optional<QString>& lastCode) {
    if (!numberingOn)
        return QString();
    if (!lastCode)
        return IncrementCode(QString(), minLength);
    // A code such as "A12" cannot be counted on, so it gives no proposal.
    if (!IsAllDigits(*lastCode))
        return QString();
    return IncrementCode(*lastCode, minLength);
}

QString NextCodeAfterSave(bool numberingOn, int minLength, const QString& savedCode) {
    const QString code = savedCode.trimmed();
    // An empty code passes the digit test and is counted on as if the table were empty.
    if (!numberingOn || !IsAllDigits(code))
        return QString();
    return IncrementCode(code, minLength);
}

QString NextCode(db::Connection& conn, CodeKind kind) {
    const CodeTable t = codeTable(kind);
    const QString table = QString::fromUtf16(t.table);
    const CodeSetting s = readSetting(conn, t);
    if (!s.on)
        return QString();

    // The row added last, not the highest code: after 0100 and 0007 comes 0008.
    db::DataSet list(&conn, QStringLiteral("ADODS_list"), QStringLiteral("select max([编号]) from [%1]").arg(table));
    list.open();
    // max() over an empty table still returns one row, holding Null, which converts to 0. Zero
    // therefore stands for "no rows yet".
    const qint64 last = list.isEmpty() ? 0 : list.value(0).toLongLong();
    list.close();
    if (last == 0)
        return NextCode(true, s.minLength, std::nullopt);

    // Table and column names cannot be bound as parameters, so they come from the fixed list in
    // codeTable; the row's number is bound.
    db::DataSet change(&conn, QStringLiteral("ADOQ_change"),
                       QStringLiteral("select [%1] from [%2] where [编号]=:bh").arg(QString::fromUtf16(t.codeColumn), table));
    change.setParam(QStringLiteral("bh"), last);
    change.open();
    // The row can be deleted between the two queries.
    if (change.isEmpty())
        return QString();
    return NextCode(true, s.minLength, change.asString(0));
}

QString NextCode(db::Connection& conn, CodeKind kind, const QString& savedCode) {
    const CodeSetting s = readSetting(conn, codeTable(kind));
    return NextCodeAfterSave(s.on, s.minLength, savedCode);
}
