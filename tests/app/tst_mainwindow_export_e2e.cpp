// Exports end to end: camera files made with ffmpeg and carrying telemetry are added
// through the playlist (and grouped into trips by its Group button), played by the
// real engine, cut through the transport bar and the export dialog's own buttons, and
// exported by the real ffmpeg; the outputs are checked with ffprobe, by decoding
// frames and by reading their telemetry back.
#include "camerafixtures.h"
#include "dashcam.h"
#include "dashcaminfo.h"
#include "exportjobs.h"
#include "faketranscoder.h"
#include "ffmpeg_editor_p.h"
#include "filedialog_c.h"
#include "formcontrol.h"
#include "formcontrol_form.h"
#include "formcontrolsecond.h"
#include "formdialog.h"
#include "formdialog_form.h"
#include "formlist.h"
#include "formshowdata.h"
#include "mainwindow.h"
#include "mainwindow_form.h"
#include "mainwindowtesthelpers.h"
#include "maptestsupport.h"
#include "media/mediaprobe.h"
#include "media/player.h"
#include "slidercustomer3.h"
#include "sliderstyle.h"
#include "vexa_global.h"
#include "videowidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTableWidget>
#include <QtTest>

#include <fcntl.h>

using namespace CameraFixtures;
using MainWindowTest::contents;
using MainWindowTest::lastStatus;

namespace {

const int novatek = 7;

bool run(const QString &program, const QStringList &args, QByteArray *out = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("%s: %s", qPrintable(program), p.readAllStandardError().constData());
        return false;
    }
    if (out)
        *out = p.readAllStandardOutput();
    return true;
}

// What ffprobe says of a file: "codec_type=video" … one "key=value" a line.
QStringList probe(const QString &path)
{
    QByteArray out;
    if (!run("ffprobe",
             {"-v", "error", "-show_entries",
              "stream=codec_type,codec_name,codec_tag_string,width,height:format=duration", "-of",
              "default=nw=1", path},
             &out))
        return {};
    return QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
}

double probedDuration(const QStringList &lines)
{
    for (const QString &l : lines)
        if (l.startsWith("duration="))
            return l.mid(9).toDouble();
    return -1;
}

QImage frameAt(const QString &video, double seconds, const QString &png)
{
    if (!run("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-ss", QString::number(seconds), "-i",
                        video, "-frames:v", "1", png}))
        return {};
    return QImage(png);
}

// The last picture of a video: every picture of its last half second is written over
// the same image, so the image left is the last one decoded.
QImage lastFrame(const QString &video, const QString &png)
{
    if (!run("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-sseof", "-0.5", "-i", video, "-map",
                        "0:v:0", "-update", "1", png}))
        return {};
    return QImage(png);
}

// The pictures of the first video stream, decoded and counted.
int countedFrames(const QString &video)
{
    QByteArray out;
    if (!run("ffprobe",
             {"-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
              "stream=nb_read_frames", "-of", "default=nw=1:nk=1", video},
             &out))
        return -1;
    return out.trimmed().toInt();
}

// The length of the first audio stream in seconds; -1 when there is none.
double audioSeconds(const QString &video)
{
    QByteArray out;
    if (!run("ffprobe",
             {"-v", "error", "-select_streams", "a:0", "-show_entries", "stream=duration", "-of",
              "default=nw=1:nk=1", video},
             &out) ||
        out.trimmed().isEmpty())
        return -1;
    return out.trimmed().toDouble();
}

QVector<VideoInfo_t> telemetryOf(const QString &path)
{
    DashcamInfo reader;
    QMap<QString, VideoInfo_t> byTime;
    QVector<VideoInfo_t> samples;
    QVector<QByteArray> raw;
    reader.getVideoInfo(path, byTime, samples, raw, nullptr, nullptr, nullptr, false);
    return samples;
}

// Where the framed inset of the bottom right position lies in a 1280 × 720 output.
struct InsetSpots {
    QPoint insetMiddle;
    QPoint frameLeft; // inside the white frame's left side
    QRect insetArea;  // the inset less a margin of 2 pixels
};
InsetSpots bottomRightInset(const ExportJobs::PipGeometry &g)
{
    const int frameX = 1280 - g.frameWidth;
    const int frameY = 720 - g.frameHeight - g.bottomBar;
    const int insetX = 1280 - g.insetWidth - g.halfBorder;
    const int insetY = 720 - g.insetWidth * 9 / 16 - g.bottomBar - g.halfBorder;
    return {QPoint(insetX + g.insetWidth / 2, insetY + g.insetWidth * 9 / 32),
            QPoint(frameX + g.halfBorder / 2, frameY + g.frameHeight / 2),
            QRect(insetX + 2, insetY + 2, g.insetWidth - 4, g.insetWidth * 9 / 16 - 4)};
}

bool near(QRgb pixel, QColor expected, int tolerance = 48)
{
    return qAbs(qRed(pixel) - expected.red()) <= tolerance &&
           qAbs(qGreen(pixel) - expected.green()) <= tolerance &&
           qAbs(qBlue(pixel) - expected.blue()) <= tolerance;
}

} // namespace

class TestMainWindowExportE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void singleViewCuts();
    void movedMarkersTakeThePicture();
    void dualViewPictureInPicture();
    void tripOfThreeFiles();
    void tripOfTwoTransportStreams();
    void tripPictureInPicture();
    void tripInsetInEveryPicture_data();
    void tripInsetInEveryPicture();
    void fullDiskKeepsTheEarlierFile();
    void streamCopiesKeepTheirPicture_data();
    void streamCopiesKeepTheirPicture();
    void fullDeviceIsNamedOnTheFailurePage();

private:
    bool makeCameraFile(const QString &name, const QStringList &source, int seconds, int firstSecond = 0);
    bool makeCameraTs(const QString &name, int keyInterval, int seconds, int firstSecond);
    void groupRows(const QStringList &names);
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // The program's folder under Documents, which every copy of the program shares: no
    // export's join list goes there (each lies in its export's own work folder).
    QString sharedList() const { return path("home/Documents/ZENTROK VIDEO PLAYER/clip.txt"); }
    QTableWidget *fileTable() const { return MainWindowTest::fileTable(w); }
    int rowOf(const QString &fileName) const { return MainWindowTest::rowOf(w, fileName); }
    void addThroughThePlaylist(const QStringList &names);
    void playRow(const QString &name);
    void cutAndConfirm(const QString &start, const QString &end, const QString &output, bool removeAudio,
                       bool pip);
    void exportTripWithInset(const QString &row, const QString &rearFirst, const QString &start,
                             const QString &end, const QString &output, ExportJobs::PipGeometry *geometry);
    FormDialog *dialog() const { return w->exportDialog(); }
    Ui_FormDialog *page() const { return w->exportDialog()->form(); }

    QTemporaryDir m_dir;
    MainWindow *w = nullptr;
};

