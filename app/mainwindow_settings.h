#pragma once

// Small helpers the main window's source files share: the menu selection mark
// and reading a stored setting as a number.

#include <QHash>
#include <QIcon>
#include <QString>

#include "vexa_global.h"

namespace mainwindow {

// The mark in front of a chosen menu entry, or the empty space of the same size.
inline QIcon markIcon(bool chosen)
{
    return QIcon(chosen ? QStringLiteral(":/image/menubarMark")
                        : QStringLiteral(":/image/menubarMarkSpacing"));
}

// The value of one settings key as a number; text that is no number reads 0.
// False when the key is not stored.
inline bool settingValue(const QString &key, int &value)
{
    const auto it = VEXA_global::Parameter_Hash.constFind(key);
    if (it == VEXA_global::Parameter_Hash.constEnd())
        return false;
    bool ok = false;
    value = it.value().toInt(&ok, 10);
    if (!ok)
        value = 0;
    return true;
}

} // namespace mainwindow
