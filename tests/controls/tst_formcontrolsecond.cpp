/*
 * Drives a FormControlSecond bar through its slots and simulated mouse clicks, then checks the
 * widgets behind form(), the signals it emits and the pictures named in its style sheets. Each
 * case builds its own bar, so no slider value or highlighted button carries over between cases.
 * Artwork checks call initVexaPlayerStyle() first and read the style sheet text through
 * showsNormally(); no pixels are compared. Signal spies are attached after the starting values are
 * set, so they count only what the tested call emits.
 */
#include <QtTest>

#include "formcontrolsecond.h"
#include "formcontrolsecond_form.h"
#include "vexa_global.h"

// QtTest runs the private slots as test functions and pairs a slot with the one of the same name
// plus "_data", calling it once for each row. Renaming one of a pair without the other leaves
// QFETCH without its columns.
class TestFormControlSecond : public QObject
{
    Q_OBJECT

private slots:
    void constructionEmitsNothing();
    void wheelSteps_data();
    void wheelSteps();
    void zoomReset();
    void volumeIcon_data();
    void volumeIcon();
    void speedButtons_data();
    void speedButtons();
    void buttonSignals_data();
    void buttonSignals();
    void displayExchangeArtwork();
    void sizes_data();
    void sizes();
    void styleIndexIgnored();
};

namespace {

// Tells whether a button's unpressed style uses exactly this picture. The name must be followed by
// ")" or by "." for a file extension, so "adjustbar_1x" does not match a sheet that shows
// "adjustbar_1x_blue".
bool showsNormally(const QPushButton *button, const QString &picture)
{
    // The part before ":pressed" holds the normal picture.
    const QString normal = button->styleSheet().section(QStringLiteral(":pressed"), 0, 0);
    return normal.contains(QStringLiteral("ZENTROKStyle/") + picture + QLatin1Char(')')) ||
           normal.contains(QStringLiteral("ZENTROKStyle/") + picture + QLatin1Char('.'));
}

} // namespace

void TestFormControlSecond::constructionEmitsNothing()
{
    FormControlSecond bar;
    QCOMPARE(bar.form()->sli_audio->value(), 100);
    QCOMPARE(bar.form()->sli_zoom->value(), 1);
    QCOMPARE(bar.form()->sli_zoom->minimum(), 1);
    QCOMPARE(bar.form()->sli_zoom->maximum(), 90);
    // isHidden() reports the button's own hidden state. isVisible() would be false for any child
    // here, because the bar itself is never shown.
    QVERIFY(bar.form()->btn_changMode->isHidden());
}

// A wheel step is 3 units, clamped to 1..90: 86 up gives 89, while 88 up would give 91 and stops
// at 90. Downwards, 4 gives 1 exactly and 3 would give 0, so it stops at 1.
void TestFormControlSecond::wheelSteps_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("up");
    QTest::addColumn<int>("expected");
    QTest::newRow("89 up") << 89 << 1 << 90;
    QTest::newRow("88 up") << 88 << 1 << 90;
    QTest::newRow("87 up") << 87 << 1 << 90;
    QTest::newRow("86 up") << 86 << 1 << 89;
    QTest::newRow("90 up stays") << 90 << 1 << 90;
    // Only zero means down. A negative argument still raises the zoom, so 40 becomes 43 and not
    // 37.
    QTest::newRow("any non-zero is up") << 40 << -1 << 43;
    QTest::newRow("3 down clamps") << 3 << 0 << 1;
    QTest::newRow("4 down") << 4 << 0 << 1;
    QTest::newRow("5 down") << 5 << 0 << 2;
    QTest::newRow("1 down stays") << 1 << 0 << 1;
}

void TestFormControlSecond::wheelSteps()
{
    QFETCH(int, zoom);
    QFETCH(int, up);
    QFETCH(int, expected);
    FormControlSecond bar;
    bar.form()->sli_zoom->setValue(zoom);
    QSignalSpy moved(&bar, &FormControlSecond::zoomMoved);
    bar.onWheelChanged(up);
    QCOMPARE(bar.getZoomValue(), expected);
    // A step that leaves the slider at its limit must stay silent, as in the rows starting from 90
    // up and 1 down.
    QCOMPARE(moved.count(), expected == zoom ? 0 : 1);
    if (!moved.isEmpty())
        QCOMPARE(moved.last().at(0).toInt(), expected);
}

void TestFormControlSecond::zoomReset()
{
    FormControlSecond bar;
    bar.form()->sli_zoom->setValue(40);
    QSignalSpy moved(&bar, &FormControlSecond::zoomMoved);
    // The argument is not the zoom that results: passing 90 takes the slider from 40 back to 1 and
    // reports 1. The second call finds it already at 1 and adds no signal.
    bar.onZoomChanged(90);
    QCOMPARE(bar.getZoomValue(), 1);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.last().at(0).toInt(), 1);
    bar.onZoomChanged(90);
    QCOMPARE(moved.count(), 1);
}

