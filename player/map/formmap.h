#pragma once

#include "globaldefs.h"
#include "videoinfo.h"

#include <QString>
#include <QUrl>
#include <QVector>
#include <QWidget>

class QHBoxLayout;
class QWebEnginePage;
class QWebEngineView;

namespace Ui {
class FormMap;
}

// The map panel: an embedded web view showing the map page ":/GoogleMap.html",
// driven only by short scripts. It draws the track of the loaded file or trip
// with start and end markers and moves the heading arrow along it once per
// second. Only numbers we have checked ever reach a script; any other position
// text counts as a missing position. The page (and with it the web engine)
// starts once the window holding the panel is on screen, or at the panel's
// first script, whichever comes first.
class FormMap : public QWidget
{
    Q_OBJECT

public:
    // Shows the page with the map service's loader of this build.
    explicit FormMap(QWidget *parent = nullptr);
    // Shows the page with another script in place of the map service's loader
    // (the local stand-in of the tests, for example); an empty address means
    // there is no map service: the page shows missingKeyNotice().
    FormMap(const QUrl &mapsLoader, QWidget *parent);
    ~FormMap() override;

    QWebEngineView *webView = nullptr;

    void setGoogleData(QVector<VideoInfo_t> &vi);
    void setGooglePlaybackData(QVector<PlaybackInfo_t> &vi);
    void clearMapMarker();
    void setMapMarker(VideoInfo_t vi, QString icon, int flag);
    void setPlaybackMapMarker(PlaybackInfo_t vi, QString icon, int flag);
    void changeGoogleMapStyle(VexaPlayer_Style style);
    int getMapType() const { return mapType; }
    void initMapStyle();

    // Great-circle distance in metres between two positions in degrees.
    static double distanceBetween(double lat1, double lon1, double lat2, double lon2);
    // The page text with the loader script element pointing at `mapsLoader`;
    // for an empty address, without a loader and with the notice shown.
    static QString pageText(const QUrl &mapsLoader);
    // What the map area says in a build without a map service key, when the
    // service refuses the key and when its script cannot be loaded; in the
    // language chosen.
    static QString missingKeyNotice();
    static QString refusedKeyNotice();
    static QString loaderFailedNotice();
    // The notices of a page already shown follow a language change.
    void initText();
    // The map service's loader address of this build, key included.
    static QUrl productLoader();

signals:
    void distanceTotalLengthTrigger(double distance);

public slots:
    void setData(QVector<VideoInfo_t> &vi);
    void infoChanged(VideoInfo_t vi);
    void infoPlaybackChanged(PlaybackInfo_t vi);
    void changeMap(Map_e map);
    void clearMapAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // Hands one script to the page; results are never read.
    virtual void runScript(const QString &script);

private slots:
    void onGoogleLoadFinished(bool ok);
    void onGoogleLoadStarted();

private:
    Ui::FormMap *ui;
    QHBoxLayout *mapLayout = nullptr;
    QWebEnginePage *mapPage = nullptr;
    int mapType = GoogleMap;
    bool googleLoaded = false;
    QVector<VideoInfo_t> mediaInfo;
    QVector<PlaybackInfo_t> playbackInfo;
    int mapStyle = 0;
    QString lastLatitude = QStringLiteral("0.0");
    QString lastLongitude = QStringLiteral("0.0");
    QUrl mapsLoader;

    void sendDefaultArrow();
    // Starts the web engine and loads the page, once.
    void startPage();
    void startPageWhenShown();
};
