/*
 * Sets up the shared document query window for stock-out by passing it texts, document types,
 * datasets and reports.
 */
#include "stock/ckcx.h"

#include "platform/ui/messages.h"
#include "shared/qmsvkrDM.h"
#include "stock/ckhzdjreport.h"
#include "stock/ckhzmxreport.h"

TckcxForm* ckcxForm = nullptr;

namespace {

DocumentQueryShape shape() {
    // The values go in by position. The datasets are given as member pointers and the reports as
    // functions, so the report forms may be created after this window.
    return {QStringLiteral("出库查询"),
            QStringLiteral("ckcxForm"),
            QStringLiteral("出库"),
            {QStringLiteral("产品退货"), QStringLiteral("产品报损"), QStringLiteral("产品借货"), QStringLiteral("其它出库")},
            &TqmsvkrDMForm::ADOQ_ckdjhz,
            &TqmsvkrDMForm::ADOQ_ckhzmx,
            []() -> periodquery::PeriodReportForm* { return ckhzdjreportForm; },
            []() -> periodquery::PeriodReportForm* { return ckhzmxreportForm; }};
}

} // namespace

TckcxForm::TckcxForm(QWidget* parent) : DocumentQueryWindow(shape(), parent) {}

void TckcxForm::prepareAndShow() {
    if (!ckcxForm)
        return;
    ckcxForm->prepare();
    ui::execDialog(ckcxForm);
}
