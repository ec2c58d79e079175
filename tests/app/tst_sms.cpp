/*
 * Checks the SMS window, the notice senders and the gateway client by running them against a small
 * HTTP server in the same process. For each test, init() builds a database, a data module, the
 * seam that stands in for dialogs and message boxes, the server and the forms; cleanup() takes
 * them down again in the reverse order. A test usually scripts the server's replies, sets the
 * login state on mainForm, acts on a form or calls a sender, and then compares the message boxes,
 * the recorded requests and mainForm's fields. What happens inside the window goes through
 * openWindow(), whose script copies what it sees into locals before the window closes. The server
 * runs in its own thread, so its scripted replies and recorded requests are shared under a mutex.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <memory>
#include <vector>

#include "app/fsdx.h"
#include "app/gjcx.h"
#include "app/login.h"
#include "app/main.h"
#include "shared/qmsvkrDM.h"
#include "shared/sms.h"
#include "app/startup.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/net/httpclient.h"
#include "app_fixture.h"
#include "testsupport.h"

namespace {

// Holds UTF-8 bytes, not text: tests pass it through QString::fromUtf8() where a QString is needed
// and search raw replies for it directly.
const QByteArray kOk = QByteArrayLiteral("操作成功");

// Gives real GBK bytes, so a test can build a document whose bytes agree with its declared
// encoding or contradict it.
QByteArray gbk(const QString& text) { return QStringEncoder("GBK").encode(text); }

// A whole HTTP reply with a Content-Length.
QByteArray http(const QByteArray& status, const QByteArray& body, const QByteArray& headers = {}) {
    // The length counts bytes, not characters, so a body with Chinese text must be encoded before
    // it gets here. Extra headers are put in unchanged just before Content-Length, so each of them
    // has to bring its own CR LF.
    return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
           body;
}

// The gateway's answer document.
QByteArray answer(const QString& message, const QString& overage = QStringLiteral("100")) {
    // The declared encoding is true because both values go in as UTF-8. The texts are not escaped,
    // so a message with '<' or '&' would make the document malformed. When a test gives no overage
    // it is 100, a figure the tests use to tell a count taken from the reply from one worked out
    // locally.
    return http("200 OK", "<?xml version=\"1.0\" encoding=\"utf-8\"?><returnsms><message>" + message.toUtf8() +
                              "</message><overage>" + overage.toUtf8() + "</overage></returnsms>");
}

// Computes the checksum that the gzip trailer needs, bit by bit with the lowest bit first. The
// register starts as all ones and is inverted at the end, so empty data gives 0.
quint32 crc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data) {
        crc ^= quint8(ch);
        // For each of the eight bits, 0u - (crc & 1u) is all ones when the lowest bit is set and 0
        // otherwise, so the polynomial is mixed in only when a one is shifted out.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The same deflate data as qCompress makes, in a gzip wrapper.
QByteArray gzip(const QByteArray& data) {
    // qCompress() does the compression, and only its raw deflate part is kept below, since gzip
    // has a header and trailer of its own.
    const QByteArray z = qCompress(data);  // 4-byte size, zlib header, deflate, adler32
    // The length 10 is given because the header contains zero bytes; without it the array would
    // end at the first of them.
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    // Skips 4 size bytes and 2 zlib header bytes, and leaves out the 4 checksum bytes at the end:
    // 6 + 4 = 10. From a 30-byte qCompress() result, the 20 bytes at 6 to 25 remain.
    out += z.mid(6, z.size() - 10);
    // Both trailer values describe the uncompressed data, so they are taken from the input and not
    // from the deflate bytes.
    const quint32 crc = crc32(data), size = quint32(data.size());
    // gzip stores its trailer numbers with the lowest byte first, the checksum before the size.
    for (int i = 0; i < 4; ++i)
        out += char((crc >> (8 * i)) & 0xFF);
    // A size of 5205 is 0x1455, so it goes out as 55 14 00 00.
    for (int i = 0; i < 4; ++i)
        out += char((size >> (8 * i)) & 0xFF);
    return out;
}

// A stand-in for the SMS gateway on 127.0.0.1, in a thread of its own since
// the client blocks the test's thread. It records every request as its raw
// bytes and answers each with the next scripted reply (a success when none is
// left); a late reply keeps the connection open and answers only after kLateMs.
class FakeGateway : public QThread {
public:
    // Ten times the timeout the dead-gateway tests give the client.
    static constexpr int kLateMs = 3000;
    // Marks a reply for delayed sending by putting kLate in front; run() cuts the marker off
    // again, so the client never receives it.
    static QByteArray late(const QByteArray& reply) { return kLate + reply; }

    // Returns only once the server is listening. run() sets m_port before it releases the
    // semaphore, so url() and port() can read the port without a lock afterwards.
    FakeGateway() {
        start();
        m_ready.acquire();
    }
    // Joins the thread here, while the members that run() uses still exist. The loop looks at
    // m_stop at least after each 20 ms wait for a connection, so the join is short unless a
    // request is just being read or answered. Late replies that are not yet due are dropped, and
    // their connections close.
    ~FakeGateway() override {
        m_stop = true;
        wait();
    }

    QString url(const QString& path = QStringLiteral("/smsgbk.aspx")) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
    }
    quint16 port() const { return m_port; }
    // Replaces what is left of an earlier script. It must be called before the client posts, since
    // a request that finds the list empty is answered with a success.
    void script(const QList<QByteArray>& replies) {
        QMutexLocker lock(&m_mutex);
        m_replies = replies;
    }
    // Returns a copy made under the lock, so the caller can look through it while the server
    // thread goes on recording.
    QList<QByteArray> requests() const {
        QMutexLocker lock(&m_mutex);
        return m_requests;
    }
    // The body of each request.
    QList<QByteArray> bodies() const {
        // Cuts each request after its blank line. That needs a complete HTTP header: without one
        // indexOf() gives -1, and the cut would fall after the third byte. The TLS case therefore
        // reads requests() and not bodies().
        QList<QByteArray> out;
        for (const QByteArray& r : requests())
            out << r.mid(r.indexOf("\r\n\r\n") + 4);
        return out;
    }

protected:
    // Serves one connection at a time with blocking waits, as the thread runs no event loop. The
    // server and its sockets are created here so that they belong to this thread.
    void run() override {
        QTcpServer server;
        // Port 0 lets the system choose a free port, so test programs running side by side do not
        // collide.
        server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        // Must come after m_port is set, since the constructor, and with it the first reader of
        // the port, goes on from here.
        m_ready.release();
        // A connection whose answer is not due yet. Owning the socket keeps it open in the
        // meantime, so the client sees a silent server and not a closed connection.
        struct Held {
            std::unique_ptr<QTcpSocket> socket;
            QByteArray reply;
            QDeadlineTimer due;
        };
        // Declared after the server so that it is destroyed first. The sockets are children of the
        // server, and deleting them here takes them off its list; in the opposite order they would
        // be deleted twice.
        std::vector<Held> held;
        while (!m_stop) {
            // Sends the late replies that have fallen due. The vector shrinks on the way, so the
            // iterator moves forward only past entries that stay.
            for (auto it = held.begin(); it != held.end();) {
                if (!it->due.hasExpired()) {
                    ++it;
                    continue;
                }
                send(*it->socket, it->reply);
                // Destroys the entry with its socket; erase() returns the next entry, which is why
                // the loop header has no increment.
                it = held.erase(it);
            }
            // The short wait brings the loop back to m_stop and to the held replies even when no
            // client connects.
            if (!server.waitForNewConnection(20))
                continue;
            std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
            // Reads before taking the lock, so a slow client does not block a test that calls
            // requests() or script().
            const QByteArray request = readRequest(*socket);
            QByteArray reply;
            {
                QMutexLocker lock(&m_mutex);
                // The request is recorded before its reply goes out, so a client that has its
                // answer can rely on finding the request in the list.
                m_requests << request;
                // An empty list and an empty entry differ: with no entry left the answer is a
                // success, while an empty QByteArray entry is used as it is and closes the
                // connection without sending a byte.
                reply = m_replies.isEmpty() ? answer(QString::fromUtf8(kOk)) : m_replies.takeFirst();
            }
            if (reply.startsWith(kLate)) {
                // Moves the socket into the list and goes back to accepting, so a late reply does
                // not hold up other requests.
                held.push_back({std::move(socket), reply.mid(kLate.size()), QDeadlineTimer(kLateMs)});
                continue;
            }
            send(*socket, reply);
        }
    }

private:
    // Shared by late(), which adds it, and run(), which looks for it and removes it. Ordinary
    // scripted replies must not begin with it.
    static inline const QByteArray kLate = QByteArrayLiteral("<late>");

    // Writes the reply and closes the connection. The close matters as much as the bytes: it marks
    // the end of a body without a length and makes a body cut off when fewer bytes came than were
    // announced.
    static void send(QTcpSocket& socket, const QByteArray& reply) {
        // The client may have given up already, as it does when a late reply finally falls due.
        if (socket.state() != QAbstractSocket::ConnectedState)
            return;
        socket.write(reply);
        // write() only fills the socket's buffer; without an event loop the waits are what
        // actually send it. The loop ends when the buffer is empty or when a wait fails, after a
        // second at most.
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(1000)) {
        }
        socket.disconnectFromHost();
        // disconnectFromHost() may have finished at once, and waiting is only allowed while the
        // socket is still connected or closing.
        if (socket.state() != QAbstractSocket::UnconnectedState)
            socket.waitForDisconnected(1000);
    }
    // Collects bytes until the header and the announced body are there, the client disconnects or
    // 1.5 seconds have passed. Whatever has come by then is returned, so input that is not HTTP,
    // such as a TLS handshake, is recorded too.
    static QByteArray readRequest(QTcpSocket& socket) {
        QByteArray data;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 1500) {
            const qsizetype end = data.indexOf("\r\n\r\n");
            if (end >= 0) {
                // Stays 0 when there is no Content-Length header, and the request then counts as
                // complete at its blank line.
                qsizetype length = 0;
                // The header name and its colon take 15 characters, which mid(15) skips; trimmed()
                // removes the space and the CR that splitting at '\n' leaves behind.
                for (const QByteArray& line : data.left(end).split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                // The 4 is the blank line's CR LF CR LF. With the header ending at 300 and a
                // length of 60, the request is complete at 364 bytes.
                if (data.size() >= end + 4 + length)
                    break;
            }
            // Waits in slices of 50 ms so that the overall limit is checked often. A slice without
            // data ends the reading only if the client has also gone.
            if (socket.waitForReadyRead(50))
                data += socket.readAll();
            else if (socket.state() != QAbstractSocket::ConnectedState)
                break;
        }
        return data + socket.readAll();
    }

    // Released once by run() and acquired once by the constructor.
    QSemaphore m_ready;
    // Atomic because the test's thread sets it while the server thread polls it.
    std::atomic<bool> m_stop{false};
    // Written once, before m_ready is released, and only read after that, so it needs no lock.
    quint16 m_port = 0;
    // Guards m_replies and m_requests, which both threads use. It is mutable because the const
    // readers lock it too.
    mutable QMutex m_mutex;
    QList<QByteArray> m_replies;
    QList<QByteArray> m_requests;
};

// The values of a form line, by field, in their order.
QList<std::pair<QString, QString>> formFields(const QString& line) {
    // Undoes the form encoding independently of the code under test: split at '&', then at the
    // first '=', then percent-decode and read the bytes as GBK. For example, %C4%FA becomes the
    // bytes C4 FA and then 您.
    QList<std::pair<QString, QString>> fields;
    QStringList parts = line.split(u'&');
    // A form line ends with '&', which leaves an empty last part that is no field.
    if (parts.last().isEmpty())
        parts.removeLast();
    for (const QString& part : parts) {
        const qsizetype eq = part.indexOf(u'=');
        // A '+' stays a '+' here, so a sender that wrote spaces as '+' would not get its value
        // back.
        fields.append({part.left(eq), QStringDecoder("GBK").decode(QByteArray::fromPercentEncoding(part.mid(eq + 1).toLatin1()))});
    }
    return fields;
}

// An address where nothing listens.
QString deadUrl() {
    // Lets the system assign a port, notes it and closes the server again, so a connection to that
    // port is refused. It holds as long as no other program takes the port in the meantime.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const QString url = QStringLiteral("http://127.0.0.1:%1/smsgbk.aspx").arg(closed.serverPort());
    closed.close();
    return url;
}
// A scripted "reply" that stands for a gateway nobody can reach.
const QByteArray kUnreachable = QByteArrayLiteral("<unreachable>");

// The login label and the notice boxes show the same wording, so the tests for both compare with
// this text.
const QString kNoConnection = QStringLiteral("无法连接短信网关，请检查网络和短信网关地址！");
// Contains the HTTP status, so it fits only replies scripted with 500.
const QString kServerError = QStringLiteral("短信网关的应答有误（HTTP 状态 500），请检查短信网关地址！");

// Has the form in which the member table keeps birthdays. It has no year, so the day after 12-31
// is 01-01.
QString monthDay(int daysFromToday) { return QDate::currentDate().addDays(daysFromToday).toString(QStringLiteral("MM-dd")); }

// A fixed 'mm-dd' that is not today, so that only one member has his birthday today.
QString notToday(const QString& md) { return md == monthDay(0) ? monthDay(1) : md; }

} // namespace

// Holds the fixture that init() fills afresh for each test function and for each data row, so no
// test sees what another one left behind. The forms themselves are globals such as mainForm and
// fsdxForm.
class TestSms : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDb> tdb;
    // Works on the connection that tdb owns, so it has to go before tdb does.
    std::unique_ptr<TqmsvkrDMForm> dm;
    // Answers dialogs and message boxes in place of a user: dialogs maps a form's name to the
    // function run for it, while shown and texts() give the boxes that came up.
    std::unique_ptr<testsupport::ScriptedSeam> seam;
    std::unique_ptr<FakeGateway> gateway;
    std::unique_ptr<QTemporaryDir> folder;
    QString ini;

    // Sets the login state on mainForm directly, without a gateway request, so neither the script
    // nor the list of requests is affected.
    void logInAs(const QString& account, const QString& password, const QString& count) {
        mainForm->dxdlzt = sms::kLoggedIn;
        mainForm->dxzh = account;
        mainForm->dxmm = password;
        mainForm->dxsyts = count;
    }
    // Login state, account and remaining count, in this order. The labels are read as they stand,
    // so it shows whether the window was refreshed and not just whether mainForm changed.
    QStringList panels() const {
        return {fsdxForm->statusPanel(0)->text(), fsdxForm->statusPanel(1)->text(), fsdxForm->statusPanel(2)->text()};
    }
    // Walks the data set behind the member list from its first row and leaves it at the end. Call
    // it inside an openWindow() script, since closing the window closes the data set.
    QStringList listedCards() {
        QStringList cards;
        db::DataSet& ds = *dm->ADODS_dxhy;
        for (ds.first(); !ds.eof(); ds.next())
            cards << ds.asString(QStringLiteral("会员卡号"));
        return cards;
    }
    // Opens the window as the main window's tool button does and runs the
    // script inside it; the window is closed afterwards unless the script did.
    void openWindow(const std::function<void()>& inside = {}) {
        // The script is copied into the function because the seam keeps it beyond this call; a
        // later openWindow() replaces it. A QCOMPARE that fails inside a script returns from the
        // script only, and the test itself runs on.
        seam->dialogs[QStringLiteral("fsdxForm")] = [inside](QDialog* d) {
            if (inside)
                inside();
            // Closing goes through reject(), as for a user who closes the window, so the closing
            // steps such as storing the signature run as well.
            if (d->isVisible())
                d->reject();
            return 0;
        };
        // Runs the function stored above before it returns, so the locals a script captured by
        // reference are still alive and are filled in when the test goes on.
        mainForm->runCommand(QStringLiteral("fsdx"));
    }
    // Adds five members chosen to separate the filters: 10001 has his birthday today, 10002 has no
    // phone, 10003 has a quote in his name, 10004 has spaces around his phone number and 10005 is
    // disabled. Points of 150, 100, 99 and 300 and balances of 30, 50, 10 and 80 lie on both sides
    // of the limits in the advanced query. Card 00000, which the lists also show, is not added
    // here.
    void addMembers() {
        tdb->exec(QStringLiteral(
                      "insert into [会员卡信息] ([会员卡名称]) values ('金卡'),('银卡');"
                      "insert into [会员信息] ([会员卡号],[会员姓名],[会员类型],[会员生日],[已消费金额],[卡内余额],[积分],[联系电话],[禁用]) values "
                      "('10001','张三','金卡','%1',0,30,150,'13800138001',0),"
                      "('10002','张小花','银卡','%2',0,50,100,'',0),"
                      "('10003','O''Brien','金卡','%3',0,10,99,'13800138003',0),"
                      "('10004','李四','银卡','%4',0,80,300,' 13800138004 ',0),"
                      "('10005','王五','金卡','06-02',0,0,0,'13800138005',1);")
                      .arg(monthDay(0), notToday(QStringLiteral("12-25")), notToday(QStringLiteral("01-05")),
                           notToday(QStringLiteral("06-01"))));
    }

private slots:
    // Qt Test calls it before each test function and again before each data row. The order counts:
    // the data module needs the database, and mainForm needs the gateway's address.
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        ini = folder->filePath(QStringLiteral("qmsvkr.INI"));
        tdb = std::make_unique<testsupport::TestDb>();
        dm = appfixture::connectedDataModule(*tdb);
        seam = std::make_unique<testsupport::ScriptedSeam>();
        gateway = std::make_unique<FakeGateway>();
        // The notices name the cashier who is logged in, so 小王 turns up in the expected texts.
        testsupport::loginAs(QStringLiteral("小王"));
        mainForm = new TmainForm(nullptr, ini, folder->path());
        mainForm->dxurl = gateway->url();
        mainForm->dxqm = QStringLiteral("溪檀");
        // Turns on all three kinds of notice, so a test about outcomes need not care about the
        // switches; tests about the switches set them again.
        mainForm->xfdxtz = mainForm->czdxtz = mainForm->yydxtz = true;
        fsdxForm = new TfsdxForm(nullptr, ini);
        // Long enough for the local server to answer, and shorter than the default of 10 seconds
        // if it does not.
        fsdxForm->gatewayTimeoutMs = 3000;
        gjcxForm = new TgjcxForm;
    }
    // Frees the forms first, then what they work with: the server thread is joined, and the data
    // module goes before its database. The folder stays until the next init() replaces it, or
    // until the test object is destroyed.
    void cleanup() {
        testsupport::freeGlobal(gjcxForm);
        testsupport::freeGlobal(fsdxForm);
        testsupport::freeGlobal(mainForm);
        testsupport::freeGlobal(LoginForm);
        gateway.reset();
        seam.reset();
        dm.reset();
        tdb.reset();
    }

    // --- the gateway request ----------------------------------------------------

    // The request line, the headers in their order and no others, then every
    // line followed by CR LF; the Host header names the host without the port.
    void requestBytesAreExactlyTheGatewaysFormat() {
        const QString line = QStringLiteral("action=overage&userid=%22%22&account=acc&password=pw&");
        // Two lines are sent to show that each gets its own CR LF.
        const QByteArray reply = fsdxForm->PostToGateway(gateway->url(), {line, QStringLiteral("x=1")});
        // Nothing is scripted, so the gateway gives its standard success.
        QVERIFY(reply.contains(kOk));
        // The length sent has to count the line breaks too: 53 + 2 for the first line and 3 + 2
        // for the second make 60.
        const QByteArray body = line.toLatin1() + "\r\nx=1\r\n";
        const QByteArray expected =
            "POST /smsgbk.aspx HTTP/1.0\r\n"
            "Host: 127.0.0.1\r\n"
            "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
            "Accept-Charset: gb2312,utf-8;q=0.7,*;q=0.7\r\n"
            "Accept-Encoding: gzip\r\n"
            "User-Agent: Mozilla/5.0 (Windows; U; Windows NT 5.1; zh-CN; rv:1.9.0.1) Gecko/2008070208 Firefox/3.0.1\r\n"
            "Connection: Connection=keep-alive\r\n"
            "Content-Type: application/x-www-form-urlencoded\r\n"
            "Content-Length: " +
            QByteArray::number(body.size()) + "\r\n\r\n" + body;
        // Comparing the whole list also proves that just one request was made.
        QCOMPARE(gateway->requests(), QList<QByteArray>{expected});
    }

    // Whole seconds from 1 to 600 are accepted, with spaces around them allowed; anything else
    // falls back to 10000 ms instead of being moved to the nearest limit, so 601 gives ten seconds
    // and not ten minutes.
    void timeoutIsASettingInSeconds_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("timeoutMs");
        QTest::newRow("configured") << "3" << 3000;
        QTest::newRow("absent") << "" << 10000;
        QTest::newRow("not a number") << "soon" << 10000;
        QTest::newRow("zero") << "0" << 10000;
        QTest::newRow("one second") << "1" << 1000;
        QTest::newRow("at most ten minutes") << "600" << 600000;
        QTest::newRow("beyond ten minutes") << "601" << 10000;
        // 4294968 seconds are 4294968000 ms, which would wrap to 704 ms in 32 bits. Expecting the
        // default shows that the range is checked before such a product can be used.
        QTest::newRow("milliseconds beyond an int") << "4294968" << 10000;
        // This is 2 to the power of 32 plus 1, so cutting it to 32 bits would leave 1 and pass it
        // off as one second.
        QTest::newRow("seconds beyond an int") << "4294967297" << 10000;
        QTest::newRow("negative") << "-5" << 10000;
        QTest::newRow("spaces around") << " 20 " << 20000;
    }
    void timeoutIsASettingInSeconds() {
        QFETCH(QString, setting);
        QFETCH(int, timeoutMs);
        // An empty setting means that the entry is not written at all.
        if (!setting.isEmpty())
            QVERIFY(startup::setIniText(ini, TfsdxForm::kIniTimeout, setting));
        // The constructor reads the setting, so it takes a new form made after the file was
        // written; the one from init() still has its own timeout.
        const TfsdxForm form(nullptr, ini);
        QCOMPARE(form.gatewayTimeoutMs, timeoutMs);
    }

    // A fresh installation talks to nobody until an address is configured.
    void defaultAddressIsInert() {
        // The last check really connects to the default address, so it needs nothing to be
        // listening there on the machine that runs the test.
        const QUrl url(TmainForm::kDefaultSmsUrl);
        QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(url.path(), QStringLiteral("/smsgbk.aspx"));
        QCOMPARE(fsdxForm->PostToGateway(TmainForm::kDefaultSmsUrl, {QStringLiteral("a=1&")}), QByteArray("error"));
    }

    // What comes back, and for a failure whether the gateway could not be
    // reached or answered with something that is no usable reply.
    void replyBodies_data() {
        using F = sms::PostFailure::Kind;
        // The body column is what PostToGateway() returns, which is the word error for each kind
        // of failure; only failure and status tell the failures apart.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("failure");
        QTest::addColumn<int>("status");
        const QByteArray doc("<r>回复</r>");
        // 400 copies of 13 bytes and 5 digits make 5205 bytes. The repetition compresses well, so
        // the unpacked body is far longer than the Content-Length that came with it.
        const QByteArray big = doc.repeated(400) + QByteArray::number(12345);
        // A success leaves the status at 0, although the server said 200; the field is filled only
        // for bad replies that had a status line.
        QTest::newRow("by content length") << http("200 OK", doc) << doc << int(F::None) << 0;
        // Two chunks of 4 and 5 bytes join to one document. The text after the semicolon is a
        // chunk extension, which must not be read as part of the size.
        QTest::newRow("chunked") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                               "4;ext=1\r\n<r>a\r\n5\r\nb</r>\r\n0\r\n\r\n")
                                 << QByteArray("<r>ab</r>") << int(F::None) << 0;
        // With neither a length nor chunks, the closing of the connection marks the end of the
        // body and is no error.
        QTest::newRow("until the server closes") << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<r>c</r>")
                                                 << QByteArray("<r>c</r>") << int(F::None) << 0;
        QTest::newRow("gzip") << http("200 OK", gzip(big), "Content-Encoding: gzip\r\n") << big << int(F::None) << 0;
        // The redirect is reported with its status and not followed.
        QTest::newRow("redirect") << http("302 Found", "", "Location: http://127.0.0.1/\r\n") << QByteArray("error")
                                  << int(F::BadReply) << 302;
        QTest::newRow("server error") << http("500 Internal Server Error", doc) << QByteArray("error")
                                      << int(F::BadReply) << 500;
        // 100 bytes are announced and 12 arrive before the server closes. The status is still 200,
        // so a status alone does not make a reply usable.
        QTest::newRow("body cut off") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n<r>short</r>")
                                      << QByteArray("error") << int(F::BadReply) << 200;
        QTest::newRow("bad chunk size") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n")
                                        << QByteArray("error") << int(F::BadReply) << 200;
        // One byte more than the client accepts, so the limit itself is tested and not just some
        // huge size.
        QTest::newRow("oversized body") << http("200 OK", QByteArray(net::HttpClient::kMaxBodyBytes + 1, 'x'))
                                        << QByteArray("error") << int(F::BadReply) << 200;
        QTest::newRow("no status line") << QByteArray("hello there\r\n\r\n") << QByteArray("error") << int(F::BadReply) << 0;
        // The server takes the request and closes without a word. A connection was made, so it
        // counts as a bad reply and not as no connection.
        QTest::newRow("nothing at all") << QByteArray() << QByteArray("error") << int(F::BadReply) << 0;
        QTest::newRow("damaged gzip") << http("200 OK", "not gzip", "Content-Encoding: gzip\r\n") << QByteArray("error")
                                      << int(F::BadReply) << 200;
        // The request offers gzip only, so a body in another coding is refused instead of being
        // handed on undecoded.
        QTest::newRow("unknown coding") << http("200 OK", "x", "Content-Encoding: br\r\n") << QByteArray("error")
                                        << int(F::BadReply) << 200;
        QTest::newRow("nobody listens") << kUnreachable << QByteArray("error") << int(F::NoConnection) << 0;
    }
    void replyBodies() {
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, body);
        QFETCH(int, failure);
        QFETCH(int, status);
        QString url = gateway->url();
        // The marker is never given to the server; it switches the test to an address where a
        // connection is refused.
        if (reply == kUnreachable)
            url = deadUrl();
        else
            gateway->script({reply});
        sms::PostFailure why;
        why.kind = sms::PostFailure::Kind::BadReply; // overwritten by every call
        QCOMPARE(fsdxForm->PostToGateway(url, {QStringLiteral("a=1&")}, &why), body);
        QCOMPARE(int(why.kind), failure);
        QCOMPARE(why.status, status);
    }

    void deadGatewaysFailWithinTheTimeout_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("nothing listens") << "refused";
        QTest::newRow("answers after ten times the timeout") << "late";
        QTest::newRow("https to a plain server") << "tls";
    }
    // A request to a dead gateway ends as no connection with the configured
    // timeout: a gateway that answers only after ten times that timeout (and
    // well within the default one) is never heard, so a client that waited
    // longer than it was told would get the answer.
    void deadGatewaysFailWithinTheTimeout() {
        QFETCH(QString, how);
        // 3000 / 10 gives the client 300 ms.
        fsdxForm->gatewayTimeoutMs = FakeGateway::kLateMs / 10;
        // Guards the test's own logic: if the late answer came after the default timeout, a client
        // that ignored its setting would fail as well and go unnoticed.
        QVERIFY(FakeGateway::kLateMs < net::HttpClient::kDefaultTimeoutMs);
        QString url = gateway->url();
        if (how == u"refused") {
            url = deadUrl();
        } else if (how == u"late") {
            gateway->script({FakeGateway::late(answer(QString::fromUtf8(kOk)))});
        } else {
            // The server's own port speaks plain HTTP, so the handshake gets no answer it could
            // use and cannot be completed.
            url = QStringLiteral("https://127.0.0.1:%1/smsgbk.aspx").arg(gateway->port());
        }
        sms::PostFailure why;
        // The password is a recognisable word, so the TLS case can look for it in what the server
        // received.
        QCOMPARE(fsdxForm->PostToGateway(url, {QStringLiteral("password=secret&")}, &why), QByteArray("error"));
        QCOMPARE(int(why.kind), int(sms::PostFailure::Kind::NoConnection));
        // The server may still be reading when the client gives up, because a handshake has no
        // blank line that would end the request early. The check therefore waits for the request
        // to be recorded.
        if (how == u"tls") {
            // What reached the server was a TLS handshake, never the form in clear.
            QTRY_COMPARE(gateway->requests().size(), 1);
            // A TLS record that carries a handshake message starts with the byte 0x16.
            QCOMPARE(gateway->requests().first().at(0), '\x16');
            QVERIFY(!gateway->requests().first().contains("secret"));
        }
    }

    // --- form lines and replies --------------------------------------------------

    void formLinesAreExact() {
        // The userid is sent as two encoded quotation marks, and the last field ends with '&' like
        // the others. Text is encoded from its GBK bytes, two for each Chinese character, so 您
        // becomes %C4%FA.
        QCOMPARE(sms::balanceQueryLine(QStringLiteral("acc"), QStringLiteral("pw")),
                 QStringLiteral("action=overage&userid=%22%22&account=acc&password=pw&"));
        QCOMPARE(sms::messageLine(QStringLiteral("acc"), QStringLiteral("pw"), QStringLiteral("13800138000"),
                                  QStringLiteral("您好【店】")),
                 QStringLiteral("action=send&userid=%22%22&account=acc&password=pw&mobile=13800138000"
                                "&content=%C4%FA%BA%C3%A1%BE%B5%EA%A1%BF&"));
    }

    // Whatever a value holds, it stays in its own field and no field is added.
    void formValuesStayInTheirFields_data() {
        // Each value holds characters that would end a field, start a new one or break the line if
        // they were sent as they are.
        QTest::addColumn<QString>("value");
        QTest::newRow("ampersand and equals") << "张&mobile=13900000000";
        QTest::newRow("line break") << "a\r\nb";
        QTest::newRow("percent, plus and space") << "50% + 1";
        QTest::newRow("quotes") << "\"O'Brien\"";
    }
    void formValuesStayInTheirFields() {
        QFETCH(QString, value);
        // The awkward value goes in as account and as content, and the password and the number get
        // a separator and a line break of their own, so four fields are tested at once.
        const QString line = sms::messageLine(value, QStringLiteral("p&w"), QStringLiteral("1\r\n2"), value);
        // Only printable ASCII without the space may be in the line, which is also what makes the
        // toLatin1() calls on such lines lossless.
        for (QChar c : line)
            QVERIFY2(c.unicode() > 32 && c.unicode() < 127, qPrintable(line));
        const auto fields = formFields(line);
        QStringList names, values;
        for (const auto& [name, v] : fields) {
            names << name;
            values << v;
        }
        QCOMPARE(names, (QStringList{"action", "userid", "account", "password", "mobile", "content"}));
        // Decoding must give back exactly what went in, including the userid's two quotation
        // marks.
        QCOMPARE(values, (QStringList{"send", "\"\"", value, "p&w", "1\r\n2", value}));
    }

    // A reply counts as answered only when it is a complete document with a message directly under
    // its root; the root's name does not matter. In the other cases both texts stay empty.
    void readsGatewayReplies_data() {
        using K = sms::GatewayReply::Kind;
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("overage");
        // The body that PostToGateway() returns on failure is recognised as such and kept apart
        // from a reply that cannot be read.
        QTest::newRow("failed request") << QByteArray("error") << int(K::RequestFailed) << "" << "";
        QTest::newRow("not xml") << QByteArray("<html>Server busy") << int(K::Unreadable) << "" << "";
        QTest::newRow("empty") << QByteArray() << int(K::Unreadable) << "" << "";
        // Spaces around the values are dropped, so the message can still equal the success text.
        QTest::newRow("utf-8 without declaration")
            << QByteArray("<returnsms>\n <message> 操作成功 </message>\n <overage> 12 </overage>\n</returnsms>")
            << int(K::Answered) << "操作成功" << "12";
        QTest::newRow("gbk as declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"gbk\"?><returnsms><message>" + gbk(QStringLiteral("余额不足")) +
                          "</message><overage>0</overage></returnsms>")
            << int(K::Answered) << "余额不足" << "0";
        // The declaration may use single quotes and capitals, and a missing overage is no error
        // but an empty text.
        QTest::newRow("gb2312 in single quotes")
            << QByteArray("<?xml version='1.0' encoding='GB2312'?><r><message>" + gbk(QStringLiteral("操作成功")) +
                          "</message></r>")
            << int(K::Answered) << "操作成功" << "";
        // Bytes that do not fit the declared encoding make the reply unreadable; they are not
        // turned into replacement characters that might be shown to the user.
        QTest::newRow("gbk bytes declared utf-8")
            << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><r><message>" + gbk(QStringLiteral("余额不足")) +
                          "</message></r>")
            << int(K::Unreadable) << "" << "";
        QTest::newRow("no message") << QByteArray("<r><overage>5</overage></r>") << int(K::Unreadable) << "" << "";
        QTest::newRow("message not under the root")
            << QByteArray("<r><x><message>操作成功</message></x></r>") << int(K::Unreadable) << "" << "";
        // The message is complete here, but the root is never closed, so nothing of the document
        // is used.
        QTest::newRow("document cut off") << QByteArray("<r><message>操作成功</message>") << int(K::Unreadable) << ""
                                          << "";
    }
    void readsGatewayReplies() {
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QString, overage);
        const sms::GatewayReply reply = sms::readGatewayReply(body);
        QCOMPARE(int(reply.kind), kind);
        QCOMPARE(reply.message, message);
        QCOMPARE(reply.overage, overage);
        // Success depends on the message alone and needs the exact text; the overage plays no part
        // in it.
        QCOMPARE(reply.succeeded(), message == sms::kGatewayOk);
    }

    // The count is kept as text. A number goes down by one, even from 0 to -1, and a text that is
    // no number stays as it is.
    void countAfterOneSent_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("after");
        QTest::newRow("a number") << "10" << "9";
        QTest::newRow("with spaces") << " 7 " << "6";
        QTest::newRow("zero") << "0" << "-1";
        QTest::newRow("not a number") << "abc" << "abc";
    }
    void countAfterOneSent() {
        QFETCH(QString, count);
        QFETCH(QString, after);
        QCOMPARE(sms::countAfterOneSent(count), after);
    }

    // --- log in and out -----------------------------------------------------------

    void loginNeedsAccountAndPassword_data() {
        // Spaces alone count as empty, and the focus goes to the field that has to be filled in.
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no account") << "" << "pw" << "用户账号不能为空！" << "Edit3";
        QTest::newRow("blank account") << "   " << "pw" << "用户账号不能为空！" << "Edit3";
        QTest::newRow("blank password") << "acc" << "  " << "用户密码不能为空！" << "Edit4";
    }
    void loginNeedsAccountAndPassword() {
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QString focused;
        openWindow([&] {
            fsdxForm->Edit3->setText(account);
            fsdxForm->Edit4->setText(password);
            fsdxForm->BitBtn5->click();
            // Read while the window is open, since the focus is about the user's next step and
            // closing the window may change it.
            focused = fsdxForm->focusWidget() ? fsdxForm->focusWidget()->objectName() : QString();
        });
        QCOMPARE(seam->texts(), QStringList{message});
        QCOMPARE(seam->shown.first().icon, ui::Icon::Error);
        QCOMPARE(focused, focus);
        // The check comes before any contact with the gateway, and the login state stays
        // untouched.
        QVERIFY(gateway->requests().isEmpty());
        QCOMPARE(mainForm->dxdlzt, sms::kLoggedOut);
    }

    void loginThenLogout() {
        // Only one reply is scripted, because logging out is a local step and sends nothing.
        gateway->script({answer(QString::fromUtf8(kOk), QStringLiteral("88"))});
        QString loginLabel, logoutLabel;
        QStringList loginPanels, logoutPanels, loginState, editsAfterLogout;
        openWindow([&] {
            TfsdxForm& f = *fsdxForm;
            QCOMPARE(f.Edit4->echoMode(), QLineEdit::Password);
            // The spaces around both values must be gone in the request and in mainForm's fields.
            f.Edit3->setText(QStringLiteral(" acc "));
            f.Edit4->setText(QStringLiteral(" s3cret "));
            f.BitBtn5->click();
            loginLabel = f.Label9->text();
            loginPanels = panels();
            loginState = {mainForm->dxdlzt, mainForm->dxzh, mainForm->dxmm, mainForm->dxsyts};
            f.BitBtn6->click();
            logoutLabel = f.Label9->text();
            logoutPanels = panels();
            editsAfterLogout = {f.Edit3->text(), f.Edit4->text()};
        });
        // Logging in is a balance query: a success confirms the account, and the reply's overage
        // becomes the remaining count.
        QCOMPARE(gateway->bodies(), QList<QByteArray>{"action=overage&userid=%22%22&account=acc&password=s3cret&\r\n"});
        QCOMPARE(loginLabel, QStringLiteral("用户登录成功"));
        QCOMPARE(loginState, (QStringList{"已登录", "acc", "s3cret", "88"}));
        QCOMPARE(loginPanels, (QStringList{"  登录状态：已登录", "  用户帐号：acc", "  剩余条数：88条"}));
        QCOMPARE(logoutLabel, QStringLiteral("用户已注销"));
        QCOMPARE(logoutPanels, (QStringList{"  登录状态：未登录", "  用户帐号：", "  剩余条数：0条"}));
        QCOMPARE(editsAfterLogout, (QStringList{"", ""}));
        QCOMPARE((QStringList{mainForm->dxdlzt, mainForm->dxzh, mainForm->dxmm, mainForm->dxsyts}),
                 (QStringList{"未登录", "", "", "0"}));
        QVERIFY(seam->shown.isEmpty());
        // Still one request after the logout.
        QCOMPARE(gateway->requests().size(), 1);
        // The password is never written anywhere.
        QFile file(ini);
        // The file has to exist for the check to mean something; closing the window creates it by
        // storing the signature.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("s3cret"));
    }

    // Covers the ways a login can fail. A refusal shows the gateway's own message with ！ added; a
    // bad reply names the HTTP status when that is the problem, and a reply with status 200 that
    // broke off gets a text without it.
    void failedLoginLeavesTheLoginAsItWas_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("label");
        QTest::newRow("refused") << answer(QStringLiteral("密码错误"), QStringLiteral("0")) << "密码错误！";
        QTest::newRow("gateway error") << http("500 Internal Server Error", "") << kServerError;
        QTest::newRow("redirect") << http("301 Moved Permanently", "", "Location: http://127.0.0.1/\r\n")
                                  << "短信网关的应答有误（HTTP 状态 301），请检查短信网关地址！";
        QTest::newRow("reply cut off") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n<r>")
                                       << "短信网关的应答有误，无法读取！";
        QTest::newRow("not a document") << http("200 OK", "Service Unavailable") << "短信网关的应答无法识别！";
        QTest::newRow("no connection") << kUnreachable << kNoConnection;
    }
    void failedLoginLeavesTheLoginAsItWas() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, label);
        // Starts from a valid login, so the test can tell a state that was kept from one that was
        // reset.
        logInAs(QStringLiteral("old"), QStringLiteral("oldpw"), QStringLiteral("50"));
        const bool reachable = reply != kUnreachable;
        if (reachable)
            gateway->script({reply});
        else
            mainForm->dxurl = deadUrl();
        QString shownLabel;
        QStringList shownPanels;
        openWindow([&] {
            fsdxForm->Edit3->setText(QStringLiteral("new"));
            fsdxForm->Edit4->setText(QStringLiteral("wrong"));
            fsdxForm->BitBtn5->click();
            shownLabel = fsdxForm->Label9->text();
            shownPanels = panels();
        });
        QCOMPARE(gateway->requests().size(), reachable ? 1 : 0);
        QCOMPARE(shownLabel, label);
        // The new account and password must not be taken over, not even in part, until the gateway
        // has confirmed them.
        QCOMPARE((QStringList{mainForm->dxdlzt, mainForm->dxzh, mainForm->dxmm, mainForm->dxsyts}),
                 (QStringList{"已登录", "old", "oldpw", "50"}));
        QCOMPARE(shownPanels, (QStringList{"  登录状态：已登录", "  用户帐号：old", "  剩余条数：50条"}));
        // The login reports its failures in the label, not in a message box as the notices do.
        QVERIFY(seam->shown.isEmpty());
    }

    // --- the notices --------------------------------------------------------------

    void noticeTexts() {
        // The bonus is worked out from the two amounts: 1000 - 800 = 200. The cashier comes from
        // the login and the signature in brackets from mainForm->dxqm.
        QCOMPARE(sms::noticeText(sms::RechargeNotice{.card = "10001", .name = "张三", .paid = 800, .credited = 1000}),
                 QStringLiteral("尊敬的会员张三(卡号10001)充值成功！收银员小王,交费金额800,赠送金额200,实际充值1000【溪檀】"));
        // 100 - 99.7 is slightly less than 0.3 in floating point, so the text needs a rounded
        // amount.
        QCOMPARE(sms::noticeText(sms::RechargeNotice{.card = "10001", .name = "张三", .paid = 99.7, .credited = 100}),
                 QStringLiteral("尊敬的会员张三(卡号10001)充值成功！收银员小王,交费金额99.7,赠送金额0.3,实际充值100【溪檀】"));
        // Shows the state after the sale: a balance of 100.1 - 0.2 = 99.9 and points of 10 + 12 =
        // 22.
        QCOMPARE(sms::noticeText(sms::ConsumptionNotice{.card = "10001",
                                                        .name = "张三",
                                                        .total = 112.5,
                                                        .debt = 20,
                                                        .balanceBefore = 100.1,
                                                        .storedValuePaid = 0.2,
                                                        .pointsBefore = 10,
                                                        .pointsEarned = 12}),
                 QStringLiteral("尊敬的会员张三(卡号10001)产生一笔消费.收银员小王,消费金额112.5,欠款20,卡内余额99.9,总积分22【溪檀】"));
        // The spaces around the technician's name must not reach the customer.
        QCOMPARE(sms::noticeText(sms::AppointmentNotice{
                     .card = "10001", .name = "张三", .date = "2024-05-01", .startTime = "14:30", .technician = " 李四 "}),
                 QStringLiteral("尊敬的会员张三(卡号10001),您预约信息为:预约日期2024-05-01 14:30,服务员工李四【溪檀】"));
        QCOMPARE(sms::noticeText(sms::BirthdayNotice{.card = "10001", .name = "张三", .birthday = "05-01"}),
                 QStringLiteral("尊敬的会员张三(卡号10001),05-01是您的生日,祝您生日快乐【溪檀】"));
    }

    // Separates two reasons for not sending. A switch that is off, a missing phone number or the
    // walk-in card 00000 stops the notice silently; a missing login is reported, since the user
    // can do something about it.
    void noticeIsSentOnlyWhenItApplies_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("box");
        using O = sms::SmsOutcome;
        QTest::newRow("recharge, switch off") << "recharge" << false << "10001" << "13800138001" << true << int(O::NotSent) << "";
        QTest::newRow("recharge, no phone") << "recharge" << true << "10001" << "  " << true << int(O::NotSent) << "";
        QTest::newRow("checkout, walk-in customer") << "consumption" << true << "00000" << "13800138001" << true
                                                    << int(O::NotSent) << "";
        QTest::newRow("checkout, no phone") << "consumption" << true << "10001" << "" << true << int(O::NotSent) << "";
        QTest::newRow("appointment, switch off") << "appointment" << false << "10001" << "13800138001" << true
                                                 << int(O::NotSent) << "";
        QTest::newRow("appointment, not logged in") << "appointment" << true << "10001" << "13800138001" << false
                                                    << int(O::NotLoggedIn) << "短信账户没有登录！";
        QTest::newRow("recharge, not logged in") << "recharge" << true << "10001" << "13800138001" << false
                                                 << int(O::NotLoggedIn) << "短信账户没有登录！";
        // The number has spaces around it, which must be gone in the request.
        QTest::newRow("recharge, sent") << "recharge" << true << "10001" << " 13800138001 " << true << int(O::Sent)
                                        << "短信发送成功！";
        QTest::newRow("checkout, sent") << "consumption" << true << "10001" << "13800138001" << true << int(O::Sent)
                                        << "短信发送成功！";
        QTest::newRow("appointment, sent") << "appointment" << true << "10001" << "13800138001" << true << int(O::Sent)
                                           << "短信发送成功！";
    }
    void noticeIsSentOnlyWhenItApplies() {
        QFETCH(QString, kind);
        QFETCH(bool, switchOn);
        QFETCH(QString, card);
        QFETCH(QString, phone);
        QFETCH(bool, loggedIn);
        QFETCH(int, outcome);
        QFETCH(QString, box);
        // All three switches get the same value, so the test does not show which switch belongs to
        // which notice.
        mainForm->xfdxtz = mainForm->czdxtz = mainForm->yydxtz = switchOn;
        if (loggedIn)
            logInAs(QStringLiteral("acc"), QStringLiteral("pw"), QStringLiteral("10"));
        sms::SmsOutcome result;
        QString text;
        if (kind == u"recharge") {
            const sms::RechargeNotice n{.card = card, .name = "张三", .phone = phone, .paid = 100, .credited = 120};
            text = sms::noticeText(n);
            result = sms::SendMemberSms(n);
        } else if (kind == u"consumption") {
            const sms::ConsumptionNotice n{.card = card, .name = "张三", .phone = phone, .total = 50, .balanceBefore = 80,
                                           .storedValuePaid = 50, .pointsBefore = 5, .pointsEarned = 5};
            text = sms::noticeText(n);
            result = sms::SendMemberSms(n);
        } else {
            const sms::AppointmentNotice n{.card = card, .name = "张三", .phone = phone, .date = "2024-05-01",
                                           .startTime = "10:00", .technician = "李四"};
            text = sms::noticeText(n);
            result = sms::SendMemberSms(n);
        }
        QCOMPARE(int(result), outcome);
        QCOMPARE(seam->texts(), box.isEmpty() ? QStringList() : QStringList{box});
        if (result == sms::SmsOutcome::NotLoggedIn)
            QCOMPARE(seam->shown.first().icon, ui::Icon::Warning);
        if (result == sms::SmsOutcome::Sent) {
            // The expected request is built with noticeText() and messageLine(), whose exact
            // output has tests of its own; here it matters that the right phone and text are put
            // together and sent once.
            const QString line = sms::messageLine(QStringLiteral("acc"), QStringLiteral("pw"), phone.trimmed(), text);
            QCOMPARE(gateway->bodies(), QList<QByteArray>{line.toLatin1() + "\r\n"});
            // The reply gives an overage of 100, yet the count goes from 10 to 9: a notice counts
            // down locally and does not take over the gateway's figure.
            QCOMPARE(mainForm->dxsyts, QStringLiteral("9"));
        } else {
            QVERIFY(gateway->requests().isEmpty());
        }
    }

    // Every outcome leaves the caller free to finish; only a sent message counts.
    void noticeOutcomes_data() {
        using O = sms::SmsOutcome;
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("countAfter");
        QTest::newRow("sent") << answer(QString::fromUtf8(kOk)) << "10" << int(O::Sent) << "短信发送成功！"
                              << int(ui::Icon::Information) << "9";
        // The box shows the gateway's message with ！ added, and a refused message is not counted
        // even though the reply brings an overage of 0.
        QTest::newRow("refused") << answer(QStringLiteral("余额不足"), QStringLiteral("0")) << "10" << int(O::Refused)
                                 << "余额不足！" << int(ui::Icon::Warning) << "10";
        QTest::newRow("gateway error") << http("500 Internal Server Error", "") << "10" << int(O::GatewayFailed)
                                       << kServerError << int(ui::Icon::Warning) << "10";
        QTest::newRow("no connection") << kUnreachable << "10" << int(O::GatewayFailed) << kNoConnection
                                       << int(ui::Icon::Warning) << "10";
        QTest::newRow("not a document") << http("200 OK", "busy") << "10" << int(O::GatewayFailed)
                                        << "短信网关的应答无法识别！" << int(ui::Icon::Warning) << "10";
        // A count that is no number must not turn a message that was sent into a failure.
        QTest::newRow("sent, count not a number") << answer(QString::fromUtf8(kOk)) << "abc" << int(O::Sent)
                                                  << "短信发送成功！" << int(ui::Icon::Information) << "abc";
    }
    void noticeOutcomes() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, count);
        QFETCH(int, outcome);
        QFETCH(QString, box);
        QFETCH(int, icon);
        QFETCH(QString, countAfter);
        logInAs(QStringLiteral("acc"), QStringLiteral("pw"), count);
        const bool reachable = reply != kUnreachable;
        if (reachable)
            gateway->script({reply});
        else
            mainForm->dxurl = deadUrl();
        // The notice leaves out the fields that do not matter here, and its switch is on from
        // init().
        const sms::ConsumptionNotice n{.card = "10001", .name = "张三", .phone = "13800138001", .total = 30};
        QCOMPARE(int(sms::SendMemberSms(n)), outcome);
        QCOMPARE(seam->texts(), QStringList{box});
        QCOMPARE(int(seam->shown.first().icon), icon);
        QCOMPARE(mainForm->dxsyts, countAfter);
        QCOMPARE(gateway->requests().size(), reachable ? 1 : 0);
    }

    // Three members are listed, one of them without a phone, so a full run makes two requests. One
    // summary box closes the run, and a single success is enough for the good one. A refusal
    // concerns one number and the run goes on; a gateway failure would hit the rest too, so it
    // ends the run and puts its own box before the summary.
    void birthdayGreetings_data() {
        QTest::addColumn<QList<QByteArray>>("replies");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("countAfter");
        const QByteArray refused = answer(QStringLiteral("号码无效"), QStringLiteral("10"));
        const QByteArray sent = answer(QString::fromUtf8(kOk));
        QTest::newRow("every one refused") << QList<QByteArray>{refused, refused} << true
                                           << QStringList{"生日短信发送失败！"} << 2 << "10";
        QTest::newRow("one success among failures") << QList<QByteArray>{refused, sent} << true
                                                    << QStringList{"生日短信发送成功！"} << 2 << "9";
        QTest::newRow("all sent") << QList<QByteArray>{sent, sent} << true << QStringList{"生日短信发送成功！"} << 2 << "8";
        QTest::newRow("gateway error ends the batch")
            << QList<QByteArray>{http("500 Internal Server Error", "")} << true
            << QStringList{kServerError, "生日短信发送失败！"} << 1 << "10";
        QTest::newRow("gateway down ends the batch") << QList<QByteArray>{kUnreachable} << true
                                                     << QStringList{kNoConnection, "生日短信发送失败！"} << 0 << "10";
        // Without a login there is one warning and no summary, and the count is still mainForm's
        // initial 0.
        QTest::newRow("not logged in") << QList<QByteArray>{} << false << QStringList{"短信账户没有登录！"} << 0 << "0";
    }
    void birthdayGreetings() {
        QFETCH(QList<QByteArray>, replies);
        QFETCH(bool, loggedIn);
        QFETCH(QStringList, boxes);
        QFETCH(int, requests);
        QFETCH(QString, countAfter);
        // The insert names no columns, so the values have to follow the table's order: card, name,
        // phone, birthday and remark.
        tdb->exec(QStringLiteral("insert into [临时生日提醒] values ('10001','张三','13800138001','05-01','该会员快过生日了'),"
                                 "('10002','张小花','','05-02','该会员快过生日了'),"
                                 "('10003','李四','13800138003','05-03','该会员快过生日了');"));
        if (loggedIn)
            logInAs(QStringLiteral("acc"), QStringLiteral("pw"), QStringLiteral("10"));
        if (replies == QList<QByteArray>{kUnreachable})
            mainForm->dxurl = deadUrl();
        else
            gateway->script(replies);
        sms::SendBirthdayGreetings(*dm->ADODS_tmpsrtx);
        QCOMPARE(seam->texts(), boxes);
        QCOMPARE(gateway->requests().size(), requests);
        QCOMPARE(mainForm->dxsyts, countAfter);
        if (requests > 0) {
            // trimmed() takes off the CR LF that ends the line in the body. In the decoded list,
            // index 4 is the mobile field and index 5 the content.
            const auto fields = formFields(QString::fromLatin1(gateway->bodies().first().trimmed()));
            QCOMPARE(fields[4].second, QStringLiteral("13800138001"));
            QCOMPARE(fields[5].second, QStringLiteral("尊敬的会员张三(卡号10001),05-01是您的生日,祝您生日快乐【溪檀】"));
        }
        // The second request goes to the third member, so the one without a phone was passed over
        // without ending the run.
        if (requests == 2)
            QCOMPARE(formFields(QString::fromLatin1(gateway->bodies().last().trimmed()))[4].second,
                     QStringLiteral("13800138003"));
    }

    // --- the manual send ----------------------------------------------------------

    void manualSendNeedsLoginNumbersAndContent_data() {
        // A missing login is solved on another page, so that case must also change the tab; the
        // other two stay where the user is typing. Line breaks and spaces alone count as empty.
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("tab");
        QTest::newRow("not logged in") << false << "13800138000" << "hi" << "请先登录，然后再发送短信！" << "Edit3"
                                       << "TabSheet3";
        QTest::newRow("no numbers") << true << " \n " << "hi" << "手机号码不能为空！" << "Memo1" << "TabSheet2";
        QTest::newRow("no content") << true << "13800138000" << "\n  " << "短信内容不能为空！" << "Memo2" << "TabSheet2";
    }
    void manualSendNeedsLoginNumbersAndContent() {
        QFETCH(bool, loggedIn);
        QFETCH(QString, numbers);
        QFETCH(QString, content);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, tab);
        if (loggedIn)
            logInAs(QStringLiteral("acc"), QStringLiteral("pw"), QStringLiteral("10"));
        QString focused, shownTab;
        openWindow([&] {
            TfsdxForm& f = *fsdxForm;
            // The window opens on TabSheet3, so the test first goes to the sending page; otherwise
            // the change of tab would prove nothing.
            f.PageControl1->setCurrentWidget(f.TabSheet2);
            f.Memo1->setPlainText(numbers);
            f.Memo2->setPlainText(content);
            f.BitBtn4->click();
            focused = f.focusWidget() ? f.focusWidget()->objectName() : QString();
            shownTab = f.PageControl1->currentWidget()->objectName();
        });
        QCOMPARE(seam->texts(), QStringList{message});
        QCOMPARE(focused, focus);
        QCOMPARE(shownTab, tab);
        QVERIFY(gateway->requests().isEmpty());
    }

    // One request for three numbers, the memos' texts as they stand with CR LF
    // line breaks, then the balance query that sets the count.
    void manualSendToThreeNumbers() {
        logInAs(QStringLiteral("acc"), QStringLiteral("pw"), QStringLiteral("10"));
        // The two replies carry different counts, so the final 77 can only come from the second
        // one, the balance query, and not from the send reply or from 10 - 1.
        gateway->script({answer(QString::fromUtf8(kOk), QStringLiteral("78")), answer(QString::fromUtf8(kOk), QStringLiteral("77"))});
        QString panel;
        openWindow([&] {
            TfsdxForm& f = *fsdxForm;
            f.Memo1->setPlainText(QStringLiteral("13800138001\n13800138002\n13800138003"));
            // Puts text in front of the bracketed signature, which opening the window has already
            // written into the memo.
            f.Memo2->setPlainText(QStringLiteral(" 通知 a&b=c\n") + f.Memo2->toPlainText());
            f.BitBtn4->click();
            panel = f.statusPanel(2)->text();
        });
        // The numbers stay in one field, separated by CR LF, and the leading space of the content
        // is kept.
        const QString sent = sms::messageLine(QStringLiteral("acc"), QStringLiteral("pw"),
                                              QStringLiteral("13800138001\r\n13800138002\r\n13800138003"),
                                              QStringLiteral(" 通知 a&b=c\r\n【溪檀】"));
        const QString balance = sms::balanceQueryLine(QStringLiteral("acc"), QStringLiteral("pw"));
        QCOMPARE(gateway->bodies(), (QList<QByteArray>{sent.toLatin1() + "\r\n", balance.toLatin1() + "\r\n"}));
        QCOMPARE(seam->texts(), QStringList{"短信发送成功！"});
        QCOMPARE(mainForm->dxsyts, QStringLiteral("77"));
        QCOMPARE(panel, QStringLiteral("  剩余条数：77条"));
    }

    // After a refusal there is no balance query, so the count stays. The content is just the
    // signature from the opening, which is enough to pass the check for empty content.
    void manualSendRefused() {
        logInAs(QStringLiteral("acc"), QStringLiteral("pw"), QStringLiteral("10"));
        gateway->script({answer(QStringLiteral("内容含有敏感词"), QStringLiteral("10"))});
        openWindow([&] {
            fsdxForm->Memo1->setPlainText(QStringLiteral("13800138001"));
            fsdxForm->BitBtn4->click();
        });
        QCOMPARE(seam->texts(), QStringList{"内容含有敏感词！"});
        QCOMPARE(gateway->requests().size(), 1);
        QCOMPARE(mainForm->dxsyts, QStringLiteral("10"));
    }

    // --- the window ---------------------------------------------------------------

    void openingShowsTheStateAndClosingStoresTheSignature() {
        addMembers();
        logInAs(QStringLiteral("acc"), QStringLiteral("pw"), QStringLiteral("5"));
        mainForm->dxqm = QStringLiteral("溪檀店");
        mainForm->czdxtz = false;
        // Leftovers from an earlier use of the window, which opening it has to clear.
        fsdxForm->Edit1->setText(QStringLiteral("old"));
        fsdxForm->Memo1->setPlainText(QStringLiteral("old"));
        fsdxForm->Label9->setText(QStringLiteral("old"));
        QStringList texts, shownPanels, cards;
        QList<bool> checks;
        QList<int> widths;
        QString tab;
        openWindow([&] {
            TfsdxForm& f = *fsdxForm;
            texts = {f.Edit3->text(), f.Edit4->text(), f.Edit2->text(), f.Edit1->text(),
                     f.Memo1->toPlainText(), f.Memo2->toPlainText(), f.Label9->text()};
            checks = {f.CheckBox1->isChecked(), f.CheckBox2->isChecked(), f.CheckBox3->isChecked()};
            shownPanels = panels();
            tab = f.PageControl1->currentWidget()->objectName();
            for (int i = 0; i < 8; ++i)
                widths << f.DBGrid1->columnWidth(i);
            cards = listedCards();
            f.Edit2->setText(QStringLiteral("  新签名 "));
        });
        QCOMPARE(texts, (QStringList{"acc", "pw", "溪檀店", "", "", "【溪檀店】", ""}));
        // The boxes stand for xfdxtz, czdxtz and yydxtz in this order; the second was switched off
        // above.
        QCOMPARE(checks, (QList<bool>{true, false, true}));
        QCOMPARE(shownPanels, (QStringList{"  登录状态：已登录", "  用户帐号：acc", "  剩余条数：5条"}));
        QCOMPARE(tab, QStringLiteral("TabSheet3"));
        QCOMPARE(widths, (QList<int>{95, 95, 95, 95, 95, 95, 95, 128}));
        // The disabled member 10005 is missing from the list, while card 00000 is in it.
        QCOMPARE(cards, (QStringList{"00000", "10001", "10002", "10003", "10004"}));
        // Closing the window also closes the member list, so it is queried anew at the next
        // opening.
        QVERIFY(!dm->ADODS_dxhy->isOpen());
        // The signature is trimmed and goes both to mainForm, for the notices of the running
        // program, and to the file, for the next start.
        QCOMPARE(mainForm->dxqm, QStringLiteral("新签名"));
        QCOMPARE(startup::iniText(ini, TmainForm::kIniSmsSign), QStringLiteral("新签名"));

        // An empty signature is stored as such; the next opening shows only the brackets.
        openWindow([&] { fsdxForm->Edit2->setText(QStringLiteral(" ")); });
        QCOMPARE(mainForm->dxqm, QString());
        // An empty result although a default is offered shows that the entry exists and is empty.
        // If it were missing, the default would come back, and a signature the user removed would
        // reappear.
        QCOMPARE(startup::iniText(ini, TmainForm::kIniSmsSign, QStringLiteral("default")), QString());
        QString content;
        openWindow([&] { content = fsdxForm->Memo2->toPlainText(); });
        QCOMPARE(content, QStringLiteral("【】"));
        QVERIFY(seam->shown.isEmpty());
    }

    // The positions count characters from the start of the memo. The first line has 11 digits and
    // a line break, so the second starts at 12; the selection takes in the wrong line's own line
    // break if it has one. Hence 12 to 22 for ten digits on the last line, and 12 to 24 for eleven
    // characters with a break after them. A start of -1 means that no selection is checked.
    void checkNumbers_data() {
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selEnd");
        const int warn = int(ui::Icon::Warning);
        QTest::newRow("ten digits") << "13800138000\n1380013800" << "有不正确的手机号[1380013800]，请修改后再发送短信！"
                                    << warn << 12 << 22;
        QTest::newRow("a space") << "13800138000\n138 0013800\n13900139000"
                                 << "有不正确的手机号[138 0013800]，请修改后再发送短信！" << warn << 12 << 24;
        // An empty line between numbers is an error, and selecting just its line break shows the
        // user where it is.
        QTest::newRow("an empty line between") << "13800138000\n\n13900139000"
                                               << "有不正确的手机号[]，请修改后再发送短信！" << warn << 12 << 13;
        QTest::newRow("full-width digits") << "１３８００１３８０００" << "有不正确的手机号[１３８００１３８０００]，请修改后再发送短信！"
                                           << warn << 0 << 11;
        QTest::newRow("a letter") << "1380013800a" << "有不正确的手机号[1380013800a]，请修改后再发送短信！" << warn << 0 << 11;
        // The wrong number also occurs inside the line above it, from position 1. The selection
        // must follow the line and not the first place where the text is found.
        QTest::newRow("part of an earlier line") << "13800138000\n3800138000"
                                                 << "有不正确的手机号[3800138000]，请修改后再发送短信！" << warn << 12 << 22;
        // A line break after the last number does not count as one more empty line.
        QTest::newRow("all good, final line break") << "13800138000\n13900139000\n" << "检查完成，手机号码全部正确！"
                                                    << warn << -1 << -1;
        QTest::newRow("empty memo") << " \n " << "手机号码不能为空！" << int(ui::Icon::Error) << -1 << -1;
    }
    void checkNumbers() {
        QFETCH(QString, numbers);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(int, selStart);
        QFETCH(int, selEnd);
        QTextCursor cursor;
        QWidget* focused = nullptr;
        openWindow([&] {
            fsdxForm->Memo1->setPlainText(numbers);
            // Emits the label's signal directly, which does the same as a click on its link.
            fsdxForm->Label3->linkActivated(QStringLiteral("check"));
            cursor = fsdxForm->Memo1->textCursor();
            focused = fsdxForm->focusWidget();
        });
        QCOMPARE(seam->texts(), QStringList{message});
        QCOMPARE(int(seam->shown.first().icon), icon);
        if (selStart >= 0) {
            QCOMPARE(cursor.selectionStart(), selStart);
            QCOMPARE(cursor.selectionEnd(), selEnd);
            QCOMPARE(focused, fsdxForm->Memo1);
        }
    }

    // Every listed phone becomes a line of the number memo, after what it held;
    // pressing twice lists them twice.
    void sendToAllListedAppendsEveryPhone() {
        addMembers();
        QString numbers, tab;
        openWindow([&] {
            TfsdxForm& f = *fsdxForm;
            f.Memo1->setPlainText(QStringLiteral("13000000000"));
            // The text matches the cards 10001 to 10005, of which the disabled one is not listed;
            // it also keeps card 00000 out of the result.
            f.Edit1->setText(QStringLiteral("1000"));
            f.BitBtn1->click();
            f.BitBtn3->click();
            f.BitBtn3->click();
            numbers = f.Memo1->toPlainText();
            tab = f.PageControl1->currentWidget()->objectName();
        });
        // The member without a phone adds no line, not even an empty one that the number check
        // would reject, and the spaces around 10004's number are gone.
        QCOMPARE(numbers.split(u'\n'), (QStringList{"13000000000", "13800138001", "13800138003", "13800138004",
                                                    "13800138001", "13800138003", "13800138004"}));
        QCOMPARE(tab, QStringLiteral("TabSheet2"));
    }

    // The search looks for part of a name or card, ignores case and the spaces around the text,
    // and has to cope with a quote in it. The two menu filters ignore the search text.
    void memberListSearches_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("by name") << "search" << " 张 " << QStringList{"10001", "10002"};
        QTest::newRow("with a quote") << "search" << "o'b" << QStringList{"10003"};
        QTest::newRow("by card") << "search" << "0004" << QStringList{"10004"};
        QTest::newRow("empty lists all") << "search" << "" << QStringList{"00000", "10001", "10002", "10003", "10004"};
        QTest::newRow("with a phone") << "phone" << "" << QStringList{"10001", "10003", "10004"};
        QTest::newRow("birthday today") << "birthday" << "" << QStringList{"10001"};
    }
    void memberListSearches() {
        QFETCH(QString, action);
        QFETCH(QString, text);
        QFETCH(QStringList, cards);
        addMembers();
        QStringList listed;
        openWindow([&] {
            TfsdxForm& f = *fsdxForm;
            // Each filter replaces the one before.
            f.N1->trigger();
            f.Edit1->setText(text);
            if (action == u"search")
                f.BitBtn1->click();
            else if (action == u"phone")
                f.N1->trigger();
            else
                f.N2->trigger();
            listed = listedCards();
        });
        QCOMPARE(listed, cards);
    }

    // Conditions are combined with "and", and both limits are included: 10002, with exactly 100
    // points and a balance of exactly 50, is found. 不选择 leaves a condition out whatever its field
    // contains.
    void advancedQuery_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("pointsOp");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("balanceOp");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("cards");
        const QString none = QStringLiteral("不选择");
        QTest::newRow("points and balance") << none << ">=" << "100" << "<=" << "50" << "" << ""
                                            << QStringList{"10001", "10002"};
        QTest::newRow("card type") << "金卡" << none << "0" << none << "0.00" << "" << "" << QStringList{"10001", "10003"};
        QTest::newRow("empty points count as 0") << none << "<=" << "" << none << "" << "" << ""
                                                 << QStringList{"00000"};
        // The member whose birthday is today falls into the range as well when the test runs from
        // 20 December on. Comparing the texts is enough, since month and day always have two
        // digits.
        QStringList december{"10002"};
        if (monthDay(0) >= u"12-20")
            december.prepend(QStringLiteral("10001"));
        QTest::newRow("birthday range") << none << none << "0" << none << "0.00" << "12-20" << "12-31" << december;
        // The limits are compared as month and day, so no birthday can be both from 12-20 on and
        // up to 01-10. The list is empty, although 10002's birthday lies in those weeks.
        QTest::newRow("birthday range over the year end") << none << none << "0" << none << "0.00" << "12-20" << "01-10"
                                                          << QStringList{};
        QTest::newRow("no condition") << none << none << "0" << none << "0.00" << "" << ""
                                      << QStringList{"00000", "10001", "10002", "10003", "10004"};
    }
    void advancedQuery() {
        QFETCH(QString, type);
        QFETCH(QString, pointsOp);
        QFETCH(QString, points);
        QFETCH(QString, balanceOp);
        QFETCH(QString, balance);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, cards);
        addMembers();
        // Runs inside the other script: choosing N3 there opens this dialog, and the function
        // fills it in and confirms it.
        seam->dialogs[QStringLiteral("gjcxForm")] = [&](QDialog*) {
            TgjcxForm& g = *gjcxForm;
            g.ComboBox1->setCurrentText(type);
            g.ComboBox2->setCurrentText(pointsOp);
            g.Edit1->setText(points);
            g.ComboBox3->setCurrentText(balanceOp);
            g.Edit2->setText(balance);
            if (!from.isEmpty()) {
                g.CheckBox1->setChecked(true);
                // The two dates get different years to show that only month and day are used.
                g.DateTimePicker1->setDate(QDate::fromString(QStringLiteral("2024-") + from, QStringLiteral("yyyy-MM-dd")));
                g.DateTimePicker2->setDate(QDate::fromString(QStringLiteral("2025-") + to, QStringLiteral("yyyy-MM-dd")));
            }
            g.BitBtn1->click();
            return 0;
        };
        // The search for 张 comes first so that its filter would show: 10003, expected among the
        // gold cards, does not match it.
        QStringList listed, afterSearch;
        openWindow([&] {
            fsdxForm->Edit1->setText(QStringLiteral("张"));
            fsdxForm->BitBtn1->click();
            fsdxForm->N3->trigger();
            listed = listedCards();
            // A later 查询 replaces the advanced filter.
            fsdxForm->Edit1->clear();
            fsdxForm->BitBtn1->click();
            afterSearch = listedCards();
        });
        QCOMPARE(listed, cards);
        QCOMPARE(afterSearch, (QStringList{"00000", "10001", "10002", "10003", "10004"}));
        QCOMPARE(gjcxForm->result(), int(QDialog::Accepted));
    }

    // Leaves entries in the dialog before it opens, which opening has to replace with the
    // defaults. The card types are read from the database at that moment, so those from
    // addMembers() are on offer.
    void advancedQueryStartsFresh() {
        addMembers();
        gjcxForm->Edit1->setText(QStringLiteral("7"));
        gjcxForm->CheckBox1->setChecked(true);
        gjcxForm->ComboBox2->addItem(QStringLiteral("x"));
        gjcxForm->ComboBox2->setCurrentIndex(1);
        QStringList types, values;
        QList<bool> enabled;
        seam->dialogs[QStringLiteral("gjcxForm")] = [&](QDialog*) {
            TgjcxForm& g = *gjcxForm;
            for (int i = 0; i < g.ComboBox1->count(); ++i)
                types << g.ComboBox1->itemText(i);
            values = {g.ComboBox1->currentText(), g.ComboBox2->currentText(), g.ComboBox3->currentText(),
                      g.Edit1->text(), g.Edit2->text(), g.DateTimePicker1->date().toString(Qt::ISODate),
                      g.DateTimePicker2->date().toString(Qt::ISODate)};
            enabled = {g.CheckBox1->isChecked(), g.DateTimePicker1->isEnabled(), g.DateTimePicker2->isEnabled()};
            // Ticking the box must enable the date field at once, while the dialog is open.
            g.CheckBox1->setChecked(true);
            enabled << g.DateTimePicker1->isEnabled();
            g.BitBtn2->click();
            return 0;
        };
        QStringList listed;
        const QString before = QDate::currentDate().toString(Qt::ISODate);
        openWindow([&] {
            // Sets a filter first, so that a list left alone by 取消 can be told from one that was
            // queried anew without conditions.
            fsdxForm->N1->trigger();
            fsdxForm->N3->trigger();
            listed = listedCards();
        });
        const QString after = QDate::currentDate().toString(Qt::ISODate);
        QCOMPARE(types, (QStringList{"不选择", "意向会员", "金卡", "银卡"}));
        // Both pickers on the day the dialog opened, which may have turned since.
        const QString today = values.value(5);
        QVERIFY2(today == before || today == after, qPrintable(today));
        QCOMPARE(values, (QStringList{"不选择", "不选择", "不选择", "0", "0.00", today, today}));
        QCOMPARE(enabled, (QList<bool>{false, false, false, true}));
        // 取消 leaves the list as it was.
        QCOMPARE(listed, (QStringList{"10001", "10003", "10004"}));
    }

    // Saving has to work with and without an existing row, and leaves exactly one row in both
    // cases.
    void saveStoresTheSwitches_data() {
        QTest::addColumn<bool>("rowPresent");
        QTest::newRow("settings row present") << true;
        QTest::newRow("settings row lost") << false;
    }
    void saveStoresTheSwitches() {
        QFETCH(bool, rowPresent);
        if (!rowPresent)
            tdb->exec(QStringLiteral("delete from [短信设置]"));
        // Set before the window opens, because the boxes take their state from these fields; the
        // second box therefore stays unticked.
        mainForm->xfdxtz = mainForm->czdxtz = mainForm->yydxtz = false;
        openWindow([&] {
            fsdxForm->CheckBox1->setChecked(true);
            fsdxForm->CheckBox3->setChecked(true);
            fsdxForm->BitBtn7->click();
        });
        QCOMPARE(tdb->count(QStringLiteral("短信设置")), 1);
        // Joins the three columns into one text, so 101 stands for consumption on, recharge off
        // and appointment on.
        QCOMPARE(tdb->scalar(QStringLiteral("select [消费短信]||[充值短信]||[预约短信] from [短信设置]")), QStringLiteral("101"));
        // The running program has to follow the saved switches at once, without a restart.
        QCOMPARE((QList<bool>{mainForm->xfdxtz, mainForm->czdxtz, mainForm->yydxtz}), (QList<bool>{true, false, true}));
        QCOMPARE(seam->texts(), QStringList{"短信设置保存成功！"});
        QCOMPARE(seam->shown.first().icon, ui::Icon::Warning);
    }
};

// Makes the application object that the widgets need and runs the private slots. The moc file is
// included after it because a class with Q_OBJECT in a source file needs its generated code in the
// same unit.
QTEST_MAIN(TestSms)
#include "tst_sms.moc"
