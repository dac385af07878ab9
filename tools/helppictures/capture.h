#pragma once

// Drives the player's own windows on the demo card and grabs them, per
// language, with the places of the things the pictures point at.
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

class MainWindow;

// One grabbed window (or part of one) and named places in it, in the
// picture's pixels.
struct Shot {
    QImage image;
    QHash<QString, QRectF> marks;

    QRectF mark(const QString &name) const;
    // The part `area` of the picture, with the marks moved into it.
    Shot cropped(const QRectF &area) const;
};

// Everything one language's picture is drawn from.
struct Captures {
    Shot browser;                  // the Add browser on the card's folder, files selected
    Shot main;                     // main window: front and rear playing, paused
    Shot edit;                     // main window in edit mode with a range set
    Shot grouped;                  // main window, two files of one drive selected
    Shot shareMenu;                // the Share menu, opened
    QHash<QString, QString> words; // texts of the windows, by name
};

class HelpCapture
{
public:
    // `card` is the demo card folder (its DCIM/Movie holds the files);
    // `work` holds the settings folder.
    HelpCapture(const QString &card, const QString &work);
    ~HelpCapture();

    // Opens the main window and waits for its map page. False on failure,
    // with the reason in error().
    bool start();
    // Switches the windows to a language (0 to 10) through the Language menu
    // and grabs everything in it.
    bool capture(int lang, Captures &out);
    QString error() const { return problem; }

private:
    bool addCardFiles();
    bool showPlayback();
    void holdAtPausePosition();
    Shot grabMain();
    Shot grabBrowser();
    Shot grabEditMode();
    Shot grabGrouped();
    Shot grabShareMenu();
    QRectF inWindow(const QWidget *widget) const;
    QHash<QString, QRectF> mapMarks();
    QHash<QString, QRectF> waitForMap();

    QString cardFolder;
    QString workFolder;
    MainWindow *window = nullptr;
    bool filesAdded = false;
    QString problem;
};

// Runs the event loop until `done` is true or `ms` milliseconds have passed.
bool waitUntil(const std::function<bool()> &done, int ms);
void pumpEvents(int ms);
