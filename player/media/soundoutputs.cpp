/*
 * Decides which audio outputs are worth trying by looking for sockets and device files, without
 * connecting to a server or opening a card. SoundEnvironment::current() gathers the places to look
 * from the process environment, and audioOutputList() hands them to one probe per output. The
 * probes read nothing but that struct and the file system, so a struct filled by hand steers the
 * result.
 */
#include "media/soundoutputs.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace media {

namespace {

bool exists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool pipewireReachable(const SoundEnvironment &env)
{
    // With neither PipeWire variable set and a runtime directory of /run/user/1000, this looks for
    // /run/user/1000/pipewire-0. An absolute remote is taken as the socket's full path and needs
    // no directory.
    QString remote = env.pipewireRemote.isEmpty() ? QStringLiteral("pipewire-0") : env.pipewireRemote;
    if (QDir::isAbsolutePath(remote))
        return exists(remote);
    const QString dir = !env.pipewireRuntimeDir.isEmpty() ? env.pipewireRuntimeDir : env.runtimeDir;
    return !dir.isEmpty() && exists(dir + QLatin1Char('/') + remote);
}

bool pulseReachable(const SoundEnvironment &env)
{
    // A server named by the user may be a network address: trust it.
    if (!env.pulseServer.isEmpty())
        return true;
    // Once set, this path decides alone: the default places below are not tried if its socket is
    // missing.
    if (!env.pulseRuntimePath.isEmpty())
        return exists(env.pulseRuntimePath + QStringLiteral("/native"));
    return (!env.runtimeDir.isEmpty() && exists(env.runtimeDir + QStringLiteral("/pulse/native"))) ||
           exists(env.systemRunDir + QStringLiteral("/pulse/native"));
}

bool alsaUsable(const SoundEnvironment &env)
{
    // A playback device of a sound card, or a configuration of the user's
    // own that may route the sound elsewhere.
    const QStringList devices =
        QDir(env.soundDeviceDir).entryList({QStringLiteral("pcmC*D*p")}, QDir::System | QDir::Files);
    return !devices.isEmpty() ||
           (!env.homeDir.isEmpty() && exists(env.homeDir + QStringLiteral("/.asoundrc")));
}

} // namespace

SoundEnvironment SoundEnvironment::current()
{
    SoundEnvironment env;
    env.runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (env.runtimeDir.isEmpty()) {
        // Used only if the directory exists; otherwise runtimeDir stays empty and the probes skip
        // it.
        const QString userRun = QStringLiteral("/run/user/%1").arg(::getuid());
        if (QFileInfo(userRun).isDir())
            env.runtimeDir = userRun;
    }
    env.pipewireRuntimeDir = qEnvironmentVariable("PIPEWIRE_RUNTIME_DIR");
    env.pipewireRemote = qEnvironmentVariable("PIPEWIRE_REMOTE");
    env.pulseServer = qEnvironmentVariable("PULSE_SERVER");
    env.pulseRuntimePath = qEnvironmentVariable("PULSE_RUNTIME_PATH");
    env.homeDir = QDir::homePath();
    return env;
}

QByteArray audioOutputList(const SoundEnvironment &env)
{
    QByteArrayList outputs;
    if (pipewireReachable(env))
        outputs << "pipewire";
    if (pulseReachable(env))
        outputs << "pulse";
    if (alsaUsable(env))
        outputs << "alsa";
    // Added unconditionally, so the list is never empty.
    outputs << "null";
    return outputs.join(',');
}

} // namespace media
