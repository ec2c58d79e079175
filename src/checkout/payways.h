#pragma once
#include <QDialog>
#include <QList>
#include <QString>
#include <optional>

#include "checkout/moneyrules.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace checkout {

// "付款": the payment dialogs' amount due, amount tendered and change
// (CurrencyEdit1..3 with their captions Label1..3; the due and the change are
// read-only; the change follows the amount tendered), the six ways
// RadioButton1..6 in one group, in the order of money::FeeWay, and 确定 /
// 取消. The dialog connects BitBtn1 to its booking.
class PayWayDialog : public QDialog {
public:
    enum class WayRows { Two, One };            // 2 x 3, or all in one row
    enum class Change { Signed, NotBelowZero }; // a shortfall shows negative, or as nothing

    struct Look {
        QString dueCaption, tenderedCaption, changeCaption;
        WayRows rows;
        Change change;
        QString wayNote = {}; // a note (Label4) above the ways, or none
        bool framedFigures = true; // the due and the change in a frame like the tendered
    };
    PayWayDialog(QWidget* parent, const QString& objectName, const Look& look);

    QLineEdit* CurrencyEdit1; // the amount due
    QLineEdit* CurrencyEdit2; // 付款金额
    QLineEdit* CurrencyEdit3; // 找零金额
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4, *RadioButton5, *RadioButton6;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    // Radios in the order of the ways: 现金, 信用卡, 代金券, 储值卡, 支付宝, 微信.
    QList<QRadioButton*> ways() const;

protected:
    // Due and tendered := amount, no change, 现金; the focus on the tendered.
    void resetPayment(double amount);
    money::FeeWay chosenWay() const;
};

// Stored value leaves the card only when it holds the amount (else the
// refusal, with the focus on focus when given) and after the member's
// password: the confirmed password hash, or nullopt.
std::optional<QString> ConfirmStoredValue(const QString& card, double amount, const QString& refusal,
                                          QLineEdit* focus, QWidget* parent);

} // namespace checkout
