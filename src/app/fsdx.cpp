/*
 * Lets the operator send SMS by hand through three tabs: the member list, typed numbers with the
 * message, and the account with its notice switches. Phones from the list are copied into the
 * number memo, and only the send button on the second tab passes them on to the gateway. The
 * constructor registers PostToGateway as the poster for the sms module, so requests started there
 * come back to this window for the HTTP work. Account state lives in the shared sms account and
 * the members in the data module's data set; prepare loads both into the widgets before the dialog
 * is shown, and done closes the list and stores the signature.
 */
#include "app/fsdx.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/ui/accessnames.h"
#include "platform/ui/dialoglook.h"
#include "app/gjcx.h"
#include "shared/qmsvkrDM.h"
#include "shared/sms.h"
#include "app/startup.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/net/httpclient.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

// The constructor does not set this pointer; whoever creates the window has to. Until then
// openFromMain does nothing and the gateway poster answers "error".
TfsdxForm* fsdxForm = nullptr;

namespace {

// Column read when phones are collected. showWithPhoneClick spells the same column out inside its
// filter text, so a renamed column has to change in both places.
const QString kPhone = QStringLiteral("联系电话");

// The set belongs to the data module, which must exist before any caller gets here; done tests for
// it first because it can run when the module is gone.
db::DataSet& memberList() { return *qmsvkrDMForm->ADODS_dxhy; }

// The colour is pasted into a style sheet as Latin-1 text, so it must be a CSS colour name or code
// such as "blue".
QLabel* hint(const QString& text, const QString& name, const char* colour, QWidget* parent) {
    QLabel* l = noteLabel(text, name, parent);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    return l;
}

// The lines of a memo the way its user sees them: a final line break does
// not start another line.
QStringList memoLines(const QPlainTextEdit* memo) {
    // "a\nb\n" splits into "a", "b" and "", and the last one is dropped, leaving two lines. Only
    // one trailing break is forgiven: "a\n\n" still yields "a" and "". An empty memo keeps its
    // single empty line because of the size test.
    QStringList lines = memo->toPlainText().split(u'\n');
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A memo's whole text with the line breaks the gateway expects.
QString memoText(const QPlainTextEdit* memo) { return memo->toPlainText().replace(u'\n', QStringLiteral("\r\n")); }

// Accepts exactly 11 ASCII digits and nothing else. Full-width digits fail, and so does a number
// with a space behind it, because the line is not trimmed and its size is then 12. The leading
// digits are not looked at.
bool isMobileNumber(const QString& line) {
    if (line.size() != 11)
        return false;
    for (QChar c : line)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

// The INI path is settled in the initialiser list because the timeout is read from it in the body,
// and done later writes the signature to the same file.
TfsdxForm::TfsdxForm(QWidget* parent, const QString& iniFile)
    : QDialog(parent), m_iniFile(iniFile.isEmpty() ? startup::iniPath() : iniFile) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("fsdxForm"));
    setWindowTitle(QStringLiteral("发送短信"));

    // The INI is read once per window, while PostToGateway uses the field on each request.
    // Assigning the field therefore takes effect with the next request, but editing the INI does
    // not.
    gatewayTimeoutMs = readGatewayTimeoutMs(m_iniFile);
    // Every notice of the program goes out through this window's request.
    sms::setGatewayPoster([](const QString& url, const QStringList& lines) {
        // The lambda captures nothing and looks the window up at each call. Once the global
        // pointer is cleared it returns the same "error" body as a failed request instead of
        // touching a freed window.
        if (!fsdxForm)
            return QByteArrayLiteral("error");
        sms::PostFailure why;
        // The reason is handed on after a successful post too. PostToGateway resets it first, so
        // an earlier failure does not linger.
        const QByteArray body = fsdxForm->PostToGateway(url, lines, &why);
        sms::notePostFailure(why);
        return body;
    });

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    buildMemberTab();
    buildNumberTab();
    buildAccountTab();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // One width for each entry of m_status; the array, the loop bound and the header's member must
    // stay the same size. The fourth panel gets no text in this class.
    const int widths[] = {130, 200, 130, 50};
    for (int i = 0; i < 4; ++i) {
        m_status[i] = new QLabel(StatusBar1);
        m_status[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        m_status[i]->setFixedWidth(widths[i]);
        m_status[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_status[i]->setContentsMargins(0, 4, 0, 0);
        m_status[i]->setStyleSheet(QStringLiteral("color: blue;"));
        StatusBar1->addWidget(m_status[i]);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addWidget(PageControl1);
    layout->addWidget(StatusBar1);
    fixSizeAndCentre(this);
}

void TfsdxForm::buildMemberTab() {
    // Created without a parent on purpose of ownership: addTab hands the page to the tab widget,
    // which then deletes it. The other two pages work the same way.
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("给会员发送短信"));

    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), TabSheet1);
    Label1 = ui::buddyLabel(QStringLiteral("请输入会员卡号或姓名："), Edit1, QStringLiteral("Label1"), TabSheet1);
    BitBtn1 = ui::button(QStringLiteral("查询"), QStringLiteral("BitBtn1"), TabSheet1);
    BitBtn2 = ui::button(QStringLiteral("高级查询"), QStringLiteral("BitBtn2"), TabSheet1);
    BitBtn3 = ui::button(QStringLiteral("给下面所有发送短信"), QStringLiteral("BitBtn3"), TabSheet1);
    DBGrid1 = ui::grid(QStringLiteral("DBGrid1"), TabSheet1);
    DBGrid1->setMinimumSize(850, 380);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("显示所有有手机号的会员"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = PopupMenu1->addAction(QStringLiteral("显示当天生日的会员"));
    N2->setObjectName(QStringLiteral("N2"));
    PopupMenu1->addSeparator();
    N3 = PopupMenu1->addAction(QStringLiteral("综合查询"));
    N3->setObjectName(QStringLiteral("N3"));

    auto* search = new QHBoxLayout;
    search->addWidget(Label1);
    search->addWidget(Edit1, 1);
    search->addWidget(BitBtn1);
    search->addWidget(BitBtn2);
    search->addSpacing(16);
    search->addWidget(BitBtn3);
    auto* layout = new QVBoxLayout(TabSheet1);
    layout->addLayout(search);
    layout->addWidget(DBGrid1, 1);

    // Enter in the search field and the query button share one slot, so both apply the same
    // filter.
    connect(Edit1, &QLineEdit::returnPressed, this, &TfsdxForm::searchClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TfsdxForm::searchClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TfsdxForm::advancedClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TfsdxForm::sendToAllListedClick);
    connect(N1, &QAction::triggered, this, &TfsdxForm::showWithPhoneClick);
    connect(N2, &QAction::triggered, this, &TfsdxForm::showBirthdayTodayClick);
    connect(N3, &QAction::triggered, this, &TfsdxForm::combinedQueryClick);
}

void TfsdxForm::buildNumberTab() {
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("自定义号码发送短信"));

    GroupBox1 = new QGroupBox(QStringLiteral("输入要发送的手机号码"), TabSheet2);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Memo1 = new QPlainTextEdit(GroupBox1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Label2 = hint(QStringLiteral("提示：一个手机号一行，手机号前请不要加0，否则发送不成功。"), QStringLiteral("Label2"), "blue", GroupBox1);
    // The target "check" is only a placeholder that makes the text a link. Following it emits
    // linkActivated, and checkNumbersClick takes no notice of the target.
    Label3 = noteLabel(QStringLiteral("<a href=\"check\" style=\"color: blue;\">检查手机号</a>"), QStringLiteral("Label3"), GroupBox1);
    Label3->setTextFormat(Qt::RichText);
    Label3->setCursor(Qt::PointingHandCursor);
    // Tab reaches the link, Enter follows it.
    Label3->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    auto* numbers = new QVBoxLayout(GroupBox1);
    numbers->addWidget(Memo1, 1);
    numbers->addWidget(Label2);
    numbers->addWidget(Label3, 0, Qt::AlignRight);
    GroupBox1->setFixedWidth(230);

    GroupBox2 = new QGroupBox(QStringLiteral("发送内容"), TabSheet2);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    Memo2 = new QPlainTextEdit(GroupBox2);
    ui::setCaption(Memo2, GroupBox2->title());
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), GroupBox2);
    Label4 = ui::buddyLabel(QStringLiteral("设置签名："), Edit2, QStringLiteral("Label4"), GroupBox2);
    BitBtn4 = ui::button(QStringLiteral("发送短信"), QStringLiteral("BitBtn4"), GroupBox2);
    auto* sign = new QHBoxLayout;
    sign->addWidget(Label4);
    sign->addWidget(Edit2, 1);
    sign->addSpacing(24);
    sign->addWidget(BitBtn4);
    auto* content = new QVBoxLayout(GroupBox2);
    content->addWidget(Memo2, 1);
    content->addLayout(sign);

