#include "checkout/fk.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "checkout/amounts.h"
#include "checkout/cecl.h"
#include "checkout/hymm.h"
#include "checkout/moneyrules.h"
#include "checkout/tcxf.h"
#include "checkout/tcxfreport.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/coderules.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"

TfkForm* fkForm = nullptr;

TfkForm::TfkForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("fkForm"));
    setWindowTitle(QStringLiteral("付款"));
    setAccessibleName(windowTitle());

    CurrencyEdit1 = checkout::moneyEdit(QStringLiteral("CurrencyEdit1"), this, 140);
    CurrencyEdit1->setReadOnly(true);
    CurrencyEdit2 = checkout::moneyEdit(QStringLiteral("CurrencyEdit2"), this, 140);
    CurrencyEdit3 = checkout::moneyEdit(QStringLiteral("CurrencyEdit3"), this, 140);
    CurrencyEdit3->setReadOnly(true);
    auto* grid = new QGridLayout;
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"交费金额：", CurrencyEdit1}, {"付款金额：", CurrencyEdit2}, {"找零金额：", CurrencyEdit3}};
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
    body->addWidget(noteLabel(QStringLiteral("选择付款方式................................................"),
                              QStringLiteral("Label4"), this));
    body->addLayout(wayGrid);
    layOutFieldsAndButtons(this, body, okCancelButtons(this, BitBtn1, BitBtn2));
    NextFieldOnEnter::install(this);

    connect(CurrencyEdit2, &QLineEdit::textChanged, this, [this] {
        const auto due = checkout::parseAmount(CurrencyEdit1->text());
        const auto paid = checkout::parseAmount(CurrencyEdit2->text());
        checkout::setAmount(CurrencyEdit3, due && paid ? *paid - *due : 0);
        if (due && paid && *paid < *due) // a shortfall shows as negative change
            CurrencyEdit3->setText(formatMoney(RoundMoney(*paid - *due)));
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TfkForm::BitBtn1Click);
}

QList<QRadioButton*> TfkForm::ways() const {
    return {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton6};
}

void TfkForm::prepare(double due, const QString& card, const QString& name, const QString& birthday,
                      const QString& employee, int from) {
    checkout::setAmount(CurrencyEdit1, due);
    checkout::setAmount(CurrencyEdit2, due);
    checkout::setAmount(CurrencyEdit3, 0);
    RadioButton1->setChecked(true);
    dqhykh = card;
    dqhyxm = name;
    dqhysr = birthday;
    jbyg = employee;
    dkfs = from;
    CurrencyEdit2->setFocus();
}

void TfkForm::BitBtn1Click() {
    const double due = checkout::parseAmount(CurrencyEdit1->text()).value_or(0);
    const auto tendered = checkout::readAmount(CurrencyEdit2);
    if (!tendered)
        return;
    if (!money::IsMoney(*tendered)) {
        ui::warn(money::kBadAmountText, this);
        CurrencyEdit2->setFocus();
        return;
    }
    money::RenewalInput in;
    in.card = dqhykh;
    in.name = dqhyxm;
    in.birthday = dqhysr;
    in.employee = jbyg;
    in.due = due;
    in.tendered = *tendered;
    const int chosen = std::max(0, int(ways().indexOf(qobject_cast<QRadioButton*>(RadioButton1->group()->checkedButton()))));
    in.way = money::FeeWay(chosen);
    const double shortfall = RoundMoney(due - *tendered);
    if (checkout::toCents(shortfall) > 0) {
        if (!ceclForm)
            return;
        ceclForm->qdbz = false;
        ceclForm->RadioButton1->setText(QStringLiteral("本次交费该会员欠款") + moneyYuan(shortfall));
        ceclForm->RadioButton2->setText(QStringLiteral("本次交费对该会员优惠") + moneyYuan(shortfall));
        ceclForm->RadioButton1->setChecked(true);
        ui::execDialog(ceclForm);
        if (!ceclForm->qdbz)
            return;
        in.shortfall = ceclForm->RadioButton1->isChecked() ? money::Shortfall::Debt : money::Shortfall::Discount;
    }
    if (in.way == money::FeeWay::StoredValue) {
        const money::MemberFigures m = money::ReadMemberFigures(dqhykh);
        const double taken = money::RenewalTaken(due, *tendered);
        if (checkout::toCents(m.balance) < checkout::toCents(taken)) {
            ui::warn(money::kShortOfStoredValueText, this);
            CurrencyEdit2->setFocus();
            return;
        }
        if (!AskCardPassword(m.passwordHash))
            return;
        in.confirmedPasswordHash = m.passwordHash;
    }
    const money::RenewalResult r = money::BookRenewal(in);
    if (!r.booked()) {
        ui::warn(r.refusal, this);
        CurrencyEdit2->setFocus();
        return;
    }
    if (dkfs == 1) {
        db::DataSet& list = *qmsvkrDMForm->ADODS_hyxx;
        if (list.isOpen()) {
            list.reopen();
            list.locate(QStringLiteral("会员卡号"), in.card);
        }
    } else if (MemberPanelHost* panel = memberPanel()) {
        using P = MemberPanelHost::PanelPart;
        panel->RefreshMemberPanel(P::TotalPaid | P::Balance | P::Points | P::Debt | P::Payments | P::Packages |
                                  P::PointsJournal | P::BalanceJournal);
    }
    if (tcxfForm && tcxfForm->CheckBox1->isChecked() && tcxfreportForm) {
        TtcxfreportForm& q = *tcxfreportForm;
        using checkout::toCents;
        const auto yuan = [](double x) { return moneyYuan(RoundMoney(x)); };
        q.setCaption(QStringLiteral("QRLabel2"), QStringLiteral("会员卡号：") + dqhykh);
        q.setCaption(QStringLiteral("QRLabel3"), QStringLiteral("会员姓名：") + dqhyxm);
        q.setCaption(QStringLiteral("QRLabel5"), QStringLiteral("经办员工：") + jbyg);
        q.setCaption(QStringLiteral("QRLabel12"), QStringLiteral("合计金额：") + yuan(due));
        q.setCaption(QStringLiteral("QRLabel13"), QStringLiteral("现金付款：") + yuan(r.split.cash));
        q.setCaption(QStringLiteral("QRLabel14"), QStringLiteral("支付宝付款：") + yuan(r.split.alipay));
        q.setCaption(QStringLiteral("QRLabel15"), QStringLiteral("微信付款：") + yuan(r.split.wechat));
        q.setCaption(QStringLiteral("QRLabel16"), QStringLiteral("信用卡付款：") + yuan(r.split.creditCard));
        q.setCaption(QStringLiteral("QRLabel17"), QStringLiteral("代金券付款：") + yuan(r.split.voucher));
        q.setCaption(QStringLiteral("QRLabel18"), QStringLiteral("储值卡付款：") + yuan(r.split.storedValue));
        q.setCaption(QStringLiteral("QRLabel19"), QStringLiteral("欠款金额：") + yuan(r.debt));
        q.setCaption(QStringLiteral("QRLabel20"), QStringLiteral("优惠金额：") + yuan(r.discount));
        q.setCaption(QStringLiteral("QRLabel28"), QStringLiteral("找零金额：") + yuan(toCents(r.change) >= 0 ? r.change : 0));
        q.setCaption(QStringLiteral("QRLabel29"), QStringLiteral("操作员：") + CurrentOperator());
        q.setCaption(QStringLiteral("QRLabel21"), QStringLiteral("打印时间：") +
                                                     QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        q.preview();
    }
    if (tcxfForm)
        tcxfForm->accept();
    accept();
}
