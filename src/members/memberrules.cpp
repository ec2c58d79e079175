/*
 * Turns purchases into loyalty points and writes the points, commission and balance journals of a
 * member, with helpers for the staff list and the birthday fields. ComputePoints and
 * ComputeBillPoints follow the same path: load the settings, cut the money into whole steps with
 * StepPoints, double the result when IsDoublePointsDay says so, then write one points row. They
 * return the new total and remainder but do not store them in the member's record; that is left to
 * the caller. The database work goes through the shared qmsvkrDMForm, which must exist before
 * these functions are called, except for the pure calculations and text builders. No transaction
 * is opened here, so a caller that needs several rows to stand or fall together has to open one.
 */
#include "members/memberrules.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QVariantMap>
#include <cmath>

#include "shared/session.h"
#include "shared/qmsvkrDM.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/ui/messages.h"
#include "shared/coderules.h"

namespace {

// The parameter names after the colon are the keys that writePointsRow binds, so a renamed
// parameter has to change in both places. The other two insert statements are tied to
// LogCommission and LogBalanceChange in the same way.
const QString kInsertPoints = QStringLiteral(
    "insert into [会员积分管理] ([会员卡号],[变动日期],[变动类型],[积分增加],[积分减少],[剩余积分],[操作员],[备注]) "
    "values(:hykh,:bdrq,:bdlx,:jfzj,:jfjs,:syjf,:czy,:bz)");
const QString kInsertCommission = QStringLiteral(
    "insert into [提成明细] ([员工编号],[日期],[提成类型],[项目编号],[项目名称],[业绩],[次数/数量],[提成方式],[点单方式],"
    "[提成金额],[操作员],[说明]) values(:ygbh,:rq,:tclx,:xmbh,:xmmc,:yj,:cs,:tcfs,:ddfs,:tcje,:czy,:sm)");
const QString kInsertBalance = QStringLiteral(
    "insert into [会员余额变动] ([会员卡号],[变动日期],[变动类型],[项目名称],[余额增加],[余额减少],[次数增加],[次数减少],"
    "[当时卡内余额],[当时剩余次数],[操作员],[备注]) "
    "values(:hykh,:bdrq,:bdlx,:xmmc,:yezj,:yejs,:cszj,:csjs,:knye,:sycs,:czy,:bz)");
const QString kStaffNames = QStringLiteral("select [员工姓名] from [员工信息] where [禁用]=0");

// CommissionRemark compares the method of a commission with these two texts character for
// character. Changing either one makes commissions of that method lose their remark.
const QString kPercentMethod = QStringLiteral("按比例提成(%)");
const QString kFixedMethod = QStringLiteral("按固定金额提成");

QDateTime now() { return QDateTime::currentDateTime(); }

// An unset or unreadable date becomes an empty string, which the text comparison in
// IsDoublePointsDay then sorts before any real day.
QString dayText(const db::DataSet& ds, const QString& field) {
    const QDateTime dt = ds.asDateTime(field);
    return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Points are only ever added through this helper: the decrease column is fixed at 0. The remaining
// value is the total after the addition, unlike LogBalanceChange, which records the state before.
void writePointsRow(const QString& card, const QString& kind, int points, int remaining, const QString& remark) {
    qmsvkrDMForm->execChange(kInsertPoints, {{QStringLiteral("hykh"), card},
                                             {QStringLiteral("bdrq"), now()},
                                             {QStringLiteral("bdlx"), kind},
                                             {QStringLiteral("jfzj"), points},
                                             {QStringLiteral("jfjs"), 0},
                                             {QStringLiteral("syjf"), remaining},
                                             {QStringLiteral("czy"), CurrentOperator()},
                                             {QStringLiteral("bz"), remark}});
}

// "%0.2d": at least two digits.
QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// Writes the "0" back into the edit, so the window shows the value that was actually checked. Text
// that is not a number leaves through the exception of parseInteger.
int readDigits(QLineEdit* edit) {
    if (edit->text().isEmpty())
        edit->setText(QStringLiteral("0"));
    return parseInteger(edit->text());
}

} // namespace

// --- points --------------------------------------------------------------------

PointsSettings PointsSettings::read() {
    PointsSettings s;
    db::DataSet& ds = *qmsvkrDMForm->ADODS_jfsz;
    // The data set is shared, so it is closed first to start the read from a known state, whatever
    // an earlier user left behind.
    ds.close();
    ds.open();
    // With no row the member defaults stay: enabled is false and the steps are 0, which makes both
    // point calculations stop early.
    if (!ds.isEmpty()) {
        s.enabled = ds.asBool(QStringLiteral("启用积分"));
        s.serviceStep = ds.asDouble(QStringLiteral("服务满元"));
        s.servicePoints = int(ds.asInt(QStringLiteral("服务积分")));
        s.productStep = ds.asDouble(QStringLiteral("产品满元"));
        s.productPoints = int(ds.asInt(QStringLiteral("产品积分")));
        s.packageStep = ds.asDouble(QStringLiteral("充值满元"));
        s.packagePoints = int(ds.asInt(QStringLiteral("充值积分")));
        s.carry = ds.asBool(QStringLiteral("余额累计"));
        s.birthdayDouble = ds.asBool(QStringLiteral("生日双倍积分"));
        s.dateDouble = ds.asBool(QStringLiteral("日期双倍积分"));
        s.doubleFrom = dayText(ds, QStringLiteral("双倍日期1"));
        s.doubleTo = dayText(ds, QStringLiteral("双倍日期2"));
    }
    ds.close();
    return s;
}

// Example: amount 250, carry 30, step 100, 5 points a step. The sum is 28000 fen and the step
// 10000 fen, so k = 2, giving 10 points and a carry of 80.00.
PointsStep StepPoints(double amount, double carry, double step, int perStep) {
    const qint64 sum = MoneyCents(amount + carry);
    const qint64 stepFen = MoneyCents(step);
    // Guards the division below. A step of zero fen earns nothing and the whole sum is handed back
    // as carry.
    if (stepFen == 0)
        return {0, sum / 100.0};
    const qint64 k = sum / stepFen; // C++ division truncates towards zero
    return {int(k * perStep), double(sum - k * stepFen) / 100.0};
}

// The two switches are alternatives, and a day that meets both still doubles once. The birthday
// must be in the zero-padded 'MM-dd' form that CheckBirthdayText returns.
bool IsDoublePointsDay(const PointsSettings& s, const QString& birthday, const QDate& today) {
    if (s.birthdayDouble && birthday == today.toString(QStringLiteral("MM-dd")))
        return true;
    if (s.dateDouble) {
        const QString day = today.toString(QStringLiteral("yyyy-MM-dd"));
        // Year-first, zero-padded texts sort in the same order as the dates, so a string
        // comparison is enough. An empty start lets any day up to the end match; an empty end
        // matches no day.
        return day >= s.doubleFrom && day <= s.doubleTo;
    }
    return false;
}

PointsResult ComputePoints(const QString& card, int points0, double carry0, const QString& birthday, double amount,
                           const QDate& today) {
    const PointsSettings s = PointsSettings::read();
    PointsResult r;
    r.carryOn = s.carry;
    r.total = points0;
    r.carry = carry0;
    // When one of these conditions fails, no journal row is written and the result keeps the old
    // points and carry, with journaled false.
    if (s.enabled && s.packageStep != 0 && amount != 0) {
        // With carrying switched off the step starts from 0, so an old remainder in carry0 cannot
        // add to this purchase.
        const PointsStep step = StepPoints(amount, s.carry ? carry0 : 0, s.packageStep, s.packagePoints);
        r.points = step.points;
        if (IsDoublePointsDay(s, birthday, today)) {
            // Only the points are doubled; the carried money stays as StepPoints left it. 10
            // points and a carry of 80 become 20 points and still 80.
            r.points *= 2;
            r.doubled = true;
        }
        r.total = points0 + r.points;
        if (s.carry)
            r.carry = step.carry;
        writePointsRow(card, QStringLiteral("套餐续费积分"), r.points, r.total, r.doubled ? kDoublePointsRemark : QString());
        r.journaled = true;
    }
    return r;
}

PointsResult ComputeBillPoints(const QString& card, int points0, double carry0, const QString& birthday,
                               const QString& billNumber, const BillPointsInput& lines, const QDate& today) {
    PointsResult r;
    r.total = points0;
    r.carry = carry0;
    // Leaves before the settings are read, so carryOn stays false and the caller is not told to
    // store a remainder for the walk-in card.
    if (card == WalkInCard)
        return r;
    const PointsSettings s = PointsSettings::read();
    r.carryOn = s.carry;
    if (!s.enabled)
        return r;
    // Points fixed on the lines join the sum before the doubling, so they are doubled along with
    // the step points.
    int p = lines.linePoints;
    // c is the running remainder in money, not points. It can therefore pass from the service step
    // to the product step even when the two steps have different sizes.
    double c = s.carry ? carry0 : 0;
    if (lines.serviceAmount != 0 && s.serviceStep != 0) {
        const PointsStep step = StepPoints(lines.serviceAmount, c, s.serviceStep, s.servicePoints);
        p += step.points;
        c = step.carry;
    }
    // Drops the service remainder when carrying is off. With both steps at 100, services of 150
    // and products of 60 give a second step from 50 + 60 = 110 when carrying is on, and no product
    // step when it is off.
    if (!s.carry)
        c = 0;
    if (lines.productAmount != 0 && s.productStep != 0) {
        const PointsStep step = StepPoints(lines.productAmount, c, s.productStep, s.productPoints);
        p += step.points;
        c = step.carry;
    }
    if (IsDoublePointsDay(s, birthday, today)) {
        p *= 2;
        r.doubled = true;
    }
    r.points = p;
    r.total = points0 + p;
    // With carrying off, r.carry still holds carry0 from the start of the method.
    if (s.carry)
        r.carry = c;
    QString remark = QStringLiteral("消费单：") + billNumber;
    if (r.doubled)
        remark += QStringLiteral("  ") + kDoublePointsRemark;
    writePointsRow(card, QStringLiteral("消费积分"), p, r.total, remark);
    r.journaled = true;
    return r;
}

// --- journals ------------------------------------------------------------------

void LogCommission(const QString& employeeNumber, const QString& kind, const QString& itemCode,
                   const QString& itemName, double performance, int count, const QString& method,
                   const QString& orderWay, double amount, const QString& remark) {
    // Performance and amount are rounded to money here, so callers may pass unrounded values. The
    // count is written as given.
    qmsvkrDMForm->execChange(kInsertCommission, {{QStringLiteral("ygbh"), employeeNumber},
                                                 {QStringLiteral("rq"), now()},
                                                 {QStringLiteral("tclx"), kind},
                                                 {QStringLiteral("xmbh"), itemCode},
                                                 {QStringLiteral("xmmc"), itemName},
                                                 {QStringLiteral("yj"), RoundMoney(performance)},
                                                 {QStringLiteral("cs"), count},
                                                 {QStringLiteral("tcfs"), method},
                                                 {QStringLiteral("ddfs"), orderWay},
                                                 {QStringLiteral("tcje"), RoundMoney(amount)},
                                                 {QStringLiteral("czy"), CurrentOperator()},
                                                 {QStringLiteral("sm"), remark}});
}

QString GuestRemark(const QString& memberName, const QString& card) {
    return QStringLiteral("客人：") + memberName + QStringLiteral("(") + card + QStringLiteral(")");
}

// The percentage is used only for the percent method and the amount only for the fixed one; the
// other argument is ignored.
QString CommissionRemark(const QString& employeeType, const QString& method, double percentage, double amount,
                         const QString& memberName, const QString& card) {
    QString rate;
    if (method == kPercentMethod)
        rate = QStringLiteral("，提成比例：") + formatNumber(percentage) + QStringLiteral("%");
    else if (method == kFixedMethod)
        rate = QStringLiteral("，提成金额：") + formatNumber(amount) + kYuan;
    else
        return QString();
    return employeeType + method + rate + QStringLiteral("  ") + GuestRemark(memberName, card);
}

void LogBalanceChange(const QString& card, const QString& kind, const QString& itemName, double balanceAdded,
                      double balanceTaken, int sessionsAdded, int sessionsTaken, double balanceBefore,
                      int sessionsBefore, const QString& remark) {
    // Example: 100 on the card and 50 added writes 50 as the increase and 100 as the balance, so
    // the new balance of 150 has to be worked out from the row.
    qmsvkrDMForm->execChange(kInsertBalance, {{QStringLiteral("hykh"), card},
                                              {QStringLiteral("bdrq"), now()},
                                              {QStringLiteral("bdlx"), kind},
                                              {QStringLiteral("xmmc"), itemName},
                                              {QStringLiteral("yezj"), RoundMoney(balanceAdded)},
                                              {QStringLiteral("yejs"), RoundMoney(balanceTaken)},
                                              {QStringLiteral("cszj"), sessionsAdded},
                                              {QStringLiteral("csjs"), sessionsTaken},
                                              {QStringLiteral("knye"), RoundMoney(balanceBefore)},
                                              {QStringLiteral("sycs"), sessionsBefore},
                                              {QStringLiteral("czy"), CurrentOperator()},
                                              {QStringLiteral("bz"), remark}});
}

// --- staff and birthday ------------------------------------------------------------

void FillStaffCombo(QComboBox* combo) {
    combo->clear();
    combo->addItems(qmsvkrDMForm->listColumn(kStaffNames));
    // Qt selects the first item when items are added to an empty combo box; without this line the
    // first employee would appear chosen.
    combo->setCurrentIndex(-1);
}

std::optional<QString> CheckBirthdayText(QLineEdit* month, QLineEdit* day) {
    // Both edits are read before anything is tested, so a text that is not a number in either one
    // throws before a warning can appear.
    const int m = readDigits(month);
    const int d = readDigits(day);
    QWidget* box = month->window();
    const auto refuse = [&](const QString& text, QLineEdit* focus) -> std::optional<QString> {
        ui::warn(text, box);
        focus->setFocus();
        return std::nullopt;
    };
    // Built from the parsed numbers, so the message still names what was entered after the edits
    // are reset to 0 below.
    const QString illegal = QStringLiteral("会员生日“") + twoDigits(m) + QStringLiteral("-") + twoDigits(d) +
                            QStringLiteral("”不合法！");
    if (m > 12)
        return refuse(QStringLiteral("请输入正确的会员生日！"), month);
    if (d > 31)
        return refuse(QStringLiteral("请输入正确的会员生日！"), day);
    // Zero stands for "no birthday" only when both parts are zero. Month 0 with day 15 is refused
    // and both edits go back to 0, while 0 and 0 passes through to "00-00".
    if ((m == 0) != (d == 0)) {
        month->setText(QStringLiteral("0"));
        day->setText(QStringLiteral("0"));
        return refuse(illegal, month);
    }
    if (m == 2 && d > 28)
        return refuse(illegal, day);
    // Catches day 31 in the shorter months: 4 and 31 is refused, 4 and 30 passes. February has
    // already been stopped above.
    if ((m == 2 || m == 4 || m == 6 || m == 9 || m == 11) && d == 31)
        return refuse(illegal, day);
    return twoDigits(m) + QStringLiteral("-") + twoDigits(d);
}

