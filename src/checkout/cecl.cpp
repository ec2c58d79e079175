/*
 * Builds the dialog that asks whether a shortfall becomes debt or discount. The form is shared
 * through ceclForm, so a caller clears qdbz, sets the button texts and the default choice, runs
 * the dialog and then reads qdbz before the checked button.
 */
#include "checkout/cecl.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"

TceclForm* ceclForm = nullptr;

TceclForm::TceclForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("ceclForm"));
    setWindowTitle(QStringLiteral("差额处理"));
    setAccessibleName(windowTitle());
    auto* box = new QGroupBox(QStringLiteral("差额处理选项"), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    // The amount is added to each choice when the dialog is shown.
    RadioButton1 = new QRadioButton(QStringLiteral("本次交费该会员欠款"), box);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("本次交费对该会员优惠"), box);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // The group makes the two choices exclusive, so a caller needs to test only RadioButton1.
    auto* group = new QButtonGroup(this);
    group->addButton(RadioButton1);
    group->addButton(RadioButton2);
    auto* v = new QVBoxLayout(box);
    v->addWidget(noteLabel(QStringLiteral("付款金额小于交费金额，请选择差额处理方法："), QStringLiteral("Label1"), box));
    v->addWidget(RadioButton1);
    v->addWidget(RadioButton2);
    layOutFieldsAndButtons(this, box, okCancelButtons(this, BitBtn1, BitBtn2));
    // The flag is set before accept() so that it already holds when the caller's exec returns.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        qdbz = true;
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { qdbz = false; });
}
