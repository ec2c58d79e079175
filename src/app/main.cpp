/*
 * Runs the program's main window from a table of commands. The constructor turns each table row
 * into a Command, then builds the menu, tool bar, navigation bar and member panel links around
 * those commands, so the commands must exist before the frame. Whichever control is used, the
 * click ends in runCommand, which looks the command up by key, applies its checks and calls its
 * opener. The window appears when the login form signals a login, and closing it makes the backup
 * and then closes the login form, which ends the program.
 */
#include "app/main.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/autobackup.h"
#include "app/helpviewer.h"
#include "checkout/dhjf.h"
#include "checkout/gd.h"
#include "checkout/hk.h"
#include "checkout/hycz.h"
#include "checkout/hytk.h"
#include "checkout/jbtj.h"
#include "checkout/tcxf.h"
#include "checkout/ttc.h"
#include "checkout/tjxf.h"
#include "care/hyyy.h"
#include "checkout/xfdjreport.h"
#include "members/hyxxs.h"
#include "app/backup.h"
#include "app/mrtx.h"
#include "care/hyhf.h"
#include "care/hytx.h"
#include "care/spjc.h"
#include "app/restore.h"
#include "app/sjql.h"
#include "app/sjys.h"
#include "settings/cxfagl.h"
#include "stock/cpck.h"
#include "stock/cprk.h"
#include "settings/tccl.h"
#include "settings/qtsz.h"
#include "settings/hyksz.h"
#include "settings/cwsz.h"
#include "settings/yggl.h"
#include "settings/fwxmsz.h"
#include "settings/tcsz.h"
#include "app/bqxx.h"
#include "app/changemm.h"
#include "app/czsz.h"
#include "app/fsdx.h"
#include "app/login.h"
#include "shared/qmsvkrDM.h"
#include "shared/rights.h"
#include "app/srf.h"
#include "app/startup.h"
#include "app/userinfo.h"
#include "app/xtjs.h"
#include "members/hyxx.h"
#include "members/photo.h"
#include "members/yxhy.h"
#include "stock/ckcx.h"
#include "stock/cpgl.h"
#include "stock/kctj.h"
#include "stock/rkcx.h"
#include "stats/hyjftj.h"
#include "stats/hyxftj.h"
#include "stats/xffx.h"
#include "stats/jblscx.h"
#include "stats/jfdhtj.h"
#include "stats/ygtctj.h"
#include "stats/zhtj.h"
#include "platform/ui/messages.h"

// The command runner set in the constructor finds the window through this pointer at each call and
// refuses every key while it is null.
TmainForm* mainForm = nullptr;

