/*
 * Builds the stock-out document report from the shape shared with stock-in, over ADOQ_ckdjhz, or
 * nullptr without a data module.
 */
#include "stock/ckhzdjreport.h"

#include "shared/qmsvkrDM.h"
#include "stock/rkhzdjreport.h"

TckhzdjreportForm* ckhzdjreportForm = nullptr;

TckhzdjreportForm::TckhzdjreportForm(QWidget* parent)
    : periodquery::PeriodReportForm(documentReportShape(QStringLiteral("出库")),
                                    qmsvkrDMForm ? qmsvkrDMForm->ADOQ_ckdjhz : nullptr, parent) {
    setObjectName(QStringLiteral("ckhzdjreportForm"));
}
