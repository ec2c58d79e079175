#pragma once
#include "shared/periodquery.h"

// "护理消费明细表": the service lines as listed, with the sums of 数量 and 金额.
class ThlxfmxreportForm : public periodquery::PeriodReportForm {
    Q_OBJECT
public:
    explicit ThlxfmxreportForm(QWidget* parent = nullptr);
};

extern ThlxfmxreportForm* hlxfmxreportForm;
