#pragma once

// Lays out one language's instruction picture from the grabbed windows: three
// sections starting at row 0 and at the language's offsets 2 and 3, each with
// numbered steps, pictures with numbered marks and the texts that explain
// them.
#include "capture.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

// The picture texts, one column per language (texts.tsv in the resources).
class HelpTexts
{
public:
    bool load(const QString &path);
    void setLanguage(int lang) { column = lang; }
    // The text of `key` in the current language (English when it is missing).
    QString t(const QString &key) const;
    QStringList missing() const;

private:
    QHash<QString, QStringList> rows;
    int column = 0;
};

struct PictureLayout {
    int width = 1004;
    // The part the help window shows at its normal size without scrolling
    // sideways: all content stays within it.
    int readableWidth = 800;
    int height = 9272;
    int offset2 = 0; // first row of section 2
    int offset3 = 0; // first row of section 3
};

// Draws the picture; false when a section's content does not fit above the
// next section (the reason in `error`).
bool composePicture(const Captures &captures, const HelpTexts &texts, const PictureLayout &layout,
                    QImage &out, QString &error);
