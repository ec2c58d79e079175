/*
 * Turns the scratch tables of the checkout into a booked or a pending bill within one database
 * transaction. BookConsumption reads the lines and the member, checks bill and payment, and only
 * then writes lines, commissions, stock, sessions, points, header and member; a refusal returns
 * before the commit. SuspendBill stores the lines and header alone, marked pending, and a later
 * booking replaces them under the same number. BookingReads carries stock and session counts from
 * the check into the writes, so several lines of one product add up.
 */
#include "checkout/booking.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QVariantMap>
#include <cmath>

#include "checkout/amounts.h"
#include "checkout/checkoutrules.h"
#include "members/memberrules.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "shared/coderules.h"
#include "shared/documentnumber.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"

namespace checkout {

namespace {

// Columns and values pair up by position, and each :name must be supplied under that name by
// insertLine. A new column needs a change in all three places.
const QString kInsertLine = QStringLiteral(
    "insert into [消费明细] ([消费单号],[消费类型],[项目编号],[项目名称],[原价],[折扣],[单价],[数量],[总额],[床位],[积分],"
    "[员工],[原编号],[促销方案]) values(:xfdh,:xflx,:xmbh,:xmmc,:yj,:zk,:dj,:sl,:ze,:cw,:jf,:yg,:ybh,:cxfa)");
const QString kInsertHeader = QStringLiteral(
    "insert into [会员消费] ([消费单号],[会员卡号],[消费日期],[优惠前],[优惠金额],[应收金额],[签单金额],[实收金额],[现金],"
    "[储值卡],[支付宝],[微信],[信用卡],[代金券],[欠款金额],[签单人],[所得积分],[操作员],[消费备注],[挂单])"
    " values(:xfdh,:hykh,:xfrq,:yhq,:yhje,:ysje,:qdje,:ssje,:xj,:czk,:zfb,:wx,:xyk,:djq,:qkje,:qdr,:sdjf,:czy,:xfbz,:gd)");
const QString kInsertFollowUp = QStringLiteral(
    "insert into [会员回访] ([会员卡号],[项目编号],[哪天做的],[回访日期],[回访描述],[回访员工],[标准回访日期]) "
    "values(:hykh,:xmbh,:ntzd,:hfrq,:hfms,:hfyg,:bzrq)");
const QString kInsertCare = QStringLiteral(
    "insert into [会员护理] ([会员卡号],[项目编号],[哪天做的],[标准护理日期]) values(:hykh,:xmbh,:ntzd,:bzrq)");
const QString kUpdateStock = QStringLiteral("update [产品信息] set [库存数量]=:kcsl where [产品编号]=:cpbh");
const QString kUpdateSessions =
    QStringLiteral("update [会员套餐] set [剩余次数]=:sycs where [会员卡号]=:hykh and [项目编号]=:xmbh");
const QString kUpdateMember = QStringLiteral(
    "update [会员信息] set [卡内余额]=:knye,[已消费金额]=:xfje,[积分]=:jf,[最后一次消费时间]=:xfsj where [会员卡号]=:hykh");
const QString kUpdateCarry = QStringLiteral("update [会员信息] set [余额累计]=:yelj where [会员卡号]=:hykh");
// Unlike kUpdateMember, this leaves the balance and the points of the walk-in row as they are.
const QString kUpdateWalkIn =
    QStringLiteral("update [会员信息] set [已消费金额]=:xfje,[最后一次消费时间]=:xfsj where [会员卡号]=:hykh");
const QString kDeleteLines = QStringLiteral("delete from [消费明细] where [消费单号]=:xfdh");
const QString kDeleteHeader = QStringLiteral("delete from [会员消费] where [消费单号]=:xfdh");
const QString kInsertReceipt = QStringLiteral(
    "insert into [临时结账单] ([编号],[项目名称],[员工],[单价],[次数],[合计],[剩余次数]) "
    "values(:bh,:xmmc,:yg,:dj,:cs,:hj,:sycs)");

const QString kServiceKind = QStringLiteral("护理消费");
const QString kProductKind = QStringLiteral("产品消费");
const QString kPackageKind = QStringLiteral("套餐消费");

TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }


// Both options stay off when the settings table has no row. With setOwnStock on, a set is taken
// from its own stock; with it off, its components are taken from theirs.
struct Settings {
    bool setOwnStock = false;  // [套装计算库存]
    bool negativeStock = false; // [允许负库存]
};

Settings readSettings() {
    Settings s;
    db::DataSet& ds = *dm().ADODS_xtcs;
    // Closed and opened again so that a change made to the settings since the last read is seen.
    ds.close();
    ds.open();
    if (!ds.isEmpty()) {
        s.setOwnStock = ds.asBool(QStringLiteral("套装计算库存"));
        s.negativeStock = ds.asBool(QStringLiteral("允许负库存"));
    }
    ds.close();
    return s;
}

// An unknown product has a stock of 0, so demand for it is refused unless negative stock is
// allowed.
double productStock(const QString& code) {
    db::DataSet& p = lookUp(dm().ADOQ_cpbhxx, {{QStringLiteral("cpbh"), code}});
    const double stock = p.isEmpty() ? 0.0 : p.asDouble(QStringLiteral("库存数量"));
    p.close();
    return stock;
}

QString productName(const QString& code, const QString& fallback) {
    db::DataSet& p = lookUp(dm().ADOQ_cpbhxx, {{QStringLiteral("cpbh"), code}});
    const QString name = p.isEmpty() ? fallback : p.asString(QStringLiteral("产品名称"));
    p.close();
    return name;
}

// A card without this item has 0 sessions, which makes drawing one fail the check.
int sessionsLeft(const QString& card, const QString& item) {
    db::DataSet& t = lookUp(dm().ADOQ_hytckhbhxx, {{QStringLiteral("hykh"), card}, {QStringLiteral("xmbh"), item}});
    const int left = t.isEmpty() ? 0 : int(t.asInt(QStringLiteral("剩余次数")));
    t.close();
    return left;
}

// The quantity is what one set contains, so callers multiply it by the number of sets.
struct Component {
    QString code;
    double quantity = 0;
};

// A set without component rows gives an empty list and then takes nothing from stock.
std::vector<Component> setComponents(const QString& setCode) {
    std::vector<Component> out;
    db::DataSet& c = lookUp(dm().ADOQ_tzcpxx, {{QStringLiteral("tzbh"), setCode}});
    for (c.first(); !c.eof(); c.next())
        out.push_back({c.asString(QStringLiteral("产品编号")), c.asDouble(QStringLiteral("数量"))});
    c.close();
    return out;
}

// What the product lines take from each product's stock, in the order met.
struct StockDemand {
    // QHash keeps no order, so the keys are listed separately; the refusal then names the first
    // short product in the order of the lines.
    QStringList order;
    QHash<QString, double> quantity;
    QHash<QString, QString> name;
    void add(const QString& code, const QString& label, double q) {
        const QString key = code.toLower(); // codes compare without case
        if (!quantity.contains(key)) {
            order << key;
            name[key] = label;
        }
        // A new key starts at 0. A line of 2 pieces and 3 sets holding 2 pieces each give 2 + 6 =
        // 8 for the same product.
        quantity[key] += q;
    }
};

// What one booking reads once and uses in both its check and its writes.
struct BookingReads {
    // Creating a BookingReads already runs the settings query, so the data module must exist by
    // then.
    Settings settings = readSettings();
    QHash<QString, std::vector<Component>> sets;
    // The reference points into the hash and may become invalid when another set is inserted.
    // Finish with one set's components before asking for the next.
    const std::vector<Component>& components(const QString& setCode) {
        auto it = sets.find(setCode);
        if (it == sets.end())
            it = sets.insert(setCode, setComponents(setCode));
        return *it;
    }
    // Each product's stock and each package item's sessions as the booking
    // leaves them, read once. Keyed as the code columns compare (NOCASE
    // folds ASCII letters only), so one key is one set of rows.
    static QString columnKey(const QString& code) {
        QString key = code;
        for (QChar& ch : key)
            if (ch >= u'A' && ch <= u'Z')
                ch = QChar(ch.unicode() + 32);
        return key;
    }
    QHash<QString, double> stock;
    // Returns a reference so that the booking can lower the remembered value. With 10 in stock, a
    // line of 3 writes 7, and a later line of 4 for the same product starts from 7 and writes 3.
    // Do not keep the reference across another call, since an insert may move the values.
    double& stockOf(const QString& code) {
        const QString key = columnKey(code);
        auto it = stock.find(key);
        if (it == stock.end())
            it = stock.insert(key, productStock(code));
        return *it;
    }
    QHash<QString, int> sessions; // of the bill's card
    // The card is not part of the key, so one BookingReads may serve only one card. As with
    // stockOf, the reference lets successive lines count down from one another.
    int& sessionsOf(const QString& card, const QString& item) {
        const QString key = columnKey(item);
        auto it = sessions.find(key);
        if (it == sessions.end())
            it = sessions.insert(key, sessionsLeft(card, item));
        return *it;
    }
};

// Adds up what the product lines need before anything is written, so that lines sharing a product
// are judged by their sum.
StockDemand stockDemand(const CheckoutLines& lines, BookingReads& reads) {
    StockDemand d;
    for (const ProductLine& p : lines.products) {
        // Two sets with 3 pieces of a component ask for 6 of that component and none of the set
        // itself. BookConsumption makes the same choice when it lowers the stock, and the two
        // conditions must stay alike.
        if (p.isSet && !reads.settings.setOwnStock) {
            for (const Component& c : reads.components(p.code))
                d.add(c.code, productName(c.code, c.code), p.count * c.quantity);
        } else {
            d.add(p.code, p.name, p.count);
        }
    }
    return d;
}

struct StaffRow {
    QString number, type, method, orderWay;
    double rate = 0, amount = 0;
};

// Finds the staff of a line by the kind text and the line's key, the same key that insertLine
// stores in [原编号]. A line without staff rows gives an empty list and so no commission.
std::vector<StaffRow> staffRows(const QString& kind, qint64 key) {
    std::vector<StaffRow> out;
    db::DataSet& s = lookUp(dm().ADOQ_tmpygtcxx, {{QStringLiteral("lb"), kind}, {QStringLiteral("bh"), key}});
    for (s.first(); !s.eof(); s.next())
        out.push_back({s.asString(QStringLiteral("员工编号")), s.asString(QStringLiteral("员工类型")),
                       s.asString(QStringLiteral("提成方式")), s.asString(QStringLiteral("点单方式")),
                       s.asDouble(QStringLiteral("提成比例(%)")), s.asDouble(QStringLiteral("提成金额"))});
    s.close();
    return out;
}

// One [提成明细] row per staff row of the line.
void logLineCommissions(const QString& staffKind, qint64 key, const QString& commissionKind, const QString& code,
                        const QString& name, double performance, int count, const BillInput& in) {
    // Each person is logged with the full performance of the line, not a share of it. The
    // commission is the amount per unit times the count: 3 units at 5 give 15.
    for (const StaffRow& r : staffRows(staffKind, key))
        LogCommission(r.number, commissionKind, code, name, performance, count, r.method, r.orderWay,
                      count * r.amount, CommissionRemark(r.type, r.method, r.rate, r.amount, in.name, in.card));
}

void insertLine(const QString& bill, const QString& kind, const QString& code, const QString& name, double listPrice,
                double factor, double price, int quantity, double amount, const QString& bed, int points,
                const QString& staff, qint64 key, const QString& promotion) {
    // Money is rounded to cents as it is stored, while the discount factor is written unrounded.
    dm().execChange(kInsertLine, {{QStringLiteral("xfdh"), bill},
                                  {QStringLiteral("xflx"), kind},
                                  {QStringLiteral("xmbh"), code},
                                  {QStringLiteral("xmmc"), name},
                                  {QStringLiteral("yj"), RoundMoney(listPrice)},
                                  {QStringLiteral("zk"), factor},
                                  {QStringLiteral("dj"), RoundMoney(price)},
                                  {QStringLiteral("sl"), quantity},
                                  {QStringLiteral("ze"), RoundMoney(amount)},
                                  {QStringLiteral("cw"), bed},
                                  {QStringLiteral("jf"), points},
                                  {QStringLiteral("yg"), staff},
                                  {QStringLiteral("ybh"), key},
                                  {QStringLiteral("cxfa"), promotion}});
}

// The lines of a bill as a pending bill and a booked bill store them alike.
// Returns Q, the total before discounts.
double insertBillLines(const QString& bill, const CheckoutLines& lines) {
    double before = 0;
    const auto priced = [&](const QString& kind, const PricedLine& l, const QString& bed) {
        insertLine(bill, kind, l.code, l.name, l.listPrice, l.factor, l.price, l.count, l.amount, bed, l.points,
                   l.staff, l.key(), l.promotion);
        // Uses the list price, not the discounted amount: 2 units listed at 100 add 200 even when
        // the line's amount is 160. The difference becomes the discount in the header.
        before += l.listPrice * l.count;
    };
    for (const ServiceLine& l : lines.services)
        priced(kServiceKind, l, l.bed);
    for (const ProductLine& l : lines.products)
        priced(kProductKind, l, QString());
    // Lines from which nothing is drawn are not stored. The others carry the drawn sessions as
    // their quantity, with prices of 0 and a factor of 1, so they add nothing to the total before
    // discounts.
    for (const PackageLine& l : lines.packages)
        if (l.drawn != 0)
            insertLine(bill, kPackageKind, l.code, l.name, 0, 1, 0, l.drawn, 0, l.bed, 0, l.staff, l.key(),
                       QStringLiteral("无"));
    return RoundMoney(before);
}

// Each service line, then each product line.
template <class Fn>
void forEachPriced(const CheckoutLines& lines, Fn fn) {
    for (const ServiceLine& l : lines.services)
        fn(l);
    for (const ProductLine& l : lines.products)
        fn(l);
}

// One scratch table in table order, a line a row: the keys here, the rest by fill.
template <class Line, class Fill>
std::vector<Line> readLines(const QString& name, const QString& table, Fill fill) {
    std::vector<Line> out;
    // Uses a dataset of its own, so the row position in the dataset behind a grid is not moved.
    // The order by [编号] makes the lines come out in the same sequence each time.
    db::DataSet ds(&dm().mainADOC, name, QStringLiteral("select * from [%1] order by [编号]").arg(table));
    ds.open();
    for (ds.first(); !ds.eof(); ds.next()) {
        Line l;
        l.id = ds.asInt(QStringLiteral("编号"));
        l.keptKey = ds.asInt(QStringLiteral("原编号"));
        fill(ds, l);
        out.push_back(l);
    }
    return out;
}

// The columns the service and product tables share, by their code, name and count columns.
void readPriced(const db::DataSet& ds, PricedLine& l, const QString& codeColumn, const QString& nameColumn,
                const QString& countColumn) {
    l.code = ds.asString(codeColumn);
    l.name = ds.asString(nameColumn);
    l.listPrice = ds.asDouble(QStringLiteral("原价"));
    // A missing factor means no discount. Read as 0 it would be stored as though the line were
    // free.
    l.factor = ds.isNull(QStringLiteral("折扣")) ? 1.0 : ds.asDouble(QStringLiteral("折扣"));
    l.price = ds.asDouble(QStringLiteral("优惠价"));
    l.count = int(ds.asInt(countColumn));
    l.amount = ds.asDouble(QStringLiteral("合计"));
    l.points = int(ds.asInt(QStringLiteral("积分")));
    l.promotion = ds.asString(QStringLiteral("促销方案"));
    l.ownPoints = ds.asBool(QStringLiteral("启用积分"));
    l.staff = ds.asString(QStringLiteral("员工"));
}

// The stored discount is the total before discounts less the receivable; the signed reduction has
// its own column. With 200 before, 160 receivable and 10 signed, the discount is 40 and the amount
// due 150. If 50 of that is debt, BookConsumption passes 100 as paidNow.
void insertHeader(const QString& bill, const BillInput& in, const QDateTime& now, double before, double paidNow,
                  const Payment& pay, int points, bool pending) {
    // The current operator is stored twice, as the one who signed and as the one who booked.
    const QString op = CurrentOperator();
    dm().execChange(kInsertHeader, {{QStringLiteral("xfdh"), bill},
                                    {QStringLiteral("hykh"), in.card},
                                    {QStringLiteral("xfrq"), now},
                                    {QStringLiteral("yhq"), before},
                                    {QStringLiteral("yhje"), RoundMoney(before - in.receivable)},
                                    {QStringLiteral("ysje"), RoundMoney(in.receivable)},
                                    {QStringLiteral("qdje"), RoundMoney(in.signedDiscount)},
                                    {QStringLiteral("ssje"), RoundMoney(paidNow)},
                                    {QStringLiteral("xj"), RoundMoney(pay.cash)},
                                    {QStringLiteral("czk"), RoundMoney(pay.storedValue)},
                                    {QStringLiteral("zfb"), RoundMoney(pay.alipay)},
                                    {QStringLiteral("wx"), RoundMoney(pay.wechat)},
                                    {QStringLiteral("xyk"), RoundMoney(pay.creditCard)},
                                    {QStringLiteral("djq"), RoundMoney(pay.voucher)},
                                    {QStringLiteral("qkje"), RoundMoney(pay.debt)},
                                    {QStringLiteral("qdr"), op},
                                    {QStringLiteral("sdjf"), points},
                                    {QStringLiteral("czy"), op},
                                    {QStringLiteral("xfbz"), in.remark.trimmed()},
                                    {QStringLiteral("gd"), pending}});
}

// The test for a finite value comes first, so NaN and infinity are never converted to cents.
bool negativeOrNotFinite(double x) { return !std::isfinite(x) || MoneyCents(x) < 0; }

} // namespace

