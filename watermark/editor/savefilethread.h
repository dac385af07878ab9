#pragma once

#include <QImage>
#include <QList>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QThread>

#include <atomic>

class Dashcam;
class FormMeterObject;
class MapWaterMark;
class QWidget;

// Paces one save of the overlay editor: for each overlay frame it asks the
// main thread to move the overlays to the frame's telemetry and to draw them,
// waits for the picture, and hands it to the global thread pool, which encodes
// and writes it as "example_NNN.png" in the frame folder. At most
// QThread::idealThreadCount() pictures are being written at a time; run()
// returns when every write has finished. The worker touches no widget.
class SaveFileThread : public QThread
{
    Q_OBJECT

public:
    explicit SaveFileThread(QObject *parent = nullptr);
    // Ends the wait and the thread (after the writes in flight).
    ~SaveFileThread() override;

    // Main thread, before start(): the player (for the frame count) and the
    // overlays (for the map and dashboard flags).
    void savaImageProcess(Dashcam *player, QList<QWidget *> overlays);
    // Main thread, before start(): where the frame files go ("" = current folder).
    void setFrameFolder(const QString &folder) { frameFolder = folder; }
    // Worker thread: one frame (ask, wait, write).
    void saveImage(int index);
    // Main thread: delivers the picture of the frame in hand.
    void saveImageFile(QImage image);
    // Main thread: a picture of `size` (ARGB32, premultiplied) to draw the next frame
    // into, of undefined content: one whose file has been written, when there is one,
    // else a new one. Reusing them spares the allocation of fresh memory (and the first
    // touch of each of its pages) for every frame.
    QImage takeBuffer(const QSize &size);
    // Any thread: ends the wait for a picture; no further frame is asked for.
    void abort();

    bool isAborted() const { return abortFlag.load(); }
    int getFrameCount() const { return frameCount; }
    bool getHaveMapObject() const { return haveMapObject; }
    bool getHaveMeterObject() const { return haveMeterObject; }
    // Frame files that could not be written (logged and skipped).
    int failedWrites() const { return failed.load(); }

signals:
    void setMetadataTriggered(MapWaterMark *mapWaterMark, FormMeterObject *formMeterObject,
                              bool haveMapObject, bool haveMeterObject, int index);
    void renderDashcamTriggered();
    void startSaveImageTriggered(int total);
    void proccessIndexTriggered(int index);

protected:
    void run() override;

private:
    void writeFrame(const QImage &image, const QString &path);
    void giveBack(QImage image);

    QImage picture;
    Dashcam *player = nullptr;
    int frameCount = 0;
    QList<QWidget *> overlays;
    MapWaterMark *mapObject = nullptr;
    FormMeterObject *meterObject = nullptr;
    bool haveMapObject = false;
    bool haveMeterObject = false;
    std::atomic_bool renderFlag{false};

    std::atomic_bool abortFlag{false};
    QString frameFolder;
    const int maxWrites;
    QSemaphore writeSlots;
    std::atomic_int failed{0};
    QMutex buffersLock;
    QList<QImage> buffers; // written pictures, for takeBuffer()
};