    Label5 = hint(QStringLiteral("1、短信内容必须以【签名】结尾，每条短信最多70个字（包括签名和【】）。"), QStringLiteral("Label5"), "blue",
                  TabSheet2);
    Label6 = hint(QStringLiteral("2、此平台仅用于发送通知、提醒、物流、验证码等信息，杜绝发送一切商业广告。"
                                 "以免您误发广告给您关停帐号，带来金额损失。"),
                  QStringLiteral("Label6"), "red", TabSheet2);
    auto* right = new QVBoxLayout;
    right->addWidget(GroupBox2, 1);
    right->addWidget(Label5);
    right->addWidget(Label6);
    auto* layout = new QHBoxLayout(TabSheet2);
    layout->addWidget(GroupBox1);
    layout->addLayout(right, 1);

    connect(Label3, &QLabel::linkActivated, this, &TfsdxForm::checkNumbersClick);
    connect(BitBtn4, &QPushButton::clicked, this, &TfsdxForm::sendClick);
}

void TfsdxForm::buildAccountTab() {
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet3, QStringLiteral("用户管理"));

    GroupBox3 = new QGroupBox(QStringLiteral("用户登录"), TabSheet3);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    Edit3 = ui::lineEdit(QStringLiteral("Edit3"), GroupBox3);
    Edit4 = ui::lineEdit(QStringLiteral("Edit4"), GroupBox3);
    maskWithStars(Edit4);
    Label7 = ui::buddyLabel(QStringLiteral("用户帐号："), Edit3, QStringLiteral("Label7"), GroupBox3);
    Label8 = ui::buddyLabel(QStringLiteral("用户密码："), Edit4, QStringLiteral("Label8"), GroupBox3);
    BitBtn5 = ui::button(QStringLiteral("登录"), QStringLiteral("BitBtn5"), GroupBox3);
    BitBtn6 = ui::button(QStringLiteral("注销"), QStringLiteral("BitBtn6"), GroupBox3);
    Label9 = ui::valueLabel(QStringLiteral("Label9"), GroupBox3);
    Label9->setStyleSheet(QStringLiteral("color: red;"));
    Label9->setWordWrap(true);
    // The label is empty until a login or logout writes to it. The reserved height gives a wrapped
    // answer room in a dialog whose size is fixed at construction.
    Label9->setMinimumHeight(40);
    auto* login = new QGridLayout(GroupBox3);
    login->addWidget(Label7, 0, 0, Qt::AlignRight);
    login->addWidget(Edit3, 0, 1);
    login->addWidget(Label8, 1, 0, Qt::AlignRight);
    login->addWidget(Edit4, 1, 1);
    auto* loginButtons = new QHBoxLayout;
    loginButtons->addStretch();
    loginButtons->addWidget(BitBtn5);
    loginButtons->addWidget(BitBtn6);
    loginButtons->addStretch();
    login->addLayout(loginButtons, 2, 0, 1, 2);
    login->addWidget(Label9, 3, 0, 1, 2);
    GroupBox3->setFixedWidth(330);

    GroupBox4 = new QGroupBox(QStringLiteral("短信发送设置"), TabSheet3);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    CheckBox1 = ui::checkBox(QStringLiteral("会员消费后给会员发送短信通知"), QStringLiteral("CheckBox1"), GroupBox4);
    CheckBox2 = ui::checkBox(QStringLiteral("会员充值后给会员发送短信通知"), QStringLiteral("CheckBox2"), GroupBox4);
    CheckBox3 = ui::checkBox(QStringLiteral("预约成功后给顾客发送短信通知"), QStringLiteral("CheckBox3"), GroupBox4);
    BitBtn7 = ui::button(QStringLiteral("保存"), QStringLiteral("BitBtn7"), GroupBox4);
    auto* settings = new QVBoxLayout(GroupBox4);
    settings->addWidget(CheckBox1);
    settings->addWidget(CheckBox2);
    settings->addWidget(CheckBox3);
    settings->addSpacing(8);
    settings->addWidget(BitBtn7, 0, Qt::AlignHCenter);
    settings->addStretch();

    auto* layout = new QHBoxLayout(TabSheet3);
    layout->addStretch();
    layout->addWidget(GroupBox3, 0, Qt::AlignTop);
    layout->addSpacing(16);
    layout->addWidget(GroupBox4, 0, Qt::AlignTop);
    layout->addStretch();

    connect(BitBtn5, &QPushButton::clicked, this, &TfsdxForm::loginClick);
    connect(BitBtn6, &QPushButton::clicked, this, &TfsdxForm::logoutClick);
    connect(BitBtn7, &QPushButton::clicked, this, &TfsdxForm::saveSettingsClick);
}

