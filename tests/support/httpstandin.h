#pragma once

// A small HTTP/1.1 server for tests: a local stand-in for the web services the
// program talks to (the update service, later the sharing service). It listens
// on 127.0.0.1 with a port of the system's choosing, answers each request from
// a route of its path (or a catch-all handler), and records every request it
// saw. Each connection serves one request and is then closed.
//
//     HttpStandIn server;
//     QVERIFY(server.listen());
//     server.route("/version.json", HttpStandIn::Response::ok(R"({"a":1})"));
//     server.route("/old", HttpStandIn::Response::redirect(server.url("/version.json")));
//     server.route("/big", [](const HttpStandIn::Request &r) { ... return response; });
//     server.setFallback([](const HttpStandIn::Request &) { return HttpStandIn::Response::withStatus(404);
//     });
//     ... request server.url("/version.json") ...
//     QCOMPARE(server.requestsTo("/version.json"), 1);

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

#include <functional>

class QTcpSocket;

class HttpStandIn : public QObject
{
    Q_OBJECT

public:
    using Header = QPair<QByteArray, QByteArray>;

    struct Request {
        QByteArray method;
        QByteArray target; // as sent: path and query
        QByteArray path;   // without the query
        QList<Header> headers;
        QByteArray body; // the request body, read by its Content-Length
        QByteArray header(const QByteArray &name) const;
    };

    struct Response {
        int status = 200;
        QList<Header> headers; // besides Content-Length and Connection
        QByteArray body;
        // Without Content-Length the end of the body is the end of the connection.
        bool contentLength = true;
        // Body pacing: sent in pieces of chunkBytes (0: all at once), one piece
        // every chunkIntervalMs, the first one interval after the head, so that
        // progress reports arrive in between. Qt's network replies report
        // progress at most every 100 ms: pace slower than that to see each piece.
        int chunkBytes = 0;
        int chunkIntervalMs = 10;
        // Closes the connection after this many body bytes (-1: never early).
        int closeAfterBytes = -1;
        // After the body, this many more bytes of fillerPattern repeated, made
        // while the client reads them, so a huge body costs no memory here
        // (counted in Content-Length; not with chunkBytes or closeAfterBytes).
        qint64 fillerBytes = 0;
        QByteArray fillerPattern = " ";
        // Never answers: the request is recorded and the connection left open
        // until the client gives up.
        bool silent = false;

        static Response ok(const QByteArray &body,
                           const QByteArray &contentType = "application/octet-stream");
        static Response withStatus(int code, const QByteArray &body = QByteArray());
        static Response redirect(const QUrl &location, int code = 302);
    };

    using Handler = std::function<Response(const Request &)>;

    explicit HttpStandIn(QObject *parent = nullptr);
    ~HttpStandIn() override;

    // Listens on 127.0.0.1, port 0 (the system picks one).
    bool listen();
    quint16 port() const;
    // http://127.0.0.1:<port><path>
    QUrl url(const QString &path) const;

    // Routes by path (query ignored). A later route of the same path replaces
    // the earlier one. Requests no route takes go to the fallback (404 by default).
    void route(const QString &path, const Response &response);
    void route(const QString &path, const Handler &handler);
    void setFallback(const Handler &handler);

    QList<Request> requests() const { return seen; }
    int requestsTo(const QString &path) const;
    void clearRequests() { seen.clear(); }
    // Body bytes handed to the sockets so far, over all connections.
    qint64 bodyBytesSent() const { return sentBodyBytes; }

signals:
    void requestReceived(const HttpStandIn::Request &request);

private:
    struct Connection;
    void onNewConnection();
    void onReadyRead(Connection *c);
    void respond(Connection *c, const Response &response);
    void sendNextChunk(Connection *c);
    void sendFiller(Connection *c);
    void dropConnection(Connection *c);

    QTcpServer server;
    QHash<QByteArray, Handler> routes;
    Handler fallback;
    QList<Request> seen;
    QList<Connection *> connections;
    qint64 sentBodyBytes = 0;
};
