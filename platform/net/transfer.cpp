// The network side of the daily download, built as a module of its own that
// the app loads on the first download: Qt's network library and the TLS and
// Kerberos libraries behind it are then not loaded, relocated and
// initialised before the first screen is painted. It needs nothing of the app
// but the plain types in downloader.h.
#include "platform/net/net_module.h"

#include "core/content.h"

#include <QByteArrayView>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

#include <functional>
#include <optional>

#ifndef MARALUME_VERSION
#define MARALUME_VERSION "0"
#endif

namespace Net {

namespace {
// The response head (status line and headers) and any one line of the chunked
// framing; a server that sends more is not serving a file.
constexpr qsizetype HEAD_MAX = 16 * 1024;
constexpr qsizetype FRAME_LINE_MAX = 1024;
// Bytes taken from the socket at a time, and all the socket may buffer.
constexpr qint64 CHUNK = 64 * 1024;

bool digits(QByteArrayView s) {
    if (s.isEmpty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Reading the system's certificates takes a fifth of a second; once a run is enough.
const QList<QSslCertificate>& system_cas() {
    static const QList<QSslCertificate> cas = QSslConfiguration::systemCaCertificates();
    return cas;
}

bool is_redirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}
} // namespace

// One download, redirects included, living on the downloader's thread. HTTP/1.1
// is spoken by hand so that the request holds exactly the headers written here
// (Qt's own client adds the locale's Accept-Language and a compressed encoding)
// and so that the body is counted as it arrives.
class Transfer : public QObject {
  public:
    using Done = std::function<void(const Downloader::Result&)>;

    Transfer(QUrl url, int deadline_ms, QList<QSslCertificate> cas, Done done)
        : url_(std::move(url)), deadline_ms_(deadline_ms), cas_(std::move(cas)),
          done_(std::move(done)) {}

    void start() {
        deadline_ = new QTimer(this);
        deadline_->setSingleShot(true);
        deadline_->setTimerType(Qt::PreciseTimer);
        connect(deadline_, &QTimer::timeout, this, [this] { fail("deadline passed"); });
        deadline_->start(deadline_ms_);
        tls_ = QSslConfiguration::defaultConfiguration();
        tls_->setCaCertificates(system_cas() + cas_);
        tls_->setPeerVerifyMode(QSslSocket::VerifyPeer);
        tls_->setProtocol(QSsl::TlsV1_2OrLater);
        open(url_);
    }

    // Stops without a word; the downloader is going away.
    void abort() {
        over_ = true;
        if (deadline_) deadline_->stop();
        drop_socket();
    }

  private:
    enum class Body { Head, Fixed, UntilClose, ChunkSize, ChunkData, ChunkEnd, Trailer };

    void open(const QUrl& url) {
        drop_socket();
        current_ = url;
        state_ = Body::Head;
        head_.clear();
        line_.clear();
        body_.clear();
        socket_ = new QSslSocket(this);
        socket_->setSslConfiguration(*tls_);
        socket_->setReadBufferSize(CHUNK);
        connect(socket_, &QSslSocket::encrypted, this, &Transfer::send_request);
        connect(socket_, &QIODevice::readyRead, this, &Transfer::read_some);
        connect(socket_, &QAbstractSocket::disconnected, this, &Transfer::closed);
        connect(socket_, &QAbstractSocket::errorOccurred, this,
                [this](QAbstractSocket::SocketError error) {
                    if (error == QAbstractSocket::RemoteHostClosedError)
                        closed();
                    else
                        fail(socket_ ? socket_->errorString() : QStringLiteral("socket"));
                });
        socket_->connectToHostEncrypted(url.host(QUrl::FullyEncoded),
                                        static_cast<quint16>(url.port(443)));
    }

    void drop_socket() {
        if (!socket_) return;
        socket_->disconnect(this);
        socket_->abort();
        socket_->deleteLater();
        socket_ = nullptr;
    }

    void send_request() {
        QByteArray target = current_.path(QUrl::FullyEncoded).toLatin1();
        if (target.isEmpty()) target = "/";
        if (current_.hasQuery()) target += "?" + current_.query(QUrl::FullyEncoded).toLatin1();
        QByteArray host = current_.host(QUrl::FullyEncoded).toLatin1();
        if (host.contains(':')) host = "[" + host + "]";
        if (current_.port(443) != 443) host += ":" + QByteArray::number(current_.port());
        QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: " + host +
                             "\r\nUser-Agent: Maralume/" MARALUME_VERSION
                             "\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n";
        socket_->write(request);
    }

