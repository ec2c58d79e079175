#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// "更改密码": the operator confirms his password and sets a new one.
class TchangemmForm : public QDialog {
    Q_OBJECT
public:
    explicit TchangemmForm(QWidget* parent = nullptr);

    // The operator whose password is changed.
    QString ggczry;

    QLabel *Label1, *Label2, *Label3;
    QLineEdit* Edit1;      // 原密码
    QLineEdit* Edit2;      // 新密码
    QLineEdit* Edit3;      // 确认密码
    QPushButton* BitBtn1;  // 确定
    QPushButton* BitBtn2;  // 取消

    // The main window's "更改密码": empty edits, for the operator given, modally.
    void showFor(const QString& operatorName);

    void BitBtn1Click();
};

extern TchangemmForm* changemmForm;
