/*
 * A blocking HTTP client that opens one socket per request and reports failures in the returned
 * reply. send connects, writes the request, and reads status line, headers and body through a
 * ReplyStream, with a single deadline covering all of these steps. The stream's buffer carries
 * bytes left over from one read to the next, so the parts must be read in wire order, and its two
 * flags tell a timeout or an oversized reply from a closed connection. A gzip body is unpacked
 * last. The text functions at the end stand apart from send and convert between strings and the
 * bytes of a code page.
 */
#include "platform/net/httpclient.h"

#include <QDeadlineTimer>
#include <QSslSocket>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTcpSocket>
#include <cerrno>
#include <iconv.h>
#include <limits>
#include <memory>
#include <zlib.h>

namespace net {

namespace {

// Qt's waiting functions take an int and treat -1 as waiting without end; the bounds keep a
// negative or very large remainder from reaching them.
int remainingMs(const QDeadlineTimer& deadline) {
    return int(qBound(qint64(0), deadline.remainingTime(), qint64(std::numeric_limits<int>::max())));
}

// Clears the body but keeps the status and any headers read so far, so a caller can still see the
// code of a refused reply.
HttpReply failed(HttpReply& reply, HttpReply::Failure kind, const QString& why) {
    reply.ok = false;
    reply.failure = kind;
    reply.error = why;
    reply.body.clear();
    return reply;
}

// The reply side of one connection: bytes arrive in a buffer as the parser
// asks for them, until the peer closes, the deadline passes or the reply
// grows beyond the limit.
class ReplyStream {
public:
    // The socket is held by reference and must outlive the stream. The deadline is copied, which
    // is harmless because it marks a fixed moment, not a running count.
    ReplyStream(QTcpSocket& socket, const QDeadlineTimer& deadline) : m_socket(socket), m_deadline(deadline) {}

    // These tell why a read returned nothing; when both are false, the connection ended or the
    // data had the wrong form.
    bool timedOut() const { return m_timedOut; }
    bool tooLarge() const { return m_tooLarge; }

    // One line without its CR LF (a bare LF is taken as well).
    std::optional<QByteArray> line() {
        for (;;) {
            const qsizetype end = m_buffer.indexOf('\n');
            if (end >= 0) {
                QByteArray text = m_buffer.left(end);
                // Bytes after the line feed stay for the next read. From "A: 1\r\nB" the caller
                // gets "A: 1" and "B" remains.
                m_buffer.remove(0, end + 1);
                if (text.endsWith('\r'))
                    text.chop(1);
                return text;
            }
            // A line cut off before its line feed is not handed out as if it were complete.
            if (!more())
                return std::nullopt;
        }
    }

    std::optional<QByteArray> take(qint64 count) {
        // Checked before any waiting, so an oversized announced length is refused at once instead
        // of after megabytes have arrived.
        if (count > HttpClient::kMaxBodyBytes) {
            m_tooLarge = true;
            return std::nullopt;
        }
        while (m_buffer.size() < count)
            if (!more())
                return std::nullopt;
        QByteArray part = m_buffer.left(count);
        m_buffer.remove(0, count);
        return part;
    }

    // Everything up to the peer's close.
    std::optional<QByteArray> untilClosed() {
        // Here the close of the connection is the normal end of the body, so only the flags can
        // show that it is incomplete.
        while (more()) {
        }
        if (m_timedOut || m_tooLarge)
            return std::nullopt;
        return std::exchange(m_buffer, QByteArray());
    }

private:
    // Waits for more bytes; false when no more can come.
    bool more() {
        for (;;) {
            // Looked at before the connection state: after the peer has closed, received bytes can
            // still be waiting and belong to the reply.
            if (m_socket.bytesAvailable() > 0) {
                m_buffer += m_socket.readAll();
                // The extra 64 KiB leaves room for bytes buffered along with a body of full size,
                // such as headers or chunk lines.
                if (m_buffer.size() > HttpClient::kMaxBodyBytes + 64 * 1024) {
                    m_tooLarge = true;
                    return false;
                }
                return true;
            }
            if (m_socket.state() != QAbstractSocket::ConnectedState)
                return false;
            const int left = remainingMs(m_deadline);
            if (left <= 0) {
                m_timedOut = true;
                return false;
            }
            // A failed wait may still have brought in bytes, for instance when the peer sends its
            // last data and closes; the loop then goes round again and reads them.
            if (!m_socket.waitForReadyRead(left) && m_socket.bytesAvailable() == 0) {
                // Separates a timeout from a closed connection, which send reports as different
                // kinds of failure.
                if (m_deadline.hasExpired() || m_socket.error() == QAbstractSocket::SocketTimeoutError)
                    m_timedOut = true;
                return false;
            }
        }
    }

