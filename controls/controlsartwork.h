#pragma once

#include <QString>

// Artwork names carry no extension (":/image/ZENTROKStyle/playbar_play").
// Returns the name completed with the first suffix that exists (".svg", then
// ".png"), or the name unchanged when no picture is there, so that a missing
// picture simply draws nothing.
QString controlsArtworkPath(const QString &base);
