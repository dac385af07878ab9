// Start-up helpers: the toolkit version check, the splash size and the menu
// style.
#include "startup.h"

#include <QApplication>
#include <QScopeGuard>
#include <QtTest>

// Calls the start-up helpers directly, without a main window. The tests that change environment
// variables put them back, since later tests run in the same process.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // Each runtime version is held against 5.9.4. As text "5.10.0" would sort before it, but as
    // numbers it is newer. "5.9" is read as 5.9.0 and so falls just short, and "5.x.4" as 5.0.4.
    void versionCheck_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("equal") << "5.9.4" << true;
        QTest::newRow("older patch") << "5.9.3" << false;
        QTest::newRow("older minor") << "5.8.9" << false;
        QTest::newRow("minor compared as a number") << "5.10.0" << true;
        QTest::newRow("missing sections count 0") << "5.9" << false;
        QTest::newRow("text sections count 0") << "5.x.4" << false;
        QTest::newRow("newer major") << "6.0" << true;
    }
    void versionCheck()
    {
        QFETCH(QString, runtime);
        QFETCH(bool, accepted);
        QCOMPARE(qtVersionAccepted(runtime, QStringLiteral("5.9.4")), accepted);
    }

    void requiredIsTheBuildVersion()
    {
        QCOMPARE(QString::fromLatin1(RequiredQtVersion), QString::fromLatin1(QT_VERSION_STR));
        QVERIFY(qtVersionAccepted(QString::fromLatin1(qVersion()), QString::fromLatin1(RequiredQtVersion)));
        // True only while the tests are built with a Qt newer than 5.14.2, since the required
        // version is the one of the build.
        QVERIFY(!qtVersionAccepted(QStringLiteral("5.14.2"), QString::fromLatin1(RequiredQtVersion)));
    }

    void versionNumber()
    {
        // One number for three sections, with 256 steps for each of the lower two: 5.9.4 gives
        // 329988, and 5.10.0 gives the larger 330240.
        QCOMPARE(qtVersionNumber(QStringLiteral("5.9.4")), 5 * 65536 + 9 * 256 + 4);
        QCOMPARE(qtVersionNumber(QString()), 0);
    }

    void splashIsSixtyPercent()
    {
        // 60 percent of 1632 is 979.2 and of 1079 is 647.4; the fractions are dropped.
        QCOMPARE(splashSize(QSize(1632, 1079)), QSize(979, 647));
        QCOMPARE(splashSize(QSize(0, 0)), QSize(0, 0));
    }

    // The view box of 200x100 becomes 120x60, so the border between red and blue lies at x 60. The
    // two pixels are taken well to either side of it, away from blended edges.
    void splashPictureIsDrawnAtItsSize()
    {
        QTemporaryDir dir;
        const QString svg = dir.filePath(QStringLiteral("splash.svg"));
        QFile file(svg);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 200 100'>"
                   "<rect width='100' height='100' fill='#ff0000'/>"
                   "<rect x='100' width='100' height='100' fill='#0000ff'/></svg>");
        // Closing writes out the buffered text; before that the picture could be read incomplete.
        file.close();
        const QImage picture = splashPicture(svg).toImage();
        QCOMPARE(picture.size(), QSize(120, 60));
        QCOMPARE(picture.pixelColor(20, 30), QColor(Qt::red));
        QCOMPARE(picture.pixelColor(100, 30), QColor(Qt::blue));
        QVERIFY(splashPicture(dir.filePath(QStringLiteral("missing.svg"))).isNull());
    }

    void webEngineSandboxOffOnlyForRoot()
    {
        const char *const name = "QTWEBENGINE_DISABLE_SANDBOX";
        const QByteArray before = qgetenv(name);
        // Kept apart from the value, because qgetenv() returns an empty array both for an unset
        // variable and for an empty one.
        const bool wasSet = qEnvironmentVariableIsSet(name);
        // Runs on every way out, also when a failed check returns early from the test.
        const auto restore = qScopeGuard([&] {
            if (wasSet)
                qputenv(name, before);
            else
                qunsetenv(name);
        });

        qunsetenv(name);
        // Without root nothing is set, and the empty note says so.
        QCOMPARE(disableWebEngineSandboxForRoot(false), QString());
        QVERIFY(!qEnvironmentVariableIsSet(name));

        const QString note = disableWebEngineSandboxForRoot(true);
        QCOMPARE(qgetenv(name), QByteArray("1"));
        QVERIFY(note.contains(QStringLiteral("root")) && !note.contains(QLatin1Char('\n')));

        // The user's own choice stands, and nothing more is said.
        qputenv(name, "0");
        QCOMPARE(disableWebEngineSandboxForRoot(true), QString());
        QCOMPARE(qgetenv(name), QByteArray("0"));
    }

    void softwareCompositionOnlyWithoutGraphicsDevice()
    {
        const char *const name = "QT_QUICK_BACKEND";
        const QByteArray before = qgetenv(name);
        const bool wasSet = qEnvironmentVariableIsSet(name);
        const auto restore = qScopeGuard([&] {
            if (wasSet)
                qputenv(name, before);
            else
                qunsetenv(name);
        });

        QTemporaryDir devices;
        // A machine with the NVIDIA control node counts as having a device even when the given
        // folder is empty, hence the second half.
        QVERIFY(!graphicsDeviceAvailable(devices.path()) || QFileInfo::exists("/dev/nvidiactl"));
        // An ordinary file is enough, so the check goes by the name in the folder and opens no
        // real device.
        QFile node(devices.filePath(QStringLiteral("renderD128")));
        QVERIFY(node.open(QIODevice::WriteOnly));
        node.close();
        QVERIFY(graphicsDeviceAvailable(devices.path()));

        qunsetenv(name);
        // The argument says whether a device is available, and the result whether the variable was
        // set by this call.
        QVERIFY(!useSoftwareCompositionWithoutGraphicsDevice(true));
        QVERIFY(!qEnvironmentVariableIsSet(name));
        QVERIFY(useSoftwareCompositionWithoutGraphicsDevice(false));
        QCOMPARE(qgetenv(name), QByteArray("software"));
        // The user's own choice stands.
        qputenv(name, "opengl");
        QVERIFY(!useSoftwareCompositionWithoutGraphicsDevice(false));
        QCOMPARE(qgetenv(name), QByteArray("opengl"));
    }

    void menuIconsAreTenPixels()
    {
        MenuProxyStyle style;
        QCOMPARE(style.pixelMetric(QStyle::PM_SmallIconSize), 10);
        // Other metrics come unchanged from the base style.
        QCOMPARE(style.pixelMetric(QStyle::PM_ButtonMargin),
                 style.baseStyle()->pixelMetric(QStyle::PM_ButtonMargin));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
