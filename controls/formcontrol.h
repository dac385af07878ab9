#pragma once

#include "globaldefs.h"

#include <QString>
#include <QWidget>

#include <memory>

class QGridLayout;
class QLineEdit;
class QPushButton;
class SliderStyle;
class Ui_FormControl;

// Transport bar under the video. View mode: one row of transport buttons with
// the picture-in-picture, full-screen and sync buttons. Edit mode: the edit
// header with OK and Cancel, the edit range slider and the four cut-time fields.
// It keeps no playback state beyond the last status the main player reported.
class FormControl : public QWidget
{
    Q_OBJECT
public:
    explicit FormControl(QWidget *parent = nullptr);
    ~FormControl() override;

    bool isSyncFlag = false;
    MediaPlayerStatus playStatus = StoppedState;

    void setOP_Mode(OP_Mode mode);
    OP_Mode getOP_Mode() const { return opMode; }
    void setDisplayMode();
    void setSyncBtnEnable(bool enable);
    void pipBtnEnable(bool en);
    void setEditLeftTimeText(QString &time);
    void setEditRightTimeText(QString &time);
    void setEditTimeRangeLeftText(QString &value);
    SliderStyle *getEditSlider() const;
    // In edit mode: the edit slider as the play button leaves it for playback of the
    // range (`playing`) or for a pause. The button's click sets it from the state last
    // reported; the window, which toggles what was asked for last, sets it again when
    // that differs (the recording's end or a pause not reported yet).
    void setEditPlayback(bool playing);

    void initVexaPlayerStyle();
    void initFormText();
    void initSize(int w, int h, int contorl_w);

    // The generated widget tree, for the main window's layout code and for tests.
    Ui_FormControl *form() const { return ui.get(); }
    QPushButton *fullscreenButton() const { return btn_fullscreen; }
    QPushButton *pipButton() const { return btn_pip; }
    QPushButton *syncButton() const { return btn_sync; }
    QPushButton *editPlayButton() const { return btn_edit_play; }
    QPushButton *editStepPButton() const { return btn_edit_step_p; }
    QPushButton *editStepNButton() const { return btn_edit_step_n; }
    QString artworkFolder() const { return styleFolder; }

public slots:
    void stateChanged(MediaPlayerStatus state);
    void onSyncMode();

    void timeTextAdj(bool isBtn);
    void minStartTextChange(QString text);
    void secStartTextChange(QString text);
    void minEndTextChange(QString text);
    void secEndTextChange(QString text);
    void setEditTimeRangeText(QString startMin, QString startSec, QString endMin, QString endSec);

    void checkGroupTimeResult(bool isSameValue);
    void setEditModeDataInit_left();
    void editStop();
    // Playback in edit mode reached the recording's own end: back to the range's start
    // and paused, as at the end marker.
    void recordingEndedInRange();
    QString getEditTimeRangeLeftText();

    void setOkBtnPressStyle();
    void setOkBtnReleaseStyle();
    void setCancelBtnPressStyle();
    void setCancelBtnReleaseStyle();

signals:
    void play();
    void pause();
    void stop();
    void next();
    void previous();
    void step_n_pressed();
    void step_n();
    void step_p_pressed();
    void step_p();
    void fullMode();
    void pipChange();
    void syncTrigger(bool isSyncFlag);
    void edit_cancel();
    void edit_ok();
    void edit_warning();
    void checkGroupTime(QString timeStart, QString timeEnd);
    void setPosition(int pos);
    void initPositionParameter(int value);
    // A typed cut time moved a marker and the handle with it (value of the handle, in
    // units of 10 ms): the players are to show it.
    void editTimeTyped(int pos);

private slots:
    void play_click();
    void editPlayBtnClick();
    void clearFocusBtn();
    void checkEditCondition();

private:
    // Pauses both players and sends them to the range's start (the end of the range).
    void backToRangeStart();
    // OK and Cancel of the edit bar: a caption wider than its button gets a smaller font.
    void fitEditButtons();
    // The four cut-time fields as large as their two digits need.
    void fitCutTimeFields();
    // The edit slider's time labels as wide as any time they show.
    void fitEditTimeLabels();
    void placeViewGroup();
    void applyPlayArtwork();
    void applyButtonArtwork(QPushButton *button, const QString &base);
    void setButtonIcon(QPushButton *button, const QString &base);
    QString art(const QString &base) const;

    // Cut-time field helpers.
    class FieldGuard;
    // Runs a field's change handler unless handling is suspended.
    void onFieldChanged(void (FormControl::*handler)(QString), const QString &text);
    void suspendFieldHandling();
    void resumeFieldHandling();
    int fieldValue(const QLineEdit *field) const;
    void writeTwoDigits(QLineEdit *field, int value);
    void writePlain(QLineEdit *field, int value);
    void readLength(int &LM, int &LS) const;
    bool startComplete() const;
    bool endComplete() const;
    void setStartMarker();
    void setEndMarker();
    void focusStep(QLineEdit *partner);
    void completeStartMinutes(int LM, int LS);
    void completeStartSeconds(int LM);
    void completeEndMinutes(int LM, int LS);
    void completeEndSeconds(int LM, int LS);
    void resolveEqualOrCrossed(int LM, int LS);

    std::unique_ptr<Ui_FormControl> ui;
    QPushButton *btn_fullscreen = nullptr;
    QPushButton *btn_pip = nullptr;
    QPushButton *btn_sync = nullptr;
    QPushButton *btn_edit_play = nullptr;
    QPushButton *btn_edit_step_p = nullptr;
    QPushButton *btn_edit_step_n = nullptr;
    OP_Mode opMode = ViewMode;

    bool shortClip = false;
    bool focusJumped = false;
    bool entryCorrected = false;
    bool minuteReset = false;

    QString styleFolder;

    QGridLayout *viewGroup = nullptr;
    QGridLayout *editGroup = nullptr;
    int fieldHandlingSuspended = 0;
    // The fields are being filled from the slider's layout, not typed.
    bool fillingFields = false;
};
