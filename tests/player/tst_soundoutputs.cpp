// The engine's audio outputs: named from the sound servers and cards found,
// always ending with the silent output, never left to the engine's own
// search (whose last resort crashed on machines without sound).
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "media/soundoutputs.h"

using media::SoundEnvironment;

class TestSoundOutputs : public QObject
{
    Q_OBJECT

private slots:
    void outputsFollowWhatIsThere_data();
    void outputsFollowWhatIsThere();
    void thisMachineNeverGetsSdl();
};

namespace {

// A listening Unix socket, as a sound server leaves in its runtime folder.
bool makeSocket(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || size_t(name.size()) >= sizeof address.sun_path)
        return false;
    memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

bool touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly);
}

} // namespace

void TestSoundOutputs::outputsFollowWhatIsThere_data()
{
    // What exists in the temporary machine (";"-separated): "pw" a PipeWire
    // socket, "pulse" a PulseAudio socket in the runtime folder, "syspulse"
    // the system-wide one, "card" a playback device, "capture" a capture
    // device only, "asoundrc" a user's ALSA configuration; "PULSE_SERVER"
    // the variable set.
    QTest::addColumn<QString>("present");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("no sound at all") << "" << QByteArray("null");
    QTest::newRow("capture device only") << "capture" << QByteArray("null");
    QTest::newRow("sound card") << "card" << QByteArray("alsa,null");
    QTest::newRow("user's ALSA configuration") << "asoundrc" << QByteArray("alsa,null");
    QTest::newRow("PulseAudio") << "pulse;card" << QByteArray("pulse,alsa,null");
    QTest::newRow("system-wide PulseAudio") << "syspulse" << QByteArray("pulse,null");
    QTest::newRow("PulseAudio server named") << "PULSE_SERVER" << QByteArray("pulse,null");
    QTest::newRow("PipeWire with its Pulse socket")
        << "pw;pulse;card" << QByteArray("pipewire,pulse,alsa,null");
}

void TestSoundOutputs::outputsFollowWhatIsThere()
{
    QFETCH(QString, present);
    QFETCH(QByteArray, expected);
    // Short paths: socket names are limited to about 100 bytes.
    QTemporaryDir dir(QStringLiteral("/tmp/zso-XXXXXX"));
    QVERIFY(dir.isValid());
    SoundEnvironment env;
    env.runtimeDir = dir.filePath("run/user/1000");
    env.homeDir = dir.filePath("home");
    env.soundDeviceDir = dir.filePath("dev/snd");
    env.systemRunDir = dir.filePath("run");
    QDir().mkpath(env.runtimeDir);
    QDir().mkpath(env.homeDir);
    QDir().mkpath(env.soundDeviceDir);
    QVERIFY(touch(env.soundDeviceDir + "/controlC0"));

    const QStringList items = present.split(';', Qt::SkipEmptyParts);
    for (const QString &item : items) {
        if (item == "pw")
            QVERIFY(makeSocket(env.runtimeDir + "/pipewire-0"));
        else if (item == "pulse")
            QVERIFY(makeSocket(env.runtimeDir + "/pulse/native"));
        else if (item == "syspulse")
            QVERIFY(makeSocket(env.systemRunDir + "/pulse/native"));
        else if (item == "card")
            QVERIFY(touch(env.soundDeviceDir + "/pcmC0D0p"));
        else if (item == "capture")
            QVERIFY(touch(env.soundDeviceDir + "/pcmC0D0c"));
        else if (item == "asoundrc")
            QVERIFY(touch(env.homeDir + "/.asoundrc"));
        else if (item == "PULSE_SERVER")
            env.pulseServer = "tcp:192.0.2.1";
    }
    QCOMPARE(media::audioOutputList(env), expected);
}

void TestSoundOutputs::thisMachineNeverGetsSdl()
{
    const QByteArray outputs = media::audioOutputList(SoundEnvironment::current());
    QVERIFY(outputs.endsWith("null"));
    QVERIFY(!outputs.contains("sdl"));
    QVERIFY(!outputs.contains("jack"));
}

QTEST_GUILESS_MAIN(TestSoundOutputs)
#include "tst_soundoutputs.moc"