// The slider takes the whole part of the volume, so 60.7 becomes 60. The icon follows the volume
// before truncation: 0.5 puts the slider at 0 yet keeps the sound picture.
void TestFormControlSecond::volumeIcon_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<float>("volume");
    QTest::addColumn<int>("slider");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("emitted");
    QTest::newRow("zero from full") << 100 << 0.0f << 0 << true << true;
    // volumeChanged depends on the slider's value changing, so a volume of zero on a slider
    // already at 0 only settles the icon.
    QTest::newRow("zero when already zero") << 0 << 0.0f << 0 << true << false;
    QTest::newRow("half a unit truncates, still sound") << 100 << 0.5f << 0 << false << true;
    QTest::newRow("sixty") << 100 << 60.7f << 60 << false << true;
}

void TestFormControlSecond::volumeIcon()
{
    QFETCH(int, before);
    QFETCH(float, volume);
    QFETCH(int, slider);
    QFETCH(bool, silent);
    QFETCH(bool, emitted);
    FormControlSecond bar;
    bar.initVexaPlayerStyle(ZENTROKStyle);
    bar.form()->sli_audio->setValue(before);
    QSignalSpy changed(&bar, &FormControlSecond::volumeChanged);
    bar.onVolumeIconChange(volume);
    QCOMPARE(bar.form()->sli_audio->value(), slider);
    QCOMPARE(changed.count(), emitted ? 1 : 0);
    if (emitted)
        QCOMPARE(changed.last().at(0).toInt(), slider);
    // Both pictures are checked, since the sound name is a prefix of the silent one and exactly
    // one of them may be the normal picture.
    QCOMPARE(showsNormally(bar.form()->btn_audio, "adjustbar_sound_silent"), silent);
    QCOMPARE(showsNormally(bar.form()->btn_audio, "adjustbar_sound"), !silent);
}

void TestFormControlSecond::speedButtons_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<float>("rate");
    QTest::newRow("1/4") << 0 << 0.25f;
    QTest::newRow("1/2") << 1 << 0.5f;
    QTest::newRow("1") << 2 << 1.0f;
    QTest::newRow("2") << 3 << 2.0f;
    QTest::newRow("4") << 4 << 4.0f;
}

void TestFormControlSecond::speedButtons()
{
    QFETCH(int, index);
    QFETCH(float, rate);
    FormControlSecond bar;
    bar.initVexaPlayerStyle(ZENTROKStyle);
    Ui_FormControlSecond *ui = bar.form();
    // The order must match both the pictures list and the index column, because one index selects
    // the button, its picture and its rate.
    const QList<QPushButton *> buttons = {ui->btn_025x, ui->btn_05x, ui->btn_1x, ui->btn_2x, ui->btn_4x};
    const QStringList pictures = {"adjustbar_1-4x", "adjustbar_1-2x", "adjustbar_1x", "adjustbar_2x",
                                  "adjustbar_4x"};
    // Normal speed is highlighted before any click, so the row for index 2 also covers clicking
    // the button already selected.
    QVERIFY(showsNormally(ui->btn_1x, "adjustbar_1x_blue"));

    QSignalSpy speed(&bar, &FormControlSecond::speedChanged);
    // The second click lands on the button already selected: it must emit the rate again and keep
    // the highlight, not toggle it off.
    for (int click = 1; click <= 2; ++click) {
        QTest::mouseClick(buttons.at(index), Qt::LeftButton);
        QCOMPARE(speed.count(), click);
        QCOMPARE(speed.last().at(0).toFloat(), rate);
        for (int i = 0; i < buttons.size(); ++i) {
            const QString sheet = buttons.at(i)->styleSheet();
            // Everything after the first ":pressed" is the pressed part. It names the blue picture
            // for every button, whichever one is selected.
            const QString pressed = sheet.section(":pressed", 1);
            QVERIFY2(pressed.contains(pictures.at(i) + "_blue"), qPrintable(sheet));
            QCOMPARE(showsNormally(buttons.at(i), pictures.at(i) + "_blue"), i == index);
            QCOMPARE(showsNormally(buttons.at(i), pictures.at(i)), i != index);
        }
    }
}

void TestFormControlSecond::buttonSignals_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("signal");
    QTest::newRow("share") << "btn_share"
                           << "share";
    QTest::newRow("cut") << "btn_cut"
                         << "cut";
    QTest::newRow("snapshot") << "btn_pic"
                              << "capture";
    QTest::newRow("display exchange") << "btn_displayModeChange"
                                      << "displayModeChange";
    QTest::newRow("mute") << "btn_audio"
                          << "mute";
}

