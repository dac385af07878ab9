// Saving in the overlay editor with the real engine and the real ffmpeg on
// short clips: the frame files, the scaled and restored overlays, the composed
// video, clips without audio, two maps, closing at every moment of a save,
// and failing compositions (fake transcoder).
#include "editortesthelpers.h"
#include "faketranscoder.h"
#include "formlabelcustomer.h"
#include "formmeterobject.h"
#include "mapwatermark.h"
#include "media/mediatypes.h"
#include "workfolderlock.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace EditorTest;

namespace {

// The names a save is expected to give its frame files, counted from zero and padded to three
// digits: a count of 16 gives example_000.png to example_015.png. The padding keeps name order
// equal to number order, so the list can be compared directly with a folder listing sorted by
// name.
QStringList frameNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("example_%1.png").arg(i, 3, 10, QLatin1Char('0'));
    return names;
}

// The streams of a video as "codec/tag" lines, from ffprobe.
QStringList streams(const QString &path)
{
    // The exit code is not looked at: if ffprobe cannot start or read the file, the list comes
    // back empty and the caller's comparison fails. ffprobe prints the fields in its own order,
    // not the requested one, hence "mpeg4,video,xvid" with the name before the type.
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-show_entries", "stream=codec_type,codec_name,codec_tag_string", "-of",
                 "csv=p=0", path});
    probe.waitForFinished(30000);
    QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (QString &line : lines)
        line = line.trimmed();
    return lines;
}

// The picture at `seconds` of a video, decoded by ffmpeg.
QImage frameAt(const QString &video, double seconds, const QString &png)
{
    QProcess ffmpeg;
    // -ss stands before -i, so ffmpeg seeks in the input before decoding, and -y lets it overwrite
    // a picture of the same name without asking.
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-hide_banner", "-loglevel", "error", "-y", "-ss",
                                            QString::number(seconds), "-i", video, "-frames:v", "1", png});
    ffmpeg.waitForFinished(30000);
    // Both sides of a comparison get the same opaque format. When ffmpeg wrote nothing, the result
    // is a null image, which a size check catches.
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// Mean difference of two pictures over a rectangle, all three colours.
double meanDifference(const QImage &a, const QImage &b, const QRect &rect)
{
    double sum = 0;
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); y += 3)
        for (int x = rect.left(); x <= rect.right(); x += 3) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
            ++n;
        }
    return n ? sum / (3.0 * n) : 0;
}

// Bounding box of the pixels that are not fully transparent.
QRect opaqueBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0) {
                if (first < 0)
                    first = x;
                last = x;
            }
        if (first >= 0)
            box |= QRect(first, y, last - first + 1, 1);
    }
    return box;
}