bool TestMainWindowExportE2E::makeCameraTs(const QString &name, int keyInterval, int seconds, int firstSecond)
{
    // Sound from 0, the picture a frame later, B-frames, key frames `keyInterval` apart.
    const QString make =
        QString("-hide_banner -loglevel error -y -f lavfi -i sine=frequency=440:duration=%1 "
                "-itsoffset 0.0333333 -f lavfi -i testsrc=size=160x120:rate=30:duration=%1 "
                "-map 1:v -map 0:a -c:v libx264 -bf 2 -g %2 -sc_threshold 0 -pix_fmt yuv420p "
                "-c:a aac -b:a 24k")
            .arg(seconds)
            .arg(keyInterval);
    if (!run("ffmpeg", make.split(' ') << path(name)))
        return false;
    QVector<QByteArray> packets;
    for (const Sample &s : track(seconds, QDateTime(QDate(2024, 7, 5), QTime(9, 5, 3)).addSecs(firstSecond)))
        packets.append(tsTelemetryPacket(tsFromSample(s)));
    return insertTsTelemetry(path(name), packets) && telemetryOf(path(name)).size() == seconds;
}

bool TestMainWindowExportE2E::makeCameraFile(const QString &name, const QStringList &source, int seconds,
                                             int firstSecond)
{
    if (!run("ffmpeg",
             QStringList{"-hide_banner", "-loglevel", "error", "-y"} + source + QStringList{path(name)}))
        return false;
    const QVector<Sample> samples =
        track(seconds, QDateTime(QDate(2024, 7, 5), QTime(9, 5, 3)).addSecs(firstSecond));
    return appendNovatekTelemetry(path(name), novatek, novatekRecords(samples, novatek));
}

