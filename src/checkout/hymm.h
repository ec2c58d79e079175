#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// "请输入卡密码：": the member confirms his card password before stored value
// is taken from the card. The prompt knows nothing of members or amounts: the
// caller hands in the stored hash and reads back whether it was confirmed.
class ThymmForm : public QDialog {
    Q_OBJECT
public:
    explicit ThymmForm(QWidget* parent = nullptr);

    QString zqmm;      // the card's stored password hash
    bool qdbz = false; // the right password was entered and 确定 pressed

    QLineEdit* Edit1;      // the password, shown as "*"
    QPushButton* BitBtn1;  // 确定
    QPushButton* BitBtn2;  // 取消

    void BitBtn1Click();
    // 取消 and closing the window: not confirmed.
    void reject() override;
};

extern ThymmForm* hymmForm;

// Whether stored value may be taken from a card with this stored password:
// a card without a password passes at once; otherwise the prompt asks until
// the right password or 取消.
bool AskCardPassword(const QString& storedHash);
