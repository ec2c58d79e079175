#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class MaskTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace db {
class DataSet;
}

// "添加提醒" / "修改提醒": one custom reminder of a member: its kind, its
// time in the kind's form and its text.
class TzjtxForm : public QDialog {
    Q_OBJECT
public:
    explicit TzjtxForm(QWidget* parent = nullptr);

    // 1 = add, 0 = change; the [编号] of the reminder being changed.
    int tjbz = 0;
    qint64 txbh = 0;

    QGroupBox* GroupBox1;      // 会员信息
    QLabel *Label1, *Label3;   // 会员卡号： and the card
    QLabel *Label2, *Label4;   // 会员姓名： and the name
    QGroupBox* GroupBox2;      // 提醒设置
    QLabel* Label5;
    QComboBox* ComboBox1;      // 提醒类型
    QLabel* Label6;            // 提醒时间：
    QDateEdit* DateEdit1;      // one-time: the day
    MaskTimeEdit* MaskEdit1;      //           its time
    MaskTimeEdit* MaskEdit2;      // daily: the time
    QComboBox* ComboBox2;      // monthly: the day
    QLabel* Label7;            //          日
    MaskTimeEdit* MaskEdit3;      //          the time
    QComboBox* ComboBox3;      // yearly: the month
    QLabel* Label8;            //         月
    QComboBox* ComboBox4;      //         the day
    QLabel* Label9;            //         日
    MaskTimeEdit* MaskEdit4;      //         the time
    QLabel* Label10;
    QPlainTextEdit* Memo1;     // 提醒内容
    QPushButton* BitBtn1;      // 确定
    QPushButton* BitBtn2;      // 取消

    // "添加提醒" for the member; "修改提醒" of the reminder row (a row of
    // [事件提醒]) of that member.
    void prepareAdd(const QString& card, const QString& name);
    void prepareChange(const QString& card, const QString& name, const db::DataSet& reminder);

    // Shows only the time controls of the kind chosen.
    void showKindControls();
    void BitBtn1Click();

signals:
    // A reminder of the member was added or changed: the list of the
    // member's reminders shows it.
    void saved(const QString& card);

private:
    void prefill(const QString& card, const QString& name);
};

extern TzjtxForm* zjtxForm;