namespace {

const QString kProductLine = QStringLiteral(" 溪檀保健养生馆管理系统5.5版");
const QString kVersionCaption = QStringLiteral("溪檀保健养生馆管理系统5.5版     用户名称：");
// Compared with the whole text of Label13 in runCommand. If the panel showed another wording, or
// one more space, prospective members would pass the check.
const QString kProspect = QStringLiteral("意向会员");

// The menu groups, which the navigation bar repeats as its pages.
const char* const kGroups[] = {"会员管理", "库存管理", "统计报表", "系统设置", "系统维护", "关于系统"};

using Opener = void (*)(TmainForm&);

// Openers of the windows built so far.
void openInputMethod(TmainForm&) {
    // A missing window makes the click do nothing. The control stays enabled all the same, because
    // enabling depends on the opener alone and not on the window's pointer.
    if (srfForm)
        ui::execDialog(srfForm);
}
void openRights(TmainForm&) {
    if (czszForm)
        czszForm->showRights();
}
void openChangePassword(TmainForm&) {
    // The operator is read at the moment of the click, so after a change of shift the dialog works
    // on the new operator.
    if (changemmForm)
        changemmForm->showFor(CurrentOperator());
}
void openCompanyInfo(TmainForm&) {
    if (userinfoForm)
        userinfoForm->showCompanyInfo();
}
void openProductInfo(TmainForm&) {
    if (bqxxForm)
        ui::execDialog(bqxxForm);
}
void openIntroduction(TmainForm&) {
    if (xtjsForm)
        ui::execDialog(xtjsForm);
}

// One command of the main window. A null opener: its window is not built
// yet, and every control of the command is disabled.
struct CommandSpec {
    // Must be unique, because findCommand returns the first match. One window may stand under two
    // keys: hyjftj and hyjftj2 both open ThyjftjForm, once from 会员管理 and once from 统计报表.
    const char* key;              // stem of the controls' objectNames
    const char* group = nullptr;  // menu group and navigation page; null: none
    const char* text = nullptr;
    // The right belongs to the command, not to the window: cpxx and cpgl both open TcpglForm, but
    // one asks for 产品信息 and the other for 产品管理.
    const char* right = nullptr;  // function name of the rights check; null: ungated
    // A plain function pointer, so the lambdas in the table cannot capture anything; what they
    // need of the main window comes in as the argument.
    Opener open = nullptr;
    const char* deniedText = nullptr;  // a denial worded apart
    // Null and "" mean different things here, yet both become an empty QString. buildCommands
    // therefore tests the pointer itself before converting the text.
    const char* noMember = nullptr;    // refusal without a current member ("" silent); null: no check
    const char* prospect = nullptr;    // refusal for a prospective member; null: no check
};

// Menu items (each with its navigation twin), tool-bar buttons and the
// member panel's buttons that open windows.
const CommandSpec kCommands[] = {
    {.key = "hyxx", .group = "会员管理", .text = "会员信息", .right = "会员信息", .open = [](TmainForm&) { ThyxxForm::openFromMain(); }},
    {.key = "hyjftj", .group = "会员管理", .text = "会员交费统计", .right = "会员交费统计",
     .open = [](TmainForm&) { ThyjftjForm::openFromMain(); }},
    {.key = "hyyy", .group = "会员管理", .text = "会员预约", .right = "会员预约",
     .open = [](TmainForm&) { ThyyyForm::openFromMain(); }},
    {.key = "hyhf", .group = "会员管理", .text = "会员回访", .right = "会员回访",
     .open = [](TmainForm&) { ThyhfForm::openFromMain(); }},
    {.key = "hytx", .group = "会员管理", .text = "会员提醒", .right = "会员提醒",
     .open = [](TmainForm&) { ThytxForm::openFromMain(); }},
    {.key = "yxhy", .group = "会员管理", .text = "意向会员 ", .right = "意向会员", .open = [](TmainForm&) { TyxhyForm::openFromMain(); }},

    {.key = "cpxx", .group = "库存管理", .text = "产品信息", .right = "产品信息",
     .open = [](TmainForm&) { TcpglForm::prepareAndShow(); }},
    {.key = "kctj", .group = "库存管理", .text = "库存统计", .right = "库存统计",
     .open = [](TmainForm&) { TkctjForm::prepareAndShow(); }},
    {.key = "cprk", .group = "库存管理", .text = "产品入库", .right = "产品入库",
     .open = [](TmainForm&) { TcprkForm::openFromMain(); }},
    {.key = "cpck", .group = "库存管理", .text = "产品出库", .right = "产品出库",
     .open = [](TmainForm&) { TcpckForm::openFromMain(); }},
    {.key = "rkcx", .group = "库存管理", .text = "入库统计", .right = "入库统计",
     .open = [](TmainForm&) { TrkcxForm::prepareAndShow(); }},
    {.key = "ckcx", .group = "库存管理", .text = "出库统计", .right = "出库统计",
     .open = [](TmainForm&) { TckcxForm::prepareAndShow(); }},

    {.key = "hyxftj", .group = "统计报表", .text = "会员消费统计", .right = "会员消费统计",
     .open = [](TmainForm&) { ThyxftjForm::openFromMain(); }},
    {.key = "hyjftj2", .group = "统计报表", .text = "会员交费统计", .right = "会员交费统计",
     .open = [](TmainForm&) { ThyjftjForm::openFromMain(); }},
    {.key = "xffx", .group = "统计报表", .text = "消费分析", .right = "消费分析",
     .open = [](TmainForm&) { TxffxForm::openFromMain(); }},
    {.key = "jblscx", .group = "统计报表", .text = "交班历史查询", .right = "交班历史查询",
     .open = [](TmainForm&) { TjblscxForm::openFromMain(); }},
    {.key = "ygtccx", .group = "统计报表", .text = "员工提成查询", .right = "员工提成查询",
     .open = [](TmainForm&) { TygtctjForm::openFromMain(); }},
    {.key = "jfdhtj", .group = "统计报表", .text = "积分兑换统计", .right = "积分兑换统计",
     .open = [](TmainForm&) { TjfdhtjForm::openFromMain(); }},
    {.key = "zhtj", .group = "统计报表", .text = "综合统计", .right = "综合统计",
     .open = [](TmainForm&) { TzhtjForm::openFromMain(); }},

    {.key = "fwxmsz", .group = "系统设置", .text = "服务项目", .right = "服务项目", .open = [](TmainForm&) { TfwxmszForm::prepareAndShow(); }},
    {.key = "cpgl", .group = "系统设置", .text = "产品管理", .right = "产品管理",
     .open = [](TmainForm&) { TcpglForm::prepareAndShow(); }},
    {.key = "tcsz", .group = "系统设置", .text = "套餐设置", .right = "套餐设置", .open = [](TmainForm&) { TtcszForm::prepareAndShow(); }},
    {.key = "tccl", .group = "系统设置", .text = "提成策略", .right = "提成策略", .open = [](TmainForm&) { TtcclForm::prepareAndShow(); }},
    {.key = "cxfa", .group = "系统设置", .text = "促销方案", .right = "促销方案", .open = [](TmainForm&) { TcxfaglForm::prepareAndShow(); }},
    {.key = "hyksz", .group = "系统设置", .text = "会员卡设置", .right = "会员卡设置", .open = [](TmainForm&) { ThykszForm::prepareAndShow(); }},
    {.key = "yggl", .group = "系统设置", .text = "员工管理", .right = "员工管理", .open = [](TmainForm&) { TygglForm::prepareAndShow(); }},
    {.key = "cwsz", .group = "系统设置", .text = "床位设置", .right = "床位设置", .open = [](TmainForm&) { TcwszForm::prepareAndShow(); }},
    {.key = "qtsz", .group = "系统设置", .text = "其它设置", .right = "其它设置", .open = [](TmainForm&) { TqtszForm::prepareAndShow(); }},

    {.key = "czsz", .group = "系统维护", .text = "操作权限", .right = "操作权限",
     .open = openRights, .deniedText = "对不起，您无权进行操作权限设置！"},
    {.key = "backup", .group = "系统维护", .text = "数据备份", .right = "数据备份", .open = [](TmainForm&) { TbackupForm::openFromMain(); }},
    {.key = "restore", .group = "系统维护", .text = "数据恢复", .right = "数据恢复", .open = [](TmainForm&) { TrestoreForm::openFromMain(); }},
    {.key = "sjys", .group = "系统维护", .text = "数据压缩", .right = "数据压缩", .open = [](TmainForm&) { TsjysForm::openFromMain(); }},
    {.key = "sjql", .group = "系统维护", .text = "数据清理", .right = "数据清理", .open = [](TmainForm&) { TsjqlForm::openFromMain(); }},

    {.key = "bqxx", .group = "关于系统", .text = "版权信息", .open = openProductInfo},
    {.key = "xtjs", .group = "关于系统", .text = "系统介绍", .open = openIntroduction},

    {.key = "srf", .text = "设置输入法", .open = openInputMethod},
    {.key = "exit", .text = "退出系统", .open = [](TmainForm& f) { f.close(); }},

    {.key = "mrtx", .text = "每日提醒", .open = [](TmainForm&) { TmrtxForm::openFromMain(); }},
    {.key = "fsdx", .text = "群发短信", .open = [](TmainForm&) { TfsdxForm::openFromMain(); }},
    {.key = "spjc", .text = "商品寄存", .right = "商品寄存", .open = [](TmainForm&) { TspjcForm::openFromMain(); }},
    {.key = "help", .text = "软件帮助", .open = [](TmainForm& f) { f.helpClick(); }},
    {.key = "changemm", .text = "更改密码", .open = openChangePassword},
    {.key = "userinfo", .text = "用户信息", .open = openCompanyInfo},
    {.key = "jbtj", .text = "换班登录", .open = [](TmainForm& f) {
         // The status bar is rewritten as soon as this call returns, whatever its outcome. If the
         // operator has not changed, the same name is simply set again.
         TjbtjForm::openFromMain();
         f.setOperatorName(CurrentOperator());
     }},

    // The member panel and its tabs.
    {.key = "tjhy", .text = "添加会员", .right = "添加会员", .open = [](TmainForm&) { ThyxxsForm::openAddFromMain(); }},
    {.key = "xghy", .text = "修改会员", .right = "修改会员", .open = [](TmainForm&) { ThyxxsForm::openModifyFromMain(); }},
    {.key = "photo", .text = "会员照片", .open = [](TmainForm&) { TphotoForm::openFromMain(); }},
    {.key = "tjxf", .text = "添加消费", .right = "添加消费", .open = [](TmainForm&) { TtjxfForm::openFromMain(); },
     .noMember = "请先选择会员，再添加消费！"},
    {.key = "jg", .text = "解挂", .right = "解挂", .open = [](TmainForm&) { TgdForm::openFromMain(); }, .noMember = ""},
    {.key = "hk", .text = "还款", .right = "还款", .open = [](TmainForm&) { ThkForm::openFromMain(); }, .noMember = ""},
    {.key = "bdxp", .text = "补打小票", .open = [](TmainForm&) { TxfdjreportForm::reprintFromMain(); }, .noMember = ""},
    {.key = "hyjf", .text = "会员交费", .right = "会员交费", .open = [](TmainForm&) { ThyczForm::openFromMain(); },
     .noMember = "请先选择会员，再进行交费！",
     .prospect = "意向会员不能进行充值，请先将意向会员转为正式会员！"},
    {.key = "tcxf", .text = "套餐续费", .right = "套餐续费", .open = [](TmainForm&) { TtcxfForm::openFromMain(); },
     .noMember = "请先选择会员，再进行续费！",
     .prospect = "意向会员不能进行续费，请先将意向会员转为正式会员！"},
    {.key = "dhjf", .text = "增加兑换积分", .right = "增加兑换积分", .open = [](TmainForm&) { TdhjfForm::openFromMain(); },
     .noMember = ""},
    // The member list's money buttons (their windows check their own rights
    // and work on the list's current row).
    {.key = "hycz_list", .open = [](TmainForm&) { ThyczForm::openFromList(); }},
    {.key = "hytk_list", .open = [](TmainForm&) { ThytkForm::openFromList(); }},
    {.key = "tcxf_list", .open = [](TmainForm&) { TtcxfForm::openFromList(); }},
    {.key = "ttc_list", .open = [](TmainForm&) { TttcForm::openFromList(); }},
};

// Tool bar, left to right; an empty key is the separator.
const char* const kToolBar[] = {"mrtx", "fsdx", "spjc", "zhtj", "help", "", "changemm", "userinfo", "jbtj", "exit"};

// A null pointer gives an empty string, so later code needs only isEmpty() to see that a field was
// left out of the table.
QString text(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

QColor groupColor(const QString& group) {
    static const QHash<QString, QColor> colors = {
        {QStringLiteral("会员管理"), QColor(58, 124, 201)},  {QStringLiteral("库存管理"), QColor(46, 150, 110)},
        {QStringLiteral("统计报表"), QColor(214, 122, 40)},  {QStringLiteral("系统设置"), QColor(120, 98, 190)},
        {QStringLiteral("系统维护"), QColor(190, 72, 72)},   {QStringLiteral("关于系统"), QColor(90, 110, 130)},
    };
    // The fallback serves commands without a group, such as help or exit on the tool bar. zhtj has
    // a group and keeps the colour of 统计报表 there too.
    return colors.value(group, QColor(50, 130, 170));
}

// A tile with the command's first character: the pictures of the tool bar
// (70 x 40) and of the navigation bar (40 x 40).
QPixmap tile(const QString& caption, const QColor& color, QSize size) {
    // The pixmap holds twice the pixels in each direction, so a 40 x 40 tile is stored as 80 x 80
    // and stays sharp on dense screens. With the ratio set on the pixmap, all drawing below uses
    // logical units.
    const qreal dpr = 2.0;
    QPixmap pm(size * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves a margin of 2 at the sides and 1 at top and bottom: a 70 x 40 tile gets a rounded box
    // of 66 x 38.
    const QRectF r(QPointF(2, 1), QSizeF(size.width() - 4, size.height() - 2));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, color.lighter(135));
    g.setColorAt(1, color.darker(110));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, 7, 7);
    QFont f = p.font();
    // Taken from the height only, so both tile sizes, each 40 high, get the same 22-pixel letter.
    f.setPixelSize(int(size.height() * 0.55));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // 会员信息 is drawn as 会. Trimming comes first so that a caption with a leading space would not
    // give a blank tile.
    p.drawText(r, Qt::AlignCenter, caption.trimmed().left(1));
    return pm;
}

// One icon carries both shapes, and Qt picks the pixmap by the icon size of the control that draws
// it. The 70 x 40 and 40 x 40 here must therefore match the sizes set on the tool bar and the
// navigation buttons in buildFrame.
QIcon commandIcon(const QString& caption, const QString& group) {
    const QColor c = groupColor(group);
    QIcon icon;
    icon.addPixmap(tile(caption, c, QSize(70, 40)));
    icon.addPixmap(tile(caption, c, QSize(40, 40)));
    return icon;
}

} // namespace

