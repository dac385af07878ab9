// The map page in a real web view, on the local stand-in of the map service:
// what the page puts on the map for the panel's calls.
#include "languagetable.h"
#include "maptestsupport.h"

#include <QElapsedTimer>

namespace {

// Read-outs of the stand-in's state for the map the page shows now.
const char probeScript[] = R"(
window.probe = {
    ll: function (p) { return p ? p.lat() + ',' + p.lng() : ''; },
    markers: function () {
        return mapsStub.markers.filter(function (m) { return m.map === map && m.icon && m.icon.url; })
            .map(function (m) {
                return probe.ll(m.position) + ' ' + m.icon.url + ' ' + m.icon.scaledSize.width + 'x'
                    + m.icon.scaledSize.height + (m.animation === google.maps.Animation.BOUNCE ? ' bounce' : '');
            });
    },
    arrows: function () {
        return mapsStub.markers.filter(function (m) { return m.map === map && m.icon && !m.icon.url; })
            .map(function (m) { return probe.ll(m.position) + ' r' + m.icon.rotation; });
    },
    lines: function () {
        return mapsStub.polylines.filter(function (p) { return p.map === map; }).map(function (p) {
            return p.path.items.map(probe.ll).join(' ') + (p.icons ? ' @' + p.icons[0].offset : '');
        });
    },
    view: function () { return probe.ll(map.center) + ' z' + map.zoom; }
};
true;
)";

const QString start = QStringLiteral(" qrc:/image/ZENTROKStyle/map_start.svg 35x41");
const QString end = QStringLiteral(" qrc:/image/ZENTROKStyle/map_final.svg 35x41");

PlaybackInfo_t tripPoint(const QString &lat, const QString &lng, const QString &heading)
{
    PlaybackInfo_t p;
    p.latitudeDec = lat;
    p.longitudeDec = lng;
    p.heading = heading;
    return p;
}

QStringList offsetsUpTo(int percent)
{
    QStringList out;
    for (int i = 2; i <= percent; i += 2)
        out << QString::number(i) + '%';
    return out;
}

} // namespace

class TstMapPage : public QObject
{
    Q_OBJECT

    LocalOnlyInterceptor interceptor;
    std::unique_ptr<RecordingFormMap> map;

    QVariant js(const QString &script) { return evalJs(map->page(), script); }
    QStringList list(const QString &script) { return js(script).toStringList(); }

    // Returns once a page timer of `ms`, started now, has fired: every page
    // timer due by then has run too, however slow the machine is.
    void waitInPage(int ms)
    {
        js(QStringLiteral("window.testFence = false;"
                          "setTimeout(function () { window.testFence = true; }, %1); true")
               .arg(ms));
        QTRY_VERIFY(js("window.testFence").toBool());
    }

    // A track from (24.5, 121.25) to (24.75, 121.5) with both markers.
    void drawTrack()
    {
        QVector<VideoInfo_t> track{sample("24.5", "121.25"), sample("24.75", "121.5")};
        map->setGoogleData(track);
    }

private slots:
    void initTestCase() { QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(&interceptor); }

    void cleanupTestCase()
    {
        QCOMPARE(interceptor.refused(), QStringList());
        QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(nullptr);
    }

    // A fresh page per test, started the way the main window starts it.
    void init()
    {
        map = std::make_unique<RecordingFormMap>();
        // Shown, as in the player: a hidden page's timers are throttled.
        map->show();
        QVERIFY(waitForLoad(*map));
        QTRY_VERIFY_WITH_TIMEOUT(js("mapsStub.calls.indexOf('callback initialize') >= 0").toBool(), 60000);
        map->changeGoogleMapStyle(WhiteStyle);
        QVERIFY(js(QString::fromLatin1(probeScript)).toBool());
        QCOMPARE(js("mapsStub.maps.length").toInt(), 2);
    }

    void cleanup() { map.reset(); }

    void loaderAndMapOptions()
    {
        QCOMPARE(js("mapsStub.loaderAddress").toString(), stubLoader().toString());
        QCOMPARE(js("[map.mapTypeId, map.styles.length, probe.view()].join(' ')").toString(),
                 QStringLiteral("roadmap 0 34.146343,-118.145064 z18"));
        QCOMPARE(list("probe.arrows()"), QStringList{"34.146343,-118.145064 r0"});

        map->changeGoogleMapStyle(ZENTROKStyle);
        QCOMPARE(
            js("[map.styles.length, JSON.stringify(map.styles[5])].join(' ')").toString(),
            QStringLiteral("24 {\"featureType\":\"administrative\",\"elementType\":\"geometry.stroke\","
                           "\"stylers\":[{\"color\":\"#000000\"},{\"lightness\":17},{\"weight\":1.2}]}"));
        QCOMPARE(js("mapsStub.maps[0].styles.length").toInt(), 0); // the loader's own initialize()
    }

