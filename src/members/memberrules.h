#pragma once
#include "shared/session.h"
#include <QDate>
#include <QString>
#include <optional>

class QComboBox;
class QLineEdit;

// The bookkeeping rules of a member's record that every window applies the
// same way: points, the commission journal, the balance journal, the staff
// lists and the birthday check. Statements go through the data module's
// ADOQ_change with named parameters; the operator written is the logged-in one.

// --- points --------------------------------------------------------------------

// [积分设置], read afresh at every computation.
struct PointsSettings {
    bool enabled = false;        // 启用积分
    double serviceStep = 0;      // 服务满元
    int servicePoints = 0;       // 服务积分
    double productStep = 0;      // 产品满元
    int productPoints = 0;       // 产品积分
    double packageStep = 0;      // 充值满元
    int packagePoints = 0;       // 充值积分
    bool carry = false;          // 余额累计
    bool birthdayDouble = false; // 生日双倍积分
    bool dateDouble = false;     // 日期双倍积分
    QString doubleFrom;          // 双倍日期1 as 'yyyy-MM-dd' ("" when not set)
    QString doubleTo;            // 双倍日期2 as 'yyyy-MM-dd'

    // The one row through ADODS_jfsz; all off when the table is empty.
    static PointsSettings read();
};

// Whole steps of an amount plus the carried remainder.
struct PointsStep {
    int points = 0;
    double carry = 0; // what is left over, to whole fen
};
// k = the integer part of (amount + carry) / step, towards zero; points = k × perStep;
// the new carry = amount + carry − k × step. Counted in whole fen, so that
// money such as 0.7 + 0.2 makes its steps exactly.
PointsStep StepPoints(double amount, double carry, double step, int perStep);

// Whether points earned today are doubled: on the member's birthday ('MM-dd',
// "00-00" never matches) when that switch is on, else within 双倍日期1 to
// 双倍日期2 inclusive (compared as 'yyyy-MM-dd' texts) when that one is on.
bool IsDoublePointsDay(const PointsSettings& s, const QString& birthday, const QDate& today);

inline const QString kDoublePointsRemark = QStringLiteral("会员生日或指定日期双倍积分");

struct PointsResult {
    int points = 0;      // earned now (0 when nothing was computed)
    int total = 0;       // P0 + points: the member's new [积分]
    double carry = 0;    // the member's [余额累计] to store when carryOn
    bool carryOn = false;
    bool doubled = false;
    bool journaled = false; // a [会员积分管理] row was written
};

// A package sale or renewal of the amount: steps of [充值满元]/[充值积分], the
// "套餐续费积分" row (also with 0 points). carry is C0 unchanged when nothing
// was computed; with [余额累计] off it stays C0 as well (0 for a new member).
PointsResult ComputePoints(const QString& card, int points0, double carry0, const QString& birthday, double amount,
                           const QDate& today = QDate::currentDate());

// What the booked lines of one bill bring to its points.
struct BillPointsInput {
    int linePoints = 0;        // sum of the [积分] of the service and product lines
    double serviceAmount = 0;  // [合计] of the service lines without points of their own
    double productAmount = 0;  // the same of the product lines
};
// A consumption: line points plus the service and product steps (the service
// remainder carries into the product amount when [余额累计] is on), doubled as
// above; one "消费积分" row, also with 0 points. The walk-in card earns nothing
// and writes no row.
PointsResult ComputeBillPoints(const QString& card, int points0, double carry0, const QString& birthday,
                               const QString& billNumber, const BillPointsInput& lines,
                               const QDate& today = QDate::currentDate());

// --- journals ------------------------------------------------------------------

// One [提成明细] row dated now.
void LogCommission(const QString& employeeNumber, const QString& kind, const QString& itemCode,
                   const QString& itemName, double performance, int count, const QString& method,
                   const QString& orderWay, double amount, const QString& remark);

// [说明] of a sale commission: employee type + method + the rate or the amount,
// then "  客人：" + name + "(" + card + ")"; for any other method empty.
QString CommissionRemark(const QString& employeeType, const QString& method, double percentage, double amount,
                         const QString& memberName, const QString& card);
// [说明] of a recharge or renewal commission.
QString GuestRemark(const QString& memberName, const QString& card);

// One [会员余额变动] row dated now, holding the values before the change.
void LogBalanceChange(const QString& card, const QString& kind, const QString& itemName, double balanceAdded,
                      double balanceTaken, int sessionsAdded, int sessionsTaken, double balanceBefore,
                      int sessionsBefore, const QString& remark);

// --- staff and birthday ------------------------------------------------------------

// The names of the employees not disabled, in table order; nothing selected.
void FillStaffCombo(QComboBox* combo);

// Month and day edits → 'MM-dd' ("00-00" for none), or a refusal shown as a
// warning with the focus on the edit at fault (nullopt). Empty edits become
// "0" first. A text that is not a number throws ConversionError.
std::optional<QString> CheckBirthdayText(QLineEdit* month, QLineEdit* day);