// The working copy of a CommandSpec row. Unlike the constant table it can change: the opener may
// be replaced through setCommandOpener, and the list of controls grows while the frame is built.
struct TmainForm::Command {
    QString key, group, text, right, deniedText;
    // Kept apart from noMemberText, because an empty text may mean either no check or a silent
    // refusal.
    bool checksMember = false;
    QString noMemberText;
    QString prospectText;
    std::function<void()> open;
    // Stays null until commandAction is first asked for it. Commands that appear only on the
    // member panel, such as tjhy, have no shared action; their own controls are connected
    // directly.
    QAction* action = nullptr;
    // Every control that runs the command (menu, navigation twin, tool bar, panel).
    QList<QObject*> controls;
};

// An empty iniFile or programFolder selects the value from startup; passing them lets the window
// work with another configuration file or folder. The INI path also decides the backup folder on
// exit, and the program folder is where the manual is looked for.
TmainForm::TmainForm(QWidget* parent, const QString& iniFile, const QString& programFolder)
    : QMainWindow(parent),
      m_panel(new MemberPanel(this)),
      m_iniFile(iniFile.isEmpty() ? startup::iniPath() : iniFile),
      m_programFolder(programFolder.isEmpty() ? startup::programFolder() : programFolder) {
    setObjectName(QStringLiteral("mainForm"));
    setWindowTitle(startup::kAppTitle);
    resize(1280, 860);

    // The order matters: buildFrame looks up commands by key and dereferences the results, and the
    // tool box whose page is selected below is created there.
    buildCommands();
    buildFrame();
    readStartSettings();
    ToolBox1->setCurrentIndex(0);
    // The login and the company window, made before this one, announce the
    // operator and the company's name.
    if (LoginForm)
        connect(LoginForm, &TLoginForm::loggedIn, this, &TmainForm::showAfterLogin);
    // A company name saved later in the run reaches the title and the status bar through the same
    // method the login uses.
    if (userinfoForm)
        connect(userinfoForm, &TuserinfoForm::companyNameSaved, this, &TmainForm::setCompanyName);
    // The windows below this floor reach the SMS account and the commands
    // through the shared layer (the member panel registers itself).
    sms::setAccount(this);
    // Captures nothing and goes through mainForm, so it holds no pointer to this particular
    // window.
    setCommandRunner([](const QString& key) {
        if (!mainForm || !mainForm->commandEnabled(key))
            return false;
        // The true returned after this call means that the command exists and has an opener. It is
        // returned even when runCommand stopped at a missing right or a missing member.
        mainForm->runCommand(key);
        return true;
    });
}