void TestMainWindowExportE2E::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir().mkpath(path("out")));
    // The program's folder under Documents in a home of the test's own; the web engine
    // keeps its data and cache where they were.
    QVERIFY(MainWindowTest::useHome(path("home")));
    // A small H.264 + AAC front clip of 8 s, and a 1080p front and 720p rear pair of 3 s
    // in plain colours for the picture-in-picture inset.
    QVERIFY(makeCameraFile("x_F.MOV",
                           {"-f",   "lavfi",   "-i",       "testsrc2=size=160x120:rate=10:duration=8",
                            "-f",   "lavfi",   "-i",       "sine=frequency=440:duration=8",
                            "-c:v", "libx264", "-preset",  "ultrafast",
                            "-crf", "35",      "-pix_fmt", "yuv420p",
                            "-g",   "10",      "-c:a",     "aac",
                            "-b:a", "24k"},
                           8));
    QVERIFY(makeCameraFile("y_F.MOV",
                           {"-f", "lavfi", "-i", "color=c=blue:size=1920x1080:rate=5:duration=3", "-c:v",
                            "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "5"},
                           3));
    QVERIFY(makeCameraFile("y_R.MOV",
                           {"-f", "lavfi", "-i", "color=c=red:size=1280x720:rate=5:duration=3", "-c:v",
                            "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "5"},
                           3));
    // Trips of 4-s members in small frames (the probes' floor makes them 1280 × 720):
    // three front files with sound and a running telemetry track; three blue front and
    // two red rear files without sound.
    for (int k = 0; k < 3; ++k) {
        QVERIFY(makeCameraFile(QString("T%1_F.MOV").arg(k + 1),
                               {"-f",       "lavfi",   "-i",      "testsrc2=size=320x180:rate=10:duration=4",
                                "-f",       "lavfi",   "-i",      "sine=frequency=440:duration=4",
                                "-c:v",     "libx264", "-preset", "ultrafast",
                                "-pix_fmt", "yuv420p", "-g",      "10",
                                "-c:a",     "aac",     "-b:a",    "24k"},
                               4, 4 * k));
        QVERIFY(makeCameraFile(QString("P%1_F.MOV").arg(k + 1),
                               {"-f", "lavfi", "-i", "color=c=blue:size=320x180:rate=10:duration=4", "-c:v",
                                "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "10"},
                               4, 4 * k));
    }
    // The rear files: red, with a white box running along the top (a moving inset).
    for (int k = 0; k < 2; ++k)
        QVERIFY(makeCameraFile(QString("P%1_R.MOV").arg(k + 1),
                               {"-f", "lavfi", "-i",
                                "color=c=red:size=320x180:rate=10:duration=4[bg];"
                                "color=c=white:size=60x40:rate=10:duration=4[box];"
                                "[bg][box]overlay=x='mod(t*80,260)':y=10[out0]",
                                "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "10"},
                               4, 4 * k));

    // A front trip and a rear trip of three 4-s files each, 25 pictures a second with
    // B-frames: the front files in a colour of their own with a yellow box running
    // along the bottom, their sound a picture ahead of the picture; the rear files red
    // with a white box running along the top.
    const QStringList frontColours{"blue", "green", "purple"};
    const QString moving = "color=c=%1:size=320x180:rate=25:duration=4[bg];"
                           "color=c=%2:size=40x40:rate=25:duration=4[box];"
                           "[bg][box]overlay=x='mod(t*60,280)':y=%3[out0]";
    const QStringList encode{"-c:v", "libx264", "-preset", "ultrafast", "-bf",
                             "2",    "-g",      "25",      "-pix_fmt",  "yuv420p"};
    for (int k = 0; k < 3; ++k) {
        QVERIFY(makeCameraFile(
            QString("E%1_F.MOV").arg(k + 1),
            QStringList{"-f", "lavfi", "-i", "sine=frequency=440:duration=4", "-itsoffset", "0.04", "-f",
                        "lavfi", "-i", moving.arg(frontColours.at(k), "yellow").arg(130), "-map", "1:v",
                        "-map", "0:a"} +
                encode + QStringList{"-c:a", "aac", "-b:a", "24k", "-fps_mode", "passthrough"},
            4, 4 * k));
        QVERIFY(makeCameraFile(QString("E%1_R.MOV").arg(k + 1),
                               QStringList{"-f", "lavfi", "-i", moving.arg("red", "white").arg(10)} + encode,
                               4, 4 * k));
    }

    // Recordings as cameras write them: 10 s at 30 frames a second with B-frames, key
    // frames 1 s apart or 8.3 s apart (-g 250); the latter also as a transport stream.
    for (const int gop : {30, 250})
        QVERIFY(makeCameraFile(QString("K%1_F.MP4").arg(gop),
                               {"-f",       "lavfi",
                                "-i",       "testsrc=size=160x120:rate=30:duration=10",
                                "-f",       "lavfi",
                                "-i",       "sine=frequency=440:duration=10",
                                "-c:v",     "libx264",
                                "-bf",      "2",
                                "-g",       QString::number(gop),
                                "-pix_fmt", "yuv420p",
                                "-c:a",     "aac",
                                "-b:a",     "24k"},
                               10));
    // A camera's transport streams: 12 s with key frames 8.3 s apart, and a trip of two
    // of 6 s with key frames 2 s apart; the telemetry on PID 0x300, a packet a second.
    QVERIFY(makeCameraTs("C250_F.TS", 250, 12, 0));
    QVERIFY(makeCameraTs("D1_F.TS", 60, 6, 0));
    QVERIFY(makeCameraTs("D2_F.TS", 60, 6, 6));

    MainWindow::Services services;
    services.mapLoader = stubLoader();
    services.settingsFolder = path("settings");
    w = new MainWindow(services, nullptr);
    QVERIFY(MainWindowTest::showAndWaitForMap(w));
}

void TestMainWindowExportE2E::cleanupTestCase()
{
    delete w;
}

void TestMainWindowExportE2E::addThroughThePlaylist(const QStringList &names)
{
    QPushButton *add = MainWindowTest::playlistButton(w, 1);
    QVERIFY(add);
    add->click();
    QVERIFY(w->addFileDialog());
    QList<QUrl> urls;
    for (const QString &name : names)
        urls << QUrl::fromLocalFile(path(name));
    const int before = w->playlist()->getListTotal();
    emit w->addFileDialog()->openFileList(urls);
    w->addFileDialog()->close();
    QTRY_COMPARE_WITH_TIMEOUT(w->playlist()->getListTotal(), before + names.size(), 30000);
}

void TestMainWindowExportE2E::playRow(const QString &name)
{
    QSignalSpy status(w->mainDashcam(), &Dashcam::PlayStatusChanged);
    emit fileTable()->cellDoubleClicked(rowOf(name), FormList::FileColumn);
    QTRY_VERIFY_WITH_TIMEOUT(
        !status.isEmpty() && status.last().at(0).value<MediaPlayerStatus>() == PlayingState, 30000);
    // A trip row plays its first member.
    const QString first = name.endsWith(')') ? name.left(name.lastIndexOf('(')) : name;
    QCOMPARE(w->mainDashcam()->getMediaPath(), path(first));
}

void TestMainWindowExportE2E::cutAndConfirm(const QString &start, const QString &end, const QString &output,
                                            bool removeAudio, bool pip)
{
    // The cut button: edit mode, both players paused.
    emit w->secondControlBar()->cut();
    QTRY_COMPARE_WITH_TIMEOUT(w->currentOpMode(), EditMode, 30000);
    w->transportBar()->getEditSlider()->repaint();
    const QStringList s = start.split(':'), e = end.split(':');
    w->transportBar()->setEditTimeRangeText(s.at(0), s.at(1), e.at(0), e.at(1));
    w->transportBar()->form()->ed_btn_ok->click();
    QVERIFY(dialog()->isVisible());
    QCOMPARE(dialog()->currentFrame(), FrameOutputSetting);
    page()->os_le->setText(output);
    page()->os_cb_removeAudio->setChecked(removeAudio);
    QCOMPARE(page()->os_cb_right->isEnabled(), VEXA_global::currentDisplayMode == 1);
    page()->os_cb_right->setChecked(pip);
    page()->os_btn_ok->click();
    QCOMPARE(dialog()->currentFrame(), FrameProcess);
}

// A trip row played in dual view with the rear trip (first member `rearFirst`) in the
// inset at the bottom right, and exported with the inset; returns on the finished page
// with the inset's geometry.
void TestMainWindowExportE2E::exportTripWithInset(const QString &row, const QString &rearFirst,
                                                  const QString &start, const QString &end,
                                                  const QString &output, ExportJobs::PipGeometry *geometry)
{
    if (VEXA_global::currentDisplayMode == 0)
        emit w->secondControlBar()->displayModeChange();
    QCOMPARE(VEXA_global::currentDisplayMode, 1);
    QCOMPARE(VEXA_global::curPIPMode, 0);
    playRow(row);
    QTRY_COMPARE_WITH_TIMEOUT(w->secondDashcam()->getMediaPath(), path(rearFirst), 30000);
    QVERIFY(w->playlist()->getSubIndexMark());
    w->triggerMenu(w->form()->actionright_bottom);
    cutAndConfirm(start, end, output, false, true);
    *geometry = ExportJobs::pipGeometry(QSize(1280, 720), w->mainDashcam()->widget()->height());
    QVERIFY(geometry->halfBorder >= 2);
    QTRY_COMPARE_WITH_TIMEOUT(page()->pv_la_msg->text(), QStringLiteral("Finished."), 180000);
}

void TestMainWindowExportE2E::singleViewCuts()
{
    QCOMPARE(VEXA_global::currentDisplayMode, 0);
    addThroughThePlaylist({"x_F.MOV"});
    playRow("x_F.MOV");

    // Range 0:02 ~ 0:07 with audio kept: a stream copy of about 5 s.
    const QString output = path("out/cut one.mov");
    // The output is loaded a moment after the finished page shows: timed from the
    // end of the transcoder's work to the output's load. The window's own slot starts
    // the delay, so the stopwatch is connected ahead of it.
    QElapsedTimer sinceFinished;
    qint64 loadedAfter = -1;
    disconnect(w->exportRunner(), &FFmpeg_editor_p::finished, w, &MainWindow::onEditorFinished);
    const QMetaObject::Connection finished =
        connect(w->exportRunner(), &FFmpeg_editor_p::finished, this, [&] { sinceFinished.start(); });
    connect(w->exportRunner(), &FFmpeg_editor_p::finished, w, &MainWindow::onEditorFinished);
    const QMetaObject::Connection loaded =
        connect(w->mainDashcam(), &Dashcam::MediaPathChanged, this, [&](const QString &loadedPath) {
            if (loadedPath == output && sinceFinished.isValid() && loadedAfter < 0)
                loadedAfter = sinceFinished.elapsed();
        });
    cutAndConfirm("0:02", "0:07", output, false, false);
    // The progress may show 100% while the transcoder still writes the file's end:
    // the finished page is what says the output is in place.
    QTRY_COMPARE_WITH_TIMEOUT(page()->pv_la_msg->text(), QStringLiteral("Finished."), 60000);
    QCOMPARE(page()->pv_la_progress->text(), QStringLiteral("100%"));
    QTRY_COMPARE_WITH_TIMEOUT(w->mainDashcam()->getMediaPath(), output, 30000);
    disconnect(finished);
    disconnect(loaded);
    QVERIFY2(loadedAfter >= 700, qPrintable(QString::number(loadedAfter)));
    QTRY_VERIFY_WITH_TIMEOUT(rowOf("cut one.mov") >= 0, 30000);
    QCOMPARE(QDir(path("out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"cut one.mov"});

    const QStringList streams = probe(output);
    QVERIFY2(streams.contains("codec_name=h264") && streams.contains("codec_type=audio"),
             qPrintable(streams.join(' ')));
    QVERIFY2(qAbs(probedDuration(streams) - 5.0) <= 0.6, qPrintable(streams.join(' ')));
    QVERIFY(QFileInfo(output).size() < 200000);
    QVERIFY(!frameAt(output, 1.0, path("cut one.png")).isNull());
    // Its telemetry: the seconds 2 to 7 of the recording.
    const QVector<VideoInfo_t> recorded = telemetryOf(path("x_F.MOV"));
    const QVector<VideoInfo_t> exported = telemetryOf(output);
    QCOMPARE(recorded.size(), 8);
    QCOMPARE(exported.size(), 6);
    for (int i = 0; i < exported.size(); ++i)
        QCOMPARE(exported.at(i).gpsTime, recorded.at(i + 2).gpsTime);

    // The finished page's OK: view mode.
    page()->pv_btn_ok->click();
    QCOMPARE(w->currentOpMode(), ViewMode);

    // The output is loaded, not played: a click on the bar shows that moment, paused
    // (the picture, the time), and Play plays on from there.
    media::Player *engine = w->mainDashcam()->mediaPlayer();
    QTRY_VERIFY_WITH_TIMEOUT(engine->isLoaded(), 30000);
    QCOMPARE(engine->state(), media::StoppedState);
    SliderCustomer3 *bar = w->form()->playSlider;
    QTRY_VERIFY(bar->maximum() >= 400);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() * 6 / 10, bar->height() / 2));
    const qint64 clicked = bar->value() * 10LL;
    QVERIFY2(clicked > 2000 && clicked < 4000, qPrintable(QString::number(clicked)));
    QTRY_VERIFY_WITH_TIMEOUT(engine->state() == media::PausedState && !engine->seekPending() &&
                                 qAbs(engine->position() - clicked) <= 50,
                             30000);
    QTRY_COMPARE(w->form()->la_VideoCurrentTime->text(),
                 QTime(0, 0).addMSecs(int(engine->position())).toString("mm:ss"));
    w->transportBar()->form()->btn_paly->click();
    QTRY_VERIFY_WITH_TIMEOUT(engine->state() == media::PlayingState && engine->position() > clicked + 200,
                             30000);
    QVERIFY(engine->position() < clicked + 3000);

    // "Remove the audio.": no audio stream.
    playRow("x_F.MOV");
    const QString silent = path("out/silent.mov");
    cutAndConfirm("0:01", "0:03", silent, true, false);
    QTRY_COMPARE_WITH_TIMEOUT(page()->pv_la_msg->text(), QStringLiteral("Finished."), 60000);
    const QStringList silentStreams = probe(silent);
    QVERIFY2(silentStreams.contains("codec_type=video") && !silentStreams.contains("codec_type=audio"),
             qPrintable(silentStreams.join(' ')));
    QTRY_COMPARE_WITH_TIMEOUT(w->mainDashcam()->getMediaPath(), silent, 30000);
    page()->pv_btn_ok->click();

    // A name without an extension: the settings page refuses it, naming the endings a cut
    // of this recording (H.264 and AAC, as its player read them) may have; nothing runs.
    playRow("x_F.MOV");
    const QString bare = path("out/no extension");
    emit w->secondControlBar()->cut();
    QTRY_COMPARE_WITH_TIMEOUT(w->currentOpMode(), EditMode, 30000);
    w->transportBar()->setEditTimeRangeText("00", "01", "00", "03");
    w->transportBar()->form()->ed_btn_ok->click();
    QCOMPARE(dialog()->currentFrame(), FrameOutputSetting);
    page()->os_le->setText(bare);
    page()->os_btn_ok->click();
    QCOMPARE(dialog()->currentFrame(), FrameOutputSetting);
    QCOMPARE(page()->os_la_problem->text(),
             QStringLiteral("The file name needs one of the endings .mov, .mp4, .mkv, .avi, .ts."));
    QVERIFY(!w->exportRunner()->isRunning());
    QVERIFY(!QFileInfo::exists(bare));
    page()->os_btn_cancel->click();
    w->onEditCancel();

    // A failing step: the failure page, no work folder, nothing loaded, and the file
    // that stood at the output path is as it was.
    playRow("x_F.MOV");
    FakeTranscoder::Script script(path("fake.txt"));
    QVERIFY(script.write("[run 1]\nstderr Stream #0:0: Video: h264, yuv420p, 160x120\\n\nexit 1\n"
                         "[run 2]\noutput 4000\nexit 1\n"));
    w->exportRunner()->setProgram(FakeTranscoder::program());
    const QByteArray before = contents(output);
    cutAndConfirm("0:01", "0:03", output, false, false);
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->currentFrame(), FrameEditorFailed, 30000);
    QCOMPARE(script.runs(), 2);
    QCOMPARE(contents(output), before);
    QCOMPARE(QDir(path("out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({"cut one.mov", "silent.mov"}));
    // No hand-back is pending: nothing will replace the playing file.
    QVERIFY(!w->exportOutputPending);
    QCOMPARE(w->mainDashcam()->getMediaPath(), path("x_F.MOV"));
    page()->pvErr_btn_retry->click();
    QCOMPARE(w->currentOpMode(), EditMode);
    w->exportRunner()->setProgram(QString());
    w->onEditCancel();
}

// A 15-s recording played in edit mode and paused with the edit bar's play button near
// its end; then the end marker dragged quickly (a press, one move, the release) before
// the position, the start marker after it, and a start second typed. Each time the frame
// the engine shows, the position label, the handle, the markers and the four fields show
// the same second, and the range OK would cut is that one.
void TestMainWindowExportE2E::movedMarkersTakeThePicture()
{
    QVERIFY(makeCameraFile("M_F.MOV",
                           {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=15", "-c:v",
                            "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "25"},
                           15));
    addThroughThePlaylist({"M_F.MOV"});
    playRow("M_F.MOV");
    emit w->secondControlBar()->cut();
    QTRY_COMPARE_WITH_TIMEOUT(w->currentOpMode(), EditMode, 30000);
    SliderStyle *slider = w->transportBar()->getEditSlider();
    slider->repaint();
    Ui_FormControl *bar = w->transportBar()->form();
    QCOMPARE(bar->label_cuttime_left->text(), QStringLiteral("00:00 ~ 00:15"));
    media::Player *engine = w->mainDashcam()->mediaPlayer();
    QSignalSpy status(w->mainDashcam(), &Dashcam::PlayStatusChanged);
    const int y = slider->height() / 2;

    // A click at 13.6 s, played from there, paused at 14 s.
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->ProgToPos(1360), y));
    QTRY_COMPARE_WITH_TIMEOUT(bar->label_lefttime->text(), QStringLiteral("00:13"), 30000);
    w->transportBar()->editPlayButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(status), PlayingState, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(bar->label_lefttime->text(), QStringLiteral("00:14"), 30000);
    w->transportBar()->editPlayButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(status), PausedState, 30000);

    // What does not show the second of the marker moved last; empty when all do.
    const auto disagreement = [&](bool start) {
        QStringList wrong;
        const int marker = start ? slider->getEditStartTime() : slider->getEditEndTime();
        const QString second = QString("00:%1").arg(marker / 100, 2, 10, QLatin1Char('0'));
        const QString field = start ? bar->min_start_lineEdit->text() + ":" + bar->sec_start_lineEdit->text()
                                    : bar->min_end_lineEdit->text() + ":" + bar->sec_end_lineEdit->text();
        if (field != second)
            wrong << "field " + field + " for a marker at " + QString::number(marker);
        if (slider->handlePixel() != (start ? slider->startPixel() : slider->endPixel()))
            wrong << QString("handle at %1").arg(slider->getCurrentTime());
        // The frame shown: the first at or after the marker (a frame lasts 40 ms).
        const qint64 shown = engine->position();
        if (engine->seekPending() || shown < marker * 10 || shown > marker * 10 + 80)
            wrong << QString("picture at %1 ms").arg(shown);
        if (bar->label_lefttime->text() != second)
            wrong << "label " + bar->label_lefttime->text();
        return wrong.join(", ");
    };
    const auto drag = [&](int from, int to) {
        QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, QPoint(from, y));
        QMouseEvent move(QEvent::MouseMove, QPointF((from + to) / 2, y), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(slider, &move);
        QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(to, y));
    };
    drag(slider->endPixel() + 2, slider->ProgToPos(1250));
    QTRY_COMPARE_WITH_TIMEOUT(disagreement(false), QString(), 30000);
    QCOMPARE(w->transportBar()->getEditTimeRangeLeftText(), QStringLiteral("00:00 ~ 00:12"));
    drag(slider->startPixel() + 2, slider->ProgToPos(550));
    QTRY_COMPARE_WITH_TIMEOUT(disagreement(true), QString(), 30000);
    QCOMPARE(w->transportBar()->getEditTimeRangeLeftText(), QStringLiteral("00:05 ~ 00:12"));
    bar->sec_start_lineEdit->setFocus();
    bar->sec_start_lineEdit->selectAll();
    QTest::keyClicks(bar->sec_start_lineEdit, "03");
    QTRY_COMPARE_WITH_TIMEOUT(disagreement(true), QString(), 30000);
    QCOMPARE(w->transportBar()->getEditTimeRangeLeftText(), QStringLiteral("00:03 ~ 00:12"));
    w->onEditCancel();
}

void TestMainWindowExportE2E::dualViewPictureInPicture()
{
    addThroughThePlaylist({"y_F.MOV", "y_R.MOV"});
    emit w->secondControlBar()->displayModeChange();
    QCOMPARE(VEXA_global::currentDisplayMode, 1);
    playRow("y_F.MOV");
    QTRY_COMPARE_WITH_TIMEOUT(w->secondDashcam()->getMediaPath(), path("y_R.MOV"), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(w->mainDashcam()->getFileInfo().video_only.height, 1080, 30000);
    w->triggerMenu(w->form()->actionright_bottom);

    const QString output = path("out/pip.mov");
    cutAndConfirm("0:01", "0:02", output, false, true);
    const ExportJobs::PipGeometry g =
        ExportJobs::pipGeometry(QSize(1920, 1080), w->mainDashcam()->widget()->height());
    QTRY_COMPARE_WITH_TIMEOUT(page()->pv_la_msg->text(), QStringLiteral("Finished."), 120000);

    const QStringList streams = probe(output);
    QVERIFY2(streams.contains("codec_name=mpeg4") && streams.contains("codec_tag_string=xvid") &&
                 streams.contains("width=1920") && streams.contains("height=1080"),
             qPrintable(streams.join(' ')));
    const QImage frame = frameAt(output, 0.5, path("pip.png"));
    QCOMPARE(frame.size(), QSize(1920, 1080));

    // Position 7: the white frame at the bottom right above the bottom bar, the inset
    // (the red rear picture) inside it, the blue front picture around it.
    const int frameX = 1920 - g.frameWidth;
    const int frameY = 1080 - g.frameHeight - g.bottomBar;
    const int insetX = 1920 - g.insetWidth - g.halfBorder;
    const int insetY = 1080 - g.insetWidth * 720 / 1280 - g.bottomBar - g.halfBorder;
    const auto at = [&frame](int x, int y) { return frame.pixel(x, y); };
    QVERIFY(g.halfBorder >= 4);
    QVERIFY2(near(at(frameX + g.halfBorder / 2, frameY + g.frameHeight / 2), Qt::white), "frame, left");
    QVERIFY2(near(at(frameX + g.frameWidth / 2, frameY + g.halfBorder / 2), Qt::white), "frame, top");
    QVERIFY2(near(at(insetX + g.insetWidth / 2, insetY + g.insetWidth * 9 / 32), Qt::red), "inset");
    QVERIFY2(near(at(frameX - 12, frameY + g.frameHeight / 2), Qt::blue), "left of the frame");
    QVERIFY2(near(at(frameX + g.frameWidth / 2, 1080 - g.bottomBar / 2), Qt::blue), "bottom bar");
    QVERIFY2(near(at(100, 100), Qt::blue), "top left");

    // The finished page's OK: view mode and single view again.
    QTRY_COMPARE_WITH_TIMEOUT(w->mainDashcam()->getMediaPath(), output, 30000);
    page()->pv_btn_ok->click();
    QCOMPARE(w->currentOpMode(), ViewMode);
    QCOMPARE(VEXA_global::currentDisplayMode, 0);
}

void TestMainWindowExportE2E::groupRows(const QStringList &names)
{
    QList<int> rows;
    for (const QString &name : names) {
        QVERIFY2(rowOf(name) >= 0, qPrintable(name));
        rows << rowOf(name);
    }
    QVERIFY(MainWindowTest::groupRows(w, rows));
}

void TestMainWindowExportE2E::tripOfThreeFiles()
{
    QCOMPARE(VEXA_global::currentDisplayMode, 0);
    const QStringList members{"T1_F.MOV", "T2_F.MOV", "T3_F.MOV"};
    addThroughThePlaylist(members);
    groupRows(members);
    QTRY_VERIFY_WITH_TIMEOUT(rowOf("T1_F.MOV(3)") >= 0, 30000);
    playRow("T1_F.MOV(3)");
    QVERIFY(w->playlist()->curFileIsGroup());
    QCOMPARE(w->playlist()->getIndextDuration(rowOf("T1_F.MOV(3)")), QStringLiteral("00:00:12"));

    // 0:02 ~ 0:10: two seconds of the first file, the second whole, two of the third,
    // into a folder whose name holds a quote.
    QVERIFY(QDir().mkpath(path("it's out")));
    const QString output = path("it's out/trip.mov");
    cutAndConfirm("0:02", "0:10", output, false, false);
    QTRY_COMPARE_WITH_TIMEOUT(page()->pv_la_msg->text(), QStringLiteral("Finished."), 120000);
    QCOMPARE(page()->pv_la_progress->text(), QStringLiteral("100%"));
    QTRY_COMPARE_WITH_TIMEOUT(w->mainDashcam()->getMediaPath(), output, 30000);

    const QStringList streams = probe(output);
    QVERIFY2(streams.contains("codec_name=mpeg4") && streams.contains("width=1280") &&
                 streams.contains("height=720") && streams.contains("codec_type=audio"),
             qPrintable(streams.join(' ')));
    QVERIFY2(qAbs(probedDuration(streams) - 8.0) <= 1.0, qPrintable(streams.join(' ')));
    QVERIFY(!frameAt(output, 5.0, path("trip.png")).isNull());
    // One telemetry sample per second of the range, in trip order.
    QVector<VideoInfo_t> recorded;
    for (const QString &m : members)
        recorded += telemetryOf(path(m));
    QCOMPARE(recorded.size(), 12);
    const QVector<VideoInfo_t> exported = telemetryOf(output);
    QCOMPARE(exported.size(), 8);
    for (int i = 0; i < exported.size(); ++i)
        QCOMPARE(exported.at(i).gpsTime, recorded.at(i + 2).gpsTime);
    // Nothing of the export's own is left.
    QCOMPARE(QDir(path("it's out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"trip.mov"});
    QVERIFY(!QFile::exists(sharedList()));
    page()->pv_btn_ok->click();
    QCOMPARE(w->currentOpMode(), ViewMode);

    // A member whose video no longer decodes (its head overwritten; its telemetry at the
    // end still names the camera): the chain stops at its cut, on the failure page, with
    // nothing left behind and nothing loaded.
    playRow("T1_F.MOV(3)");
    QFile broken(path("T2_F.MOV"));
    QVERIFY(broken.open(QIODevice::ReadWrite));
    broken.write(QByteArray(64, '\x5a'));
    broken.close();
    cutAndConfirm("0:02", "0:10", path("it's out/again.mov"), false, false);
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->currentFrame(), FrameEditorFailed, 60000);
    QCOMPARE(QDir(path("it's out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"trip.mov"});
    QVERIFY(!QFile::exists(sharedList()));
    // No hand-back is pending: nothing will replace the playing file.
    QVERIFY(!w->exportOutputPending);
    QCOMPARE(w->mainDashcam()->getMediaPath(), path("T1_F.MOV"));
    page()->pvErr_btn_retry->click();
    w->onEditCancel();
}

void TestMainWindowExportE2E::tripPictureInPicture()
{
    // A front trip of three files with a rear trip of two: the inset is cut from the
    // rear files' own range (2 s of the first, the second to its end: 6 s) and shows,
    // moving, until the mix's window (the inset's length) ends.
    addThroughThePlaylist({"P1_F.MOV", "P2_F.MOV", "P3_F.MOV", "P1_R.MOV", "P2_R.MOV"});
    groupRows({"P1_F.MOV", "P2_F.MOV", "P3_F.MOV", "P1_R.MOV", "P2_R.MOV"});
    QTRY_VERIFY_WITH_TIMEOUT(rowOf("P1_F.MOV(3)") >= 0 && rowOf("P1_R.MOV(2)") >= 0, 30000);
    const QString output = path("out/trip pip.mov");
    ExportJobs::PipGeometry g;
    exportTripWithInset("P1_F.MOV(3)", "P1_R.MOV", "0:02", "0:10", output, &g);
    if (QTest::currentTestFailed())
        return;

    // Re-encoded at the probes' 1280 × 720, no sound (the files have none), 8 s.
    const QStringList streams = probe(output);
    QVERIFY2(streams.contains("codec_name=mpeg4") && streams.contains("codec_tag_string=xvid") &&
                 streams.contains("width=1280") && streams.contains("height=720") &&
                 !streams.contains("codec_type=audio"),
             qPrintable(streams.join(' ')));
    QVERIFY2(qAbs(probedDuration(streams) - 8.0) <= 1.0, qPrintable(streams.join(' ')));
    QCOMPARE(telemetryOf(output).size(), 8);

    // Before the window's end (6 s): the white frame and the red inset at the bottom
    // right; after it the blue front picture only.
    const auto [insetMiddle, frameLeft, insetArea] = bottomRightInset(g);
    const QImage before = frameAt(output, 3.0, path("trip pip 3.png"));
    QCOMPARE(before.size(), QSize(1280, 720));
    QVERIFY2(near(before.pixel(insetMiddle), Qt::red), "inset before the window's end");
    QVERIFY2(near(before.pixel(frameLeft), Qt::white), "frame before the window's end");
    QVERIFY2(near(before.pixel(100, 100), Qt::blue), "front picture");
    // 2 s before the window's end the inset still moves (its box has run on half a
    // second later); just before the end it is still there.
    const QImage twoBefore = frameAt(output, 4.0, path("trip pip 4.png"));
    const QImage halfLater = frameAt(output, 4.5, path("trip pip 4.5.png"));
    QVERIFY2(changedPixels(twoBefore, halfLater, insetArea) > 200, "the inset is moving 2 s before its end");
    QVERIFY2(near(frameAt(output, 5.5, path("trip pip 5.5.png")).pixel(insetMiddle), Qt::red),
             "inset until the window's end");
    const QImage after = frameAt(output, 7.0, path("trip pip 7.png"));
    QVERIFY2(near(after.pixel(insetMiddle), Qt::blue), "no inset after the window's end");
    QVERIFY2(near(after.pixel(frameLeft), Qt::blue), "no frame after the window's end");

    QCOMPARE(QDir(path("out"))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                 .filter(".zentrok"),
             QStringList());
    QVERIFY(!QFile::exists(sharedList()));
    QTRY_COMPARE_WITH_TIMEOUT(w->mainDashcam()->getMediaPath(), output, 30000);
    page()->pv_btn_ok->click();
    QCOMPARE(w->currentOpMode(), ViewMode);

    // The same front trip alone (single view again): one pass, no sound.
    QCOMPARE(VEXA_global::currentDisplayMode, 0);
    playRow("P1_F.MOV(3)");
    const QString silent = path("out/trip silent.mov");
    cutAndConfirm("0:01", "0:05", silent, false, false);
    QTRY_COMPARE_WITH_TIMEOUT(page()->pv_la_msg->text(), QStringLiteral("Finished."), 120000);
    const QStringList silentStreams = probe(silent);
    QVERIFY2(silentStreams.contains("codec_type=video") && !silentStreams.contains("codec_type=audio"),
             qPrintable(silentStreams.join(' ')));
    QVERIFY2(qAbs(probedDuration(silentStreams) - 4.0) <= 1.0, qPrintable(silentStreams.join(' ')));
    QTRY_COMPARE_WITH_TIMEOUT(w->mainDashcam()->getMediaPath(), silent, 30000);
    page()->pv_btn_ok->click();
}

void TestMainWindowExportE2E::tripInsetInEveryPicture_data()
{
    // Ranges of the 12-s trips of three 4-s files, and the files they start and end in.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("firstFile");
    QTest::addColumn<int>("lastFile");
    QTest::newRow("2 s inside the first file") << "0:01"
                                               << "0:03" << 0 << 0;
    QTest::newRow("2 s inside the last file") << "0:09"
                                              << "0:11" << 2 << 2;
    QTest::newRow("2 s across a boundary") << "0:03"
                                           << "0:05" << 0 << 1;
    QTest::newRow("10 s, the middle file whole") << "0:01"
                                                 << "0:11" << 0 << 2;
    QTest::newRow("the whole trip") << "0:00"
                                    << "0:12" << 0 << 2;
}

void TestMainWindowExportE2E::tripInsetInEveryPicture()
{
    // Front and rear trips of equal length exported with the inset: the output is as
    // long as the range, picture and sound, with the framed inset in every picture, the
    // last one too, whatever the length of the range.
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(int, firstFile);
    QFETCH(int, lastFile);
    const QStringList front{"E1_F.MOV", "E2_F.MOV", "E3_F.MOV"}, rear{"E1_R.MOV", "E2_R.MOV", "E3_R.MOV"};
    if (rowOf("E1_F.MOV(3)") < 0) {
        addThroughThePlaylist(front + rear);
        groupRows(front + rear);
        QTRY_VERIFY_WITH_TIMEOUT(rowOf("E1_F.MOV(3)") >= 0 && rowOf("E1_R.MOV(3)") >= 0, 30000);
    }
    const QString output = path("out/equal trips.mov");
    ExportJobs::PipGeometry g;
    exportTripWithInset("E1_F.MOV(3)", "E1_R.MOV", start, end, output, &g);
    if (QTest::currentTestFailed())
        return;
    // A failed check still leaves view mode for the next range.
    auto backToViewMode = qScopeGuard([this, output] {
        // Closed whether the output came back or not.
        static_cast<void>(QTest::qWaitFor([&] { return w->mainDashcam()->getMediaPath() == output; }, 30000));
        page()->pv_btn_ok->click();
    });

    // Each stream as long as the range: its pictures (a file taken whole may add the
    // one its sound begins ahead of) and its sound.
    const int seconds = ExportJobs::getDurationSecond(end) - ExportJobs::getDurationSecond(start);
    const int frames = countedFrames(output);
    QVERIFY2(qAbs(frames - seconds * 25) <= 1,
             qPrintable(QString("%1 pictures for %2 s").arg(frames).arg(seconds)));
    const double sound = audioSeconds(output);
    QVERIFY2(qAbs(sound - seconds) <= 0.1,
             qPrintable(QString("%1 s of sound for %2 s").arg(sound).arg(seconds)));

    // The first and the last picture: the white frame at the bottom right, the red
    // inset inside it, the front file's own colour around; the last picture is the
    // range's end in the file it ends in.
    const InsetSpots spots = bottomRightInset(g);
    const QColor colours[] = {Qt::blue, QColor("green"), QColor("purple")};
    const struct {
        const char *name;
        QImage picture;
        QColor front;
    } pictures[] = {{"first", frameAt(output, 0, path("equal first.png")), colours[firstFile]},
                    {"last", lastFrame(output, path("equal last.png")), colours[lastFile]}};
    for (const auto &p : pictures) {
        QCOMPARE(p.picture.size(), QSize(1280, 720));
        QVERIFY2(near(p.picture.pixel(spots.insetMiddle), Qt::red), p.name);
        QVERIFY2(near(p.picture.pixel(spots.frameLeft), Qt::white), p.name);
        QVERIFY2(near(p.picture.pixel(100, 100), p.front), p.name);
    }

    backToViewMode.dismiss();
    QTRY_COMPARE_WITH_TIMEOUT(w->mainDashcam()->getMediaPath(), output, 30000);
    page()->pv_btn_ok->click();
    QCOMPARE(w->currentOpMode(), ViewMode);
}

void TestMainWindowExportE2E::fullDiskKeepsTheEarlierFile()
{
    // A 20-MB file system as the output folder, filled up while a stream copy of a
    // clip without telemetry runs: the export fails and the file that stood at the
    // output path keeps its bytes.
    const QString small = path("small");
    QVERIFY(QDir().mkpath(small));
    QProcess mount;
    mount.start("mount", {"-t", "tmpfs", "-o", "size=20m", "tmpfs", small});
    if (!mount.waitForFinished(30000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
        QSKIP("no file system can be mounted here (mounting needs root)");
    const auto unmount = qScopeGuard([&small] { QProcess::execute("umount", {"-l", small}); });

    // About 4 MB for 8 s, no telemetry.
    QVERIFY(run("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                           "testsrc2=size=640x360:rate=25:duration=8", "-c:v", "libx264", "-preset",
                           "ultrafast", "-qp", "0", "-g", "25", path("plain.MOV")}));
    const QString output = small + "/keep.mov";
    QFile earlier(output);
    QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write(QByteArray(100000, 'k')) == 100000);
    earlier.close();
    const QByteArray before = contents(output);

    QCOMPARE(VEXA_global::currentDisplayMode, 0);
    addThroughThePlaylist({"plain.MOV"});
    playRow("plain.MOV");
    // The estimate fits; when the step starts the disk fills up to its last 256 KiB.
    QFile filler(small + "/filler");
    const QMetaObject::Connection fill = connect(w->exportRunner(), &FFmpeg_editor_p::started, this, [&] {
        const qint64 size = QStorageInfo(small).bytesAvailable() - 256 * 1024;
        if (size > 0 && filler.open(QIODevice::WriteOnly))
            ::posix_fallocate(filler.handle(), 0, size);
        filler.close();
    });
    cutAndConfirm("0:01", "0:07", output, false, false);
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->currentFrame(), FrameEditorFailed, 60000);
    disconnect(fill);
    QVERIFY(filler.size() > 10000000);
    QCOMPARE(contents(output), before);
    QCOMPARE(QDir(small).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({"filler", "keep.mov"}));
    // No hand-back is pending: nothing will replace the playing file.
    QVERIFY(!w->exportOutputPending);
    QCOMPARE(w->mainDashcam()->getMediaPath(), path("plain.MOV"));
    page()->pvErr_btn_retry->click();
    w->onEditCancel();
}

void TestMainWindowExportE2E::streamCopiesKeepTheirPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("output"); // the output's extension
    QTest::newRow("key frames 1 s apart, whole") << "K30_F.MP4"
                                                 << "0:00"
                                                 << "0:10"
                                                 << "mov";
    QTest::newRow("key frames 1 s apart, 0:02 ~ 0:05") << "K30_F.MP4"
                                                       << "0:02"
                                                       << "0:05"
                                                       << "mov";
    QTest::newRow("key frames 8.3 s apart, whole") << "K250_F.MP4"
                                                   << "0:00"
                                                   << "0:10"
                                                   << "mov";
    QTest::newRow("key frames 8.3 s apart, 0:03 ~ 0:07") << "K250_F.MP4"
                                                         << "0:03"
                                                         << "0:07"
                                                         << "mov";
    QTest::newRow("key frames 8.3 s apart, 0:03 ~ 0:07 into .mkv") << "K250_F.MP4"
                                                                   << "0:03"
                                                                   << "0:07"
                                                                   << "mkv";
    for (const char *range : {"0:00 ~ 0:05", "0:05 ~ 0:10", "0:02 ~ 0:06"}) {
        const QStringList times = QString(range).split(" ~ ");
        for (const char *output : {"mov", "TS"})
            QTest::addRow("transport stream, %s into .%s", range, output)
                << "C250_F.TS" << times.at(0) << times.at(1) << output;
    }
}

void TestMainWindowExportE2E::streamCopiesKeepTheirPicture()
{
    QFETCH(QString, name);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, output);
    QCOMPARE(VEXA_global::currentDisplayMode, 0);
    if (rowOf(name) < 0)
        addThroughThePlaylist({name});
    playRow(name);

    const QString file = path("out/stream copy." + output);
    QFile earlier(file);
    QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("an earlier export") > 0);
    earlier.close();
    cutAndConfirm(start, end, file, false, false);
    QTRY_COMPARE_WITH_TIMEOUT(page()->pv_la_msg->text(), QStringLiteral("Finished."), 60000);

    // The picture holds every frame of the range (and at most the few that B-frames
    // carry past its end); a QuickTime output starts it at the range's start (or at the
    // recording's first picture), a
    // transport stream or Matroska output at the key frame before it (no earlier than
    // one key-frame interval, 8.3 s here). The sound is there.
    const int startSecond = ExportJobs::getDurationSecond(start);
    const int seconds = ExportJobs::getDurationSecond(end) - startSecond;
    const bool leadIn = !ExportJobs::hidesLeadIn(file);
    media::KeyFrame key;
    QVERIFY(media::findKeyFrame(path(name), qint64(startSecond) * 1000000, &key));
    const int leadFrames =
        leadIn ? qMax(0, int((qint64(startSecond) * 1000000 - key.pictureUs) * 30 / 1000000)) : 0;
    QVERIFY(leadFrames <= 250);
    media::VideoFrames frames;
    QVERIFY(media::probeVideoFrames(file, &frames));
    const QString counted =
        QString("%1 frames, %2 of them before the range").arg(frames.count).arg(leadFrames);
    QVERIFY2(frames.count >= (seconds * 30 + leadFrames) - 1 && frames.count <= seconds * 30 + leadFrames + 3,
             qPrintable(counted));
    // (The transport stream's picture starts two frames after its sound, as in the recording.)
    if (!leadIn)
        QVERIFY2(frames.startUs >= 0 && frames.startUs <= 70000, qPrintable(QString::number(frames.startUs)));
    const QStringList streams = probe(file);
    QVERIFY2(streams.contains("codec_type=video") && streams.contains("codec_type=audio"),
             qPrintable(streams.join(' ')));

    // The handed-back output shows the recording's time and position of its first
    // picture: the range's start, or the key frame's second before it.
    QTRY_COMPARE_WITH_TIMEOUT(w->mainDashcam()->getMediaPath(), file, 30000);
    const QVector<VideoInfo_t> recorded = telemetryOf(path(name));
    const QVector<VideoInfo_t> exported = telemetryOf(file);
    const int first = leadIn ? qRound(double(key.pictureUs) / 1e6) : startSecond;
    QCOMPARE(exported.size(), qMin(recorded.size(), startSecond + seconds + 1) - first);
    for (int i = 0; i < exported.size(); ++i)
        QCOMPARE(exported.at(i).gpsTime, recorded.at(first + i).gpsTime);
    auto *time = w->dataPanel()->findChild<QLabel *>(QStringLiteral("label_time_data"));
    auto *latitude = w->dataPanel()->findChild<QLabel *>(QStringLiteral("label_latitude_data"));
    QVERIFY(time && latitude);
    QTRY_COMPARE(time->text(), recorded.at(first).runTime);
    QCOMPARE(latitude->text(), recorded.at(first).latitudeDMS);
    page()->pv_btn_ok->click();
    QCOMPARE(w->currentOpMode(), ViewMode);
}

void TestMainWindowExportE2E::tripOfTwoTransportStreams()
{
    // Two 6-s transport streams grouped into a trip, 0:03 ~ 0:09: the joined output holds
    // six seconds of picture and sound and their telemetry, in trip order.
    QCOMPARE(VEXA_global::currentDisplayMode, 0);
    const QStringList members{"D1_F.TS", "D2_F.TS"};
    addThroughThePlaylist(members);
    groupRows(members);
    QTRY_VERIFY_WITH_TIMEOUT(rowOf("D1_F.TS(2)") >= 0, 30000);
    playRow("D1_F.TS(2)");
    const QString output = path("out/ts trip.mov");
    cutAndConfirm("0:03", "0:09", output, false, false);
    QTRY_COMPARE_WITH_TIMEOUT(page()->pv_la_msg->text(), QStringLiteral("Finished."), 120000);
    QTRY_COMPARE_WITH_TIMEOUT(w->mainDashcam()->getMediaPath(), output, 30000);
    const QStringList streams = probe(output);
    QVERIFY2(streams.contains("codec_type=video") && streams.contains("codec_type=audio"),
             qPrintable(streams.join(' ')));
    QVERIFY2(qAbs(probedDuration(streams) - 6.0) <= 1.0, qPrintable(streams.join(' ')));
    const QVector<VideoInfo_t> recorded = telemetryOf(path("D1_F.TS")) + telemetryOf(path("D2_F.TS"));
    QCOMPARE(recorded.size(), 12);
    const QVector<VideoInfo_t> exported = telemetryOf(output);
    QCOMPARE(exported.size(), 6);
    for (int i = 0; i < exported.size(); ++i)
        QCOMPARE(exported.at(i).gpsTime, recorded.at(i + 3).gpsTime);
    auto *time = w->dataPanel()->findChild<QLabel *>(QStringLiteral("label_time_data"));
    QVERIFY(time);
    QTRY_COMPARE(time->text(), recorded.at(3).runTime);
    page()->pv_btn_ok->click();
    QCOMPARE(w->currentOpMode(), ViewMode);
}

void TestMainWindowExportE2E::fullDeviceIsNamedOnTheFailurePage()
{
    // ffmpeg writes the export onto a full device: its output in the work folder is made
    // a link to /dev/full when the step starts (ffmpeg is asked, and told, to overwrite it).
    if (!QFileInfo(QStringLiteral("/dev/full")).isWritable())
        QSKIP("no writable /dev/full here");
    QCOMPARE(VEXA_global::currentDisplayMode, 0);
    if (rowOf("K30_F.MP4") < 0)
        addThroughThePlaylist({"K30_F.MP4"});
    playRow("K30_F.MP4");
    const QString output = path("out/full.mov");
    bool linked = false;
    const QMetaObject::Connection link = connect(w->exportRunner(), &FFmpeg_editor_p::started, this, [&] {
        linked = QFile::link(QStringLiteral("/dev/full"), w->exportWork.stagedOutput());
    });
    cutAndConfirm("0:01", "0:03", output, false, false);
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->currentFrame(), FrameEditorFailed, 60000);
    disconnect(link);
    QVERIFY(linked);
    // The cause names the full disk, not ffmpeg's bookkeeping after it.
    QCOMPARE(page()->pvErr_la_cause->text(),
             QStringLiteral("ffmpeg stopped: Could not write header for output file #0 (incorrect codec "
                            "parameters ?): No space left on device."));
    QVERIFY(!QFileInfo::exists(output));
    QCOMPARE(QDir(path("out"))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                 .filter(".zentrok"),
             QStringList());
    page()->pvErr_btn_retry->click();
    w->onEditCancel();
}

MAP_TEST_MAIN(TestMainWindowExportE2E)
#include "tst_mainwindow_export_e2e.moc"
