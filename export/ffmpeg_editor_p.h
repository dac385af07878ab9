#pragma once

#include "exporttypes.h"

#include <QObject>
#include <QSize>

// Runs the transcoder for the export steps and reports their progress. One
// object is built with the main window. This is its frame: it keeps the trip
// record the main window hands it.
class FFmpeg_editor_p : public QObject
{
    Q_OBJECT

public:
    FFmpeg_editor_p();
    ~FFmpeg_editor_p() override;

    GroupOutputSetting_t currentGroupOutputSetting() const { return groupOutputSetting; }

public slots:
    void onGetGroupOutputSetting(GroupOutputSetting_t setting);

signals:
    void processSubVideo(EditorOutputSetting_t value, bool isGroup);
    void processEnd(int index, EditorOutputSetting_t value, bool isGroup, int total, QSize size, bool isSub);
    void mixtureVideoGroup(EditorOutputSetting_t value, bool isGroup, int index, QSize size);
    void cutVideoTriggered(EditorOutputSetting_t value, bool isPip, QSize size);
    void cutVideoGroupTriggered(EditorOutputSetting_t value, bool isPip, int index, QSize size, bool isSub);
    void videoIndexInfoTriggered(int index, bool isSub);
    void getGroupOutputSetting();
    void progressChanged(int value);
    void finished();

private:
    GroupOutputSetting_t groupOutputSetting;
};
