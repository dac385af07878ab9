/*
 * Supplies the update link from environment or build, and the key and installer limit from the
 * build alone.
 */
#include "updatesettings.h"

#include "updateconfig.h"

// Debug messages stay off unless a logging rule enables them.
Q_LOGGING_CATEGORY(lcUpdateCheck, "zentrok.update.check", QtInfoMsg)

namespace UpdateSettings {

QString versionFileUrl()
{
    if (qEnvironmentVariableIsSet(versionUrlVariable()))
        return qEnvironmentVariable(versionUrlVariable());
    return QStringLiteral(ZENTROK_UPDATE_VERSION_URL);
}

QByteArray builtInPublicKey()
{
    return QByteArray(zentrokUpdatePublicKey);
}

qint64 installerByteLimit()
{
    return ZENTROK_UPDATE_INSTALLER_MAX_BYTES;
}

} // namespace UpdateSettings
