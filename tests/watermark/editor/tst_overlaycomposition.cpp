// The overlay save's rules without widgets: frame names and count, progress
// text, the scaling, the bounding box and the composition command.
#include "framepng.h"
#include "overlaycomposition.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace OverlayComposition;

namespace {

// Checks the calculations behind saving overlays: naming and counting frames, scaling overlays to
// the video, finding the track's box, building the transcoder's arguments and writing a frame as
// PNG. Most tests are driven by tables, where a function ending in _data supplies rows and its
// namesake runs once for each. The rules depend on one another: the frame names must fit the
// pattern in the command, and the frame count assumes the rate given there. Samples built by the
// helper here carry only the decimal coordinate texts, which is what the box is computed from.
VideoInfo_t at(const QString &lat, const QString &lon)
{
    VideoInfo_t v;
    v.latitudeDec = lat;
    v.longitudeDec = lon;
    return v;
}

} // namespace

class TestOverlayComposition : public QObject
{
    Q_OBJECT

private slots:
    void frameNames_data();
    void frameNames();
    void frameCounts_data();
    void frameCounts();
    void scalingAndSizes();
    void boundingBox_data();
    void boundingBox();
    void commandKeepsPathsWhole_data();
    void commandKeepsPathsWhole();
    void framesReadBackAsDrawn();
};

// Three digits are a minimum and not a limit: 7 is padded to 007, while 1000 keeps its four
// digits.
void TestOverlayComposition::frameNames_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "example_000.png";
    QTest::newRow("7") << 7 << "example_007.png";
    QTest::newRow("471") << 471 << "example_471.png";
    QTest::newRow("1000") << 1000 << "example_1000.png";
    QTest::newRow("1234") << 1234 << "example_1234.png";
}

void TestOverlayComposition::frameNames()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QCOMPARE(frameFileName(index), name);
    // The transcoder's pattern reads the same name.
    QCOMPARE(QString::asprintf("example_%003d.png", index), name);
    // The doubled zero is harmless: printf reads it as the zero flag given twice, followed by
    // width 3, the same as "%03d".
    QCOMPARE(framePattern(), QStringLiteral("example_%003d.png"));
}

// The rows follow (whole seconds - 1) x 8: 60 s gives 59 x 8 = 472, and 60.999 s gives the same
// because the fraction is dropped first.
void TestOverlayComposition::frameCounts_data()
{
    QTest::addColumn<qint64>("durationMs");
    QTest::addColumn<int>("frames");
    QTest::newRow("60 s") << qint64(60000) << 472;
    QTest::newRow("milliseconds dropped") << qint64(60999) << 472;
    QTest::newRow("2.5 s") << qint64(2500) << 8;
    QTest::newRow("1 s") << qint64(1000) << 0;
    // The result is not clamped: no whole second gives (0 - 1) x 8 = -8. Code that uses the count
    // has to treat anything below 1 as no frames.
    QTest::newRow("under a second") << qint64(999) << -8;
    QTest::newRow("one hour") << qint64(3600000) << 28792;
}

void TestOverlayComposition::frameCounts()
{
    QFETCH(qint64, durationMs);
    QFETCH(int, frames);
    // 8 frames a second, the same rate that the command test passes for "-framerate".
    QCOMPARE(frameCount(durationMs, 8), frames);
}

