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
enum Editor_e {
    EditorProcessing = 0,
    EditorFinished = 1,
    EditorNoDiskSpace = 2,
    EditorDeviceMismatch = 3,
    EditorFailed = 4
};

Q_DECLARE_METATYPE(EditorOutputSetting_t)
Q_DECLARE_METATYPE(GroupOutputSetting_t)