TmainForm::~TmainForm() {
    // Withdraws the registration only if it is still this window's own, so an account registered
    // by another object in the meantime is left in place.
    if (sms::account() == this)
        sms::setAccount(nullptr);
}

// --- creation -----------------------------------------------------------------

void TmainForm::readStartSettings() {
    dxqm = startup::iniText(m_iniFile, kIniSmsSign, kDefaultSmsSign);
    dxurl = startup::iniText(m_iniFile, kIniSmsUrl, kDefaultSmsUrl);
    // Each start begins logged out, with the account fields empty and the count at 0; none of
    // these is read from the INI file.
    dxdlzt = QStringLiteral("未登录");
    dxzh.clear();
    dxmm.clear();
    dxsyts = QStringLiteral("0");
    db::DataSet& sms = *qmsvkrDMForm->ADODS_dxsz;
    sms.open();
    // Without a settings row the three switches keep the values they already had.
    if (!sms.isEmpty()) {
        xfdxtz = sms.asBool(QStringLiteral("消费短信"));
        czdxtz = sms.asBool(QStringLiteral("充值短信"));
        yydxtz = sms.asBool(QStringLiteral("预约短信"));
    }
    sms.close();
}

void TmainForm::buildCommands() {
    for (const CommandSpec& s : kCommands) {
        Command c;
        c.key = text(s.key);
        c.group = text(s.group);
        c.text = text(s.text);
        c.right = text(s.right);
        c.deniedText = text(s.deniedText);
        // Tests the pointer, not the text: hk has "" and is checked silently, while photo has null
        // and is not checked at all.
        c.checksMember = s.noMember != nullptr;
        c.noMemberText = text(s.noMember);
        c.prospectText = text(s.prospect);
        // Wraps the function pointer so that the stored opener takes no argument. A row without an
        // opener leaves c.open empty, which is what disables its controls.
        if (s.open)
            c.open = [this, open = s.open] { open(*this); };
        m_commands.push_back(std::move(c));
    }
}

