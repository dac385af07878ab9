/*
 * Answers the sign-in, token and upload requests of a client over local HTTP and keeps what it saw
 * for the test to inspect. The three steps are tied together by shared state: authorize stores the
 * redirect address, token demands the same address and issues a numbered token, and upload accepts
 * only tokens from that list. A client therefore has to go through them in this order. Each
 * handler checks the request before it looks at how the test told it to answer, so a malformed
 * request is refused in every mode. listen must succeed before base or the client description is
 * used, because both contain the port.
 */
#include "youtubestandin.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUrlQuery>

const QString YoutubeStandIn::clientId =
    QStringLiteral("123456789012-abcdefghijklmnopqrstuvwxyz012345.apps.standin.test");
const QString YoutubeStandIn::clientSecret = QStringLiteral("STANDIN_client_secret_42");
// The slash is there to test encoding: it travels as %2F, and the token endpoint compares the
// decoded form.
const QString YoutubeStandIn::issuedCode = QStringLiteral("4/abc");

namespace {

HttpStandIn::Response json(int status, const QByteArray &body)
{
    HttpStandIn::Response r = HttpStandIn::Response::withStatus(status, body);
    r.headers << HttpStandIn::Header("Content-Type", "application/json; charset=utf-8");
    return r;
}

// Percent escapes are decoded, but QUrlQuery leaves a plus sign as it is, so spaces in a value
// must arrive as %20. A missing key gives an empty string, which fails the comparisons below.
QString queryValue(const QUrlQuery &query, const char *key)
{
    return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}

// The value of a parameter of a header such as Content-Type, quotes removed.
QByteArray headerParameter(const QByteArray &header, const QByteArray &name)
{
    for (QByteArray part : header.split(';')) {
        part = part.trimmed();
        // Only the header's side is lowered, so name must be passed in lower case.
        if (!part.toLower().startsWith(name + '='))
            continue;
        QByteArray value = part.mid(name.size() + 1).trimmed();
        // The size check keeps a lone quote character from being taken as an opening and a closing
        // one.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return QByteArray();
}

struct Part {
    QByteArray contentType;
    QByteArray body;
};

// The parts of a multipart body; false when it is not well formed.
bool splitMultipart(const QByteArray &body, const QByteArray &boundary, QList<Part> *parts)
{
    const QByteArray delimiter = "--" + boundary;
    if (!body.startsWith(delimiter))
        return false;
    int pos = delimiter.size();
    // At the top of each round pos stands just behind a delimiter. Two dashes there end the body,
    // and a line break starts another part.
    for (;;) {
        if (body.mid(pos, 2) == "--")
            return true; // the closing delimiter
        if (body.mid(pos, 2) != "\r\n")
            return false;
        pos += 2;
        const int headEnd = body.indexOf("\r\n\r\n", pos);
        if (headEnd < 0)
            return false;
        Part part;
        // Splitting at the line feed leaves a carriage return on each line, which trimmed removes
        // from the value.
        for (const QByteArray &line : body.mid(pos, headEnd - pos).split('\n')) {
            const int colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == "content-type")
                part.contentType = line.mid(colon + 1).trimmed();
        }
        // The line break before a delimiter belongs to the delimiter. Leaving it out of the body
        // is what lets the video be compared byte for byte.
        const int next = body.indexOf("\r\n" + delimiter, headEnd + 4);
        if (next < 0)
            return false;
        part.body = body.mid(headEnd + 4, next - headEnd - 4);
        *parts << part;
        pos = next + 2 + delimiter.size();
    }
}

} // namespace

YoutubeStandIn::YoutubeStandIn(QObject *parent) : QObject(parent)
{
    // The handlers capture this, which is sound because the server is a member and goes away with
    // the object.
    server.route(QStringLiteral("/o/oauth2/auth"),
                 [this](const HttpStandIn::Request &r) { return authorize(r); });
    server.route(QStringLiteral("/oauth2/v3/token"),
                 [this](const HttpStandIn::Request &r) { return token(r); });
    server.route(QStringLiteral("/upload/youtube/v3/videos"),
                 [this](const HttpStandIn::Request &r) { return upload(r); });
}

bool YoutubeStandIn::listen()
{
    return server.listen();
}

QUrl YoutubeStandIn::base() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
}

