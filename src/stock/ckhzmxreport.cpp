/*
 * Builds the stock-out line report from the shape shared with stock-in, over ADOQ_ckhzmx, or
 * nullptr without a data module.
 */
#include "stock/ckhzmxreport.h"

#include "shared/qmsvkrDM.h"
#include "stock/rkhzmxreport.h"

TckhzmxreportForm* ckhzmxreportForm = nullptr;

TckhzmxreportForm::TckhzmxreportForm(QWidget* parent)
    : periodquery::PeriodReportForm(detailReportShape(QStringLiteral("出库")),
                                    qmsvkrDMForm ? qmsvkrDMForm->ADOQ_ckhzmx : nullptr, parent) {
    setObjectName(QStringLiteral("ckhzmxreportForm"));
}
