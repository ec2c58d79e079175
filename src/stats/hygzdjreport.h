#pragma once
#include "shared/periodquery.h"

// "会员挂账统计": the pending bills as listed, with the sums of their amounts.
class ThygzdjreportForm : public periodquery::PeriodReportForm {
    Q_OBJECT
public:
    explicit ThygzdjreportForm(QWidget* parent = nullptr);
};

extern ThygzdjreportForm* hygzdjreportForm;