void TestOverlayComposition::scalingAndSizes()
{
    // Video 1920 x 1080 shown in a 661 x 371 widget.
    const double sx = 1920.0 / 661, sy = 1080.0 / 371;
    // The factors are about 2.905 and 2.911. Position and size are scaled separately and cut: 20
    // gives 58.1 and 58, 30 gives 87.3 and 87, 130 gives 377.6 and 377, 120 gives 349.3 and 349.
    QCOMPARE(scaledGeometry(QRect(20, 30, 130, 120), sx, sy), QRect(58, 87, 377, 349));
    // Truncated, never rounded up.
    QCOMPARE(scaledGeometry(QRect(0, 0, 661, 100), sx, sy), QRect(0, 0, 1920, 291));
    QCOMPARE(progressText(471, 472), QStringLiteral("proccess: 471/472"));

    // 1920 x 16 / 1063 = 28.9 and 1088 x 16 / 568 = 30.6; rounding would give 29 x 31, so this row
    // proves the cut.
    QCOMPARE(pictureDisplaySize(QSize(1920, 1088), QSize(1063, 568)), QSize(28, 30));
    // A window without width yields an invalid size, not a division by zero.
    QCOMPARE(pictureDisplaySize(QSize(1920, 1080), QSize(0, 568)), QSize());
    QCOMPARE(dashboardHeight(661), 100);
    // Height grows with width: 120 for 790, and for 661 the same ratio gives 100.4, cut to 100.
    QCOMPARE(dashboardHeight(790), 120);
}

void TestOverlayComposition::boundingBox_data()
{
    QTest::addColumn<QVector<VideoInfo_t>>("samples");
    QTest::addColumn<QList<double>>("box"); // max lon, min lon, max lat, min lat
    QTest::newRow("two samples") << QVector<VideoInfo_t>{at("10", "20"), at("12", "18")}
                                 << QList<double>{20, 18, 12, 10};
    // With negative coordinates the greater value is the one nearer zero. A search for the maximum
    // that started from 0 would wrongly return 0 here.
    QTest::newRow("south and west") << QVector<VideoInfo_t>{at("-33.5", "-70.25"), at("-33.25", "-70.5")}
                                    << QList<double>{-70.25, -70.5, -33.25, -33.5};
    QTest::newRow("one empty sample") << QVector<VideoInfo_t>{VideoInfo_t()} << QList<double>{0, 0, 0, 0};
    // An empty list must give zeros and not the start values of a search.
    QTest::newRow("no samples") << QVector<VideoInfo_t>{} << QList<double>{0, 0, 0, 0};
    // A sample without a fix counts as 0 degrees: nothing is filtered.
    QTest::newRow("no fix takes part")
        << QVector<VideoInfo_t>{at("10", "20"), at("0", "0")} << QList<double>{20, 0, 10, 0};
    // Text that is not a number counts as 0 and so pulls the minimum down to 0, just like a sample
    // without a fix.
    QTest::newRow("unreadable text") << QVector<VideoInfo_t>{at("5", "6"), at("x", "?")}
                                     << QList<double>{6, 0, 5, 0};
}

void TestOverlayComposition::boundingBox()
{
    QFETCH(QVector<VideoInfo_t>, samples);
    QFETCH(QList<double>, box);
    // The namespace has to be written out: inside this class the plain name means the test method,
    // which hides the function.
    const DrawInfo_t info = OverlayComposition::boundingBox(samples);
    QCOMPARE(info.maxLongitude, box.at(0));
    QCOMPARE(info.minLongitude, box.at(1));
    QCOMPARE(info.maxLatitude, box.at(2));
    QCOMPARE(info.minLatitude, box.at(3));
}

void TestOverlayComposition::commandKeepsPathsWhole_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("input");
    QTest::newRow("plain") << "/usr/bin/ffmpeg"
                           << "/cards/REC_0001_F.MP4";
    QTest::newRow("blanks") << "/opt/my tools/ffmpeg"
                            << "/home/a b/trip one/REC 1.MP4";
    // "%1" would be replaced if the path went through QString::arg() as part of a template, and
    // "#", "?" and "%25" would change if it were treated as a URL.
    QTest::newRow("url characters") << "/usr/bin/ffmpeg"
                                    << "/v/a#b?c%25d%1.mp4";
    QTest::newRow("quotes and backslash") << "/usr/bin/ffmpeg"
                                          << "/v/say \"hi\" \\ there.mov";
}