// --- lines -------------------------------------------------------------------------

bool CheckoutLines::isEmpty() const {
    bool counted = false;
    // Either a count or an amount is enough, so a line with count 0 and an amount left on it still
    // makes the bill non-empty.
    forEachPriced(*this, [&](const PricedLine& l) { counted = counted || l.count != 0 || l.amount != 0; });
    if (counted)
        return false;
    for (const PackageLine& l : packages)
        if (l.drawn != 0)
            return false;
    return true;
}

// Reads from the database tables, not from the grids, so an edit in a grid must be posted before
// this is called to be included.
CheckoutLines ReadCheckoutLines() {
    CheckoutLines out;
    out.services = readLines<ServiceLine>(QStringLiteral("booking_services"), QStringLiteral("临时消费服务"),
                                          [](const db::DataSet& s, ServiceLine& l) {
        readPriced(s, l, QStringLiteral("项目编号"), QStringLiteral("项目名称"), QStringLiteral("次数"));
        l.bed = s.asString(QStringLiteral("床位"));
        // Both day counts may be 0, and the booking then creates no follow-up or care row for the
        // line.
        l.followUpDays = int(s.asInt(QStringLiteral("几天后回访")));
        l.careDays = int(s.asInt(QStringLiteral("几天护理一次")));
    });
    out.products = readLines<ProductLine>(QStringLiteral("booking_products"), QStringLiteral("临时消费产品"),
                                          [](const db::DataSet& p, ProductLine& l) {
        readPriced(p, l, QStringLiteral("产品编号"), QStringLiteral("产品名称"), QStringLiteral("数量"));
        l.isSet = p.asBool(QStringLiteral("套装"));
    });
    out.packages = readLines<PackageLine>(QStringLiteral("booking_packages"), QStringLiteral("临时消费套餐"),
                                          [](const db::DataSet& t, PackageLine& l) {
        l.code = t.asString(QStringLiteral("项目编号"));
        l.name = t.asString(QStringLiteral("项目名称"));
        // This count is a copy held in the scratch table and is used just for the receipt. The
        // check and the update of the sessions go through BookingReads::sessionsOf.
        l.left = int(t.asInt(QStringLiteral("卡内剩余次数")));
        l.drawn = int(t.asInt(QStringLiteral("本次消费次数")));
        l.bed = t.asString(QStringLiteral("床位"));
        l.unitPrice = t.asDouble(QStringLiteral("单价"));
        l.staff = t.asString(QStringLiteral("员工"));
    });
    return out;
}

