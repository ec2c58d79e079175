#pragma once
#include "shared/periodquery.h"

// "交班历史查询": the shifts as listed, with the sums of each way of payment.
class TjblscxreportForm : public periodquery::PeriodReportForm {
    Q_OBJECT
public:
    explicit TjblscxreportForm(QWidget* parent = nullptr);
};

extern TjblscxreportForm* jblscxreportForm;
