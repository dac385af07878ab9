// Camera windows: full and picture-in-picture layout, the eight places of the
// small picture, full screen and back, and a clip playing in both layouts.
#include <QtTest>

#include "dashcam.h"
#include "fakeplayerbackend.h"
#include "formdashcampreview.h"
#include "formplayer.h"
#include "media/player.h"
#include "media/videooutput.h"
#include "videowidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

// Each slot builds its own windows, sets a size and picture mode, and compares the resulting
// geometry with fixed pixel numbers. Slots with a _data partner run once per row. Sizes are read
// straight after initSize, as minimum and maximum sizes, while positions are read once the window
// is exposed and with retries, because layouts settle in the event loop. The later slots leave
// plain layout: they switch a window out of its parent and back, hand it a fake engine, and
// finally play two real clips and compare grabbed pixels.
class TestCameraWindow : public QObject
{
    Q_OBJECT

private slots:
    void pictureSizes_data();
    void pictureSizes();
    void locations_data();
    void locations();
    void locationInFullPicture();
    void locationOutOfRange();
    void fullScreenRoundTrip();
    void altReturnTogglesFullScreen();
    void givenEngine();
    void playingClip();

private:
    // Maps the label's corner into the preview's coordinates instead of using pos(), which is
    // relative to the direct parent. mapTo needs the preview to be an ancestor of the label.
    QRect frameRect(const FormDashcamPreview &preview) const
    {
        QLabel *frame = preview.pictureFrame();
        return QRect(frame->mapTo(&preview, QPoint(0, 0)), frame->size());
    }
    // Same mapping as frameRect, so the two rectangles can be compared directly: a video at frame
    // corner plus (4, 4) leaves a 4-pixel border.
    QRect videoRect(const FormDashcamPreview &preview) const
    {
        QWidget *video = preview.getDashcam()->widget();
        return QRect(video->mapTo(&preview, QPoint(0, 0)), video->size());
    }
};

// The expected inset widths fit the window width divided by 2.7 and cut to a whole number: 1200
// gives 444, 1920 gives 711, 705 gives 261. Heights are width * 9 / 16, also cut: 444 gives 249.
// An inset frame is 8 pixels larger each way, 4 per side, while a full picture's frame has the
// picture's size.
void TestCameraWindow::pictureSizes_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("frame");
    QTest::newRow("inset 1200x675") << QSize(1200, 675) << 1 << QSize(444, 249) << QSize(452, 257);
    QTest::newRow("inset 1920x1080") << QSize(1920, 1080) << 1 << QSize(711, 399) << QSize(719, 407);
    QTest::newRow("inset in the main window's player area")
        << QSize(705, 398) << 1 << QSize(261, 146) << QSize(269, 154);
    QTest::newRow("full 1200x675") << QSize(1200, 675) << 0 << QSize(1200, 675) << QSize(1200, 675);
    QTest::newRow("full 1920x1080") << QSize(1920, 1080) << 0 << QSize(1920, 1080) << QSize(1920, 1080);
    // 705 * 9 / 16 is 396.56, cut to 396, so 2 of the window's 398 rows stay free.
    QTest::newRow("full, letterboxed") << QSize(705, 398) << 0 << QSize(705, 396) << QSize(705, 396);
    QTest::newRow("any other mode is full") << QSize(1200, 675) << 2 << QSize(1200, 675) << QSize(1200, 675);
}

// Nothing is shown here: initSize alone must set the sizes, so the test reads the size limits and
// not the laid-out geometry.
void TestCameraWindow::pictureSizes()
{
    QFETCH(QSize, window);
    QFETCH(int, mode);
    QFETCH(QSize, picture);
    QFETCH(QSize, frame);
    FormDashcamPreview preview;
    preview.initSize(window, mode);
    QCOMPARE(preview.getPictureMode(), mode);
    // Equal minimum and maximum pin the picture, so no layout can stretch or shrink it.
    QCOMPARE(preview.getDashcam()->widget()->minimumSize(), picture);
    QCOMPARE(preview.getDashcam()->widget()->maximumSize(), picture);
    QCOMPARE(preview.pictureFrame()->minimumSize(), frame);
    QCOMPARE(preview.windowBackground()->minimumSize(), window);
    // isHidden is asked, not isVisible, because isVisible would be false for every child of a
    // window that was never shown.
    QCOMPARE(preview.windowBackground()->isHidden(), mode == 1);
    QCOMPARE(preview.form()->gridLayout->contentsMargins(),
             mode == 1 ? QMargins(0, 0, 0, 38) : QMargins(0, 0, 0, 0));
    QCOMPARE(preview.pictureFrame()->styleSheet(),
             QStringLiteral("border-image:url(:/image/ZENTROKStyle/window_pip);"));
}

