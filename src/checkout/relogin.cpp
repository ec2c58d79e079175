/*
 * Runs the login at a shift change and books the outgoing shift in the same step. The code that
 * opens the dialog supplies the operators in ComboBox1 and the end time in jssj. BitBtn1Click
 * passes them with the typed password to money::BookHandover, and on success copies the booked
 * figures back into the public fields for the caller to read. A refusal keeps the dialog open and
 * leaves those fields as they were.
 */
#include "checkout/relogin.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "checkout/moneyrules.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/session.h"

TreloginForm* reloginForm = nullptr;

TreloginForm::TreloginForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("reloginForm"));
    setWindowTitle(QStringLiteral("换班登录"));
    setAccessibleName(windowTitle());

    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), this);
    ComboBox1->setMinimumWidth(160);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this, 160);
    maskWithStars(Edit1);
    auto* grid = new QGridLayout;
    grid->addWidget(ui::buddyLabel(QStringLiteral("操作人员："), ComboBox1, QStringLiteral("Label1"), this), 0, 0,
                    Qt::AlignRight);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(ui::buddyLabel(QStringLiteral("用户密码："), Edit1, QStringLiteral("Label2"), this), 1, 0,
                    Qt::AlignRight);
    grid->addWidget(Edit1, 1, 1);
    layOutFieldsAndButtons(this, grid, okCancelButtons(this, BitBtn1, BitBtn2));
    BitBtn1->setText(QStringLiteral("登录"));
    BitBtn1->setAccessibleName(BitBtn1->text());
    NextFieldOnEnter::install(this);

    connect(ComboBox1, &QComboBox::activated, this, [this] { Edit1->setFocus(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TreloginForm::BitBtn1Click);
}

void TreloginForm::BitBtn1Click() {
    const money::HandoverResult r =
        money::BookHandover(CurrentOperator(), ComboBox1->currentText(), Edit1->text(), jssj);
    // A refusal about the operator clears the choice and returns to the list; any other clears the
    // password and keeps the chosen operator, so just the password is typed again.
    if (!r.booked()) {
        if (r.unknownOperator) {
            ui::error(r.refusal, this);
            ComboBox1->setCurrentIndex(-1);
            ComboBox1->setFocus();
        } else {
            ui::warn(r.refusal, this);
            Edit1->clear();
            Edit1->setFocus();
        }
        return;
    }
    // What was recorded: the shift handed in, as booked.
    xjhj = r.totals.cash();
    czkhj = r.totals.storedValue();
    zfbhj = r.totals.alipay();
    wxhj = r.totals.wechat();
    xykhj = r.totals.creditCard();
    djqhj = r.totals.voucher();
    // jssj is both input and output: the booking above read it as the requested end, and from here
    // it holds the end that was booked.
    kssj = r.start;
    jssj = r.end;
    // The session changes hands after the booking, because BookHandover needs CurrentOperator() to
    // still be the one handing over.
    OperatorName() = ComboBox1->currentText();
    // The form object is global and can be shown again, so the password must not stay in the
    // field.
    Edit1->clear();
    accept();
}
