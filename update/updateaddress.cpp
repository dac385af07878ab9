/*
 * Judges addresses by scheme and host; a redirect is resolved first, so a relative target is
 * tested as the full address it leads to.
 */
#include "updateaddress.h"

#include "webaddress.h"

namespace UpdateAddress {

bool isPermitted(const QUrl &url)
{
    return isHttpsOrLoopback(url);
}

bool isPermittedRedirect(const QUrl &from, const QUrl &to)
{
    const QUrl target = from.resolved(to);
    if (!isPermitted(target))
        return false;
    const bool fromSecure = from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const bool toSecure = target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    // From loopback http either scheme passes.
    return !fromSecure || toSecure;
}

} // namespace UpdateAddress
