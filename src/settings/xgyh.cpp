#include "settings/xgyh.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialoglook.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/input/inputrules.h"
#include "platform/ui/messages.h"
#include "settings/promotionrules.h"

TxgyhForm* xgyhForm = nullptr;

namespace {

QLabel* caption(const QString& text, QWidget* buddy, const QString& name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setBuddy(buddy);
    return l;
}

QLabel* blueValue(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("color: blue;"));
    l->setMinimumWidth(180);
    return l;
}

} // namespace

TxgyhForm::TxgyhForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("xgyhForm"));
    setWindowTitle(QStringLiteral("修改优惠"));

    GroupBox1 = new QGroupBox(QStringLiteral("会员类型"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label3 = blueValue(QStringLiteral("Label3"), GroupBox1);
    Label4 = blueValue(QStringLiteral("Label4"), GroupBox1);
    Label1 = caption(QStringLiteral("会员类型："), Label3, QStringLiteral("Label1"), GroupBox1);
    Label2 = caption(QStringLiteral("单价："), Label4, QStringLiteral("Label2"), GroupBox1);
    auto* box = new QGridLayout(GroupBox1);
    box->addWidget(Label1, 0, 0, Qt::AlignRight);
    box->addWidget(Label3, 0, 1);
    box->addWidget(Label2, 0, 2, Qt::AlignRight);
    box->addWidget(Label4, 0, 3);
    box->setColumnStretch(3, 1);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({promotion::ModeNone, promotion::ModeDiscount, promotion::ModeFixed});
    Label5 = caption(QStringLiteral("优惠方式："), ComboBox1, QStringLiteral("Label5"), this);
    Edit1 = new QLineEdit(QStringLiteral("1"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(90);
    DecimalKeyFilter::install(Edit1);
    // A discount factor above 1 would charge more than the price.
    DefaultOnExit::install(Edit1, QStringLiteral("0")).atMost(1).limitWhen([this] {
        return ComboBox1->currentText() == promotion::ModeDiscount;
    });

    BitBtn1 = new QPushButton(QStringLiteral("保存"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);

    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(Label5);
    modeRow->addWidget(ComboBox1);
    modeRow->addWidget(Edit1);
    modeRow->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(modeRow);
    layout->addLayout(buttons);
    setTabOrder(ComboBox1, Edit1);
    setTabOrder(Edit1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    NextFieldOnEnter::install(this);
    fixSizeAndCentre(this);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TxgyhForm::modeChanged);
    connect(BitBtn1, &QPushButton::clicked, this, &TxgyhForm::save);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TxgyhForm::prepare(db::DataSet& line, const QString& priceText) {
    m_line = &line;
    Label3->setText(line.asString(QStringLiteral("会员类型")));
    Label4->setText(priceText);
    const QString mode = line.asString(QStringLiteral("优惠方式"));
    if (mode == promotion::ModeNone) {
        ComboBox1->setCurrentIndex(0);
        Edit1->setText(QStringLiteral("0"));
    } else if (mode == promotion::ModeDiscount) {
        ComboBox1->setCurrentIndex(1);
        Edit1->setText(formatNumber(line.asDouble(QStringLiteral("优惠折扣"))));
    } else {
        ComboBox1->setCurrentIndex(2);
        Edit1->setText(formatNumber(line.asDouble(QStringLiteral("优惠金额"))));
    }
    modeChanged();
    ComboBox1->setFocus();
}

void TxgyhForm::modeChanged() { Edit1->setEnabled(ComboBox1->currentText() != promotion::ModeNone); }

void TxgyhForm::save() {
    if (!m_line || !m_line->isOpen() || m_line->isEmpty())
        return;
    const QString mode = ComboBox1->currentText();
    double price = 0;
    double value = 0;
    try {
        price = parseFloat(Label4->text());
        if (mode != promotion::ModeNone) {
            if (Edit1->text().isEmpty())
                Edit1->setText(QStringLiteral("0"));
            value = parseFloat(Edit1->text());
        }
    } catch (const ConversionError& e) {
        ui::error(e.message(), this);
        Edit1->setFocus();
        return;
    }
    if (const QString problem = PromotionValueProblem(mode, price, value); !problem.isEmpty()) {
        ui::warn(problem, this);
        Edit1->setFocus();
        return;
    }
    const PromotionAmounts a = PromotionValues(mode, price, value);
    m_line->edit();
    m_line->setValue(QStringLiteral("优惠方式"), mode);
    m_line->setValue(QStringLiteral("优惠折扣"), a.factor);
    m_line->setValue(QStringLiteral("优惠金额"), a.amountOff);
    m_line->setValue(QStringLiteral("最终售价"), a.finalPrice);
    m_line->post();
    accept();
}
