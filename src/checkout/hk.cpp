/*
 * Takes a repayment on the bill selected in the main panel, from all of its debt down to a part of
 * it. openFromMain fills the shared window from the panel and the bill row, and the OK handler
 * checks the amount, has fk1Form settle the way of payment and then books. Only a booked repayment
 * sets the amounts per way, refreshes the panel, previews the receipt if wanted and closes the
 * window. The debt is kept as the text of Label19, which both the live remainder and the upper
 * limit read back.
 */
#include "checkout/hk.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "checkout/amounts.h"
#include "checkout/fk1.h"
#include "checkout/memberbox.h"
#include "checkout/moneyrules.h"
#include "checkout/qkfkreport.h"
#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/input/inputrules.h"
#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "shared/coderules.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"

ThkForm* hkForm = nullptr;

ThkForm::ThkForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("hkForm"));
    setWindowTitle(QStringLiteral("还款"));
    setAccessibleName(windowTitle());

    auto* box = new QGroupBox(QStringLiteral("相关资料"), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(box);
    // Addresses of the members, so that one loop can create the labels and store them. At i = 4 it
    // fills Label16, with Label5 as its caption.
    QLabel** values[] = {&Label12, &Label13, &Label14, &Label15, &Label16, &Label17, &Label18, &Label19};
    const char* captions[] = {"会员卡号：", "会员姓名：", "会员类型：", "联系电话：",
                              "本单单号：", "挂帐时间：", "消费金额：", "欠款金额："};
    for (int i = 0; i < 8; ++i) {
        *values[i] = ui::valueLabel(QStringLiteral("Label%1").arg(12 + i), box, 140);
        // Grid row 4 is left free for the separator line: the member's four values take rows 0 to
        // 3, the bill's four take rows 5 to 8.
        const int row = i < 4 ? i : i + 1;
        grid->addWidget(ui::buddyLabel(QString::fromUtf8(captions[i]), *values[i], QStringLiteral("Label%1").arg(1 + i), box),
                        row, 0, Qt::AlignRight);
        grid->addWidget(*values[i], row, 1);
    }
    grid->addWidget(noteLabel(QStringLiteral("- - - - - - - - - - - - - - - -"), QStringLiteral("Label9"), box), 4, 0, 1, 2);

    CurrencyEdit1 = checkout::moneyEdit(QStringLiteral("CurrencyEdit1"), this, 140);
    Label20 = ui::valueLabel(QStringLiteral("Label20"), this, 140);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this, 140);
    auto* fields = new QGridLayout;
    fields->addWidget(ui::buddyLabel(QStringLiteral("还款："), CurrencyEdit1, QStringLiteral("Label10"), this), 0, 0,
                      Qt::AlignRight);
    fields->addWidget(CurrencyEdit1, 0, 1);
    fields->addWidget(ui::buddyLabel(QStringLiteral("剩余："), Label20, QStringLiteral("Label11"), this), 0, 2,
                      Qt::AlignRight);
    fields->addWidget(Label20, 0, 3);
    fields->addWidget(ui::buddyLabel(QStringLiteral("备  注："), Edit1, QStringLiteral("Label21"), this), 1, 0,
                      Qt::AlignRight);
    fields->addWidget(Edit1, 1, 1, 1, 3);
    CheckBox1 = ui::checkBox(QStringLiteral("收款后打印收款单据"), QStringLiteral("CheckBox1"), this);
    CheckBox1->setChecked(true);

    auto* body = new QVBoxLayout;
    body->addWidget(box);
    body->addLayout(fields);
    body->addWidget(CheckBox1);
    layOutFieldsAndButtons(this, body, okCancelButtons(this, BitBtn1, BitBtn2));
    NextFieldOnEnter::install(this);

    connect(CurrencyEdit1, &QLineEdit::textChanged, this, [this] {
        const double debt = Label19->text().toDouble();
        // Input that cannot be read counts as 0, so the remainder then shows the full debt. With a
        // debt of 300, typing 120 shows 180.00 and typing 350 shows -50.00; too high an amount is
        // refused only on OK.
        const double repaid = checkout::parseAmount(CurrencyEdit1->text()).value_or(0);
        Label20->setText(formatMoney(RoundMoney(debt - repaid)));
    });
    connect(BitBtn1, &QPushButton::clicked, this, &ThkForm::BitBtn1Click);
}