    void read_some() {
        while (!over_ && socket_ && socket_->bytesAvailable() > 0) {
            QByteArray data = socket_->read(CHUNK);
            if (data.isEmpty()) break;
            feed(data);
        }
    }

    void closed() {
        if (over_) return;
        read_some();
        if (over_) return;
        if (state_ == Body::UntilClose)
            succeed();
        else
            fail("connection closed early");
    }

    // A line of the chunked framing, gathered across reads; false until complete.
    bool take_line(const QByteArray& data, qsizetype& pos, QByteArray& line) {
        qsizetype end = data.indexOf('\n', pos);
        qsizetype stop = end < 0 ? data.size() : end;
        line_.append(data.constData() + pos, stop - pos);
        pos = end < 0 ? data.size() : end + 1;
        if (line_.size() > FRAME_LINE_MAX) {
            fail("framing line too long");
            return false;
        }
        if (end < 0) return false;
        line = line_;
        line_.clear();
        if (line.endsWith('\r')) line.chop(1);
        return true;
    }

    bool room_for(qint64 more) {
        if (body_.size() + more <= Content::MAX_BYTES) return true;
        fail("body over the limit");
        return false;
    }

    void feed(QByteArray data) {
        qsizetype pos = 0;
        while (!over_ && pos < data.size()) {
            const qsizetype left = data.size() - pos;
            switch (state_) {
            case Body::Head: {
                const qsizetype from = std::max<qsizetype>(0, head_.size() - 3);
                head_.append(data.constData() + pos, left);
                pos = data.size();
                qsizetype end = head_.indexOf("\r\n\r\n", from);
                if (end < 0 || end + 4 > HEAD_MAX) {
                    if (head_.size() > HEAD_MAX) fail("response head too long");
                    break;
                }
                data = head_.mid(end + 4);
                pos = 0;
                head_.truncate(end);
                if (!read_head()) return;
                break;
            }
            case Body::Fixed: {
                qsizetype n = std::min<qsizetype>(left, length_ - body_.size());
                body_.append(data.constData() + pos, n);
                pos += n;
                if (body_.size() == length_) succeed();
                break;
            }
            case Body::UntilClose:
                if (!room_for(left)) return;
                body_.append(data.constData() + pos, left);
                pos = data.size();
                break;
            case Body::ChunkSize: {
                QByteArray line;
                if (!take_line(data, pos, line)) break;
                qsizetype ext = line.indexOf(';');
                QByteArray size = (ext < 0 ? line : line.left(ext)).trimmed();
                bool ok = false;
                qint64 n = size.size() <= 15 ? size.toLongLong(&ok, 16) : -1;
                if (!ok || n < 0) {
                    fail("bad chunk size");
                    return;
                }
                if (n == 0) {
                    state_ = Body::Trailer;
                    trailer_ = 0;
                } else {
                    if (!room_for(n)) return;
                    chunk_left_ = n;
                    state_ = Body::ChunkData;
                }
                break;
            }
            case Body::ChunkData: {
                qsizetype n = std::min<qsizetype>(left, chunk_left_);
                body_.append(data.constData() + pos, n);
                pos += n;
                chunk_left_ -= n;
                if (chunk_left_ == 0) state_ = Body::ChunkEnd;
                break;
            }
            case Body::ChunkEnd: {
                QByteArray line;
                if (!take_line(data, pos, line)) break;
                if (!line.isEmpty()) {
                    fail("bad chunk end");
                    return;
                }
                state_ = Body::ChunkSize;
                break;
            }
            case Body::Trailer: {
                QByteArray line;
                if (!take_line(data, pos, line)) break;
                trailer_ += line.size() + 2;
                if (line.isEmpty())
                    succeed();
                else if (trailer_ > HEAD_MAX)
                    fail("trailer too long");
                break;
            }
            }
        }
    }