// --- the bill ----------------------------------------------------------------------

double BillInput::amountDue() const { return RoundMoney(receivable - signedDiscount); }

// An unknown card returns the default values with exists false, which tells it apart from a member
// whose balance is 0. The dataset is closed before returning, so the result does not depend on it.
BillMember ReadBillMember(const QString& card) {
    BillMember m;
    db::DataSet& r = lookUp(dm().ADOQ_hykhxx, {{QStringLiteral("hykh"), card}});
    if (!r.isEmpty()) {
        m.exists = true;
        m.balance = r.asDouble(QStringLiteral("卡内余额"));
        m.consumed = r.asDouble(QStringLiteral("已消费金额"));
        m.points = int(r.asInt(QStringLiteral("积分")));
        m.birthday = r.asString(QStringLiteral("会员生日"));
        m.carry = r.asDouble(QStringLiteral("余额累计"));
        m.passwordHash = r.asString(QStringLiteral("会员密码"));
        m.phone = r.asString(QStringLiteral("联系电话"));
    }
    r.close();
    return m;
}

QString SignedOverLimitText(double limit) {
    return QStringLiteral("签单金额不能超过") + formatNumber(limit) + QStringLiteral("，请重新输入！");
}
QString ShortOfStockText(const QString& name) {
    return QStringLiteral("产品“") + name + QStringLiteral("”库存不足！");
}
QString ShortOfSessionsText(const QString& name) {
    return QStringLiteral("套餐项目“") + name + QStringLiteral("”剩余次数不足！");
}

