/*
 * Runs the window that lists shifts by period and operator. A query reopens ADOQ_jblscx for the
 * period and then filters the fetched rows by operator; choosing another operator only redoes the
 * filter. prepare() has to run before the dialog is shown, as it fills the operator list and opens
 * today's rows.
 */
#include "stats/jblscx.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QComboBox>
#include <QPushButton>

#include "platform/db/dataset.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/qmsvkrDM.h"
#include "stats/jblscxreport.h"

TjblscxForm* jblscxForm = nullptr;

// Of the ten widths the first is 0 and position 0 is also passed as hidden, which leaves nine
// columns, as many as the report prints.
TjblscxForm::TjblscxForm(QWidget* parent)
    : StatsListWindow(QStringLiteral("jblscxForm"), QStringLiteral("交班历史查询"),
                      qmsvkrDMForm ? qmsvkrDMForm->ADOQ_jblscx : nullptr, {0, 120, 120, 70, 70, 70, 70, 70, 70, 70}, {0},
                      parent) {
    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), Panel1);
    Panel1->filterBar->addWidget(ui::buddyLabel(QStringLiteral("操作员："), ComboBox1, QStringLiteral("Label2"), Panel1));
    Panel1->filterBar->addWidget(ComboBox1);
    BitBtn1 = Panel1->addQueryButton(QStringLiteral("BitBtn1"));
    Panel1->filterBar->addStretch();
    setFixedSize(QSize(784, 466).expandedTo(minimumSizeHint()));
    connect(Panel1, &periodquery::PeriodPanel::queryClicked, this, &TjblscxForm::runQuery);
    // activated comes from a choice by the user, not from code changing the box, so the refill in
    // prepare() does not run the filter.
    connect(ComboBox1, &QComboBox::activated, this, &TjblscxForm::operatorChanged);
    connect(Panel1, &periodquery::PeriodPanel::printClicked, this, [this] {
        stats::previewList(jblscxreportForm, list(), stats::periodCaption(QStringLiteral("统计时间："), Panel1->typedPeriod()),
                           periodquery::printTimeCaption());
    });
}

void TjblscxForm::openFromMain() {
    if (!jblscxForm)
        return;
    jblscxForm->prepare();
    ui::execDialog(jblscxForm);
}

void TjblscxForm::prepare() {
    stats::refillList(ComboBox1, QStringLiteral("所有"), QStringLiteral("select [操作人员] from [操作人员]"));
    reopenList(periodquery::Period::today());
    Panel1->resetToToday();
}

void TjblscxForm::runQuery(const periodquery::Period& p) {
    reopenList(p);
    operatorChanged();
}

void TjblscxForm::operatorChanged() {
    if (!list()->isOpen())
        return;
    periodquery::Filter f;
    f.listChoice(QStringLiteral("[操作员]"), ComboBox1);
    f.applyTo(*list());
}
