/*
 * Sends SMS notices through a form gateway and keeps the login and remaining count of the SMS
 * account. A notice is worded by noticeText, encoded by messageLine and handed to ask, which posts
 * it and parses the XML answer into a GatewayReply; that decides the box shown and the SmsOutcome.
 * Two things are set from outside, the account and the poster: without either, post yields "error"
 * and no request goes out. logIn has to succeed before notices are sent, because they carry the
 * account and password it stores.
 */
#include "shared/sms.h"
#include "shared/session.h"

#include <QRegularExpression>
#include <QStringConverter>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <optional>

#include "platform/db/dataset.h"
#include "platform/format/numbers.h"
#include "platform/net/httpclient.h"
#include "platform/ui/messages.h"
#include "shared/coderules.h"

namespace sms {

namespace {
// Borrowed, not owned: nothing here deletes it, so it must be set to null before the object behind
// it goes away.
SmsAccount* g_account = nullptr;
GatewayPoster g_poster;
// Carries the reason from the poster to post, which clears it before each request so that an
// earlier failure is not reported again.
PostFailure g_lastFailure;
} // namespace

void notePostFailure(const PostFailure& why) { g_lastFailure = why; }

SmsAccount* account() { return g_account; }
void setAccount(SmsAccount* a) { g_account = a; }
void setGatewayPoster(GatewayPoster poster) { g_poster = std::move(poster); }

namespace {

// Each field brings its own trailing '&', so "action" with "overage" gives "action=overage&" and a
// finished line ends in '&' too.
QString field(const char* name, const QString& value) {
    return QString::fromLatin1(name) + u'=' + QString::fromLatin1(net::formValue(value, kCodePage)) + u'&';
}

// The userid field is always sent as two double quotes.
const QString kUserId = QStringLiteral("\"\"");

// The reply document as text, by its byte-order mark or the encoding its
// declaration names (UTF-8 when it names none).
std::optional<QString> documentText(const QByteArray& body) {
    // A byte-order mark wins over whatever encoding the declaration names.
    if (const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(body)) {
        QStringDecoder decoder(*bom);
        QString text = decoder.decode(body);
        if (decoder.hasError())
            return std::nullopt;
        return text;
    }
    static const QRegularExpression declaration(
        QStringLiteral(R"(^\s*<\?xml\s[^?>]*encoding\s*=\s*["']([A-Za-z0-9._:\-]+)["'])"));
    // Latin-1 turns each byte into one character, so the ASCII declaration can be matched before
    // the real encoding is known. Only the first 256 bytes are searched.
    const QRegularExpressionMatch m = declaration.match(QString::fromLatin1(body.left(256)));
    const QByteArray encoding = m.hasMatch() ? m.captured(1).toLatin1() : QByteArrayLiteral("UTF-8");
    return net::decodeText(body, encoding);
}

QString money(double x) { return formatNumber(RoundMoney(x)); }

QString cashier() { return CurrentOperator(); }

// middle has to start with the ")" that closes the bracket opened before the card number.
QString fullText(const QString& name, const QString& card, const QString& middle) {
    const QString sign = g_account ? g_account->dxqm : QString();
    return QStringLiteral("尊敬的会员") + name + QStringLiteral("(卡号") + card + middle + QStringLiteral("【") + sign +
           QStringLiteral("】");
}

// Sends one notice whose switch and condition hold, and shows the outcome.
SmsOutcome deliver(const QString& phone, const QString& text) {
    // loggedIn is also the null check for g_account, which is dereferenced below.
    if (!loggedIn()) {
        ui::warn(QStringLiteral("短信账户没有登录！"));
        return SmsOutcome::NotLoggedIn;
    }
    const GatewayReply reply = ask(messageLine(g_account->dxzh, g_account->dxmm, phone, text));
    if (reply.succeeded()) {
        g_account->dxsyts = countAfterOneSent(g_account->dxsyts);
        ui::info(QStringLiteral("短信发送成功！"));
        return SmsOutcome::Sent;
    }
    // An answer other than the success text is shown in the gateway's own words; the other kinds
    // have no message, so failureText supplies one.
    if (reply.kind == GatewayReply::Kind::Answered) {
        ui::warn(reply.message + QStringLiteral("！"));
        return SmsOutcome::Refused;
    }
    ui::warn(reply.failureText());
    return SmsOutcome::GatewayFailed;
}

SmsOutcome sendIf(bool switchOn, const QString& phone, const QString& text) {
    // Tested before the login state, so a notice that would not go out anyway raises no "not
    // logged in" box.
    if (!g_account || !switchOn || phone.trimmed().isEmpty())
        return SmsOutcome::NotSent;
    return deliver(phone.trimmed(), text);
}

} // namespace

QString balanceQueryLine(const QString& account, const QString& password) {
    return field("action", QStringLiteral("overage")) + field("userid", kUserId) + field("account", account) +
           field("password", password);
}

QString messageLine(const QString& account, const QString& password, const QString& mobile,
                    const QString& content) {
    return field("action", QStringLiteral("send")) + field("userid", kUserId) + field("account", account) +
           field("password", password) + field("mobile", mobile) + field("content", content);
}

QString GatewayReply::failureText() const {
    switch (kind) {
    case Kind::RequestFailed:
        return QStringLiteral("无法连接短信网关，请检查网络和短信网关地址！");
    case Kind::BadReply:
        // Status 0 means none was received. A 502 is named in the text, while a 200 with an
        // unusable body gets the general wording below.
        if (status != 0 && (status < 200 || status > 299))
            return QStringLiteral("短信网关的应答有误（HTTP 状态 %1），请检查短信网关地址！").arg(status);
        return QStringLiteral("短信网关的应答有误，无法读取！");
    case Kind::Unreadable:
        return QStringLiteral("短信网关的应答无法识别！");
    case Kind::Answered:
        break;
    }
    return message + QStringLiteral("！");
}

GatewayReply readGatewayReply(const QByteArray& body, const PostFailure& why) {
    GatewayReply reply;
    // The marker is compared before any parsing. A reason of None counts as a failed request, just
    // like NoConnection.
    if (body == "error") {
        reply.kind = why.kind == PostFailure::Kind::BadReply ? GatewayReply::Kind::BadReply
                                                            : GatewayReply::Kind::RequestFailed;
        reply.status = why.status;
        return reply;
    }
    const std::optional<QString> text = documentText(body);
    if (!text)
        return reply;
    QXmlStreamReader xml(*text);
    bool haveMessage = false;
    // Counts open elements: the root is 1 and its children are 2, so a "message" nested deeper is
    // ignored.
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            --depth;
        } else if (xml.isStartElement()) {
            // The two elements are children of the root; readElementText
            // consumes their end tags.
            if (++depth == 2 && xml.name() == u"message") {
                reply.message = xml.readElementText().trimmed();
                haveMessage = true;
                // The loop never sees the end tag that readElementText consumed, so the level is
                // taken back here. Without this, an "overage" following "message" would be counted
                // at depth 3 and missed.
                --depth;
            } else if (depth == 2 && xml.name() == u"overage") {
                reply.overage = xml.readElementText().trimmed();
                --depth;
            }
        }
    }
    // A fresh reply, of kind Unreadable, replaces the half-filled one, so text read before an XML
    // error does not reach the caller.
    if (xml.hasError() || !haveMessage)
        return GatewayReply{};
    reply.kind = GatewayReply::Kind::Answered;
    return reply;
}

