/*
 * Shows a web page as a map and drives it with short scripts: a track or trip as a line with start
 * and end markers, and an arrow for the current position. The page text comes from a resource, is
 * filled with the notices and the loader address, and goes to the web view when startPage() first
 * runs. Scripts pass through runScript(), which starts the page if need be. googleLoaded decides
 * whether a list is drawn at once or kept, and onGoogleLoadFinished() draws the kept file track.
 * lastLatitude and lastLongitude carry the arrow's position from the drawn track to infoChanged(),
 * which animates from there.
 */
#include "formmap.h"

#include "mapsconfig.h"
#include "ui_formmap.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QTimer>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWindow>

#include <cmath>

Q_LOGGING_CATEGORY(lcMap, "zentrok.map")

namespace {

const QString pageAddress = QStringLiteral("qrc:/GoogleMap.html");
const QString pageResource = QStringLiteral(":/GoogleMap.html");
const QString loaderPlaceholder = QStringLiteral("@MAPS_LOADER@");
const QString noticePlaceholder = QStringLiteral("@MAPS_NOTICE@");
const QString loaderStart = QStringLiteral("<!-- loader -->");
const QString loaderEnd = QStringLiteral("<!-- /loader -->");

// The page's own default centre; every missing position is shown there.
const QString defaultLatitude = QStringLiteral("34.146343");
const QString defaultLongitude = QStringLiteral("-118.145064");

const QString styleFolder = QStringLiteral(":/image/ZENTROKStyle/");
const QString startIcon = QStringLiteral("map_start.svg");
const QString endIcon = QStringLiteral("map_final.svg");

const QString arrowTemplate = QStringLiteral(" setArrow({lat: %1, lng: %2},%3); ");
const QString pointTemplate = QStringLiteral("{lat: %1, lng: %2},");
const QString startMarkerTemplate = QStringLiteral(" setStartMarker({lat: %1, lng: %2},%3); ");
const QString endMarkerTemplate = QStringLiteral(" setEndMarker({lat: %1, lng: %2},%3); ");
const QString animationTemplate =
    QStringLiteral(" setArrowAnimation({lat: %1, lng: %2},{lat: %3, lng: %4},%5); ");

// A text put between single quotes of a script inside the page: quotes and
// backslashes escaped, nothing that could end the script element or the line.
QString scriptText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // The text a<'b' becomes a\x3c\'b\', which the script reads back unchanged. Line breaks
        // are the exception: they turn into spaces.
        if (c == QLatin1Char('\\') || c == QLatin1Char('\'') || c == QLatin1Char('"'))
            out += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('<'))
            out += QLatin1String("\\x3c");
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028) || c == QChar(0x2029))
            out += QLatin1Char(' ');
        else
            out += c;
    }
    return out;
}

// A text that reads as a finite number; only such texts are put into scripts.
bool isNumberText(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

// The number a text reads as; anything that is not a number reads as 0.
double numberOf(const QString &text)
{
    return isNumberText(text) ? text.toDouble() : 0.0;
}

// Text that is not a number counts as 0 here, so two empty texts are "both zero" as well.
bool bothZero(const QString &latitude, const QString &longitude)
{
    return numberOf(latitude) == 0.0 && numberOf(longitude) == 0.0;
}

bool bothNumbers(const QString &latitude, const QString &longitude)
{
    return isNumberText(latitude) && isNumberText(longitude);
}

// A heading or rotation for a script: a number, or 0 for anything else.
QString rotationText(const QString &text)
{
    return isNumberText(text) ? text : QStringLiteral("0");
}

// A script string literal holding `text`.
QString quoted(QString text)
{
    // Backslashes are doubled first; done later, this step would also double the ones added in
    // front of quotes and break the literal.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString iconAddress(const QString &name)
{
    return QStringLiteral("qrc%1").arg(styleFolder + name);
}

// Copies the position both as text and as numbers: the text is drawn, the numbers are measured. A
// gap filled from its neighbour therefore adds no distance.
void copyPosition(VideoInfo_t &to, const VideoInfo_t &from)
{
    to.latitudeDec = from.latitudeDec;
    to.longitudeDec = from.longitudeDec;
    to.latitude = from.latitude;
    to.longitude = from.longitude;
}

} // namespace

// The key of the build decides the page: with one, the loader address is built from it; without
// one, an empty address makes pageText() show the notice.
FormMap::FormMap(QWidget *parent)
    : FormMap(qstrlen(ZENTROK_MAPS_API_KEY) > 0 ? productLoader() : QUrl(), parent)
{
    if (qstrlen(ZENTROK_MAPS_API_KEY) == 0)
        qCDebug(lcMap) << "no map service key configured (ZENTROK_MAPS_API_KEY): the map area shows a notice";
}

FormMap::FormMap(const QUrl &loader, QWidget *parent)
    : QWidget(parent), ui(new Ui::FormMap), mapsLoader(loader)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);

    mapLayout = new QHBoxLayout(this);
    mapLayout->setContentsMargins(0, 0, 0, 0);

    // The view has no parent until initMapStyle() puts it into the layout, so the destructor
    // deletes it itself, which also covers a panel whose page never started.
    webView = new QWebEngineView();
    connect(webView, &QWebEngineView::loadFinished, this, &FormMap::onGoogleLoadFinished);
    connect(webView, &QWebEngineView::loadStarted, this, &FormMap::onGoogleLoadStarted);
    googleLoaded = false;

    // The web engine takes some 50 ms to start; the window the panel sits in
    // shows first. The page starts once that window is on screen (or at the
    // panel's first use, whichever comes first).
    QTimer::singleShot(0, this, &FormMap::startPageWhenShown);
}

