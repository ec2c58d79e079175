#include "checkout/fk1.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "checkout/amounts.h"
#include "checkout/hymm.h"
#include "checkout/moneyrules.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

Tfk1Form* fk1Form = nullptr;

Tfk1Form::Tfk1Form(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("fk1Form"));
    setWindowTitle(QStringLiteral("付款"));
    setAccessibleName(windowTitle());

    CurrencyEdit1 = checkout::moneyEdit(QStringLiteral("CurrencyEdit1"), this, 140);
    CurrencyEdit1->setReadOnly(true);
    CurrencyEdit2 = checkout::moneyEdit(QStringLiteral("CurrencyEdit2"), this, 140);
    CurrencyEdit3 = checkout::moneyEdit(QStringLiteral("CurrencyEdit3"), this, 140);
    CurrencyEdit3->setReadOnly(true);
    auto* grid = new QGridLayout;
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"欠款金额", CurrencyEdit1}, {"付款金额", CurrencyEdit2}, {"找零金额", CurrencyEdit3}};
    int r = 0;
    for (const auto& [caption, edit] : rows) {
        grid->addWidget(ui::buddyLabel(QString::fromUtf8(caption), edit, QStringLiteral("Label%1").arg(r + 1), this), r, 0,
                        Qt::AlignRight);
        grid->addWidget(edit, r, 1);
        ++r;
    }
    auto* group = new QButtonGroup(this);
    QRadioButton** radios[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4, &RadioButton5, &RadioButton6};
    const char* texts[] = {"现金", "信用卡", "代金券", "储值卡", "支付宝", "微信"};
    auto* wayRow = new QHBoxLayout;
    for (int i = 0; i < 6; ++i) {
        *radios[i] = new QRadioButton(QString::fromUtf8(texts[i]), this);
        (*radios[i])->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        group->addButton(*radios[i]);
        wayRow->addWidget(*radios[i]);
    }
    auto* body = new QVBoxLayout;
    body->addLayout(grid);
    body->addLayout(wayRow);
    layOutFieldsAndButtons(this, body, okCancelButtons(this, BitBtn1, BitBtn2));
    NextFieldOnEnter::install(this);

    connect(CurrencyEdit2, &QLineEdit::textChanged, this, [this] {
        const auto due = checkout::parseAmount(CurrencyEdit1->text());
        const auto paid = checkout::parseAmount(CurrencyEdit2->text());
        checkout::setAmount(CurrencyEdit3, due && paid ? *paid - *due : 0);
    });
    connect(BitBtn1, &QPushButton::clicked, this, &Tfk1Form::BitBtn1Click);
}

QList<QRadioButton*> Tfk1Form::ways() const {
    return {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton6};
}

void Tfk1Form::prepare(const QString& card, const QString& bill, double amount) {
    dqhykh = card;
    dqxfdh = bill;
    qdbz = false;
    way = 0;
    confirmedPasswordHash.clear();
    checkout::setAmount(CurrencyEdit1, amount);
    checkout::setAmount(CurrencyEdit2, amount);
    checkout::setAmount(CurrencyEdit3, 0);
    RadioButton1->setChecked(true);
    CurrencyEdit2->setFocus();
}

void Tfk1Form::BitBtn1Click() {
    const double due = checkout::parseAmount(CurrencyEdit1->text()).value_or(0);
    const auto paid = checkout::readAmount(CurrencyEdit2);
    if (!paid)
        return;
    if (checkout::toCents(*paid) < checkout::toCents(due)) {
        ui::warn(money::kRepayTenderText, this);
        CurrencyEdit2->setFocus();
        return;
    }
    const int chosen = std::max(0, int(ways().indexOf(qobject_cast<QRadioButton*>(RadioButton1->group()->checkedButton()))));
    if (money::FeeWay(chosen) == money::FeeWay::StoredValue) {
        const money::MemberFigures m = money::ReadMemberFigures(dqhykh);
        if (checkout::toCents(due) > checkout::toCents(m.balance)) {
            ui::warn(money::kRepayStoredValueText, this);
            CurrencyEdit2->setFocus();
            return;
        }
        if (!AskCardPassword(m.passwordHash))
            return;
        confirmedPasswordHash = m.passwordHash;
    }
    way = chosen;
    qdbz = true;
    accept();
}
