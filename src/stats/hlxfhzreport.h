#pragma once
#include "shared/periodquery.h"

// "护理消费汇总表": the services summary as listed, with the sums of 销售数量 and 销售金额.
class ThlxfhzreportForm : public periodquery::PeriodReportForm {
    Q_OBJECT
public:
    explicit ThlxfhzreportForm(QWidget* parent = nullptr);
};

extern ThlxfhzreportForm* hlxfhzreportForm;