double SignedLimit(const QString& operatorName) {
    return dm().changeAggregate(QStringLiteral("select [签单额度] from [操作人员] where [操作人员]=:czry"),
                                {{QStringLiteral("czry"), operatorName}});
}

bool IsPendingBill(const QString& billNumber) {
    return dm().changeAggregate(QStringLiteral("select count(*) from [会员消费] where [消费单号]=:xfdh and [挂单]<>0"),
                                {{QStringLiteral("xfdh"), billNumber}}) > 0;
}

namespace {

// Returns the first refusal, or an empty string when the bill may be booked. The cheap tests on
// the input come first and the queries later. The order also matters for the sums: counts must be
// known not to be negative, and totals to be finite, before they are compared.
QString checkBill(const BillInput& in, const CheckoutLines& lines, BookingReads& reads) {
    // A bill whose lines have counts but a total of 0 is refused as empty too, unless it draws
    // sessions.
    if (lines.isEmpty() || (MoneyCents(in.total) == 0 && in.sessions == 0))
        return kEmptyBillText;
    // Tested line by line, because a count of -1 on one line could cancel a 1 on another and still
    // give totals that agree.
    bool negative = false;
    forEachPriced(lines, [&](const PricedLine& l) { negative = negative || l.count < 0; });
    for (const PackageLine& l : lines.packages)
        negative = negative || l.drawn < 0;
    if (negative)
        return kNegativeCountText;
    for (double x : {in.total, in.receivable})
        if (negativeOrNotFinite(x))
            return kBadAmountText;
    // The header's money comes from the window's totals, the lines from the
    // scratch tables: both must tell the same bill.
    qint64 lineCents = 0;
    int drawnSessions = 0;
    forEachPriced(lines, [&](const PricedLine& l) { lineCents += MoneyCents(l.amount); });
    for (const PackageLine& l : lines.packages)
        drawnSessions += l.drawn;
    // Compared in whole cents, since sums of doubles drift: 0.1 + 0.2 is not exactly 0.3, while 10
    // + 20 cents is 30.
    if (lineCents != MoneyCents(in.total) || drawnSessions != in.sessions)
        return kLinesMismatchText;
    if (!std::isfinite(in.signedDiscount))
        return kBadAmountText;
    if (MoneyCents(in.signedDiscount) < 0)
        return kSignedNegativeText;
    // A reduction equal to the receivable is allowed and leaves 0 to pay.
    if (MoneyCents(in.signedDiscount) > MoneyCents(in.receivable))
        return kSignedOverBillText;
    // The limit is looked up only when something is signed, so an operator with a limit of 0 can
    // still book ordinary bills. A reduction equal to the limit passes.
    if (MoneyCents(in.signedDiscount) > 0) {
        const double limit = SignedLimit(CurrentOperator());
        if (MoneyCents(in.signedDiscount) > MoneyCents(limit))
            return SignedOverLimitText(limit);
    }
    // The pending bill may have been booked or deleted since it was resumed; booking it again
    // would then replace a finished bill.
    if (!in.pendingBill.isEmpty() && !IsPendingBill(in.pendingBill))
        return kNotPendingText;

    // When negative stock is allowed the demand is not computed at all, and the update may write a
    // stock below 0.
    if (!reads.settings.negativeStock) {
        const StockDemand d = stockDemand(lines, reads);
        for (const QString& key : d.order) {
            const double want = d.quantity.value(key);
            // The small tolerance absorbs rounding in fractional quantities: 3 times 0.1 comes out
            // slightly above 0.3 and must still fit a stock of 0.3. Testing for want above 0 lets
            // a line with count 0 pass even where the stock is already negative.
            if (want > 0 && want > reads.stockOf(key) + 1e-9)
                return ShortOfStockText(d.name.value(key));
        }
    }
    // Sessions of one item drawn on several lines count together.
    QHash<QString, int> drawn;
    QStringList order;
    QHash<QString, QString> names;
    for (const PackageLine& l : lines.packages) {
        if (l.drawn == 0)
            continue;
        const QString key = l.code.toLower();
        if (!drawn.contains(key)) {
            order << key;
            names[key] = l.name;
        }
        drawn[key] += l.drawn;
    }
    // With 3 sessions left, two lines of 2 pass one by one, but their sum of 4 is refused.
    for (const QString& key : order)
        if (drawn.value(key) > reads.sessionsOf(in.card, key))
            return ShortOfSessionsText(names.value(key));
    return QString();
}

} // namespace

