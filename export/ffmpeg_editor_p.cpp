#include "ffmpeg_editor_p.h"

#include "exportlog.h"
#include "ffmpegcommand.h"
#include "transcoder.h"
#include "vexa_global.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// The part of the transcoder's output kept for the log of a failed step.
const int kLogLimit = 16 * 1024;
// A probe prints a few kilobytes; anything beyond this is not a stream description.
const int kProbeLimit = 4 * 1024 * 1024;

void showWarningBox(const QString &title, const QString &text)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qCWarning(lcExport).noquote() << title << text;
        return;
    }
    QMessageBox::warning(nullptr, title, text, QMessageBox::Ok);
}

} // namespace

FFmpeg_editor_p::FFmpeg_editor_p() : QObject(nullptr), warningHook(showWarningBox)
{
    registerExportTypes();
    process.setProcessChannelMode(QProcess::MergedChannels);
    connect(&process, &QProcess::readyReadStandardOutput, this, &FFmpeg_editor_p::onReadyRead);
    connect(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &FFmpeg_editor_p::onFinished);
    connect(&process, &QProcess::errorOccurred, this, &FFmpeg_editor_p::onError);
}

FFmpeg_editor_p::~FFmpeg_editor_p()
{
    // The process object outlives the members declared after it: nothing it reports
    // from here on may reach this object.
    process.disconnect(this);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(3000);
    }
}

QString FFmpeg_editor_p::program() const
{
    return programOverride.isEmpty() ? Transcoder::ffmpegPath() : programOverride;
}

// ---------------------------------------------------------------------------------------
// Operations of the export jobs

void FFmpeg_editor_p::start(QString inputText, QString arguments, QString outputPath)
{
    if (isRunning()) {
        refuse(Refused::Step);
        return;
    }
    singleProbe = false;
    emit started();

    duration = FfmpegCommand::stepDuration(arguments, listMode, curProcessIndex, duration);
    this->inputText = inputText;
    this->arguments = arguments;
    this->outputPath = outputPath;
    log.clear();

    const QString file = FfmpegCommand::inputFile(inputText);
    if (inputText.isEmpty() || file.isEmpty()) {
        if (warningHook)
            warningHook(QStringLiteral("Error"), QStringLiteral("path is Null"));
        fail(QStringLiteral("path is Null"));
        return;
    }

    // A fresh read: the reader leaves the iCatch parts as they were for other files.
    input.clear();
    const int family = dashcam.getVideoInfo(file, input.byTime, input.samples, input.rawRecords,
                                            &input.separator, &input.header, &input.trailer, true);
    // A transport stream's telemetry has no block of the camera's own to copy: it goes
    // into the program's own block, as a Novatek camera's does (the family answer for a
    // transport stream is its type).
    input.deviceFamily = family == 1 || family == DeviceTS ? 1 : 0;
    deviceFamily = input.deviceFamily;

    if (mainProbe || subProbe)
        haveAudio = false;
    // What runs now is a transcoding step, whatever a probe request left behind.
    mainProbe = false;
    subProbe = false;

    QStringList args = FfmpegCommand::splitArguments(inputText) + FfmpegCommand::splitArguments(arguments);
    FfmpegCommand::addCodecForXvidTag(args);
    args << outputPath;
    answered = false;
    questionTail.clear();
    qCDebug(lcExport) << "step" << groupStatus << args;
    launch(args);
}

void FFmpeg_editor_p::startList(QString inputText, QString arguments, QString outputPath, int index,
                                int lastIndex, bool isSubVideo)
{
    if (isRunning()) {
        refuse(Refused::Step);
        return;
    }
    listMode = true;
    if (isSubVideo)
        groupStatus = index == lastIndex ? StepSubLast : StepSubFile;
    else
        groupStatus = index == lastIndex ? StepMainLast : StepMainFile;
    start(inputText, arguments, outputPath);
}