// All six signals write to one log, so the comparison also fails on an extra signal or a repeat.
// For example, a click on the audio button must give "mute" without "volumeChanged".
void TestFormControlSecond::buttonSignals()
{
    QFETCH(QString, button);
    QFETCH(QString, signal);
    FormControlSecond bar;
    QStringList log;
    connect(&bar, &FormControlSecond::share, &bar, [&] { log << "share"; });
    connect(&bar, &FormControlSecond::cut, &bar, [&] { log << "cut"; });
    connect(&bar, &FormControlSecond::capture, &bar, [&] { log << "capture"; });
    connect(&bar, &FormControlSecond::displayModeChange, &bar, [&] { log << "displayModeChange"; });
    connect(&bar, &FormControlSecond::mute, &bar, [&] { log << "mute"; });
    connect(&bar, &FormControlSecond::volumeChanged, &bar, [&] { log << "volumeChanged"; });
    // The lookup goes by object name, so a renamed widget is only noticed at run time. The check
    // below stops the case before a null pointer is clicked.
    QPushButton *target = bar.findChild<QPushButton *>(button);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton);
    QCOMPARE(log, QStringList({signal}));
}

// State 0 shows picture 01 and state 1 shows picture 02. Going back to 0 proves that the swap can
// be undone.
void TestFormControlSecond::displayExchangeArtwork()
{
    FormControlSecond bar;
    bar.initVexaPlayerStyle(ZENTROKStyle);
    QPushButton *button = bar.form()->btn_displayModeChange;
    QVERIFY(showsNormally(button, "adjustbar_pip_exchange_01"));
    bar.onDisplayExchange(1);
    QVERIFY(showsNormally(button, "adjustbar_pip_exchange_02"));
    QVERIFY(button->styleSheet().contains("adjustbar_pip_exchange_02_selected"));
    bar.onDisplayExchange(0);
    QVERIFY(showsNormally(button, "adjustbar_pip_exchange_01"));
}

// Expected pixel sizes for two window sizes. The font column also serves as a label width, and a
// third label is 5 pixels wider: 23 for the first row and 35 for the second.
void TestFormControlSecond::sizes_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("big");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("font");
    QTest::newRow("minimum window") << 1200 << 675 << 87 << 36 << 19 << 18;
    QTest::newRow("full HD") << 1920 << 1080 << 139 << 59 << 31 << 30;
}

void TestFormControlSecond::sizes()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, slider);
    QFETCH(int, big);
    QFETCH(int, speed);
    QFETCH(int, font);
    FormControlSecond bar;
    // No expected size depends on the third argument, so a conspicuous number is passed.
    bar.resize(w, h, 12345);
    Ui_FormControlSecond *ui = bar.form();
    for (QSlider *s : {ui->sli_audio, ui->sli_zoom}) {
        // Equal minimum and maximum widths pin the slider, so a layout can neither stretch nor
        // shrink it.
        QCOMPARE(s->minimumWidth(), slider);
        QCOMPARE(s->maximumWidth(), slider);
    }
    // The list type is spelled out so that pointers to different widget classes convert to their
    // common base.
    for (QWidget *widget :
         std::initializer_list<QWidget *>{ui->btn_audio, ui->label_screen, ui->label_quickplay, ui->btn_cut,
                                          ui->btn_displayModeChange, ui->btn_share, ui->btn_pic})
        QCOMPARE(widget->maximumSize(), QSize(big, big));
    QCOMPARE(ui->btn_pic->iconSize(), QSize(big, big));
    for (QPushButton *b : {ui->btn_025x, ui->btn_4x}) {
        QCOMPARE(b->minimumSize(), QSize(speed, speed));
        QCOMPARE(b->iconSize(), QSize(speed, speed));
    }
    QCOMPARE(ui->label_smaller_audio_8->font().pixelSize(), font);
    QCOMPARE(ui->label_smaller_audio_9->maximumWidth(), font);
    QCOMPARE(ui->label_smaller_audio_10->maximumWidth(), font + 5);
}

void TestFormControlSecond::styleIndexIgnored()
{
    FormControlSecond reference;
    reference.initVexaPlayerStyle(ZENTROKStyle);
    // StyleCount serves as the end of the range and is not itself tried. A new bar for each value
    // keeps an earlier style from hiding a failed change.
    for (int style = 0; style < StyleCount; ++style) {
        FormControlSecond bar;
        bar.initVexaPlayerStyle(VexaPlayer_Style(style));
        // Whatever style is passed, the artwork folder and the compared sheets must equal those of
        // ZENTROKStyle.
        QCOMPARE(bar.artworkFolder(), QString(":/image/ZENTROKStyle/"));
        QCOMPARE(bar.form()->btn_share->styleSheet(), reference.form()->btn_share->styleSheet());
        QCOMPARE(bar.form()->sli_zoom->styleSheet(), reference.form()->sli_zoom->styleSheet());
    }
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestFormControlSecond)
#include "tst_formcontrolsecond.moc"