// The work folders of saves still present in the output folder. Their names start with a dot, so
// they are listed only with QDir::Hidden. An output folder that does not exist gives an empty list
// too.
QStringList saveFolders(const QString &output)
{
    return QDir(output).entryList({".overlay-save-*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// The clips are made once and shared, while each test function, and each data row, gets a fresh
// output folder and its own editor. Most tests follow one path: open() an editor, wait for
// loaded(), drop overlays, call pictureshot() and wait for saveFinished, then compare the editor's
// state and the folders on disk.
class TestWatermarkSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void saveDrawsFramesAndComposes();
    void clipWithoutAudioAndTwoMaps();
    void onlyPicturesSaveNothing();
    void failingComposition_data();
    void failingComposition();
    void frameNotWrittenFailsTheSave();
    void closeDuringFrameProduction();
    void closeDuringComposition();

private:
    FormWatermarkView *open(const QString &video);
    bool loaded() const;

    QTemporaryDir m_dir;
    QString m_clip1080;  // 3 s, 1920 x 1080, with sound
    QString m_clipLong;  // 6 s, 1920 x 1080
    QString m_clipSmall; // 2 s, 640 x 360, no sound
    QString m_output;
    // A guarded pointer, because the editor deletes itself when closed. It turns null at that
    // moment, which is what the closing tests wait for.
    QPointer<FormWatermarkView> m_editor;
    QVector<VideoInfo_t> m_samples;
};

void TestWatermarkSave::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The space in the file name is deliberate input: the composing command is later checked for
    // the path in quotes.
    m_clip1080 = makeClip(m_dir.filePath("front 1080.mp4"), 3, QSize(1920, 1080), true);
    m_clipLong = makeClip(m_dir.filePath("long.mp4"), 6, QSize(1920, 1080), false);
    m_clipSmall = makeClip(m_dir.filePath("small.mp4"), 2, QSize(640, 360), false);
    QVERIFY(!m_clip1080.isEmpty() && !m_clipLong.isEmpty() && !m_clipSmall.isEmpty());
    m_samples = track(7);
}

void TestWatermarkSave::init()
{
    static int run = 0;
    // Only the name is chosen here; the folder is not created. Tests that need it beforehand make
    // it themselves, and one relies on its absence to show that nothing was written.
    m_output = m_dir.filePath(QStringLiteral("out%1").arg(++run));
}

void TestWatermarkSave::cleanup()
{
    // Does nothing when a test has already closed its editor, since the guarded pointer is null by
    // then.
    delete m_editor;
}

// Builds a visible editor on the clip with the test's own output folder. The clip is not
// necessarily loaded on return, so callers wait for loaded() before they save. The returned plain
// pointer dangles once the editor is closed; after that only m_editor may be asked.
FormWatermarkView *TestWatermarkSave::open(const QString &video)
{
    m_editor = new FormWatermarkView(nullptr);
    m_editor->initVexaPlayerStyle(VexaPlayer_Style(0));
    m_editor->setInputVideo(video);
    m_editor->setOutputFolder(m_output);
    m_editor->initPlayer();
    m_editor->show();
    // Makes close() destroy the editor as well; without it the closing tests would wait in vain
    // for m_editor to become null.
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    m_editor->setData(m_samples);
    return m_editor;
}

// Both values have to be known before a save: the number of frames follows from the duration, and
// the scale of the overlays from the size of the video.
bool TestWatermarkSave::loaded() const
{
    const media::Statistics st = m_editor->getPlayer()->getFileInfo();
    return st.duration > 0 && st.video_only.width > 0;
}

void TestWatermarkSave::saveDrawsFramesAndComposes()
{
    FormWatermarkView *editor = open(m_clip1080);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QTRY_VERIFY_WITH_TIMEOUT(loaded(), 30000);
    VideoWidget *video = editor->getPlayer()->widget();
    QCOMPARE(video->size(), QSize(661, 371));
    QWidget *map = dropOverlay(editor, 1, QPoint(20, 30));
    QWidget *meter = dropOverlay(editor, 2, QPoint(0, 250));
    QVERIFY(map && meter);
    QCOMPARE(map->geometry(), QRect(20, 30, 130, 120));
    QCOMPARE(meter->geometry(), QRect(0, 250, 661, 100));

    // What the save's folder holds when the composition starts.
    QString folder;
    QStringList files;
    QImage firstFrame;
    QRect mapAtComposition;
    QString labelAtComposition;
    int totalAtComposition = 0, indexAtComposition = 0;
    QString command;
    // The values are read inside the signal, because by the time saveFinished is seen the overlays
    // may have changed and the work folder has been deleted. The lambda refers to locals of this
    // function, so they are declared before it and outlive the save.
    connect(editor, &FormWatermarkView::start, this, [&](const QString &text) {
        command = text;
        folder = editor->getSaveFolder();
        // Without QDir::Hidden, names with a leading dot are left out. The list is compared with
        // the frame names alone, so the lock file in the same folder must not turn up here.
        files = QDir(folder).entryList({"*"}, QDir::Files, QDir::Name);
        firstFrame = QImage(QDir(folder).filePath("example_000.png"));
        mapAtComposition = map->geometry();
        labelAtComposition = editor->getProgressLabel()->text();
        totalAtComposition = editor->getFrameTotal();
        indexAtComposition = editor->getFrameIndex();
    });
    QSignalSpy finished(editor, &FormWatermarkView::saveFinished);

    // Work folders that killed runs left in the output folder (marked as ours, their
    // lock free) go when the save starts; a folder of another name stays.
    const QStringList stale{m_output + "/.overlay-save-Stale1", m_output + "/.zentrok-export-Stale2"};
    for (const QString &folder : stale) {
        // The subfolder makes the stale folder non-empty, so a removal that is not recursive would
        // leave it behind.
        QVERIFY(QDir().mkpath(folder + "/inside"));
        // The file object goes out of scope at the end of each pass and closes the file, so the
        // lock file exists but nobody holds it.
        QFile lock(folder + "/" + WorkFolderLock::fileName());
        QVERIFY(lock.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir().mkpath(m_output + "/mine"));

    editor->pictureshot();
    // Checked without running the event loop in between: the clearing is done before pictureshot()
    // returns.
    for (const QString &folder : stale)
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
    QVERIFY(QFileInfo::exists(m_output + "/mine"));
    QVERIFY(QFileInfo::exists(editor->getSaveFolder() + "/" + WorkFolderLock::fileName()));
    // Frames are being produced: overlays scaled to the video's 1920 x 1080,
    // the video hidden behind the progress text, Save off.
    QCOMPARE(editor->getSaveState(), FormWatermarkView::ProducingFrames);
    // The widget is 661 x 371 and the video 1920 x 1080, so x and width grow by 1920 / 661 and y
    // and height by 1080 / 371, with fractions cut off. For the map, 20 becomes 58.09, so 58, and
    // the width 130 becomes 377.6, so 377 and not 378.
    QCOMPARE(map->geometry(), QRect(58, 87, 377, 349));
    QCOMPARE(meter->geometry(), QRect(0, 727, 1920, 291));
    QVERIFY(video->isHidden());
    QVERIFY(editor->getProgressLabel()->isVisible());
    QVERIFY(!editor->form()->pushButton->isEnabled());
    const QString running = editor->getSaveFolder();
    QVERIFY(QDir(running).exists());
    QVERIFY(running.startsWith(m_output + "/"));
    // A second save does not start.
    editor->pictureshot();
    QCOMPARE(editor->getSaveFolder(), running);

    QVERIFY(finished.wait(90000));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), true);

    // 3 s of video: 16 frames, the last second left out.
    QCOMPARE(folder, running);
    QCOMPARE(files, frameNames(16));
    QCOMPARE(totalAtComposition, 16);
    QCOMPARE(indexAtComposition, 15);
    QCOMPARE(labelAtComposition, QStringLiteral("Please Wait."));
    // The overlays are already back at their editing size when the composition starts, not only
    // when it ends.
    QCOMPARE(mapAtComposition, QRect(20, 30, 130, 120));
    QVERIFY(command.contains(QLatin1String("\"") + m_clip1080 + QLatin1String("\"")));

    // A frame holds only the overlays, at their scaled places, on a
    // transparent picture of the video's size (the dashboard lies below the
    // video widget's own rectangle and is drawn all the same).
    QCOMPARE(firstFrame.size(), QSize(1920, 1080));
    QVERIFY(firstFrame.hasAlphaChannel());
    // opaqueBox() and the alpha probes need plain ARGB pixels, whatever format the PNG reader
    // chose.
    const QImage argb = firstFrame.convertToFormat(QImage::Format_ARGB32);
    // This point lies outside both overlays but within their common bounding box, so it finds
    // stray drawing that the box comparison further down cannot see.
    QCOMPARE(qAlpha(argb.pixel(1500, 300)), 0);
    QVERIFY(qAlpha(argb.pixel(58 + 377 / 2, 87 + 349 / 2)) > 0);
    QVERIFY(qAlpha(argb.pixel(960, 727 + 150)) > 0);
    // The union is x 0 to 1919 and y 87 to 1017. Equality shows that nothing is drawn outside it
    // and that the overlays reach its edges.
    QCOMPARE(opaqueBox(argb), QRect(58, 87, 377, 349) | QRect(0, 727, 1920, 291));

    // Back to editing; the result is in the program's folder, the save's
    // folder is gone.
    QCOMPARE(editor->getSaveState(), FormWatermarkView::Editing);
    QCOMPARE(map->geometry(), QRect(20, 30, 130, 120));
    QCOMPARE(meter->geometry(), QRect(0, 250, 661, 100));
    QVERIFY(video->isVisible());
    QVERIFY(editor->getProgressLabel()->isHidden());
    QVERIFY(editor->form()->pushButton->isEnabled());
    QVERIFY(!QDir(running).exists());
    QCOMPARE(saveFolders(m_output), QStringList());
    const QString output = QDir(m_output).filePath("fffffff.mov");
    QCOMPARE(editor->outputFilePath(), output);
    QCOMPARE(streams(output), (QStringList{"mpeg4,video,xvid", "aac,audio,mp4a"}));

    // The overlays show in the composed picture and nowhere else.
    const QImage composed = frameAt(output, 1.0, m_dir.filePath("composed.png"));
    const QImage original = frameAt(m_clip1080, 1.0, m_dir.filePath("original.png"));
    QCOMPARE(composed.size(), QSize(1920, 1080));
    // The first rectangle lies well inside the scaled map, the second clear of both overlays. The
    // limit of 12 leaves room for the loss of encoding the video again, while the overlay has to
    // change the picture by clearly more than that.
    QVERIFY(meanDifference(composed, original, QRect(70, 100, 340, 320)) > 25);
    QVERIFY(meanDifference(composed, original, QRect(1300, 100, 500, 400)) < 12);
}

