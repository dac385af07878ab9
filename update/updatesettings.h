#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcUpdateCheck)

// Where the update window finds the version file and what it checks installer
// signatures against. Both come from the build (see docs/update.md); the link
// can be overridden at run time.
namespace UpdateSettings {

// Name of the environment variable that overrides the built-in link.
inline const char *versionUrlVariable()
{
    return "ZENTROK_UPDATE_VERSION_URL";
}

// The link of the version file: the environment variable when it is set (also
// when it is set empty), else the build setting. Empty when neither gives one.
// A capability address: never write it to a log.
QString versionFileUrl();

// The PEM text of the public key built into the program; empty when none.
QByteArray builtInPublicKey();

// How long a request may go without receiving anything before it is given up.
constexpr int transferTimeoutMs = 30000;
// The bound on a whole transfer: the version file and the signature must have
// arrived within a minute; the installer, whose time depends on its size, must
// bring at least 64 KiB in every minute.
constexpr int wholeTimeoutMs = 60000;
constexpr qint64 minimumRateBytes = 64 * 1024;
constexpr int minimumRateWindowMs = 60000;

// The largest bodies accepted; a larger one is refused as it arrives.
constexpr qint64 versionFileByteLimit = 1024 * 1024;
constexpr qint64 signatureByteLimit = 1024;
// The installer's limit is a build setting (1 GiB by default).
qint64 installerByteLimit();

} // namespace UpdateSettings
