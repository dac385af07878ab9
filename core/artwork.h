#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// Artwork is addressed without a file extension, e.g.
// ":/image/ZENTROKStyle/playbar_play"; the resources hold the picture with its
// extension (mostly ".svg"). These helpers complete the name.

// The path of the picture `base` names: `base` itself when it exists as given,
// otherwise `base` followed by the first of ".svg", ".png", ".gif", ".ico" and
// ".jpg" that exists. Empty when there is no such picture.
QString artworkPath(const QString &base);

// The picture at its natural size, or drawn at `size` when that is valid
// (vector pictures are rendered at that size, not scaled). Null when missing.
QPixmap artworkPixmap(const QString &base, const QSize &size = QSize());

// An icon of the picture; vector pictures stay sharp at every icon size.
// Null when missing.
QIcon artworkIcon(const QString &base);