// --- opening and closing ----------------------------------------------------------

void TfsdxForm::openFromMain() {
    // The same window object serves each opening, so prepare has to run before the dialog is
    // shown, or the previous session's contents would reappear.
    if (!fsdxForm)
        return;
    fsdxForm->prepare();
    ui::execDialog(fsdxForm);
}

void TfsdxForm::prepare() {
    // The account is dereferenced without a test, so the sms module must have one before the
    // window is opened.
    const sms::SmsAccount& m = *sms::account();
    Edit3->setText(m.dxzh);
    Edit4->setText(m.dxmm);
    Edit2->setText(m.dxqm);
    Edit1->clear();
    Memo1->clear();
    // The message starts out as the bracketed signature, for example 【ABC】 for ABC, and the
    // operator types in front of it. sendClick sends the memo as it stands; text typed into Edit2
    // afterwards does not alter it.
    Memo2->setPlainText(QStringLiteral("【") + m.dxqm + QStringLiteral("】"));
    CheckBox1->setChecked(m.xfdxtz);
    CheckBox2->setChecked(m.czdxtz);
    CheckBox3->setChecked(m.yydxtz);
    Label9->clear();
    showAccountState();

    db::DataSet& list = memberList();
    // The grid is bound only when it does not show this set yet, normally at the first opening.
    if (DBGrid1->dataSet() != &list)
        DBGrid1->setDataSet(&list);
    // The filter is switched off before the list is reopened, so the window starts with the full
    // list and not with the result of the last search.
    list.setFiltered(false);
    list.close();
    list.open();
    // Eight columns: 7 * 95 + 128 = 793, which stays below the grid's minimum width of 850.
    DBGrid1->layout({95, 95, 95, 95, 95, 95, 95, 128});
    PageControl1->setCurrentWidget(TabSheet3);
}