void TestWatermarkSave::clipWithoutAudioAndTwoMaps()
{
    FormWatermarkView *editor = open(m_clipSmall);
    QTRY_VERIFY_WITH_TIMEOUT(loaded(), 30000);
    // The cast gives null if the drop created a widget of another type, so the check below covers
    // the type as well as the creation.
    auto *first = qobject_cast<MapWaterMark *>(dropOverlay(editor, 1, QPoint(10, 10)));
    auto *second = qobject_cast<MapWaterMark *>(dropOverlay(editor, 1, QPoint(300, 10)));
    auto *picture = qobject_cast<QLabel *>(dropOverlay(editor, 3, QPoint(400, 200)));
    QVERIFY(first && second && picture);
    // Taken before the save, because the picture overlay has to come out of it with both its place
    // and its pixmap size unchanged.
    const QRect pictureRect = picture->geometry();
    const QSize pictureSize = picture->pixmap(Qt::ReturnByValue).size();
    QSignalSpy finished(editor, &FormWatermarkView::saveFinished);
    editor->pictureshot();
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.at(0).at(0).toBool(), true);

    // 2 s: 8 frames; both maps followed to the last one.
    QCOMPARE(editor->getFrameTotal(), 8);
    QCOMPARE(first->getCurrentIndex(), 7);
    QCOMPARE(second->getCurrentIndex(), 7);
    QCOMPARE(picture->geometry(), pictureRect);
    QCOMPARE(picture->pixmap(Qt::ReturnByValue).size(), pictureSize);
    // One line only: a clip without sound must still compose, and the result gets no audio stream.
    QCOMPARE(streams(QDir(m_output).filePath("fffffff.mov")), QStringList{"mpeg4,video,xvid"});
}

