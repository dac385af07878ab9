// The scripts the map panel sends for sample lists, trip lists and single samples.
#include "maptestsupport.h"

namespace {

// Checks the exact text and order of the scripts FormMap hands to its page, by recording them in
// RecordingFormMap and comparing whole lists. Tests that need a ready page take it from
// loadedMap(), whose record starts empty, then feed it sample lists, trip lists or single points.
// Helpers build the expected scripts from the same "lat,lng" pairs that serve as input. Lists go
// in by reference, so repaired positions are also read back from the caller's list. Requests that
// would leave the machine are blocked, and none may have been recorded by the end.
const QString startIcon = QStringLiteral("\"qrc:/image/ZENTROKStyle/map_start.svg\"");
const QString endIcon = QStringLiteral("\"qrc:/image/ZENTROKStyle/map_final.svg\"");
// What is sent when there is no usable position: the default centre with heading 0. The spaces
// belong to the expected text, as scripts are compared character by character.
const QString defaultArrow = QStringLiteral(" setArrow({lat: 34.146343, lng: -118.145064},0); ");

// Sets just the decimal texts and the heading. Trip headings carry a degree sign, which the panel
// has to drop before the value goes into a script.
PlaybackInfo_t tripPoint(const QString &lat, const QString &lng,
                         const QString &heading = QStringLiteral("0°"))
{
    PlaybackInfo_t p;
    p.latitudeDec = lat;
    p.longitudeDec = lng;
    p.heading = heading;
    return p;
}

// "lat,lng" pairs as a list, e.g. "24.5,121.25".
QVector<VideoInfo_t> samples(const QStringList &pairs)
{
    QVector<VideoInfo_t> list;
    // A pair with nothing after the comma, such as "24.5,", gives an empty longitude, which stands
    // for a missing position.
    for (const QString &pair : pairs)
        list << sample(pair.section(',', 0, 0), pair.section(',', 1, 1));
    return list;
}

QStringList positions(const QVector<VideoInfo_t> &list)
{
    QStringList out;
    for (const VideoInfo_t &s : list)
        out << s.latitudeDec + ',' + s.longitudeDec;
    return out;
}

QString trackScript(const QStringList &pairs)
{
    QStringList points;
    for (const QString &pair : pairs)
        points << QStringLiteral("{lat: %1, lng: %2}").arg(pair.section(',', 0, 0), pair.section(',', 1, 1));
    return "var points = [" + points.join(',') + "];  setPolyLine(points); ";
}

// Old markers are cleared first, then start and end are set; for a one-point track both get the
// same pair.
QStringList markerScripts(const QString &first, const QString &last)
{
    return {QStringLiteral(" clearMarker(); "),
            QStringLiteral(" setStartMarker({lat: %1, lng: %2},%3); ")
                .arg(first.section(',', 0, 0), first.section(',', 1, 1), startIcon),
            QStringLiteral(" setEndMarker({lat: %1, lng: %2},%3); ")
                .arg(last.section(',', 0, 0), last.section(',', 1, 1), endIcon)};
}

// Emits a sample list by reference, like the player does.
class ListEmitter : public QObject
{
    Q_OBJECT
signals:
    // The reference is not const: with direct connections the receivers share the emitter's list,
    // so one slot can fill it for those called after it.
    void MediaChanged(QVector<VideoInfo_t> &vi);
};

} // namespace

class TstFormMap : public QObject
{
    Q_OBJECT

    LocalOnlyInterceptor interceptor;

    // Gives null when the load fails, so callers check it before use. Scripts sent during loading
    // are dropped from the record, which leaves just what the test itself causes.
    std::unique_ptr<RecordingFormMap> loadedMap()
    {
        auto map = std::make_unique<RecordingFormMap>();
        if (!waitForLoad(*map))
            return nullptr;
        map->scripts.clear();
        return map;
    }

private slots:
    void initTestCase() { QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(&interceptor); }

    void cleanupTestCase()
    {
        // The one interceptor gathers refusals over the whole run, so a request made in an earlier
        // test shows up here.
        QCOMPARE(interceptor.refused(), QStringList());
        // The profile holds a plain pointer to a member of this object, so it is taken back before
        // the object goes.
        QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(nullptr);
    }

