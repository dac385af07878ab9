// The overlay editor window with its own player on the real engine: the form,
// the player set-up, the samples and their bounding box, the adoption of
// overlays created by drops on the editor's video widget, and closing.
#include "editortesthelpers.h"
#include "formlabelcustomer.h"
#include "formmeterobject.h"
#include "mapwatermark.h"
#include "media/mediatypes.h"
#include "media/player.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

using namespace EditorTest;

// Runs the overlay editor with its real player and checks it from opening to closing. Tests go
// through open(), hand over telemetry with setData() and then drop palette cells on the video
// widget, in that order, because an overlay takes the samples that are current when it is dropped.
// A speed unit, in contrast, also reaches a dashboard already placed. One generated clip serves
// the tests that need a video, while the others open the editor without a file. The editor under
// test is held in a guarded pointer, since closing the window deletes it.
class TestFormWatermarkView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void formGeometryAndStyle();
    void initPlayerPlacesVideoAndLabel();
    void withoutVideoSaveIsOff_data();
    void withoutVideoSaveIsOff();
    void samplesAndBoundingBox();
    void dropsAreAdopted();
    void pictureThatIsNoLongerTheIconKeepsIt();
    void laterFileReachesOnlyLaterOverlays();
    void closingTakesWindowPlayerAndOverlays();

private:
    // An editor on `video`, styled, set up and shown as the main window opens it.
    FormWatermarkView *open(const QString &video);
    bool loaded(FormWatermarkView *editor) const;

    // Holds the generated clip, so it has to live as long as the test object and not just for one
    // test.
    QTemporaryDir m_dir;
    QString m_clip;
    // Becomes null when the window deletes itself on close, so cleanup() can delete it without
    // checking, and the closing test can watch it.
    QPointer<FormWatermarkView> m_editor;
};

void TestFormWatermarkView::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A name that a "file:///" + path address would cut or decode.
    m_clip = makeClip(m_dir.filePath("clip #1 %25.mp4"), 2, QSize(1920, 1080), false);
    // makeClip() returns an empty string when ffmpeg fails. Failing here stops the run before
    // tests that would otherwise wait for a video that never loads.
    QVERIFY(!m_clip.isEmpty());
}

void TestFormWatermarkView::cleanup()
{
    delete m_editor;
}

// The input is set before initPlayer(), which sets up the player for it. The returned pointer is
// the one kept in m_editor; after the window closes the plain pointer dangles, so only m_editor
// may be tested then.
FormWatermarkView *TestFormWatermarkView::open(const QString &video)
{
    m_editor = new FormWatermarkView(nullptr);
    m_editor->initVexaPlayerStyle(VexaPlayer_Style(0));
    m_editor->setInputVideo(video);
    m_editor->initPlayer();
    m_editor->setSpeedType(KMH);
    m_editor->show();
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    return m_editor;
}

// Duration and picture width must both be known. File information arrives some time after opening,
// so callers poll this and do not call it once.
bool TestFormWatermarkView::loaded(FormWatermarkView *editor) const
{
    return editor->getPlayer()->getFileInfo().duration > 0 &&
           editor->getPlayer()->getFileInfo().video_only.width > 0;
}