    // The status line and headers: follows a redirect, or sets how the body is
    // framed. False when the transfer went elsewhere or ended.
    bool read_head() {
        QList<QByteArray> lines = head_.split('\n');
        for (QByteArray& l : lines)
            if (l.endsWith('\r')) l.chop(1);
        const QByteArray& first = lines.front();
        if (!first.startsWith("HTTP/1.") || first.size() < 12 || first[8] != ' ' ||
            !digits(QByteArrayView(first).sliced(9, 3)) ||
            (first.size() > 12 && first[12] != ' ')) {
            fail("not an HTTP response");
            return false;
        }
        status_ = first.mid(9, 3).toInt();
        qint64 length = -1;
        QByteArray transfer_encoding, content_encoding, location;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray& l = lines[i];
            qsizetype colon = l.indexOf(':');
            if (l.startsWith(' ') || l.startsWith('\t') || colon <= 0) {
                fail("malformed header");
                return false;
            }
            QByteArray name = l.left(colon).trimmed().toLower();
            QByteArray value = l.mid(colon + 1).trimmed();
            if (name == "content-length") {
                qint64 n = digits(value) && value.size() <= 18 ? value.toLongLong() : -1;
                if (n < 0 || (length >= 0 && n != length)) {
                    fail("bad content length");
                    return false;
                }
                length = n;
            } else if (name == "transfer-encoding") {
                transfer_encoding += (transfer_encoding.isEmpty() ? "" : ",") + value.toLower();
            } else if (name == "content-encoding") {
                content_encoding += (content_encoding.isEmpty() ? "" : ",") + value.toLower();
            } else if (name == "location") {
                location = value;
            }
        }
        head_.clear();
        if (is_redirect(status_)) {
            if (++redirects_ > Downloader::MAX_REDIRECTS) {
                fail("too many redirects");
                return false;
            }
            QUrl next = current_.resolved(QUrl(QString::fromLatin1(location), QUrl::StrictMode));
            if (location.isEmpty() || !next.isValid() || next.scheme() != "https" ||
                next.host().isEmpty()) {
                fail("redirect not to https");
                return false;
            }
            next.setFragment({});
            open(next);
            return false;
        }
        if (status_ != 200) {
            fail("status " + QString::number(status_));
            return false;
        }
        // Identity was asked for: a compressed body is refused unread, so it
        // never gets the chance to grow when decoded.
        if (!content_encoding.isEmpty() && content_encoding != "identity") {
            fail("encoded body");
            return false;
        }
        if (!transfer_encoding.isEmpty()) {
            if (transfer_encoding != "chunked") {
                fail("unknown transfer encoding");
                return false;
            }
            state_ = Body::ChunkSize;
        } else if (length >= 0) {
            if (length > Content::MAX_BYTES) {
                fail("body over the limit");
                return false;
            }
            length_ = length;
            body_.reserve(length);
            state_ = Body::Fixed;
            if (length == 0) {
                succeed();
                return false;
            }
        } else {
            state_ = Body::UntilClose;
        }
        // Without a length the body may take up to the limit: one block of that
        // size, whose pages count only once written, spares the copies of a
        // growing buffer.
        if (state_ != Body::Fixed) body_.reserve(Content::MAX_BYTES);
        return true;
    }

    void succeed() {
        Downloader::Result result;
        result.ok = true;
        result.status = status_;
        result.body = std::move(body_);
        finish(result);
    }

    void fail(const QString& why) {
        if (over_) return;
        Downloader::Result result;
        result.status = status_;
        result.error = why;
        finish(result);
    }

    void finish(const Downloader::Result& result) {
        if (over_) return;
        over_ = true;
        deadline_->stop();
        drop_socket();
        body_ = QByteArray();
        done_(result);
    }

    const QUrl url_;
    const int deadline_ms_;
    const QList<QSslCertificate> cas_;
    const Done done_;
    // Made in start(), on the downloader's thread: the first configuration
    // loads the TLS library, which the interface thread should not wait for.
    std::optional<QSslConfiguration> tls_;
    QTimer* deadline_ = nullptr;
    QSslSocket* socket_ = nullptr;
    QUrl current_;
    int redirects_ = 0;
    int status_ = 0;
    bool over_ = false;
    Body state_ = Body::Head;
    QByteArray head_;
    QByteArray line_;
    QByteArray body_;
    qint64 length_ = 0;
    qint64 chunk_left_ = 0;
    qint64 trailer_ = 0;
};

} // namespace Net

namespace {

QObject* make(const QUrl& url, int deadline_ms, const QByteArray& extra_ca_pem,
              std::function<void(const Downloader::Result&)> done) {
    return new Net::Transfer(url, deadline_ms, QSslCertificate::fromData(extra_ca_pem),
                             std::move(done));
}
void start(QObject* transfer) {
    static_cast<Net::Transfer*>(transfer)->start();
}
void abort(QObject* transfer) {
    static_cast<Net::Transfer*>(transfer)->abort();
}

const Net::Api API = {Net::API_VERSION, make, start, abort};

} // namespace

extern "C" Q_DECL_EXPORT const Net::Api* maralume_net_api() {
    return &API;
}