    void trackMarkersAndArrowFollowCalls()
    {
        QVector<VideoInfo_t> track{sample("24.5", "121.25"), sample("24.75", "121.5"),
                                   sample("25", "121.75")};
        map->setGoogleData(track);
        QCOMPARE(list("probe.lines()"),
                 QStringList({"24.5,121.25 24.75,121.5 25,121.75", "24.5,121.25 24.75,121.5 @0%"}));
        QCOMPARE(list("probe.markers()"),
                 QStringList({"24.5,121.25" + start + " bounce", "25,121.75" + end + " bounce"}));
        QCOMPARE(js("probe.view()").toString(), QStringLiteral("24.5,121.25 z18"));

        // Drawing style of the track and of the arrow that runs along it.
        QCOMPARE(js("var t = mapsStub.polylines[0].options, p = mapsStub.polylines[1].options, s = "
                    "p.icons[0].icon;"
                    "JSON.stringify([t.strokeColor, t.strokeOpacity, t.strokeWeight, p.strokeOpacity, "
                    "p.strokeWeight,"
                    " s.path === google.maps.SymbolPath.FORWARD_CLOSED_ARROW, s.anchor.x, s.anchor.y, "
                    "s.fillOpacity,"
                    " s.fillColor, s.strokeColor, s.strokeWeight, s.scale])")
                     .toString(),
                 QStringLiteral("[\"#FF0000\",1,2,0.00001,0,true,0,3,1,\"#00AFCC\",\"#00AFCC\",1,5]"));

        // A file without telemetry: no track, no markers, the arrow on the default centre.
        QVector<VideoInfo_t> none;
        map->setGoogleData(none);
        QCOMPARE(list("probe.lines()"), QStringList());
        QCOMPARE(list("probe.markers()"), QStringList());
        QCOMPARE(list("probe.arrows()"), QStringList{"34.146343,-118.145064 r0"});
        QCOMPARE(js("probe.view()").toString(), QStringLiteral("34.146343,-118.145064 z18"));

        // Trip replay puts the arrow on each point and centres there.
        drawTrack();
        map->infoPlaybackChanged(tripPoint("24.625", "121.375", "45°"));
        QCOMPARE(list("probe.arrows()"), QStringList{"24.625,121.375 r45"});
        QCOMPARE(js("probe.view()").toString(), QStringLiteral("24.625,121.375 z18"));
        QCOMPARE(list("probe.lines()").size(), 2);

        // Clearing leaves only the arrow on the default centre; the old track stays away.
        map->clearMapAll();
        QCOMPARE(list("probe.lines()"), QStringList());
        QCOMPARE(list("probe.markers()"), QStringList());
        QCOMPARE(list("probe.arrows()"), QStringList{"34.146343,-118.145064 r0"});
    }

    void rebuiltMapKeepsWhatWasShown()
    {
        drawTrack();
        const QStringList lines = list("probe.lines()");
        const QStringList markers = list("probe.markers()");
        map->changeGoogleMapStyle(WhiteStyle);
        QCOMPARE(js("mapsStub.maps.length").toInt(), 3);
        QCOMPARE(list("probe.lines()"), lines);
        QCOMPARE(list("probe.markers()"), markers);
        QCOMPARE(list("probe.arrows()"), QStringList{"34.146343,-118.145064 r0"});
    }

    void shortTrackChangesNothing()
    {
        drawTrack();
        const QStringList lines = list("probe.lines()");
        QCOMPARE(js("var n = mapsStub.calls.length; setPolyLine([{lat: 1, lng: 2}]); setPolyLine([]);"
                    "mapsStub.calls.length - n")
                     .toInt(),
                 0);
        QCOMPARE(list("probe.lines()"), lines);

        // A one-sample list moves only the markers.
        QVector<VideoInfo_t> one{sample("30", "120")};
        map->setGoogleData(one);
        QCOMPARE(list("probe.lines()"), lines);
        QCOMPARE(list("probe.markers()"),
                 QStringList({"30,120" + start + " bounce", "30,120" + end + " bounce"}));
    }