void FormMap::startPageWhenShown()
{
    if (mapPage)
        return;
    QWindow *shown = window()->windowHandle();
    // Only a window that is visible but not yet exposed is worth waiting for. With a hidden window
    // or one without a native handle, the page starts right away.
    if (window()->isVisible() && shown && !shown->isExposed()) {
        shown->installEventFilter(this);
        // A window that never comes on screen (started minimised) gets its
        // page a little later all the same.
        QTimer::singleShot(2000, this, &FormMap::startPage);
        return;
    }
    startPage();
}

bool FormMap::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && watched == window()->windowHandle() &&
        window()->windowHandle()->isExposed()) {
        // One exposure is enough, so the filter goes. The event is still passed on below, as the
        // window needs it to paint.
        watched->removeEventFilter(this);
        // After the window's first paint, which this exposure starts.
        QTimer::singleShot(0, this, &FormMap::startPage);
    }
    return QWidget::eventFilter(watched, event);
}

void FormMap::startPage()
{
    // The exposure, the two-second timer and the first script may each ask for the page; the first
    // one makes it and the others end here.
    if (mapPage)
        return;
    QWebEngineSettings *settings = QWebEngineProfile::defaultProfile()->settings();
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
    // mapPage must be set before initMapStyle() runs: that method calls startPage() when there is
    // no page, and the two would otherwise call each other without end.
    mapPage = new QWebEnginePage(this);
    initMapStyle();
}

FormMap::~FormMap()
{
    // The view goes first: it must not outlive the page it shows.
    delete webView;
    webView = nullptr;
    delete ui;
}

QUrl FormMap::productLoader()
{
    QUrl loader(QString::fromUtf8(ZENTROK_MAPS_LOADER_URL));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("key"), QString::fromUtf8(ZENTROK_MAPS_API_KEY));
    query.addQueryItem(QStringLiteral("libraries"), QStringLiteral("drawing"));
    // The map script calls the page function named here once it has loaded; changeGoogleMapStyle()
    // calls the same function.
    query.addQueryItem(QStringLiteral("callback"), QStringLiteral("initialize"));
    loader.setQuery(query);
    return loader;
}

QString FormMap::missingKeyNotice()
{
    return tr("Map unavailable: no Google Maps key was set when the player was built.");
}

QString FormMap::refusedKeyNotice()
{
    return tr("Map unavailable: the Google Maps key set when the player was built was refused.");
}

QString FormMap::loaderFailedNotice()
{
    return tr("Map unavailable: the map script could not be loaded.");
}

void FormMap::initText()
{
    // A page that has not started needs no update, since pageText() fills in the notices in the
    // language current at that time.
    if (!mapPage)
        return;
    // The three texts go in with one arg() call, so a percent sign followed by a digit in a
    // translation is not taken for a placeholder.
    runScript(QStringLiteral("if (window.setMapNotices) setMapNotices('%1', '%2', '%3');")
                  .arg(scriptText(missingKeyNotice()), scriptText(refusedKeyNotice()),
                       scriptText(loaderFailedNotice())));
}

