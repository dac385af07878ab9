/*
 * Derives the trip folder from the settings folder and tests names by character position.
 */
#include "metadatafolder.h"

#include "settingsfile.h"

namespace MetadataFolder {

QString defaultPath()
{
    return SettingsFile::defaultFolder() + QStringLiteral("/Metadata");
}

bool isTripFileName(const QString &name)
{
    bool dateOk = false, timeOk = false;
    name.midRef(0, 8).toInt(&dateOk, 10);
    // With eight characters or fewer this part is empty and toInt() reports failure.
    name.midRef(8, 6).toInt(&timeOk, 10);
    return dateOk && timeOk && name.midRef(14, 17).contains(QLatin1String(".TXT"), Qt::CaseSensitive);
}

} // namespace MetadataFolder
