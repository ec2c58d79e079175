#pragma once
#include <QDateTime>
#include <QString>
#include <QWidget>

#include "checkout/payment.h"
#include "platform/report/report.h"

class TVaspPreview;

// "会员消费单据": the receipt of one bill. The lines come from [临时结账单]
// (ADODS_tmpjzd), which the caller fills; the captions are labels the caller
// sets (QRLabel2 … QRLabel18) and that keep the last caller's texts.
//   QRLabel2 bill number, QRLabel3 card, QRLabel4 name, QRLabel5 card type,
//   QRLabel6 consumption total, QRLabel7 stored value, QRLabel8 amount,
//   QRLabel9 … QRLabel14 cash, stored value, Alipay, WeChat, credit card,
//   voucher, QRLabel15 points, QRLabel16 remark, QRLabel17 operator,
//   QRLabel18 print time.
class TxfdjreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TxfdjreportForm(QWidget* parent = nullptr);

    report::Report QuickRep1;

    void setCaption(const QString& label, const QString& text);
    QString caption(const QString& label) const;

    // The head of every receipt: number, member and his totals as texts.
    struct Head {
        QString bill, card, name, cardType;
        QString consumed; // "0.00元"
        QString balance;  // "0.00元"
    };
    // A booked bill: the amount and how it was paid, with its points.
    void fillBooked(const Head& head, double amount, const checkout::Payment& pay, int points, const QString& remark,
                    const QString& operatorName, const QDateTime& printed = QDateTime::currentDateTime());
    // A suspended bill: the amount, nothing paid yet (the payment and points lines empty).
    void fillSuspended(const Head& head, double amount, const QString& remark, const QString& operatorName,
                       const QDateTime& printed = QDateTime::currentDateTime());

    // A new preview of [临时结账单] with the captions as they stand (non-blocking).
    TVaspPreview* preview() const;

    // "补打小票" of the main window: the bill selected in the member panel's
    // bill list, after a question, from its stored rows; the member's totals
    // and sessions as they are now, the operator logged in now.
    static void reprintFromMain();

private:
    void fillHead(const Head& head, const QString& remark, const QString& operatorName, const QDateTime& printed);
};

extern TxfdjreportForm* xfdjreportForm;
