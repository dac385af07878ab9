/*
 * Judges a web address by its scheme and host alone, without any network access.
 */
#include "webaddress.h"

#include <QHostAddress>

bool isHttpsOrLoopback(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    QHostAddress address;
    // setAddress() accepts only a literal IP address, so a host name yields false.
    return address.setAddress(url.host()) && address.isLoopback();
}
