#pragma once
#include "shared/periodquery.h"

// "入库单据": the stock-in documents as listed, with the sums of 应付金额 and 实付金额.
class TrkhzdjreportForm : public periodquery::PeriodReportForm {
    Q_OBJECT
public:
    explicit TrkhzdjreportForm(QWidget* parent = nullptr);
};

extern TrkhzdjreportForm* rkhzdjreportForm;

// The document report of either movement ("入库"/"出库") over its list.
periodquery::ReportShape documentReportShape(const QString& movement);
