#pragma once
#include "shared/periodquery.h"

// "会员消费记录": the booked bills as listed, with the sums of their amounts.
class ThyxftjreportForm : public periodquery::PeriodReportForm {
    Q_OBJECT
public:
    explicit ThyxftjreportForm(QWidget* parent = nullptr);
};

extern ThyxftjreportForm* hyxftjreportForm;