    void animationBeforeTrackDoesNothing()
    {
        map->scripts.clear();
        map->infoChanged(sample("24.5", "121.25"));
        QCOMPARE(map->scripts.size(), 1);
        QCOMPARE(js("var n = mapsStub.calls.length; setArrowAnimation({lat: 1, lng: 2}, {lat: 3, lng: 4}, 0);"
                    "[mapsStub.calls.length - n, typeof interval, mapsStub.polylines.length].join(' ')")
                     .toString(),
                 QStringLiteral("0 undefined 0"));
        QCOMPARE(js("probe.view()").toString(), QStringLiteral("34.146343,-118.145064 z18"));
    }

    void arrowGlidesAlongEachSecond()
    {
        drawTrack();
        QElapsedTimer clock;
        clock.start();
        map->infoChanged(sample("25.5", "121.75"));
        QTRY_COMPARE_WITH_TIMEOUT(js("mapsStub.polylines[1].icons[0].offset").toString(),
                                  QStringLiteral("100%"), 60000);
        QVERIFY2(clock.elapsed() >= 500, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(list("mapsStub.polylines[1].offsets"), QStringList{"0%"} + offsetsUpTo(100));
        QCOMPARE(js("typeof interval").toString(), QStringLiteral("undefined"));
        QCOMPARE(list("probe.lines()")[1], QStringLiteral("24.5,121.25 25.5,121.75 @100%"));
        // The view follows the second half of the move at the chosen zoom.
        QCOMPARE(js("probe.view()").toString(), QStringLiteral("25.25,121.625 z18"));
    }

    void newMoveRestartsAndHandZoomStops()
    {
        drawTrack();
        map->infoChanged(sample("25.5", "121.75"));
        QTRY_VERIFY_WITH_TIMEOUT(js("mapsStub.polylines[1].offsets.length").toInt() >= 5, 60000);
        map->infoChanged(sample("26.5", "122.75"));
        QTRY_COMPARE_WITH_TIMEOUT(js("typeof interval").toString(), QStringLiteral("undefined"), 60000);
        QStringList offsets = list("mapsStub.polylines[1].offsets");
        const int restart = offsets.lastIndexOf(QStringLiteral("0%"));
        QVERIFY(restart > 1);
        QCOMPARE(offsets.mid(restart), QStringList{"0%"} + offsetsUpTo(100));
        QCOMPARE(list("probe.lines()")[1], QStringLiteral("25.5,121.75 26.5,122.75 @100%"));

        // Zooming by hand stops the move; later moves keep that zoom.
        QCOMPARE(
            js("setArrowAnimation({lat: 26.5, lng: 122.75}, {lat: 27.5, lng: 123.75}, 0); map.setZoom(15);"
               "[typeof interval, currentZoom].join(' ')")
                .toString(),
            QStringLiteral("undefined 15"));
        waitInPage(300); // a stopped move must not go on in the meantime
        QCOMPARE(js("mapsStub.polylines[1].icons[0].offset").toString(), QStringLiteral("0%"));
        map->infoChanged(sample("28.5", "124.75"));
        QCOMPARE(js("map.zoom").toInt(), 15);
    }

    void autoFollowControl()
    {
        const QString control = QStringLiteral("map.controls[google.maps.ControlPosition.LEFT_BOTTOM][0]");
        QCOMPARE(js(control + ".tagName + ' ' + " + control + ".title + ' ' + " + control +
                    ".style.backgroundImage")
                     .toString(),
                 QStringLiteral("CUSTOMBUTTON Automatic url(\"qrc:/image/map_arrow_central.svg\")"));
        QCOMPARE(
            js(control + ".dispatchEvent(new MouseEvent('mouseover')); " + control + ".style.backgroundImage")
                .toString(),
            QStringLiteral("url(\"qrc:/image/map_arrow_central_selected.svg\")"));
        QCOMPARE(
            js(control + ".dispatchEvent(new MouseEvent('mouseout')); " + control + ".style.backgroundImage")
                .toString(),
            QStringLiteral("url(\"qrc:/image/map_arrow_central.svg\")"));

        // Switched off, moves leave the view alone.
        drawTrack();
        QCOMPARE(js(control + ".click(); " + control + ".title").toString(), QStringLiteral("No automatic"));
        map->infoChanged(sample("25.5", "121.75"));
        QCOMPARE(js("probe.view()").toString(), QStringLiteral("24.5,121.25 z18"));

        // Switched on, the view fits the last move's second half at the chosen zoom.
        js("map.setZoom(16);");
        QCOMPARE(js(control + ".click(); [" + control + ".title, probe.view()].join(' ')").toString(),
                 QStringLiteral("Automatic 25.25,121.625 z16"));

        // After the arrow was placed directly, switching on centres on the arrow.
        map->infoPlaybackChanged(tripPoint("20", "100", "10°"));
        js("map.setCenter({lat: 0, lng: 0});");
        QCOMPARE(js(control + ".click(); " + control + ".click(); probe.view()").toString(),
                 QStringLiteral("20,100 z18"));
    }

    void markersBounceThenStandStill()
    {
        drawTrack();
        QCOMPARE(list("probe.markers()"),
                 QStringList({"24.5,121.25" + start + " bounce", "24.75,121.5" + end + " bounce"}));
        QTRY_COMPARE_WITH_TIMEOUT(list("probe.markers()"),
                                  QStringList({"24.5,121.25" + start, "24.75,121.5" + end}), 60000);

        // Cleared while bouncing: no still marker comes back.
        drawTrack();
        QCOMPARE(list("probe.markers()").size(), 2);
        map->clearMapMarker();
        QCOMPARE(list("probe.markers()"), QStringList());
        waitInPage(7250); // the page's bounce time: a still marker would be back by now
        QCOMPARE(list("probe.markers()"), QStringList());
    }

    // What the map area shows in place of a map; empty while the map shows.
    static QString notice(QWebEnginePage *page)
    {
        return evalJs(page, "getComputedStyle(document.getElementById('googleMap')).display == 'none' &&"
                            "getComputedStyle(document.getElementById('mapNotice')).display == 'flex' ?"
                            "document.getElementById('mapNotice').textContent : ''")
            .toString();
    }

    void noticeOnlyWithoutAMap()
    {
        // With a loader (a key): the map, no notice.
        QCOMPARE(notice(map->page()), QString());

        // No key in the build: the notice, and no loader is asked for.
        FormMap noKey(QUrl(), nullptr);
        noKey.resize(443, 428);
        noKey.show();
        QVERIFY(waitForLoad(noKey));
        QCOMPARE(notice(noKey.webView->page()),
                 QStringLiteral("Map unavailable: no Google Maps key was set when the player was built."));
        QCOMPARE(evalJs(noKey.webView->page(), "document.scripts.length").toInt(), 1);
        // The panel's calls do no harm on it.
        QVector<VideoInfo_t> track{sample("24.5", "121.25"), sample("24.75", "121.5")};
        noKey.setGoogleData(track);
        noKey.infoChanged(track.last());
        noKey.changeGoogleMapStyle(ZENTROKStyle);
        QCOMPARE(notice(noKey.webView->page()), FormMap::missingKeyNotice());

        // A loader that cannot be fetched.
        FormMap broken(QUrl(QStringLiteral("qrc:/test/no-such-loader.js?callback=initialize")), nullptr);
        broken.show();
        QVERIFY(waitForLoad(broken));
        QTRY_COMPARE(notice(broken.webView->page()),
                     QStringLiteral("Map unavailable: the map script could not be loaded."));

        // The service refusing the key.
        js("gm_authFailure()");
        QCOMPARE(notice(map->page()),
                 QStringLiteral(
                     "Map unavailable: the Google Maps key set when the player was built was refused."));
    }

    void noticesFollowTheLanguage()
    {
        // The notices come from the language table, also one already shown;
        // a text with a quote does not break the page.
        NoticeTranslator translator;
        QCoreApplication::installTranslator(&translator);
        translator.setLanguage(French);
        FormMap noKey(QUrl(), nullptr);
        noKey.show();
        QVERIFY(waitForLoad(noKey));
        QCOMPARE(notice(noKey.webView->page()), FormMap::missingKeyNotice());
        QVERIFY(FormMap::missingKeyNotice().contains(QLatin1Char('\'')));
        QVERIFY(FormMap::missingKeyNotice().startsWith(QStringLiteral("Carte indisponible")));

        translator.setLanguage(Russian);
        noKey.initText();
        QTRY_COMPARE(notice(noKey.webView->page()), FormMap::missingKeyNotice());
        QVERIFY(FormMap::missingKeyNotice().startsWith(QString::fromUtf8("Карта недоступна")));
        translator.setLanguage(English);
    }

    void contextMenuSuppressed()
    {
        QCOMPARE(js("var e = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});"
                    "document.getElementById('googleMap').dispatchEvent(e); e.defaultPrevented")
                     .toBool(),
                 true);
    }
};

MAP_TEST_MAIN(TstMapPage)
#include "tst_mappage.moc"