    QTcpSocket& m_socket;
    QDeadlineTimer m_deadline;
    QByteArray m_buffer;
    bool m_timedOut = false;
    bool m_tooLarge = false;
};

std::optional<QByteArray> readChunked(ReplyStream& in) {
    QByteArray body;
    for (;;) {
        const std::optional<QByteArray> sizeLine = in.line();
        if (!sizeLine)
            return std::nullopt;
        QByteArray sizeText = *sizeLine;
        // A chunk's size is hexadecimal and may be followed by an extension: "1A;x=1" is cut to
        // "1A", which is 26 bytes.
        const qsizetype ext = sizeText.indexOf(';');
        if (ext >= 0)
            sizeText.truncate(ext);
        bool ok = false;
        const qint64 size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0)
            return std::nullopt;
        if (size == 0)
            break;
        // take limits a single chunk; this limits the sum of all of them.
        if (body.size() + size > HttpClient::kMaxBodyBytes)
            return std::nullopt;
        const std::optional<QByteArray> data = in.take(size);
        // Each chunk's data is followed by its own line end, so the next line must be empty;
        // anything else means the size and the data disagree.
        const std::optional<QByteArray> end = data ? in.line() : std::nullopt;
        if (!end || !end->isEmpty())
            return std::nullopt;
        body += *data;
    }
    // Trailer lines up to the empty one.
    for (;;) {
        // Trailers are read and dropped. The body counts as complete only once the empty line has
        // arrived.
        const std::optional<QByteArray> trailer = in.line();
        if (!trailer)
            return std::nullopt;
        if (trailer->isEmpty())
            return body;
    }
}

// "HTTP/1.1 200 OK": the code is the second token.
int statusCode(const QByteArray& statusLine) {
    // Returns 0 for anything that is not a usable status line, which send treats as a failure:
    // "HTTP/1.1 099" has three digits but a value below 100.
    const QList<QByteArray> tokens = statusLine.simplified().split(' ');
    if (tokens.size() < 2 || !tokens[0].startsWith("HTTP/") || tokens[1].size() != 3)
        return 0;
    bool ok = false;
    const int code = tokens[1].toInt(&ok);
    return ok && code >= 100 ? code : 0;
}

std::optional<QByteArray> iconvConvert(const QByteArray& input, const QByteArray& to, const QByteArray& from) {
    iconv_t cd = iconv_open(to.constData(), from.constData());
    // iconv_open returns -1, not null, when it does not know the pair of encodings.
    if (cd == iconv_t(-1))
        return std::nullopt;
    // Four bytes for each input byte plus 16 is a first guess, 56 for 10 bytes of input; the loop
    // enlarges it when it falls short.
    QByteArray out(input.size() * 4 + 16, Qt::Uninitialized);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = size_t(input.size());
    char* at = out.data();
    size_t outLeft = size_t(out.size());
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &at, &outLeft) != size_t(-1))
            continue;
        // Only a full output buffer can be mended. An invalid or cut-off sequence makes the whole
        // conversion fail.
        if (errno != E2BIG) {
            ok = false;
            break;
        }
        // Resizing may move the buffer, so the write position is kept as an offset and turned back
        // into a pointer afterwards. iconv has already advanced the input, and the conversion goes
        // on from there.
        const qsizetype used = at - out.data();
        out.resize(out.size() * 2);
        at = out.data() + used;
        outLeft = size_t(out.size() - used);
    }
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    // Drops the part of the buffer that was never written, which is uninitialized.
    out.truncate(at - out.data());
    return out;
}

} // namespace