    void emptyListClearsBeforeAndAfterLoad()
    {
        RecordingFormMap map;
        QSignalSpy distance(&map, &FormMap::distanceTotalLengthTrigger);
        const QStringList clearing{QStringLiteral(" clearMarker(); "), QStringLiteral(" deletePolyLines()"),
                                   defaultArrow};

        QVector<VideoInfo_t> empty;
        // The clearing scripts are sent at once, although the page has not loaded yet.
        map.setGoogleData(empty);
        QCOMPARE(map.scripts, clearing);

        // The held list is the empty one: the load clears the page once more.
        map.scripts.clear();
        QVERIFY(waitForLoad(map));
        QCOMPARE(map.scripts, clearing);
        QCOMPARE(distance.count(), 0);
    }

    void sampleListTrack_data()
    {
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QStringList>("drawn");
        QTest::addColumn<double>("distance");

        // One point still gives a track script and both markers, and a distance of 0 is reported
        // rather than nothing.
        QTest::newRow("one sample") << QStringList{"24.5,121.25"} << QStringList{"24.5,121.25"} << 0.0;
        // Leading gaps take the first fix that follows and add no length. What counts is the last
        // step: 0.1 degree of latitude in radians times the radius 6378137, about 11131.9.
        QTest::newRow("leading samples without fix")
            << QStringList{"0,0", "0,0", "24.5,121.25", "24.6,121.25"}
            << QStringList{"24.5,121.25", "24.5,121.25", "24.5,121.25", "24.6,121.25"}
            << 0.1 * 0.017453292519943295 * 6378137.0;
        // With no fix to copy from, the entries take the default centre, so the distance stays 0.
        QTest::newRow("no fix at all")
            << QStringList{"0,0", "0,0", "0,0"}
            << QStringList{"34.146343,-118.145064", "34.146343,-118.145064", "34.146343,-118.145064"} << 0.0;
        // In a sample list 0.000000,0.000000 is kept as a real position, unlike the plain 0,0 of
        // the rows above.
        QTest::newRow("one degree along the equator, zero written with decimals")
            << QStringList{"0.000000,1.000000", "0.000000,0.000000"}
            << QStringList{"0.000000,1.000000", "0.000000,0.000000"} << 111319.49079327357;
        // The second pair splits into "1);alert(1" and "2". Neither that latitude nor the empty
        // longitude is a number, so both entries repeat the position before them and the text
        // stays out of the script.
        QTest::newRow("text that is not a number is a missing position")
            << QStringList{"24.5,121.25", "1);alert(1,2", "24.5,"}
            << QStringList{"24.5,121.25", "24.5,121.25", "24.5,121.25"} << 0.0;
    }

    void sampleListTrack()
    {
        QFETCH(QStringList, input);
        QFETCH(QStringList, drawn);
        QFETCH(double, distance);

        auto map = loadedMap();
        QVERIFY(map);
        QSignalSpy spy(map.get(), &FormMap::distanceTotalLengthTrigger);

        QVector<VideoInfo_t> list = samples(input);
        map->setGoogleData(list);

        // The track goes before the markers. The whole record is compared, so an additional script
        // fails the test too.
        QCOMPARE(map->scripts, QStringList{trackScript(drawn)} + markerScripts(drawn.first(), drawn.last()));
        QCOMPARE(positions(list), drawn); // repaired in the caller's own list
        QCOMPARE(spy.count(), 1);
        QVERIFY2(qAbs(spy.first().first().toDouble() - distance) < 1e-6,
                 qPrintable(QString::number(spy.first().first().toDouble(), 'g', 17)));
    }

    void laterReceiversSeeTheFilledList()
    {
        auto map = loadedMap();
        QVERIFY(map);
        ListEmitter player;
        QStringList seen;
        // Receivers run in the order they were connected, so the panel has filled the list by the
        // time the lambda reads it. With the two connects swapped, the lambda would still see 0,0.
        connect(&player, &ListEmitter::MediaChanged, map.get(), &FormMap::setData);
        connect(&player, &ListEmitter::MediaChanged, this,
                [&seen](QVector<VideoInfo_t> &vi) { seen = positions(vi); });

        QVector<VideoInfo_t> list = samples({"0,0", "24.5,121.25"});
        emit player.MediaChanged(list);
        QCOMPARE(seen, QStringList({"24.5,121.25", "24.5,121.25"}));
        // The numeric field is repaired together with the text.
        QCOMPARE(list[0].latitude, 24.5);
    }