QByteArray YoutubeStandIn::clientDescription(int replyPort) const
{
    // The addresses are built from the current port, so a description made before listen would not
    // lead to this server.
    const QString root = base().toString();
    QJsonObject installed;
    installed.insert(QStringLiteral("client_id"), clientId);
    installed.insert(QStringLiteral("project_id"), QStringLiteral("standin-project"));
    installed.insert(QStringLiteral("auth_uri"), root + QStringLiteral("/o/oauth2/auth"));
    installed.insert(QStringLiteral("token_uri"), root + QStringLiteral("/oauth2/v3/token"));
    installed.insert(QStringLiteral("auth_provider_x509_cert_url"),
                     root + QStringLiteral("/oauth2/v1/certs"));
    installed.insert(QStringLiteral("client_secret"), clientSecret);
    installed.insert(QStringLiteral("redirect_uris"), QJsonArray{QStringLiteral("http://127.0.0.1")});
    QJsonObject top;
    top.insert(QStringLiteral("installed"), installed);
    top.insert(QStringLiteral("api_base"), root);
    top.insert(QStringLiteral("reply_port"), replyPort);
    return QJsonDocument(top).toJson();
}

bool YoutubeStandIn::writeClientDescription(const QString &path, int replyPort) const
{
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed write leaves no half-written
    // description and keeps a file that was there.
    return file.open(QIODevice::WriteOnly) && file.write(clientDescription(replyPort)) >= 0 && file.commit();
}

HttpStandIn::Response YoutubeStandIn::authorize(const HttpStandIn::Request &r)
{
    const int q = r.target.indexOf('?');
    const QUrlQuery query(QString::fromLatin1(q < 0 ? QByteArray() : r.target.mid(q + 1)));
    const QString root = base().toString();
    // The three scopes are compared as one text, so their order and the single spaces between them
    // count.
    const QString scope = root + QStringLiteral("/auth/youtube ") + root +
                          QStringLiteral("/auth/youtube.upload ") + root +
                          QStringLiteral("/auth/youtube.readonly");
    const QUrl redirect(queryValue(query, "redirect_uri"));
    const QString state = queryValue(query, "state");
    // The redirect may use any port and path, but must be plain http on the loopback address. An
    // empty state is refused, as there would be nothing to echo.
    if (r.method != "GET" || queryValue(query, "response_type") != QLatin1String("code") ||
        queryValue(query, "client_id") != clientId || queryValue(query, "scope") != scope ||
        state.isEmpty() || !redirect.isValid() || redirect.scheme() != QLatin1String("http") ||
        redirect.host() != QLatin1String("127.0.0.1"))
        return HttpStandIn::Response::withStatus(400, "invalid_request");
    // Stored only once the request has passed, and also when the user is set to refuse. The token
    // endpoint compares against it.
    lastRedirect = redirect.toString();

    QByteArray location = redirect.toEncoded();
    // A redirect address that already has a query gets the answer appended with an ampersand
    // instead of a second question mark.
    location += location.contains('?') ? '&' : '?';
    if (signIn == SignIn::Grant)
        location += "code=" + QUrl::toPercentEncoding(issuedCode);
    else
        location += "error=access_denied";
    location += "&state=" + QUrl::toPercentEncoding(state);
    HttpStandIn::Response response;
    response.status = 302;
    response.headers << HttpStandIn::Header("Location", location)
                     << HttpStandIn::Header("Content-Type", "text/html; charset=utf-8");
    response.body = "<html><body>Signed in.</body></html>";
    return response;
}

