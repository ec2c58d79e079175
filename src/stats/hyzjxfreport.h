#pragma once
#include "shared/periodquery.h"

// "会员最后消费时间": the dormant members, with the sums of 已消费金额 and 卡内余额.
class ThyzjxfreportForm : public periodquery::PeriodReportForm {
    Q_OBJECT
public:
    explicit ThyzjxfreportForm(QWidget* parent = nullptr);
};

extern ThyzjxfreportForm* hyzjxfreportForm;
