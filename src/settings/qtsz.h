#pragma once
#include <QDialog>
#include <QList>

class DefaultOnExit;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

// "其它设置": the three single-row settings tables, one tab each: [系统参数]
// (code numbering, rounding of the amount receivable, stock rules),
// [积分设置] (how members earn points) and [提醒设置] (how far ahead the
// reminders look). Each tab saves only its own table.
class TqtszForm : public QDialog {
    Q_OBJECT
public:
    explicit TqtszForm(QWidget* parent = nullptr);

    // The loading and the window (the main menu's command checks the right).
    static void prepareAndShow();
    // Loads the three rows into the controls and shows the first tab.
    void load();

    QTabWidget* PageControl1;
    QWidget* TabSheet1; // 系统参数
    QWidget* TabSheet2; // 积分设置
    QWidget* TabSheet3; // 提醒设置

    // 系统参数: four numbering rows "<kind>自动编号" 最小长度 [Edit] 位(至少3位).
    QCheckBox* CheckBox1; // 服务项目自动编号
    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QCheckBox* CheckBox2; // 产品自动编号
    QLabel* Label3;
    QLineEdit* Edit2;
    QLabel* Label4;
    QCheckBox* CheckBox3; // 套餐自动编号
    QLabel* Label5;
    QLineEdit* Edit3;
    QLabel* Label6;
    QCheckBox* CheckBox4; // 会员自动编号
    QLabel* Label7;
    QLineEdit* Edit4;
    QLabel* Label8;
    QCheckBox* CheckBox5;      // 应收金额直接取整
    QCheckBox* CheckBox6;      // 应收金额四舍五入取整
    QCheckBox* CheckBox7;      // 产品套装计算库存
    QToolButton* SpeedButton1; // 提示
    QCheckBox* CheckBox8;      // 允许产生负库存
    QPushButton* BitBtn1;      // 保存
    QPushButton* BitBtn2;      // 关闭

    // 积分设置
    QCheckBox* CheckBox9; // 启用会员积分
    QGroupBox* GroupBox1;
    QLabel* Label9;   // 消费服务满
    QLineEdit* Edit5; // amount
    QLabel* Label10;  // 元积
    QLineEdit* Edit6; // points
    QLabel* Label11;  // 分
    QLabel* Label12;  // 消费产品满
    QLineEdit* Edit7;
    QLabel* Label13;
    QLineEdit* Edit8;
    QLabel* Label14;
    QLabel* Label15; // 套餐充值满
    QLineEdit* Edit9;
    QLabel* Label16;
    QLineEdit* Edit10;
    QLabel* Label17;
    QCheckBox* CheckBox10; // 积分余额累计到下次
    QLabel* Label18;       // 指定服务或产品按数量积分
    QPushButton* Button1;  // 设置: the per-item points
    QCheckBox* CheckBox11; // 会员生日当天双倍积分
    QCheckBox* CheckBox12; // 指定日期双倍积分
    QDateEdit* DateEdit1;
    QLabel* Label19; // 至
    QDateEdit* DateEdit2;
    QPushButton* BitBtn3; // 保存
    QPushButton* BitBtn4; // 关闭

    // 提醒设置
    QLabel* Label20;   // 会员生日提前
    QLineEdit* Edit11;
    QLabel* Label21;   // 天提醒    会员到期提前
    QLineEdit* Edit12;
    QLabel* Label22;   // 天提醒
    QLabel* Label23;   // 会员回访提前
    QLineEdit* Edit13;
    QLabel* Label24;   // 天提醒    会员护理提前
    QLineEdit* Edit14;
    QLabel* Label25;   // 天提醒
    QLabel* Label26;   // 会员预约提前
    QLineEdit* Edit15; // minutes
    QLabel* Label27;   // 分钟提醒
    QCheckBox* CheckBox13; // 软件启动显示每日提醒窗口
    QPushButton* BitBtn5;  // 保存
    QPushButton* BitBtn6;  // 关闭

public slots:
    void saveSystem();
    void savePoints();
    void saveReminders();
    void showSetHint();
    void openItemPoints();

private:
    void buildSystemTab();
    void buildPointsTab();
    void buildRemindersTab();
    void updateNumberingRows();
    void updatePointsControls();
    // The empty-edit defaults (and limits) that leaving each edit applies; a save applies them too.
    void applyDefaults(const QList<QLineEdit*>& edits);

    QList<std::pair<QLineEdit*, DefaultOnExit*>> m_defaults;
};

extern TqtszForm* qtszForm;
