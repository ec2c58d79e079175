/*
 * Turns typed numbers into checked values, computes how a line moves a product's stock, and saves
 * collected lines as a document. Input passes through the Read functions, which return either a
 * value or a refusal text. SaveDocument() then works in two passes inside one transaction: the
 * first reads each product once and runs ApplyLine() over the lines in order, the second writes
 * the results. The datasets belong to the global data module, which must exist before the
 * functions that touch the database are called.
 */
#include "stock/stockdocuments.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "shared/coderules.h"
#include "shared/documentnumber.h"
#include "shared/lineset.h"
#include "shared/qmsvkrDM.h"

namespace stock {

namespace {

const QString kInsertHeader = QStringLiteral(
    "insert into [单据汇总] ([单据号],[日期],[应付金额],[实付金额],[出入类型],[业务类型],[操作员],[备注]) "
    "values(:djh,:rq,:yfje,:sfje,:crlx,:ywlx,:czy,:bz)");
const QString kInsertLine = QStringLiteral(
    "insert into [单据明细] ([单据号],[产品编号],[产品名称],[单位],[规格],[单价],[数量],[金额],[备注],[变动前库存]) "
    "values(:djh,:cpbh,:cpmc,:dw,:gg,:dj,:sl,:je,:bz,:bdkc)");
// Writes finished values, not differences, so the stock they were computed from must be read in
// the same transaction as this update.
const QString kUpdateStock = QStringLiteral(
    "update [产品信息] set [库存数量]=:kcsl,[库存总价]=:kczj,[成本价]=:cbj where [产品编号]=:cpbh");

// A plain decimal number as the key filters let it be typed: digits with at
// most one point, a minus sign in front at most (so that a negative number
// is refused by its own message rather than as "not a number").
const QRegularExpression kPlainNumber(QStringLiteral("^\\s*-?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));

// Sets exactly one of value and refusal. The checks go from form to range, so each text gets the
// message that fits: "" asks for input, "1.2.3" is not a number, "-5" is negative, "1000000000" is
// too large, while 999999999 itself passes.
NumberInput readNumber(const QString& text, const QString& field) {
    NumberInput in;
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        in.refusal = QStringLiteral("请输入%1！").arg(field);
        return in;
    }
    double v = 0;
    bool ok = kPlainNumber.match(t).hasMatch();
    if (ok) {
        try {
            // A text can fit the pattern and still fail to convert; it then gets the same refusal
            // as letters do.
            v = parseFloat(t);
        } catch (const ConversionError&) {
            ok = false;
        }
    }
    if (!ok) {
        in.refusal = QStringLiteral("%1“%2”不是有效的数字，请重新输入！").arg(field, t);
        return in;
    }
    if (v < 0) {
        in.refusal = QStringLiteral("%1不能为负数！").arg(field);
        return in;
    }
    if (v > kMaxLineNumber) {
        in.refusal = QStringLiteral("%1太大了，不能超过%2！").arg(field, formatNumber(kMaxLineNumber));
        return in;
    }
    in.value = v;
    return in;
}

// Closes the query first so that it runs again with the new code. A code without a row gives a
// state of zeros, not an error.
StockState readProduct(const QString& code) {
    db::DataSet& q = *qmsvkrDMForm->ADOQ_cpbhxx;
    q.close();
    q.setParam(QStringLiteral("cpbh"), code);
    q.open();
    StockState s;
    if (!q.isEmpty()) {
        s.quantity = q.asDouble(QStringLiteral("库存数量"));
        s.value = q.asDouble(QStringLiteral("库存总价"));
        s.cost = q.asDouble(QStringLiteral("成本价"));
    }
    q.close();
    return s;
}

} // namespace

// Built on the first call and alive until the program ends, so callers may keep the reference, as
// the document window does.
const DocumentKind& DocumentKind::stockIn() {
    static const DocumentKind k{Direction::In, docnumber::StockIn, QStringLiteral("入库单号"),
                                QStringLiteral("产品入库"),
                                {QStringLiteral("产品进货"), QStringLiteral("产品报溢"), QStringLiteral("产品还货"),
                                 QStringLiteral("其它入库")}};
    return k;
}

const DocumentKind& DocumentKind::stockOut() {
    static const DocumentKind k{Direction::Out, docnumber::StockOut, QStringLiteral("出库单号"),
                                QStringLiteral("产品出库"),
                                {QStringLiteral("产品退货"), QStringLiteral("产品报损"), QStringLiteral("产品借货"),
                                 QStringLiteral("其它出库")}};
    return k;
}

// Each call makes a new LineSet over the one dataset of the data module, so all callers see the
// same rows and the same current row. The data module must exist.
LineSet DocumentLines() {
    return LineSet(qmsvkrDMForm->ADODS_tmphd, QStringLiteral("临时货单"),
                   {QStringLiteral("行号"), QStringLiteral("金额")});
}

LineSet PickedLines() {
    return LineSet(qmsvkrDMForm->ADODS_tmpxzhd, QStringLiteral("临时新增货单"),
                   {QStringLiteral("行号"), QStringLiteral("金额")});
}

// Infinity and NaN come back unchanged, for the caller to deal with. For 0.1 + 0.2 − 0.3, about
// 5.5e-17, the scaled value is about 5.5e-11, which rounds to 0. The last step turns −0 into 0,
// since −0 == 0 holds.
double RoundQuantity(double q) {
    if (!std::isfinite(q))
        return q;
    const double r = double(std::rintl((long double)q * (long double)kQuantityScale) / (long double)kQuantityScale);
    return r == 0 ? 0.0 : r;
}

double LineAmount(double quantity, double price) { return RoundMoney(quantity, price); }

// Written as "not above the limit" so that a NaN, for which the comparison is false, is refused as
// well.
QString AmountRefusal(double amount) {
    if (amount <= kMaxLineNumber)
        return QString();
    return QStringLiteral("金额太大了，不能超过%1！").arg(formatNumber(kMaxLineNumber));
}

// Rounds after the checks, so a small positive entry can become 0: "0.0000004" passes as 0 here.
NumberInput ReadQuantity(const QString& text) {
    NumberInput in = readNumber(text, QStringLiteral("数量"));
    if (in.value)
        in.value = RoundQuantity(*in.value);
    return in;
}

// Tests the rounded value, so "0.0000004" is refused just like "0".
NumberInput ReadLineQuantity(const QString& text) {
    NumberInput in = ReadQuantity(text);
    if (in.value && *in.value == 0)
        return {std::nullopt, kZeroQuantityText};
    return in;
}

NumberInput ReadPrice(const QString& text) {
    NumberInput in = readNumber(text, QStringLiteral("单价"));
    if (in.value)
        in.value = RoundMoney(*in.value);
    return in;
}

// Example: 10 units worth 100 at cost 10, plus 5 units for 80, give 15 units worth 180 at cost 12.
// Taking out 5 for 75 leaves 10 units worth 105 at cost 10.5: a stock-out takes its own amount off
// the value and so moves the cost too. Taking out all 15 leaves the quantity 0 and the cost at 12.
StockState ApplyLine(const StockState& before, Direction direction, double quantity, double amount) {
    const double sign = direction == Direction::In ? 1.0 : -1.0;
    StockState after;
    after.quantity = RoundQuantity(before.quantity + sign * quantity);
    after.value = RoundMoney(before.value + sign * amount);
    after.cost = before.cost;
    // Held to millionths, a quantity that is not 0 is at least 0.000001, so
    // the ratio stays finite; a value too large for it keeps the old cost.
    if (after.quantity != 0) {
        const double c = RoundCostRatio(after.value, after.quantity);
        if (std::isfinite(c))
            after.cost = c;
    }
    return after;
}

// A closed line set gives an empty list, which SaveDocument() refuses with kNoLines.
QList<DocumentLine> LinesOf(const LineSet& lines) {
    QList<DocumentLine> out;
    if (!lines.isOpen())
        return out;
    db::DataSet& ds = *lines.dataSet();
    db::DataSet::Walk walk(ds); // the document's grid stays on its row
    for (ds.first(); !ds.eof(); ds.next()) {
        DocumentLine l;
        l.code = ds.asString(QStringLiteral("产品编号"));
        l.name = ds.asString(QStringLiteral("产品名称"));
        l.unit = ds.asString(QStringLiteral("单位"));
        l.spec = ds.asString(QStringLiteral("规格"));
        l.price = ds.asDouble(QStringLiteral("单价"));
        l.quantity = ds.asDouble(QStringLiteral("数量"));
        l.amount = ds.asDouble(QStringLiteral("金额"));
        l.remark = ds.asString(QStringLiteral("备注"));
        out << l;
    }
    return out;
}

// Closing before opening forces a new read of the table. Without a row in it, negative stock
// counts as not allowed.
bool NegativeStockAllowed() {
    db::DataSet& s = *qmsvkrDMForm->ADODS_xtcs;
    s.close();
    s.open();
    const bool allowed = !s.isEmpty() && s.asBool(QStringLiteral("允许负库存"));
    s.close();
    return allowed;
}

// The four texts go into one arg() call, which fills all places in one pass; with chained calls a
// "%3" inside a product name would be taken for a place.
QString ShortStockText(const QString& code, const QString& name, double stock, double wanted) {
    return QStringLiteral("产品“%1 %2”库存不足（现有库存 %3，出库数量 %4），系统不允许负库存，单据不能保存！")
        .arg(code, name, formatNumber(stock), formatNumber(wanted));
}

// The order of the passes is what keeps a refusal free of traces: every check, the number
// included, comes before the first insert. Errors from the database are not caught here.
SaveResult SaveDocument(const DocumentKind& kind, const DocumentHeader& header, const QList<DocumentLine>& lines,
                        bool allowNegativeStock) {
    SaveResult result;
    if (lines.isEmpty()) {
        result.refusal = kNoLines;
        return result;
    }

    db::Transaction tx(qmsvkrDMForm->mainADOC);
    // Every line against the stock as the lines before it left it, before
    // anything is written: a refusal must leave no trace.
    struct Step {
        // One entry per line, at the same index as the line, carrying the computed states over to
        // the writing pass.
        StockState before;
        StockState after;
    };
    QList<Step> steps;
    QHash<QString, StockState> current;
    for (const DocumentLine& l : lines) {
        const QString key = l.code.toCaseFolded(); // codes compare without case, as the database does
        // Only the first line of a product reads the table; later ones continue from the running
        // state. With 10 in stock and two lines taking out 6 each, the first leaves 4 and the
        // second would leave −2, so it is refused with 4 as the stock and 6 as the quantity
        // wanted.
        if (!current.contains(key))
            current.insert(key, readProduct(l.code));
        Step s;
        s.before = current.value(key);
        // The stored quantity is brought to millionths first, so the message and 变动前库存 show the
        // same figure the calculation used.
        s.before.quantity = RoundQuantity(s.before.quantity);
        s.after = ApplyLine(s.before, kind.direction, l.quantity, l.amount);
        // Reaching exactly 0 is allowed. A stock-in is never stopped here, even when the stock
        // stays below zero after it.
        if (kind.direction == Direction::Out && !allowNegativeStock && s.after.quantity < 0) {
            result.refusal = ShortStockText(l.code, l.name, s.before.quantity, l.quantity);
            return result;
        }
        current.insert(key, s.after);
        steps << s;
    }

    // Made and registered inside the transaction: no other save can take
    // the same number, and a save that fails leaves its number unused.
    const QDate day = header.when.date();
    const QString number = DocumentNumber(qmsvkrDMForm->mainADOC, kind.prefix, day);
    if (number.isEmpty()) {
        result.refusal = DocumentNumberExhaustedText();
        return result;
    }
    // A table name cannot be a bound parameter, so it is put into the statement text; it comes
    // from the DocumentKind and not from anything typed.
    qmsvkrDMForm->execChange(QStringLiteral("insert into [%1] ([日期],[单据号]) values (:rq,:djh)").arg(kind.registerName),
                             {{QStringLiteral("rq"), day}, {QStringLiteral("djh"), number}});
    qmsvkrDMForm->execChange(kInsertHeader, {{QStringLiteral("djh"), number},
                                             {QStringLiteral("rq"), header.when},
                                             {QStringLiteral("yfje"), header.total},
                                             {QStringLiteral("sfje"), header.total},
                                             {QStringLiteral("crlx"), header.movement},
                                             {QStringLiteral("ywlx"), kind.businessType},
                                             {QStringLiteral("czy"), header.operatorName},
                                             {QStringLiteral("bz"), header.remark.trimmed()}});
    // Must keep the order of the first pass: a product on two lines is updated twice, and the
    // later update has to be the one that stays. In 变动前库存 the second line then shows the stock the
    // first one left.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const DocumentLine& l = lines[i];
        const Step& s = steps[i];
        qmsvkrDMForm->execChange(kInsertLine, {{QStringLiteral("djh"), number},
                                               {QStringLiteral("cpbh"), l.code},
                                               {QStringLiteral("cpmc"), l.name},
                                               {QStringLiteral("dw"), l.unit},
                                               {QStringLiteral("gg"), l.spec},
                                               {QStringLiteral("dj"), l.price},
                                               {QStringLiteral("sl"), l.quantity},
                                               {QStringLiteral("je"), l.amount},
                                               {QStringLiteral("bz"), l.remark},
                                               {QStringLiteral("bdkc"), s.before.quantity}});
        qmsvkrDMForm->execChange(kUpdateStock, {{QStringLiteral("kcsl"), s.after.quantity},
                                                {QStringLiteral("kczj"), s.after.value},
                                                {QStringLiteral("cbj"), s.after.cost},
                                                {QStringLiteral("cpbh"), l.code}});
    }
    // saved and number are set only after the commit, so a commit that throws never reports a
    // saved document.
    tx.commit();
    result.saved = true;
    result.number = number;
    return result;
}

} // namespace stock