// "100" becomes "99"; text that is no whole number, such as "12.5" or an empty string, comes back
// as it was.
QString countAfterOneSent(const QString& count) {
    bool ok = false;
    const qint64 n = count.trimmed().toLongLong(&ok);
    return ok ? QString::number(n - 1) : count;
}

// The reason is cleared, the poster runs and may note a new one, and only then is it read. A bare
// "error" becomes NoConnection, and a real body wipes whatever was noted, so why is None exactly
// when a reply body came back.
QByteArray post(const QString& line, PostFailure* why) {
    g_lastFailure = {};
    QByteArray body = QByteArrayLiteral("error");
    if (g_poster && g_account)
        body = g_poster(g_account->dxurl, {line});
    PostFailure failure = g_lastFailure;
    if (body == "error" && failure.kind == PostFailure::Kind::None)
        failure.kind = PostFailure::Kind::NoConnection;
    if (body != "error")
        failure = {};
    if (why)
        *why = failure;
    return body;
}

GatewayReply ask(const QString& line) {
    PostFailure why;
    const QByteArray body = post(line, &why);
    return readGatewayReply(body, why);
}

QString logIn(const QString& account, const QString& password) {
    const GatewayReply reply = ask(balanceQueryLine(account, password));
    if (reply.kind != GatewayReply::Kind::Answered)
        return reply.failureText();
    if (!reply.succeeded())
        return reply.message + QStringLiteral("！");
    // g_account cannot be null here: without an account post returns "error", which is not an
    // answer and has already returned above.
    g_account->dxdlzt = kLoggedIn;
    g_account->dxzh = account;
    g_account->dxmm = password;
    // An accepted login without an "overage" element starts at "0", so that the count is not left
    // blank.
    g_account->dxsyts = reply.overage.isEmpty() ? QStringLiteral("0") : reply.overage;
    return QStringLiteral("用户登录成功");
}

