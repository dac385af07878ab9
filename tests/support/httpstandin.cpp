/*
 * Accepts loopback connections, gathers bytes until a whole request is in, and answers it from a
 * handler looked up by path. Each accepted socket gets a heap-allocated record that the signal
 * handlers pass around; it holds the unparsed input and whatever is left to send. The answer then
 * goes out in one of three ways: all at once, in timed pieces, or as a body followed by generated
 * filler. The socket's disconnected signal frees the record, so routes should be set before the
 * client's request arrives.
 */
#include "httpstandin.h"

#include <QTcpSocket>
#include <QTimer>

struct HttpStandIn::Connection {
    // Turns null once the socket is destroyed, so the handlers test it before each use.
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    bool responded = false;
    QByteArray body; // what remains to be sent of the response body
    int chunkBytes = 0;
    QTimer *timer = nullptr;
    qint64 fillerLeft = 0;
    QByteArray fillerPiece;
};

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 304:
        return "Not Modified";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace

// The first header of that name wins. An absent header and one with an empty value both give an
// empty array.
QByteArray HttpStandIn::Request::header(const QByteArray &name) const
{
    for (const Header &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return QByteArray();
}

HttpStandIn::Response HttpStandIn::Response::ok(const QByteArray &body, const QByteArray &contentType)
{
    Response r;
    r.body = body;
    r.headers << Header("Content-Type", contentType);
    return r;
}

HttpStandIn::Response HttpStandIn::Response::withStatus(int code, const QByteArray &body)
{
    Response r;
    r.status = code;
    r.body = body;
    return r;
}

HttpStandIn::Response HttpStandIn::Response::redirect(const QUrl &location, int code)
{
    Response r;
    r.status = code;
    // Percent-encoded, since a header line cannot carry spaces or non-ASCII characters as they
    // are.
    r.headers << Header("Location", location.toEncoded());
    r.body = "moved";
    return r;
}

HttpStandIn::HttpStandIn(QObject *parent) : QObject(parent)
{
    fallback = [](const Request &) { return Response::withStatus(404, "not found"); };
    connect(&server, &QTcpServer::newConnection, this, &HttpStandIn::onNewConnection);
}

HttpStandIn::~HttpStandIn()
{
    server.close();
    for (Connection *c : qAsConst(connections)) {
        if (c->socket) {
            // Must come before abort(), which emits disconnected: dropConnection would then change
            // the list under this loop and free `c` before the delete below.
            c->socket->disconnect(this);
            c->socket->abort();
            c->socket->deleteLater();
        }
        delete c;
    }
}

bool HttpStandIn::listen()
{
    return server.listen(QHostAddress::LocalHost, 0);
}

quint16 HttpStandIn::port() const
{
    return server.serverPort();
}

QUrl HttpStandIn::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

void HttpStandIn::route(const QString &path, const Response &response)
{
    // The key is compared with the path bytes as the client sent them, with no percent-decoding: a
    // route "/a b" does not match a request for "/a%20b".
    routes.insert(path.toUtf8(), [response](const Request &) { return response; });
}

void HttpStandIn::route(const QString &path, const Handler &handler)
{
    routes.insert(path.toUtf8(), handler);
}

void HttpStandIn::setFallback(const Handler &handler)
{
    fallback = handler;
}

int HttpStandIn::requestsTo(const QString &path) const
{
    const QByteArray p = path.toUtf8();
    int n = 0;
    for (const Request &r : seen)
        n += r.path == p;
    return n;
}

void HttpStandIn::onNewConnection()
{
    // One newConnection signal can stand for several waiting clients, hence the loop.
    while (QTcpSocket *socket = server.nextPendingConnection()) {
        auto *c = new Connection;
        c->socket = socket;
        connections << c;
        connect(socket, &QTcpSocket::readyRead, this, [this, c] { onReadyRead(c); });
        connect(socket, &QTcpSocket::disconnected, this, [this, c] { dropConnection(c); });
    }
}

// Runs again for each arrival of data and parses from the start of the buffer, until head and body
// are complete; nothing is recorded before that.
void HttpStandIn::onReadyRead(Connection *c)
{
    if (!c->socket || c->responded)
        return;
    c->buffer += c->socket->readAll();
    const int end = c->buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;

    Request request;
    // Splitting at the line feed leaves a carriage return on the lines, which trimmed() removes
    // below.
    const QList<QByteArray> lines = c->buffer.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    const int query = request.target.indexOf('?');
    request.path = query < 0 ? request.target : request.target.left(query);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers << Header(lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed());
    }
    // A missing or unreadable length counts as 0. With the head ending at 50, a buffer of 60 bytes
    // holds 6 body bytes (60 - 54), so a length of 10 waits for more.
    const int length = request.header("Content-Length").toInt();
    if (c->buffer.size() - (end + 4) < length)
        return; // the body is still on its way
    request.body = c->buffer.mid(end + 4, length);
    // Set before the signal and the handler run, so that later data on this socket cannot start a
    // second answer.
    c->responded = true;

    seen << request;
    emit requestReceived(request);
    const Handler handler = routes.value(request.path, fallback);
    respond(c, handler(request));
}

