#pragma once
#include "shared/periodquery.h"

// "会员兑换积分统计": the points exchanges as listed, with the sum of 兑换积分.
class TjfdhtjreportForm : public periodquery::PeriodReportForm {
    Q_OBJECT
public:
    explicit TjfdhtjreportForm(QWidget* parent = nullptr);
};

extern TjfdhtjreportForm* jfdhtjreportForm;