    void listsHeldBeforeLoad()
    {
        RecordingFormMap map;
        QSignalSpy distance(&map, &FormMap::distanceTotalLengthTrigger);

        QVector<VideoInfo_t> first = samples({"10,20", "10,21"});
        QVector<VideoInfo_t> second = samples({"24.5,121.25", "24.6,121.25"});
        QVector<PlaybackInfo_t> trip{tripPoint("1", "2"), tripPoint("3", "4")};
        map.setGoogleData(first);
        map.setGoogleData(second);
        map.setGooglePlaybackData(trip);
        // Lists with entries are held without sending anything, unlike an empty one.
        QCOMPARE(map.scripts, QStringList());
        QCOMPARE(positions(second), QStringList({"24.5,121.25", "24.6,121.25"}));

        // Only the last sample list is drawn; the trip list never is.
        QVERIFY(waitForLoad(map));
        const QStringList drawn{"24.5,121.25", "24.6,121.25"};
        QCOMPARE(map.scripts, QStringList{trackScript(drawn)} + markerScripts(drawn.first(), drawn.last()));
        // The replaced list reports no distance: there is one signal, for the list that is drawn.
        QCOMPARE(distance.count(), 1);

        // The page really got the track.
        QTRY_COMPARE_WITH_TIMEOUT(
            evalJs(map.page(),
                   QStringLiteral("mapsStub.polylines.length ? mapsStub.polylines[0].path.getLength() "
                                  ": -1"))
                .toInt(),
            2, 60000);
    }

    void arrowPerSecond()
    {
        auto map = loadedMap();
        QVERIFY(map);
        QVector<VideoInfo_t> list = samples({"24.5,121.25", "24.6,121.3"});
        // The list's first position becomes the arrow's starting point, which is why the first
        // step below sends nothing.
        map->setGoogleData(list);
        map->scripts.clear();

        struct Step {
            VideoInfo_t sample;
            QString script; // empty: nothing is sent
        };
        const QString move = QStringLiteral(" setArrowAnimation({lat: %1, lng: %2},{lat: %3, lng: %4},%5); ");
        // The steps form a chain: a move starts where the last accepted sample left the arrow, so
        // their order matters. A new heading alone sends nothing. A sample with an empty
        // coordinate is ignored: 121.4 never appears, and the next move still starts at
        // 24.6,121.3. A 0,0 pair or a latitude that is not a number sends the arrow to the default
        // centre, and an unreadable heading becomes 0.
        const Step steps[] = {
            {sample("24.5", "121.25", "90"), QString()}, // the track's start: already there
            {sample("24.6", "121.3", "90"), move.arg("24.5", "121.25", "24.6", "121.3", "90")},
            {sample("24.6", "121.3", "95"), QString()},
            {sample("", "121.4"), QString()},
            {sample("24.7", ""), QString()},
            {sample("0", "0", "12.5"), move.arg("24.6", "121.3", "34.146343", "-118.145064", "12.5")},
            {sample("0.0", "0.000", "12.5"), QString()}, // no fix, and the arrow is already at the default
            {sample("24.8", "121.5", "bad'); x('"),
             move.arg("34.146343", "-118.145064", "24.8", "121.5", "0")},
            {sample("x');alert(1);//", "1"), move.arg("24.8", "121.5", "34.146343", "-118.145064", "0")},
        };
        for (const Step &step : steps) {
            map->scripts.clear();
            map->infoChanged(step.sample);
            QCOMPARE(map->scripts, step.script.isEmpty() ? QStringList() : QStringList{step.script});
        }
    }

    void tripListTrack()
    {
        auto map = loadedMap();
        QVERIFY(map);
        QSignalSpy distance(map.get(), &FormMap::distanceTotalLengthTrigger);

        // In a trip list 0.0,0.00 counts as missing just like 0,0. Both leading points take
        // 24.5,121.25 from the third, and the "abc" point repeats it.
        QVector<PlaybackInfo_t> trip{tripPoint("0", "0"), tripPoint("0.0", "0.00"),
                                     tripPoint("24.5", "121.25"), tripPoint("abc", "1")};
        map->setGooglePlaybackData(trip);
        const QStringList drawn{"24.5,121.25", "24.5,121.25", "24.5,121.25", "24.5,121.25"};
        QCOMPARE(map->scripts, QStringList{trackScript(drawn)} + markerScripts(drawn.first(), drawn.last()));
        QCOMPARE(trip[1].latitudeDec, QStringLiteral("24.5"));
        // Unlike sample lists, trip lists report no distance.
        QCOMPARE(distance.count(), 0);

        // A trip does not move the per-second arrow's start.
        map->scripts.clear();
        // No sample list has set a start here, so the move begins at the initial 0.0,0.0.
        map->infoChanged(sample("24.5", "121.25"));
        QCOMPARE(map->scripts, QStringList{QStringLiteral(
                                   " setArrowAnimation({lat: 0.0, lng: 0.0},{lat: 24.5, lng: 121.25},0); ")});

        QVector<PlaybackInfo_t> empty;
        map->scripts.clear();
        map->setGooglePlaybackData(empty);
        QCOMPARE(map->scripts, QStringList({QStringLiteral(" clearMarker(); "),
                                            QStringLiteral(" deletePolyLines()"), defaultArrow}));
    }

