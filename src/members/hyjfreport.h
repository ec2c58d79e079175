#pragma once
#include <QDateTime>
#include <QString>
#include <QWidget>

#include "platform/report/report.h"

class TVaspPreview;

// "会员交费单据": the receipt of a stored-value payment (a card issued with a
// new member, a recharge, a stored-value refund). One band of fixed labels;
// the caller writes every caption (QRLabel2 … QRLabel21, there is no
// QRLabel16) and previews it. The captions keep the last caller's texts.
class ThyjfreportForm : public QWidget {
    Q_OBJECT
public:
    explicit ThyjfreportForm(QWidget* parent = nullptr);

    report::Report QuickRep1;

    void setCaption(const QString& label, const QString& text);
    QString caption(const QString& label) const;

    // The card issued with a new member: value V on the card, F paid in cash.
    void fillCardIssue(const QString& card, const QString& name, const QString& cardType, double cardValue,
                       double paid, const QString& operatorName, const QDateTime& printed = QDateTime::currentDateTime());

    // A recharge: the balance before, the amount credited and the amount paid,
    // split over the one payment way chosen.
    struct Recharge {
        QString card, name, cardType, remark, employee, operatorName;
        double balanceBefore = 0, credited = 0, paid = 0;
        double cash = 0, alipay = 0, wechat = 0;
    };
    void fillRecharge(const Recharge& r, const QDateTime& printed = QDateTime::currentDateTime());

    // A stored-value refund: stored value taken off against cash given back.
    struct Refund {
        QString card, name, cardType, remark, employee, operatorName;
        double balanceAfter = 0, storedValueRefunded = 0, cashRefunded = 0;
    };
    void fillRefund(const Refund& r, const QDateTime& printed = QDateTime::currentDateTime());

    // A new preview of the receipt as it stands (non-blocking).
    TVaspPreview* preview() const;

private:
    void fillCommon(const QString& card, const QString& name, const QString& cardType, const QString& operatorName,
                    const QDateTime& printed);
};

extern ThyjfreportForm* hyjfreportForm;
