/*
 * Changes the quantity of the current row in the temporary set list and works out what that does
 * to the set's totals. prepare copies the row and the product's selling price into the dialog;
 * okClicked checks the new quantity, stores it with its value and records the change in xsl and
 * jzbd. The caller then passes its totals to applyToTotals, which relies on the figures of the
 * latest prepare and okClicked. The row is not remembered, so the list has to stay on the same row
 * while the dialog is open.
 */
#include "stock/xgcpsl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/coderules.h"
#include "shared/qmsvkrDM.h"
#include "stock/stockdocuments.h"

TxgcpslForm* xgcpslForm = nullptr;

namespace {

// Gives null when there is no data module, which prepare and okClicked treat like a closed list.
db::DataSet* components() { return qmsvkrDMForm ? qmsvkrDMForm->ADODS_tmptzcp : nullptr; }

} // namespace

TxgcpslForm::TxgcpslForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xgcpslForm"));
    setWindowTitle(QStringLiteral("修改套装所需产品数量"));
    makeFixedDialog(this);

    GroupBox1 = new QGroupBox(QStringLiteral("产品信息"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // The value labels are made before their captions because buddyLabel takes the value label as
    // an argument.
    Label5 = ui::valueLabel(QStringLiteral("Label5"), GroupBox1, 180);
    Label6 = ui::valueLabel(QStringLiteral("Label6"), GroupBox1, 180);
    Label7 = ui::valueLabel(QStringLiteral("Label7"), GroupBox1, 180);
    Label8 = ui::valueLabel(QStringLiteral("Label8"), GroupBox1, 180);
    Label1 = ui::buddyLabel(QStringLiteral("产品编号："), Label5, QStringLiteral("Label1"), GroupBox1);
    Label2 = ui::buddyLabel(QStringLiteral("产品名称："), Label6, QStringLiteral("Label2"), GroupBox1);
    Label3 = ui::buddyLabel(QStringLiteral("产品类别："), Label7, QStringLiteral("Label3"), GroupBox1);
    Label4 = ui::buddyLabel(QStringLiteral("产品单位："), Label8, QStringLiteral("Label4"), GroupBox1);
    auto* info = new QGridLayout(GroupBox1);
    info->setHorizontalSpacing(8);
    info->setVerticalSpacing(8);
    int row = 0;
    for (auto [caption, value] : {std::pair{Label1, Label5}, {Label2, Label6}, {Label3, Label7}, {Label4, Label8}}) {
        info->addWidget(caption, row, 0);
        info->addWidget(value, row, 1);
        ++row;
    }
    info->setColumnStretch(1, 1);

    Edit1 = ui::decimalEdit(QStringLiteral("Edit1"), this, 120);
    Label9 = ui::buddyLabel(QStringLiteral("套装所需产品数量："), Edit1, QStringLiteral("Label9"), this);
    auto* quantityRow = new QHBoxLayout;
    quantityRow->addWidget(Label9);
    quantityRow->addWidget(Edit1);
    quantityRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addWidget(GroupBox1);
    layout->addLayout(quantityRow);
    layout->addSpacing(4);
    // okCancelButtons fills in both button members, so the connect to BitBtn1 has to come after
    // it.
    layout->addLayout(okCancelButtons(this, BitBtn1, BitBtn2));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    NextFieldOnEnter::install(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TxgcpslForm::okClicked);
}

bool TxgcpslForm::prepare() {
    db::DataSet* rows = components();
    if (!rows || !rows->isOpen() || rows->isEmpty())
        return false;
    const QString code = rows->asString(QStringLiteral("产品编号"));
    // Price, category and unit are cleared first, so a product that is not found cannot show or
    // calculate with the data of the previous one.
    cpsj = 0;
    Label7->clear();
    Label8->clear();
    db::DataSet& product = *qmsvkrDMForm->ADOQ_cpbhxx;
    product.close();
    product.setParam(QStringLiteral("cpbh"), code);
    product.open();
    if (!product.isEmpty()) {
        Label7->setText(product.asString(QStringLiteral("类别")));
        Label8->setText(product.asString(QStringLiteral("单位")));
        cpsj = product.asDouble(QStringLiteral("售价"));
    }
    product.close();
    Label5->setText(code);
    Label6->setText(rows->asString(QStringLiteral("产品名称")));
    ysl = rows->asDouble(QStringLiteral("数量"));
    // With xsl equal to ysl and jzbd at 0, applyToTotals changes nothing beyond rounding until a
    // confirmation has stored new figures.
    xsl = ysl;
    jzbd = 0;
    Edit1->setText(formatNumber(ysl));
    Edit1->setFocus();
    return true;
}

void TxgcpslForm::okClicked() {
    if (Edit1->text().isEmpty())
        Edit1->setText(QStringLiteral("0"));
    const stock::NumberInput q = stock::ReadQuantity(Edit1->text());
    // Refused input keeps the dialog open with the text selected for retyping, and the row is
    // untouched.
    if (!q.value) {
        ui::warn(q.refusal, this);
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    db::DataSet* rows = components();
    // The list is checked again because it may have been closed or emptied since prepare; without
    // a row to write, the dialog ends as cancelled.
    if (!rows || !rows->isOpen() || rows->isEmpty()) {
        reject();
        return;
    }
    rows->edit();
    rows->setValue(QStringLiteral("数量"), *q.value);
    rows->setValue(QStringLiteral("价值"), RoundMoney(*q.value, cpsj));
    rows->post();
    xsl = *q.value;
    // The change comes from the difference in quantity. Going from 2 to 5 at a price of 10 stores
    // a row value of 50 and a change of 30.
    jzbd = RoundMoney(*q.value - ysl, cpsj);
    accept();
}

// Swaps the old quantity for the new one inside the total. With ysl 2, xsl 5 and jzbd 30, totals
// of 7 units and 120 become 5 + (7 - 2) = 10 units and 150.
void TxgcpslForm::applyToTotals(double& cpsl, double& zjz) const {
    cpsl = stock::RoundQuantity(xsl + (cpsl - ysl));
    zjz = RoundMoney(zjz + jzbd);
}
