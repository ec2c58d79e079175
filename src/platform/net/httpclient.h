#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>
#include <utility>

// A small blocking HTTP client on plain sockets (TLS for https addresses).
// It puts on the wire exactly the request it is given, headers included, so
// that a service with a fixed request format gets the bytes it expects, and
// it never waits longer than its timeout for the whole exchange.
namespace net {

using HeaderList = QList<std::pair<QByteArray, QByteArray>>;

struct HttpRequest {
    QByteArray method = "POST";
    QUrl url;
    QByteArray version = "1.0";
    // Sent exactly as given, in this order: the client adds no header of its own.
    HeaderList headers;
    QByteArray body;
};

struct HttpReply {
    // Why no usable body came: the server could not be reached or did not
    // answer in time (Connection), or what it answered is no usable reply: a
    // status outside 2xx, a redirect, a body cut off, too large or damaged (Reply).
    enum class Failure { None, Connection, Reply };

    // A 2xx status and a complete body.
    bool ok = false;
    Failure failure = Failure::None;
    // The status code; 0 when no status line arrived.
    int status = 0;
    HeaderList headers;
    // The body as the server meant it: a gzip transfer is already unpacked.
    QByteArray body;
    // Why the exchange failed, for diagnostics; never holds request data.
    QString error;

    // The first header of that name (without case), or empty.
    QByteArray header(const QByteArray& name) const;
};

class HttpClient {
public:
    static constexpr int kDefaultTimeoutMs = 10000;
    // Replies larger than this are refused rather than kept in memory.
    static constexpr qint64 kMaxBodyBytes = 4 * 1024 * 1024;

    explicit HttpClient(int timeoutMs = kDefaultTimeoutMs);

    // Connects, sends the request, reads the reply and closes the connection.
    // Redirects are not followed (a 3xx is a failure like any non-2xx).
    HttpReply send(const HttpRequest& request);

    // What send() writes: request line, headers, empty line, body.
    static QByteArray requestBytes(const HttpRequest& request);
    // The request line's target: the URL's path ("/" when none) and query.
    static QByteArray requestTarget(const QUrl& url);

private:
    int m_timeoutMs;
};

// Unpacks a gzip stream; nullopt when it is damaged or cannot be read.
std::optional<QByteArray> gunzip(const QByteArray& data);

// Text in a legacy code page ("GBK"); characters the code page lacks become
// its substitute character. Works with or without the ICU codecs.
QByteArray encodeText(const QString& text, const QByteArray& codePage);
// The reverse; nullopt when the bytes are not valid in that code page or the
// code page is unknown.
std::optional<QString> decodeText(const QByteArray& bytes, const QByteArray& codePage);

// One value of an application/x-www-form-urlencoded line: the text in the
// code page, every byte but the unreserved ASCII ones as %XX, so that "&",
// "=" and line breaks inside a value stay inside it.
QByteArray formValue(const QString& text, const QByteArray& codePage);

} // namespace net