void TestWatermarkSave::onlyPicturesSaveNothing()
{
    FormWatermarkView *editor = open(m_clipSmall);
    QTRY_VERIFY_WITH_TIMEOUT(loaded(), 30000);
    QSignalSpy finished(editor, &FormWatermarkView::saveFinished);
    // The refusal is tried twice, first with no overlay by direct call, then with only a picture
    // through the Save button. Both return without starting work, so the state can be checked at
    // once, without waiting for a signal.
    editor->pictureshot(); // no overlay at all
    QVERIFY(dropOverlay(editor, 3, QPoint(100, 100)));
    QTest::mouseClick(editor->form()->pushButton, Qt::LeftButton);
    QCOMPARE(editor->getSaveState(), FormWatermarkView::Editing);
    QVERIFY(editor->getProgressLabel()->isHidden());
    QVERIFY(editor->getPlayer()->widget()->isVisible());
    QCOMPARE(finished.count(), 0);
    // Not even the output folder is created for a save that is refused.
    QVERIFY(!QDir(m_output).exists());
}

void TestWatermarkSave::failingComposition_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("startable");
    QTest::newRow("exit code 1") << "stderr Conversion failed!\\n\noutput 100\nexit 1\n" << true;
    QTest::newRow("crash") << "abort\n" << true;
    // An exit code of 0 is not enough for success: the save has to find a video as well.
    QTest::newRow("exit 0 without a video") << "exit 0\n" << true;
    QTest::newRow("not startable") << "" << false;
}

