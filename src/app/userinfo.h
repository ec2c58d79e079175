#pragma once
#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "公司信息设置": the name and contacts of the centre that uses the program;
// the name labels the main window's caption and status bar.
class TuserinfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TuserinfoForm(QWidget* parent = nullptr);

    // The company name as last loaded at login or saved here.
    QString gsmc;

    QGroupBox* GroupBox1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QLineEdit* Edit1;      // 公司名称
    QLineEdit* Edit2;      // 公司电话
    QLineEdit* Edit3;      // 电子邮箱
    QLineEdit* Edit4;      // 公司网址
    QLineEdit* Edit5;      // 公司地址
    QPushButton* BitBtn1;  // 确定
    QPushButton* BitBtn2;  // 取消

    // The main window's "用户信息": loads the company row and shows it modally.
    void showCompanyInfo();

    void BitBtn1Click();

signals:
    // The company's name was saved.
    void companyNameSaved(const QString& name);
};

extern TuserinfoForm* userinfoForm;
