/*
 * Checks a new member and writes a member's record with the rows that belong to it. CheckNewMember
 * only reads and is meant to run before SaveMember, which does not repeat its tests. SaveMember
 * opens a transaction, branches to insertMember or updateMember, then writes the care plan and
 * photos for both cases and commits. On an add, the sessions, payments, commissions and points
 * come first and the member row last, because that row stores the points result. The helpers share
 * the data sets of the data module, setting their parameters before opening them.
 */
#include "members/membersave.h"

#include <QDateTime>
#include <QVariantMap>
#include <optional>

#include "members/cardtables.h"
#include "members/memberrules.h"
#include "platform/db/dataset.h"
#include "platform/format/money.h"
#include "platform/security/passwords.h"
#include "settings/commissionrules.h"
#include "settings/packagerules.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"

namespace membersave {

namespace {

// Used for the card payment, the package payment and the balance journal row of a new member
// alike.
const QString kCardFeeRemark = QStringLiteral("添加会员时办卡交费");

// The parameters come from two places: personalData supplies those shared with the update, and
// insertMember adds the ones written on an add only. Each name here has to be bound by one of
// them.
const QString kInsertMember = QStringLiteral(
    "insert into [会员信息] ([会员卡号],[会员姓名],[性别],[会员类型],[卡内余额],[已消费金额],[积分],[身高(cm)],[体重(kg)],"
    "[年龄],[会员生日],[永久会员],[到期日期],[售价],[禁用],[联系电话],[地址],[办理时间],[备注],[套餐编号],[皮肤状况],"
    "[减肥情况],[会员密码],[会员顾问],[信息来源],[腰围开始],[腰围结束],[腹围开始],[腹围结束],[臂围左开始],[臂围左结束],"
    "[臂围右开始],[臂围右结束],[臀围开始],[臀围结束],[腿围左开始],[腿围左结束],[腿围右开始],[腿围右结束],[余额累计],"
    "[累计交费],[最后一次消费时间])"
    " values(:hykh,:hyxm,:xb,:hylx,:knye,:xfje,:jf,:sg,:tz,:nl,:hysr,:yjhy,:dqrq,:sj,:jy,:lxdh,:dz,:blsj,:bz,:tcbh,"
    ":pfzk,:jfqk,:hymm,:hygw,:xxly,:ywks,:ywjs,:fwks,:fwjs,:bwzks,:bwzjs,:bwyks,:bwyjs,:twks,:twjs,:twzks,:twzjs,"
    ":twyks,:twyjs,:yelj,:ljjf,:xfsj)");
// The personal data a modify may change; the password only when it was typed in.
const QString kUpdateMember = QStringLiteral(
    "update [会员信息] set [会员姓名]=:hyxm,[性别]=:xb,[身高(cm)]=:sg,[体重(kg)]=:tz,[年龄]=:nl,[会员生日]=:hysr,"
    "[永久会员]=:yjhy,[到期日期]=:dqrq,[联系电话]=:lxdh,[地址]=:dz,[备注]=:bz,[皮肤状况]=:pfzk,[减肥情况]=:jfqk,"
    "%1[会员顾问]=:hygw,[信息来源]=:xxly,[腰围开始]=:ywks,[腰围结束]=:ywjs,[腹围开始]=:fwks,[腹围结束]=:fwjs,"
    "[臂围左开始]=:bwzks,[臂围左结束]=:bwzjs,[臂围右开始]=:bwyks,[臂围右结束]=:bwyjs,[臀围开始]=:twks,[臀围结束]=:twjs,"
    "[腿围左开始]=:twzks,[腿围左结束]=:twzjs,[腿围右开始]=:twyks,[腿围右结束]=:twyjs where [会员卡号]=:hykh");
const QString kInsertPayment = QStringLiteral(
    "insert into [会员交费] ([会员卡号],[交费日期],[交费类型],[应付金额],[实付金额],[赠送金额],[优惠金额],[实际到账],"
    "[欠款金额],[现金],[信用卡],[代金券],[储值卡],[经办员工],[操作员],[备注],[支付宝],[微信])"
    " values(:hykh,:jfrq,:jflx,:yfje,:sfje,:zsje,:yhje,:sjdz,:qkje,:xj,:xyk,:djq,:czk,:jbyg,:czy,:bz,:zfb,:wx)");
const QString kInsertSessions = QStringLiteral(
    "insert into [会员套餐] ([会员卡号],[项目编号],[剩余次数],[周期(天)],[备注]) values(:hykh,:xmbh,:sycs,:zq,:bz)");
const QString kInsertCarePlan = QStringLiteral(
    "insert into [会员护理计划] ([会员卡号],[护理项目名称],[护理内容]) values(:hykh,:xmmc,:hlnr)");
const QString kInsertPhoto = QStringLiteral(
    "insert into [会员照片] ([会员卡号],[序号],[照片路径],[简要说明],[详细说明]) values(:hykh,:xh,:zplj,:jysm,:xxsm)");

// Parameters of the girths, in the order of the page (start row, then end row).
const char* const kGirthParams[14] = {"ywks", "fwks", "bwzks", "bwyks", "twks", "twzks", "twyks",
                                      "ywjs", "fwjs", "bwzjs", "bwyjs", "twjs", "twzjs", "twyjs"};
TqmsvkrDMForm& dm() { return *qmsvkrDMForm; }

// The consultant's number and type ("" when the name is not found).
struct Employee {
    QString number, type;
};
// The values are copied out before the data set is closed. An unknown name yields empty strings
// rather than an error, so the commission lookup that follows runs with an empty employee type.
Employee findEmployee(const QString& name) {
    db::DataSet& ds = *dm().ADOQ_ygxmxx;
    ds.setParam(QStringLiteral("ygxm"), name);
    ds.open();
    Employee e;
    if (!ds.isEmpty())
        e = {ds.asString(QStringLiteral("员工编号")), ds.asString(QStringLiteral("员工类型"))};
    ds.close();
    return e;
}

// A consultant's sale commission, journaled when it pays anything.
void payConsultant(const MemberRecord& m, const Employee& e, const QString& kind, const QString& code,
                   const QString& itemName, double base, const QString& journalKind) {
    // The commission depends on the kind of sale, the code of the item sold, the consultant's type
    // and the base amount. The same base is later journaled as the performance.
    const Commission c = CommissionAmount(dm().mainADOC, kind, code, e.type, base, CommissionPair::Turn);
    // A zero commission leaves no journal row, so a missing row means nothing was earned.
    if (c.amount == 0)
        return;
    LogCommission(e.number, journalKind, code, itemName, base, 1, c.method, QString(), c.amount,
                  CommissionRemark(e.type, c.method, c.percentage, c.amount, m.name, m.card));
}

// The full paid amount is booked as cash; the other means of payment, the discount and the debt
// are written as 0. The due, gift and credited amounts are independent arguments, and nothing here
// checks that they add up.
void insertPayment(const QString& card, const QString& kind, double due, double paid, double gift, double credited) {
    dm().execChange(kInsertPayment, {{QStringLiteral("hykh"), card},
                                     {QStringLiteral("jfrq"), QDateTime::currentDateTime()},
                                     {QStringLiteral("jflx"), kind},
                                     {QStringLiteral("yfje"), RoundMoney(due)},
                                     {QStringLiteral("sfje"), RoundMoney(paid)},
                                     {QStringLiteral("zsje"), RoundMoney(gift)},
                                     {QStringLiteral("yhje"), 0.0},
                                     {QStringLiteral("sjdz"), RoundMoney(credited)},
                                     {QStringLiteral("qkje"), 0.0},
                                     {QStringLiteral("xj"), RoundMoney(paid)},
                                     {QStringLiteral("xyk"), 0.0},
                                     {QStringLiteral("djq"), 0.0},
                                     {QStringLiteral("czk"), 0.0},
                                     {QStringLiteral("jbyg"), QString()},
                                     {QStringLiteral("czy"), CurrentOperator()},
                                     {QStringLiteral("bz"), kCardFeeRemark},
                                     {QStringLiteral("zfb"), 0.0},
                                     {QStringLiteral("wx"), 0.0}});
}

// The package's sessions, one row an item.
void insertSessions(const MemberRecord& m) {
    // The parameter is set while the data set is closed, so that the open that follows runs for
    // this member's package.
    db::DataSet& items = *dm().ADOQ_tcbhmx;
    items.close();
    items.setParam(QStringLiteral("tcbh"), m.packageCode);
    items.open();
    db::DataSet::Walk walk(items); // the package grid stays on its row
    for (int r = 0; r < items.recordCount(); ++r) {
        // Record numbers count from 0 here, so the loop ends at recordCount() - 1. A package
        // without items writes no rows.
        items.setRecNo(r);
        dm().execChange(kInsertSessions, {{QStringLiteral("hykh"), m.card},
                                          {QStringLiteral("xmbh"), items.asString(QStringLiteral("项目编号"))},
                                          {QStringLiteral("sycs"), items.asInt(QStringLiteral("服务次数"))},
                                          {QStringLiteral("zq"), items.asInt(QStringLiteral("周期"))},
                                          {QStringLiteral("bz"), items.asString(QStringLiteral("备注"))}});
    }
}

// The card type's number, the code of its commission rules.
QString cardTypeCode(const QString& cardType) {
    db::DataSet& type = *dm().ADOQ_hykmcxx;
    type.setParam(QStringLiteral("hykmc"), cardType);
    type.open();
    const qint64 typeId = type.isEmpty() ? 0 : type.asInt(QStringLiteral("编号"));
    type.close();
    return QString::number(typeId);
}

// Both the insert and the update bind this map, so a key added here needs a matching parameter in
// both statements. The expiry of a permanent member is written as null, which clears any earlier
// date when a member is modified.
QVariantMap personalData(const MemberRecord& m) {
    QVariantMap personal{
        {QStringLiteral("hykh"), m.card},
        {QStringLiteral("hyxm"), m.name},
        {QStringLiteral("xb"), m.gender},
        {QStringLiteral("sg"), m.height},
        {QStringLiteral("tz"), m.weight},
        {QStringLiteral("nl"), m.age},
        {QStringLiteral("hysr"), m.birthday},
        {QStringLiteral("yjhy"), m.permanent},
        {QStringLiteral("dqrq"), m.permanent ? QVariant() : QVariant(m.expiry)},
        {QStringLiteral("lxdh"), m.phone},
        {QStringLiteral("dz"), m.address},
        {QStringLiteral("bz"), m.remark},
        {QStringLiteral("pfzk"), m.bodyCondition},
        {QStringLiteral("jfqk"), m.habits},
        {QStringLiteral("hygw"), m.consultant},
        {QStringLiteral("xxly"), m.source},
    };
    // The position alone links a value to its column: index 0 is the waist at the start and index
    // 7 the waist at the end. Reordering kGirthParams or the girths array on its own would put
    // measurements in the wrong columns.
    for (int i = 0; i < 14; ++i)
        personal.insert(QString::fromLatin1(kGirthParams[i]), m.girths[size_t(i)]);
    return personal;
}

// Must run inside the transaction of SaveMember, since it writes rows for the card number before
// the member row itself exists.
void insertMember(const MemberRecord& m, const QString& passwordValue) {
    if (m.packageCode != kNoPackage)
        insertSessions(m);
    // Looked up once, when a commission first needs it.
    std::optional<Employee> employee;
    // Both commissions can need the same employee; the optional keeps the first result so that the
    // second call does not query again. A name that was not found is remembered too.
    const auto consultant = [&]() -> const Employee& {
        if (!employee)
            employee = findEmployee(m.consultant);
        return *employee;
    };
    // The card's stored value, its journal row and the consultant's card commission.
    if (m.cardValue != 0) {
        // Example: a card worth 1000 sold for 800 books 1000 due, 800 paid, a gift of 200 and 1000
        // credited. The gift cannot go below zero once CheckNewMember has passed.
        insertPayment(m.card, QStringLiteral("储值卡交费"), m.cardValue, m.paid, m.cardValue - m.paid, m.cardValue);
        // The balance and sessions before the change are 0, because the card is new.
        LogBalanceChange(m.card, QStringLiteral("储值卡交费"), QString(), m.cardValue, 0, 0, 0, 0, 0, kCardFeeRemark);
        // The commission is based on the money paid, not on the card's value: 800 in the example
        // above, so the gift earns the consultant nothing.
        if (!m.consultant.isEmpty())
            payConsultant(m, consultant(), commission::KindCard, cardTypeCode(m.cardType), m.cardType, m.paid,
                          QStringLiteral("会员卡销售提成"));
    }
    // The package's payment and commission.
    if (m.packagePrice != 0) {
        // The package price is due and paid in full, with nothing credited, because a package buys
        // sessions and does not raise the card balance.
        insertPayment(m.card, QStringLiteral("套餐续费"), m.packagePrice, m.packagePrice, 0, 0);
        if (!m.consultant.isEmpty())
            payConsultant(m, consultant(), commission::KindPackage, m.packageCode, m.packageName,
                          m.packagePrice, QStringLiteral("套餐销售提成"));
    }
    // Only the package price earns points; the money paid for the card does not count. A new
    // member starts from 0 points and 0 carry, and a price of 0 writes no points row.
    const PointsResult points = ComputePoints(m.card, 0, 0, m.birthday, m.packagePrice);

    // The add-only values are merged into the personal data. The total paid is the card payment
    // plus the package price, so 800 and 300 give 1100, while the balance takes the card's full
    // value. The last consumption time stays null until there is one.
    QVariantMap row = personalData(m);
    row.insert(QVariantMap{{QStringLiteral("hylx"), m.cardType},
                           {QStringLiteral("knye"), m.cardValue},
                           {QStringLiteral("xfje"), 0.0},
                           {QStringLiteral("jf"), points.total},
                           {QStringLiteral("sj"), m.paid},
                           {QStringLiteral("jy"), false},
                           {QStringLiteral("blsj"), QDateTime::currentDateTime()},
                           {QStringLiteral("tcbh"), m.packageCode},
                           {QStringLiteral("hymm"), passwordValue},
                           {QStringLiteral("yelj"), RoundMoney(points.carry)},
                           {QStringLiteral("ljjf"), RoundMoney(m.paid + m.packagePrice)},
                           {QStringLiteral("xfsj"), QVariant()}});
    dm().execChange(kInsertMember, row);
}

// Card type, balance, points and package are not touched here, so changes to those fields of the
// record have no effect on a modify.
void updateMember(const MemberRecord& m, const QString& passwordValue) {
    QVariantMap row = personalData(m);
    QString passwordColumn;
    // The parameter is bound only when its column is in the statement, so the two have to be added
    // together. An edited but empty password overwrites the old one with an empty value.
    if (m.passwordEdited) {
        passwordColumn = QStringLiteral("[会员密码]=:hymm,");
        row.insert(QStringLiteral("hymm"), passwordValue);
    }
    // The inserted text ends with a comma because it stands in front of the next column; when it
    // is empty the statement closes up without it.
    dm().execChange(kUpdateMember.arg(passwordColumn), row);
    // Old care plan and photo rows are removed so that SaveMember can insert the record's lists
    // afresh. The record must therefore carry the complete lists: an empty list deletes what was
    // stored.
    dm().execChange(QStringLiteral("delete from [会员护理计划] where [会员卡号]=:hykh"), {{QStringLiteral("hykh"), m.card}});
    dm().execChange(QStringLiteral("delete from [会员照片] where [会员卡号]=:hykh"), {{QStringLiteral("hykh"), m.card}});
}

} // namespace

// The tests run in a fixed order and the first failure is returned, so the user sees one message
// at a time. An empty result means the save may go ahead.
std::optional<Refusal> CheckNewMember(const MemberRecord& m) {
    if (cards::isReservedCardNumber(m.card))
        return Refusal{cards::kReservedCardMessage, Refusal::Field::Card, false};
    db::DataSet& existing = *dm().ADOQ_hykhxx;
    existing.setParam(QStringLiteral("hykh"), m.card);
    existing.open();
    // The taken number is the one refusal marked to be shown as an error; the others are warnings.
    if (!existing.isEmpty())
        return Refusal{QStringLiteral("重复的会员卡号！"), Refusal::Field::Card, true};
    // Equal amounts pass: a value of 500 with 500 paid is accepted, with 600 paid it is refused.
    if (m.cardValue < m.paid)
        return Refusal{QStringLiteral("交费金额不能高于卡内金额！"), Refusal::Field::Paid, false};
    // A package that lost one of its items since it was saved would be
    // sold at its full price without that item's sessions.
    if (m.packageCode != kNoPackage) {
        const QString refusal = PackageSaleRefusal(dm().mainADOC, m.packageCode, m.packageName);
        if (!refusal.isEmpty())
            return Refusal{refusal, Refusal::Field::Package, false};
    }
    return std::nullopt;
}

// The password is hashed before the transaction opens, because Argon2id is slow by design and
// would otherwise hold the transaction open. An empty password stays empty instead of being
// hashed.
void SaveMember(const MemberRecord& m) {
    // Every row of one save is written or none: a failure half way leaves
    // no member without his payments, nor payments without their member.
    const QString passwordValue = m.password.isEmpty() ? QString() : passwords::hash(m.password);
    db::Transaction transaction(dm().mainADOC);
    if (m.adding)
        insertMember(m, passwordValue);
    else
        updateMember(m, passwordValue);
    // Shared by both branches: a new member has no earlier rows, and updateMember has just deleted
    // those of an existing one.
    for (const CarePlanLine& line : m.carePlan)
        dm().execChange(kInsertCarePlan,
                        {{QStringLiteral("hykh"), m.card}, {QStringLiteral("xmmc"), line.item}, {QStringLiteral("hlnr"), line.content}});
    // The stored number is the position in the list, starting at 0, so the order of the photos is
    // kept.
    for (int i = 0; i < m.photos.size(); ++i)
        dm().execChange(kInsertPhoto, {{QStringLiteral("hykh"), m.card},
                                       {QStringLiteral("xh"), i},
                                       {QStringLiteral("zplj"), m.photos[i].path},
                                       {QStringLiteral("jysm"), m.photos[i].caption},
                                       {QStringLiteral("xxsm"), m.photos[i].description}});
    // Reached only when no statement above has thrown. New writes that belong to the save have to
    // go before this line.
    transaction.commit();
}

} // namespace membersave
