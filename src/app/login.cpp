#include "app/login.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "platform/ui/dialoglook.h"
#include "app/install.h"
#include "app/mrtx.h"
#include "shared/qmsvkrDM.h"
#include "app/splash.h"
#include "app/userinfo.h"
#include "platform/db/dberror.h"
#include "platform/db/dataset.h"
#include "platform/security/passwords.h"
#include "platform/ui/messages.h"

TLoginForm* LoginForm = nullptr;

namespace {

// Look-ahead days of the daily reminder, as [提醒设置] holds them.
struct ReminderDays {
    int birthdays = 0;
    int expiries = 0;
    int followUps = 0;
    int care = 0;
};

// [用户信息].[用户名称]. A database without the company row cannot label the
// main window: that is a database fault, reported before the login hides.
QString readCompanyName() {
    db::DataSet& row = *qmsvkrDMForm->ADODS_list;
    row.setSql(QStringLiteral("select * from [用户信息]"));
    row.open();
    const bool missing = row.isEmpty();
    const QString name = missing ? QString() : row.asString(QStringLiteral("用户名称"));
    row.close();
    if (missing)
        throw db::Error(QStringLiteral("[用户信息] 中没有公司信息记录，不能登录。"));
    return name;
}

// The main window takes over: caption and status bar, then shown maximised.
void showMainWindow(const QString& companyName, const QString& operatorName) {
    if (LoginForm)
        emit LoginForm->loggedIn(companyName, operatorName);
}

void recordShiftStart() {
    qmsvkrDMForm->execChange(QStringLiteral("update [当前时间] set [当前时间]=:dqsj"),
                             {{QStringLiteral("dqsj"), QDateTime::currentDateTime()}});
}

// [每日提醒] on: the look-ahead days; off: nothing.
std::optional<ReminderDays> dailyReminderSettings() {
    db::DataSet& s = *qmsvkrDMForm->ADODS_txsz;
    s.close();
    s.open();
    const bool on = s.asBool(QStringLiteral("每日提醒"));
    const ReminderDays days{int(s.asInt(QStringLiteral("会员生日提醒"))), int(s.asInt(QStringLiteral("会员到期提醒"))),
                            int(s.asInt(QStringLiteral("会员回访提醒"))), int(s.asInt(QStringLiteral("会员护理提醒")))};
    s.close();
    if (!on)
        return std::nullopt;
    return days;
}

// The daily-reminder window's part of the login: it builds the five reminder
// lists with these look-ahead days and, when one of them has rows, shows
// itself modally on the first such tab.
void showDailyReminderAfterLogin(const ReminderDays& days) {
    if (mrtxForm)
        mrtxForm->showAfterLogin({days.birthdays, days.expiries, days.followUps, days.care});
}

} // namespace

PasswordCheck checkOperatorPassword(const QString& operatorName, const QString& typed) {
    TqmsvkrDMForm& dm = *qmsvkrDMForm;
    db::DataSet& row = dm.openChange(QStringLiteral("select * from [操作人员] where [操作人员]=:czry"),
                                     {{QStringLiteral("czry"), operatorName}});
    if (row.isEmpty())
        return PasswordCheck::NoSuchOperator;
    const QString stored = row.asString(QStringLiteral("操作密码"));
    bool upgrade = false;
    if (!passwords::verify(typed, stored, &upgrade))
        return PasswordCheck::Wrong;
    if (upgrade)
        dm.execChange(QStringLiteral("update [操作人员] set [操作密码]=:czmm where [操作人员]=:czry"),
                      {{QStringLiteral("czmm"), passwords::hash(typed)}, {QStringLiteral("czry"), operatorName}});
    return PasswordCheck::Right;
}

// No login outlives the window that made it.
TLoginForm::~TLoginForm() { dlczry.clear(); }

TLoginForm::TLoginForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("LoginForm"));
    setWindowTitle(QStringLiteral("欢迎使用溪檀保健养生馆管理系统"));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Label1 = new QLabel(QStringLiteral("操作人员"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumWidth(180);
    Label1->setBuddy(ComboBox1);
    Label2 = new QLabel(QStringLiteral("用户密码"), Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    maskWithStars(Edit1);
    Label2->setBuddy(Edit1);
    BitBtn1 = new QPushButton(QStringLiteral("用户登录"), Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("关闭系统"), Panel1);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);

    auto* fields = new QGridLayout(Panel1);
    fields->setContentsMargins(24, 20, 24, 16);
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(ComboBox1, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(Edit1, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    fields->addLayout(buttons, 2, 0, 1, 2);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::StyledPanel);
    Label3 = new QLabel(QStringLiteral("提示：超级用户的初始密码为%1，请登录后在“更改密码”中及时修改！")
                            .arg(install::kDefaultAdminPassword),
                        Panel2);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    auto* note = new QVBoxLayout(Panel2);
    note->addWidget(Label3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);
    fixSizeAndCentre(this);

    // The list is filled once, in the order the database returns the operators.
    ComboBox1->addItems(qmsvkrDMForm->listColumn(QStringLiteral("select [操作人员] from [操作人员]")));
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    dlczry = ComboBox1->currentText();
    Edit1->clear();

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TLoginForm::ComboBox1Change);
    connect(ComboBox1, &QComboBox::activated, this, [this] { Edit1->setFocus(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TLoginForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TLoginForm::BitBtn2Click);
}

void TLoginForm::ComboBox1Change(int index) {
    // A list without a selection (after "查无此人") keeps the name chosen last.
    if (index >= 0)
        dlczry = ComboBox1->itemText(index);
}

void TLoginForm::BitBtn1Click() {
    switch (checkOperatorPassword(dlczry, Edit1->text())) {
    case PasswordCheck::NoSuchOperator:
        ui::error(QStringLiteral("查无此人！"), this);
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setFocus();
        return;
    case PasswordCheck::Wrong:
        ui::error(QStringLiteral("您输入的密码不对，不能登录！"), this);
        Edit1->clear();
        Edit1->setFocus();
        return;
    case PasswordCheck::Right:
        break;
    }

    // Read while the login window is still up: a failure here leaves it on the screen.
    const QString company = readCompanyName();
    if (userinfoForm)
        userinfoForm->gsmc = company;

    freeSplash();
    hide();
    showMainWindow(company, dlczry);
    recordShiftStart();
    if (const std::optional<ReminderDays> days = dailyReminderSettings())
        showDailyReminderAfterLogin(*days);
}

void TLoginForm::BitBtn2Click() { close(); }

// With an operator chosen, the password is what is typed first.
void TLoginForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (ComboBox1->currentIndex() >= 0)
        Edit1->setFocus();
    else
        ComboBox1->setFocus();
}

void TLoginForm::closeEvent(QCloseEvent* event) {
    event->accept();
    if (qmsvkrDMForm)
        qmsvkrDMForm->disconnectDatabase();
    // The application's main window: the program ends with it.
    QCoreApplication::quit();
}
