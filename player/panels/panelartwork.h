#pragma once

#include <QString>

// Artwork is addressed without a file extension (style folder + base name);
// the resources hold the pictures with their suffix. Returns the first of
// `path`, `path`.svg and `path`.png that exists, or `path` itself when none
// does (loading it then simply fails and the caller draws nothing).
QString panelArtworkFile(const QString &path);
