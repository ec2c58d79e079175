#pragma once
#include <QDialog>
#include <QString>

#include "shared/reminders.h"

class DataGrid;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class MaskTimeEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

// "会员提醒": on demand, the members due within a number of days for a
// birthday, a card expiry, a follow-up or care (first tab, one list at a
// time, printable), and every custom reminder narrowed by kind and range;
// the second tab keeps the custom reminders of the active members.
class ThytxForm : public QDialog {
    Q_OBJECT
public:
    explicit ThytxForm(QWidget* parent = nullptr);

    // The main window's "会员提醒" (its right is checked by the command).
    static void openFromMain();
    // The look-ahead days from [提醒设置], the five lists emptied, the
    // birthday list filled, the first tab.
    void prepare();

    // Look-ahead days of the four lists as the last opening read them.
    int srtxts = 0;
    int dqtxts = 0;
    int hftxts = 0;
    int hltxts = 0;

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2;

    // --- 提醒查询 -----------------------------------------------------------------
    QToolButton* SpeedButton1;  // 打印
    QToolButton* SpeedButton2;  // 退出
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4, *RadioButton5;
    QLabel* Label1;             // 还有
    QLineEdit* Edit1;           // days
    QLabel* Label2;             // 天过生日的会员 ...
    QPushButton* BitBtn1;       // 查询
    QComboBox* ComboBox1;       // kinds of the custom list
    DataGrid* DBGrid1;          // the chosen list (DS_txcx)
    QFrame* Panel1;             // range of a kind
    QLabel* Label3;             // 提醒时间：
    QDateEdit *DateEdit1, *DateEdit2;
    MaskTimeEdit *MaskEdit1, *MaskEdit2;
    QComboBox *ComboBox2, *ComboBox3;             // days of the month, from and to
    QLabel *Label5, *Label6;                      // 日
    QComboBox *ComboBox4, *ComboBox5;             // from: month, day
    QLabel *Label7, *Label8;                      // 月, 日
    QLabel* Label4;                               // 至
    QComboBox *ComboBox6, *ComboBox7;             // to: month, day
    QLabel *Label9, *Label10;                     // 月, 日
    QPushButton* BitBtn2;       // 确定
    QPushButton* BitBtn3;       // 取消

    // --- 提醒设置 -----------------------------------------------------------------
    QLabel* Label11;
    QLineEdit* Edit2;           // 会员卡号或姓名
    QPushButton* BitBtn4;       // 查询
    QPushButton* BitBtn5;       // 退出
    DataGrid* DBGrid2;          // active members
    QPushButton* BitBtn6;       // 添加提醒
    QPushButton* BitBtn7;       // 修改提醒
    QPushButton* BitBtn8;       // 删除提醒
    DataGrid* DBGrid3;          // the member's reminders

    // The list the radio buttons chose.
    ReminderList currentList() const { return m_list; }

    // A click on one of the first four radios, or "自定义提醒".
    void chooseList(ReminderList list);
    void BitBtn1Click();
    void kindChosen();
    void BitBtn2Click();
    void BitBtn3Click();
    void SpeedButton1Click();
    void BitBtn4Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn8Click();
    // The active members and the first one's reminders, opened with their
    // tab (once per opening of the window: a large member table is read
    // only when its grid is looked at).
    void openMembers();
    // Re-opens the reminder grid for the card (NoMatchKey: empty).
    void openMemberReminders(const QString& card);

    // Every way of closing: the lists, the members and the reminders closed,
    // their filters off; the scratch tables keep their rows.
    void done(int r) override;

private:
    QWidget* buildQueryTab();
    QWidget* buildSettingsTab();
    void refill(ReminderList list);
    void fillCustomList();
    void layoutList(ReminderList list);
    void openMemberRemindersOfCurrent();
    // The reminder editor, prepared by the caller; a save shows in DBGrid3.
    void showEditor();
    QString kindFilter() const;
    ReminderList m_list = ReminderList::Birthdays;
};

extern ThytxForm* hytxForm;