// Starts from fresh reads, so it reflects the database at this moment. BookConsumption repeats the
// check with its own reads, because stock, sessions or lines may change in between.
QString CheckBill(const BillInput& in, const CheckoutLines& lines) {
    BookingReads reads;
    return checkBill(in, lines, reads);
}

// Checks the split of the payment against the amount due and returns an empty string when it fits.
// It relies on the amounts of the bill having passed checkBill, since it converts amountDue to
// cents without testing it for NaN.
QString CheckPayment(const BillInput& in, const BillMember& member) {
    const Payment& p = in.payment;
    // Each part is tested alone, because cash of 150 and a voucher of -50 would otherwise add up
    // to a valid 100.
    for (double x : {p.cash, p.storedValue, p.alipay, p.wechat, p.creditCard, p.voucher, p.debt})
        if (negativeOrNotFinite(x))
            return kNegativeAmountText;
    const qint64 due = MoneyCents(in.amountDue());
    if (due < 0)
        return kSignedOverBillText;
    const qint64 parts = MoneyCents(p.cash) + MoneyCents(p.storedValue) + MoneyCents(p.alipay) + MoneyCents(p.wechat) +
                         MoneyCents(p.creditCard) + MoneyCents(p.voucher) + MoneyCents(p.debt);
    // The parts must meet the amount due exactly, with debt counted as a part. For 150 due, 100 in
    // cash and 50 as debt fit; overpaid cash does not, so change must be taken off beforehand.
    if (parts != due)
        return kPaymentMismatchText;
    // Debt is accepted only if the user chose that way of paying, so a leftover value in the debt
    // field cannot book one.
    if (MoneyCents(p.debt) != 0 && in.way != PayWay::Debt)
        return kPaymentMismatchText;
    if (MoneyCents(p.storedValue) > 0) {
        if (in.card == WalkInCard)
            return kWalkInStoredValueText;
        if (MoneyCents(p.storedValue) > MoneyCents(member.balance))
            return kShortOfStoredValueText;
        // A member without a password is not asked for one. Otherwise the hash confirmed at the
        // checkout must equal the one just read, so a password changed meanwhile has to be
        // confirmed again.
        if (!member.passwordHash.isEmpty() && member.passwordHash != in.confirmedPasswordHash)
            return kPasswordNeededText;
    }
    return QString();
}

