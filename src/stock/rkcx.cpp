/*
 * Supplies the shared document query window with its stock-in setup: texts, four movement kinds,
 * two datasets and two reports.
 */
#include "stock/rkcx.h"

#include "platform/ui/messages.h"
#include "shared/qmsvkrDM.h"
#include "stock/rkhzdjreport.h"
#include "stock/rkhzmxreport.h"

TrkcxForm* rkcxForm = nullptr;

namespace {

// The reports are passed as functions, so the global form pointers are read at the moment of the
// call and may still be null when this shape is built.
DocumentQueryShape shape() {
    return {QStringLiteral("入库查询"),
            QStringLiteral("rkcxForm"),
            QStringLiteral("入库"),
            {QStringLiteral("产品进货"), QStringLiteral("产品报溢"), QStringLiteral("产品还货"), QStringLiteral("其它入库")},
            &TqmsvkrDMForm::ADOQ_rkdjhz,
            &TqmsvkrDMForm::ADOQ_rkhzmx,
            []() -> periodquery::PeriodReportForm* { return rkhzdjreportForm; },
            []() -> periodquery::PeriodReportForm* { return rkhzmxreportForm; }};
}

} // namespace

TrkcxForm::TrkcxForm(QWidget* parent) : DocumentQueryWindow(shape(), parent) {}

void TrkcxForm::prepareAndShow() {
    if (!rkcxForm)
        return;
    rkcxForm->prepare();
    ui::execDialog(rkcxForm);
}
