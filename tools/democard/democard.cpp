/*
 * Makes the card by walking trips, then recordings, then cameras, in the same nested order when
 * listing names and when writing. For each trip one simulated track is computed, and each
 * recording takes its own slice of it as telemetry records, which both camera files share. The two
 * ffmpeg encodes of a recording run at the same time into temporary files; after both succeed,
 * each file gets its telemetry, is read back, stamped and renamed. The first error ends the run,
 * and destructors stop running encoders and remove temporary files. The existence check and the
 * writing loop build names through the same function, so they agree on what would be replaced.
 */
#include "democard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <cstdio>
#include <iterator>

#include "camerafixtures.h"
#include "dashcaminfo.h"
#include "transcoder.h"
#include "videoinfo.h"

namespace DemoCard {

namespace {

using CameraFixtures::Sample;

// Coordinates and heading are in degrees. The heading counts clockwise from north, because the
// track adds its cosine to the latitude and its sine to the longitude.
struct Trip {
    QTime start;
    double latitude, longitude, heading;
};

// Morning and afternoon, each a short drive of its own.
const Trip kTrips[] = {
    {QTime(8, 15, 0), 52.516275, 13.377704, 70.0},
    {QTime(17, 40, 0), 52.507929, 13.426330, 250.0},
};

// The mark ends the file name and the source names the lavfi input. maxRate is an ffmpeg rate
// string that serves as both the peak rate and the rate buffer size.
struct Camera {
    const char *mark;
    const char *source; // lavfi test source without fonts
    int width, height;
    const char *maxRate;
};

// The order here decides the order of the file list, of the encoders and of the finished files, so
// the front entry has to stay before the rear one.
const Camera kCameras[] = {
    {"F", "testsrc2", 1280, 720, "700k"},
    {"R", "testsrc", 640, 360, "250k"},
};

// The track length, the file list and the writing loop all depend on this count. With 25-second
// clips a trip has 50 samples: part 0 uses 0 to 24 and part 1 uses 25 to 49.
const int kFilesPerTrip = 2;
// Frames per second of the picture, and also the largest keyframe distance, so a keyframe comes at
// least once a second.
const int kRate = 30;

QString fileName(const Trip &trip, const Options &o, int part, const Camera &cam)
{
    // Parts follow each other without a gap: with 25-second clips, part 1 of the 08:15:00 trip
    // starts at 08:15:25 and its front file is named 20261214_081525_F.MP4 on that day. Even at
    // the longest clip of 3600 seconds the morning trip ends at 10:15, so names of the two trips
    // cannot collide.
    const QDateTime start = QDateTime(o.date, trip.start).addSecs(qint64(part) * o.clipSeconds);
    return QStringLiteral("DCIM/Movie/%1_%2.MP4")
        .arg(start.toString(QStringLiteral("yyyyMMdd_hhmmss")), QLatin1String(cam.mark));
}

// Target speed (km/h) and turn rate (degrees a second) in a 40-second town cycle:
// a straight stretch, braking into a right turn, a gentle bend, a left turn.
void cycle(int t, double &targetKmh, double &turn)
{
    // Positive turns are to the right. One cycle turns 6 x 15 = 90 degrees right, then 12 x 2 = 24
    // and 6 x 10 = 60 left, so the heading gains 6 degrees every 40 seconds and the route does not
    // simply repeat.
    const int c = t % 40;
    if (c < 12) {
        targetKmh = 55, turn = 0;
    } else if (c < 16) {
        targetKmh = 28, turn = 0;
    } else if (c < 22) {
        targetKmh = 24, turn = 15;
    } else if (c < 34) {
        targetKmh = 46, turn = -2;
    } else {
        targetKmh = 20, turn = -10;
    }
}

// One sample a second over the whole trip, starting from standstill.
QVector<Sample> tripTrack(const Trip &trip, const Options &o)
{
    // The caller has limited the clip length to 1 to 3600 seconds, so this is at most 7200
    // samples. The slices taken in write() rely on exactly this length.
    const int seconds = kFilesPerTrip * o.clipSeconds;
    const double pi = 3.14159265358979323846, g = 9.81;
    QVector<Sample> out;
    out.reserve(seconds);
    double lat = trip.latitude, lon = trip.longitude, heading = trip.heading, kmh = 0;
    const QDateTime start(o.date, trip.start);
    for (int t = 0; t < seconds; ++t) {
        double target = 0, turn = 0;
        cycle(t, target, turn);
        const double before = kmh;
        // The speed moves towards the target by at most 7 km/h up or 10 km/h down per second. From
        // standstill it goes 7, 14 and so on to 49, then 55; when the target drops to 28 it goes
        // 45, 35, 28.
        kmh = qBound(before - 10.0, target, before + 7.0);
        // Adding 360 before the remainder keeps the result from going negative in a left turn:
        // heading 5 with turn -10 gives 355.
        heading = std::fmod(heading + turn + 360.0, 360.0);
        // At one sample a second, the speed in metres per second is also the distance of this
        // step. A degree of latitude is taken as 111320 m; a degree of longitude shrinks with the
        // cosine of the latitude, to about 68 km here.
        const double metres = kmh / 3.6;
        lat += metres * std::cos(heading * pi / 180) / 111320.0;
        lon += metres * std::sin(heading * pi / 180) / (111320.0 * std::cos(lat * pi / 180));

        Sample s;
        s.time = start.addSecs(t);
        s.latitude = lat;
        s.longitude = lon;
        s.speedKmh = kmh;
        s.course = heading;
        s.altitude = 34 + 3 * std::sin(t / 17.0);
        // The three axes are in units of g. Sideways force is speed times turn rate: 24 km/h at 15
        // degrees a second gives about 0.18, positive in a right turn.
        s.gx = (kmh / 3.6) * (turn * pi / 180) / g;        // sideways
        // Uses the speed change of this second, so gaining 7 km/h gives about 0.20 and losing 10
        // km/h about -0.28.
        s.gy = (kmh - before) / 3.6 / g;                   // along the road
        s.gz = 1.0 + 0.03 * std::sin(t * 1.7) * (kmh > 0); // road surface
        out.append(s);
    }
    return out;
}

QStringList ffmpegArguments(const Camera &cam, const Options &o, const QDateTime &start, const QString &out)
{
    const QString secs = QString::number(o.clipSeconds);
    // Each entry reaches ffmpeg as one argument without a shell, so paths with spaces need no
    // quoting. The output format is named explicitly because the temporary file's name has no
    // extension from which ffmpeg could tell it. The -map pairs take the picture from the first
    // input and the sound from the second.
    return {
        QStringLiteral("-nostdin"),
        QStringLiteral("-hide_banner"),
        QStringLiteral("-loglevel"),
        QStringLiteral("error"),
        QStringLiteral("-y"),
        QStringLiteral("-f"),
        QStringLiteral("lavfi"),
        QStringLiteral("-i"),
        QStringLiteral("%1=size=%2x%3:rate=%4:duration=%5")
            .arg(QLatin1String(cam.source))
            .arg(cam.width)
            .arg(cam.height)
            .arg(kRate)
            .arg(secs),
        QStringLiteral("-f"),
        QStringLiteral("lavfi"),
        QStringLiteral("-i"),
        QStringLiteral("anoisesrc=color=brown:amplitude=0.03:sample_rate=48000:duration=%1").arg(secs),
        QStringLiteral("-map"),
        QStringLiteral("0:v"),
        QStringLiteral("-map"),
        QStringLiteral("1:a"),
        QStringLiteral("-c:v"),
        QStringLiteral("libx264"),
        QStringLiteral("-preset"),
        QStringLiteral("veryfast"),
        QStringLiteral("-crf"),
        QStringLiteral("30"),
        QStringLiteral("-maxrate"),
        QLatin1String(cam.maxRate),
        QStringLiteral("-bufsize"),
        QLatin1String(cam.maxRate),
        QStringLiteral("-pix_fmt"),
        QStringLiteral("yuv420p"),
        QStringLiteral("-g"),
        QString::number(kRate),
        QStringLiteral("-c:a"),
        QStringLiteral("aac"),
        QStringLiteral("-b:a"),
        QStringLiteral("48k"),
        QStringLiteral("-ac"),
        QStringLiteral("1"),
        QStringLiteral("-shortest"),
        QStringLiteral("-metadata"),
        QStringLiteral("creation_time=%1").arg(start.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.000000Z"))),
        QStringLiteral("-movflags"),
        QStringLiteral("+faststart"),
        QStringLiteral("-f"),
        QStringLiteral("mp4"),
        out};
}

// Starts ffmpeg; on failure returns false with a sentence in `error`.
bool startFfmpeg(QProcess &p, const QString &program, const QStringList &args, QString &error)
{
    p.setProcessChannelMode(QProcess::SeparateChannels);
    // With the null device as input, ffmpeg cannot wait for or consume anything typed in the
    // terminal.
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(program, args);
    if (p.waitForStarted(30000))
        return true;
    error = QStringLiteral("could not start ffmpeg (%1): %2").arg(program, p.errorString());
    return false;
}

// Waits for a started ffmpeg; true only on a normal exit with code 0.
bool finishFfmpeg(QProcess &p, const QString &program, QString &error)
{
    if (!p.waitForFinished(10 * 60 * 1000)) {
        // The second wait lets the killed process end before the caller's cleanup removes the file
        // it was writing.
        p.kill();
        p.waitForFinished(5000);
        error = QStringLiteral("ffmpeg (%1) did not finish within ten minutes").arg(program);
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QString log = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        // Only the last 2000 characters go into the message, so a long log keeps its end, with
        // dots marking the cut.
        if (log.size() > 2000)
            log = QStringLiteral("...") + log.right(2000);
        error = QStringLiteral("ffmpeg (%1) failed with exit code %2%3")
                    .arg(program)
                    .arg(p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1)
                    .arg(log.isEmpty() ? QString() : QStringLiteral(":\n") + log);
        return false;
    }
    return true;
}

// Removes a temporary file unless it has been renamed into place.
struct TempGuard {
    // An empty path switches the guard off; write() clears it after the rename.
    QString path;
    ~TempGuard()
    {
        if (!path.isEmpty())
            QFile::remove(path);
    }
};

} // namespace

// The same value selects the record layout when writing and is the type expected when the file is
// read back.
int deviceType()
{
    return DeviceNovatek5x;
}

QStringList fileNames(const Options &options)
{
    QStringList names;
    for (const Trip &trip : kTrips)
        for (int part = 0; part < kFilesPerTrip; ++part)
            for (const Camera &cam : kCameras)
                names << fileName(trip, options, part, cam);
    return names;
}

QString findFfmpeg(const QString &programDir)
{
    return Transcoder::ffmpegPath(programDir);
}

// Stops at the first error. Files renamed before that stay on the card and are listed in `written`
// although ok is false.
Result write(const QString &folder, const Options &options,
             const std::function<void(const QString &)> &progress)
{
    Result result;
    if (folder.isEmpty()) {
        result.error = QStringLiteral("no card folder given");
        return result;
    }
    if (options.clipSeconds < 1 || options.clipSeconds > 3600 || !options.date.isValid()) {
        result.error = QStringLiteral("clip length must be 1 to 3600 seconds and the date valid");
        return result;
    }
    // Made absolute so that messages and the reported paths are full paths even for a relative
    // folder.
    const QDir card(QFileInfo(folder).absoluteFilePath());

    // Refuse before writing anything, so that a refused run changes nothing.
    if (!options.force) {
        // Collects every clash before returning, so one message names them all.
        QStringList existing;
        for (const QString &name : fileNames(options))
            if (QFileInfo::exists(card.filePath(name)))
                existing << card.filePath(name);
        if (!existing.isEmpty()) {
            result.error = QStringLiteral("these files exist already (use --force to replace them): %1")
                               .arg(existing.join(QStringLiteral(", ")));
            return result;
        }
    }

    QString ffmpeg = options.ffmpeg;
    if (ffmpeg.isEmpty()) {
        // The program's folder can be asked for only while an application object exists; without
        // one the search gets an empty folder.
        const QString programDir =
            QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
        ffmpeg = findFfmpeg(programDir);
        if (ffmpeg.isEmpty()) {
            result.error = QStringLiteral("ffmpeg was found neither next to this program nor on PATH; "
                                          "install it (Debian: apt-get install ffmpeg)");
            return result;
        }
    }

    // Created after the refusals and the ffmpeg search, so those failures leave no empty folders.
    // An existing folder counts as success.
    const QString movie = card.filePath(QStringLiteral("DCIM/Movie"));
    if (!QDir().mkpath(movie)) {
        result.error = QStringLiteral("could not create the folder %1").arg(movie);
        return result;
    }

    const int type = deviceType();
    for (const Trip &trip : kTrips) {
        // Computed once per trip, so the second recording continues at the place, speed and
        // heading where the first one ended.
        const QVector<Sample> track = tripTrack(trip, options);
        for (int part = 0; part < kFilesPerTrip; ++part) {
            QVector<QByteArray> records;
            records.reserve(options.clipSeconds);
            for (int i = part * options.clipSeconds; i < (part + 1) * options.clipSeconds; ++i)
                records.append(CameraFixtures::novatekRecordBytes(
                    CameraFixtures::novatekFromSample(track.at(i), type), type));
            // This is the moment used in the file name too, since sample i of the track lies i
            // seconds after the trip's start.
            const QDateTime start = track.at(part * options.clipSeconds).time;

            // Both cameras of a recording are encoded side by side.
            struct Encode {
                QString target;
                // Must stay declared before the process: members are destroyed in reverse order,
                // so the encoder is stopped first and its output file is removed afterwards.
                TempGuard temp;
                QProcess process;
            };
            Encode encodes[std::size(kCameras)];
            for (size_t c = 0; c < std::size(kCameras); ++c) {
                Encode &e = encodes[c];
                e.target = card.filePath(fileName(trip, options, part, kCameras[c]));
                // The temporary file lies beside its target, for example .20261214_081500_F.part,
                // so the later rename stays within one folder.
                const QFileInfo targetInfo(e.target);
                // No video extension in the temporary name: browsers never list it.
                e.temp.path = targetInfo.absolutePath() + QStringLiteral("/.") +
                              targetInfo.completeBaseName() + QStringLiteral(".part");
                QFile::remove(e.temp.path);
                if (!startFfmpeg(e.process, ffmpeg, ffmpegArguments(kCameras[c], options, start, e.temp.path),
                                 result.error))
                    return result; // a running sibling is killed and waited for by ~QProcess
            }
            // Both encoders must succeed before either file is touched, so a recording whose rear
            // encode fails puts no front file in place either.
            for (Encode &e : encodes)
                if (!finishFfmpeg(e.process, ffmpeg, result.error))
                    return result;

            for (Encode &e : encodes) {
                // Catches an exit code of 0 without output; a missing file also has size 0.
                if (QFileInfo(e.temp.path).size() <= 0) {
                    result.error = QStringLiteral("ffmpeg (%1) wrote no video for %2").arg(ffmpeg, e.target);
                    return result;
                }
                if (!CameraFixtures::appendNovatekTelemetry(e.temp.path, type, records, 65536 + 256)) {
                    result.error = QStringLiteral("could not add the telemetry to %1").arg(e.temp.path);
                    return result;
                }
                // Done only when the telemetry reads back in full.
                DashcamInfo info;
                QMap<QString, VideoInfo_t> map;
                QVector<VideoInfo_t> samples;
                QVector<QByteArray> read;
                // Compares the device type and the number of samples, not their values: a
                // 25-second clip must give back 25.
                if (info.getVideoInfo(e.temp.path, map, samples, read, nullptr, nullptr, nullptr, false) !=
                        type ||
                    samples.size() != records.size()) {
                    result.error = QStringLiteral("the telemetry of %1 does not read back").arg(e.target);
                    return result;
                }
                {
                    // A camera stamps its file when the recording ends.
                    QFile f(e.temp.path);
                    // The inner block closes the file before it is renamed. A file that cannot be
                    // opened here just keeps its own time; that is not an error.
                    if (f.open(QIODevice::ReadWrite))
                        f.setFileTime(start.addSecs(options.clipSeconds), QFileDevice::FileModificationTime);
                }
                // On POSIX systems this replaces an existing target in one step, which is how a
                // forced run swaps in the new file.
                if (std::rename(QFile::encodeName(e.temp.path).constData(),
                                QFile::encodeName(e.target).constData()) != 0) {
                    result.error =
                        QStringLiteral("could not move %1 into place as %2").arg(e.temp.path, e.target);
                    return result;
                }
                e.temp.path.clear();
                result.written << e.target;
                // The callback may be empty, as it is by default, and calling an empty
                // std::function would throw.
                if (progress)
                    progress(e.target);
            }
        }
    }
    result.ok = true;
    return result;
}

} // namespace DemoCard
