#pragma once
#include "shared/periodquery.h"

// "产品基本信息": the product list as filtered, with the sums of the stock
// quantity and value. Its count is the only caption the caller fills.
class TcpxxreportForm : public periodquery::PeriodReportForm {
    Q_OBJECT
public:
    explicit TcpxxreportForm(QWidget* parent = nullptr);
};

extern TcpxxreportForm* cpxxreportForm;
