#pragma once

// Messages that name a path are fitted to their place: a path too long for it (a long
// temporary folder is enough) is shortened in its middle around one "…", keeping where
// it starts and the file or folder it ends in. Tests compare such a message with the
// path as it shows it, so that they pass whatever the temporary folder's path.

#include <QChar>
#include <QLabel>
#include <QString>
#include <QStringList>

// Whether `shown` is `whole`, a sentence naming `path` once, with the path as a message
// shows it: whole, or shortened in its middle.
inline bool namesPathAsShown(const QString &shown, const QString &whole, const QString &path)
{
    if (shown == whole)
        return true;
    const int at = whole.indexOf(path);
    if (path.isEmpty() || at < 0 || whole.indexOf(path, at + 1) >= 0)
        return false;
    const QString before = whole.left(at);
    const QString after = whole.mid(at + path.size());
    if (shown.size() < before.size() + after.size() || !shown.startsWith(before) || !shown.endsWith(after))
        return false;
    const QStringList ends =
        shown.mid(before.size(), shown.size() - before.size() - after.size()).split(QChar(0x2026));
    return ends.size() == 2 && !ends.at(0).isEmpty() && !ends.at(1).isEmpty() &&
           path.startsWith(ends.at(0)) && path.endsWith(ends.at(1));
}

// The sentence a label that shortens its text tells: the text where it is whole, else the
// whole sentence of its tooltip, whose start and end the text keeps around one "…".
inline QString toldSentence(const QLabel *label)
{
    const QString whole = label->toolTip();
    const QStringList ends = label->text().split(QChar(0x2026));
    if (whole.isEmpty() || ends.size() != 2 || !whole.startsWith(ends.at(0)) || !whole.endsWith(ends.at(1)))
        return label->text();
    return whole;
}
