/*
 * Asks for the quantity and optional expiry of one good and appends it as a row to ADODS_tmpjcsp,
 * the dataset that the report in tjjcreport prints. prepare must run before the dialog is shown,
 * because BitBtn1Click takes the product and unit from the labels prepare filled. A refused
 * quantity keeps the dialog open; it closes only after the row is posted.
 */
#include "care/tjjcs.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "care/depositrules.h"
#include "platform/db/dataset.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "members/memberdialogs.h"
#include "shared/datepresetstrip.h"
#include "shared/qmsvkrDM.h"

TtjjcsForm* tjjcsForm = nullptr;

TtjjcsForm::TtjjcsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("tjjcsForm"));
    setWindowTitle(QStringLiteral("添加寄存商品"));
    makeFixedDialog(this);

    Label2 = ui::valueLabel(QStringLiteral("Label2"), this, 140);
    Label1 = ui::buddyLabel(QStringLiteral("商品名称："), Label2, QStringLiteral("Label1"), this);
    Label3 = ui::valueLabel(QStringLiteral("Label3"), this, 40);
    Edit1 = ui::countEdit(QStringLiteral("Edit1"), this, 100);
    Label4 = ui::buddyLabel(QStringLiteral("寄存数量："), Edit1, QStringLiteral("Label4"), this);
    CheckBox1 = ui::checkBox(QStringLiteral("寄存有效期："), QStringLiteral("CheckBox1"), this);
    DateEdit1 = ui::dateEdit(QStringLiteral("DateEdit1"), this);
    DateEdit1->setAccessibleName(QStringLiteral("寄存有效期："));

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0, Qt::AlignRight);
    fields->addWidget(Label2, 0, 1);
    fields->addWidget(Label3, 0, 2);
    fields->addWidget(Label4, 1, 0, Qt::AlignRight);
    fields->addWidget(Edit1, 1, 1, Qt::AlignLeft);
    fields->addWidget(CheckBox1, 2, 0, Qt::AlignRight);
    fields->addWidget(DateEdit1, 2, 1, Qt::AlignLeft);
    layOutFieldsAndButtons(this, fields, members::confirmCancelRow(this, QStringLiteral("添加"), BitBtn1, BitBtn2));
    NextFieldOnEnter::install(this);

    connect(CheckBox1, &QCheckBox::toggled, DateEdit1, &QWidget::setEnabled);
    connect(BitBtn1, &QPushButton::clicked, this, &TtjjcsForm::BitBtn1Click);
}

void TtjjcsForm::prepare(const QString& product, const QString& unit) {
    Label2->setText(product);
    Label3->setText(unit);
    Edit1->clear();
    DateEdit1->setDate(dateperiod::today());
    CheckBox1->setChecked(false);
    // toggled is emitted only when the check state changes, so clearing a box that is already
    // clear would leave the date field enabled as it was built. Hence the explicit call.
    DateEdit1->setEnabled(false);
}

void TtjjcsForm::BitBtn1Click() {
    // A blank field becomes a visible 0, which the test below refuses, so blank and zero get the
    // same message.
    if (Edit1->text().trimmed().isEmpty())
        Edit1->setText(QStringLiteral("0"));
    const int quantity = deposit::readQuantity(Edit1->text());
    if (quantity <= 0) {
        ui::warn(QStringLiteral("寄存数量不正确！"), this);
        Edit1->setFocus();
        return;
    }
    db::DataSet& goods = *qmsvkrDMForm->ADODS_tmpjcsp;
    if (!goods.isOpen())
        goods.open();
    goods.append();
    // The fields are written by position: name, unit, quantity, expiry, time of entry. This order
    // has to match the dataset's columns.
    goods.setValue(0, Label2->text());
    goods.setValue(1, Label3->text());
    goods.setValue(2, quantity);
    // The expiry is stored as text, either the day as yyyy-MM-dd or the fixed kNoExpiry text when
    // the box is clear.
    goods.setValue(3, CheckBox1->isChecked() ? DateEdit1->date().toString(QStringLiteral("yyyy-MM-dd")) : deposit::kNoExpiry);
    goods.setValue(4, QDateTime::currentDateTime());
    goods.post();
    accept();
}