// Creates the command's action at the first request and returns the same one afterwards. For zhtj
// the menu, the navigation button and the tool bar share one action, so there is a single
// connection and one click runs the command once.
QAction* TmainForm::commandAction(Command& c) {
    if (!c.action) {
        c.action = new QAction(commandIcon(c.text, c.group), c.text, this);
        c.action->setObjectName(QStringLiteral("act_") + c.key);
        // Captures the key rather than a pointer to the command. The lookup happens at each click,
        // so a replaced opener takes effect without reconnecting.
        connect(c.action, &QAction::triggered, this, [this, key = c.key] { runCommand(key); });
        c.controls << c.action;
        // Gives the new action its enabled state at once; the navigation button and the tool bar
        // button then take theirs from the action.
        updateCommandControls(c);
    }
    return c.action;
}

void TmainForm::buildFrame() {
    // Main menu: the six groups, then the two top-level items.
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    for (const char* g : kGroups) {
        const QString group = QString::fromUtf8(g);
        QMenu* menu = bar->addMenu(group);
        menu->setObjectName(QStringLiteral("mnu_") + group);
        for (Command& c : m_commands)
            if (c.group == group)
                menu->addAction(commandAction(c));
    }
    // The two top-level items show their captions, without the pictures.
    for (const char* key : {"srf", "exit"}) {
        // The result is used without a null test, so the keys listed here, in kToolBar and in the
        // panel table must all exist in kCommands.
        Command& c = *findCommand(QString::fromLatin1(key));
        // A separate action without an icon, because exit also has the shared action with its
        // picture on the tool bar. Both are recorded in c.controls and so are enabled and disabled
        // together.
        auto* a = new QAction(c.text, this);
        a->setObjectName(QStringLiteral("mnu_") + c.key);
        connect(a, &QAction::triggered, this, [this, key = c.key] { runCommand(key); });
        c.controls << a;
        updateCommandControls(c);
        bar->addAction(a);
    }

    // Tool bar: pictures above captions.
    ToolBar1 = addToolBar(QStringLiteral("工具栏"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(70, 40));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const char* k : kToolBar) {
        const QString key = QString::fromLatin1(k);
        if (key.isEmpty()) {
            ToolBar1->addSeparator();
            continue;
        }
        Command& c = *findCommand(key);
        QAction* a = commandAction(c);
        ToolBar1->addAction(a);
        // The button belongs to the tool bar and is made by addAction, so it can be named only
        // after that call.
        if (QWidget* w = ToolBar1->widgetForAction(a))
            w->setObjectName(QStringLiteral("tb_") + key);
    }

    // Status bar: product line, operator, company.
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(false);
    // Fixed widths for the product line, the operator and the company. The last two labels stay
    // empty until the login fills them.
    const int widths[3] = {400, 160, 300};
    for (int i = 0; i < 3; ++i) {
        m_status[i] = new QLabel(this);
        m_status[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_status[i]->setFixedWidth(widths[i]);
        m_status[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(m_status[i]);
    }
    m_status[0]->setText(kProductLine);

    // Client area: the navigation bar on the left, the member panel beside it.
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(6);

    ToolBox1 = new QToolBox(central);
    ToolBox1->setObjectName(QStringLiteral("ToolBox1"));
    ToolBox1->setFixedWidth(160);
    for (const char* g : kGroups) {
        const QString group = QString::fromUtf8(g);
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("nav_page_") + group);
        auto* items = new QVBoxLayout(page);
        items->setContentsMargins(4, 6, 4, 6);
        items->setSpacing(4);
        for (Command& c : m_commands) {
            // Commands without a group have an empty group text, which equals none of the group
            // names, so they get no navigation button.
            if (c.group != group)
                continue;
            auto* b = new QToolButton(page);
            b->setObjectName(QStringLiteral("nav_") + c.key);
            // The button takes its text, icon and enabled state from the action and triggers it
            // when clicked. It therefore needs no connection of its own; a second one would run
            // the command twice.
            b->setDefaultAction(commandAction(c));
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            b->setIconSize(QSize(40, 40));
            b->setAutoRaise(true);
            b->setMinimumWidth(120);
            items->addWidget(b, 0, Qt::AlignHCenter);
            c.controls << b;
        }
        items->addStretch();
        // Long pages scroll inside the box: 系统设置 has nine buttons, more than a low window can show
        // under six headers.
        auto* scroll = new QScrollArea;
        scroll->setWidget(page);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        ToolBox1->addItem(scroll, group);
    }
    row->addWidget(ToolBox1);
    // Connected only after the pages are in, so filling the box does not start an animation.
    connect(ToolBox1, &QToolBox::currentChanged, this, &TmainForm::animateNavigationPage);

    row->addWidget(m_panel, 1);
    setCentralWidget(central);

    // The panel's buttons that open windows run their commands.
    const std::pair<const char*, QObject*> panelControls[] = {
        {"tjhy", BitBtn3}, {"xghy", BitBtn4}, {"tjxf", BitBtn6}, {"jg", BitBtn7}, {"hk", BitBtn8}, {"hk", N47},
        {"bdxp", N48},     {"hyjf", BitBtn9}, {"tcxf", BitBtn10}, {"dhjf", BitBtn13}, {"photo", Image1},
    };
    // hk is listed twice because both a button and a menu item run it. Push buttons and actions
    // are connected here; a control of any other type is only recorded in the command's list.
    for (const auto& [k, control] : panelControls) {
        Command& c = *findCommand(QString::fromLatin1(k));
        c.controls << control;
        if (auto* b = qobject_cast<QPushButton*>(control))
            connect(b, &QPushButton::clicked, this, [this, key = c.key] { runCommand(key); });
        else if (auto* a = qobject_cast<QAction*>(control))
            connect(a, &QAction::triggered, this, [this, key = c.key] { runCommand(key); });
        updateCommandControls(c);
    }
}

// The page that opens unfolds from its header instead of appearing at once.
void TmainForm::animateNavigationPage(int index) {
    QWidget* page = ToolBox1->widget(index);
    // There is no page when the index is -1, and nothing to unfold while the box is not on the
    // screen.
    if (!page || !ToolBox1->isVisible())
        return;
    // The page gets what the headers leave. With 800 pixels inside the box and six headers of 28,
    // that is 800 - 168 = 632. The headers are found by the object name Qt gives them inside
    // QToolBox; if it ever differed, the sum would be 0 and the end value merely too large.
    int headers = 0;
    for (QAbstractButton* b : ToolBox1->findChildren<QAbstractButton*>(QStringLiteral("qt_toolbox_toolboxbutton")))
        headers += b->height();
    const int full = ToolBox1->contentsRect().height() - headers;
    if (full <= 0)
        return;
    auto* unfold = new QPropertyAnimation(page, "maximumHeight", page);
    unfold->setDuration(180);
    unfold->setStartValue(0);
    unfold->setEndValue(full);
    // The cap has to be lifted at the end, otherwise the page would stay at this height when the
    // window grows. The animation is a child of the page and deletes itself when it stops.
    connect(unfold, &QPropertyAnimation::finished, page, [page] { page->setMaximumHeight(QWIDGETSIZE_MAX); });
    unfold->start(QAbstractAnimation::DeleteWhenStopped);
}

// --- commands -------------------------------------------------------------------

TmainForm::Command* TmainForm::findCommand(const QString& key) {
    // Returns a pointer into m_commands, which stays valid because the list is filled once in
    // buildCommands and not extended afterwards. An unknown key gives null.
    for (Command& c : m_commands)
        if (c.key == key)
            return &c;
    return nullptr;
}

const TmainForm::Command* TmainForm::findCommand(const QString& key) const {
    // Reuses the search above. That search changes nothing, and the caller gets the result back as
    // const.
    return const_cast<TmainForm*>(this)->findCommand(key);
}

void TmainForm::updateCommandControls(Command& c) {
    // Only the opener counts. Rights and the current member are not looked at here, so an operator
    // without the right still sees an enabled control and is refused at the click.
    const bool on = bool(c.open);
    for (QObject* control : std::as_const(c.controls)) {
        // An action is not a widget, so the two kinds need separate casts. Image1 is left out and
        // keeps its enabled state even when its command has no opener.
        if (auto* a = qobject_cast<QAction*>(control))
            a->setEnabled(on);
        else if (auto* w = qobject_cast<QWidget*>(control); w && w != Image1)
            w->setEnabled(on);
    }
}

bool TmainForm::commandEnabled(const QString& key) const {
    const Command* c = findCommand(key);
    // Says only that the command has an opener; runCommand may still refuse it.
    return c && c->open;
}

void TmainForm::setCommandOpener(const QString& key, std::function<void()> opener) {
    Command* c = findCommand(key);
    if (!c)
        return;
    // An empty function is allowed and switches the command off: the update that follows disables
    // its controls and runCommand returns early.
    c->open = std::move(opener);
    updateCommandControls(*c);
}

// The checks run from the general to the particular: opener, right, current member, prospective
// member. An operator without the right is thus refused before the member panel is looked at.
void TmainForm::runCommand(const QString& key) {
    const Command* found = findCommand(key);
    if (!found || !found->open)
        return;
    // A copy: the opener may rewire commands while it runs.
    const Command c = *found;
    if (!c.right.isEmpty()) {
        // The second form hands over the command's own wording for a denial, which in the table
        // only czsz has.
        const bool allowed = c.deniedText.isEmpty() ? CheckOperatorRight(c.right) : CheckOperatorRight(c.right, c.deniedText);
        if (!allowed)
            return;
    }
    // An empty Label11 stands for no current member. In that state tjxf shows its warning, while
    // hk returns without a word because its text is empty.
    if (c.checksMember && Label11->text().isEmpty()) {
        if (!c.noMemberText.isEmpty())
            ui::warn(c.noMemberText, this);
        return;
    }
    // Reached only by commands that carry such a text, hyjf and tcxf. Both also check for a
    // member, so one is loaded by the time Label13 is compared.
    if (!c.prospectText.isEmpty() && Label13->text() == kProspect) {
        ui::warn(c.prospectText, this);
        return;
    }
    c.open();
}

// --- login, company, help, exit ------------------------------------------------------

void TmainForm::showAfterLogin(const QString& companyName, const QString& operatorName) {
    // The texts are set before the window is shown, so it never appears with the plain start
    // title.
    setCompanyName(companyName);
    setOperatorName(operatorName);
    showMaximized();
    raise();
    activateWindow();
}

void TmainForm::setOperatorName(const QString& operatorName) {
    m_status[1]->setText(QStringLiteral(" 操作人员：") + operatorName);
}

void TmainForm::setCompanyName(const QString& companyName) {
    // Replaces the title set in the constructor. The caption constant already ends in 用户名称： and
    // the name is simply appended.
    setWindowTitle(kVersionCaption + companyName);
    m_status[2]->setText(QStringLiteral(" 本软件使用单位：") + companyName);
}

QLabel* TmainForm::statusPanel(int index) const { return index >= 0 && index < 3 ? m_status[index] : nullptr; }

// These calls only pass on to the member panel, so a change in how a member is loaded or cleared
// belongs there and not here.
bool TmainForm::loadMember(const QString& card) { return m_panel->loadMember(card); }
void TmainForm::showWalkIn() { m_panel->showWalkIn(); }
void TmainForm::clearMember() { m_panel->clearMember(); }
void TmainForm::RefreshMemberPanel(MemberPanelHost::PanelParts parts) { m_panel->RefreshMemberPanel(parts); }
QString TmainForm::memberText(MemberPanelHost::Field field) const { return m_panel->memberText(field); }
void TmainForm::deleteExchangeClick() { m_panel->deleteExchangeClick(); }

void TmainForm::helpClick() {
    const QString page = QDir(m_programFolder).filePath(QStringLiteral("readme.htm"));
    // isFile() is also false for a folder of that name, which then gets the same message as a
    // missing manual.
    if (!QFileInfo(page).isFile()) {
        ui::error(QStringLiteral("操作手册不存在！"), this);
        return;
    }
    help::showManual(page, this);
}

void TmainForm::closeEvent(QCloseEvent* event) {
    // The exit command arrives here too, because it only calls close(). A refusal ignores the
    // event and leaves the window and the database connection as they were.
    if (!ui::confirm(QStringLiteral("确定退出本系统吗？"), this)) {
        event->ignore();
        return;
    }
    event->accept();
    // The backup has to come before the login form is closed, because that form's closeEvent
    // disconnects the database and quits the application.
    if (qmsvkrDMForm)
        AutoBackupOnExit(*qmsvkrDMForm, autobackup::backupFolder(m_iniFile));
    // The login window is the application's main window: its closing ends the program.
    if (LoginForm)
        LoginForm->close();
}
