/*
 * Edits one product line of a stock document in a small modal form. prepareAdd fills it from a
 * product row and prepareChange from the document's current line; both also set dkfs, which
 * okClicked reads to choose between appending to the picked lines and updating the document. The
 * lines themselves live behind stock::PickedLines and stock::DocumentLines, not in the form. One
 * of the two prepare calls must therefore run before the dialog is shown, because with dkfs still
 * 0 neither branch stores a line.
 */
#include "stock/cprkxx.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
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
#include "shared/catalogue.h"
#include "shared/lineset.h"
#include "shared/qmsvkrDM.h"
#include "stock/stockdocuments.h"

TcprkxxForm* cprkxxForm = nullptr;

namespace {

const QString kBlue = QStringLiteral("color: blue;");
const QString kRedBold = QStringLiteral("color: red; font-weight: bold;");

} // namespace

TcprkxxForm::TcprkxxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("cprkxxForm"));
    setWindowTitle(QStringLiteral("添加入库产品"));
    makeFixedDialog(this);

    Label5 = ui::valueLabel(QStringLiteral("Label5"), this, 200);
    Label6 = ui::valueLabel(QStringLiteral("Label6"), this, 200);
    Label7 = ui::valueLabel(QStringLiteral("Label7"), this, 200);
    Label8 = ui::valueLabel(QStringLiteral("Label8"), this, 200);
    for (QLabel* v : {Label5, Label6, Label7, Label8})
        v->setStyleSheet(kBlue);
    Label1 = ui::buddyLabel(QStringLiteral("产品编号："), Label5, QStringLiteral("Label1"), this);
    Label2 = ui::buddyLabel(QStringLiteral("产品名称："), Label6, QStringLiteral("Label2"), this);
    Label3 = ui::buddyLabel(QStringLiteral("单    位："), Label7, QStringLiteral("Label3"), this);
    Label4 = ui::buddyLabel(QStringLiteral("规    格："), Label8, QStringLiteral("Label4"), this);

    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("Bevel1"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    // Created in tab order.
    CurrencyEdit1 = catalogue::makeMoneyEdit(this, QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->setFixedWidth(160);
    CurrencyEdit1->setStyleSheet(kRedBold);
    Edit1 = ui::decimalEdit(QStringLiteral("Edit1"), this, 160);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this, 220);
    Label9 = ui::buddyLabel(QStringLiteral("单    价："), CurrencyEdit1, QStringLiteral("Label9"), this);
    Label10 = ui::buddyLabel(QStringLiteral("数    量："), Edit1, QStringLiteral("Label10"), this);
    Label11 = ui::buddyLabel(QStringLiteral("备    注："), Edit2, QStringLiteral("Label11"), this);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(8);
    int row = 0;
    // The first element names std::pair so that the type of the list can be deduced; the bare
    // braces after it then convert to the same pair type.
    for (auto [caption, value] : {std::pair{Label1, Label5}, {Label2, Label6}, {Label3, Label7}, {Label4, Label8}}) {
        fields->addWidget(caption, row, 0);
        fields->addWidget(value, row, 1);
        ++row;
    }
    // The loop leaves row at 4, so the separator takes row 4 across both columns and the price
    // starts at row 5. Below, a label uses row and its editor row++, so the label has to be added
    // first.
    fields->addWidget(rule, row++, 0, 1, 2);
    fields->addWidget(Label9, row, 0);
    fields->addWidget(CurrencyEdit1, row++, 1, Qt::AlignLeft);
    fields->addWidget(Label10, row, 0);
    fields->addWidget(Edit1, row++, 1, Qt::AlignLeft);
    fields->addWidget(Label11, row, 0);
    fields->addWidget(Edit2, row++, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 10);
    layout->addLayout(fields);
    layout->addSpacing(6);
    // okCancelButtons assigns BitBtn1 and BitBtn2, so the connect below has to come after this
    // call.
    layout->addLayout(okCancelButtons(this, BitBtn1, BitBtn2));
    // The dialog keeps to the size hint of its layout and can't be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    NextFieldOnEnter::install(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TcprkxxForm::okClicked);
}

