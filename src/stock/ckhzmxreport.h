#pragma once
#include "shared/periodquery.h"

// "出库单明细查询表": every stock-out line as listed, with the sums of the quantities and amounts.
class TckhzmxreportForm : public periodquery::PeriodReportForm {
    Q_OBJECT
public:
    explicit TckhzmxreportForm(QWidget* parent = nullptr);
};

extern TckhzmxreportForm* ckhzmxreportForm;
