#pragma once
#include "shared/periodquery.h"

// "产品销售汇总表": the products summary as listed, with the sums of 销售数量, 销售金额 and 利润.
class TcpxfhzreportForm : public periodquery::PeriodReportForm {
    Q_OBJECT
public:
    explicit TcpxfhzreportForm(QWidget* parent = nullptr);
};

extern TcpxfhzreportForm* cpxfhzreportForm;