void TfsdxForm::showAccountState() {
    // The panels show the shared account, not the edit fields, so callers must change the account
    // first and call this afterwards. sendClick writes the count panel itself with the same
    // wording; keep the two alike.
    const sms::SmsAccount& m = *sms::account();
    m_status[0]->setText(QStringLiteral("  登录状态：") + m.dxdlzt);
    m_status[1]->setText(QStringLiteral("  用户帐号：") + m.dxzh);
    m_status[2]->setText(QStringLiteral("  剩余条数：") + m.dxsyts + QStringLiteral("条"));
}

void TfsdxForm::done(int result) {
    // Accepting, rejecting and closing a QDialog all end in done, so this clean-up runs whichever
    // way the window is left. Module and account are tested here because the window may be closed
    // without them.
    if (qmsvkrDMForm) {
        memberList().setFiltered(false);
        memberList().close();
    }
    const QString sign = Edit2->text().trimmed();
    if (sms::SmsAccount* account = sms::account())
        account->dxqm = sign;
    // The account already holds the new signature at this point, so it applies to the running
    // program even if the file cannot be written. The error is reported and the window still
    // closes.
    if (!startup::setIniText(m_iniFile, sms::kIniSign, sign))
        ui::error(QStringLiteral("无法写入配置文件：%1").arg(m_iniFile), this);
    QDialog::done(result);
}

