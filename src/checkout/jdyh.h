#pragma once
#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "签单优惠": a discount on the whole bill on the operator's signature, as
// an amount off, a rate, or the final amount to collect; from zero up to the
// bill and within the operator's limit ([操作人员].[签单额度]).
class TjdyhForm : public QDialog {
    Q_OBJECT
public:
    explicit TjdyhForm(QWidget* parent = nullptr);

    // Confirmed by 确定, with the signed amount.
    bool qdbz = false;
    double qdje = 0;

    QLabel* Label7;             // 本单消费: the receivable
    QLabel* Label8;             // 签单金额 worked out from the entry
    QLabel* Label9;             // 签单人
    QLabel* Label10;            // 最高签单金额
    QRadioButton* RadioButton1; // 输入优惠金额
    QRadioButton* RadioButton2; // 输入折扣比率
    QRadioButton* RadioButton3; // 输入最后收款
    QLabel* Label5;             // the caption of the entry
    QLineEdit* Edit1;           // the entry
    QLabel* Label6;             // the hint of the rate mode
    QPushButton* BitBtn1;       // 确定
    QPushButton* BitBtn2;       // 取消

    // The checkout's "签单优惠：" with a total above 0: the receivable, the
    // logged-in operator and his limit, the amount mode; shown modally. On
    // 确定 the checkout's signed amount, Label30 and Label31 are rewritten.
    static void openFromCheckout();
    // The dialog's opening state for the receivable, operator and limit.
    void prepare(double receivable, const QString& operatorName, double limit);

    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void Edit1Change();
    void BitBtn1Click();

private:
    // The signed amount the entry gives in the current mode; nullopt when the
    // entry is not a number.
    std::optional<double> signedFromEntry() const;
    double m_bill = 0;
    double m_limit = 0;
};

extern TjdyhForm* jdyhForm;