void FFmpeg_editor_p::startVidoInfo(QString path, EditorOutputSetting_t value)
{
    if (isRunning()) {
        refuse(Refused::Probe);
        return;
    }
    singleProbe = true;
    mainProbe = false;
    subProbe = false;
    this->value = value;
    processTotal = 0;
    haveAudio = false;
    audioIndex = 0;
    startProbe(path);
}

void FFmpeg_editor_p::startVidoGroupInfo(QString path, EditorOutputSetting_t value, int index, int count,
                                         bool isSubVideo)
{
    if (isRunning()) {
        refuse(Refused::Probe);
        return;
    }
    singleProbe = false;
    mainProbe = !isSubVideo;
    subProbe = isSubVideo;
    probeIndex = index;
    probeCount = count;
    this->value = value;
    if (index <= 0) { // a new pass: what earlier files had says nothing about this one
        haveAudio = false;
        audioIndex = 0;
    }
    startProbe(path);
}

bool FFmpeg_editor_p::checkGroupSeries(QStringList files)
{
    if (files.isEmpty())
        return true;
    const int first = dashcam.getDeviceType(files.first(), false);
    for (int i = 1; i < files.size(); ++i) {
        if (dashcam.getDeviceType(files.at(i), false) != first)
            return false;
    }
    return true;
}

void FFmpeg_editor_p::setProcessTotal(int total)
{
    processTotal = total;
    curProcessIndex = 0;
    accumulatedProgress = 0;
}

void FFmpeg_editor_p::setCurProcessIndex(int index)
{
    curProcessIndex = index;
}

void FFmpeg_editor_p::setProgressPercentValue(int n)
{
    progressPercentValue = FfmpegCommand::shareForSteps(processTotal, n, progressPercentValue);
}

void FFmpeg_editor_p::setDuration(int seconds)
{
    duration = seconds;
}

void FFmpeg_editor_p::setGroupStatus(int status)
{
    groupStatus = status;
}

void FFmpeg_editor_p::setIsInfo(bool info)
{
    isInfo = info;
}

void FFmpeg_editor_p::cancel()
{
    ++runCount; // a start failure reported later belongs to the abandoned run
    if (process.state() != QProcess::NotRunning) {
        qCDebug(lcExport) << "export cancelled; the transcoder is stopped";
        cancelled = true;
        process.kill();
        if (process.waitForFinished(3000))
            cancelled = false;
    }
    clearRunState();
    probeOutput.clear();
}

void FFmpeg_editor_p::onGetGroupOutputSetting(GroupOutputSetting_t groupOutputSetting)
{
    this->groupOutputSetting = groupOutputSetting;
}

bool FFmpeg_editor_p::writeGroupMetadata(QFile *file, int status, QString *why)
{
    emit getGroupOutputSetting();
    const bool pipMix = VEXA_global::currentDisplayMode == 1 && status == StepFinal && value.mainOnly == 0;
    int type = DeviceUnknown;
    QString unread;
    const QByteArray bytes =
        TelemetryBlockWriter::tripBlock(groupOutputSetting, pipMix, dashcam, &type, &unread);
    deviceFamily = type;
    if (!unread.isEmpty()) {
        file->close();
        if (why)
            *why = unread;
        return false;
    }
    if (!bytes.isEmpty())
        file->write(bytes);
    file->close();
    return true;
}

// ---------------------------------------------------------------------------------------
// The process

void FFmpeg_editor_p::startProbe(const QString &path)
{
    probeOutput.clear();
    log.clear();
    const QStringList args = QStringList{QStringLiteral("-i")} + FfmpegCommand::splitArguments(path);
    qCDebug(lcExport) << "probe" << args;
    launch(args);
    if (process.state() != QProcess::NotRunning)
        process.closeWriteChannel(); // a probe asks nothing
}

void FFmpeg_editor_p::launch(const QStringList &args)
{
    const QString prog = program();
    if (prog.isEmpty()) {
        fail(QStringLiteral("ffmpeg was found neither next to the program nor on PATH"));
        return;
    }
    ++runCount;
    process.start(prog, args, QIODevice::ReadWrite);
}

