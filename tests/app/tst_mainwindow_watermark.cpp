// Edit > Watermark: the entry stays hidden in this edition, but triggering it
// opens the overlay editor on the main player's file with its samples; the
// main player's later files reach the editor only when they are its own file.
#include "camerafixtures.h"
#include "dashcam.h"
#include "fakeplayerbackend.h"
#include "formwatermarkview.h"
#include "mainwindow.h"
#include "mainwindow_form.h"
#include "maptestsupport.h"

#include <QAction>
#include <QtTest>

using namespace CameraFixtures;

class TestMainWindowWatermark : public QObject
{
    Q_OBJECT

private slots:
    void hiddenEntryOpensTheEditor();

private:
    QString cameraFile(const QString &name, int seconds, double latitude);

    QTemporaryDir m_dir;
};

QString TestMainWindowWatermark::cameraFile(const QString &name, int seconds, double latitude)
{
    const int novatek = 7;
    const QVector<Sample> samples = track(seconds, QDateTime(QDate(2024, 7, 5), QTime(9, 5, 3)), latitude);
    const QString path = m_dir.filePath(name);
    return writeNovatekFile(path, novatek, novatekRecords(samples, novatek)) ? path : QString();
}

void TestMainWindowWatermark::hiddenEntryOpensTheEditor()
{
    QVERIFY(m_dir.isValid());
    const QString first = cameraFile("REC #1_F.MP4", 5, 37.39);
    const QString second = cameraFile("REC_0002_F.MP4", 3, 48.1);
    QVERIFY(!first.isEmpty() && !second.isEmpty());

    MainWindow::Services services;
    services.mapLoader = stubLoader();
    services.settingsFolder = m_dir.filePath("settings");
    services.playerBackend = [] {
        auto *fake = new FakePlayerBackend;
        fake->autoLoad = true;
        return std::unique_ptr<media::PlayerBackend>(fake);
    };
    MainWindow w(services, nullptr);
    w.show();
    QAction *entry = w.form()->actionWatermark;
    QVERIFY(!entry->isVisible());

    Dashcam *main = w.mainDashcam();
    QSignalSpy mediaChanged(main, &Dashcam::MediaChanged);
    QVERIFY(main->setMedia({QUrl::fromLocalFile(first)}));
    QTRY_COMPARE(mediaChanged.count(), 1);

    entry->trigger();
    FormWatermarkView *editor = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<FormWatermarkView *>(top))
            editor = e;
    QVERIFY(editor);
    QPointer<FormWatermarkView> guard(editor);
    QVERIFY(editor->isVisible());
    QVERIFY(editor->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(editor->getInputVideo(), first);
    QCOMPARE(editor->getSamples().size(), 5);
    QCOMPARE(editor->getDrawInfo().minLatitude, editor->getSamples().first().latitudeDec.toDouble());
    QVERIFY(!entry->isVisible());

    // Triggered again while open: the same editor, still connected once.
    entry->trigger();
    int editors = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<FormWatermarkView *>(top) && !top->testAttribute(Qt::WA_WState_Hidden))
            ++editors;
    QCOMPARE(editors, 1);

    // The main player moves to another recording: the editor keeps its video and that
    // video's samples (the overlays it adopts now carry no other recording's track).
    int received = 0;
    connect(editor, &FormWatermarkView::mapDataTriggerd, this, [&received] { ++received; });
    const VideoInfo_t firstSample = editor->getSamples().first();
    QVERIFY(main->setMedia({QUrl::fromLocalFile(second)}));
    QTRY_COMPARE(mediaChanged.count(), 2);
    QCOMPARE(received, 0);
    QCOMPARE(editor->getSamples().size(), 5);
    QCOMPARE(editor->getSamples().first().latitudeDec, firstSample.latitudeDec);
    QCOMPARE(editor->getInputVideo(), first);
    // Back to the editor's own file: its samples arrive again, once.
    QVERIFY(main->setMedia({QUrl::fromLocalFile(first)}));
    QTRY_COMPARE(mediaChanged.count(), 3);
    QCOMPARE(received, 1);
    QCOMPARE(editor->getSamples().size(), 5);
    QVERIFY(main->setMedia({QUrl::fromLocalFile(second)}));
    QTRY_COMPARE(mediaChanged.count(), 4);

    editor->close();
    QTRY_VERIFY(guard.isNull());
    // Opened again, it edits the main player's new file.
    entry->trigger();
    FormWatermarkView *again = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<FormWatermarkView *>(top))
            again = e;
    QVERIFY(again);
    QCOMPARE(again->getInputVideo(), second);
    QCOMPARE(again->getSamples().size(), 3);
    again->close();
}

QTEST_MAIN(TestMainWindowWatermark)
#include "tst_mainwindow_watermark.moc"
