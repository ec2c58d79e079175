#pragma once
#include <QDialog>
#include <QLineEdit>

class QLabel;
class QPushButton;

// "操作人员": adds an operator with his password and signed-bill limit, and a
// rights row for every guarded function, all refused until granted.
class TgzrysingleForm : public QDialog {
    Q_OBJECT
public:
    explicit TgzrysingleForm(QWidget* parent = nullptr);

    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit* Edit1;      // 操作人员
    QLineEdit* Edit2;      // 操作密码
    QLineEdit* Edit3;      // 重复密码
    QLineEdit* Edit4;      // 签单额度
    QPushButton* BitBtn1;  // 确定
    QPushButton* BitBtn2;  // 取消

    void BitBtn1Click();

signals:
    // A new operator was written.
    void operatorAdded(const QString& name);

private:
    void insertOperator(const QString& name, const QString& password, double signLimit);
};

extern TgzrysingleForm* gzrysingleForm;
