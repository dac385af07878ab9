#pragma once

#include "childprocess.h"
#include "dashcaminfo.h"
#include "exporttypes.h"
#include "telemetryblockwriter.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QSize>
#include <QString>

#include <functional>

class QFile;

// Runs the transcoder (ffmpeg) for every probe, cut, join and mix of an export, one
// child process at a time: builds the argument list from the jobs' texts, answers the
// overwrite question, reads the probe output and the progress reports, appends the
// telemetry block to each finished output and, when a step ends, says what comes next
// through its signals. It holds the step status of a trip export and so drives its
// chain of steps. One object is built with the main window.
//
// A step counts as done only when the transcoder exited normally with code 0 and left
// a non-empty output; a crash, a non-zero exit, a transcoder that cannot start, an
// empty input, an output that cannot take its telemetry block or a trip member whose
// telemetry cannot be read for the trip block ends the chain with stepFailed() instead
// (no block, no further chain signal, no finished()). A probe or step asked for while
// another runs is not started and reported with stepFailed() too; the one that runs
// goes on untouched (its owner decides whether to cancel it).
class FFmpeg_editor_p : public QObject
{
    Q_OBJECT

public:
    FFmpeg_editor_p();
    ~FFmpeg_editor_p() override;

    // ---- operations of the export jobs ----
    void start(QString inputText, QString arguments, QString outputPath);
    void startList(QString inputText, QString arguments, QString outputPath, int index, int lastIndex,
                   bool isSubVideo);
    void startVidoInfo(QString path, EditorOutputSetting_t value);
    void startVidoGroupInfo(QString path, EditorOutputSetting_t value, int index, int count, bool isSubVideo);
    bool checkGroupSeries(QStringList files);
    void setProcessTotal(int total);
    void setCurProcessIndex(int index);
    void setProgressPercentValue(int n);
    void setDuration(int seconds);
    void setGroupStatus(int status);
    void setIsInfo(bool info);
    // Abandons the export: the running probe or step, if any, is killed and nothing more
    // is reported of it (no chain signal, no stepFailed()); the runner is idle afterwards.
    // For a program that closes while an export runs; the output is thrown away.
    void cancel();

    // Writes the trip block to `file` (opened for appending by the caller) and closes it.
    // False, with the cause in `why`, when a file the block is read from cannot be
    // read: then nothing is written, for a block with a member's seconds missing would
    // pass for the trip's whole telemetry.
    bool writeGroupMetadata(QFile *file, int status, QString *why = nullptr);

    // The rules of the telemetry block writer, as the runner's own.
    static QByteArray fillUp14(QString text) { return TelemetryBlockWriter::fillUp14(text); }
    static QByteArray fillUp14(double value) { return TelemetryBlockWriter::fillUp14(value); }
    static QString getArgumentValue(QString arguments, QByteArray key)
    {
        return TelemetryBlockWriter::getArgumentValue(arguments, key);
    }

    // ---- program and hooks ----
    // The transcoder to start; empty (the default): Transcoder::ffmpegPath() at each start.
    void setProgram(const QString &program) { programOverride = program; }
    QString program() const;
    // Shows the "Error" box of an empty input; replaceable so that nothing blocks in
    // tests. The default is a modal warning box with one OK button.
    using WarningHook = std::function<void(const QString &title, const QString &text)>;
    void setWarningHook(WarningHook hook) { warningHook = std::move(hook); }

    // ---- state, for the jobs and for tests ----
    int getGroupStatus() const { return groupStatus; }
    int getDuration() const { return duration; }
    bool getIsInfo() const { return isInfo; }
    int getDeviceFamily() const { return deviceFamily; }
    bool getHaveAudio() const { return haveAudio; }
    int getAudioIndex() const { return audioIndex; }
    QSize getResSize() const { return resSize; }
    bool isListMode() const { return listMode; }
    int getProcessTotal() const { return processTotal; }
    int getCurProcessIndex() const { return curProcessIndex; }
    int getAccumulatedProgress() const { return accumulatedProgress; }
    float getProgressPercentValue() const { return progressPercentValue; }
    bool isRunning() const { return process.state() != QProcess::NotRunning; }
    GroupOutputSetting_t currentGroupOutputSetting() const { return groupOutputSetting; }
    // Why the last stepFailed() was emitted, and the last part of the transcoder's output
    // of the step that ran last (at most 16 KiB).
    QString failureText() const { return failure; }
    QByteArray transcoderLog() const { return log; }

public slots:
    void onGetGroupOutputSetting(GroupOutputSetting_t groupOutputSetting);

signals:
    void started();
    void progressChanged(int value);
    void finished();
    void processSubVideo(EditorOutputSetting_t value, bool isSubVideo);
    void processEnd(int index, EditorOutputSetting_t value, bool haveAudio, int audioIndex, QSize resSize,
                    bool isSubVideo);
    void mixtureVideoGroup(EditorOutputSetting_t value, bool haveAudio, int audioIndex, QSize resSize);
    void cutVideoTriggered(EditorOutputSetting_t value, bool haveAudio, QSize resSize);
    void cutVideoGroupTriggered(EditorOutputSetting_t value, bool haveAudio, int audioIndex, QSize resSize,
                                bool isSubVideo);
    void videoIndexInfoTriggered(int index, bool isSubVideo);
    void getGroupOutputSetting();
    // A probe or step failed (see the class comment); the export ends here.
    void stepFailed();

private slots:
    void onReadyRead();
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onError(QProcess::ProcessError err);

private:
    bool probing() const { return singleProbe || mainProbe || subProbe; }
    void startProbe(const QString &path);
    void launch(const QStringList &args);
    void keepLog(const QByteArray &chunk);
    void probeEnded();
    void stepEnded(int exitCode, QProcess::ExitStatus exitStatus);
    bool appendTelemetry(QString *why);
    void fail(const QString &why);
    // A request that came while a process runs: stepFailed(), the run left alone.
    enum class Refused { Step, Probe };
    void refuse(Refused what);
    // Back to the state between runs: no probe, no list, a single step, no progress.
    void clearRunState();

    ChildProcess process; // dies with the program
    QString programOverride;
    WarningHook warningHook;
    DashcamInfo dashcam;

    QString arguments;
    QString inputText;
    QString outputPath;
    int duration = 0;
    bool isInfo = true;
    int deviceFamily = 0;
    InputTelemetry input;
    bool singleProbe = false;
    bool mainProbe = false;
    bool subProbe = false;
    bool haveAudio = false;
    int audioIndex = 0;
    QSize resSize;
    EditorOutputSetting_t value;
    int groupStatus = StepSingle;
    int probeIndex = 0;
    int probeCount = 0;
    GroupOutputSetting_t groupOutputSetting;
    bool listMode = false;
    int processTotal = 0;
    int curProcessIndex = 0;
    int accumulatedProgress = 0;
    float progressPercentValue = 0;

    QByteArray probeOutput;  // the whole output of the running probe
    QByteArray questionTail; // the last bytes seen, for a question split across chunks
    bool answered = false;   // the overwrite question of this step was answered
    QByteArray log;          // the last part of the step's output
    QString failure;
    quint64 runCount = 0;   // processes started so far
    bool cancelled = false; // the running process was abandoned by cancel()
};
