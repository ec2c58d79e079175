#include "app/gjcx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialoglook.h"
#include "app/qmsvkrDM.h"
#include "platform/db/dataset.h"
#include "platform/input/inputrules.h"

TgjcxForm* gjcxForm = nullptr;

namespace {

const QString kNotChosen = QStringLiteral("不选择");

// [生日] holds 'mm-dd': the month and day of a picked date.
QString monthDay(const QDateEdit* edit) { return edit->date().toString(QStringLiteral("yyyy-MM-dd")).mid(5, 5); }

QString comparison(const QString& column, const QComboBox* op, const QLineEdit* value) {
    return QLatin1Char('[') + column + QLatin1Char(']') + op->currentText() + QLatin1Char('\'') +
           quoteForFilter(value->text().trimmed()) + QLatin1Char('\'');
}

} // namespace

TgjcxForm::TgjcxForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("gjcxForm"));
    setWindowTitle(QStringLiteral("高级查询"));

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox3 = new QComboBox(this);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    for (QComboBox* op : {ComboBox2, ComboBox3})
        op->addItems({kNotChosen, QStringLiteral(">="), QStringLiteral("<=")});
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    CheckBox1 = new QCheckBox(QStringLiteral("会员生日："), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = new QDateEdit(this);
    DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
    for (QDateEdit* d : {DateTimePicker1, DateTimePicker2}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }

    Label1 = new QLabel(QStringLiteral("会员类型："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(ComboBox1);
    Label2 = new QLabel(QStringLiteral("会员积分："), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setBuddy(ComboBox2);
    Label3 = new QLabel(QStringLiteral("卡内余额："), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setBuddy(ComboBox3);
    Label4 = new QLabel(QStringLiteral("从"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setBuddy(DateTimePicker1);
    Label5 = new QLabel(QStringLiteral("到"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setBuddy(DateTimePicker2);

    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);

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
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    fixSizeAndCentre(this);

    NextFieldOnEnter::install(this);
    DigitKeyFilter::install(Edit1);
    DefaultOnExit::install(Edit1, QStringLiteral("0"));
    DecimalKeyFilter::install(Edit2);
    DefaultOnExit::install(Edit2, QStringLiteral("0.00"));
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        DateTimePicker1->setEnabled(on);
        DateTimePicker2->setEnabled(on);
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TgjcxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TgjcxForm::prepare() {
    ComboBox1->clear();
    ComboBox1->addItem(kNotChosen);
    ComboBox1->addItems(qmsvkrDMForm->listColumn(QStringLiteral("select [会员卡名称] from [会员卡信息]")));
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    ComboBox3->setCurrentIndex(0);
    Edit1->setText(QStringLiteral("0"));
    Edit2->setText(QStringLiteral("0.00"));
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    CheckBox1->setChecked(false);
    DateTimePicker1->setEnabled(false);
    DateTimePicker2->setEnabled(false);
}

QString TgjcxForm::conditions() const {
    FilterBuilder filter;
    if (ComboBox1->currentIndex() > 0)
        filter.equals(QStringLiteral("会员类型"), ComboBox1->currentText());
    if (ComboBox2->currentText() != kNotChosen)
        filter.add(comparison(QStringLiteral("会员积分"), ComboBox2, Edit1));
    if (ComboBox3->currentText() != kNotChosen)
        filter.add(comparison(QStringLiteral("卡内余额"), ComboBox3, Edit2));
    if (CheckBox1->isChecked())
        filter.add(QStringLiteral("[生日]>='") + monthDay(DateTimePicker1) + QStringLiteral("' and [生日]<='") +
                   monthDay(DateTimePicker2) + QLatin1Char('\''));
    return filter.text();
}

void TgjcxForm::BitBtn1Click() {
    if (Edit1->text().isEmpty())
        Edit1->setText(QStringLiteral("0"));
    if (Edit2->text().isEmpty())
        Edit2->setText(QStringLiteral("0.00"));
    applyFilter(*qmsvkrDMForm->ADODS_dxhy, conditions());
    accept();
}
