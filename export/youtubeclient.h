#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// What the YouTube uploader reads from its settings, and the pieces of its
// requests that need no network: the client description file, the address
// rule, the scope, the upload address and the video resource sent with the
// file. No widget, no network.
namespace YoutubeClient {

// Port of the local reply server when the description names none.
constexpr quint16 DefaultReplyPort = 10011;

// The provider-issued description of an installed-application client, with
// two members of ours beside "installed":
//
//   {"installed": {"client_id": "...", "auth_uri": "...", "token_uri": "...",
//                  "client_secret": "...", ...},
//    "api_base": "https://<the provider's API host>",
//    "reply_port": 10011}
//
// Nothing of it is built into the program.
struct Description {
    QUrl authUri;
    QUrl tokenUri;
    QString clientId;
    QString clientSecret;
    QUrl apiBase;
    quint16 replyPort = DefaultReplyPort;

    // Empty when the description can start a sign-in; otherwise why not, in
    // words that never contain the client secret.
    QString problem;
    bool isValid() const { return problem.isEmpty(); }
};

// "youtube.json" in the program's folder under the user's Documents folder.
QString defaultPath();

Description read(const QString &path);
Description parse(const QByteArray &json);

// Addresses the uploader talks to: https, or plain http to a loopback address
// (127.0.0.0/8, ::1) for a local stand-in (isHttpsOrLoopback), with no user
// name or password in them. Host names are not resolved, so "localhost" counts
// as remote.
bool isPermittedAddress(const QUrl &url);

// The three scopes on the API host, joined by single blanks.
QString scope(const QUrl &apiBase);

// The provider's multipart upload: /upload/youtube/v3/videos with
// uploadType=multipart&part=snippet,status.
QUrl uploadUrl(const QUrl &apiBase);

// The JSON part of the upload, written member by member in this order:
// {"kind":"youtube#video","snippet":{"title":..,"description":..,"tags":
// ["youtube-cors-upload"],"categoryId":"22"},"status":{"privacyStatus":..}}.
// The three texts are UTF-8 (invalid sequences become U+FFFD) and escaped as
// JSON strings. The privacy goes out in lower case, as the provider documents
// its values ("public", "private", "unlisted"), whatever words the wizard shows.
QByteArray videoResource(const QByteArray &title, const QByteArray &description, const QByteArray &privacy);

// A JSON string literal of `text`, quotes included.
QByteArray jsonString(const QString &text);

} // namespace YoutubeClient