void HttpStandIn::respond(Connection *c, const Response &response)
{
    if (response.silent)
        return;
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    for (const Header &h : response.headers)
        head += h.first + ": " + h.second + "\r\n";
    // Counts the full body even when closeAfterBytes cuts it: a body of 100 cut at 40 announces
    // 100, and the client sees the connection end early.
    if (response.contentLength)
        head += "Content-Length: " + QByteArray::number(response.body.size() + response.fillerBytes) + "\r\n";
    head += "Connection: close\r\n\r\n";
    c->socket->write(head);

    c->body = response.closeAfterBytes >= 0 ? response.body.left(response.closeAfterBytes) : response.body;
    c->chunkBytes = response.chunkBytes;
    if (response.fillerBytes > 0 && !response.fillerPattern.isEmpty()) {
        c->socket->write(c->body);
        sentBodyBytes += c->body.size();
        c->body.clear();
        c->fillerLeft = response.fillerBytes;
        // Whole patterns only, so that full pieces sent one after another continue the pattern
        // without a break: "abc" gives 65538 bytes. An empty pattern would never end this loop;
        // the condition above excludes it.
        while (c->fillerPiece.size() < 64 * 1024)
            c->fillerPiece += response.fillerPattern;
        connect(c->socket, &QTcpSocket::bytesWritten, this, [this, c] { sendFiller(c); });
        sendFiller(c);
        return;
    }
    if (c->chunkBytes <= 0) {
        c->socket->write(c->body);
        sentBodyBytes += c->body.size();
        c->body.clear();
        // Closes after the pending bytes are written. It can emit disconnected at once and free
        // `c`, so `c` must not be used afterwards.
        c->socket->disconnectFromHost();
        return;
    }
    // Owned by the socket, so it goes when the socket does.
    c->timer = new QTimer(c->socket);
    c->timer->setInterval(response.chunkIntervalMs);
    connect(c->timer, &QTimer::timeout, this, [this, c] { sendNextChunk(c); });
    c->timer->start(); // the first piece too comes one interval after the head
}

// A body of 10 with chunkBytes 4 goes out as 4, 4 and 2, and the third tick closes. An empty body
// closes on the first tick.
void HttpStandIn::sendNextChunk(Connection *c)
{
    if (!c->socket)
        return;
    const QByteArray piece = c->body.left(c->chunkBytes);
    c->socket->write(piece);
    sentBodyBytes += piece.size();
    c->body.remove(0, c->chunkBytes);
    if (c->body.isEmpty()) {
        c->timer->stop();
        // Graceful: what was written still reaches the client, then the end.
        c->socket->disconnectFromHost();
    }
}

void HttpStandIn::sendFiller(Connection *c)
{
    // A few pieces ahead of the client at most: the rest is made as it reads.
    if (!c->socket || c->fillerLeft <= 0 || c->socket->bytesToWrite() > 4 * c->fillerPiece.size())
        return;
    // Starting from nothing pending, five pieces go in before the limit of four is exceeded;
    // bytesWritten brings control back here once the socket has drained enough.
    while (c->fillerLeft > 0 && c->socket->bytesToWrite() <= 4 * c->fillerPiece.size()) {
        const qint64 n = qMin<qint64>(c->fillerLeft, c->fillerPiece.size());
        c->socket->write(c->fillerPiece.constData(), n);
        c->fillerLeft -= n;
        sentBodyBytes += n;
    }
    if (c->fillerLeft <= 0)
        c->socket->disconnectFromHost();
}

void HttpStandIn::dropConnection(Connection *c)
{
    // A record no longer in the list has been freed already, so `c` is only compared here, not
    // read.
    if (!connections.removeOne(c))
        return;
    // The timer lives until the socket is deleted, and its next tick would use the freed record.
    if (c->timer)
        c->timer->stop();
    if (c->socket) {
        c->socket->disconnect(this);
        // Deferred because this runs inside a signal of that very socket.
        c->socket->deleteLater();
    }
    delete c;
}
