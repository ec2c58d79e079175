/*
 * Narrows the shared member data set by conditions picked in a small query dialog. The constructor
 * creates the fields once, prepare() resets them and rereads the card types, and conditions()
 * turns the current values into filter text without touching the data. OK runs BitBtn1Click(),
 * which fills empty values, calls conditions() and sets the result on ADODS_dxhy before the dialog
 * closes as accepted. prepare() has to run before a showing, because the constructor puts no items
 * into ComboBox1.
 */
#include "app/gjcx.h"
#include "platform/format/numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/accessnames.h"
#include "platform/ui/dialoglook.h"
#include "shared/qmsvkrDM.h"
#include "platform/db/dataset.h"
#include "platform/input/inputrules.h"
#include "platform/ui/widgets.h"

TgjcxForm* gjcxForm = nullptr;

namespace {

const QString kNotChosen = QStringLiteral("不选择");

// [生日] holds 'mm-dd': the month and day of a picked date.
QString monthDay(const QDateEdit* edit) { return edit->date().toString(QStringLiteral("yyyy-MM-dd")).mid(5, 5); }

// Gives one condition, such as [卡内余额]>='100' from the operator >= and the value 100. The operator
// text goes in as it is, so the caller must first rule out 不选择, which would make a broken
// expression. The typed value stands between quotes and therefore passes through quoteForFilter.
QString comparison(const QString& column, const QComboBox* op, const QLineEdit* value) {
    return QLatin1Char('[') + column + QLatin1Char(']') + op->currentText() + QLatin1Char('\'') +
           quoteForFilter(value->text().trimmed()) + QLatin1Char('\'');
}

} // namespace

TgjcxForm::TgjcxForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("gjcxForm"));
    setWindowTitle(QStringLiteral("高级查询"));

    ComboBox1 = ui::dropDownList(QStringLiteral("ComboBox1"), this);
    ComboBox2 = ui::dropDownList(QStringLiteral("ComboBox2"), this);
    ComboBox3 = ui::dropDownList(QStringLiteral("ComboBox3"), this);
    // The item texts double as the operators that comparison() writes into the filter, so a new
    // entry must be valid there.
    for (QComboBox* op : {ComboBox2, ComboBox3})
        op->addItems({kNotChosen, QStringLiteral(">="), QStringLiteral("<=")});
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this);
    CheckBox1 = ui::checkBox(QStringLiteral("会员生日："), QStringLiteral("CheckBox1"), this);
    DateTimePicker1 = ui::dateEdit(QStringLiteral("DateTimePicker1"), this);
    DateTimePicker2 = ui::dateEdit(QStringLiteral("DateTimePicker2"), this);

    Label1 = ui::buddyLabel(QStringLiteral("会员类型："), ComboBox1, QStringLiteral("Label1"), this);
    Label2 = ui::buddyLabel(QStringLiteral("会员积分："), ComboBox2, QStringLiteral("Label2"), this);
    Label3 = ui::buddyLabel(QStringLiteral("卡内余额："), ComboBox3, QStringLiteral("Label3"), this);
    // The captions name the comparisons; the edits hold what they compare with.
    ui::setCaption(Edit1, QStringLiteral("会员积分的数值"));
    ui::setCaption(Edit2, QStringLiteral("卡内余额的数值"));
    Label4 = ui::buddyLabel(QStringLiteral("从"), DateTimePicker1, QStringLiteral("Label4"), this);
    Label5 = ui::buddyLabel(QStringLiteral("到"), DateTimePicker2, QStringLiteral("Label5"), this);

    // This call supplies BitBtn1 and BitBtn2, so it must come before BitBtn1 is connected below.
    QHBoxLayout* buttons = okCancelButtons(this, BitBtn1, BitBtn2);
    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0, Qt::AlignRight);
    fields->addWidget(ComboBox1, 0, 1, 1, 2);
    fields->addWidget(Label2, 1, 0, Qt::AlignRight);
    fields->addWidget(ComboBox2, 1, 1);
    fields->addWidget(Edit1, 1, 2);
    fields->addWidget(Label3, 2, 0, Qt::AlignRight);
    fields->addWidget(ComboBox3, 2, 1);
    fields->addWidget(Edit2, 2, 2);
    fields->addWidget(CheckBox1, 3, 0, Qt::AlignRight);
    auto* range = new QHBoxLayout;
    range->addWidget(Label4);
    range->addWidget(DateTimePicker1);
    range->addWidget(Label5);
    range->addWidget(DateTimePicker2);
    fields->addLayout(range, 3, 1, 1, 2);
    layOutFieldsAndButtons(this, fields, buttons);

    NextFieldOnEnter::install(this);
    DigitKeyFilter::install(Edit1);
    DefaultOnExit::install(Edit1, QStringLiteral("0"));
    DecimalKeyFilter::install(Edit2);
    DefaultOnExit::install(Edit2, kZeroMoney);
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        DateTimePicker1->setEnabled(on);
        DateTimePicker2->setEnabled(on);
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TgjcxForm::BitBtn1Click);
}

void TgjcxForm::prepare() {
    // Without the clear, each call would append the card types to the previous list.
    ComboBox1->clear();
    ComboBox1->addItem(kNotChosen);
    ComboBox1->addItems(qmsvkrDMForm->listColumn(QStringLiteral("select [会员卡名称] from [会员卡信息]")));
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    ComboBox3->setCurrentIndex(0);
    Edit1->setText(QStringLiteral("0"));
    Edit2->setText(kZeroMoney);
    const QDate today = QDate::currentDate();
    DateTimePicker1->setDate(today);
    DateTimePicker2->setDate(today);
    CheckBox1->setChecked(false);
    // toggled fires only on a change of state. When the box was already unchecked, the line above
    // emits nothing, so the dates are disabled here directly.
    DateTimePicker1->setEnabled(false);
    DateTimePicker2->setEnabled(false);
}

QString TgjcxForm::conditions() const {
    FilterBuilder filter;
    // Entry 0 is 不选择. A list without items has index -1 and adds no condition either.
    if (ComboBox1->currentIndex() > 0)
        filter.equals(QStringLiteral("会员类型"), ComboBox1->currentText());
    if (ComboBox2->currentText() != kNotChosen)
        filter.add(comparison(QStringLiteral("会员积分"), ComboBox2, Edit1));
    if (ComboBox3->currentText() != kNotChosen)
        filter.add(comparison(QStringLiteral("卡内余额"), ComboBox3, Edit2));
    // Both ends are included. Zero-padded mm-dd text sorts in calendar order: 2024-03-05 gives
    // 03-05 and 2024-11-20 gives 11-20, so a stored 07-01 lies between them.
    if (CheckBox1->isChecked())
        filter.add(QStringLiteral("[生日]>='") + monthDay(DateTimePicker1) + QStringLiteral("' and [生日]<='") +
                   monthDay(DateTimePicker2) + QLatin1Char('\''));
    return filter.text();
}

void TgjcxForm::BitBtn1Click() {
    // An empty edit would otherwise be compared as ''; zero takes its place.
    if (Edit1->text().isEmpty())
        Edit1->setText(QStringLiteral("0"));
    if (Edit2->text().isEmpty())
        Edit2->setText(kZeroMoney);
    // A lone "." passes the key filter; it is no amount to compare with.
    if (ComboBox3->currentText() != kNotChosen)
        decimalValue(Edit2);
    applyFilter(*qmsvkrDMForm->ADODS_dxhy, conditions());
    accept();
}