BookingResult BookConsumption(const BillInput& in) {
    BookingResult result;
    // Opened before the first read, so that the checks and the writes they permit belong to one
    // transaction. Each refusal below returns without reaching commit().
    db::Transaction tx(dm().mainADOC);
    const CheckoutLines lines = ReadCheckoutLines();
    const BillMember member = ReadBillMember(in.card);
    // Keeps the member's values from before the booking, which the updates below no longer show.
    result.before = member;
    BookingReads reads;
    result.refusal = checkBill(in, lines, reads);
    if (result.refusal.isEmpty())
        result.refusal = CheckPayment(in, member);
    if (!result.refusal.isEmpty())
        return result;

    // The bill number: a resumed bill keeps its own and is written again.
    QString bill = in.pendingBill;
    if (bill.isEmpty()) {
        bill = DocumentNumber(docnumber::Bill);
        // An empty number means that none could be drawn, and nothing has been written up to this
        // point.
        if (bill.isEmpty()) {
            result.refusal = DocumentNumberExhaustedText();
            return result;
        }
    } else {
        // The pending version is removed first; otherwise the inserts below would add a second set
        // of lines and a second header under the same number.
        dm().execChange(kDeleteLines, {{QStringLiteral("xfdh"), bill}});
        dm().execChange(kDeleteHeader, {{QStringLiteral("xfdh"), bill}});
    }
    result.billNumber = bill;

    // The time is taken once, so header, follow-ups and member row carry the same moment, and a
    // booking around midnight cannot mix two days.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate today = now.date();
    const PointsSettings points = PointsSettings::read();
    const bool walkIn = in.card == WalkInCard;
    BillPointsInput earned;

    // The returned total before discounts is needed later for the header, which is written only
    // once the points are known.
    const double before = insertBillLines(bill, lines);
    for (const ServiceLine& l : lines.services) {
        logLineCommissions(QStringLiteral("服务项目"), l.key(), QStringLiteral("项目服务提成"), l.code, l.name, l.amount,
                           l.count, in);
        // The row is created with its visit date, text and employee empty; just the target day is
        // known, so 7 days puts it one week after today.
        if (l.followUpDays != 0)
            dm().execChange(kInsertFollowUp,
                            {{QStringLiteral("hykh"), in.card},
                             {QStringLiteral("xmbh"), l.code},
                             {QStringLiteral("ntzd"), now},
                             {QStringLiteral("hfrq"), QVariant()},
                             {QStringLiteral("hfms"), QString()},
                             {QStringLiteral("hfyg"), QString()},
                             {QStringLiteral("bzrq"), today.addDays(l.followUpDays).toString(QStringLiteral("yyyy-MM-dd"))}});
        if (l.careDays != 0)
            dm().execChange(kInsertCare,
                            {{QStringLiteral("hykh"), in.card},
                             {QStringLiteral("xmbh"), l.code},
                             {QStringLiteral("ntzd"), now},
                             {QStringLiteral("bzrq"), today.addDays(l.careDays).toString(QStringLiteral("yyyy-MM-dd"))}});
        // The points of each line are summed, while the amount counts only for lines without
        // points of their own. With points switched off both stay 0.
        if (points.enabled) {
            earned.linePoints += l.points;
            if (!l.ownPoints)
                earned.serviceAmount += l.amount;
        }
    }
    for (const ProductLine& l : lines.products) {
        logLineCommissions(QStringLiteral("产品"), l.key(), QStringLiteral("产品销售提成"), l.code, l.name, l.amount,
                           l.count, in);
        // The same choice as in stockDemand, so what is taken here is what was checked there.
        if (l.isSet && !reads.settings.setOwnStock) {
            for (const Component& c : reads.components(l.code)) {
                // A reference into reads, so the next line using this component goes on from the
                // lowered stock. The new value is written as an absolute number, not as a
                // difference.
                double& stock = reads.stockOf(c.code);
                stock = stock - l.count * c.quantity;
                dm().execChange(kUpdateStock, {{QStringLiteral("kcsl"), stock}, {QStringLiteral("cpbh"), c.code}});
            }
        } else {
            double& stock = reads.stockOf(l.code);
            stock = stock - l.count;
            dm().execChange(kUpdateStock, {{QStringLiteral("kcsl"), stock}, {QStringLiteral("cpbh"), l.code}});
        }
        if (points.enabled) {
            earned.linePoints += l.points;
            if (!l.ownPoints)
                earned.productAmount += l.amount;
        }
    }
    const QString remark = QStringLiteral("消费单：") + bill;
    for (const PackageLine& l : lines.packages) {
        if (l.drawn == 0)
            continue;
        // A package line has no amount, so the performance is worked out from the unit price: 2
        // sessions at 80 give 160.
        logLineCommissions(QStringLiteral("套餐"), l.key(), QStringLiteral("套餐服务提成"), l.code, l.name,
                           l.unitPrice * l.drawn, l.drawn, in);
        int& sessions = reads.sessionsOf(in.card, l.code);
        // Copied before the reference is changed, because the journal takes the count before the
        // draw. From 10 sessions with 3 drawn, 7 is stored and 10 is logged.
        const int left = sessions;
        sessions = left - l.drawn;
        dm().execChange(kUpdateSessions, {{QStringLiteral("sycs"), sessions},
                                          {QStringLiteral("hykh"), in.card},
                                          {QStringLiteral("xmbh"), l.code}});
        LogBalanceChange(in.card, QStringLiteral("套餐消费"), l.name, 0, 0, 0, l.drawn, 0, left, remark);
    }

    // Points: the line points for the walk-in customer, else the whole rule
    // with its journal row (written also when the bill earns nothing).
    PointsResult pr;
    pr.points = earned.linePoints;
    // The result replaces the line points set above, so ComputeBillPoints must include them itself
    // through earned. The walk-in customer keeps the plain sum, which is 0 when points are off.
    if (!walkIn && points.enabled)
        pr = ComputeBillPoints(in.card, member.points, member.carry, member.birthday, bill, earned, today);
    result.points = pr.points;
    result.doubled = pr.doubled;

    const Payment& pay = in.payment;
    // Debt is part of the amount due but has not been received, so it is taken off what counts as
    // paid now.
    insertHeader(bill, in, now, before, in.amountDue() - pay.debt, pay, pr.points, false);

    if (!walkIn) {
        // The new values are computed from the member row read at the start, so nothing between
        // that read and this write may change the balance, the consumed amount or the points.
        // Consumption grows by the bill's total, not by the sum paid.
        dm().execChange(kUpdateMember, {{QStringLiteral("knye"), RoundMoney(member.balance - pay.storedValue)},
                                        {QStringLiteral("xfje"), RoundMoney(member.consumed + in.total)},
                                        {QStringLiteral("jf"), member.points + pr.points},
                                        {QStringLiteral("xfsj"), now},
                                        {QStringLiteral("hykh"), in.card}});
        // The carried remainder changes only if the points calculation was journaled; otherwise
        // the old value is written back.
        if (points.carry)
            dm().execChange(kUpdateCarry, {{QStringLiteral("yelj"), pr.journaled ? pr.carry : member.carry},
                                           {QStringLiteral("hykh"), in.card}});
        // The journal row gets the balance from before the deduction, as the package rows do with
        // their sessions.
        if (MoneyCents(pay.storedValue) != 0)
            LogBalanceChange(in.card, QStringLiteral("储值消费"), QString(), 0, pay.storedValue, 0, 0, member.balance, 0,
                             remark);
    } else {
        dm().execChange(kUpdateWalkIn, {{QStringLiteral("xfje"), RoundMoney(member.consumed + in.total)},
                                        {QStringLiteral("xfsj"), now},
                                        {QStringLiteral("hykh"), in.card}});
    }
    // Written before the commit, so the receipt lines belong to the same transaction as the bill.
    if (in.fillReceipt)
        WriteReceiptLines(lines);
    tx.commit();
    return result;
}