void TestFormWatermarkView::formGeometryAndStyle()
{
    FormWatermarkView *editor = open(QString());
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    Ui_FormWatermarkView *ui = editor->form();
    // The window size is more than looks: the display size of a dropped picture is computed from
    // it, so another size here changes the result expected in dropsAreAdopted().
    QCOMPARE(editor->size(), QSize(1063, 568));
    QCOMPARE(editor->windowTitle(), QStringLiteral("Form"));
    QVERIFY(editor->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(editor->windowModality(), Qt::ApplicationModal);
    QVERIFY(editor->hasMouseTracking());
    QCOMPARE(editor->styleSheet(), QStringLiteral("QWidget{background-color:#323232}"));

    QCOMPARE(ui->frame->geometry(), QRect(0, 0, 1063, 60));
    QCOMPARE(ui->frame->styleSheet(), QStringLiteral("QFrame { background-color: #F39800;}"));
    QCOMPARE(ui->la_title_2->geometry(), QRect(60, 10, 721, 41));
    QVERIFY(ui->la_title_2->text().contains(QLatin1String("About trevaxo Player")));
    QCOMPARE(ui->btn_close->size(), QSize(25, 25));
    QCOMPARE(ui->btn_close->styleSheet(),
             QStringLiteral(
                 "QPushButton{ border-image:url(:/image/ZENTROKStyle/pw_x.svg);background-color:#00000000;}"
                 "QPushButton:pressed { border-image:url(:/image/ZENTROKStyle/pw_x_selected.svg); }"));
    QCOMPARE(ui->watermarkGridWidget->objectName(), QStringLiteral("watermarkGridWidget"));
    QCOMPARE(ui->watermarkGridWidget->geometry(), QRect(0, 290, 401, 271));
    // Starts right below the 60 pixel title bar and is 661 wide, the width that the video widget
    // and a dropped dashboard take over.
    QCOMPARE(ui->gridWidget->geometry(), QRect(400, 60, 661, 501));
    QCOMPARE(ui->pushButton->text(), QStringLiteral("PushButton"));
}

void TestFormWatermarkView::initPlayerPlacesVideoAndLabel()
{
    FormWatermarkView *editor = open(m_clip);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    Dashcam *player = editor->getPlayer();
    QVERIFY(player);
    // The address keeps the whole name: "#" and "%25" stay what they are.
    QCOMPARE(player->getMediaPath(), m_clip);

    VideoWidget *video = player->widget();
    QLabel *label = editor->getProgressLabel();
    QVERIFY(video->hasMouseTracking());
    QGridLayout *cell = editor->form()->gridLayout_5;
    QCOMPARE(cell->count(), 2);
    // Both items share cell (0, 0), which puts the label on top of the video. In separate cells
    // the label would take space away from the picture.
    for (int i = 0; i < cell->count(); ++i) {
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        cell->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(row, 0);
        QCOMPARE(column, 0);
    }
    QCOMPARE(cell->itemAt(0)->widget(), static_cast<QWidget *>(video));
    QCOMPARE(cell->itemAt(1)->widget(), static_cast<QWidget *>(label));
    QCOMPARE(cell->itemAt(1)->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    QVERIFY(label->isHidden());
    QCOMPARE(label->styleSheet(), QStringLiteral("color:#ffffff;background:#00000000"));
    // 661 wide at 16:9 gives 371.8, cut to 371. The scaling test of the composition rules uses the
    // same 661 x 371.
    QCOMPARE(video->size(), QSize(661, 371));

    // The video plays; Save waits for overlays.
    QTRY_VERIFY_WITH_TIMEOUT(loaded(editor), 30000);
    // The clip lasts only two seconds and may have ended before the first poll, so a stopped
    // player is accepted as well as a playing one.
    QTRY_VERIFY_WITH_TIMEOUT(player->isPlay() || player->mediaPlayer()->state() == media::StoppedState,
                             30000);
    QVERIFY(editor->form()->pushButton->isEnabled());
}

// Both rows must leave the editor without an input: an empty string, and a path that consists of
// the root alone and names no file.
void TestFormWatermarkView::withoutVideoSaveIsOff_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("no file") << QString();
    QTest::newRow("address without a path") << QStringLiteral("/");
}

void TestFormWatermarkView::withoutVideoSaveIsOff()
{
    QFETCH(QString, path);
    FormWatermarkView *editor = open(path);
    QVERIFY(!editor->hasInputVideo());
    QVERIFY(!editor->form()->pushButton->isEnabled());
    QCOMPARE(editor->getPlayer()->getMediaPath(), QString());
    // Overlays can still be placed; a save does nothing.
    QVector<VideoInfo_t> samples = track(3);
    editor->setData(samples);
    QVERIFY(dropOverlay(editor, 1, QPoint(20, 30)));
    QCOMPARE(editor->getOverlays().size(), 1);
    // The spy is connected before the save is requested, so a signal sent from inside
    // pictureshot() would be counted too.
    QSignalSpy finished(editor, &FormWatermarkView::saveFinished);
    editor->pictureshot();
    QCOMPARE(editor->getSaveState(), FormWatermarkView::Editing);
    QCOMPARE(editor->getSaveFolder(), QString());
    QCOMPARE(finished.count(), 0);
}

void TestFormWatermarkView::samplesAndBoundingBox()
{
    FormWatermarkView *editor = open(QString());
    QList<DrawInfo_t> boxes;
    // The box is taken by value and stored. The signal is expected during setData(), as the list
    // is checked right after the call without running the event loop.
    connect(editor, &FormWatermarkView::mapDataTriggerd, this,
            [&boxes](QVector<VideoInfo_t> &, DrawInfo_t box) { boxes << box; });
    // Only the decimal texts are filled in, because the box is computed from them. The first
    // sample has the greater longitude and the second the greater latitude, so each axis needs its
    // own search: longitude 18 to 20, latitude 10 to 12.
    QVector<VideoInfo_t> samples(2);
    samples[0].latitudeDec = "10";
    samples[0].longitudeDec = "20";
    samples[1].latitudeDec = "12";
    samples[1].longitudeDec = "18";
    editor->setData(samples);
    const DrawInfo_t box = editor->getDrawInfo();
    QCOMPARE(box.maxLongitude, 20.0);
    QCOMPARE(box.minLongitude, 18.0);
    QCOMPARE(box.maxLatitude, 12.0);
    QCOMPARE(box.minLatitude, 10.0);
    QCOMPARE(editor->getSamples().size(), 2);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).maxLatitude, 12.0);

    // A file without telemetry: one empty sample, a box of zeros.
    QVector<VideoInfo_t> empty(1);
    editor->setData(empty);
    QCOMPARE(editor->getDrawInfo().maxLongitude, 0.0);
    QCOMPARE(editor->getDrawInfo().minLatitude, 0.0);
    QCOMPARE(editor->getSamples().size(), 1);
}