QString FormMap::pageText(const QUrl &loader)
{
    QFile file(pageResource);
    // An empty result tells initMapStyle() that the resource could not be read; it then loads the
    // page address directly.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("@MAPS_NOTICE_MISSING@"), scriptText(missingKeyNotice()));
    text.replace(QStringLiteral("@MAPS_NOTICE_REFUSED@"), scriptText(refusedKeyNotice()));
    text.replace(QStringLiteral("@MAPS_NOTICE_UNLOADED@"), scriptText(loaderFailedNotice()));
    if (loader.isEmpty()) {
        // No map service: no loader, the notice in its place.
        const int from = text.indexOf(loaderStart);
        const int to = text.indexOf(loaderEnd);
        // Both markers must be present and in order. The cut includes them: with from = 100, to =
        // 180 and an end marker of 16 characters, 96 characters go.
        if (from >= 0 && to > from)
            text.remove(from, to + loaderEnd.size() - from);
        text.replace(noticePlaceholder, QStringLiteral("missing"));
    } else {
        text.replace(noticePlaceholder, QString());
        // The address lands in the page's markup, so the & between its query items has to be
        // written as an entity.
        text.replace(loaderPlaceholder, loader.toString(QUrl::FullyEncoded).toHtmlEscaped());
    }
    return text;
}

void FormMap::initMapStyle()
{
    if (!mapPage) {
        startPage(); // makes the page, then comes back here
        return;
    }
    const QString text = pageText(mapsLoader);
    if (text.isEmpty()) {
        qCWarning(lcMap) << "map page resource is missing";
        mapPage->load(QUrl(pageAddress));
    } else {
        // The page is served from its resource address with the loader filled in.
        mapPage->setHtml(text, QUrl(pageAddress));
    }
    webView->setPage(mapPage);
    mapLayout->addWidget(webView);
    webView->show();
    mapType = GoogleMap;
}

// Nothing is painted here; the web view covers the panel through a layout without margins.
void FormMap::paintEvent(QPaintEvent *) {}

void FormMap::resizeEvent(QResizeEvent *) {}

// Starting the page first guarantees that mapPage is set. Being virtual, this is the one place
// where a subclass can take over the scripts.
void FormMap::runScript(const QString &script)
{
    startPage();
    mapPage->runJavaScript(script);
}

void FormMap::sendDefaultArrow()
{
    runScript(arrowTemplate.arg(defaultLatitude, defaultLongitude, QStringLiteral("0")));
}

// Haversine formula: k turns degrees into radians, and the angle between the points is multiplied
// by the earth's equatorial radius in metres. One degree of longitude on the equator gives
// 0.0174533 * 6378137, about 111319 m.
double FormMap::distanceBetween(double lat1, double lon1, double lat2, double lon2)
{
    const double k = 0.017453292519943295;
    const double phi1 = lat2 * k;
    const double phi2 = lat1 * k;
    const double dPhi = std::fabs(phi1 - phi2);
    const double dLambda = std::fabs(lon2 * k - lon1 * k);
    const double sinPhi = std::sin(dPhi / 2);
    const double sinLambda = std::sin(dLambda / 2);
    const double a = sinPhi * sinPhi + std::cos(phi1) * std::cos(phi2) * sinLambda * sinLambda;
    // Rounding can lift a just above 1 for opposite points, and asin() would then return NaN; the
    // limit prevents that.
    return 2 * std::asin(std::sqrt(std::min(a, 1.0))) * 6378137.0;
}

void FormMap::setData(QVector<VideoInfo_t> &vi)
{
    setGoogleData(vi);
}

