#pragma once
#include <QDialog>

#include "shared/reminders.h"

class DataGrid;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;

// "每日提醒": the five reminder lists on five tabs, shown after login when
// the daily reminder is switched on, and by the main window's tool button.
// Birthday greetings can be sent from the first tab.
class TmrtxForm : public QDialog {
    Q_OBJECT
public:
    explicit TmrtxForm(QWidget* parent = nullptr);

    QFrame* Panel1;         // the grey strip
    QLabel* Image1;         // its blinking picture
    QTimer* Timer1;         // 600 ms blink
    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5;
    DataGrid *DBGrid1, *DBGrid2, *DBGrid3, *DBGrid4, *DBGrid5;
    QCheckBox* CheckBox1;   // 软件启动显示提醒窗口
    QPushButton* BitBtn1;   // 给会员发送生日祝福短信
    QPushButton* BitBtn2;   // 关闭

    // The tool button 每日提醒: fresh lists, shown even when all are empty.
    static void openFromMain();
    // After login with the daily reminder on: fresh lists with these days;
    // nothing is shown when every list is empty, else the first tab that has
    // rows. Returns whether the window was shown.
    bool showAfterLogin(const ReminderLookAhead& days);

    void BitBtn1Click();
    // Stores the switch and closes.
    void BitBtn2Click();

    // Every way of closing lets go of the five lists.
    void done(int r) override;

private:
    void layoutGrids();
    void selectTab(int index);
    void blink();
};

extern TmrtxForm* mrtxForm;