void TcprkxxForm::prepareAdd(const db::DataSet& product, int pickerMode) {
    Label5->setText(product.asString(QStringLiteral("产品编号")));
    Label6->setText(product.asString(QStringLiteral("产品名称")));
    Label7->setText(product.asString(QStringLiteral("单位")));
    Label8->setText(product.asString(QStringLiteral("规格")));
    // The purchase price, for a stock-out too.
    CurrencyEdit1->setValue(product.asDouble(QStringLiteral("进价")));
    Edit1->setText(QStringLiteral("1"));
    Edit2->clear();
    // The picker's mode changes nothing but the window title: lines for stock-in and stock-out
    // both go to the picked lines, so dkfs is the same for both.
    dkfs = AddToPicker;
    yje = 0;
    setWindowTitle(pickerMode == 2 ? QStringLiteral("添加出库产品") : QStringLiteral("添加入库产品"));
    CurrencyEdit1->setFocus();
}

// Returns before touching a field when there is no line, so on false the caller should not show
// the dialog: it still holds the values of its previous use.
bool TcprkxxForm::prepareChange(int mode) {
    LineSet lines = stock::DocumentLines();
    if (!lines.hasLines())
        return false;
    const db::DataSet& line = *lines.dataSet();
    Label5->setText(line.asString(QStringLiteral("产品编号")));
    Label6->setText(line.asString(QStringLiteral("产品名称")));
    Label7->setText(line.asString(QStringLiteral("单位")));
    Label8->setText(line.asString(QStringLiteral("规格")));
    CurrencyEdit1->setValue(line.asDouble(QStringLiteral("单价")));
    Edit1->setText(formatNumber(line.asDouble(QStringLiteral("数量"))));
    Edit2->setText(line.asString(QStringLiteral("备注")));
    dkfs = mode;
    // Kept because okClicked overwrites 金额 in the row. If a line goes from 20 to 30, yje still
    // holds 20 afterwards, and the difference of 10 can be worked out from it.
    yje = line.asDouble(QStringLiteral("金额"));
    setWindowTitle(QStringLiteral("修改产品"));
    CurrencyEdit1->setFocus();
    return true;
}

void TcprkxxForm::okClicked() {
    // An empty quantity is put into the field as 0 before parsing, so it is judged in the same way
    // as a typed 0.
    if (Edit1->text().isEmpty())
        Edit1->setText(QStringLiteral("0"));
    const stock::NumberInput price = stock::ReadPrice(CurrencyEdit1->cleanText());
    // price.value is empty when the text was refused, and refusal then carries the message. The
    // dereferences further down rely on these early returns.
    if (!price.value) {
        ui::warn(price.refusal, this);
        CurrencyEdit1->setFocus();
        return;
    }
    const stock::NumberInput quantity = stock::ReadLineQuantity(Edit1->text());
    if (!quantity.value) {
        ui::warn(quantity.refusal, this);
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    const double amount = stock::LineAmount(*quantity.value, *price.value);
    // Checked on its own, since a price and a quantity that each pass can still multiply to an
    // amount that is refused. The focus goes to the quantity, as for a bad quantity.
    if (const QString refusal = stock::AmountRefusal(amount); !refusal.isEmpty()) {
        ui::warn(refusal, this);
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    // The four values the user can influence. They are all that a change needs, because the
    // product of an existing line stays the same; an added line also gets the four product fields
    // below.
    QVariantMap values{{QStringLiteral("单价"), *price.value},
                       {QStringLiteral("数量"), *quantity.value},
                       {QStringLiteral("金额"), amount},
                       {QStringLiteral("备注"), Edit2->text().trimmed()}};
    if (dkfs == AddToPicker) {
        values.insert(QStringLiteral("产品编号"), Label5->text());
        values.insert(QStringLiteral("产品名称"), Label6->text());
        values.insert(QStringLiteral("单位"), Label7->text());
        values.insert(QStringLiteral("规格"), Label8->text());
        stock::PickedLines().append(values);
    } else if (dkfs == ChangeStockIn || dkfs == ChangeStockOut) {
        // The lines are fetched again here, and the update goes to whichever row is current now.
        // The current row must not move between prepareChange and this point, or another line
        // would receive the values.
        LineSet lines = stock::DocumentLines();
        if (lines.hasLines())
            lines.updateCurrent(values);
    }
    accept();
}