HttpStandIn::Response YoutubeStandIn::token(const HttpStandIn::Request &r)
{
    const QUrlQuery form(QString::fromLatin1(r.body));
    // The first check that fails names the reason. The client sees just invalid_grant, while a
    // test can read the reason through tokenRefusal.
    QString refusal;
    if (r.method != "POST")
        refusal = QStringLiteral("method");
    else if (!r.header("Content-Type").startsWith("application/x-www-form-urlencoded"))
        refusal = QStringLiteral("content type");
    else if (queryValue(form, "grant_type") != QLatin1String("authorization_code"))
        refusal = QStringLiteral("grant_type");
    else if (queryValue(form, "client_id") != clientId)
        refusal = QStringLiteral("client_id");
    else if (queryValue(form, "client_secret") != clientSecret)
        refusal = QStringLiteral("client_secret");
    else if (lastRedirect.isEmpty() || queryValue(form, "redirect_uri") != lastRedirect)
        refusal = QStringLiteral("redirect_uri");
    else if (signIn != SignIn::Grant || queryValue(form, "code") != issuedCode)
        refusal = QStringLiteral("code");
    // Written on success too, where the empty text clears an earlier refusal.
    lastTokenRefusal = refusal;
    if (!refusal.isEmpty())
        return json(400, R"({"error":"invalid_grant"})");

    // The number comes from the length of the list, so no two tokens are alike. The code is not
    // used up: sending it again gives another token, and earlier ones stay valid.
    const QString issued = QStringLiteral("ya29.STANDIN-token-%1-e5Xq").arg(tokens.size() + 1);
    tokens << issued;
    QJsonObject answer;
    answer.insert(QStringLiteral("access_token"), issued);
    answer.insert(QStringLiteral("expires_in"), 3599);
    answer.insert(QStringLiteral("token_type"), QStringLiteral("Bearer"));
    return json(200, QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

HttpStandIn::Response YoutubeStandIn::upload(const HttpStandIn::Request &r)
{
    Upload u;
    u.authorization = r.header("Authorization");
    u.contentType = r.header("Content-Type");
    const int q = r.target.indexOf('?');
    const QUrlQuery query(QString::fromLatin1(q < 0 ? QByteArray() : r.target.mid(q + 1)));

    // Records the request with whatever was read so far, so one refused before the body was split
    // has empty json and video. The reason goes into the JSON text unescaped and must not contain
    // quotes or backslashes.
    const auto refuse = [this, &u](int status, const QString &why) {
        u.refusal = why;
        seenUploads << u;
        return json(status, QStringLiteral(R"({"error":{"message":"%1"}})").arg(why).toUtf8());
    };
    const QByteArray bearer = "Bearer ";
    // Checked first, so a bad token gives 401 even if the rest of the request is wrong too.
    if (!u.authorization.startsWith(bearer) ||
        !tokens.contains(QString::fromLatin1(u.authorization.mid(bearer.size()))))
        return refuse(401, QStringLiteral("authorization"));
    if (r.method != "POST" || queryValue(query, "uploadType") != QLatin1String("multipart") ||
        queryValue(query, "part") != QLatin1String("snippet,status"))
        return refuse(400, QStringLiteral("query"));
    // Media types ignore case, and the prefix match leaves room for the boundary parameter behind
    // it.
    if (!u.contentType.trimmed().toLower().startsWith("multipart/related"))
        return refuse(400, QStringLiteral("content type"));
    QList<Part> parts;
    const QByteArray boundary = headerParameter(u.contentType, "boundary");
    // Exactly two parts are accepted, and their order is fixed: JSON first, then the video.
    if (boundary.isEmpty() || !splitMultipart(r.body, boundary, &parts) || parts.size() != 2)
        return refuse(400, QStringLiteral("multipart body"));
    u.json = parts[0].body;
    u.jsonType = parts[0].contentType;
    u.video = parts[1].body;
    u.videoType = parts[1].contentType;
    QJsonParseError error;
    const QJsonDocument resource = QJsonDocument::fromJson(u.json, &error);
    if (!u.jsonType.startsWith("application/json") || error.error != QJsonParseError::NoError ||
        !resource.isObject())
        return refuse(400, QStringLiteral("json part"));
    if (!u.videoType.startsWith("video/"))
        return refuse(400, QStringLiteral("video part type"));
    // A separate flag, rather than a test for empty bytes, lets a test expect an empty video.
    if (checkVideo && u.video != expected)
        return refuse(400, QStringLiteral("video bytes"));

    // From here on the request is correct, and the chosen mode decides the answer.
    switch (answer) {
    case Answer::Fail:
        return refuse(failStatus, QStringLiteral("told to fail"));
    case Answer::Redirect: {
        u.refusal = QStringLiteral("told to redirect");
        seenUploads << u;
        return HttpStandIn::Response::redirect(base().resolved(QUrl(QStringLiteral("/elsewhere"))));
    }
    // The upload is listed with no refusal, as if accepted. The 120 leading spaces are valid JSON
    // whitespace and, at one byte a second, hold back the first meaningful character for about two
    // minutes.
    case Answer::Hang: {
        seenUploads << u;
        HttpStandIn::Response slow = json(200, QByteArray(120, ' ') + R"({"kind":"youtube#video"})");
        slow.chunkBytes = 1;
        slow.chunkIntervalMs = 1000;
        return slow;
    }
    case Answer::Store:
        break;
    }
    // Listed before the id is made, so the first is standin1. Refused requests count as well: one
    // refusal followed by a stored video gives standin2.
    seenUploads << u;
    return json(
        200, QStringLiteral(R"({"kind":"youtube#video","id":"standin%1"})").arg(seenUploads.size()).toUtf8());
}