// --- the gateway ------------------------------------------------------------------

int TfsdxForm::readGatewayTimeoutMs(const QString& iniFile) {
    bool ok = false;
    // Read as a whole number of seconds within the range, so that the
    // milliseconds always fit: anything else is the default.
    const qint64 seconds = startup::iniText(iniFile, kIniTimeout).trimmed().toLongLong(&ok);
    // "10" gives 10000 and " 600 " gives 600000, while "0", "601", "2.5" or an empty text fall
    // back to the default. Testing the range before the cast keeps the int from overflowing.
    if (!ok || seconds < kMinTimeoutSeconds || seconds > kMaxTimeoutSeconds)
        return net::HttpClient::kDefaultTimeoutMs;
    return int(seconds) * 1000;
}

QByteArray TfsdxForm::PostToGateway(const QString& url, const QStringList& lines, sms::PostFailure* why) {
    // Each line is encoded and closed by its own CR LF, the last one included: "a" and "b" become
    // the six bytes a, CR, LF, b, CR, LF. The body must be complete before the headers are built,
    // because Content-Length counts encoded bytes, not characters.
    QByteArray body;
    for (const QString& line : lines)
        body += net::encodeText(line, sms::kCodePage) + "\r\n";

    net::HttpRequest request;
    request.url = QUrl(url.trimmed());
    request.version = "1.0";
    request.headers = {
        {"Host", request.url.host(QUrl::FullyEncoded).toLatin1()},
        {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
        {"Accept-Charset", "gb2312,utf-8;q=0.7,*;q=0.7"},
        {"Accept-Encoding", "gzip"},
        {"User-Agent", "Mozilla/5.0 (Windows; U; Windows NT 5.1; zh-CN; rv:1.9.0.1) Gecko/2008070208 Firefox/3.0.1"},
        {"Connection", "Connection=keep-alive"},
        {"Content-Type", "application/x-www-form-urlencoded"},
        {"Content-Length", QByteArray::number(body.size())},
    };
    request.body = body;

    // Lives until the function returns, so it spans the whole send.
    const ui::WaitCursor busy;
    net::HttpClient client(gatewayTimeoutMs);
    const net::HttpReply reply = client.send(request);
    // The reason is optional. It is reset before the test so that a caller reusing the same object
    // sees no old failure after a success. A reply failure becomes BadReply, and each other kind
    // counts as NoConnection.
    if (why) {
        *why = {};
        if (!reply.ok) {
            why->kind = reply.failure == net::HttpReply::Failure::Reply ? sms::PostFailure::Kind::BadReply
                                                                        : sms::PostFailure::Kind::NoConnection;
            why->status = reply.status;
        }
    }
    return reply.ok ? reply.body : QByteArrayLiteral("error");
}

// --- the member list ----------------------------------------------------------------

void TfsdxForm::searchClick() {
    // The filter is set on the shared data set that the grid shows and sendToAllListedClick walks,
    // so a search also decides whose phones are collected.
    applyFilter(memberList(), orFilter({QStringLiteral("会员卡号"), QStringLiteral("会员姓名")}, Edit1->text()));
}

// popup returns at once; the chosen entry arrives later through its triggered signal. The menu
// opens at the mouse pointer, also when the button was pressed from the keyboard.
void TfsdxForm::advancedClick() { PopupMenu1->popup(QCursor::pos()); }

void TfsdxForm::showWithPhoneClick() { applyFilter(memberList(), QStringLiteral("[联系电话]<>''")); }

void TfsdxForm::showBirthdayTodayClick() {
    // On 5 March the condition compares with "03-05". It is an equality on text, so the column has
    // to hold month and day alone, with leading zeros.
    applyFilter(memberList(), equalsCondition(QStringLiteral("生日"), QDate::currentDate().toString(QStringLiteral("MM-dd"))));
}

void TfsdxForm::combinedQueryClick() {
    // This handler sets no filter itself; it only prepares and shows the other window, if that
    // exists.
    if (!gjcxForm)
        return;
    gjcxForm->prepare();
    ui::execDialog(gjcxForm);
}

void TfsdxForm::sendToAllListedClick() {
    // Nothing is sent here. The phones are added to the number memo and the second tab is opened,
    // where the operator can look them over before pressing send. Numbers already in the memo
    // stay, and duplicates are not removed.
    db::DataSet& list = memberList();
    QString numbers = Memo1->toPlainText();
    {
        // The grid stays on the operator's row while the list is read.
        db::DataSet::Walk walk(list);
        for (list.first(); !list.eof(); list.next()) {
            const QString phone = list.asString(kPhone).trimmed();
            if (phone.isEmpty())
                continue;
            // A break is added only where one is missing. With B and C listed, a memo holding "A"
            // and one holding "A\n" both end up as "A\nB\nC", without a blank line that the number
            // check would reject.
            if (!numbers.isEmpty() && !numbers.endsWith(u'\n'))
                numbers += u'\n';
            numbers += phone;
        }
    }
    Memo1->setPlainText(numbers);
    PageControl1->setCurrentWidget(TabSheet2);
}

// --- typed numbers ----------------------------------------------------------------

void TfsdxForm::checkNumbersClick() {
    if (Memo1->toPlainText().trimmed().isEmpty()) {
        ui::error(QStringLiteral("手机号码不能为空！"), this);
        Memo1->setFocus();
        return;
    }
    // Document position of the current line. Each line adds its length plus one for the break, so
    // after a line of 11 digits the next begins at 12. This matches the cursor because a
    // QTextDocument also counts one position per break.
    int start = 0;
    for (const QString& line : memoLines(Memo1)) {
        // The check stops at the first bad line. A blank line between two numbers is bad as well,
        // since its length is 0.
        if (!isMobileNumber(line)) {
            ui::warn(QStringLiteral("有不正确的手机号[") + line + QStringLiteral("]，请修改后再发送短信！"), this);
            // The offending line itself with its line break, also when the
            // same text stands earlier in the memo as part of another line.
            QTextCursor cursor(Memo1->document());
            // The first call moves cursor and anchor together, the second moves the cursor alone
            // and so creates the selection. characterCount includes the document's closing
            // separator, so the last valid position is one less. With the memo "12345" the end
            // would be 0 + 5 + 1 = 6 and is cut to 5.
            cursor.setPosition(start);
            cursor.setPosition(qMin(start + int(line.size()) + 1, Memo1->document()->characterCount() - 1),
                               QTextCursor::KeepAnchor);
            Memo1->setTextCursor(cursor);
            Memo1->setFocus();
            return;
        }
        start += int(line.size()) + 1;
    }
    ui::warn(QStringLiteral("检查完成，手机号码全部正确！"), this);
}

void TfsdxForm::sendClick() {
    // Account and password for the request come from the shared account, so what is typed in the
    // login fields has no effect until loginClick has run.
    sms::SmsAccount& m = *sms::account();
    if (!sms::loggedIn()) {
        ui::warn(QStringLiteral("请先登录，然后再发送短信！"), this);
        PageControl1->setCurrentWidget(TabSheet3);
        Edit3->setFocus();
        return;
    }
    // Only an empty memo is refused here; the form of each number is the business of
    // checkNumbersClick, which the operator starts separately.
    if (Memo1->toPlainText().trimmed().isEmpty()) {
        ui::error(QStringLiteral("手机号码不能为空！"), this);
        Memo1->setFocus();
        return;
    }
    if (Memo2->toPlainText().trimmed().isEmpty()) {
        ui::error(QStringLiteral("短信内容不能为空！"), this);
        Memo2->setFocus();
        return;
    }
    // The signature is already part of the content memo.
    const sms::GatewayReply sent = sms::ask(sms::messageLine(m.dxzh, m.dxmm, memoText(Memo1), memoText(Memo2)));
    // Leaves both memos untouched, so the operator can correct them and send again.
    if (!sent.succeeded()) {
        ui::warn(sent.failureText(), this);
        return;
    }
    ui::info(QStringLiteral("短信发送成功！"), this);
    const sms::GatewayReply balance = sms::ask(sms::balanceQueryLine(m.dxzh, m.dxmm));
    // The message has already gone out, so a failed or empty balance answer is passed over
    // silently and the old count stays on display.
    if (balance.kind == sms::GatewayReply::Kind::Answered && !balance.overage.isEmpty()) {
        m.dxsyts = balance.overage;
        m_status[2]->setText(QStringLiteral("  剩余条数：") + m.dxsyts + QStringLiteral("条"));
    }
}

// --- the account ------------------------------------------------------------------

void TfsdxForm::loginClick() {
    const QString account = Edit3->text().trimmed();
    if (account.isEmpty()) {
        ui::error(QStringLiteral("用户账号不能为空！"), this);
        Edit3->setFocus();
        return;
    }
    // Spaces around the password are dropped, as with the account, so a password made only of
    // spaces counts as empty.
    const QString password = Edit4->text().trimmed();
    if (password.isEmpty()) {
        ui::error(QStringLiteral("用户密码不能为空！"), this);
        Edit4->setFocus();
        return;
    }
    // logIn comes first because showAccountState reads the shared account; its returned text is
    // shown as the result.
    Label9->setText(sms::logIn(account, password));
    showAccountState();
}

void TfsdxForm::logoutClick() {
    Label9->setText(QStringLiteral("用户已注销"));
    // The account must be logged out before the panels are redrawn. The signature field is left
    // alone, so closing the window still stores it.
    sms::logOut();
    Edit3->clear();
    Edit4->clear();
    showAccountState();
}

void TfsdxForm::saveSettingsClick() {
    // The boxes are read once, so the database and the shared account receive identical values.
    const bool consumption = CheckBox1->isChecked();
    const bool recharge = CheckBox2->isChecked();
    const bool appointment = CheckBox3->isChecked();
    const QVariantMap values = {{QStringLiteral("xfdx"), consumption},
                                {QStringLiteral("czdx"), recharge},
                                {QStringLiteral("yydx"), appointment}};
    TqmsvkrDMForm& dm = *qmsvkrDMForm;
    // Update and possible insert form one transaction, and commit is reached only if both calls
    // return normally.
    db::Transaction tx(dm.mainADOC);
    // The update has no where clause and so applies to every row of the table. The result is taken
    // as the number of rows changed; 0 leads to the insert.
    const int changed =
        dm.execChange(QStringLiteral("update [短信设置] set [消费短信]=:xfdx,[充值短信]=:czdx,[预约短信]=:yydx"), values);
    // A database that lost its settings row gets it back, so what is reported saved is saved.
    if (changed == 0)
        dm.execChange(QStringLiteral("insert into [短信设置] ([消费短信],[充值短信],[预约短信]) values(:xfdx,:czdx,:yydx)"),
                      values);
    tx.commit();
    // The switches in memory follow only after the commit, so they never run ahead of what the
    // database holds.
    if (sms::SmsAccount* account = sms::account()) {
        account->xfdxtz = consumption;
        account->czdxtz = recharge;
        account->yydxtz = appointment;
    }
    ui::warn(QStringLiteral("短信设置保存成功！"), this);
}
