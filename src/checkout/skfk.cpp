#include "checkout/skfk.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "checkout/amounts.h"
#include "checkout/hymm.h"
#include "checkout/moneyrules.h"
#include "checkout/qkfkreport.h"
#include "checkout/sk.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/coderules.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"

TskfkForm* skfkForm = nullptr;

TskfkForm::TskfkForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("skfkForm"));
    setWindowTitle(QStringLiteral("付款"));
    setAccessibleName(windowTitle());
    CurrencyEdit1 = checkout::moneyEdit(QStringLiteral("CurrencyEdit1"), this, 140);
    CurrencyEdit1->setReadOnly(true);
    CurrencyEdit1->setFrame(false);
    CurrencyEdit2 = checkout::moneyEdit(QStringLiteral("CurrencyEdit2"), this, 140);
    CurrencyEdit3 = checkout::moneyEdit(QStringLiteral("CurrencyEdit3"), this, 140);
    CurrencyEdit3->setReadOnly(true);
    CurrencyEdit3->setFrame(false);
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
    auto* wayGrid = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        *radios[i] = new QRadioButton(QString::fromUtf8(texts[i]), this);
        (*radios[i])->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        group->addButton(*radios[i]);
        wayGrid->addWidget(*radios[i], i / 3, i % 3);
    }
    auto* body = new QVBoxLayout;
    body->addLayout(grid);
    body->addLayout(wayGrid);
    layOutFieldsAndButtons(this, body, okCancelButtons(this, BitBtn1, BitBtn2));
    NextFieldOnEnter::install(this);
    connect(CurrencyEdit2, &QLineEdit::textChanged, this, [this] {
        const auto due = checkout::parseAmount(CurrencyEdit1->text());
        const auto paid = checkout::parseAmount(CurrencyEdit2->text());
        checkout::setAmount(CurrencyEdit3, due && paid && *paid > *due ? *paid - *due : 0);
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TskfkForm::BitBtn1Click);
}

QList<QRadioButton*> TskfkForm::ways() const {
    return {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton6};
}

void TskfkForm::BitBtn1Click() {
    const auto paid = checkout::readAmount(CurrencyEdit2);
    if (!paid)
        return;
    if (checkout::toCents(*paid) < checkout::toCents(skje)) {
        ui::warn(money::kCollectTenderText, this);
        CurrencyEdit2->setFocus();
        return;
    }
    const int chosen = std::max(0, int(ways().indexOf(qobject_cast<QRadioButton*>(RadioButton1->group()->checkedButton()))));
    money::DebtCollectionInput in{dqhykh, skje, yhje, money::FeeWay(chosen), {}};
    if (in.way == money::FeeWay::StoredValue) {
        const money::MemberFigures m = money::ReadMemberFigures(dqhykh);
        if (checkout::toCents(m.balance) < checkout::toCents(skje)) {
            ui::warn(money::kShortOfStoredValueText, this);
            return;
        }
        // Stored value leaves the card only with the member's password.
        if (!AskCardPassword(m.passwordHash))
            return;
        in.confirmedPasswordHash = m.passwordHash;
    }
    const money::DebtCollectionResult r = money::BookDebtCollection(in);
    if (!r.booked()) {
        ui::warn(r.refusal, this);
        return;
    }
    if (skForm && skForm->CheckBox1->isChecked() && qkfkreportForm) {
        TqkfkreportForm& q = *qkfkreportForm;
        const auto yuan = [](double x) { return moneyYuan(RoundMoney(x)); };
        q.setCaption(QStringLiteral("QRLabel2"), QStringLiteral("会员卡号：") + dqhykh);
        q.setCaption(QStringLiteral("QRLabel3"), QStringLiteral("会员姓名：") + dqhyxm);
        q.setCaption(QStringLiteral("QRLabel4"), QStringLiteral("欠款余额：") + yuan(r.debtBefore));
        q.setCaption(QStringLiteral("QRLabel5"), QStringLiteral("还款金额：") + yuan(skje));
        q.setCaption(QStringLiteral("QRLabel6"), QStringLiteral("优惠金额：") + yuan(yhje));
        q.setCaption(QStringLiteral("QRLabel7"), QStringLiteral("付款方式：") + money::FeeWayName(in.way) + yuan(skje));
        q.setCaption(QStringLiteral("QRLabel8"), QStringLiteral("备注：") + skForm->Edit1->text().trimmed());
        q.setCaption(QStringLiteral("QRLabel9"), QStringLiteral("操作员：") + CurrentOperator());
        q.setCaption(QStringLiteral("QRLabel10"), QStringLiteral("打印时间：") +
                                                     QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        q.preview();
    }
    // The fee statistics list, when it is open, shows the settled rows.
    db::DataSet& fees = *qmsvkrDMForm->ADOQ_hyjftj;
    if (fees.isOpen())
        fees.reopen();
    if (skForm)
        skForm->accept();
    accept();
}
