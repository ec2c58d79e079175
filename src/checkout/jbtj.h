#pragma once
#include <QDialog>
#include <QString>

class QDateEdit;
class QLabel;
class QLineEdit;
class MaskTimeEdit;
class QToolButton;

namespace money {
struct ShiftTotals;
}

// "交班统计": the takings of a period by way of payment, in the fee journal
// and in the bills; prints the shift receipt and hands over to the next
// operator through the shift login.
class TjbtjForm : public QDialog {
    Q_OBJECT
public:
    explicit TjbtjForm(QWidget* parent = nullptr);

    double xjhj = 0, czkhj = 0, zfbhj = 0, wxhj = 0, xykhj = 0, djqhj = 0;
    QString kssj, jssj;

    QToolButton* SpeedButton1; // 统计
    QToolButton* SpeedButton2; // 打印
    QToolButton* SpeedButton3; // 退出
    QToolButton* SpeedButton4; // 开始交班
    QDateEdit* DateEdit1;
    MaskTimeEdit* MaskEdit1;
    QDateEdit* DateEdit2;
    MaskTimeEdit* MaskEdit2;
    QLabel* Label22; // 统计时间
    QLabel* Label23; // 操作员
    // Fees: cash, Alipay, WeChat, credit card, voucher, total.
    QLabel *Label24, *Label43, *Label44, *Label25, *Label26, *Label27;
    // Bills: cash, stored value, Alipay, WeChat, credit card, voucher, total.
    QLabel *Label28, *Label29, *Label45, *Label46, *Label30, *Label31, *Label32;
    // Together: cash, stored value, Alipay, WeChat, credit card, voucher.
    QLabel *Label33, *Label36, *Label47, *Label48, *Label34, *Label35;

    // The tool button 换班登录.
    static void openFromMain();

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton4Click();

private:
    QString periodStart() const;
    QString periodEnd() const;
    void showPeriod(const QString& start, const QString& end);
    void showTotals(const money::ShiftTotals& t);
    QList<QLabel*> amountLabels() const;
};

extern TjbtjForm* jbtjForm;
