/*
 * Shows the appointments that fall in the reminder span and lets the user delete one.
 * openFromAppointments runs the query ADOQ_yytx, binds it to the grid and shows the dialog;
 * BitBtn1Click acts on the query's current row; done closes the query again. The query belongs to
 * the data module, so it stays open only while the dialog needs it.
 */
#include "care/yytx.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "care/appointmentrules.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/catalogue.h"
#include "shared/qmsvkrDM.h"

TyytxForm* yytxForm = nullptr;

namespace {
db::DataSet& list() { return *qmsvkrDMForm->ADOQ_yytx; }
} // namespace

TyytxForm::TyytxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("yytxForm"));
    setWindowTitle(QStringLiteral("预约提醒"));
    makeFixedDialog(this);
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setFixedSize(620, 260);
    BitBtn1 = ui::button(QStringLiteral("取消预约"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::button(QStringLiteral("关闭"), QStringLiteral("BitBtn2"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(DBGrid1);
    layout->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    fixSizeAndCentre(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TyytxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TyytxForm::openFromAppointments(const QDateTime& now) {
    if (!yytxForm)
        return;
    const int minutes = care::ReminderMinutes();
    const care::ReminderSpan span = care::reminderSpan(now, minutes);
    db::DataSet& due = list();
    // Closed first, so that open() runs the query with the new span instead of keeping rows of an
    // earlier one.
    due.close();
    due.setParam(QStringLiteral("time1"), span.from);
    due.setParam(QStringLiteral("time2"), span.to);
    due.open();
    // The dialog is not shown in this case, so done() will not run and the query has to be closed
    // here.
    if (due.isEmpty()) {
        due.close();
        ui::warn(QStringLiteral("没有") + QString::number(minutes) + QStringLiteral("分钟内的提醒！"));
        return;
    }
    yytxForm->DBGrid1->setDataSet(&due);
    catalogue::layoutColumns(yytxForm->DBGrid1, {{QStringLiteral("卡号"), 70},
                                                 {QStringLiteral("姓名"), 70},
                                                 {QStringLiteral("电话"), 90},
                                                 {QStringLiteral("技师"), 70},
                                                 {QStringLiteral("床位"), 60},
                                                 {QStringLiteral("预约时间"), 146}});
    ui::execDialog(yytxForm);
}

void TyytxForm::BitBtn1Click() {
    db::DataSet& due = list();
    if (!due.isOpen() || due.isEmpty())
        return;
    if (!ui::confirm(QStringLiteral("确定要取消预约吗？"), this))
        return;
    // The id is read from the current row before accept(), because accept() ends in done(), which
    // closes the query.
    care::DeleteAppointment(due.asInt(QStringLiteral("编号")));
    emit cancelled();
    accept();
}

// QDialog passes both accept() and reject() through here, so either button and the Esc key close
// the query. The data module is tested because it may not exist when the dialog ends.
void TyytxForm::done(int r) {
    if (qmsvkrDMForm)
        list().close();
    QDialog::done(r);
}
