#pragma once
#include <QStringList>

#include "app/maintenancedialogs.h"

class TqmsvkrDMForm;

namespace maintenance {

// The business records that cleaning empties, in this order. The master data
// stays: members with balances, points, packages and care plans, payments and
// the balance journal, catalogue, staff, promotions, settings and operators.
inline const QStringList kCleanedTables = {
    QStringLiteral("出库单号"), QStringLiteral("单据汇总"), QStringLiteral("单据明细"), QStringLiteral("回访信息"),
    QStringLiteral("会员护理"), QStringLiteral("会员回访"), QStringLiteral("会员积分管理"), QStringLiteral("会员消费"),
    QStringLiteral("交班信息"), QStringLiteral("入库单号"), QStringLiteral("商品寄存"), QStringLiteral("商品取出"),
    QStringLiteral("事件提醒"), QStringLiteral("提成明细"), QStringLiteral("消费明细"), QStringLiteral("预约信息"),
};

// Empties those tables as one unit: all of them or, on a failure, none.
void cleanBusinessData(TqmsvkrDMForm& dm);

} // namespace maintenance

// "数据清理": deletes the business records of a period of use.
// BitBtn1: 开始清理.
class TsjqlForm : public TnoteDialog {
    Q_OBJECT
public:
    explicit TsjqlForm(QWidget* parent = nullptr);

    // Menu 数据清理: rights check, shown modally.
    static void openFromMain();

    void BitBtn1Click();
};

extern TsjqlForm* sjqlForm;
