#pragma once

#include <QByteArray>
#include <QString>

namespace media {

// Where the sound servers and sound cards of this machine would be found.
struct SoundEnvironment {
    QString runtimeDir;         // XDG_RUNTIME_DIR
    QString pipewireRuntimeDir; // PIPEWIRE_RUNTIME_DIR
    QString pipewireRemote;     // PIPEWIRE_REMOTE
    QString pulseServer;        // PULSE_SERVER
    QString pulseRuntimePath;   // PULSE_RUNTIME_PATH
    QString homeDir;
    QString soundDeviceDir = QStringLiteral("/dev/snd");
    QString systemRunDir = QStringLiteral("/run");

    // The environment of this process.
    static SoundEnvironment current();
};

// The engine's audio outputs, in the order they are tried: PipeWire,
// PulseAudio and ALSA where a server or a sound card is there to take the
// sound, then "null" (the pictures play silently). Never an output that is
// known to fall over without a device (SDL), and none that is bound to fail
// and fill the log on every file. E.g. "pulse,alsa,null", or "null" on a
// machine without sound.
QByteArray audioOutputList(const SoundEnvironment &env);

} // namespace media
