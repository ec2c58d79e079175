/*
 * Completes a debt collection: takes the tendered money, books the collection, then previews the
 * receipt and refreshes the views that show the member's debt. prepare must run before each
 * showing, because BitBtn1Click works from the fields it stores. Every check and the booking come
 * before any output, so a return on the way leaves the dialog open with nothing printed or
 * refreshed. Accepting is the signal on which TskForm closes too.
 */
#include "checkout/skfk.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>

#include "checkout/amounts.h"
#include "checkout/memberbox.h"
#include "checkout/moneyrules.h"
#include "checkout/qkfkreport.h"
#include "platform/db/dataset.h"
#include "platform/ui/messages.h"
#include "shared/qmsvkrDM.h"
#include "shared/session.h"

TskfkForm* skfkForm = nullptr;

TskfkForm::TskfkForm(QWidget* parent)
    : PayWayDialog(parent, QStringLiteral("skfkForm"),
                   {QStringLiteral("欠款金额"), QStringLiteral("付款金额"), QStringLiteral("找零金额"), WayRows::Two,
                    Change::NotBelowZero, {}, false}) {
    connect(BitBtn1, &QPushButton::clicked, this, &TskfkForm::BitBtn1Click);
}

void TskfkForm::prepare(const QString& card, const QString& name, double debt, double amount, double discount,
                        bool printReceipt, const QString& remark) {
    resetPayment(amount);
    qkze = debt;
    skje = amount;
    yhje = discount;
    dqhykh = card;
    dqhyxm = name;
    dyzd = printReceipt;
    bz = remark;
}

void TskfkForm::BitBtn1Click() {
    const auto paid = checkout::readAmount(CurrencyEdit2);
    if (!paid)
        return;
    // The tender may exceed the amount due but not fall short. For 80.00 due, 79.99 is refused and
    // 100.00 passes, and the booking below still carries skje, 80.00.
    if (MoneyCents(*paid) < MoneyCents(skje)) {
        ui::warn(money::kCollectTenderText, this);
        CurrencyEdit2->setFocus();
        return;
    }
    money::DebtCollectionInput in{dqhykh, skje, yhje, chosenWay(), {}};
    if (in.way == money::FeeWay::StoredValue) {
        // An empty optional means the payment from the card was not confirmed, and nothing is
        // booked. The hash inside may differ from that case by being present but empty, so test
        // the optional, not the string.
        const auto hash = checkout::ConfirmStoredValue(dqhykh, skje, money::kShortOfStoredValueText, nullptr, this);
        if (!hash)
            return;
        in.confirmedPasswordHash = *hash;
    }
    const money::DebtCollectionResult r = money::BookDebtCollection(in);
    // The booking can still refuse after the checks above. The dialog then stays open, so the
    // operator can try again or choose another way.
    if (!r.booked()) {
        ui::warn(r.refusal, this);
        return;
    }
    // The receipt is optional output after the booking: when it was not asked for or its form does
    // not exist, the collection stands and the steps below still run.
    if (dyzd && qkfkreportForm) {
        TqkfkreportForm& q = *qkfkreportForm;
        using checkout::yuan;
        q.setCaption(QStringLiteral("QRLabel2"), QStringLiteral("会员卡号：") + dqhykh);
        q.setCaption(QStringLiteral("QRLabel3"), QStringLiteral("会员姓名：") + dqhyxm);
        // Prints the debt that the booking found, which is the figure it settled against, rather
        // than qkze passed in from the earlier dialog.
        q.setCaption(QStringLiteral("QRLabel4"), QStringLiteral("欠款余额：") + yuan(r.debtBefore));
        q.setCaption(QStringLiteral("QRLabel5"), QStringLiteral("还款金额：") + yuan(skje));
        q.setCaption(QStringLiteral("QRLabel6"), QStringLiteral("优惠金额：") + yuan(yhje));
        q.setCaption(QStringLiteral("QRLabel7"), QStringLiteral("付款方式：") + money::FeeWayName(in.way) + yuan(skje));
        q.setCaption(QStringLiteral("QRLabel8"), QStringLiteral("备注：") + bz.trimmed());
        q.setCaption(QStringLiteral("QRLabel9"), QStringLiteral("操作员：") + CurrentOperator());
        q.setCaption(QStringLiteral("QRLabel10"), QStringLiteral("打印时间：") +
                                                     QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        q.preview();
    }
    using P = MemberPanelHost::PanelPart;
    // Names the panel parts to refresh after the booking: debt, balance, payments and balance
    // journal.
    MemberBooked(dqhykh, P::Debt | P::Balance | P::Payments | P::BalanceJournal);
    // The fee statistics list, when it is open, shows the settled rows.
    db::DataSet& fees = *qmsvkrDMForm->ADOQ_hyjftj;
    // Reopened only when already open, so a collection does not open a list nobody is looking at.
    if (fees.isOpen())
        fees.reopen();
    accept();
}
