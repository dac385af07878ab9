#include "ffmpeg_editor_p.h"

FFmpeg_editor_p::FFmpeg_editor_p() : QObject(nullptr)
{
    qRegisterMetaType<EditorOutputSetting_t>("EditorOutputSetting_t");
    qRegisterMetaType<GroupOutputSetting_t>("GroupOutputSetting_t");
}

FFmpeg_editor_p::~FFmpeg_editor_p() = default;

void FFmpeg_editor_p::onGetGroupOutputSetting(GroupOutputSetting_t setting)
{
    groupOutputSetting = setting;
}