void TestFormWatermarkView::dropsAreAdopted()
{
    FormWatermarkView *editor = open(m_clip);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    // The wait is needed for the picture further down, whose size depends on the video's coded
    // size; that is unknown until the file is loaded.
    QTRY_VERIFY_WITH_TIMEOUT(loaded(editor), 30000);
    QVector<VideoInfo_t> samples = track(4);
    editor->setData(samples);
    editor->setSpeedType(MPH);

    // The helper presses at (100, 150) and drops at (20 + 94, 30 + 90) = (114, 120); with the
    // offset taken off again the overlay must sit at (20, 30).
    auto *map = qobject_cast<MapWaterMark *>(dropOverlay(editor, 1, QPoint(20, 30)));
    QVERIFY(map);
    QCOMPARE(map->objectName(), QStringLiteral("mapWaterMark_dashcam"));
    QCOMPARE(map->geometry(), QRect(20, 30, 130, 120));
    QCOMPARE(map->getTrackData().size(), 4);
    // The map keeps the box's extent (it shifts the box to its track's origin).
    const auto latSpan = [](const DrawInfo_t &b) { return b.maxLatitude - b.minLatitude; };
    // Only the extents are compared, since the corners differ after the shift. Four samples 0.001
    // degrees apart span 0.003 degrees of latitude.
    QCOMPARE(latSpan(map->getDrawInfo()), latSpan(editor->getDrawInfo()));

    auto *meter = qobject_cast<FormMeterObject *>(dropOverlay(editor, 2, QPoint(0, 250)));
    QVERIFY(meter);
    QCOMPARE(editor->getPlayer()->widget()->width(), 661);
    // The dashboard spans the full video width, and its height follows from that width: 661 gives
    // 100.
    QCOMPARE(meter->size(), QSize(661, 100));
    QCOMPARE(meter->getMetadata().size(), 4);
    QCOMPARE(meter->getSpeedType(), MPH);
    // A unit chosen later reaches the dashboard already placed.
    editor->setSpeedType(KMH);
    QCOMPARE(meter->getSpeedType(), KMH);

    // A picture still showing the palette's icon is shown at the video's
    // coded size x 16 / the window's size: 1920 x 1080 in 1063 x 568.
    auto *picture = qobject_cast<FormLabelCustomer *>(dropOverlay(editor, 3, QPoint(300, 40)));
    QVERIFY(picture);
    // 1920 x 16 / 1063 = 28.9 and 1080 x 16 / 568 = 30.4, both cut to whole pixels.
    QCOMPARE(picture->pixmap(Qt::ReturnByValue).size(), QSize(28, 30));

    QCOMPARE(editor->getOverlays(), (QList<QWidget *>{map, meter, picture}));
    // Reported again: listed once. Another name: not adopted.
    editor->checkWidget(nullptr, map);
    // A child of the video widget that lives on the stack. It is destroyed at the end of this
    // function, before cleanup() deletes the editor, so the parent never deletes it.
    QWidget stranger(editor->getPlayer()->widget());
    stranger.setObjectName("somethingElse");
    editor->checkWidget(nullptr, &stranger);
    QCOMPARE(editor->getOverlays().size(), 3);

    // An overlay closed by the user leaves the list.
    picture->close();
    // The list may shrink only once the event loop has run, so the size is polled.
    QTRY_COMPARE(editor->getOverlays().size(), 2);
}

