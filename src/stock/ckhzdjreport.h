#pragma once
#include "shared/periodquery.h"

// "出库单据": the stock-out documents as listed, with the sums of 应付金额 and 实付金额.
class TckhzdjreportForm : public periodquery::PeriodReportForm {
    Q_OBJECT
public:
    explicit TckhzdjreportForm(QWidget* parent = nullptr);
};

extern TckhzdjreportForm* ckhzdjreportForm;
