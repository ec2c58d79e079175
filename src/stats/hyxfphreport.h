#pragma once
#include "shared/periodquery.h"

// "会员消费排行": each member's booked bills of the period, with the sums.
class ThyxfphreportForm : public periodquery::PeriodReportForm {
    Q_OBJECT
public:
    explicit ThyxfphreportForm(QWidget* parent = nullptr);
};

extern ThyxfphreportForm* hyxfphreportForm;
