#pragma once
#include "shared/periodquery.h"

// "库存变动明细": the journal list as filtered, with the sums of the stock
// added, removed and held before each line.
class TkcbdmxreportForm : public periodquery::PeriodReportForm {
    Q_OBJECT
public:
    explicit TkcbdmxreportForm(QWidget* parent = nullptr);
};

extern TkcbdmxreportForm* kcbdmxreportForm;