// --- pending bills ---------------------------------------------------------------------

SuspendResult SuspendBill(const BillInput& in) {
    SuspendResult result;
    db::Transaction tx(dm().mainADOC);
    const CheckoutLines lines = ReadCheckoutLines();
    // An empty bill comes back with neither a refusal nor a bill number, so callers must look at
    // billNumber to learn whether anything was stored.
    if ((MoneyCents(in.total) == 0 && in.sessions == 0) || lines.isEmpty())
        return result;
    if (in.remark.trimmed().isEmpty()) {
        result.refusal = kSuspendRemarkText;
        return result;
    }
    result.member = ReadBillMember(in.card);
    const QString bill = DocumentNumber(docnumber::Bill);
    if (bill.isEmpty()) {
        result.refusal = DocumentNumberExhaustedText();
        return result;
    }
    const double before = insertBillLines(bill, lines);
    // The pending header records the whole amount due, but no way of payment and no points. Stock,
    // sessions, commissions and the member row stay untouched until the bill is booked.
    insertHeader(bill, in, QDateTime::currentDateTime(), before, in.amountDue(), Payment{}, 0, true);
    if (in.fillReceipt)
        WriteReceiptLines(lines);
    tx.commit();
    result.billNumber = bill;
    return result;
}

QString DeletePendingBill(const QString& billNumber) {
    db::Transaction tx(dm().mainADOC);
    // Checked inside the transaction, right before the deletes, so that a bill that has been
    // booked meanwhile is kept.
    if (!IsPendingBill(billNumber))
        return kNotPendingText;
    dm().execChange(kDeleteLines, {{QStringLiteral("xfdh"), billNumber}});
    dm().execChange(kDeleteHeader, {{QStringLiteral("xfdh"), billNumber}});
    tx.commit();
    return QString();
}

