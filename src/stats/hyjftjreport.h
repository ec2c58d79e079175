#pragma once
#include "shared/periodquery.h"

// "会员交费统计报表": the fee list or the fee detail as shown, titled by the caller.
class ThyjftjreportForm : public periodquery::PeriodReportForm {
    Q_OBJECT
public:
    explicit ThyjftjreportForm(QWidget* parent = nullptr);
};

extern ThyjftjreportForm* hyjftjreportForm;
