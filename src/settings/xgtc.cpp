#include "settings/xgtc.h"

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
#include "settings/commissionrules.h"
#include "settings/tccl.h"

TxgtcForm* xgtcForm = nullptr;

namespace {

// Columns of a per-type line by position.
constexpr int kMethodColumn = 2;
constexpr int kFirstValueColumn = 3;

QLabel* caption(const QString& text, QWidget* buddy, const QString& name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setBuddy(buddy);
    return l;
}

} // namespace

TxgtcForm::TxgtcForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("xgtcForm"));
    setWindowTitle(QStringLiteral("修改提成"));

    GroupBox1 = new QGroupBox(QStringLiteral("员工类型"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label3 = new QLabel(GroupBox1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setStyleSheet(QStringLiteral("color: blue;"));
    Label4 = new QLabel(GroupBox1);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setStyleSheet(QStringLiteral("color: blue;"));
    Label1 = caption(QStringLiteral("员工类型："), Label3, QStringLiteral("Label1"), GroupBox1);
    Label2 = caption(QStringLiteral("单价："), Label4, QStringLiteral("Label2"), GroupBox1);
    auto* box = new QGridLayout(GroupBox1);
    box->addWidget(Label1, 0, 0);
    box->addWidget(Label3, 0, 1);
    box->addWidget(Label2, 1, 0);
    box->addWidget(Label4, 1, 1);
    box->setColumnMinimumWidth(1, 160);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({commission::MethodNone, commission::MethodPercent, commission::MethodFixed});
    Label5 = caption(QStringLiteral("提成方式："), ComboBox1, QStringLiteral("Label5"), this);
    auto numberEdit = [this](const QString& name) {
        auto* e = new QLineEdit(QStringLiteral("0"), this);
        e->setObjectName(name);
        e->setFixedWidth(72);
        DecimalKeyFilter::install(e);
        DefaultOnExit::install(e, QStringLiteral("0"));
        return e;
    };
    Edit1 = numberEdit(QStringLiteral("Edit1"));
    Edit2 = numberEdit(QStringLiteral("Edit2"));
    Edit3 = numberEdit(QStringLiteral("Edit3"));
    Label10 = caption(QStringLiteral("轮单提成："), Edit1, QStringLiteral("Label10"), this);
    Label11 = caption(QStringLiteral("点单提成："), Edit2, QStringLiteral("Label11"), this);
    Label12 = caption(QStringLiteral("其它："), Edit3, QStringLiteral("Label12"), this);

    BitBtn1 = new QPushButton(QStringLiteral("保存"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(Label5, 0, 0);
    fields->addWidget(ComboBox1, 0, 1);
    fields->addWidget(Label10, 1, 0);
    fields->addWidget(Edit1, 1, 1, Qt::AlignLeft);
    fields->addWidget(Label11, 2, 0);
    fields->addWidget(Edit2, 2, 1, Qt::AlignLeft);
    fields->addWidget(Label12, 3, 0);
    fields->addWidget(Edit3, 3, 1, Qt::AlignLeft);
    fields->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setTabOrder(ComboBox1, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    NextFieldOnEnter::install(this);
    fixSizeAndCentre(this);

    connect(ComboBox1, &QComboBox::activated, this, &TxgtcForm::methodChanged);
    connect(BitBtn1, &QPushButton::clicked, this, &TxgtcForm::save);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TxgtcForm::prepare(db::DataSet& line, const QString& priceText, const QString& kind) {
    m_line = &line;
    Label3->setText(line.asString(1));
    Label4->setText(priceText);

    const QString method = line.asString(kMethodColumn);
    QLineEdit* edits[3] = {Edit1, Edit2, Edit3};
    if (method == commission::MethodNone) {
        ComboBox1->setCurrentIndex(0);
        for (QLineEdit* e : edits) {
            e->setText(QStringLiteral("0"));
            e->setEnabled(false);
        }
    } else {
        const bool percent = method == commission::MethodPercent;
        ComboBox1->setCurrentIndex(percent ? 1 : 2);
        for (int k = 0; k < 3; ++k) {
            edits[k]->setText(formatNumber(line.asDouble(kFirstValueColumn + 2 * k + (percent ? 0 : 1))));
            edits[k]->setEnabled(true);
        }
    }

    xsbz = kind != commission::KindService && kind != commission::KindProduct;
    Label10->setText(xsbz ? QStringLiteral("销售提成：") : QStringLiteral("轮单提成："));
    for (QWidget* w : std::initializer_list<QWidget*>{Label11, Edit2, Label12, Edit3})
        w->setVisible(!xsbz);
    Edit1->setFixedWidth(xsbz ? 120 : 72);
}

void TxgtcForm::methodChanged() {
    const bool pays = ComboBox1->currentIndex() != 0;
    for (QLineEdit* e : {Edit1, Edit2, Edit3})
        e->setEnabled(pays);
}

void TxgtcForm::save() {
    if (!m_line || !m_line->isOpen() || m_line->isEmpty())
        return;
    // The line changes only when every number reads.
    std::array<double, 3> given{};
    if (!commissionedit::readNumberOrZero(Edit1, given[0]) || !commissionedit::readNumberOrZero(Edit2, given[1]) ||
        !commissionedit::readNumberOrZero(Edit3, given[2]))
        return;
    if (xsbz)
        given[1] = given[2] = given[0];
    const double price = parseFloat(Label4->text());
    const QString method = ComboBox1->currentText();

    const std::array<double, 6> values = DerivePairValues(method, given, price);
    m_line->edit();
    m_line->setValue(kMethodColumn, method);
    for (int k = 0; k < 6; ++k)
        m_line->setValue(kFirstValueColumn + k, values[size_t(k)]);
    m_line->post();
    accept();
}