void FFmpeg_editor_p::keepLog(const QByteArray &chunk)
{
    log += chunk;
    if (log.size() > kLogLimit)
        log = log.right(kLogLimit);
}

void FFmpeg_editor_p::onReadyRead()
{
    if (cancelled) {
        process.readAll();
        return;
    }
    const QByteArray chunk = process.readAll();
    if (chunk.isEmpty())
        return;
    keepLog(chunk);

    if (probing()) {
        if (probeOutput.size() < kProbeLimit)
            probeOutput += chunk;
        return;
    }

    // The overwrite question ("File '…' already exists. Overwrite? [y/N]"); looked for
    // across the chunk boundary too.
    if (!answered) {
        const QByteArray seen = questionTail + chunk;
        if (seen.contains("Overwrite") || seen.contains("y/N")) {
            answered = true;
            process.write("y\n");
            process.closeWriteChannel();
        }
        questionTail = seen.right(16);
    }

    if (duration > 0 && chunk.contains("time=")) {
        const int t = FfmpegCommand::reportedSeconds(chunk);
        if (t > 0)
            emit progressChanged(FfmpegCommand::stepPercent(t, duration, processTotal, progressPercentValue,
                                                            accumulatedProgress));
    }
}

void FFmpeg_editor_p::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (cancelled) { // the end of an abandoned run
        cancelled = false;
        process.readAll();
        return;
    }
    onReadyRead(); // whatever arrived with the end
    if (probing())
        probeEnded();
    else
        stepEnded(exitCode, exitStatus);
}

void FFmpeg_editor_p::onError(QProcess::ProcessError err)
{
    qCDebug(lcExport) << err << "Make failed:" << process.errorString();
    if (err != QProcess::FailedToStart)
        return;
    // Reported once the process object has tidied up after the failed start: a listener
    // may start the next process from inside stepFailed().
    const QString why =
        QStringLiteral("the transcoder %1 could not be started: %2").arg(program(), process.errorString());
    const quint64 run = runCount;
    QMetaObject::invokeMethod(
        this,
        [this, why, run] {
            if (run == runCount) // nothing was started since
                fail(why);
        },
        Qt::QueuedConnection);
}

void FFmpeg_editor_p::probeEnded()
{
    // ffmpeg ends every probe with "At least one output file must be specified" and
    // exit code 1: the exit status of a probe means nothing.
    const FfmpegCommand::ProbeInfo info = FfmpegCommand::parseProbe(probeOutput);
    probeOutput.clear();
    const bool first = singleProbe || probeIndex <= 0;
    const bool inPass = probeIndex < probeCount;
    if ((singleProbe || inPass) && (first || !haveAudio) && info.hasAudio) {
        haveAudio = true;
        audioIndex = probeIndex;
    }
    if (info.hasVideo)
        resSize = FfmpegCommand::probeSize(resSize, info.width, info.height, first, inPass);

    if (singleProbe) {
        singleProbe = false;
        listMode = false;
        emit cutVideoTriggered(value, haveAudio, resSize);
        return;
    }
    const bool isSub = subProbe;
    if (probeIndex != probeCount - 1) {
        ++probeIndex;
        emit videoIndexInfoTriggered(probeIndex, isSub);
        return;
    }
    mainProbe = false;
    subProbe = false;
    emit cutVideoGroupTriggered(value, haveAudio, audioIndex, resSize, isSub);
}