// Draws a file's track and reports its length. Missing positions are filled in directly in the
// list passed, so a caller sees them changed when the page is ready. While the page loads, a copy
// is kept instead, and neither drawing nor distanceTotalLengthTrigger() happens until it has
// loaded.
void FormMap::setGoogleData(QVector<VideoInfo_t> &vi)
{
    if (vi.isEmpty()) {
        // Dropping the kept list matters while the page is still loading: otherwise the old track
        // would appear when loading finishes.
        mediaInfo.clear();
        clearMapMarker();
        runScript(QStringLiteral(" deletePolyLines()"));
        sendDefaultArrow();
        return;
    }
    if (!googleLoaded) {
        mediaInfo = vi;
        return;
    }

    // A track that starts without a fix starts at its first fixed position.
    if (bothZero(vi[0].latitudeDec, vi[0].longitudeDec)) {
        // Only the first sample is set here; the loop below carries it forward. Latitudes 0, 0,
        // 34.1, 34.2 (longitudes alike) become 34.1, 34.1, 34.1, 34.2.
        for (int i = 1; i < vi.size(); ++i) {
            if (numberOf(vi[i].latitudeDec) != 0.0 && numberOf(vi[i].longitudeDec) != 0.0) {
                copyPosition(vi[0], vi[i]);
                break;
            }
        }
    }

    double distance = 0.0;
    QString points = QStringLiteral("var points = [");
    points.reserve(vi.size() * 40 + 64);
    for (int i = 0; i < vi.size(); ++i) {
        VideoInfo_t &sample = vi[i];
        const bool missing =
            (sample.latitudeDec == QLatin1String("0") && sample.longitudeDec == QLatin1String("0")) ||
            !bothNumbers(sample.latitudeDec, sample.longitudeDec);
        if (missing) {
            // The loop runs forward, so the previous sample has already been filled in, and a run
            // of gaps stays at the last known position.
            const VideoInfo_t *previous = i > 0 ? &vi[i - 1] : nullptr;
            if (previous &&
                (numberOf(previous->latitudeDec) != 0.0 || numberOf(previous->longitudeDec) != 0.0)) {
                copyPosition(sample, *previous);
            } else {
                sample.latitudeDec = defaultLatitude;
                sample.longitudeDec = defaultLongitude;
            }
        }
        if (i > 0) {
            const double leg =
                distanceBetween(vi[i - 1].latitude, vi[i - 1].longitude, sample.latitude, sample.longitude);
            // One leg that is not finite would turn the whole sum into NaN or infinity, so it is
            // left out.
            if (std::isfinite(leg))
                distance += leg;
        }
        points += pointTemplate.arg(sample.latitudeDec, sample.longitudeDec);
    }
    // Each point ends with a comma; the last one is cut off before the bracket closes the array.
    // The list is not empty here, so there is always a comma to cut.
    points.chop(1);
    points += QStringLiteral("]; ");
    points += QStringLiteral(" setPolyLine(points); ");

    // The arrow's next animation starts from the beginning of this track, not from where the
    // previous one left it.
    lastLatitude = vi.first().latitudeDec;
    lastLongitude = vi.first().longitudeDec;

    runScript(points);
    // Old markers are cleared before the new ones are set; the other way round, the new ones would
    // be removed as well.
    clearMapMarker();
    setMapMarker(vi.first(), iconAddress(startIcon), 0);
    setMapMarker(vi.last(), iconAddress(endIcon), 1);
    emit distanceTotalLengthTrigger(distance);
}

// Does for a trip list what setGoogleData() does for a file, including filling gaps in the
// caller's list, but measures no distance and leaves the arrow's last position alone.
void FormMap::setGooglePlaybackData(QVector<PlaybackInfo_t> &vi)
{
    if (vi.isEmpty()) {
        playbackInfo.clear();
        clearMapMarker();
        runScript(QStringLiteral(" deletePolyLines()"));
        sendDefaultArrow();
        return;
    }
    if (!googleLoaded) {
        // Kept, but a trip list is never drawn once the page is ready.
        playbackInfo = vi;
        return;
    }

    // Zeros are compared as numbers, so "0.0" counts as missing just like "0".
    const auto missing = [](const PlaybackInfo_t &p) {
        return bothZero(p.latitudeDec, p.longitudeDec) || !bothNumbers(p.latitudeDec, p.longitudeDec);
    };

    if (bothZero(vi[0].latitudeDec, vi[0].longitudeDec)) {
        for (int i = 1; i < vi.size(); ++i) {
            if (numberOf(vi[i].latitudeDec) != 0.0 && numberOf(vi[i].longitudeDec) != 0.0) {
                vi[0].latitudeDec = vi[i].latitudeDec;
                vi[0].longitudeDec = vi[i].longitudeDec;
                break;
            }
        }
    }

    QString points = QStringLiteral("var points = [");
    points.reserve(vi.size() * 40 + 64);
    for (int i = 0; i < vi.size(); ++i) {
        PlaybackInfo_t &sample = vi[i];
        if (missing(sample)) {
            if (i > 0 && !bothZero(vi[i - 1].latitudeDec, vi[i - 1].longitudeDec)) {
                sample.latitudeDec = vi[i - 1].latitudeDec;
                sample.longitudeDec = vi[i - 1].longitudeDec;
            } else {
                sample.latitudeDec = defaultLatitude;
                sample.longitudeDec = defaultLongitude;
            }
        }
        points += pointTemplate.arg(sample.latitudeDec, sample.longitudeDec);
    }
    points.chop(1);
    points += QStringLiteral("]; ");
    points += QStringLiteral(" setPolyLine(points); ");

    runScript(points);
    clearMapMarker();
    setPlaybackMapMarker(vi.first(), iconAddress(startIcon), 0);
    setPlaybackMapMarker(vi.last(), iconAddress(endIcon), 1);
}

