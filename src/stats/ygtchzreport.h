#pragma once
#include "shared/periodquery.h"

// "员工提成汇总表": the commission summary as listed, with the sums of 业绩 and 提成金额.
class TygtchzreportForm : public periodquery::PeriodReportForm {
    Q_OBJECT
public:
    explicit TygtchzreportForm(QWidget* parent = nullptr);
};

extern TygtchzreportForm* ygtchzreportForm;
