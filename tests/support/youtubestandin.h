#pragma once

// The video provider's side of the share upload, for tests: its sign-in page,
// token endpoint and upload endpoint on one local HttpStandIn (127.0.0.1,
// port 0). It checks every request the way the provider would and records
// what it saw.
//
//     YoutubeStandIn provider;
//     QVERIFY(provider.listen());
//     QVERIFY(provider.writeClientDescription(dir.filePath("youtube.json")));
//     provider.expectVideo(bytesOfTheFile);
//     ... sign in, upload ...
//     QCOMPARE(provider.uploads().size(), 1);
//
//   GET  /o/oauth2/auth        302 to the given redirect_uri with code=4%2Fabc
//                              (the issued code, percent-encoded as the provider
//                              sends it) and the echoed state
//   POST /oauth2/v3/token      200 {"access_token","expires_in","token_type"} when
//                              grant_type, client_id, client_secret, redirect_uri
//                              and code are right; else 400 {"error":"invalid_grant"}
//   POST /upload/youtube/v3/videos?uploadType=multipart&part=snippet,status
//                              checks the Bearer token and the multipart/related
//                              body (JSON part, then the video/* part with the
//                              expected bytes); 200 {"kind":"youtube#video","id":..}

#include "httpstandin.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class YoutubeStandIn : public QObject
{
    Q_OBJECT

public:
    // The test client; made up, with the provider's lengths.
    static const QString clientId;
    static const QString clientSecret;
    // The authorization code the sign-in page issues.
    static const QString issuedCode;

    enum class SignIn { Grant, Refuse };
    enum class Answer { Store, Fail, Hang, Redirect };

    // One upload request as the endpoint read it.
    struct Upload {
        QByteArray authorization;
        QByteArray contentType; // of the whole body
        QByteArray json;        // the first part's body, as sent
        QByteArray jsonType;
        QByteArray video; // the second part's body
        QByteArray videoType;
        QString refusal; // why the request was refused; empty when it was accepted
    };

    explicit YoutubeStandIn(QObject *parent = nullptr);

    bool listen();
    HttpStandIn &http() { return server; }
    // http://127.0.0.1:<port>, the API host and sign-in host alike.
    QUrl base() const;

    // The client description (youtube.json) pointing at this stand-in.
    QByteArray clientDescription(int replyPort = 0) const;
    bool writeClientDescription(const QString &path, int replyPort = 0) const;

    void setSignIn(SignIn s) { signIn = s; }
    // Fail answers with `status` (401, 403, 500 ...); Hang sends the answer's
    // head and then its body one byte a second, so the request stays open;
    // Redirect answers 302 without storing the video.
    void setUploadAnswer(Answer a, int status = 0)
    {
        answer = a;
        failStatus = status;
    }
    // The bytes the video part must hold; unset: any.
    void expectVideo(const QByteArray &bytes)
    {
        expected = bytes;
        checkVideo = true;
    }

    // Tokens issued so far, in order; each grant gets a new one.
    QStringList issuedTokens() const { return tokens; }
    QList<Upload> uploads() const { return seenUploads; }
    // The last refusal of the token endpoint (empty when it granted).
    QString tokenRefusal() const { return lastTokenRefusal; }
    // The redirect_uri of the last sign-in request.
    QString redirectUri() const { return lastRedirect; }

private:
    HttpStandIn::Response authorize(const HttpStandIn::Request &r);
    HttpStandIn::Response token(const HttpStandIn::Request &r);
    HttpStandIn::Response upload(const HttpStandIn::Request &r);

    HttpStandIn server;
    SignIn signIn = SignIn::Grant;
    Answer answer = Answer::Store;
    int failStatus = 0;
    QByteArray expected;
    bool checkVideo = false;
    QStringList tokens;
    QList<Upload> seenUploads;
    QString lastTokenRefusal;
    QString lastRedirect;
};
