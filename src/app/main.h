#pragma once
#include <QMainWindow>
#include <functional>

// The panel's control types come with its header.
#include "app/memberpanel.h"
#include "shared/sms.h"

class QToolBar;
class QToolBox;

// The window the operator works in after login: main menu, navigation bar,
// tool bar, the member panel with the current member's history, status bar.
// Every other window is reached from here.
//
// The member panel is a MemberPanel of its own (app/memberpanel.h); its
// controls stay reachable here under their names (mainForm->Label11).
class TmainForm : public QMainWindow, public sms::SmsAccount {
    Q_OBJECT
    // First, so that the names below that refer into it can.
    MemberPanel* m_panel;

public:
    // The INI keys of the SMS gateway and their built-in values.
    static inline const QString kIniSmsSign = sms::kIniSign;
    static inline const QString kIniSmsUrl = sms::kIniUrl;
    static inline const QString kDefaultSmsSign = QStringLiteral("溪檀保健养生馆");
    // Inert until the INI names the real gateway: nothing leaves the machine.
    static inline const QString kDefaultSmsUrl = QStringLiteral("http://127.0.0.1:9/smsgbk.aspx");

    // iniFile: the program's INI (SMS settings, backup folder); programFolder:
    // where the help page lies. Both default to the running program's.
    explicit TmainForm(QWidget* parent = nullptr, const QString& iniFile = QString(),
                       const QString& programFolder = QString());
    ~TmainForm() override;

    // --- login and company ----------------------------------------------------
    // After a successful login: caption and status bar from the company name
    // and the operator, then the window is shown maximised.
    void showAfterLogin(const QString& companyName, const QString& operatorName);
    // The second status-bar panel (login, shift-change login).
    void setOperatorName(const QString& operatorName);
    // Caption and third status-bar panel (login, company-information window).
    void setCompanyName(const QString& companyName);
    QLabel* statusPanel(int index) const;

    // --- the member panel -----------------------------------------------------
    // The panel beside the navigation bar (MemberPanel); the main window
    // passes these on to it.
    MemberPanel* panel() const { return m_panel; }
    using PanelPart = MemberPanelHost::PanelPart;
    using PanelParts = MemberPanelHost::PanelParts;
    using Field = MemberPanelHost::Field;
    bool loadMember(const QString& card);
    void showWalkIn();
    void clearMember();
    void RefreshMemberPanel(PanelParts parts);
    QString memberText(Field field) const;
    QString currentCard() const { return m_panel->currentCard(); }
    QString memberPhotoPath() const { return m_panel->memberPhotoPath(); }

    // --- commands ---------------------------------------------------------------
    // Runs a command by its key (the stem of its controls' objectNames):
    // rights check, member checks, then the opener. A disabled command does nothing.
    void runCommand(const QString& key);
    bool commandEnabled(const QString& key) const;
    // Wires a window that was built after this one into its command (and
    // enables it); an empty opener disables it again.
    void setCommandOpener(const QString& key, std::function<void()> opener);

    // --- public fields ----------------------------------------------------------
    // Path of the current member's first photo, or empty (the panel's).
    QString& hyzplj = m_panel->hyzplj;
    // The SMS account state (dxdlzt, dxzh, dxmm, dxsyts, dxurl, dxqm and the
    // three notice switches) comes from sms::SmsAccount.

    // --- the member panel's controls, as the panel's own ---------------------------
    QLineEdit*& Edit1 = m_panel->Edit1;
    QPushButton*& BitBtn1 = m_panel->BitBtn1;
    QPushButton*& BitBtn2 = m_panel->BitBtn2;
    QPushButton*& BitBtn3 = m_panel->BitBtn3;
    QPushButton*& BitBtn4 = m_panel->BitBtn4;
    QPushButton*& BitBtn5 = m_panel->BitBtn5;
    QLabel*& Label11 = m_panel->Label11;
    QLabel*& Label12 = m_panel->Label12;
    QLabel*& Label13 = m_panel->Label13;
    QLabel*& Label14 = m_panel->Label14;
    QLabel*& Label15 = m_panel->Label15;
    QLabel*& Label16 = m_panel->Label16;
    QLabel*& Label17 = m_panel->Label17;
    QLabel*& Label18 = m_panel->Label18;
    QLabel*& Label19 = m_panel->Label19;
    QLabel*& Image1 = m_panel->Image1;
    QTabWidget*& PageControl1 = m_panel->PageControl1;
    QPushButton*& BitBtn6 = m_panel->BitBtn6;
    QPushButton*& BitBtn7 = m_panel->BitBtn7;
    QPushButton*& BitBtn8 = m_panel->BitBtn8;
    QLabel*& Label20 = m_panel->Label20;
    QLabel*& Label22 = m_panel->Label22;
    DataGrid*& DBGrid1 = m_panel->DBGrid1;
    DataGrid*& DBGrid2 = m_panel->DBGrid2;
    QMenu*& PopupMenu1 = m_panel->PopupMenu1;
    QAction*& N47 = m_panel->N47;
    QAction*& N48 = m_panel->N48;
    QComboBox*& ComboBox1 = m_panel->ComboBox1;
    QPushButton*& BitBtn9 = m_panel->BitBtn9;
    QPushButton*& BitBtn10 = m_panel->BitBtn10;
    QPushButton*& BitBtn11 = m_panel->BitBtn11;
    DataGrid*& DBGrid3 = m_panel->DBGrid3;
    QPushButton*& BitBtn12 = m_panel->BitBtn12;
    DataGrid*& DBGrid6 = m_panel->DBGrid6;
    QCheckBox*& CheckBox1 = m_panel->CheckBox1;
    QPushButton*& BitBtn13 = m_panel->BitBtn13;
    QPushButton*& BitBtn14 = m_panel->BitBtn14;
    DataGrid*& DBGrid4 = m_panel->DBGrid4;
    QPushButton*& BitBtn15 = m_panel->BitBtn15;
    DataGrid*& DBGrid5 = m_panel->DBGrid5;
    QPushButton*& BitBtn16 = m_panel->BitBtn16;
    QPushButton*& BitBtn17 = m_panel->BitBtn17;
    QPlainTextEdit*& Memo1 = m_panel->Memo1;
    QFrame*& Panel1 = m_panel->Panel1;
    DataGrid*& DBGrid7 = m_panel->DBGrid7;
    QLineEdit*& Edit2 = m_panel->Edit2;
    QPushButton*& BitBtn18 = m_panel->BitBtn18;
    QPushButton*& BitBtn19 = m_panel->BitBtn19;

    QToolBox* ToolBox1;      // navigation bar
    QToolBar* ToolBar1;

    // --- the member panel's handlers that the program and tests run here ----------
    void deleteExchangeClick();    // 删除兑换积分
    void helpClick();              // 软件帮助

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Command;

    void buildFrame();
    void buildCommands();
    QAction* commandAction(Command& c);
    Command* findCommand(const QString& key);
    const Command* findCommand(const QString& key) const;
    void updateCommandControls(Command& c);
    void readStartSettings();
    void animateNavigationPage(int index);


    QString m_iniFile;
    QString m_programFolder;
    QLabel* m_status[3]{};
    std::vector<Command> m_commands;
};


extern TmainForm* mainForm;
