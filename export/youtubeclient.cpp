/*
 * Reads the JSON client description for YouTube access, checks it, and builds the scope text,
 * upload address and video resource a caller needs; it sends nothing itself. read() hands the
 * file's bytes to parse(), which fills a Description member by member and reports failure through
 * its problem text. scope() and uploadUrl() both start from apiRoot(), so they follow the api_base
 * of the description.
 */
#include "youtubeclient.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStandardPaths>

#include "settingsfile.h"
#include "webaddress.h"

namespace YoutubeClient {

namespace {

// The API host with its path (if any), without a trailing slash, so that a
// path can be appended.
QString apiRoot(const QUrl &apiBase)
{
    QString root = apiBase.toString(QUrl::FullyEncoded | QUrl::RemoveQuery | QUrl::RemoveFragment);
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root;
}

// On success *problem is left as it was, so the caller must clear it between members. Strict
// parsing makes a malformed address invalid instead of having Qt repair it.
QUrl addressMember(const QJsonObject &object, const char *name, QString *problem)
{
    const QJsonValue value = object.value(QLatin1String(name));
    if (!value.isString() || value.toString().isEmpty()) {
        *problem = QStringLiteral("member \"%1\" missing").arg(QLatin1String(name));
        return QUrl();
    }
    const QUrl url(value.toString(), QUrl::StrictMode);
    if (!isPermittedAddress(url)) {
        *problem = QStringLiteral("member \"%1\" is not an https address").arg(QLatin1String(name));
        return QUrl();
    }
    return url;
}

// A value of another type, such as a number or null, is reported as missing, just like an empty
// text.
QString textMember(const QJsonObject &object, const char *name, QString *problem)
{
    const QJsonValue value = object.value(QLatin1String(name));
    if (!value.isString() || value.toString().isEmpty()) {
        *problem = QStringLiteral("member \"%1\" missing").arg(QLatin1String(name));
        return QString();
    }
    return value.toString();
}

} // namespace

QString defaultPath()
{
    return SettingsFile::defaultFolder() + QStringLiteral("/youtube.json");
}

Description read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Description d;
        d.problem = QStringLiteral("no client description at %1").arg(path);
        return d;
    }
    // A client description is a few hundred bytes; anything much larger is not one.
    Description d = parse(file.read(64 * 1024));
    // parse() knows no file name, so the path is put in front here; the failed open above already
    // names it.
    if (!d.isValid())
        d.problem = path + QStringLiteral(": ") + d.problem;
    return d;
}

Description parse(const QByteArray &json)
{
    Description d;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        d.problem = QStringLiteral("not a JSON object");
        return d;
    }
    const QJsonObject top = doc.object();
    // toObject() gives an empty object for a value of another type, so an absent, mistyped or
    // empty "installed" ends in the same message.
    const QJsonObject installed = top.value(QLatin1String("installed")).toObject();
    if (installed.isEmpty()) {
        d.problem = QStringLiteral("member \"installed\" missing");
        return d;
    }

    // The first problem found is the one reported.
    QString problem;
    // Keeps only the first problem but clears the scratch text each time, so it must run after
    // each member. If client_id and token_uri are both bad, client_id is reported, and the
    // remaining members are still read.
    const auto note = [&d, &problem] {
        if (d.problem.isEmpty() && !problem.isEmpty())
            d.problem = problem;
        problem.clear();
    };
    d.clientId = textMember(installed, "client_id", &problem);
    note();
    d.authUri = addressMember(installed, "auth_uri", &problem);
    note();
    d.tokenUri = addressMember(installed, "token_uri", &problem);
    note();
    d.clientSecret = textMember(installed, "client_secret", &problem);
    note();
    d.apiBase = addressMember(top, "api_base", &problem);
    note();
    // apiRoot() drops a query or fragment, so one given here would vanish from the built addresses
    // without notice.
    if (d.apiBase.isValid() && (d.apiBase.hasQuery() || d.apiBase.hasFragment()) && d.problem.isEmpty())
        d.problem = QStringLiteral("member \"api_base\" has a query or fragment");

    const QJsonValue port = top.value(QLatin1String("reply_port"));
    // The port is optional: when absent, replyPort keeps its initial value. An explicit null is
    // not absent and is refused.
    if (!port.isUndefined()) {
        const double value = port.toDouble(-1);
        // The range is tested before the conversion to int, which is undefined for a double that
        // does not fit. 0 and 65535 pass; 65536, 80.5 and the text "80" do not.
        if (!port.isDouble() || value < 0 || value > 65535 || value != int(value)) {
            if (d.problem.isEmpty())
                d.problem = QStringLiteral("member \"reply_port\" is not a port number");
        } else {
            d.replyPort = quint16(value);
        }
    }
    return d;
}

// An address carrying a user name or password is refused even when its scheme and host would pass.
bool isPermittedAddress(const QUrl &url)
{
    return url.userInfo().isEmpty() && isHttpsOrLoopback(url);
}

// The scopes are separated by single blanks, as OAuth expects, hence the blank that ends the first
// two pieces.
QString scope(const QUrl &apiBase)
{
    const QString root = apiRoot(apiBase);
    return root + QStringLiteral("/auth/youtube ") + root + QStringLiteral("/auth/youtube.upload ") + root +
           QStringLiteral("/auth/youtube.readonly");
}

// The "part" list must name the top-level members videoResource() fills, snippet and status.
// "multipart" means the resource and the video travel in one request body.
QUrl uploadUrl(const QUrl &apiBase)
{
    return QUrl(apiRoot(apiBase) +
                    QStringLiteral("/upload/youtube/v3/videos?uploadType=multipart&part=snippet,status"),
                QUrl::StrictMode);
}

// Works on UTF-8 bytes: those of a multi-byte character are all 0x80 or above, so none can be
// mistaken for a quote, backslash or control character, and they pass through unchanged.
QByteArray jsonString(const QString &text)
{
    QByteArray out = "\"";
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        // char may be signed; without the cast, bytes from 0x80 up would be negative and would
        // fall under the control-character test below.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20)
                out += "\\u00" + QByteArray::number(u, 16).rightJustified(2, '0');
            else
                out += c;
        }
    }
    return out + '"';
}

QByteArray videoResource(const QByteArray &title, const QByteArray &description, const QByteArray &privacy)
{
    // Decoding first replaces malformed UTF-8, so the resource is valid UTF-8 whatever bytes came
    // in.
    const auto text = [](const QByteArray &bytes) { return jsonString(QString::fromUtf8(bytes)); };
    return QByteArray("{\"kind\":\"youtube#video\",\"snippet\":{\"title\":") + text(title) +
           ",\"description\":" + text(description) +
           ",\"tags\":[\"youtube-cors-upload\"],\"categoryId\":\"22\"},\"status\":{\"privacyStatus\":" +
           text(privacy.toLower()) + "}}";
}

} // namespace YoutubeClient