void ThkForm::openFromMain() {
    MemberPanelHost* panel = memberPanel();
    if (!hkForm || !panel || panel->currentCard().isEmpty())
        return;
    db::DataSet& bills = *qmsvkrDMForm->ADOQ_mainhyxf;
    if (!bills.isOpen() || bills.isEmpty())
        return;
    const double debt = bills.asDouble(QStringLiteral("欠款金额"));
    // A bill without debt is turned away here, so the window opens only with something to repay.
    if (MoneyCents(debt) <= 0) {
        ui::warn(QStringLiteral("请选择欠款金额大于0的消费记录！"), panel->panelWindow());
        return;
    }
    using F = MemberPanelHost::Field;
    ThkForm& f = *hkForm;
    f.Label12->setText(panel->currentCard());
    f.Label13->setText(panel->memberText(F::Name));
    f.Label14->setText(panel->memberText(F::Type));
    f.Label15->setText(panel->memberText(F::Phone));
    f.Label16->setText(bills.asString(QStringLiteral("消费单号")));
    f.Label17->setText(bills.asDateTime(QStringLiteral("消费日期")).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    f.Label18->setText(formatMoney(bills.asDouble(QStringLiteral("实收金额"))));
    // Set before the amount, since changing the amount recalculates the remainder from this label
    // and would otherwise use the debt of the previous bill.
    f.Label19->setText(formatMoney(debt));
    checkout::setAmount(f.CurrencyEdit1, debt);
    // Set explicitly too: if the field already held the same text, no change is signalled and the
    // old remainder would stay.
    f.Label20->setText(QStringLiteral("0.00"));
    f.Edit1->clear();
    f.fkfs = QStringLiteral("现金");
    f.xjje = f.xykje = f.djqje = f.czkje = f.zfbje = f.wxje = 0;
    f.CurrencyEdit1->setFocus();
    ui::execDialog(&f);
}

void ThkForm::BitBtn1Click() {
    const auto amount = checkout::parseAmount(CurrencyEdit1->text());
    if (!amount || !money::IsMoney(*amount)) {
        ui::warn(money::kBadAmountText, this);
        CurrencyEdit1->setFocus();
        return;
    }
    if (MoneyCents(*amount) <= 0) {
        ui::warn(money::kRepayZeroText, this);
        CurrencyEdit1->setFocus();
        return;
    }
    // The full debt is allowed and anything above it is not: on 300.00, 300.00 passes and 300.01
    // is refused. The limit is the debt as it was when the window opened.
    if (MoneyCents(*amount) > MoneyCents(Label19->text().toDouble())) {
        ui::warn(money::kRepayOverText, this);
        CurrencyEdit1->setFocus();
        return;
    }
    if (!fk1Form)
        return;
    fk1Form->prepare(Label12->text(), Label16->text(), *amount);
    ui::execDialog(fk1Form);
    // prepare has cleared the flag, so it is true only if the payment was confirmed in this run;
    // cancelling returns to this window with the amount kept.
    if (!fk1Form->qdbz)
        return;
    const auto way = money::FeeWay(fk1Form->way);
    const money::BillRepaymentResult r =
        money::BookBillRepayment({Label12->text(), Label16->text(), *amount, way, fk1Form->confirmedPasswordHash});
    // After a refusal the window stays open and nothing below runs. Another try goes through
    // fk1Form again, including the password for stored value.
    if (!r.booked()) {
        ui::warn(r.refusal, this);
        return;
    }
    const money::WaySplit split = money::WaySplit::of(way, *amount);
    xjje = split.cash;
    xykje = split.creditCard;
    djqje = split.voucher;
    czkje = split.storedValue;
    zfbje = split.alipay;
    wxje = split.wechat;
    fkfs = money::FeeWayName(way);
    if (MemberPanelHost* panel = memberPanel()) {
        using P = MemberPanelHost::PanelPart;
        panel->RefreshMemberPanel(P::Debt | P::Bills | P::Balance | P::BalanceJournal);
    }
    if (CheckBox1->isChecked() && qkfkreportForm) {
        TqkfkreportForm& q = *qkfkreportForm;
        // The printed text gets the amount appended to the way's name. The next booking assigns
        // the name anew, so amounts do not pile up.
        fkfs += checkout::yuan(*amount);
        q.setCaption(QStringLiteral("QRLabel2"), QStringLiteral("会员卡号：") + Label12->text());
        q.setCaption(QStringLiteral("QRLabel3"), QStringLiteral("会员姓名：") + Label13->text());
        // The debt printed is the one before this repayment, as the booking returned it, and not
        // the remainder shown in the window.
        q.setCaption(QStringLiteral("QRLabel4"), QStringLiteral("欠款余额：") + formatMoney(r.debtBefore) + QStringLiteral("元"));
        q.setCaption(QStringLiteral("QRLabel5"), QStringLiteral("还款金额：") + checkout::yuan(*amount));
        q.setCaption(QStringLiteral("QRLabel6"), QStringLiteral("优惠金额：0.00元"));
        q.setCaption(QStringLiteral("QRLabel7"), QStringLiteral("付款方式：") + fkfs);
        q.setCaption(QStringLiteral("QRLabel8"), QStringLiteral("备注：") + Edit1->text().trimmed());
        q.setCaption(QStringLiteral("QRLabel9"), QStringLiteral("操作员：") + CurrentOperator());
        q.setCaption(QStringLiteral("QRLabel10"), QStringLiteral("打印时间：") +
                                                     QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        q.preview();
    }
    accept();
}