// --- the receipt's lines ----------------------------------------------------------------

void WriteReceiptLines(const CheckoutLines& lines) {
    // The dataset is closed before its table is emptied and is not opened again here. Whoever
    // shows or prints the receipt must open it to see the new lines.
    dm().ADODS_tmpjzd->close();
    dm().execChange(QStringLiteral("delete from [临时结账单]"));
    // Price, amount and remaining sessions are passed as text, so that a column that does not
    // apply to a line can be left blank instead of showing 0.
    const auto row = [](qint64 id, const QString& name, const QString& staff, const QString& price, int count,
                        const QString& amount, const QString& left) {
        dm().execChange(kInsertReceipt, {{QStringLiteral("bh"), id},
                                         {QStringLiteral("xmmc"), name},
                                         {QStringLiteral("yg"), staff},
                                         {QStringLiteral("dj"), price},
                                         {QStringLiteral("cs"), count},
                                         {QStringLiteral("hj"), amount},
                                         {QStringLiteral("sycs"), left}});
    };
    forEachPriced(lines, [&](const PricedLine& l) {
        row(l.id, l.name, l.staff, formatNumber(l.price), l.count, formatNumber(l.amount), QString());
    });
    // Packages leave price and amount blank and show what remains after this bill: 10 sessions in
    // the scratch table with 3 drawn print as 7. Lines that draw nothing are left out, as they are
    // in the stored bill.
    for (const PackageLine& l : lines.packages)
        if (l.drawn != 0)
            row(l.id, l.name, l.staff, QString(), l.drawn, QString(), QString::number(l.left - l.drawn));
}

} // namespace checkout