void TestFormWatermarkView::pictureThatIsNoLongerTheIconKeepsIt()
{
    FormWatermarkView *editor = open(m_clip);
    QTRY_VERIFY_WITH_TIMEOUT(loaded(editor), 30000);
    // The drag carries the palette's icon, but the picture is another one.
    WatermarkDragData data = pressPalette(editor, QPoint(366, 150), 1);
    // Any picture that differs from the palette's icon will do. Its 50 x 40 also differs from the
    // 28 x 30 an icon would be given, so a wrong resize shows up.
    QPixmap other(50, 40);
    other.fill(Qt::red);
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // A data stream carries no field names, so the pixmap and the point have to be written in the
    // order in which the drop reads them.
    stream << other << QPoint(34, 150);
    // Replaces the data of this one format; the rest of what the palette built stays in the drag.
    data.mimeData->setData(QStringLiteral("application/x-dnditemdata"), bytes);
    QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, data.mimeData.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(editor->getPlayer()->widget(), &enter);
    QDropEvent drop(QPoint(200, 200), Qt::CopyAction, data.mimeData.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor->getPlayer()->widget(), &drop);
    QCOMPARE(editor->getOverlays().size(), 1);
    auto *label = qobject_cast<QLabel *>(editor->getOverlays().first());
    QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(50, 40));
}

void TestFormWatermarkView::laterFileReachesOnlyLaterOverlays()
{
    FormWatermarkView *editor = open(QString());
    QVector<VideoInfo_t> first = track(3, 10, 20);
    // The two tracks differ in place and length, so an overlay that picked up the wrong one is
    // noticed. No video is needed, as the samples come from setData() and not from the player.
    editor->setData(first);
    auto *before = qobject_cast<MapWaterMark *>(dropOverlay(editor, 1, QPoint(10, 10)));
    auto *meterBefore = qobject_cast<FormMeterObject *>(dropOverlay(editor, 2, QPoint(0, 200)));
    QVERIFY(before && meterBefore);

    // The main player loads another file.
    QVector<VideoInfo_t> second = track(5, 48, 2);
    editor->setData(second);
    auto *after = qobject_cast<MapWaterMark *>(dropOverlay(editor, 1, QPoint(200, 10)));
    QVERIFY(after);

    const auto lonSpan = [](const DrawInfo_t &b) { return b.maxLongitude - b.minLongitude; };
    QCOMPARE(before->getTrackData().size(), 3);
    // Three samples 0.0015 degrees apart span 2 x 0.0015 = 0.003; the five samples of the second
    // track span 4 x 0.0015 = 0.006.
    QCOMPARE(lonSpan(before->getDrawInfo()), 0.003);
    QCOMPARE(meterBefore->getMetadata().size(), 3);
    QCOMPARE(after->getTrackData().size(), 5);
    QCOMPARE(lonSpan(after->getDrawInfo()), 0.006);
}

void TestFormWatermarkView::closingTakesWindowPlayerAndOverlays()
{
    FormWatermarkView *editor = open(m_clip);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QVector<VideoInfo_t> samples = track(3);
    editor->setData(samples);
    // The guarded pointers are taken before the click, because afterwards the objects may no
    // longer be there to ask for.
    QPointer<QWidget> map = dropOverlay(editor, 1, QPoint(20, 30));
    QPointer<Dashcam> player = editor->getPlayer();
    QPointer<VideoWidget> video = player->widget();
    WatermarkView *palette = editor->form()->watermarkGridWidget;
    QVERIFY(map && palette->acceptDrops());

    QTest::mouseClick(editor->form()->btn_close, Qt::LeftButton);
    // Has to come right after the click: a window that deletes itself on close does so from the
    // event loop, so the palette still exists here but not after the wait below.
    QVERIFY(!palette->acceptDrops());
    QTRY_VERIFY(m_editor.isNull());
    // No further waiting: by the time the window is gone, its player, the video widget and the
    // overlays must be gone with it.
    QVERIFY(player.isNull());
    QVERIFY(video.isNull());
    QVERIFY(map.isNull());

    // Escape closes it too.
    FormWatermarkView *another = open(QString());
    // Uses a second editor because the first was deleted by its close button; m_editor now follows
    // the new one.
    QTest::keyClick(another, Qt::Key_Escape);
    QTRY_VERIFY(m_editor.isNull());
}

QTEST_MAIN(TestFormWatermarkView)
#include "tst_formwatermarkview.moc"
