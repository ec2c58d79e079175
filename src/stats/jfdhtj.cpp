/*
 * Runs the window that lists points redemptions. prepare() starts it with an empty search box and
 * today's period; a query reopens ADOQ_jfdhtj for the given period and then narrows the rows to
 * the typed card number or name. Printing hands the same dataset to jfdhtjreportForm.
 */
#include "stats/jfdhtj.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "platform/db/dataset.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/qmsvkrDM.h"
#include "stats/jfdhtjreport.h"

TjfdhtjForm* jfdhtjForm = nullptr;

TjfdhtjForm::TjfdhtjForm(QWidget* parent)
    : StatsListWindow(QStringLiteral("jfdhtjForm"), QStringLiteral("会员积分兑换统计"),
                      qmsvkrDMForm ? qmsvkrDMForm->ADOQ_jfdhtj : nullptr, {70, 70, 70, 100, 70, 70, 70, 200}, {}, parent) {
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), Panel1, 140);
    Panel1->filterBar->addWidget(ui::buddyLabel(QStringLiteral("会员卡号或姓名："), Edit1, QStringLiteral("Label2"), Panel1));
    Panel1->filterBar->addWidget(Edit1);
    BitBtn1 = Panel1->addQueryButton(QStringLiteral("BitBtn1"));
    Panel1->filterBar->addStretch();
    // Sized after the filter bar is filled, so its controls count in the minimum. The larger value
    // wins on each side: a minimum of 800 x 400 gives 800 x 466.
    setFixedSize(QSize(772, 466).expandedTo(minimumSizeHint()));
    connect(Panel1, &periodquery::PeriodPanel::queryClicked, this, &TjfdhtjForm::runQuery);
    connect(Panel1, &periodquery::PeriodPanel::printClicked, this, [this] {
        stats::previewList(jfdhtjreportForm, list(), stats::periodCaption(QStringLiteral("兑换日期："), Panel1->typedPeriod()),
                           stats::printDateCaption());
    });
}

void TjfdhtjForm::openFromMain() {
    if (!jfdhtjForm)
        return;
    jfdhtjForm->prepare();
    ui::execDialog(jfdhtjForm);
}

void TjfdhtjForm::prepare() {
    Edit1->clear();
    reopenList(periodquery::Period::today());
    Panel1->resetToToday();
}

void TjfdhtjForm::runQuery(const periodquery::Period& p) {
    reopenList(p);
    // The filter follows the reopening, so it works on the rows of the new period; one text is
    // tried against both fields.
    periodquery::Filter()
        .anyLike({QStringLiteral("[会员卡号]"), QStringLiteral("[会员姓名]")}, Edit1->text())
        .applyTo(*list());
}
