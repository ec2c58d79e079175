/*
 * Edits how many sessions of a package item this visit uses, together with bed and staff. The
 * checkout fills the labels and the fields kncs, ycs, mxbh and yhdj before showing it.
 * confirmClicked validates the count, stores staff and line in one transaction, rereads the table
 * and then announces the change through sessionsChanged.
 */
#include "checkout/tjtcxf.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "checkout/checkoutrules.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/qmsvkrDM.h"

TtjtcxfForm* tjtcxfForm = nullptr;

TtjtcxfForm::TtjtcxfForm(QWidget* parent)
    : StaffLineEditor(QStringLiteral("tjtcxfForm"), QStringLiteral("修改套餐消费"), parent) {
    QGroupBox* item = makeItemGroup(QStringLiteral("服务项目"), QStringLiteral("项目编号："), QStringLiteral("项目名称："),
                                    QStringLiteral("优惠单价："), 120);

    auto* sessions = new QGroupBox(QStringLiteral("划卡次数"), this);
    sessions->setObjectName(QStringLiteral("GroupBox2"));
    Label8 = ui::valueLabel(QStringLiteral("Label8"), sessions, 80);
    Label9 = ui::valueLabel(QStringLiteral("Label9"), sessions, 80);
    Edit1 = ui::numberEdit(QStringLiteral("Edit1"), sessions, 80);
    DigitKeyFilter::install(Edit1);
    Label4 = ui::buddyLabel(QStringLiteral("卡内次数："), Label8, QStringLiteral("Label4"), sessions);
    Label10 = ui::buddyLabel(QStringLiteral("剩余次数："), Label9, QStringLiteral("Label10"), sessions);
    Label11 = ui::buddyLabel(QStringLiteral("本次消费次数："), Edit1, QStringLiteral("Label11"), sessions);
    auto* counts = new QGridLayout(sessions);
    counts->addWidget(Label4, 0, 0, Qt::AlignRight);
    counts->addWidget(Label8, 0, 1);
    counts->addWidget(Label11, 0, 2, Qt::AlignRight);
    counts->addWidget(Edit1, 0, 3);
    counts->addWidget(Label10, 0, 4, Qt::AlignRight);
    counts->addWidget(Label9, 0, 5);
    counts->setColumnStretch(5, 1);

    QGroupBox* staff = makeStaffGroup(QStringLiteral("床位及服务员工"), QStringLiteral("床位："));

    layOut(item, sessions, staff, BitBtn1, BitBtn2);

    // showLeft is chained behind the default, so an emptied field already reads "0" when the
    // remainder is worked out.
    m_countExit = &DefaultOnExit::install(Edit1, QStringLiteral("0")).then([this] { showLeft(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TtjtcxfForm::confirmClicked);
}

// Rules are looked up as for a service, while confirmClicked stores the staff under KindPackage;
// the two kinds are not interchangeable.
QString TtjtcxfForm::ruleKind() const { return checkout::KindService; }
QString TtjtcxfForm::ruleCode() const { return Label5->text(); }
double TtjtcxfForm::commissionBase() const { return yhdj; }

void TtjtcxfForm::countLeft() { m_countExit->apply(); }

void TtjtcxfForm::showLeft() {
    // With 10 sessions on the card and 3 entered this shows "7次".
    Label9->setText(QString::number(qint64(kncs) - parseInteger(Edit1->text())) + QStringLiteral("次"));
}

void TtjtcxfForm::confirmClicked() {
    if (Edit1->text().isEmpty())
        Edit1->setText(QStringLiteral("0"));
    int n = 0;
    // Text that is not a whole number ends in a message and leaves the dialog open with the focus
    // on the count.
    try {
        n = parseInteger(Edit1->text());
    } catch (const ConversionError& e) {
        ui::error(e.message(), this);
        Edit1->setFocus();
        return;
    }
    if (n < 0) {
        ui::warn(QStringLiteral("本次消费次数不能小于零！"), this);
        Edit1->setFocus();
        return;
    }
    // Using up the card is allowed: with kncs at 5, a count of 5 passes and 6 does not. Zero
    // passes as well and means the line draws nothing.
    if (n > kncs) {
        ui::warn(QStringLiteral("此次消费次数不能超过剩余次数！"), this);
        Edit1->setFocus();
        return;
    }
    db::DataSet& lines = *qmsvkrDMForm->ADODS_tmpxftc;
    if (!lines.isOpen() || lines.isEmpty())
        return;
    // Two numbers are in play: rowId finds the row in the scratch table, while mxbh is the key the
    // staff are stored under. They differ when the line carries a kept number.
    const qint64 rowId = lines.asInt(QStringLiteral("编号"));
    {
        // Staff rows and the line's own staff text are written in one transaction, so that they
        // are committed together.
        db::Transaction tx(qmsvkrDMForm->mainADOC);
        const QString staffText = storeStaff(checkout::KindPackage, mxbh);
        qmsvkrDMForm->execChange(
            QStringLiteral("update [临时消费套餐] set [本次消费次数]=:cs,[床位]=:cw,[员工]=:yg where [编号]=:bh"),
            {{QStringLiteral("cs"), n},
             {QStringLiteral("cw"), ComboBox1->currentIndex() < 0 ? QString() : ComboBox1->currentText()},
             {QStringLiteral("yg"), staffText},
             {QStringLiteral("bh"), rowId}});
        tx.commit();
    }
    // Reopening loses the current position, so the edited row is looked up again by the number
    // saved above.
    lines.reopen();
    lines.locate(QStringLiteral("编号"), rowId);
    // Sent after the commit and the reread, because the checkout answers by summing the table
    // again. Going from 2 sessions to 5 sends 3, going back to 0 sends -2.
    emit sessionsChanged(n - ycs);
    accept();
}