void FFmpeg_editor_p::stepEnded(int exitCode, QProcess::ExitStatus exitStatus)
{
    // In words for the failure page: ffmpeg's own last error line where it left one.
    const QString lastLine = FfmpegCommand::lastErrorLine(log);
    if (exitStatus == QProcess::CrashExit) {
        fail(lastLine.isEmpty() ? QStringLiteral("ffmpeg crashed")
                                : QStringLiteral("ffmpeg crashed: %1").arg(lastLine));
        return;
    }
    if (exitCode != 0) {
        fail(lastLine.isEmpty() ? QStringLiteral("ffmpeg stopped with exit code %1").arg(exitCode)
                                : QStringLiteral("ffmpeg stopped: %1").arg(lastLine));
        return;
    }
    const QFileInfo output(outputPath);
    if (!output.isFile() || output.size() <= 0) {
        fail(QStringLiteral("ffmpeg wrote no video to %1").arg(outputPath));
        return;
    }

    accumulatedProgress = FfmpegCommand::endOfStepPercent(progressPercentValue, accumulatedProgress);
    emit progressChanged(accumulatedProgress);

    QString why;
    if (!appendTelemetry(&why)) {
        fail(why);
        return;
    }

    // The signal comes last: its listener may start the next step from inside it.
    switch (groupStatus) {
    case StepSingle:
        listMode = false;
        accumulatedProgress = 0;
        emit finished();
        break;
    case StepMainFile:
    case StepMainLast:
        emit processEnd(groupStatus, value, haveAudio, audioIndex, resSize, false);
        break;
    case StepSubStart:
        emit processSubVideo(value, true);
        break;
    case StepSubFile:
    case StepSubLast:
        emit processEnd(groupStatus, value, haveAudio, audioIndex, resSize, true);
        break;
    case StepPipMix:
        emit mixtureVideoGroup(value, haveAudio, audioIndex, resSize);
        break;
    case StepFinal:
        listMode = false;
        accumulatedProgress = 0;
        groupStatus = StepSingle;
        emit finished();
        break;
    default:
        emit processEnd(groupStatus, value, haveAudio, audioIndex, resSize, false);
        break;
    }
}

bool FFmpeg_editor_p::appendTelemetry(QString *why)
{
    const bool trip = isInfo && (groupStatus == StepSubStart || groupStatus == StepFinal);
    TelemetryBlockWriter::StepBlock block;
    if (!trip) {
        // A stream copy seeks on its input: the range starts there.
        block = TelemetryBlockWriter::stepBlock(isInfo, groupStatus,
                                                FfmpegCommand::rangeArguments(inputText, arguments), input);
        if (!block.openOutput)
            return true;
    }

    // Append only: the output is there (checked above), and appending never creates one.
    QFile file(outputPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly)) {
        *why = QStringLiteral("%1 could not be opened to append its telemetry: %2")
                   .arg(outputPath, file.errorString());
        return false;
    }
    if (trip) {
        if (!writeGroupMetadata(&file, groupStatus, why))
            return false;
    } else {
        if (!block.bytes.isEmpty())
            file.write(block.bytes);
        file.close();
    }
    if (file.error() != QFileDevice::NoError) {
        *why = QStringLiteral("the telemetry could not be appended to %1: %2")
                   .arg(outputPath, file.errorString());
        return false;
    }
    return true;
}

void FFmpeg_editor_p::fail(const QString &why)
{
    failure = why;
    qCWarning(lcExport).noquote() << "export step failed:" << why;
    if (!log.isEmpty())
        qCWarning(lcExport).noquote() << "last transcoder output:\n" << QString::fromLocal8Bit(log);
    clearRunState();
    emit stepFailed();
}

void FFmpeg_editor_p::refuse(Refused what)
{
    // The run under way is left as it is: only its owner knows whether to cancel it.
    failure = what == Refused::Probe
                  ? QStringLiteral("a probe was asked for while a transcoder step was running; it was not started")
                  : QStringLiteral("a step was asked for while a transcoder step was running; it was not started");
    qCWarning(lcExport).noquote() << "export step refused:" << failure;
    emit stepFailed();
}

void FFmpeg_editor_p::clearRunState()
{
    singleProbe = false;
    mainProbe = false;
    subProbe = false;
    listMode = false;
    groupStatus = StepSingle;
    accumulatedProgress = 0;
}
