#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class DataSet;
}

// SMS notices to members through the outside gateway, and the SMS account
// login. The account state lives on the main window (dxdlzt, dxzh, dxmm,
// dxsyts, dxurl, dxqm and the three notice switches); every request goes
// through fsdxForm->PostToGateway.
namespace sms {

// The INI keys of the SMS gateway (section qmsvkr): the signature and the address.
inline const QString kIniSign = QStringLiteral("sign");
inline const QString kIniUrl = QStringLiteral("url");

// The SMS account state. The main window holds it (its public fields); every
// notice reads the switches and the account from here.
struct SmsAccount {
    QString dxdlzt, dxzh, dxmm, dxsyts, dxurl, dxqm;
    bool xfdxtz = false, czdxtz = false, yydxtz = false;
};
// The account in use, or null (no main window: nothing is sent).
SmsAccount* account();
void setAccount(SmsAccount* account);

// Why a request brought no reply body: the gateway could not be reached or
// did not answer in time, or it answered with no usable reply (a status
// outside 2xx, a redirect, a body cut off, too large or damaged).
struct PostFailure {
    enum class Kind { None, NoConnection, BadReply };
    Kind kind = Kind::None;
    int status = 0; // the HTTP status of a bad reply; 0 when no status came
};

// The one way a request reaches the gateway (the bulk SMS window posts it with
// its own timeout); without it every request fails as "error". It returns
// the reply body, or "error"; a poster that can tell why says so through
// notePostFailure before it returns (else "error" counts as no connection).
using GatewayPoster = std::function<QByteArray(const QString& url, const QStringList& lines)>;
void notePostFailure(const PostFailure& why);
void setGatewayPoster(GatewayPoster poster);

inline const QString kLoggedIn = QStringLiteral("已登录");
inline const QString kLoggedOut = QStringLiteral("未登录");
// The gateway's "message" when it did what it was asked.
inline const QString kGatewayOk = QStringLiteral("操作成功");
// The code page the gateway reads its form lines in.
inline const QByteArray kCodePage = QByteArrayLiteral("GBK");

// --- form lines ----------------------------------------------------------------
// Fields in the gateway's order, each value percent-encoded in the gateway's
// code page, so that no value can end its field or add one.
QString balanceQueryLine(const QString& account, const QString& password);
// mobile: one number, or several separated by CR LF.
QString messageLine(const QString& account, const QString& password, const QString& mobile,
                    const QString& content);

// --- replies -------------------------------------------------------------------
struct GatewayReply {
    enum class Kind {
        Answered,       // a document with a "message"
        RequestFailed,  // the request got no reply ("error"): no connection, no answer in time
        BadReply,       // the gateway answered, but with no usable reply
        Unreadable,     // a reply that is not such a document
    };
    Kind kind = Kind::Unreadable;
    int status = 0;   // of a bad reply, when it had one
    QString message;  // trimmed text of "message"
    QString overage;  // trimmed text of "overage", empty when absent

    bool succeeded() const { return kind == Kind::Answered && message == kGatewayOk; }
    // What the user is told about a reply that was no answer.
    QString failureText() const;
};
// Reads the reply body; the document is decoded by the encoding it declares.
// "error" is a failed request, of the kind given by why.
GatewayReply readGatewayReply(const QByteArray& body, const PostFailure& why = {});

// The remaining count after one more message: one less when it is a whole
// number, otherwise unchanged (the message went out all the same).
QString countAfterOneSent(const QString& count);

// Posts one form line to the configured gateway; "error" when it failed.
QByteArray post(const QString& line, PostFailure* why = nullptr);
// Posts the line and reads what came back.
GatewayReply ask(const QString& line);

// --- the account ---------------------------------------------------------------
// Asks the gateway for the balance of the account; when it accepts, the
// account becomes the logged-in one with the remaining count. A refusal or a
// failure leaves the login state as it was. Returns the text of the result
// label. account and password are taken as given (the window trims them).
QString logIn(const QString& account, const QString& password);
// Forgets account, password and count. Sends nothing.
void logOut();
bool loggedIn();

// --- the notices ---------------------------------------------------------------
// Amounts as the general number text (200, 12.5), points as whole numbers.
struct RechargeNotice {
    QString card{}, name{}, phone{};  // phone: the recharge window's phone text
    double paid = 0;            // 交费金额
    double credited = 0;        // 实际充值 (paid + gift)
};
struct ConsumptionNotice {
    QString card{}, name{}, phone{};  // phone: the member panel's
    double total = 0;           // the bill's total
    double debt = 0;            // its debt part
    double balanceBefore = 0;   // stored value before the booking
    double storedValuePaid = 0; // stored-value part of the payment
    qint64 pointsBefore = 0;
    qint64 pointsEarned = 0;
};
struct AppointmentNotice {
    QString card{}, name{}, phone{};  // phone: the dialog's phone text
    QString date{}, startTime{};      // as typed
    QString technician{};
};
struct BirthdayNotice {
    QString card{}, name{}, phone{};
    QString birthday{};               // 'mm-dd'
};

// The texts: "尊敬的会员" + name + "(卡号" + card + the kind's part + "【" + signature + "】".
QString noticeText(const RechargeNotice& n);
QString noticeText(const ConsumptionNotice& n);
QString noticeText(const AppointmentNotice& n);
QString noticeText(const BirthdayNotice& n);

// What became of a notice. Whatever it is, what the caller booked stands and
// the caller finishes as after a sent notice (closes its window): there is
// no outcome after which the booking may be tried again.
enum class SmsOutcome {
    NotSent,        // the switch is off or the member has no phone (or is the walk-in customer)
    NotLoggedIn,    // "短信账户没有登录！" was shown
    Sent,           // "短信发送成功！" was shown, the count lowered by one
    Refused,        // the gateway's message was shown
    GatewayFailed,  // no usable reply; the failure was shown
};

// After a recharge (switch czdxtz), a checkout (xfdxtz) or a new
// appointment (yydxtz): sends the notice when the switch is on and the
// member has a phone, and shows the outcome.
SmsOutcome SendMemberSms(const RechargeNotice& n);
SmsOutcome SendMemberSms(const ConsumptionNotice& n);
SmsOutcome SendMemberSms(const AppointmentNotice& n);

// The daily reminder's birthday greetings: one message for each row of the
// dataset (the birthday list) that has a phone, then one box saying whether
// any went out. A gateway that cannot be reached ends the batch at once.
void SendBirthdayGreetings(db::DataSet& rows);

} // namespace sms