// Moves the arrow from its last position to the new one. An empty coordinate is ignored, while a
// zero pair or a text that is not a number sends the arrow to the default centre.
void FormMap::infoChanged(VideoInfo_t vi)
{
    if (vi.latitudeDec.isEmpty() || vi.longitudeDec.isEmpty())
        return;
    if (bothZero(vi.latitudeDec, vi.longitudeDec) || !bothNumbers(vi.latitudeDec, vi.longitudeDec)) {
        vi.latitudeDec = defaultLatitude;
        vi.longitudeDec = defaultLongitude;
    }
    // The texts are compared, not the numbers: "34.10" after "34.1" still counts as a move.
    if (vi.latitudeDec == lastLatitude && vi.longitudeDec == lastLongitude)
        return;

    // The arrow's last target was drawn by us, so it is a number or the default.
    const QString script = animationTemplate.arg(lastLatitude, lastLongitude, vi.latitudeDec, vi.longitudeDec,
                                                 rotationText(vi.heading));
    // Stored only after the script text is built, which needs the old position as its starting
    // point.
    lastLatitude = vi.latitudeDec;
    lastLongitude = vi.longitudeDec;
    runScript(script);
}

// Places the arrow directly, without animation, and does not touch the last position infoChanged()
// works from.
void FormMap::infoPlaybackChanged(PlaybackInfo_t vi)
{
    if (vi.latitudeDec.isEmpty() || vi.longitudeDec.isEmpty())
        return;
    if (bothZero(vi.latitudeDec, vi.longitudeDec) || !bothNumbers(vi.latitudeDec, vi.longitudeDec)) {
        vi.latitudeDec = defaultLatitude;
        vi.longitudeDec = defaultLongitude;
    }
    QString heading = vi.heading;
    // The heading must end in its sign: "270°" gives 270, but a bare "270" would give 27. An empty
    // heading ends up as 0.
    heading.chop(1); // the degree sign
    runScript(arrowTemplate.arg(vi.latitudeDec, vi.longitudeDec, rotationText(heading)));
}

void FormMap::clearMapAll()
{
    // The default arrow is sent after the clearing so that it is not removed with the rest.
    runScript(QStringLiteral(" clearMapAll(); "));
    sendDefaultArrow();
}

void FormMap::clearMapMarker()
{
    runScript(QStringLiteral(" clearMarker(); "));
}

void FormMap::setMapMarker(VideoInfo_t vi, QString icon, int flag)
{
    if (!bothNumbers(vi.latitudeDec, vi.longitudeDec)) {
        vi.latitudeDec = defaultLatitude;
        vi.longitudeDec = defaultLongitude;
    }
    // Flag 0 picks the start marker, any other value the end marker. The templates have no quotes
    // around the icon; quoted() supplies them.
    const QString &markerTemplate = flag == 0 ? startMarkerTemplate : endMarkerTemplate;
    runScript(markerTemplate.arg(vi.latitudeDec, vi.longitudeDec, quoted(icon)));
}

void FormMap::setPlaybackMapMarker(PlaybackInfo_t vi, QString icon, int flag)
{
    if (!bothNumbers(vi.latitudeDec, vi.longitudeDec)) {
        vi.latitudeDec = defaultLatitude;
        vi.longitudeDec = defaultLongitude;
    }
    const QString &markerTemplate = flag == 0 ? startMarkerTemplate : endMarkerTemplate;
    runScript(markerTemplate.arg(vi.latitudeDec, vi.longitudeDec, quoted(icon)));
}

void FormMap::changeGoogleMapStyle(VexaPlayer_Style style)
{
    // The page knows two styles, so every style other than 0 is sent as 1.
    mapStyle = style == 0 ? 0 : 1;
    runScript(QStringLiteral(" initialize(%1); ").arg(mapStyle));
}

void FormMap::changeMap(Map_e map)
{
    // No second map view is built here: a request for one leaves the web map shown.
    if (map == GoogleMap) {
        webView->show();
        mapType = GoogleMap;
    }
}

// Draws the file track kept while the page was loading. With none kept, the empty list clears the
// map and shows the default arrow. After a failure, lists that arrive go on being kept.
void FormMap::onGoogleLoadFinished(bool ok)
{
    googleLoaded = ok;
    if (!ok) {
        qCWarning(lcMap) << "map page failed to load";
        return;
    }
    setGoogleData(mediaInfo);
}

void FormMap::onGoogleLoadStarted()
{
    // From here until loading finishes, a list is kept instead of being sent to a page that cannot
    // take it yet.
    googleLoaded = false;
}
