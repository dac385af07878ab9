#include "updateaddress.h"

#include <QHostAddress>

namespace UpdateAddress {

bool isPermitted(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    QHostAddress address;
    return address.setAddress(url.host()) && address.isLoopback();
}

bool isPermittedRedirect(const QUrl &from, const QUrl &to)
{
    const QUrl target = from.resolved(to);
    if (!isPermitted(target))
        return false;
    const bool fromSecure = from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const bool toSecure = target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    return !fromSecure || toSecure;
}

} // namespace UpdateAddress
