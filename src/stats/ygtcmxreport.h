#pragma once
#include "shared/periodquery.h"

// "员工提成明细表": the commission entries as listed, with the sums of 次数/数量 and 提成金额.
class TygtcmxreportForm : public periodquery::PeriodReportForm {
    Q_OBJECT
public:
    explicit TygtcmxreportForm(QWidget* parent = nullptr);
};

extern TygtcmxreportForm* ygtcmxreportForm;