void TestWatermarkSave::failingComposition()
{
    QFETCH(QString, script);
    QFETCH(bool, startable);
    FakeTranscoder::Script fake(m_dir.filePath("fake.txt"));
    // The first script line makes the fake record its arguments in a file, which is read back
    // further down; the row's own lines then decide how it ends.
    QVERIFY(fake.write("argv " + m_dir.filePath("argv") + "\n" + script));

    // A video of an earlier save is kept whole.
    QVERIFY(QDir().mkpath(m_output));
    const QString previous = QDir(m_output).filePath("fffffff.mov");
    {
        // The inner block closes the file, so its content is on disk before the save begins.
        QFile f(previous);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("earlier video");
    }

    FormWatermarkView *editor = open(m_clipSmall);
    editor->setTranscoderProgram(startable ? FakeTranscoder::program() : m_dir.filePath("no-such-program"));
    QTRY_VERIFY_WITH_TIMEOUT(loaded(), 30000);
    QVERIFY(dropOverlay(editor, 2, QPoint(0, 200)));
    QSignalSpy finished(editor, &FormWatermarkView::saveFinished);
    QString folder;
    // The signal comes before it is known whether the program can be started, so the folder is
    // recorded in every row, including the one without a usable program.
    connect(editor, &FormWatermarkView::start, this, [&] { folder = editor->getSaveFolder(); });
    editor->pictureshot();
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.at(0).at(0).toBool(), false);

    QVERIFY(editor->getProgressLabel()->isVisible());
    QCOMPARE(editor->getProgressLabel()->text(), QStringLiteral("Failed Process Video, \nPlease Try Again."));
    QFile f(previous);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("earlier video"));
    QVERIFY(!folder.isEmpty());
    QVERIFY(!QDir(folder).exists());
    QCOMPARE(saveFolders(m_output), QStringList());
    QCOMPARE(editor->getSaveState(), FormWatermarkView::Editing);
    QVERIFY(editor->form()->pushButton->isEnabled());

    if (startable) {
        // The transcoder ran in the save's folder on the frame files.
        const QStringList args = FakeTranscoder::readArgv(m_dir.filePath("argv"));
        // value() gives an empty string for a list that is too short, so a wrong command line
        // fails the comparison instead of stopping the test program.
        QCOMPARE(args.value(2), m_clipSmall);
        QVERIFY(args.contains("example_%003d.png"));
        // The output is a bare name, so the transcoder writes into its working folder, the save's
        // own. That is how a failed run leaves the earlier video in the output folder untouched.
        QCOMPARE(args.mid(args.size() - 3), (QStringList{"-c:v", "mpeg4", "fffffff.mov"}));
    }

    // A later save works again.
    editor->setTranscoderProgram(QString());
    editor->pictureshot();
    QVERIFY(finished.wait(60000));
    // The spy keeps counting across both saves, so the second result is at index 1. The size check
    // below rules out the old content, which is only 13 bytes long.
    QCOMPARE(finished.at(1).at(0).toBool(), true);
    QVERIFY(editor->getProgressLabel()->isHidden());
    QVERIFY(QFileInfo(previous).size() > 1000);
}