// Centre x is (1200 - 452) / 2 = 374 and right x is 1200 - 452 = 748. Middle y is (675 - 38 - 257)
// / 2 = 190 and bottom y is 675 - 38 - 257 = 380. A new window or frame size means working out all
// of these again.
void TestCameraWindow::locations_data()
{
    QTest::addColumn<int>("location");
    QTest::addColumn<QPoint>("frameTopLeft");
    QTest::addColumn<bool>("badgeRight");
    // Window 1200 x 675, frame 452 x 257, 38 pixels kept free at the bottom.
    // The settings file stores the number; the names are those of the menu.
    static_assert(TopLeft == 0 && BottomRight == 7, "stored location numbers");
    // The one place where the number badge is expected at the right edge of the picture; in the
    // other seven it stays left.
    QTest::newRow("0 top left") << int(DashcamLocation::TopLeft) << QPoint(0, 0) << true;
    QTest::newRow("1 top centre") << int(DashcamLocation::TopCenter) << QPoint(374, 0) << false;
    QTest::newRow("2 top right") << int(DashcamLocation::TopRight) << QPoint(748, 0) << false;
    QTest::newRow("3 middle left") << int(DashcamLocation::MiddleLeft) << QPoint(0, 190) << false;
    QTest::newRow("4 middle right") << int(DashcamLocation::MiddleRight) << QPoint(748, 190) << false;
    QTest::newRow("5 bottom left") << int(DashcamLocation::BottomLeft) << QPoint(0, 380) << false;
    QTest::newRow("6 bottom centre") << int(DashcamLocation::BottomCenter) << QPoint(374, 380) << false;
    QTest::newRow("7 bottom right") << int(DashcamLocation::BottomRight) << QPoint(748, 380) << false;
}

// Checks three nested things from the outside in: the frame in the window, the video in the frame,
// the badge in the video. The first comparison retries until the layout has run, so the video can
// then be compared at once.
void TestCameraWindow::locations()
{
    QFETCH(int, location);
    QFETCH(QPoint, frameTopLeft);
    QFETCH(bool, badgeRight);
    FormDashcamPreview preview;
    preview.getDashcam()->initPlayBtn();
    preview.getDashcam()->initNumberText("2");
    preview.setFixedSize(1200, 675);
    preview.initSize(QSize(1200, 675), 1);
    preview.setDashcamLocation(location);
    preview.getDashcam()->widget()->setPlayBtn(2);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));

    QTRY_COMPARE_WITH_TIMEOUT(frameRect(preview), QRect(frameTopLeft, QSize(452, 257)), 30000);
    QVERIFY(!preview.pictureFrame()->isHidden());
    // The picture sits in the frame, which shows as a 4-pixel border.
    QCOMPARE(videoRect(preview), QRect(frameTopLeft + QPoint(4, 4), QSize(444, 249)));
    QLabel *badge = preview.getDashcam()->widget()->numberBadge();
    // The margins are read from the badge's own layout, so only the side and the 30 x 30 size are
    // fixed here. On the right, x is 444 - 30 = 414 less the right margin.
    const QMargins margins = badge->parentWidget()->layout()->contentsMargins();
    QTRY_COMPARE_WITH_TIMEOUT(
        badge->geometry(),
        QRect(badgeRight ? 444 - margins.right() - 30 : margins.left(), margins.top(), 30, 30), 30000);

    // Applying the stored place again changes nothing.
    preview.updateDashcamLocation();
    deliverQueued(); // what the update posted: nothing may move
    // A plain comparison, without retries: a retrying one could pass after the frame had jumped
    // away and come back.
    QCOMPARE(frameRect(preview), QRect(frameTopLeft, QSize(452, 257)));
}

