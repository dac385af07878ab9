#pragma once

#include <QObject>

namespace media {

// The audio side of a player. The volume is a linear gain: 1.0 is unity,
// 0 is silence and 4.0 the loudest; volume() returns exactly the value set.
class AudioOutput : public QObject
{
    Q_OBJECT

public:
    static constexpr qreal maxVolume = 4.0;

    explicit AudioOutput(QObject *parent = nullptr);

    qreal volume() const { return m_volume; }
    void setVolume(qreal volume);
    bool isMute() const { return m_mute; }
    void setMute(bool mute);

signals:
    void volumeChanged(qreal volume);
    void muteChanged(bool mute);

private:
    qreal m_volume = 1.0;
    bool m_mute = false;
};

} // namespace media