    void tripArrowClearingAndStyle()
    {
        auto map = loadedMap();
        QVERIFY(map);
        struct Call {
            std::function<void()> call;
            QStringList scripts;
        };
        // Unlike infoChanged(), a repeated trip point is sent again. "45°" gives heading 45, and a
        // degree sign alone gives 0, so with a 0,0.0 position the result is the default arrow. An
        // empty latitude sends nothing.
        const Call calls[] = {
            {[&] { map->infoPlaybackChanged(tripPoint("24.5", "121.25", "45°")); },
             {QStringLiteral(" setArrow({lat: 24.5, lng: 121.25},45); ")}},
            {[&] {
                 map->infoPlaybackChanged(tripPoint("24.5", "121.25", "45°"));
             }, // replay re-centres each step
             {QStringLiteral(" setArrow({lat: 24.5, lng: 121.25},45); ")}},
            {[&] { map->infoPlaybackChanged(tripPoint("0", "0.0", "°")); }, {defaultArrow}},
            {[&] { map->infoPlaybackChanged(tripPoint("", "1")); }, {}},
            {[&] { map->clearMapAll(); }, {QStringLiteral(" clearMapAll(); "), defaultArrow}},
            {[&] { map->changeGoogleMapStyle(WhiteStyle); }, {QStringLiteral(" initialize(0); ")}},
            {[&] { map->changeGoogleMapStyle(ZENTROKStyle); }, {QStringLiteral(" initialize(1); ")}},
            {[&] { map->changeMap(OpenStreetMap); }, {}},
        };
        for (const Call &c : calls) {
            map->scripts.clear();
            c.call();
            QCOMPARE(map->scripts, c.scripts);
        }
        // Asking for another map type sent nothing and left the type as it was.
        QCOMPARE(map->getMapType(), int(GoogleMap));
    }

    void productPageLoadsTheConfiguredLoader()
    {
        // Compared as booleans: a configured key must never reach the test log.
        const QString page = FormMap::pageText(FormMap::productLoader());
        const QUrl loader = FormMap::productLoader();
        QVERIFY(!page.contains(QStringLiteral("@MAPS_LOADER@")));
        QVERIFY(loader.scheme() == QLatin1String("https"));
        QVERIFY(loader.path() == QLatin1String("/maps/api/js"));
        // The callback parameter makes the loader call the page's initialize() once it is ready,
        // so that function has to be defined ahead of the loader element.
        QVERIFY(loader.query().endsWith(QLatin1String("&libraries=drawing&callback=initialize")));
        QVERIFY(loader.query().startsWith(QLatin1String("key=")));
        // The address stands in an HTML attribute, so the ampersands of its query are expected in
        // escaped form.
        const QString element = QStringLiteral("<script async defer src=\"%1\" onerror=")
                                    .arg(loader.toString(QUrl::FullyEncoded).toHtmlEscaped());
        QVERIFY(page.contains(element));
        // The loader is the page's last script, after the page's own functions.
        QVERIFY(page.lastIndexOf(QStringLiteral("<script")) == page.indexOf(element));
        QVERIFY(page.indexOf(QStringLiteral("function initialize(")) < page.indexOf(element));
        QVERIFY(!page.contains(QStringLiteral("@MAPS_NOTICE@")));

        // Without a service: no loader, the notice instead.
        const QString none = FormMap::pageText(QUrl());
        // The shared prefix covers both placeholders, the loader's and the notice's.
        QVERIFY(!none.contains(QStringLiteral("@MAPS_")));
        QVERIFY(!none.contains(QStringLiteral("<script async")));
        QVERIFY(none.contains(FormMap::missingKeyNotice()));
    }
};

// The macro supplies its own main() because Qt WebEngine needs shared OpenGL contexts, an
// attribute that has to be set before the application object exists.
MAP_TEST_MAIN(TstFormMap)
#include "tst_formmap.moc"