// In full mode the place is stored but has no effect on the picture. The window is 25 pixels
// taller than the 1200 x 675 picture, so a picture moved to the bottom would show: centred y is 25
// / 2, cut to 12, where the bottom would be 25.
void TestCameraWindow::locationInFullPicture()
{
    FormDashcamPreview preview;
    preview.setFixedSize(1200, 700);
    preview.initSize(QSize(1200, 700), 0);
    preview.setDashcamLocation(BottomRight);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QVERIFY(preview.pictureFrame()->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(videoRect(preview), QRect(0, (700 - 675) / 2, 1200, 675), 30000);
    QCOMPARE(preview.getDashcamLocation(), 7);
}

// A number outside 0 to 7 is kept and returned as given, yet the frame stays at the last valid
// place. 8 is the first value past the end, and -1 would be an index before the start.
void TestCameraWindow::locationOutOfRange()
{
    FormDashcamPreview preview;
    preview.setFixedSize(1200, 675);
    preview.initSize(QSize(1200, 675), 1);
    preview.setDashcamLocation(TopLeft);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // Waits for the starting place first; otherwise a layout still under way could be mistaken for
    // a move caused by the bad number.
    QTRY_COMPARE_WITH_TIMEOUT(frameRect(preview).topLeft(), QPoint(0, 0), 30000);

    for (int location : {8, -1, 100}) {
        preview.setDashcamLocation(location);
        QCOMPARE(preview.getDashcamLocation(), location);
        preview.updateDashcamLocation();
        deliverQueued(); // what the update posted: nothing may move
        QCOMPARE(frameRect(preview).topLeft(), QPoint(0, 0));
        QVERIFY(!preview.pictureFrame()->isHidden());
    }
}

// The host is larger than the preview and the preview sits at (10, 20), so a return to the wrong
// parent, position or size shows up.
void TestCameraWindow::fullScreenRoundTrip()
{
    QWidget host;
    host.resize(1300, 800);
    auto *preview = new FormDashcamPreview(&host);
    preview->getDashcam()->initPlayBtn();
    preview->setFixedSize(705, 398);
    preview->move(10, 20);
    preview->initSize(QSize(705, 398), 0);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Counts the returns to the parent: the signal must not come on the way out, so the count is
    // still round - 1 in full screen and becomes round afterwards.
    QSignalSpy back(preview, &FormDashcamPreview::installingParent);
    const QRect screen = host.screen()->geometry();

    // The second round shows that the first left no stale state behind, such as a saved parent or
    // geometry used up by the first return.
    for (int round = 1; round <= 2; ++round) {
        preview->onFullEvent();
        QVERIFY(preview->getFullScreenState());
        QVERIFY(preview->isWindow());
        // Full screen works by taking the preview out of its host and making it a window of its
        // own, so the host does not own it in this stretch.
        QCOMPARE(preview->parentWidget(), nullptr);
        QVERIFY(preview->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(preview->windowState() & Qt::WindowFullScreen);
        QTRY_COMPARE_WITH_TIMEOUT(preview->geometry(), screen, 30000);
        // The height follows from the screen's width, not its height: a screen 1280 wide gives
        // 1280 x 720, whatever its height.
        QCOMPARE(preview->getDashcam()->widget()->minimumSize(),
                 QSize(screen.width(), screen.width() * 9 / 16));
        QCOMPARE(preview->getDashcam()->widget()->getPlayerWidth(), screen.width());
        QCOMPARE(back.count(), round - 1);

        preview->onFullEvent();
        QVERIFY(!preview->getFullScreenState());
        QCOMPARE(preview->parentWidget(), &host);
        QVERIFY(!preview->isWindow());
        QVERIFY(!(preview->windowState() & Qt::WindowFullScreen));
        QCOMPARE(preview->geometry(), QRect(10, 20, 705, 398));
        // The fixed size must come back too, since full screen needs it lifted; geometry alone
        // would not show a lost limit.
        QCOMPARE(preview->minimumSize(), QSize(705, 398));
        QCOMPARE(preview->maximumSize(), QSize(705, 398));
        QCOMPARE(preview->getDashcam()->widget()->minimumSize(), QSize(705, 396));
        QVERIFY(preview->getDashcam()->widget()->playButton()->isHidden());
        QVERIFY(!preview->isHidden());
        QCOMPARE(back.count(), round);
    }
}

// The keys go to the video widget, which only emits a signal; the connection below turns that into
// the toggle.
void TestCameraWindow::altReturnTogglesFullScreen()
{
    QWidget host;
    host.resize(800, 500);
    auto *preview = new FormDashcamPreview(&host);
    preview->initSize(QSize(705, 398), 0);
    preview->setFixedSize(705, 398);
    VideoWidget *video = preview->getDashcam()->widget();
    // The main window's full-screen slot toggles the camera shown large.
    connect(video, &VideoWidget::onFullscreen_C, preview, &FormDashcamPreview::onFullEvent);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QSignalSpy back(preview, &FormDashcamPreview::installingParent);

    QTest::keyClick(video, Qt::Key_Return, Qt::AltModifier);
    QVERIFY(preview->getFullScreenState());
    // The modifiers must match exactly: with Shift added the key is ignored, and full screen stays
    // on.
    QTest::keyClick(video, Qt::Key_Return, Qt::AltModifier | Qt::ShiftModifier);
    QVERIFY(preview->getFullScreenState());
    QTest::keyClick(video, Qt::Key_Return, Qt::AltModifier);
    QVERIFY(!preview->getFullScreenState());
    QCOMPARE(preview->parentWidget(), &host);
    QCOMPARE(back.count(), 1);
}

void TestCameraWindow::givenEngine()
{
    // A window built on a given engine plays through it and lays out as usual.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("clip_F.MP4");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // One byte is enough, as no decoding is tested: only the path handed to the engine is
    // compared.
    f.write("x");
    f.close();

    // The preview takes ownership through the unique_ptr. The raw pointer is kept just to read
    // openedPath, and may be used only while the preview lives.
    auto *fake = new FakePlayerBackend;
    FormDashcamPreview preview{std::unique_ptr<media::PlayerBackend>(fake)};
    preview.initSize(QSize(705, 398), 1);
    preview.setDashcamLocation(BottomRight);
    QCOMPARE(preview.getDashcam()->widget()->minimumSize(), QSize(261, 146));
    QVERIFY(preview.getDashcam()->setMedia({QUrl::fromLocalFile(file)}));
    QTRY_COMPARE_WITH_TIMEOUT(fake->openedPath, file, 30000);
}

// Needs the ffmpeg program to make its clips and is skipped without it. The order matters: lay out
// both windows, start both clips, check the inset at two places, then pause before zooming,
// because the zoom check relies on a picture that changes for no other reason.
void TestCameraWindow::playingClip()
{
    if (QStandardPaths::findExecutable("ffmpeg").isEmpty())
        QSKIP("ffmpeg is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString front = dir.filePath("clip_F.MP4");
    const QString rear = dir.filePath("clip_R.MP4");
    // The front clip moves and the rear one is a still pattern, so two grabs of the inset taken
    // one after the other can be compared pixel by pixel.
    for (const auto &[path, source] : {std::pair<QString, QString>{front, "testsrc2=size=640x360:rate=25"},
                                       std::pair<QString, QString>{rear, "smptebars=size=640x360:rate=25"}}) {
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", source, "-t", "4", "-pix_fmt",
                                "yuv420p", "-c:v", "libx264", "-preset", "ultrafast", path});
        QVERIFY(ffmpeg.waitForFinished(120000));
        QCOMPARE(ffmpeg.exitCode(), 0);
    }

    // The main window's arrangement: two camera windows on top of each other
    // in the player frame; the one in picture-in-picture mode paints only its
    // small framed picture.
    FormPlayer player;
    player.initStyle();
    player.setResize(1200, 675);
    player.resize(1200, 675);
    auto *area = new QWidget;
    auto *videoGrid = new QGridLayout;
    videoGrid->addWidget(area, 0, 0);
    player.setPlayerLayout(videoGrid);
    QPalette palette = area->palette();
    // A known dark grey marks places where no camera window painted, which the checks below look
    // for.
    palette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    area->setPalette(palette);
    area->setAutoFillBackground(true);
    area->setFixedSize(705, 398);
    auto *large = new FormDashcamPreview(area);
    // Created after the large window under the same parent, so Qt stacks it on top; swapping the
    // two lines would cover the inset.
    auto *inset = new FormDashcamPreview(area);
    for (FormDashcamPreview *preview : {large, inset}) {
        preview->getDashcam()->initPlayBtn();
        preview->setFixedSize(705, 398);
    }
    large->getDashcam()->initNumberText("1");
    inset->getDashcam()->initNumberText("2");
    large->initSize(QSize(705, 398), 0);
    inset->initSize(QSize(705, 398), 1);
    large->setDashcamLocation(BottomRight);
    inset->setDashcamLocation(BottomRight);
    player.show();
    QVERIFY(QTest::qWaitForWindowExposed(&player));

    QVERIFY(large->getDashcam()->setMedia({QUrl::fromLocalFile(front)}));
    QVERIFY(inset->getDashcam()->setMedia({QUrl::fromLocalFile(rear)}));
    large->getDashcam()->play();
    inset->getDashcam()->play();
    QTRY_VERIFY_WITH_TIMEOUT(large->getDashcam()->isPlay(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(inset->getDashcam()->isPlay(), 30000);
    large->getDashcam()->widget()->setPlayBtn(1);
    inset->getDashcam()->widget()->setPlayBtn(1);

    // Pictures are saved only when this variable is set; the folder must exist, as saving does not
    // create it.
    const QString shots = qEnvironmentVariable("ZENTROK_SCREENSHOT_DIR");
    const QString platform = QGuiApplication::platformName();
    // Frame of 269 x 154 in a window of 705 x 398, 38 pixels kept free below.
    const QVector<QPair<int, QPoint>> places{{BottomRight, QPoint(705 - 269, 398 - 38 - 154)},
                                             {TopLeft, QPoint(0, 0)}};
    // The first place is the one already set above, and the second moves the inset while both
    // clips play.
    for (const auto &[location, topLeft] : places) {
        inset->setDashcamLocation(location);
        QTRY_COMPARE_WITH_TIMEOUT(inset->pictureFrame()->pos(), topLeft, 30000);
        // Once frames arrive at the new place, the large picture fills the area around
        // the inset: never the area's own background, never black. The inset's picture
        // (the rear clip's still colour bars) shows inside the frame, on top of the large
        // picture. The points compared keep clear of the badge and the button, which
        // hide on their own timer.
        const QRect frame(topLeft, QSize(269, 154));
        // All three points lie outside the frame at both places, (436, 206) and (0, 0), so the
        // contains test below skips none of them. A new place or point should keep at least one
        // outside.
        const QVector<QPoint> around{QPoint(352, 100), QPoint(100, 300), QPoint(600, 40)};
        const QVector<QPoint> inside{QPoint(261 / 3, 146 / 3), QPoint(200, 60), QPoint(20, 130),
                                     QPoint(130, 120)};
        QImage shot, picture;
        // Takes fresh grabs on each call and leaves them in shot and picture, so the checks after
        // the wait see the last pair. It returns false instead of failing, which lets the wait try
        // again.
        const auto shown = [&] {
            shot = area->grab().toImage();
            picture = inset->getDashcam()->widget()->grab().toImage();
            // The point (87, 48) lies a third of the way across, in the cyan bar. Black or grey
            // has no saturation, so this waits until the rear clip's picture has really arrived.
            const QColor bar = picture.pixelColor(261 / 3, 146 / 3);
            if (bar.saturation() <= 100 || bar.value() <= 100)
                return false;
            for (const QPoint p : around) {
                const QColor c = shot.pixelColor(p);
                if (!frame.contains(p) && (c == QColor(0x20, 0x20, 0x20) || c == QColor(Qt::black)))
                    return false;
            }
            for (const QPoint p : inside) {
                // The points are relative to the picture; (4, 4) steps over the frame's border.
                // With the frame at (436, 206), the point (20, 130) is read at (460, 340) in the
                // area.
                if (shot.pixelColor(frame.topLeft() + QPoint(4, 4) + p).name() !=
                    picture.pixelColor(p).name())
                    return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(shown(), 30000);
        if (!shots.isEmpty())
            player.grab().save(
                QDir(shots).filePath(QStringLiteral("player-frame-%1-%2.png").arg(platform).arg(location)));
        QCOMPARE(picture.size(), QSize(261, 146));
        const QColor bar = picture.pixelColor(261 / 3, 146 / 3);
        QVERIFY2(bar.saturation() > 100 && bar.value() > 100, qPrintable(bar.name()));
    }

    // The large picture zoomed in twice, paused: the region fills the
    // picture, drawn again for it.
    for (FormDashcamPreview *preview : {large, inset}) {
        preview->getDashcam()->mediaPlayer()->pause(true);
        QTRY_VERIFY_WITH_TIMEOUT(preview->getDashcam()->mediaPlayer()->isPaused(), 30000);
    }
    // The last frames from before the pause are in: a spell of 300 ms without one.
    QSignalSpy frames(large->getDashcam()->mediaPlayer()->renderer(), &media::VideoOutput::frameReceived);
    QElapsedTimer settling;
    settling.start();
    // wait returns true as soon as a frame comes and false after 300 ms without one, so each late
    // frame starts a new spell. The 30-second limit stops the loop if pausing has no effect.
    while (frames.wait(300))
        QVERIFY2(settling.elapsed() < 30000, "frames keep coming while paused");
    VideoWidget *zoomed = large->getDashcam()->widget();
    QImage previous = zoomed->grab().toImage();
    for (const int zoom : {19, 37}) {
        zoomed->onSetZoom(zoom);
        QImage shot;
        // Grabs again on every try and keeps the result in shot. Each zoom is compared with the
        // picture before it, so 37 must differ from 19 and not just from the unzoomed picture.
        QTRY_VERIFY_WITH_TIMEOUT((shot = zoomed->grab().toImage()) != previous, 30000);
        previous = shot;
        if (!shots.isEmpty())
            player.grab().save(
                QDir(shots).filePath(QStringLiteral("player-frame-%1-zoom%2.png").arg(platform).arg(zoom)));
    }
    large->getDashcam()->stop();
    inset->getDashcam()->stop();
}

QTEST_MAIN(TestCameraWindow)
#include "tst_camerawindow.moc"