void TestOverlayComposition::commandKeepsPathsWhole()
{
    QFETCH(QString, program);
    QFETCH(QString, input);
    // Order matters to ffmpeg: "-framerate" applies to the input that follows it, and the video
    // must come first to be stream 0 under the frames. The "?" in "0:a?" lets a video without
    // sound pass. The pattern and the output name have no folder, so they are resolved against the
    // working directory of the process.
    const QStringList expected = {"-y",
                                  "-i",
                                  input,
                                  "-framerate",
                                  "8",
                                  "-i",
                                  "example_%003d.png",
                                  "-filter_complex",
                                  "[0:v][1:v] overlay[out]",
                                  "-map",
                                  "[out]",
                                  "-map",
                                  "0:a?",
                                  "-c:a",
                                  "copy",
                                  "-vtag",
                                  "xvid",
                                  "-qscale:v",
                                  "6",
                                  "-c:v",
                                  "mpeg4",
                                  "fffffff.mov"};
    QCOMPARE(arguments(program, input, 8), expected);

    // The text is not simply the argument list joined: no "-c:v mpeg4" stands between the quality
    // and the output name. A change to the list therefore has to be checked here separately.
    const QString text = commandText(program, input, 8);
    QVERIFY(text.startsWith(QLatin1Char('"')));
    QVERIFY(text.endsWith(QLatin1String(" -c:a copy -vtag xvid -qscale:v 6 fffffff.mov")));
    QVERIFY(text.contains(QLatin1String(" -framerate 8 -i example_%003d.png ")));
}

void TestOverlayComposition::framesReadBackAsDrawn()
{
    // A frame as the editor draws it: premultiplied, transparent around the overlays,
    // with soft (half-transparent) edges and an alpha ramp; an odd width.
    QImage frame(123, 45, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(200, 40, 90, 160));
    p.drawEllipse(QRect(3, 2, 60, 40));
    // Alpha climbs from 0 to 255 over 60 columns, about 4 steps a column, so many different alpha
    // values are tested.
    QLinearGradient ramp(60, 0, 120, 0);
    ramp.setColorAt(0, QColor(20, 230, 250, 0));
    ramp.setColorAt(1, QColor(20, 230, 250, 255));
    p.fillRect(QRect(60, 5, 60, 20), ramp);
    // Alpha 1 is the hardest case: premultiplied white is stored as 1 in each channel and has to
    // come back as 255.
    p.fillRect(QRect(100, 30, 20, 10), QColor(255, 255, 255, 1));
    p.end();

    QTemporaryDir dir;
    const QString path = dir.filePath(frameFileName(7));
    QString why;
    QVERIFY2(FramePng::write(frame, path, &why), qPrintable(why));
    const QImage back(path, "png");
    QCOMPARE(back.size(), frame.size());
    // Every pixel as Qt's own PNG writer would store it: alpha straight, not premultiplied.
    const QImage expected = frame.convertToFormat(QImage::Format_ARGB32);
    // Both sides are brought to the same straight-alpha format, because the reader may choose
    // another one and the comparison is exact, alpha included.
    const QImage read = back.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            QVERIFY2(read.pixel(x, y) == expected.pixel(x, y),
                     qPrintable(QStringLiteral("%1,%2: %3 instead of %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(read.pixel(x, y), 8, 16)
                                    .arg(expected.pixel(x, y), 8, 16)));

    // A frame that cannot be written is reported, and no picture is no frame.
    QVERIFY(!FramePng::write(frame, dir.filePath("missing/example_000.png"), &why));
    // The folder "missing" does not exist and the writer is not expected to create it; the reason
    // must arrive in the text.
    QVERIFY(!why.isEmpty());
    QVERIFY(!FramePng::write(QImage(), dir.filePath("none.png")));
    // A refused picture must not leave an empty file behind, which could later be taken for a
    // frame.
    QVERIFY(!QFileInfo::exists(dir.filePath("none.png")));
}

// No application object is created, so the code tested here must manage without one. Painting
// shapes on a QImage does; pixmaps or text would need a GUI application.
QTEST_APPLESS_MAIN(TestOverlayComposition)
#include "tst_overlaycomposition.moc"
