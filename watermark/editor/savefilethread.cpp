/*
 * Runs a frame-by-frame handshake between a worker thread and the thread that draws. The worker
 * emits a request and polls renderFlag until saveImageFile() has stored the picture, then passes
 * it to a pool task that writes the file and returns the buffer for takeBuffer(). The semaphore
 * limits the tasks in flight and lets run() wait for the last of them.
 */
#include "savefilethread.h"

#include "dashcam.h"
#include "formmeterobject.h"
#include "framepng.h"
#include "mapwatermark.h"
#include "overlaycomposition.h"
#include "vexa_global.h"
#include "watermarklog.h"

#include <QDir>
#include <QWidget>
#include <QtConcurrent>

SaveFileThread::SaveFileThread(QObject *parent)
    : QThread(parent), maxWrites(qMax(1, QThread::idealThreadCount())), writeSlots(maxWrites)
{
    // Queued signals between threads can carry these pointer types only once they are registered.
    qRegisterMetaType<MapWaterMark *>("MapWaterMark*");
    qRegisterMetaType<FormMeterObject *>("FormMeterObject*");
}

SaveFileThread::~SaveFileThread()
{
    // The order matters: run() may be polling for a picture, and without the flag wait() would
    // never return. Since run() ends only after the pool tasks, none of them outlives the members
    // it uses.
    abort();
    wait();
}

void SaveFileThread::savaImageProcess(Dashcam *dashcam, QList<QWidget *> list)
{
    player = dashcam;
    overlays = list;
    // Only the flags are reset, not the pointers, so mapObject and meterObject count only while
    // their flag is true.
    haveMapObject = false;
    haveMeterObject = false;
    for (QWidget *widget : qAsConst(overlays)) {
        if (!widget)
            continue;
        if (widget->objectName() == QLatin1String("mapWaterMark_dashcam")) {
            haveMapObject = true;
            // The object name alone decides the cast, so a widget with this name must really be a
            // MapWaterMark.
            mapObject = static_cast<MapWaterMark *>(widget);
        } else if (widget->objectName() == QLatin1String("dashboard_dashcam")) {
            haveMeterObject = true;
            meterObject = static_cast<FormMeterObject *>(widget);
        }
    }
    frameCount =
        player ? OverlayComposition::frameCount(player->getFileInfo().duration, VEXA_global::fpsNumber) : 0;
}

void SaveFileThread::run()
{
    emit startSaveImageTriggered(frameCount);
    for (int i = 0; i < frameCount && !abortFlag.load(); ++i) {
        if (haveMapObject || haveMeterObject)
            emit setMetadataTriggered(mapObject, meterObject, haveMapObject, haveMeterObject, i);
        saveImage(i);
        if (abortFlag.load())
            break;
        emit proccessIndexTriggered(i);
    }
    // The stage ends when every picture is on disk.
    writeSlots.acquire(maxWrites);
    // Having held all the slots proves that no write is running; they are returned so the
    // semaphore is full again.
    writeSlots.release(maxWrites);
}

void SaveFileThread::saveImage(int index)
{
    // Cleared before the request goes out; clearing it afterwards could wipe out an answer that
    // had already come, and the loop would wait forever.
    renderFlag.store(false, std::memory_order_release);
    emit renderDashcamTriggered();
    // The acquire load pairs with the release store in saveImageFile(), so the picture is
    // completely visible here once the flag reads true.
    while (!renderFlag.load(std::memory_order_acquire)) {
        if (abortFlag.load())
            return;
        QThread::usleep(100);
    }
    renderFlag.store(false, std::memory_order_release);

    const QString name = OverlayComposition::frameFileName(index);
    const QString path = frameFolder.isEmpty() ? name : QDir(frameFolder).filePath(name);
    QImage image = std::move(picture);
    picture = QImage();
    // Bounded: a slot is free again when a write has finished.
    writeSlots.acquire();
    QtConcurrent::run([this, image, path]() mutable {
        writeFrame(image, path);
        // The buffer goes back before the slot is released, so the list is touched only while
        // run() still has to wait for this task.
        giveBack(std::move(image));
        writeSlots.release();
    });
}

void SaveFileThread::writeFrame(const QImage &image, const QString &path)
{
    QString why;
    if (!FramePng::write(image, path, &why)) {
        // A failed frame is only counted; the save goes on with the next one.
        failed.fetch_add(1);
        qCWarning(lcWatermark) << "overlay frame not written:" << path << why;
    }
}

void SaveFileThread::giveBack(QImage image)
{
    QMutexLocker lock(&buffersLock);
    if (buffers.size() < maxWrites + 1)
        buffers.append(std::move(image));
}

QImage SaveFileThread::takeBuffer(const QSize &size)
{
    {
        QMutexLocker lock(&buffersLock);
        while (!buffers.isEmpty()) {
            // A picture that does not fit is dropped here, so after a change of size the old
            // buffers drain away.
            QImage image = buffers.takeLast();
            // Only a picture no one else holds is drawn into in place.
            if (image.size() == size && image.format() == QImage::Format_ARGB32_Premultiplied &&
                image.isDetached())
                return image;
        }
    }
    return QImage(size, QImage::Format_ARGB32_Premultiplied);
}

void SaveFileThread::saveImageFile(QImage image)
{
    // The picture must be stored before the flag is set, as the worker takes it as soon as it sees
    // the flag.
    picture = std::move(image);
    renderFlag.store(true, std::memory_order_release);
}

void SaveFileThread::abort()
{
    // The flag is not cleared again here, so an aborted object asks for no frames even if it is
    // started once more.
    abortFlag.store(true);
}
