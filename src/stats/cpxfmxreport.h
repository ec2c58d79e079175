#pragma once
#include "shared/periodquery.h"

// "产品销售明细表": the product lines as listed, with the sums of 数量 and 金额.
class TcpxfmxreportForm : public periodquery::PeriodReportForm {
    Q_OBJECT
public:
    explicit TcpxfmxreportForm(QWidget* parent = nullptr);
};

extern TcpxfmxreportForm* cpxfmxreportForm;