void TestWatermarkSave::frameNotWrittenFailsTheSave()
{
    QVERIFY(QDir().mkpath(m_output));
    const QString previous = QDir(m_output).filePath("fffffff.mov");
    {
        QFile f(previous);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("earlier video");
    }
    FormWatermarkView *editor = open(m_clipSmall);
    QTRY_VERIFY_WITH_TIMEOUT(loaded(), 30000);
    QVERIFY(dropOverlay(editor, 2, QPoint(0, 200)));
    QSignalSpy finished(editor, &FormWatermarkView::saveFinished);
    // Has to stay at zero: after a frame that could not be written, the composition must not start
    // at all.
    QSignalSpy composing(editor, &FormWatermarkView::start);
    editor->pictureshot();
    // No frame is drawn before the event loop runs: a folder in the place of
    // the fourth frame makes its write fail.
    const QString folder = editor->getSaveFolder();
    // mkdir() succeeds only if the name is still free, which confirms that the fourth frame has
    // not been written yet. The clip gives eight frames, so the failure falls in the middle of the
    // production.
    QVERIFY(QDir(folder).mkdir("example_003.png"));
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(composing.count(), 0);
    QCOMPARE(editor->getProgressLabel()->text(), QStringLiteral("Failed Process Video, \nPlease Try Again."));
    QFile f(previous);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("earlier video"));
    QVERIFY(!QDir(folder).exists());
    QCOMPARE(editor->getSaveState(), FormWatermarkView::Editing);
    QVERIFY(editor->form()->pushButton->isEnabled());
}

void TestWatermarkSave::closeDuringFrameProduction()
{
    FormWatermarkView *editor = open(m_clipLong);
    QTRY_VERIFY_WITH_TIMEOUT(loaded(), 30000);
    // Guarded as well, to show that the overlays are destroyed together with the editor.
    QPointer<QWidget> map = dropOverlay(editor, 1, QPoint(20, 30));
    QVERIFY(dropOverlay(editor, 2, QPoint(0, 250)));
    QSignalSpy started(editor, &FormWatermarkView::start);
    editor->pictureshot();
    // Copied now, since the editor cannot be asked once it has been closed.
    const QString folder = editor->getSaveFolder();
    QTRY_VERIFY(editor->getFrameIndex() >= 2);
    QCOMPARE(editor->getSaveState(), FormWatermarkView::ProducingFrames);
    // 6 s of video: 40 frames.
    QCOMPARE(editor->getProgressLabel()->text(),
             QStringLiteral("proccess: %1/40").arg(editor->getFrameIndex()));

    QTest::mouseClick(editor->form()->btn_close, Qt::LeftButton);
    QTRY_VERIFY(m_editor.isNull());
    QVERIFY(map.isNull());
    QCOMPARE(started.count(), 0);
    QVERIFY(!QDir(folder).exists());
    QCOMPARE(saveFolders(m_output), QStringList());
    QVERIFY(!QFile::exists(QDir(m_output).filePath("fffffff.mov")));
}

void TestWatermarkSave::closeDuringComposition()
{
    FormWatermarkView *editor = open(m_clip1080);
    QTRY_VERIFY_WITH_TIMEOUT(loaded(), 30000);
    QVERIFY(dropOverlay(editor, 1, QPoint(20, 30)));
    QString folder;
    qint64 pid = 0;
    connect(editor, &FormWatermarkView::start, this, [&] {
        folder = editor->getSaveFolder();
        // Closed as soon as the transcoder runs.
        QTimer::singleShot(0, editor, [&, editor] {
            QCOMPARE(editor->getSaveState(), FormWatermarkView::Composing);
            pid = editor->getTranscoder()->processId();
            editor->close();
        });
    });
    editor->pictureshot();
    QTRY_VERIFY_WITH_TIMEOUT(m_editor.isNull(), 60000);
    // Shows that a transcoder really ran; with pid still 0 the next check would pass without
    // proving anything.
    QVERIFY(pid > 0);
    // On Linux an ended process keeps its /proc entry until its parent has collected it, so this
    // shows that the transcoder was both stopped and waited for.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)));
    QVERIFY(!QDir(folder).exists());
    QCOMPARE(saveFolders(m_output), QStringList());
    QVERIFY(!QFile::exists(QDir(m_output).filePath("fffffff.mov")));
}

// Supplies a main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestWatermarkSave)
#include "tst_watermarksave.moc"
