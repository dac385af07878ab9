#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// Output settings of one export, as the export dialog's settings page builds
// them when the user confirms.
struct EditorOutputSetting_t {
    bool keepAudio = true;
    bool keepData = true;
    qint32 mainOnly = 1;
    QString outputPath;
};

// The record of one trip export (a cut across grouped files).
struct GroupOutputSetting_t {
    QStringList mainFiles;
    QStringList subFiles;
    QString workFolder;
    qint32 mainStartIndex = 0;
    qint32 mainEndIndex = 0;
    qint32 subStartIndex = 0;
    qint32 subEndIndex = 0;
    qint32 startSecond = 0;
    qint32 prevFileSeconds = 0;
    qint32 reserved = 0;
    qint32 endSecond = 0;
    qint32 mainLength = 0;
    qint32 subLength = 0;
};

// Outcome code of an export as the dialog's processing page shows it.
// EditorFailed: a transcoding step failed after the export had started.
enum Editor_e : int {
    EditorProcessing = 0,
    EditorFinished = 1,
    EditorNoDiskSpace = 2,
    EditorDeviceMismatch = 3,
    EditorFailed = 4
};

// The transcoder runner's step status: what the running step of an export produces,
// and so what the runner does when it ends.
enum GroupStepStatus : int {
    StepSingle = 0,   // a single-file export step; also the resting value
    StepMainFile = 1, // the cut of a main-pass file that is not the pass's last
    StepMainLast = 2, // the cut of the main pass's last file
    StepSubStart = 3, // the join of the main pass's segments, an inset pass follows
    StepSubFile = 4,  // the cut of an inset-pass file that is not the pass's last
    StepSubLast = 5,  // the cut of the inset pass's last file
    StepPipMix = 6,   // the join of the inset pass's segments, the mix follows
    StepFinal = 7     // the last step of a trip: the main join or the mix
};

Q_DECLARE_METATYPE(EditorOutputSetting_t)
Q_DECLARE_METATYPE(GroupOutputSetting_t)
Q_DECLARE_METATYPE(Editor_e)
Q_DECLARE_METATYPE(GroupStepStatus)

// Registers the four export types with the meta-type system (for queued
// connections and QVariant); safe to call more than once.
inline void registerExportTypes()
{
    qRegisterMetaType<EditorOutputSetting_t>("EditorOutputSetting_t");
    qRegisterMetaType<GroupOutputSetting_t>("GroupOutputSetting_t");
    qRegisterMetaType<Editor_e>("Editor_e");
    qRegisterMetaType<GroupStepStatus>("GroupStepStatus");
}
