/*
 * Holds a volume and a mute state and signals only real changes, so setting the same value again
 * stays silent.
 */
#include "media/audiooutput.h"

#include <QtGlobal>

namespace media {

AudioOutput::AudioOutput(QObject *parent) : QObject(parent) {}

void AudioOutput::setVolume(qreal volume)
{
    // NaN is caught first because qBound() cannot bring it into range.
    volume = qIsNaN(volume) ? 0.0 : qBound(0.0, volume, maxVolume);
    if (volume == m_volume)
        return;
    m_volume = volume;
    emit volumeChanged(volume);
}

void AudioOutput::setMute(bool mute)
{
    if (mute == m_mute)
        return;
    m_mute = mute;
    emit muteChanged(mute);
}

} // namespace media