QByteArray HttpReply::header(const QByteArray& name) const {
    // The first match wins when a name occurs more than once; a missing header and an empty one
    // both give an empty result.
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

HttpClient::HttpClient(int timeoutMs) : m_timeoutMs(timeoutMs > 0 ? timeoutMs : kDefaultTimeoutMs) {}

QByteArray HttpClient::requestTarget(const QUrl& url) {
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    return target;
}

QByteArray HttpClient::requestBytes(const HttpRequest& request) {
    // Headers go out as given and in their order. None is added here, so Host and, for a body,
    // Content-Length have to be among the request's headers.
    QByteArray bytes = request.method + ' ' + requestTarget(request.url) + " HTTP/" + request.version + "\r\n";
    for (const auto& [name, value] : request.headers)
        bytes += name + ": " + value + "\r\n";
    bytes += "\r\n";
    bytes += request.body;
    return bytes;
}

HttpReply HttpClient::send(const HttpRequest& request) {
    HttpReply reply;
    const QUrl& url = request.url;
    const QString scheme = url.scheme().toLower();
    const bool tls = scheme == u"https";
    if (!url.isValid() || url.host().isEmpty() || (!tls && scheme != u"http"))
        return failed(reply, HttpReply::Failure::Connection, QStringLiteral("unsupported address"));
    const quint16 port = quint16(url.port(tls ? 443 : 80));
    // One deadline for connecting, sending and receiving: with 10 s allowed and 4 s spent on
    // connecting, 6 s remain for the rest.
    const QDeadlineTimer deadline(m_timeoutMs);

    std::unique_ptr<QTcpSocket> socket;
    if (tls) {
        auto secure = std::make_unique<QSslSocket>();
        secure->connectToHostEncrypted(url.host(), port);
        // Waits for the connection and the TLS handshake together; a certificate error fails it
        // too, since no errors are ignored.
        if (!secure->waitForEncrypted(remainingMs(deadline)))
            return failed(reply, HttpReply::Failure::Connection, QStringLiteral("no secure connection: ") + secure->errorString());
        socket = std::move(secure);
    } else {
        socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(url.host(), port);
        if (!socket->waitForConnected(remainingMs(deadline)))
            return failed(reply, HttpReply::Failure::Connection, QStringLiteral("no connection: ") + socket->errorString());
    }

    socket->write(requestBytes(request));
    // write only queues the bytes; without an event loop running here, these waits are what sends
    // them.
    while (socket->bytesToWrite() > 0)
        if (!socket->waitForBytesWritten(remainingMs(deadline)))
            return failed(reply, HttpReply::Failure::Connection, QStringLiteral("request not sent: ") + socket->errorString());

    ReplyStream in(*socket, deadline);
    const auto fail = [&](const QString& why) {
        // Drops the connection without waiting for the peer. The stream's flags stay readable, and
        // a timeout takes precedence over the reason passed in.
        socket->abort();
        // A reply that never came in time is a connection that failed; a reply
        // that came but cannot be used is a bad reply.
        if (in.timedOut())
            return failed(reply, HttpReply::Failure::Connection, QStringLiteral("timed out"));
        return failed(reply, HttpReply::Failure::Reply, why);
    };

    const std::optional<QByteArray> statusLine = in.line();
    reply.status = statusLine ? statusCode(*statusLine) : 0;
    if (reply.status == 0)
        return fail(QStringLiteral("no status line"));
    for (;;) {
        const std::optional<QByteArray> line = in.line();
        if (!line)
            return fail(QStringLiteral("headers cut off"));
        if (line->isEmpty())
            break;
        // A line that starts with a blank continues the header before it: "X: a" followed by "  b"
        // gives the value "a b". As the very first line it has nothing to continue and is judged
        // as a header.
        if ((line->startsWith(' ') || line->startsWith('\t')) && !reply.headers.isEmpty()) {
            reply.headers.last().second += ' ' + line->trimmed();
            continue;
        }
        const qsizetype colon = line->indexOf(':');
        // Refuses a line with no colon as well as one with an empty name.
        if (colon <= 0)
            return fail(QStringLiteral("malformed header"));
        reply.headers.append({line->left(colon).trimmed(), line->mid(colon + 1).trimmed()});
    }
    // Anything outside 200 to 299 fails before its body is read; redirects are not followed, so a
    // 301 ends here as well.
    if (reply.status < 200 || reply.status > 299)
        return fail(QStringLiteral("status %1").arg(reply.status));

    std::optional<QByteArray> body;
    const QByteArray length = reply.header("Content-Length");
    // The order matters: a 204 has no body, so waiting for one could last until the deadline, and
    // chunked coding overrides Content-Length. With neither, the body runs until the peer closes.
    if (reply.status == 204) {
        // An empty array, not an empty optional, which would be taken for a failed read below.
        body = QByteArray();
    } else if (reply.header("Transfer-Encoding").toLower().contains("chunked")) {
        body = readChunked(in);
    } else if (!length.isEmpty()) {
        bool ok = false;
        const qint64 count = length.toLongLong(&ok);
        if (!ok || count < 0)
            return fail(QStringLiteral("bad Content-Length"));
        body = in.take(count);
    } else {
        body = in.untilClosed();
    }
    if (!body)
        return fail(in.tooLarge() ? QStringLiteral("reply too large") : QStringLiteral("reply cut off"));
    // The body is complete and the socket is not used again, so there is no need to wait for a
    // peer that keeps the connection open.
    socket->abort();

    const QByteArray coding = reply.header("Content-Encoding").trimmed().toLower();
    if (coding == "gzip" || coding == "x-gzip") {
        body = gunzip(*body);
        if (!body)
            return failed(reply, HttpReply::Failure::Reply, QStringLiteral("damaged gzip reply"));
    } else if (!coding.isEmpty() && coding != "identity") {
        // An encoding that cannot be undone here fails the reply instead of passing encoded bytes
        // to the caller as the body.
        return failed(reply, HttpReply::Failure::Reply, QStringLiteral("unknown Content-Encoding"));
    }
    reply.body = *body;
    reply.ok = true;
    return reply;
}

std::optional<QByteArray> gunzip(const QByteArray& data) {
    // Zeroed fields make zlib use its own default allocation functions.
    z_stream stream{};
    // 16 + 15: a gzip wrapper around the largest window.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    QByteArray out;
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        // When the input runs out before the stream ends, inflate makes no progress and returns an
        // error code, which ends the loop; empty input fails the same way.
        rc = inflate(&stream, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        out.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
        // The limit applies to the unpacked size too, since a small gzip body can expand to many
        // times its length.
        if (out.size() > HttpClient::kMaxBodyBytes) {
            // Overwrites a Z_STREAM_END that may have come with this last piece, so that the check
            // after the loop still reports failure.
            rc = Z_MEM_ERROR;
            break;
        }
    }
    // Called before the result is examined, so zlib's memory is released on success and failure
    // alike.
    inflateEnd(&stream);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    return out;
}

QByteArray encodeText(const QString& text, const QByteArray& codePage) {
    QStringEncoder encoder(codePage.constData());
    // Qt's own encoder is preferred; code pages it does not know go through iconv.
    if (encoder.isValid())
        return encoder.encode(text);
    // TRANSLIT lets iconv put a similar character where the code page has none. If the conversion
    // still fails, the text goes out as Latin-1, losing characters outside it.
    return iconvConvert(text.toUtf8(), codePage + "//TRANSLIT", "UTF-8").value_or(text.toLatin1());
}

// Strict in both branches: one invalid byte sequence rejects the whole text, so that a caller can
// try another code page. A genuine replacement character in the input is rejected too.
std::optional<QString> decodeText(const QByteArray& bytes, const QByteArray& codePage) {
    QStringDecoder decoder(codePage.constData());
    if (decoder.isValid()) {
        QString text = decoder.decode(bytes);
        // Some decoders only mark bad bytes with the replacement character.
        if (decoder.hasError() || text.contains(QChar::ReplacementCharacter))
            return std::nullopt;
        return text;
    }
    const std::optional<QByteArray> utf8 = iconvConvert(bytes, "UTF-8", codePage);
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(*utf8);
}

QByteArray formValue(const QString& text, const QByteArray& codePage) {
    // The code page comes first because percent-encoding works on bytes: "中" in GBK is D6 D0 and
    // becomes "%D6%D0". A space becomes "%20", not "+".
    return encodeText(text, codePage).toPercentEncoding();
}

} // namespace net
