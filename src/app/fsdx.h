#pragma once
#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>

#include "shared/sms.h"

class DataGrid;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;

// "发送短信": picks members or takes typed numbers and sends a message by
// hand, logs the SMS account in and out, and switches the automatic notices.
// It also owns the gateway request that every SMS of the program goes through.
class TfsdxForm : public QDialog {
    Q_OBJECT
public:
    // INI key of the gateway timeout in whole seconds, 1 to 600 (default 10).
    static inline const QString kIniTimeout = QStringLiteral("smstimeout");
    static constexpr int kMinTimeoutSeconds = 1;
    static constexpr int kMaxTimeoutSeconds = 600;
    // The timeout the INI file sets, in milliseconds.
    static int readGatewayTimeoutMs(const QString& iniFile);

    // iniFile: where the signature is stored on closing and the gateway
    // timeout is read; the running program's INI by default.
    explicit TfsdxForm(QWidget* parent = nullptr, const QString& iniFile = QString());

    // The main window's "群发短信" (no rights check).
    static void openFromMain();
    // Fills the window from the SMS account state and opens the member list.
    void prepare();

    // Posts the lines (each followed by CR LF) to the gateway at url and
    // returns the reply body, or the five characters "error" when the request
    // failed in any way (no connection, a status outside 2xx, a broken reply,
    // the timeout); why then tells a failed connection from a bad reply.
    // Every call uses a new HTTP client.
    QByteArray PostToGateway(const QString& url, const QStringList& lines, sms::PostFailure* why = nullptr);
    // How long one gateway request may take in all.
    int gatewayTimeoutMs;

    // The status bar's panels: login state, account, remaining count, spare.
    QLabel* statusPanel(int index) const { return m_status[index]; }

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3;
    // 给会员发送短信
    QLabel* Label1;
    QLineEdit* Edit1;          // card number or name
    QPushButton* BitBtn1;      // 查询
    QPushButton* BitBtn2;      // 高级查询
    QPushButton* BitBtn3;      // 给下面所有发送短信
    DataGrid* DBGrid1;
    QMenu* PopupMenu1;
    QAction* N1;               // 显示所有有手机号的会员
    QAction* N2;               // 显示当天生日的会员
    QAction* N3;               // 综合查询
    // 自定义号码发送短信
    QGroupBox* GroupBox1;      // 输入要发送的手机号码
    QPlainTextEdit* Memo1;     // numbers, one a line
    QLabel* Label2;            // hint on the numbers
    QLabel* Label3;            // 检查手机号
    QGroupBox* GroupBox2;      // 发送内容
    QPlainTextEdit* Memo2;     // the message
    QLabel* Label4;
    QLineEdit* Edit2;          // 设置签名
    QPushButton* BitBtn4;      // 发送短信
    QLabel *Label5, *Label6;   // hints on the content
    // 用户管理
    QGroupBox* GroupBox3;      // 用户登录
    QLabel *Label7, *Label8;
    QLineEdit* Edit3;          // account
    QLineEdit* Edit4;          // password
    QPushButton* BitBtn5;      // 登录
    QPushButton* BitBtn6;      // 注销
    QLabel* Label9;            // result
    QGroupBox* GroupBox4;      // 短信发送设置
    QCheckBox* CheckBox1;      // after a consumption
    QCheckBox* CheckBox2;      // after a recharge
    QCheckBox* CheckBox3;      // after a new appointment
    QPushButton* BitBtn7;      // 保存
    QStatusBar* StatusBar1;

    // --- handlers ---------------------------------------------------------------
    void searchClick();              // 查询
    void advancedClick();            // 高级查询: the pop-up menu
    void showWithPhoneClick();       // 显示所有有手机号的会员
    void showBirthdayTodayClick();   // 显示当天生日的会员
    void combinedQueryClick();       // 综合查询
    void sendToAllListedClick();     // 给下面所有发送短信
    void checkNumbersClick();        // 检查手机号
    void sendClick();                // 发送短信
    void loginClick();               // 登录
    void logoutClick();              // 注销
    void saveSettingsClick();        // 保存

    // Closing stores the signature.
    void done(int result) override;

private:
    void buildMemberTab();
    void buildNumberTab();
    void buildAccountTab();
    void showAccountState();

    QString m_iniFile;
    QLabel* m_status[4]{};
};

extern TfsdxForm* fsdxForm;
