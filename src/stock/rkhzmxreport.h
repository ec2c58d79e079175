#pragma once
#include "shared/periodquery.h"

// "入库单明细查询表": every stock-in line as listed, with the sums of the
// quantities and amounts.
class TrkhzmxreportForm : public periodquery::PeriodReportForm {
    Q_OBJECT
public:
    explicit TrkhzmxreportForm(QWidget* parent = nullptr);
};

extern TrkhzmxreportForm* rkhzmxreportForm;

// The line report of either movement ("入库"/"出库") over its list.
periodquery::ReportShape detailReportShape(const QString& movement);