void logOut() {
    if (!g_account)
        return;
    // The gateway address, the signature and the notice switches stay, so a later logIn can use
    // them again.
    g_account->dxdlzt = kLoggedOut;
    g_account->dxzh.clear();
    g_account->dxmm.clear();
    g_account->dxsyts = QStringLiteral("0");
}

bool loggedIn() { return g_account && g_account->dxdlzt == kLoggedIn; }

// The gift is derived, not passed in: paid 200 and credited 250 give a gift of 50.
QString noticeText(const RechargeNotice& n) {
    return fullText(n.name, n.card,
                    QStringLiteral(")充值成功！收银员") + cashier() + QStringLiteral(",交费金额") + money(n.paid) +
                        QStringLiteral(",赠送金额") + money(n.credited - n.paid) + QStringLiteral(",实际充值") +
                        money(n.credited));
}

// Balance and points are worked out from the figures before the booking, so passing updated ones
// would count the bill twice. A balance of 300 with 80 paid from it reads 220; 100 points plus 20
// earned read 120.
QString noticeText(const ConsumptionNotice& n) {
    return fullText(n.name, n.card,
                    QStringLiteral(")产生一笔消费.收银员") + cashier() + QStringLiteral(",消费金额") + money(n.total) +
                        QStringLiteral(",欠款") + money(n.debt) + QStringLiteral(",卡内余额") +
                        money(n.balanceBefore - n.storedValuePaid) + QStringLiteral(",总积分") +
                        QString::number(n.pointsBefore + n.pointsEarned));
}

QString noticeText(const AppointmentNotice& n) {
    return fullText(n.name, n.card,
                    QStringLiteral("),您预约信息为:预约日期") + n.date + u' ' + n.startTime +
                        QStringLiteral(",服务员工") + n.technician.trimmed());
}

QString noticeText(const BirthdayNotice& n) {
    return fullText(n.name, n.card, QStringLiteral("),") + n.birthday + QStringLiteral("是您的生日,祝您生日快乐"));
}

SmsOutcome SendMemberSms(const RechargeNotice& n) {
    // The text is built before sendIf decides, even with the switch off or no account, which is
    // why fullText copes with a null account.
    return sendIf(g_account && g_account->czdxtz, n.phone, noticeText(n));
}

SmsOutcome SendMemberSms(const ConsumptionNotice& n) {
    if (n.card == WalkInCard)
        return SmsOutcome::NotSent;
    return sendIf(g_account && g_account->xfdxtz, n.phone, noticeText(n));
}

SmsOutcome SendMemberSms(const AppointmentNotice& n) {
    return sendIf(g_account && g_account->yydxtz, n.phone, noticeText(n));
}

// Walks the rows and calls ask directly instead of deliver, which would open a box for each
// message. None of the three notice switches is consulted.
void SendBirthdayGreetings(db::DataSet& rows) {
    if (!loggedIn()) {
        ui::warn(QStringLiteral("短信账户没有登录！"));
        return;
    }
    if (!rows.isOpen())
        rows.open();
    // One success is enough for the closing success box; if no row has a phone, the failure box
    // appears.
    bool anySent = false;
    // The birthday list's grid stays on its row while the batch goes out.
    db::DataSet::Walk walk(rows);
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString phone = rows.asString(QStringLiteral("联系电话")).trimmed();
        if (phone.isEmpty())
            continue;
        const BirthdayNotice n{.card = rows.asString(QStringLiteral("会员卡号")),
                               .name = rows.asString(QStringLiteral("会员姓名")),
                               .phone = phone,
                               .birthday = rows.asString(QStringLiteral("会员生日"))};
        const GatewayReply reply = ask(messageLine(g_account->dxzh, g_account->dxmm, phone, noticeText(n)));
        // A row the gateway refuses with a message matches neither branch: it is passed over
        // without a box and the next row is tried.
        if (reply.succeeded()) {
            g_account->dxsyts = countAfterOneSent(g_account->dxsyts);
            anySent = true;
        } else if (reply.kind != GatewayReply::Kind::Answered) {
            // The gateway is not working: the other rows would only wait for it too.
            ui::warn(reply.failureText());
            // Leaves only the loop, so the closing box still follows and reports on the rows sent
            // before the failure.
            break;
        }
    }
    if (anySent)
        ui::info(QStringLiteral("生日短信发送成功！"));
    else
        ui::warn(QStringLiteral("生日短信发送失败！"));
}

} // namespace sms
