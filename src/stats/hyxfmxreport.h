#pragma once
#include "shared/periodquery.h"

// "会员消费明细": the bill lines as listed, with the sums of 数量 and 金额.
class ThyxfmxreportForm : public periodquery::PeriodReportForm {
    Q_OBJECT
public:
    explicit ThyxfmxreportForm(QWidget* parent = nullptr);
};

extern ThyxfmxreportForm* hyxfmxreportForm;
