/*
 * Drives FormDialog, the window with the export settings, progress, body data and prompt pages,
 * through its public operations and its form's widgets, and compares what it shows, where it
 * stands and which signals it sends. A test builds its own dialog, calls the operation that
 * prepares a page, then clicks, types or reports an outcome by hand, with no transcoder or desktop
 * viewer behind it. What the dialogs share lies outside them: the VEXA_global values, the language
 * table, one output folder and the catcher of opened addresses. init() sets the values and the
 * table and empties the catcher before each test and data row, and a dialog has to be built after
 * that to start from them.
 */
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>

#include "artwork.h"
#include "drawntexts.h"
#include "filedialog_c.h"
#include "formdialog.h"
#include "formdialog_form.h"
#include "formdialogrules.h"
#include "languagetable.h"
#include "processwait.h"
#include "progressbar_c.h"
#include "shownpath.h"
#include "vexa_global.h"

// QTest keeps the cells of a data table as QVariants, so an enum used with addColumn and QFETCH
// has to be declared as a meta type first. Without this the FrameName_e columns do not compile.
Q_DECLARE_METATYPE(FrameName_e)

// Receives the addresses the dialog hands to the desktop, so no viewer starts.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Addresses in the order they were opened. Tests compare the whole list, so an additional
    // opening fails them as a missing one does; init() empties it between tests.
    QList<QUrl> urls;
public slots:
    // Has to stay a slot with this name and one QUrl argument: setUrlHandler() in initTestCase()
    // is given the name as a string and calls it through the meta-object system, so a renamed
    // method would be noticed at run time, not by the compiler.
    void open(const QUrl &url) { urls.append(url); }
};

namespace {

// Ends in a slash, so a picture's name is appended directly, as in the expected sheets of the
// gender buttons.
const QString art = QStringLiteral(":/image/ZENTROKStyle/");

// Object names of the page frames. pageSwitch() requires one of them to be shown and the others
// hidden, so a page that is not listed here could stay visible behind another without failing a
// test. Several pages can share a frame: device mismatch, disk space and a failed export are all
// shown in f_pvErr.
const char *const pageFrames[] = {"f_pv",
                                  "f_pvErr",
                                  "f_os",
                                  "f_msLeave",
                                  "f_dialog_bodydata",
                                  "f_selectedMetadataFolder",
                                  "f_deleteMetadataFile",
                                  "f_networkError",
                                  "f_cutwarning",
                                  "f_supportPrompt"};

template <typename T = QWidget> T *child(const FormDialog &d, const QString &name)
{
    // findChild() matches the type as well as the name, so a widget of another class counts as
    // missing. Then qFatal() ends the whole test program, which is why callers use the result
    // without checking it for null.
    T *w = d.findChild<T *>(name);
    if (!w)
        qFatal("no widget %s", qPrintable(name));
    return w;
}

QString textOf(const FormDialog &d, const QString &name)
{
    // Reads the Qt property instead of calling text(), so one helper serves labels, buttons and
    // check boxes alike. A widget without a "text" property gives an empty string, just as an
    // empty caption does.
    return child(d, name)->property("text").toString();
}

// Every signal of the dialog, in the order they arrive.
QStringList *record(FormDialog &d)
{
    // Allocated on the heap because the slots go on appending after this function returns. The
    // dialog's end deletes the list, so the returned pointer is good for as long as the dialog
    // lives and the caller must not delete it.
    auto *log = new QStringList;
    QObject::connect(&d, &QObject::destroyed, [log] { delete log; });
    // The signals have different argument lists, so the parameter is generic and the slot inside
    // takes no arguments: the log holds names and order, not values. Tests that need the values
    // connect a slot of their own beside it.
    const auto note = [&d, log](auto signal, const char *name) {
        QObject::connect(&d, signal, &d, [log, name] { log->append(QLatin1String(name)); });
    };
    note(&FormDialog::settingFinished, "settingFinished");
    note(&FormDialog::settingFinishedGroup, "settingFinishedGroup");
    note(&FormDialog::completeFinished, "completeFinished");
    note(&FormDialog::edit_cancel, "edit_cancel");
    note(&FormDialog::leaveDeclined, "leaveDeclined");
    note(&FormDialog::closed, "closed");
    note(&FormDialog::mediaFileTriggered, "mediaFileTriggered");
    note(&FormDialog::saveBodyDataTriggered, "saveBodyDataTriggered");
    note(&FormDialog::downloadOkTriggered, "downloadOkTriggered");
    note(&FormDialog::selectedSourceOkTriggered, "selectedSourceOkTriggered");
    note(&FormDialog::deleteMetadataFileOkTriggered, "deleteMetadataFileOkTriggered");
    note(&FormDialog::networkErrorOkTriggered, "networkErrorOkTriggered");
    note(&FormDialog::networkErrorCancelTriggered, "networkErrorCancelTriggered");
    note(&FormDialog::clickSupportPrompt, "clickSupportPrompt");
    return log;
}

QString runningNumber(const FormDialog &d)
{
    // Takes the digits between "_EditVideo_" and the final ".mov", so
    // ".../20240131235959_EditVideo_002.mov" gives "002". They stay text to keep the leading zeros
    // under test; a line in another form gives an empty string, which no expected number equals.
    static const QRegularExpression number(QStringLiteral("_EditVideo_(\\d+)\\.mov$"));
    return number.match(d.form()->os_le->text()).captured(1);
}

// The language chosen for the dialog's texts and the program's messages while it lives;
// the test's English (the language table's texts stay) afterwards.
class ChosenLanguage
{
public:
    explicit ChosenLanguage(int language)
    {
        // Build this before the dialog: the table and the translator are then in place when the
        // dialog asks for its texts. The translator gets its language before it is installed, so
        // the first message looked up through it is already in that language.
        VEXA_global::currentLang = Vexa_Language(language);
        LanguageTable::loadLanguage(language);
        translator.setLanguage(language);
        QCoreApplication::installTranslator(&translator);
    }
    // The body of a destructor runs before the members are destroyed, so the application lets go
    // of the translator while it still exists. currentLang and the table keep the chosen language
    // until init() sets English for the next test.
    ~ChosenLanguage() { QCoreApplication::removeTranslator(&translator); }

private:
    NoticeTranslator translator;
};

void setCursor(QPlainTextEdit *edit, int position)
{
    // textCursor() returns a copy, so moving it changes nothing until it is handed back with
    // setTextCursor(). setPosition() without a move mode also drops a selection, so the next typed
    // character is inserted and replaces nothing.
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(position);
    edit->setTextCursor(cursor);
}

} // namespace

// QtTest runs the private slots in the order of declaration and recognises initTestCase, init and
// cleanupTestCase by name. A slot ending in _data fills the table for the test of the same name,
// which then runs once per row with init() before each run.
class TestFormDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void rules();
    void causeSentences_data();
    void causeSentences();
    void construction();
    void pageSwitch_data();
    void pageSwitch();
    void pagesKeepWhatTheyInherit();
    void otherValuesOnlyRepaint_data();
    void otherValuesOnlyRepaint();
    void dragging();
    void maskHasRoundCorners();

    void proposal();
    void chosenFolder_data();
    void chosenFolder();
    void selectFolderOpensTheBrowser();
    void settingsRecord_data();
    void settingsRecord();
    void typedPathIsChecked_data();
    void typedPathIsChecked();
    void outputNameNeedsAnEnding_data();
    void outputNameNeedsAnEnding();
    void refusalFitsAboveOk_data();
    void refusalFitsAboveOk();
    void runningNumberCountsFinishedExports();
    void retryKeepsTheTypedSettings_data();
    void retryKeepsTheTypedSettings();
    void processingPage();
    void stoppedStates_data();
    void stoppedStates();
    void failurePageSaysWhy();
    void longReasonIsShownWhole_data();
    void longReasonIsShownWhole();
    void finishedHandsBackTheFile();
    void progressReports();
    void finishedPageButtons();
    void buttons_data();
    void buttons();

    void englishTexts();
    void fonts_data();
    void fonts();
    void styleIsTheSameForEveryIndex();

    void bodyDataNotSet();
    void bodyDataGivenValues();
    void bodyMassIndex_data();
    void bodyMassIndex();
    void bodyDataInputFilters();
    void bodyDataGender();
    void bodyDataPreparedTwice();

    void promptMessages_data();
    void promptMessages();
    void quotesInTranslatedCellsNeverShow();
    void supportPromptFlag();
    void escapeHidesWithoutSignals();
    void tripDataButtonsKeepFormCaptions();

private:
    // Must outlive its registration as the handler of "file" addresses; cleanupTestCase() takes it
    // out before this object goes.
    UrlCatcher catcher;
    // One folder for the whole run, removed with the test object. init() does not empty it, so
    // what one test creates is there for the later ones; the tests create their entries in ways
    // that may be repeated, with mkpath() or by opening for writing.
    QTemporaryDir folder;
};

void TestFormDialog::initTestCase()
{
    // Makes the record known to the meta-object system at run time, which queued connections and
    // signal spies need to copy an argument of this type.
    qRegisterMetaType<EditorOutputSetting_t>();
    QVERIFY(folder.isValid());
    VEXA_global::setLangFont(English);
    // Catches addresses of the "file" scheme; those of another scheme would still go to the
    // desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
}

void TestFormDialog::init()
{
    // Languages are changed by several tests and cells are overwritten by
    // quotesInTranslatedCellsNeverShow(), so both the number and the table are set again here
    // instead of relying on the tests to tidy up.
    VEXA_global::currentLang = English;
    LanguageTable::loadLanguage(English);
    // Some tests write to table cells by index, up to 25, and QList does not grow on such an
    // access. A table that failed to load is reported here, before it can break an unrelated
    // check.
    QVERIFY(VEXA_global::Editdialog_List.size() > 33);
    // The folder the settings page proposes for a new export. The slash at the end belongs to the
    // value; proposal() also tries an empty value and a bare "/".
    VEXA_global::curOutputFilePath = folder.path() + QLatin1Char('/');
    // supportPromptFlag() sets this to true, and it would otherwise carry over into later tests.
    VEXA_global::isIgnoreSupportPrompt = false;
    catcher.urls.clear();
}

void TestFormDialog::cleanupTestCase()
{
    // The handler is a pointer to a member of this object, so it is taken out while the object
    // still exists.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void TestFormDialog::rules()
{
    // The stamp has 14 digits, year to second, each part padded with zeros: 1 January 2024,
    // 7:05:03 gives 20240101070503. The number is padded to three digits at least and not cut to
    // them, so 42 becomes 042 and 1234 stays 1234.
    const QDateTime when(QDate(2024, 1, 31), QTime(23, 59, 59));
    QCOMPARE(editOutputFileName(when, 1), QStringLiteral("20240131235959_EditVideo_001.mov"));
    QCOMPARE(editOutputFileName(when, 42), QStringLiteral("20240131235959_EditVideo_042.mov"));
    QCOMPARE(editOutputFileName(when, 1234), QStringLiteral("20240131235959_EditVideo_1234.mov"));
    QCOMPARE(editOutputFileName(QDateTime(QDate(2024, 1, 1), QTime(7, 5, 3)), 1),
             QStringLiteral("20240101070503_EditVideo_001.mov"));

    // A path counts as absolute when it starts with "/". The refused ones would each mean
    // something else: a leading "-" reads as an option, "file:" as a protocol, ":/" names a Qt
    // resource, which cannot be written, and "~" is expanded by a shell, not by file functions.
    QVERIFY(isAbsoluteOutputPath(QStringLiteral("/videos/a.mov")));
    for (const char *path : {"", "a.mov", "videos/a.mov", "-y.mov", "file:a.mov", ":/image/a.mov", "~/a.mov"})
        QVERIFY2(!isAbsoluteOutputPath(QLatin1String(path)), path);

    // The values agree with 703 x pounds / inches squared: 5 ft 9 in is 69 in, and 703 x 160 /
    // 4761 = 23.63, shown as 23.6. Zero feet with 60 inches is a valid height, 703 x 150 / 3600 =
    // 29.3, while a height of zero gives an empty text instead of a division by zero.
    QCOMPARE(bodyMassIndexText(5, 9, 160), QStringLiteral("23.6"));
    QCOMPARE(bodyMassIndexText(6, 0, 200), QStringLiteral("27.1"));
    QCOMPARE(bodyMassIndexText(0, 60, 150), QStringLiteral("29.3"));
    QCOMPARE(bodyMassIndexText(0, 0, 150), QString());
}

void TestFormDialog::causeSentences_data()
{
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("sentence");
    // The plain case raises the first letter and adds a stop. The rows after it are the
    // exceptions: a leading "ffmpeg" keeps its small letter, outer blanks go, and a text that
    // already ends in a stop or a question mark gets no second one.
    QTest::newRow("clause") << "the output path is empty"
                            << "The output path is empty.";
    QTest::newRow("ffmpeg first") << "ffmpeg crashed"
                                  << "ffmpeg crashed.";
    QTest::newRow("ends in a stop") << " The path names no file. "
                                    << "The path names no file.";
    QTest::newRow("ends in a question") << "why?"
                                        << "Why?";
    QTest::newRow("Cyrillic") << QString::fromUtf8("путь вывода пуст")
                              << QString::fromUtf8("Путь вывода пуст.");
    // In these rows the stop suits the last character and not the language: a text ending in a
    // Chinese character gets the full-width stop, while the one ending in "list.txt" gets a plain
    // one.
    QTest::newRow("Chinese") << QString::fromUtf8("輸出路徑是空的") << QString::fromUtf8("輸出路徑是空的。");
    QTest::newRow("Chinese with its stop")
        << QString::fromUtf8("路徑未指定檔案。") << QString::fromUtf8("路徑未指定檔案。");
    QTest::newRow("Chinese ending in a path") << QString::fromUtf8("無法寫入串接清單 /v/list.txt")
                                              << QString::fromUtf8("無法寫入串接清單 /v/list.txt.");
    // Blanks alone give an empty sentence, not a lone stop.
    QTest::newRow("empty") << "  "
                           << "";
}

void TestFormDialog::causeSentences()
{
    QFETCH(QString, why);
    QTEST(causeSentence(why), "sentence");
}

void TestFormDialog::construction()
{
    FormDialog d;
    QVERIFY(d.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(d.windowModality(), Qt::ApplicationModal);
    QVERIFY(d.isWindow());
    QVERIFY(!d.isVisible());

    // The constructor leaves the output-settings page ready.
    QCOMPARE(d.currentFrame(), FrameOutputSetting);
    QCOMPARE(d.size(), QSize(513, 469));
    QCOMPARE(d.form()->la_title->text(), QStringLiteral("Output Setting"));
    // Ticked and yet disabled: without a second view the box keeps its tick but cannot be changed.
    // The tick does not count then, as the first row of settingsRecord_data() shows with mainOnly
    // 1.
    QVERIFY(d.form()->os_cb_right->isChecked());
    QVERIFY(!d.form()->os_cb_right->isEnabled());
    QVERIFY(!d.form()->os_cb_left->isChecked());
    QVERIFY(d.form()->os_cb_left->isHidden());
    QCOMPARE(runningNumber(d), QStringLiteral("001"));

    // The form's geometry.
    QCOMPARE(d.form()->frame->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(d.form()->pv_pd->geometry(), QRect(60, 210, 351, 31));
    QCOMPARE(d.form()->loading_icon->geometry(), QRect(210, 340, 50, 50));
    QCOMPARE(d.form()->os_le->geometry(), QRect(40, 280, 451, 29));
    QCOMPARE(d.form()->horizontalWidget_4->geometry(), QRect(300, 260, 147, 35));
    QCOMPARE(d.form()->ageTextEdit->maximumWidth(), 45);
    QCOMPARE(d.form()->weightTextEdit->maximumWidth(), 55);
    QCOMPARE(d.form()->pv_pd->value(), 0);
    QVERIFY(!d.form()->pv_pd->isTextVisible());
    QCOMPARE(d.form()->f_msLeave->frameShape(), QFrame::StyledPanel);
    QCOMPARE(d.form()->f_pv->frameShape(), QFrame::NoFrame);
    // A pixmap is null when its resource is missing or no image plugin can read it, so this also
    // shows that SVG pictures load in the test's environment.
    QVERIFY(!QPixmap(QStringLiteral(":/image/trevaxoStyle/Player_Trevaxo_bodydata_icon.svg")).isNull());
}

void TestFormDialog::pageSwitch_data()
{
    QTest::addColumn<FrameName_e>("value");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("pictures"); // "01" or "02"
    QTest::addColumn<int>("closeButton");  // 1 shown, 0 hidden, -1 unchanged
    QTest::addColumn<bool>("centred");

    // The value -1 belongs to the processing page alone: switching to it leaves the close button
    // as it was. The operations around the switch decide instead: onSettingFinished() hides the
    // button and the finished state shows it, as processingPage() and finishedHandsBackTheFile()
    // check.
    QTest::newRow("0 processing") << FrameProcess << "f_pv" << QSize(456, 469) << "01" << -1 << false;
    // The three error pages use one frame and one size and are told apart by currentFrame(). They
    // are also the rows that move the window to the middle of the screen; the others leave it
    // where it is.
    QTest::newRow("1 device mismatch")
        << FrameDeviceError << "f_pvErr" << QSize(700, 350) << "01" << 0 << true;
    QTest::newRow("2 disk space") << FrameDiskError << "f_pvErr" << QSize(700, 350) << "01" << 0 << true;
    QTest::newRow("3 output settings")
        << FrameOutputSetting << "f_os" << QSize(513, 469) << "01" << 1 << false;
    QTest::newRow("4 leave edit") << FrameLeaveEdit << "f_msLeave" << QSize(700, 350) << "02" << 0 << false;
    QTest::newRow("9 metadata folder")
        << FrameMetadataFolder << "f_selectedMetadataFolder" << QSize(700, 350) << "02" << 0 << false;
    QTest::newRow("10 delete metadata")
        << FrameDeleteMetadata << "f_deleteMetadataFile" << QSize(700, 350) << "02" << 0 << false;
    QTest::newRow("11 network error")
        << FrameNetworkError << "f_networkError" << QSize(700, 350) << "02" << 0 << false;
    QTest::newRow("12 cut warning") << FrameCutWarning << "f_cutwarning" << QSize(700, 350) << "02" << 0
                                    << false;
    QTest::newRow("13 support prompt")
        << FrameSupportPrompt << "f_supportPrompt" << QSize(700, 350) << "02" << 0 << false;
    QTest::newRow("14 export failed")
        << FrameEditorFailed << "f_pvErr" << QSize(700, 350) << "01" << 0 << true;
}

void TestFormDialog::pageSwitch()
{
    QFETCH(FrameName_e, value);
    QFETCH(QString, page);
    QFETCH(QSize, size);
    QFETCH(QString, pictures);
    QFETCH(int, closeButton);
    QFETCH(bool, centred);

    // Each row runs with the close button hidden and shown beforehand. With a single start state,
    // "left unchanged" could not be told from "hidden" or "shown".
    for (bool closeShownBefore : {false, true}) {
        FormDialog d;
        // An arbitrary place off the centre, so that a page which moves the window and one which
        // leaves it give different positions.
        d.move(31, 17);
        d.form()->btn_close->setVisible(closeShownBefore);
        d.switchFrameVisible(value);

        QCOMPARE(d.currentFrame(), value);
        QCOMPARE(d.size(), size);
        // Equal minimum and maximum mean a fixed size. Both have to change with the page, or the
        // window could not take the size of the next one.
        QCOMPARE(d.minimumSize(), size);
        QCOMPARE(d.maximumSize(), size);
        QVERIFY(d.form()->frame->width() >= size.width());
        QCOMPARE(d.form()->la_title->width(), size.width());
        for (const char *name : pageFrames) {
            QFrame *f = child<QFrame>(d, QLatin1String(name));
            if (page == QLatin1String(name)) {
                // The test asks isHidden() and not isVisible(): the dialog is not shown here, and
                // a child of an unshown window is not visible whatever its own state.
                QVERIFY(!f->isHidden());
                // The page starts under the title bar, 44 pixels high, but has the full height of
                // the window. For 700 x 350 the frame covers y 44 to 393 and its last 44 rows lie
                // below the window's edge.
                QCOMPARE(f->geometry(), QRect(QPoint(0, 44), size));
                QCOMPARE(f->styleSheet(),
                         QStringLiteral("QFrame#%1{border-image:url(:/image/ZENTROKStyle/bg_body%2.svg);}")
                             .arg(page, pictures));
            } else {
                QVERIFY2(f->isHidden(), name);
            }
        }
        QCOMPARE(d.form()->frame->styleSheet(),
                 QStringLiteral("QFrame#frame{border-image:url(:/image/ZENTROKStyle/bg_title%1.svg);}")
                     .arg(pictures));
        QVERIFY(d.form()->titleIcon->isHidden());

        // With -1 the button must be as this pass of the loop set it; otherwise 1 means shown and
        // 0 hidden.
        const bool closeShown = closeButton < 0 ? closeShownBefore : closeButton == 1;
        QCOMPARE(!d.form()->btn_close->isHidden(), closeShown);
        if (value == FrameProcess)
            QCOMPARE(d.form()->btn_close->x(), 405);
        if (value == FrameOutputSetting)
            QCOMPARE(d.form()->btn_close->x(), 460);

        if (centred) {
            // Follows QRect::center(), which halves width - 1 and rounds down for screen and
            // window separately. On a 1920 x 1080 screen a 700 x 350 window stands at 959 - 349 =
            // 610 and 539 - 174 = 365. Halving the difference of the sizes instead can be one
            // pixel off: for a width of 1921 it gives 610 where this gives 611.
            const QRect s = QGuiApplication::primaryScreen()->geometry();
            QCOMPARE(d.pos(), QPoint(s.left() + (s.width() - 1) / 2 - (size.width() - 1) / 2,
                                     s.top() + (s.height() - 1) / 2 - (size.height() - 1) / 2));
        } else {
            QCOMPARE(d.pos(), QPoint(31, 17));
        }
    }
}

void TestFormDialog::pagesKeepWhatTheyInherit()
{
    FormDialog d;
    // The body-data page keeps the title bar picture of the page before (on a
    // fresh window the output settings' bg_title01) and moves the title.
    d.switchFrameVisible(FrameBodyData);
    QCOMPARE(d.size(), QSize(469, 463));
    QVERIFY(d.form()->frame->styleSheet().contains(QLatin1String("bg_title01.svg")));
    QCOMPARE(d.form()->f_dialog_bodydata->styleSheet(),
             QStringLiteral("QFrame#f_dialog_bodydata{border:none;background-color:#2D2D2D}"));
    QVERIFY(!d.form()->titleIcon->isHidden());
    QVERIFY(d.form()->btn_close->isHidden());
    // The title moves right by 50 pixels for the icon in front of it but keeps the full page
    // width, so it reaches past the window's right edge by the same amount.
    QCOMPARE(d.form()->la_title->geometry(), QRect(50, 0, 469, 44));

    // Goes through a page with the other title picture first, so that body data is seen to keep
    // bg_title02 as it kept bg_title01 above.
    d.switchFrameVisible(FrameCutWarning);
    d.switchFrameVisible(FrameBodyData);
    QVERIFY(d.form()->frame->styleSheet().contains(QLatin1String("bg_title02.svg")));
    d.switchFrameVisible(FrameCutWarning);
    QCOMPARE(d.form()->la_title->pos(), QPoint(50, 0)); // the title keeps its place
    QVERIFY(d.form()->titleIcon->isHidden());
}

void TestFormDialog::otherValuesOnlyRepaint_data()
{
    // An int column, since these values have no enumerator of their own; the test casts them when
    // it calls the dialog.
    QTest::addColumn<int>("value");
    QTest::newRow("reserved 5") << 5;
    QTest::newRow("reserved 6") << 6;
    QTest::newRow("reserved 8") << 8;
    QTest::newRow("15") << 15;
    QTest::newRow("-1") << -1;
}

void TestFormDialog::otherValuesOnlyRepaint()
{
    QFETCH(int, value);
    FormDialog d;
    // Starts from a page other than the constructor's. An unknown value that fell back to the
    // output settings would then be noticed in the page, the size and the hidden frames.
    d.cutWarningDialog();
    d.move(12, 34);
    d.switchFrameVisible(FrameName_e(value));
    QCOMPARE(d.currentFrame(), FrameCutWarning);
    QCOMPARE(d.size(), QSize(700, 350));
    QCOMPARE(d.pos(), QPoint(12, 34));
    QVERIFY(!d.form()->f_cutwarning->isHidden());
    QVERIFY(d.form()->f_os->isHidden());
}

void TestFormDialog::dragging()
{
    FormDialog d;
    d.move(100, 100);
    // Mouse presses and positions need a real window, so the dialog is shown and waited for before
    // the first press.
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // The event is built by hand to carry an exact screen position with the left button held down,
    // and goes straight to the dialog. The local point is worked out anew at each call because the
    // window moves between calls.
    const auto dragTo = [&d](const QPoint &screen) {
        QMouseEvent move(QEvent::MouseMove, d.mapFromGlobal(screen), screen, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&d, &move);
    };

    // A press on the body, then a move, moves the window with the cursor.
    QTest::mousePress(&d, Qt::LeftButton, Qt::NoModifier, QPoint(200, 20));
    // The window keeps the grabbed point under the cursor: grabbed at (200, 20), with the cursor
    // at (400, 300), its corner belongs at (200, 280). The comparison retries because a window
    // system may carry out the move a little later.
    dragTo(QPoint(400, 300));
    QTRY_COMPARE(d.pos(), QPoint(200, 280));
    QTest::mouseRelease(&d, Qt::LeftButton, Qt::NoModifier, QPoint(200, 20));

    // After a press on a button, moves are ignored ...
    QTest::mousePress(d.form()->os_btn_open, Qt::LeftButton);
    // Lifts the button without a mouse release. A release on it would count as a click and open
    // the folder browser.
    d.form()->os_btn_open->setDown(false);
    dragTo(QPoint(500, 500));
    // The dialog may not move meanwhile: a fixed time is the check.
    QTest::qWait(20);
    QCOMPARE(d.pos(), QPoint(200, 280));

    // ... until the next press on the body; a label passes its press on.
    QTest::mousePress(d.form()->os_la, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The press was given in the label's coordinates, while the drag works from the point in the
    // dialog, so the expected position subtracts the mapped point.
    const QPoint grip = d.form()->os_la->mapTo(&d, QPoint(5, 5));
    dragTo(QPoint(450, 400));
    QTRY_COMPARE(d.pos(), QPoint(450, 400) - grip);
    d.close();
}

void TestFormDialog::maskHasRoundCorners()
{
    FormDialog d;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // The mask is waited for because it need not be there yet at the moment the window is exposed.
    QTRY_VERIFY(!d.mask().isEmpty());
    // Bounds the rounding from both sides. One pixel in from a corner, at (1, 1), must be cut off,
    // so the corners are not square; 12 pixels along the edge and at (4, 4) the window must be
    // there, so the rounding stays small. The other corners use the mirrored points, for a width
    // of 513 the columns 511, 500 and 508.
    const auto check = [&d](const QSize &size) {
        const QRegion mask = d.mask();
        const int w = size.width(), h = size.height();
        QCOMPARE(mask.boundingRect(), QRect(QPoint(0, 0), size));
        for (const QPoint &corner : {QPoint(1, 1), QPoint(w - 2, 1), QPoint(1, h - 2), QPoint(w - 2, h - 2)})
            QVERIFY(!mask.contains(corner));
        for (const QPoint &edge : {QPoint(12, 0), QPoint(0, 12), QPoint(w - 13, 0), QPoint(w - 1, h - 13),
                                   QPoint(w / 2, h / 2), QPoint(4, 4), QPoint(w - 5, h - 5)})
            QVERIFY(mask.contains(edge));
    };
    check(QSize(513, 469));
    // A page of another size needs a mask of its own: with the old one the larger window would be
    // cut to 513 x 469.
    d.cutWarningDialog();
    QTRY_COMPARE(d.mask().boundingRect().size(), QSize(700, 350));
    check(QSize(700, 350));
    d.close();
}

// ---- output settings ---------------------------------------------------------------------

void TestFormDialog::proposal()
{
    // The first group takes the folder with its slash and the second the 14-digit stamp; the
    // number has to be 001 because this dialog has finished no export.
    const QRegularExpression stamp(QStringLiteral("^(.*)(\\d{14})_EditVideo_001\\.mov$"));
    // One second is taken off because the name carries whole seconds. A dialog built at
    // 10:00:00.700 proposes 10:00:00, which is earlier than the moment before it was built;
    // against 9:59:59.700 the comparison holds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    FormDialog d;
    const auto match = stamp.match(d.form()->os_le->text());
    QVERIFY2(match.hasMatch(), qPrintable(d.form()->os_le->text()));
    QCOMPARE(match.captured(1), folder.path() + QLatin1Char('/'));
    const QDateTime when = QDateTime::fromString(match.captured(2), QStringLiteral("yyyyMMddhhmmss"));
    QVERIFY(when >= before && when <= QDateTime::currentDateTime());

    // Without an opened file the Desktop folder is proposed; the home folder where there
    // is no Desktop folder.
    VEXA_global::curOutputFilePath.clear();
    // The environment belongs to the whole process, so the old values are saved and the guard puts
    // them back even when a failed check leaves the function early. An unset variable is read as a
    // null array and is unset again, not set to an empty string.
    const QByteArray home = qgetenv("HOME");
    const QByteArray xdgConfig = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", home);
        if (xdgConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", xdgConfig);
    });
    const QString fakeHome = folder.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(fakeHome));
    // HOME points at an empty folder and XDG_CONFIG_HOME is removed, so a desktop folder
    // configured for the user who runs the tests has no say. The first call finds no Desktop
    // folder and proposes the home folder; after mkpath() the same call proposes Desktop, so the
    // folder is looked for at each call.
    qputenv("HOME", QFile::encodeName(fakeHome));
    qunsetenv("XDG_CONFIG_HOME");
    d.outputSettingMode(false, false);
    QVERIFY2(stamp.match(d.form()->os_le->text()).captured(1) == fakeHome + QLatin1Char('/'),
             qPrintable(d.form()->os_le->text()));
    QVERIFY(QDir().mkpath(fakeHome + QStringLiteral("/Desktop")));
    d.outputSettingMode(false, false);
    QVERIFY2(stamp.match(d.form()->os_le->text()).captured(1) == fakeHome + QStringLiteral("/Desktop/"),
             qPrintable(d.form()->os_le->text()));

    // A folder of the player ending in "/" gives no doubled slash.
    VEXA_global::curOutputFilePath = QStringLiteral("/");
    d.outputSettingMode(false, false);
    QVERIFY(QRegularExpression(QStringLiteral("^/\\d{14}_EditVideo_001\\.mov$"))
                .match(d.form()->os_le->text())
                .hasMatch());
}

void TestFormDialog::chosenFolder_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("shownFolder");
    // A folder gets a slash at its end unless it already ends in a slash or a backslash, and
    // doubled slashes become single ones, at the start too.
    QTest::newRow("no slash") << "/data/videos"
                              << "/data/videos/";
    QTest::newRow("slash") << "/data/videos/"
                           << "/data/videos/";
    QTest::newRow("backslash") << "/data/videos\\"
                               << "/data/videos\\";
    QTest::newRow("doubled slashes") << "//data//videos"
                                     << "/data/videos/";
    // Nothing chosen leaves the line as it was. The text in the second column is a note; the test
    // returns before it would be compared.
    QTest::newRow("empty") << ""
                           << "(unchanged)";
}

void TestFormDialog::chosenFolder()
{
    QFETCH(QString, chosen);
    QFETCH(QString, shownFolder);
    FormDialog d;
    const QString proposed = d.form()->os_le->text();
    // Stands in for the folder browser, whose openFolderName signal has the same effect on the
    // line in selectFolderOpensTheBrowser().
    d.onGetFolderName(chosen);
    if (chosen.isEmpty()) {
        QCOMPARE(d.form()->os_le->text(), proposed);
        return;
    }
    const QString text = d.form()->os_le->text();
    // The folder is replaced and the name is a proposal in the usual form, so what follows the
    // folder must be the stamp and number and nothing else.
    QVERIFY2(text.startsWith(shownFolder), qPrintable(text));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{14}_EditVideo_001\\.mov$"))
                .match(text.mid(shownFolder.size()))
                .hasMatch());

    // Open Folder shows the chosen folder.
    d.onOpenFolder();
    // The opened address is the chosen folder with single slashes but without the slash that the
    // line adds: "/data/videos" is opened as such while the line begins with "/data/videos/".
    QString expected = chosen;
    expected.replace(QStringLiteral("//"), QStringLiteral("/"));
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(expected)});

    // A new export forgets the folder chosen before.
    d.outputSettingMode(false, false);
    QVERIFY(d.form()->os_le->text().startsWith(folder.path() + QLatin1Char('/')));
}

void TestFormDialog::selectFolderOpensTheBrowser()
{
    FormDialog d;
    d.initVexaPlayerStyle(ZENTROKStyle);
    // The dialog gives no access to its browser, so the test looks for one among the application's
    // top-level windows. None may be there before the click, or the count after it would say
    // nothing.
    const auto browsers = [] {
        QList<FileDialog_C *> list;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<FileDialog_C *>(w))
                list.append(b);
        return list;
    };
    QVERIFY(browsers().isEmpty());
    d.form()->os_btn_open->click();
    QCOMPARE(browsers().size(), 1);
    // A QPointer becomes null when its object is deleted, which makes the deletion observable.
    // WA_DeleteOnClose deletes from the event loop and not inside close(), hence the retrying
    // check at the end.
    QPointer<FileDialog_C> browser = browsers().first();
    QVERIFY(browser->isVisible());
    QVERIFY(browser->testAttribute(Qt::WA_DeleteOnClose));
    // Sent from outside in place of a user's choice. It shows that the browser was connected to
    // the dialog when it was opened.
    emit browser->openFolderName(QStringLiteral("/media/card"));
    QVERIFY(d.form()->os_le->text().startsWith(QStringLiteral("/media/card/")));
    browser->close();
    QTRY_VERIFY(browser.isNull());
}

void TestFormDialog::settingsRecord_data()
{
    QTest::addColumn<bool>("removeAudio");
    QTest::addColumn<bool>("removeData");
    QTest::addColumn<bool>("pipTicked");
    QTest::addColumn<bool>("pipAllowed");
    QTest::addColumn<bool>("group");
    QTest::addColumn<int>("mainOnly");

    // mainOnly is 0 when picture in picture is both allowed and ticked, and 1 otherwise. A tick on
    // a disabled box therefore does not count, and being a trip makes no difference.
    QTest::newRow("single view, box ticked") << false << false << true << false << false << 1;
    QTest::newRow("dual view, ticked") << false << false << true << true << false << 0;
    QTest::newRow("dual view, unticked") << false << false << false << true << false << 1;
    QTest::newRow("remove audio and data") << true << true << true << true << false << 0;
    QTest::newRow("remove audio only, trip") << true << false << false << false << true << 1;
    QTest::newRow("trip in dual view") << false << true << true << true << true << 0;
}

void TestFormDialog::settingsRecord()
{
    QFETCH(bool, removeAudio);
    QFETCH(bool, removeData);
    QFETCH(bool, pipTicked);
    QFETCH(bool, pipAllowed);
    QFETCH(bool, group);
    QFETCH(int, mainOnly);

    FormDialog d;
    d.outputSettingMode(pipAllowed, group);
    d.form()->os_cb_removeAudio->setChecked(removeAudio);
    d.form()->os_cb_removeGPS->setChecked(removeData);
    d.form()->os_cb_right->setChecked(pipTicked);
    // The doubled slash is deliberate: the record has to carry the line as it was typed. Slashes
    // are made single later, when the finished file is handed back.
    const QString path = folder.path() + QStringLiteral("//typed name.mov");
    d.form()->os_le->setText(path);

    QList<EditorOutputSetting_t> got;
    QList<bool> subVideo;
    // Starts as the settings page, so a signal sent before the switch of pages leaves a value the
    // check refuses.
    FrameName_e frameAtEmit = FrameOutputSetting;
    // Both signals feed one list, so a size of 1 also shows that the other was not sent. The
    // second list tells which it was: it stays empty for a single export and holds one false for a
    // trip.
    connect(&d, &FormDialog::settingFinished, this, [&](EditorOutputSetting_t v) {
        got.append(v);
        frameAtEmit = d.currentFrame();
    });
    connect(&d, &FormDialog::settingFinishedGroup, this, [&](EditorOutputSetting_t v, bool sub) {
        got.append(v);
        subVideo.append(sub);
        frameAtEmit = d.currentFrame();
    });
    d.form()->os_btn_ok->click();

    QCOMPARE(got.size(), 1);
    QCOMPARE(subVideo, group ? QList<bool>{false} : QList<bool>{});
    QCOMPARE(frameAtEmit, FrameProcess); // the processing page comes first
    QCOMPARE(got.first().keepAudio, !removeAudio);
    QCOMPARE(got.first().keepData, !removeData);
    QCOMPARE(got.first().mainOnly, mainOnly);
    QCOMPARE(got.first().outputPath, path); // as typed

    // The boxes keep their states into the next export.
    d.outputSettingMode(!pipAllowed, false);
    QCOMPARE(d.form()->os_cb_removeAudio->isChecked(), removeAudio);
    QCOMPARE(d.form()->os_cb_right->isChecked(), pipTicked);
    QCOMPARE(d.form()->os_cb_right->isEnabled(), !pipAllowed);
}

void TestFormDialog::typedPathIsChecked_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("problem");
    const QString fullPath = "Give the full path of the video, beginning with \"/\".";
    QTest::newRow("empty") << "" << fullPath;
    QTest::newRow("relative") << "out.mov" << fullPath;
    QTest::newRow("option") << "-y.mov" << fullPath;
    QTest::newRow("protocol") << "file:out.mov" << fullPath;
    QTest::newRow("resource") << ":/out.mov" << fullPath;
    // A slash at the end is a full path without a name, so it passes the first check and fails the
    // next one. Each of the following rows likewise passes the checks above it and fails at its
    // own.
    QTest::newRow("no file name") << folder.path() + "/"
                                  << "The path names no file.";
    QTest::newRow("missing folder") << folder.path() + "/gone/out.mov"
                                    << "The folder " + folder.path() + "/gone does not exist.";
    QTest::newRow("a file as folder")
        << folder.path() + "/plain/out.mov" << folder.path() + "/plain is not a folder.";
    // No file can be made there, not even by root.
    QTest::newRow("folder not writable") << "/proc/out.mov"
                                         << "The folder /proc cannot be written.";
}

void TestFormDialog::typedPathIsChecked()
{
    QFETCH(QString, typed);
    QFETCH(QString, problem);
    // Creates the ordinary file that the row "a file as folder" uses as if it were a folder.
    // Opening for writing empties an existing one, so it can be repeated for each row.
    QFile plain(folder.filePath("plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();

    FormDialog d;
    QStringList *log = record(d);
    d.show();
    d.form()->os_le->setText(typed);
    d.form()->os_btn_ok->click();
    // A refused path must leave the export unstarted: no signal, the settings page and its title
    // still there, the spinner at rest and the typed text kept so that it can be corrected.
    QVERIFY(log->isEmpty());
    QCOMPARE(d.currentFrame(), FrameOutputSetting);
    QCOMPARE(d.form()->la_title->text(), QStringLiteral("Output Setting"));
    QVERIFY(!d.form()->loading_icon->isRotating());
    QVERIFY(d.isVisible());
    QCOMPARE(d.form()->os_le->text(), typed);
    QVERIFY(d.form()->os_la_problem->isVisible());
    // The folder named as the line shows it (a long temporary folder is shortened in its
    // middle).
    const QString named = QFileInfo(typed).path();
    const QString shown = d.form()->os_la_problem->text();
    // A shortened name is accepted for folders below the temporary folder, whose length depends on
    // the machine. The other rows, such as the one for /proc, have to match their sentence
    // exactly.
    QVERIFY2(shown == problem || (named.startsWith(folder.path()) && namesPathAsShown(shown, problem, named)),
             qPrintable(shown));
    // Nothing with this prefix may remain in the folder after the check of a path. The names begin
    // with a dot, so without QDir::Hidden the list would be empty whatever is there.
    QVERIFY(QDir(folder.path()).entryList({".zentrok-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());

    // Typing puts the reason away; a full path into a folder that takes it goes on.
    QTest::keyClick(d.form()->os_le, Qt::Key_End);
    QTest::keyClicks(d.form()->os_le, "x");
    QVERIFY(d.form()->os_la_problem->isHidden());
    d.form()->os_le->setText(folder.path() + QStringLiteral("/out.mov"));
    d.form()->os_btn_ok->click();
    QCOMPARE(*log, QStringList{QStringLiteral("settingFinished")});
    QVERIFY(d.form()->os_la_problem->isHidden());
    QVERIFY(QDir(folder.path()).entryList({".zentrok-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
    d.close();
}

void TestFormDialog::outputNameNeedsAnEnding_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("codecs");  // the recording's picture and sound
    QTest::addColumn<QString>("kind");    // "cut", "picture in picture", "trip"; "no sound": a cut without
    QTest::addColumn<QString>("refusal"); // empty: the export starts
    // The expected sentences differ in the endings that are left: all five; without .mp4 for
    // picture in picture and trips; without .mp4 and .ts for PCM sound; and without .ts alone for
    // a picture that a transport stream does not take.
    const QString all = "The file name needs one of the endings .mov, .mp4, .mkv, .avi, .ts.";
    const QString reencoded = "The file name needs one of the endings .mov, .mkv, .avi, .ts.";
    const QString pcm = "The file name needs one of the endings .mov, .mkv, .avi.";
    const QString noStream = "The file name needs one of the endings .mov, .mp4, .mkv, .avi.";
    QTest::newRow("no ending") << int(English) << "mycut"
                               << "h264 aac"
                               << "cut" << all;
    QTest::newRow("German, no ending")
        << int(German) << "mycut"
        << "h264 aac"
        << "cut" << QString("Der Dateiname braucht eine der Endungen .mov, .mp4, .mkv, .avi, .ts.");
    QTest::newRow("no video container") << int(English) << "mycut.txt"
                                        << "h264 aac"
                                        << "cut" << all;
    // ".mov" on its own is a name without an ending, not an ending without a name, so it is
    // refused like "mycut".
    QTest::newRow("an ending alone") << int(English) << ".mov"
                                     << "h264 aac"
                                     << "cut" << all;
    // MP4 and transport streams take no PCM sound; MP4 takes no xvid tag; a transport
    // stream takes no Motion JPEG picture.
    QTest::newRow("MP4 of PCM sound") << int(English) << "cut.mp4"
                                      << "h264 pcm_s16le"
                                      << "cut" << pcm;
    // Two limits meet here: PCM sound rules out .ts and .mp4, and picture in picture rules out
    // .mp4 as well, so three endings remain.
    QTest::newRow("transport stream of PCM sound, picture in picture")
        << int(English) << "pip.ts"
        << "h264 pcm_s16le"
        << "picture in picture" << QString("The file name needs one of the endings .mov, .mkv, .avi.");
    QTest::newRow("MP4 in picture in picture") << int(English) << "pip.mp4"
                                               << "h264 aac"
                                               << "picture in picture" << reencoded;
    QTest::newRow("MP4 of a trip") << int(English) << "trip.mp4"
                                   << "hevc aac"
                                   << "trip" << reencoded;
    QTest::newRow("transport stream of a Motion JPEG picture") << int(English) << "cut.ts"
                                                               << "mjpeg"
                                                               << "cut" << noStream;
    // Unknown codecs count against .ts, yet .mp4 is still offered: the sentence is the same as for
    // a Motion JPEG picture.
    QTest::newRow("transport stream of a recording not read yet") << int(English) << "cut.ts"
                                                                  << ""
                                                                  << "cut" << noStream;
    QTest::newRow("MP4 of an MPEG-2 picture") << int(English) << "cut.mp4"
                                              << "mpeg2video aac"
                                              << "cut" << QString();
    QTest::newRow("transport stream of an MPEG-4 Part 2 picture") << int(English) << "cut.ts"
                                                                  << "mpeg4 mp3"
                                                                  << "cut" << QString();
    // The ending is compared without regard to case; "trip.TS" and "pip.MOV" below rest on the
    // same rule.
    QTest::newRow("MP4 of H.264 and AAC") << int(English) << "cut.MP4"
                                          << "h264 aac"
                                          << "cut" << QString();
    // What counts is what the export will contain. The recording's PCM sound would rule out .mp4,
    // but with "Remove the audio" ticked it is not written.
    QTest::newRow("MP4 of HEVC, the PCM sound removed") << int(English) << "cut.mp4"
                                                        << "hevc pcm_s16le"
                                                        << "no sound" << QString();
    QTest::newRow("transport stream of a trip") << int(English) << "trip.TS"
                                                << "h264 mp3"
                                                << "trip" << QString();
    QTest::newRow("QuickTime of PCM sound, picture in picture") << int(English) << "pip.MOV"
                                                                << "h264 pcm_s16le"
                                                                << "picture in picture" << QString();
    QTest::newRow("Matroska of a Motion JPEG picture") << int(English) << "cut.mkv"
                                                       << "mjpeg pcm_s16le"
                                                       << "cut" << QString();
    QTest::newRow("AVI of a trip") << int(English) << "trip.avi"
                                   << "h264 pcm_s16le"
                                   << "trip" << QString();
}

// A name that ffmpeg cannot write the export under (no ending, another one, one whose
// container does not take what the export makes of the recording) is refused on the page
// in the chosen language, naming the endings it may have; nothing is sent.
void TestFormDialog::outputNameNeedsAnEnding()
{
    QFETCH(int, language);
    QFETCH(QString, name);
    QFETCH(QString, codecs);
    QFETCH(QString, kind);
    QFETCH(QString, refusal);
    VEXA_global::currentLang = Vexa_Language(language);
    LanguageTable::loadLanguage(language);
    NoticeTranslator translator;
    translator.setLanguage(language);
    QCoreApplication::installTranslator(&translator);
    // Declared after the translator, so it runs first on every way out, the early return for
    // accepted names included, and the application does not keep a pointer to a dead translator.
    const auto uninstall = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });

    FormDialog d;
    QStringList *log = record(d);
    d.initFormText();
    // Splitting "mjpeg" gives one part and value(1) then returns an empty string, which stands for
    // a recording without sound. An empty cell gives two empty names, the recording not read yet.
    const QStringList parts = codecs.split(' ');
    d.setRecordingCodecs({parts.value(0), parts.value(1)});
    d.outputSettingMode(kind == QLatin1String("picture in picture"), kind == QLatin1String("trip"));
    // Ticked for each kind. It takes effect only where outputSettingMode() has allowed picture in
    // picture, so a cut or a trip stays one of the main video alone.
    d.form()->os_cb_right->setChecked(true);
    d.form()->os_cb_removeAudio->setChecked(kind == QLatin1String("no sound"));
    d.show();
    const QString typed = folder.filePath(name);
    d.form()->os_le->setText(typed);
    d.form()->os_btn_ok->click();
    if (refusal.isEmpty()) {
        QCOMPARE(*log,
                 QStringList{kind == QLatin1String("trip") ? "settingFinishedGroup" : "settingFinished"});
        QVERIFY(d.form()->os_la_problem->isHidden());
        return;
    }
    QVERIFY(log->isEmpty());
    QCOMPARE(d.currentFrame(), FrameOutputSetting);
    QVERIFY(d.form()->os_la_problem->isVisible());
    QCOMPARE(d.form()->os_la_problem->text(), refusal);
    // The refusal needs room, so OK has to move down beneath it and not be covered.
    QVERIFY(d.form()->os_btn_ok->y() > d.form()->os_la_problem->geometry().bottom());
    QCOMPARE(d.form()->os_le->text(), typed);
    QVERIFY(QDir(folder.path()).entryList({".zentrok-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

void TestFormDialog::refusalFitsAboveOk_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("typed"); // under the test's folder; empty: the longest path the field takes
    QTest::addColumn<bool>("shortened");
    QTest::newRow("English, a short path") << int(English) << "/gone/out.mov" << false;
    // Four lines beside the folder button, the last one under OK, before.
    QTest::newRow("German, a long folder name")
        << int(German) << "/Aufnahmen der Dashcam vom Sommerurlaub in den Alpen und an der Adria 2026/out.mov"
        << false;
    QTest::newRow("German, the longest path") << int(German) << QString() << true;
    QTest::newRow("Russian, the longest path") << int(Russian) << QString() << true;
    // A name of 250 equal letters has no blank to wrap at, so it can break only inside the word.
    QTest::newRow("Chinese, a folder name of one word")
        << int(Chinese) << "/" + QString(250, QLatin1Char('x')) + "/out.mov" << true;
}

// The refusal of a path in a missing folder stands across the page under the folder
// button, wholly shown in at most three lines, the page grown so that OK and Cancel
// come under it; a folder too long for that keeps its start and its end around "…".
void TestFormDialog::refusalFitsAboveOk()
{
    QFETCH(int, language);
    QFETCH(QString, typed);
    QFETCH(bool, shortened);
    const ChosenLanguage chosen(language);

    FormDialog d;
    d.initFormText();
    d.outputSettingMode(false, false);
    d.show();
    QLineEdit *field = d.form()->os_le;
    QString path = folder.path() + typed;
    if (typed.isEmpty()) {
        path = folder.path() + QLatin1Char('/');
        // Fills the field exactly: the text is cut to 8 characters below the limit and "/out.mov"
        // adds those 8. The comparison after setText() shows that the line edit has cut nothing
        // off.
        while (path.size() < field->maxLength())
            path += QStringLiteral("a folder whose name goes on ");
        path = path.left(field->maxLength() - 8) + QStringLiteral("/out.mov");
    }
    field->setText(path);
    QCOMPARE(field->text(), path);
    d.form()->os_btn_ok->click();
    QCOMPARE(d.currentFrame(), FrameOutputSetting);

    QLabel *label = d.form()->os_la_problem;
    QVERIFY(label->isVisible());
    const QString missing = QFileInfo(path).absolutePath();
    const QString sentence = translatedMessage(QStringLiteral("The folder %1 does not exist."));
    // Splits the translated sentence at its placeholder; the 2 skips "%1" itself. In English this
    // gives "The folder " and " does not exist.", and what stands between them on the label is the
    // folder as shown. Taking the parts from the translation keeps the check free of word order.
    const QString before = sentence.left(sentence.indexOf(QLatin1String("%1")));
    const QString after = sentence.mid(before.size() + 2);
    const QString shown = label->text();
    QVERIFY2(shown.startsWith(before) && shown.endsWith(after), qPrintable(shown));
    const QString named = shown.mid(before.size(), shown.size() - before.size() - after.size());
    // A path that the sentence holds whole in three lines is named whole; the test's own
    // folder (a long temporary folder) can make a short one too long for them.
    const QFontMetrics lineMetrics = label->fontMetrics();
    // Measures the sentence with the full folder at the label's width. The height of 1 << 24 is
    // more than a text can need, so the result is its natural height and not one cut off at the
    // rectangle.
    const QRect wholeNeeds =
        lineMetrics.boundingRect(QRect(0, 0, label->width(), 1 << 24),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, sentence.arg(missing));
    // Overrides the row in one direction: a row that expects the whole path may turn into a
    // shortened one, but a row that expects shortening keeps that.
    if (wholeNeeds.width() > label->width() || wholeNeeds.height() > 3 * lineMetrics.lineSpacing())
        shortened = true;
    if (shortened) {
        // U+2026 must occur once, which makes two parts. Each has to be a true start or end of the
        // real folder, and 20 characters or more, so that the folder can still be recognised.
        const QStringList ends = named.split(QChar(0x2026));
        QCOMPARE(ends.size(), 2);
        QVERIFY2(ends.at(0).size() >= 20 && missing.startsWith(ends.at(0)), qPrintable(named));
        QVERIFY2(ends.at(1).size() >= 20 && missing.endsWith(ends.at(1)), qPrintable(named));
    } else {
        QCOMPARE(named, missing);
    }

    // Wholly shown, across the page, under the path and the folder button.
    const QFontMetrics metrics = label->fontMetrics();
    // Measured again with the text as shown and the label's own alignment. The width matters
    // beside the height: a word that cannot wrap would run out at the side without adding a line.
    const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 1 << 24),
                                              int(label->alignment()) | Qt::TextWordWrap, shown);
    QVERIFY2(needed.width() <= label->contentsRect().width(), qPrintable(shown));
    QVERIFY(label->height() >= label->heightForWidth(label->width()));
    QVERIFY(label->height() <= 3 * metrics.lineSpacing());
    QCOMPARE(label->x(), field->x());
    QCOMPARE(label->width(), field->width());
    QVERIFY(label->y() > d.form()->os_btn_open->geometry().bottom());
    // OK and Cancel under it, inside the window.
    for (QPushButton *button : {d.form()->os_btn_ok, d.form()->os_btn_cancel}) {
        QVERIFY(button->y() > label->geometry().bottom());
        QVERIFY(d.rect().contains(QRect(button->mapTo(&d, QPoint()), button->size())));
    }
    // The page frame grows with the window, so its picture reaches down behind the buttons that
    // have moved.
    QCOMPARE(d.form()->f_os->geometry(), QRect(QPoint(0, 44), d.size()));

    // Typing puts it away, and the page is as it was.
    QTest::keyClick(field, Qt::Key_End);
    // One key takes a character off the line, and that has to undo everything the refusal changed:
    // the label, the window's size and the place of both buttons.
    QTest::keyClick(field, Qt::Key_Backspace);
    QVERIFY(label->isHidden());
    QCOMPARE(d.size(), QSize(513, 469));
    QCOMPARE(d.form()->os_btn_ok->geometry(), QRect(40, 370, 180, 43));
    QCOMPARE(d.form()->os_btn_cancel->geometry(), QRect(310, 370, 180, 43));
    d.close();
}

void TestFormDialog::runningNumberCountsFinishedExports()
{
    FormDialog d;
    // The shortest complete export as the dialog sees it: a new proposal, the start, and the
    // report that it finished.
    const auto finish = [&d] {
        d.outputSettingMode(false, false);
        d.onSettingFinished();
        d.processVideoMode(EditorFinished);
    };
    // The count belongs to the dialog: a new one starts at 001 although other tests have finished
    // exports in this process.
    QCOMPARE(runningNumber(d), QStringLiteral("001"));
    finish();
    d.outputSettingMode(false, false);
    QCOMPARE(runningNumber(d), QStringLiteral("002"));

    // None of the following ends counts: a cancel, the two refusals, a failure and a path that is
    // not accepted. The proposal stays at 002 through all of them.
    d.form()->os_btn_cancel->click(); // cancelled
    d.outputSettingMode(false, false);
    d.onSettingFinished();
    d.processVideoMode(EditorNoDiskSpace); // refused
    d.outputSettingMode(true, true);
    d.onSettingFinished();
    d.processVideoMode(EditorDeviceMismatch);
    d.outputSettingMode(false, false);
    d.onSettingFinished();
    d.processVideoMode(EditorFailed); // failed while running
    d.outputSettingMode(false, false);
    d.form()->os_le->setText(QStringLiteral("relative.mov"));
    d.onSettingFinished(); // refused path
    d.outputSettingMode(false, false);
    QCOMPARE(runningNumber(d), QStringLiteral("002"));

    // Two more finished exports, three in all, so the next proposal is 004: the number is the
    // count of finished ones plus one.
    finish();
    finish();
    d.outputSettingMode(false, false);
    QCOMPARE(runningNumber(d), QStringLiteral("004"));
}

// After an export that did not finish, the settings page brings back what was typed and
// ticked for the same subject (the recording and range the main window names).
void TestFormDialog::retryKeepsTheTypedSettings_data()
{
    QTest::addColumn<Editor_e>("outcome");
    QTest::addColumn<QString>("nextSubject");
    QTest::addColumn<bool>("kept");
    QTest::newRow("failed") << EditorFailed << "a.mp4 00:01 ~ 00:02" << true;
    QTest::newRow("no disk space") << EditorNoDiskSpace << "a.mp4 00:01 ~ 00:02" << true;
    QTest::newRow("other camera") << EditorDeviceMismatch << "a.mp4 00:01 ~ 00:02" << true;
    // The same recording with another range is another subject, and an empty subject matches
    // nothing, so both get a fresh proposal. A finished export forgets its settings even for the
    // same subject.
    QTest::newRow("failed, another range") << EditorFailed << "a.mp4 00:00 ~ 00:02" << false;
    QTest::newRow("failed, no subject") << EditorFailed << "" << false;
    QTest::newRow("finished") << EditorFinished << "a.mp4 00:01 ~ 00:02" << false;
}

void TestFormDialog::retryKeepsTheTypedSettings()
{
    QFETCH(Editor_e, outcome);
    QFETCH(QString, nextSubject);
    QFETCH(bool, kept);
    const QString subject = QStringLiteral("a.mp4 00:01 ~ 00:02");
    const QString typed = folder.filePath(QStringLiteral("my cut.mov"));
    const QString chosen = folder.filePath(QStringLiteral("chosen"));
    QVERIFY(QDir().mkpath(chosen));

    FormDialog d;
    d.show();
    // The subject is named before the page is prepared, because outputSettingMode() compares it to
    // decide between the kept settings and a new proposal.
    d.setExportSubject(subject);
    d.outputSettingMode(true, false);
    const QString proposal = d.form()->os_le->text();
    // Comes before the typed text because choosing a folder rewrites the line. The chosen folder
    // differs from the typed one, so the check of Open Folder at the end can tell which of the two
    // was kept.
    d.onGetFolderName(chosen); // the folder Open Folder shows
    d.form()->os_le->setText(typed);
    d.form()->os_cb_removeAudio->setChecked(true);
    d.form()->os_cb_removeGPS->setChecked(true);
    d.form()->os_cb_right->setChecked(true);
    d.form()->os_btn_ok->click();
    d.processVideoMode(outcome);
    (outcome == EditorFinished ? d.form()->pv_btn_ok : d.form()->pvErr_btn_retry)->click();

    // Asked again, twice (a Cancel in between changes nothing).
    for (int i = 0; i < 2; ++i) {
        d.setExportSubject(nextSubject);
        d.outputSettingMode(true, false);
        QCOMPARE(d.currentFrame(), FrameOutputSetting);
        if (kept) {
            QCOMPARE(d.form()->os_le->text(), typed);
        } else {
            QVERIFY(d.form()->os_le->text() != typed);
            // A fresh proposal goes back to the player's folder, not to the one chosen for the
            // earlier export. Its number is 002 after a finished export and still 001 after the
            // others.
            QCOMPARE(QFileInfo(d.form()->os_le->text()).path(), QFileInfo(proposal).path());
            QVERIFY(d.form()->os_le->text().endsWith(outcome == EditorFinished ? "_EditVideo_002.mov"
                                                                               : "_EditVideo_001.mov"));
        }
        // The boxes keep their ticks in every case.
        QVERIFY(d.form()->os_cb_removeAudio->isChecked());
        QVERIFY(d.form()->os_cb_removeGPS->isChecked());
        QVERIFY(d.form()->os_cb_right->isChecked());
        // Ends each pass with a Cancel, so the second pass shows that cancelling does not discard
        // what was kept.
        d.form()->os_btn_cancel->click();
    }
    catcher.urls.clear();
    d.onOpenFolder();
    // With the settings kept, the chosen folder is kept too. Otherwise the page opens the
    // proposal's folder, written with the slash that the player's value has.
    QCOMPARE(catcher.urls,
             QList<QUrl>{QUrl::fromLocalFile(kept ? chosen : QFileInfo(proposal).path() + "/")});

    // A retry that then finishes: the next export gets a new proposal.
    if (kept) {
        d.onSettingFinished();
        d.processVideoMode(EditorFinished);
        d.setExportSubject(subject);
        d.outputSettingMode(true, false);
        QVERIFY(d.form()->os_le->text().endsWith("_EditVideo_002.mov"));
    }
}

// ---- processing page ---------------------------------------------------------------------

void TestFormDialog::processingPage()
{
    FormDialog d;
    d.initFormText();
    // A value left over from an earlier export, set so that the 0 after the start shows a reset
    // and not just the initial state.
    d.onProgressChanged(70);
    d.onSettingFinished();
    QCOMPARE(d.currentFrame(), FrameProcess);
    QCOMPARE(d.size(), QSize(456, 469));
    QCOMPARE(d.form()->la_title->text(), QStringLiteral("Process Video"));
    QCOMPARE(d.form()->pv_la_progress->text(), QStringLiteral("0%"));
    QCOMPARE(d.form()->pv_pd->value(), 0);
    QCOMPARE(d.form()->pv_la_msg->text(), QStringLiteral("Processing Video...\nPlease Wait."));
    // The casts give the list one element type; it would not compile with buttons of different
    // classes.
    for (QWidget *w :
         {static_cast<QWidget *>(d.form()->pv_btn_ok), static_cast<QWidget *>(d.form()->pv_btn_open),
          static_cast<QWidget *>(d.form()->btn_close)})
        QVERIFY(w->isHidden());
    QVERIFY(!d.form()->loading_icon->isHidden());
    QVERIFY(d.form()->loading_icon->isRotating());
    QCOMPARE(d.form()->btn_close->x(), 405);
}

void TestFormDialog::stoppedStates_data()
{
    QTest::addColumn<Editor_e>("mode");
    QTest::addColumn<FrameName_e>("frame");
    QTest::addColumn<QString>("message");

    QTest::newRow("no disk space")
        << EditorNoDiskSpace << FrameDiskError
        << "Insufficient disk space.\nPlease re-select the output/destination drive.";
    QTest::newRow("device mismatch")
        << EditorDeviceMismatch << FrameDeviceError
        << "Unable to edit.Video Clips Grouping not matched\n(Video clips in the playlist are not from the "
           "same "
           "device).\nMake sure that Video Clips Grouping are from the same device\nbefore editing.";
    QTest::newRow("failed") << EditorFailed << FrameEditorFailed
                            << "Failed Process Video, \nPlease Try Again.";
}

void TestFormDialog::stoppedStates()
{
    QFETCH(Editor_e, mode);
    QFETCH(FrameName_e, frame);
    QFETCH(QString, message);

    FormDialog d;
    QStringList *log = record(d);
    d.show();
    // A failure page that came before leaves no trace of its message.
    d.processVideoMode(mode == EditorFailed ? EditorDeviceMismatch : EditorFailed);
    d.onSettingFinished();
    // onSettingFinished() has just sent settingFinished. With the log emptied, what is found later
    // comes from the failure page alone.
    log->clear();
    d.processVideoMode(mode);

    QCOMPARE(d.currentFrame(), frame);
    QCOMPARE(d.size(), QSize(700, 350));
    QCOMPARE(d.form()->la_title->text(), QStringLiteral("Process Video"));
    QCOMPARE(d.form()->pvErr_la_msg->text(), message);
    QVERIFY(d.form()->loading_icon->isHidden());
    QVERIFY(!d.form()->loading_icon->isRotating());
    QVERIFY(d.form()->btn_close->isHidden());

    // Its only button closes the window without a signal.
    d.form()->pvErr_btn_retry->click();
    QVERIFY(!d.isVisible());
    QVERIFY(log->isEmpty());

    // A value outside the states only sets the title and hides the spinner.
    d.onSettingFinished();
    // 9 is outside the handled states, so the processing page stays. The dialog was closed by the
    // click before and is prepared again first, which also sets the spinner turning.
    d.processVideoMode(Editor_e(9));
    QCOMPARE(d.currentFrame(), FrameProcess);
    QVERIFY(d.form()->loading_icon->isHidden());
    QCOMPARE(d.form()->la_title->text(), QStringLiteral("Process Video"));
}

void TestFormDialog::failurePageSaysWhy()
{
    FormDialog d;
    d.initFormText();
    d.show();
    // The message stays; the reason is one sentence under it.
    d.setFailureCause("ffmpeg stopped: /v/out: Invalid argument");
    // The reason is given before the state is reported, since the page is laid out and filled by
    // processVideoMode().
    d.processVideoMode(EditorFailed);
    QCOMPARE(d.form()->pvErr_la_msg->text(), QStringLiteral("Failed Process Video, \nPlease Try Again."));
    QVERIFY(d.form()->pvErr_la_cause->isVisible());
    QCOMPARE(d.form()->pvErr_la_cause->text(), QStringLiteral("ffmpeg stopped: /v/out: Invalid argument."));
    QVERIFY(d.form()->pvErr_la_cause->geometry().top() >= d.form()->pvErr_la_msg->geometry().bottom());
    QVERIFY(d.form()->pvErr_la_cause->geometry().bottom() < d.form()->pvErr_btn_retry->geometry().top());

    d.setFailureCause("the output path \"/v/\" names no file");
    d.processVideoMode(EditorFailed);
    QCOMPARE(d.form()->pvErr_la_cause->text(), QStringLiteral("The output path \"/v/\" names no file."));

    // The refusal pages say their own words only, and a new export forgets the reason.
    d.processVideoMode(EditorNoDiskSpace);
    QVERIFY(d.form()->pvErr_la_cause->isHidden());
    // Preparing the settings page counts as a new export and drops the stored reason, so the
    // failure after it has none to show, although setFailureCause() was not called again.
    d.outputSettingMode(false, false);
    d.processVideoMode(EditorFailed);
    QVERIFY(d.form()->pvErr_la_cause->isHidden());
}

void TestFormDialog::longReasonIsShownWhole_data()
{
    // A folder of a user's, six folders deep: four or five lines.
    const QString folders = QStringLiteral(
        "/home/driver/Videos/Dashcam exports/December 2026/Trip to the mountains with the whole "
        "family/Second day, from the lake over the pass to the valley/Front camera of the blue car");
    const QString file = folders + QStringLiteral("/20261214150312_EditVideo_001.mov");
    const QString appending =
        QStringLiteral("%1 could not be opened to append its telemetry: No space left on device");
    const QString stopped =
        QStringLiteral("ffmpeg stopped: %1: Error opening output file: Permission denied");
    // The same folders as one word ("/" between them, no blanks).
    QString oneWord = file;
    // Without blanks the path cannot wrap between words, so the label has to break it somewhere
    // inside to show it whole.
    oneWord.replace(QLatin1Char(' '), QLatin1Char('_'));
    // Far more than any screen holds at once.
    QString endless = QStringLiteral("ffmpeg stopped:");
    // Adds numbered pieces until there are 6000 characters. The numbers make the pieces differ, so
    // a start or an end taken from the wrong place would not match the original.
    for (int i = 0; endless.size() < 6000; ++i)
        endless += QStringLiteral(" [mov @ 0x55d3] track %1: sample %2 of the input lies past its end")
                       .arg(i % 2)
                       .arg(i);
    endless += QStringLiteral(": Invalid data found when processing input");

    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("English, a long path") << int(English) << appending.arg(file) << false;
    QTest::newRow("German, a long path") << int(German) << appending.arg(file) << false;
    QTest::newRow("Russian, a long path") << int(Russian) << appending.arg(file) << false;
    QTest::newRow("English, a path of one word") << int(English) << stopped.arg(oneWord) << false;
    QTest::newRow("English, longer than the screen") << int(English) << endless << true;
    QTest::newRow("Russian, longer than the screen") << int(Russian) << endless << true;
}

// The reason of a failed export is drawn whole under the message, in its label, clear of
// the button and inside the window: the label and the page grow with it (the button
// moving down). A reason longer than the screen holds keeps its start and its end around
// "…", with the whole of it as the label's tooltip, and the window stays on the screen.
void TestFormDialog::longReasonIsShownWhole()
{
    QFETCH(int, language);
    QFETCH(QString, cause);
    QFETCH(bool, shortened);
    const ChosenLanguage chosen(language);

    FormDialog d;
    d.initFormText();
    d.show();
    d.setFailureCause(cause);
    d.processVideoMode(EditorFailed);
    QCOMPARE(d.currentFrame(), FrameEditorFailed);
    QLabel *label = d.form()->pvErr_la_cause;
    QPushButton *button = d.form()->pvErr_btn_retry;
    QVERIFY(label->isVisible());
    // Translated first, made a sentence second: the translator knows the message as it was given,
    // and the capital letter and the stop have to suit the translated words.
    const QString whole = causeSentence(translatedMessage(cause));
    // Makes sure that a translation exists. If the message came back in English, the German and
    // Russian rows would pass without testing a longer language.
    if (language != English)
        QVERIFY2(whole != causeSentence(cause), qPrintable(whole)); // in the chosen language
    const QString shown = label->text();
    // A line break takes the place of a blank when the text is drawn, so both sides are compared
    // without blanks.
    const auto withoutBlanks = [](QString text) {
        return text.remove(QRegularExpression(QStringLiteral("\\s")));
    };

    // As drawn: every line of it, inside the label.
    DrawnTexts drawn(label->size());
    // Painting into a recording device shows what really appears: the text drawn, its number of
    // lines and the area they cover. The label's text() would be complete even if the lower lines
    // were cut off.
    label->render(&drawn);
    QCOMPARE(withoutBlanks(drawn.text()), withoutBlanks(shown));
    QVERIFY(drawn.lineCount() > 3);
    const QRectF inLabel(QPointF(0, 0), QSizeF(label->size()));
    QVERIFY2(inLabel.contains(drawn.extent()),
             qPrintable(QStringLiteral("drawn at %1,%2 to %3,%4 in a label of %5x%6")
                            .arg(drawn.extent().left())
                            .arg(drawn.extent().top())
                            .arg(drawn.extent().right())
                            .arg(drawn.extent().bottom())
                            .arg(label->width())
                            .arg(label->height())));
    if (shortened) {
        // One "…" means two parts, each of them more than 100 characters long and taken unchanged
        // from the whole sentence. The tooltip then has to hold all of it.
        const QStringList ends = shown.split(QChar(0x2026));
        QCOMPARE(ends.size(), 2);
        QVERIFY2(ends.at(0).size() > 100 && whole.startsWith(ends.at(0)), qPrintable(shown));
        QVERIFY2(ends.at(1).size() > 100 && whole.endsWith(ends.at(1)), qPrintable(shown));
        QCOMPARE(label->toolTip(), whole);
    } else {
        QCOMPARE(shown, whole);
        QVERIFY(label->toolTip().isEmpty());
    }

    // Under the message, above the button, all of it inside the window and the window on
    // the screen.
    const auto inWindow = [&d](const QWidget *w) { return QRect(w->mapTo(&d, QPoint()), w->size()); };
    QVERIFY(inWindow(label).top() >= inWindow(d.form()->pvErr_la_msg).bottom());
    QVERIFY(inWindow(label).bottom() < inWindow(button).top());
    QVERIFY(d.rect().contains(inWindow(label)));
    QVERIFY(d.rect().contains(inWindow(button)));
    QCOMPARE(d.form()->f_pvErr->geometry(), QRect(QPoint(0, 44), d.size()));
    QVERIFY(d.height() > 350);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(
        screen.contains(d.geometry()),
        qPrintable(QStringLiteral("%1x%2 at %3,%4").arg(d.width()).arg(d.height()).arg(d.x()).arg(d.y())));
    // The space has to be used before the text is shortened: the window may stay below the free
    // height by less than two lines.
    if (shortened) // as tall as the screen lets it be
        QVERIFY(d.height() > screen.height() - 2 * label->fontMetrics().lineSpacing());

    // A short reason, and a refusal page without one: the page as it was.
    d.setFailureCause(QStringLiteral("ffmpeg crashed"));
    d.processVideoMode(EditorFailed);
    QCOMPARE(d.size(), QSize(700, 350));
    QCOMPARE(button->geometry(), QRect(260, 230, 180, 43));
    QVERIFY(label->toolTip().isEmpty());
    d.setFailureCause(cause);
    d.processVideoMode(EditorFailed);
    QVERIFY(d.height() > 350);
    d.processVideoMode(EditorNoDiskSpace);
    QVERIFY(label->isHidden());
    QCOMPARE(d.size(), QSize(700, 350));
    QCOMPARE(button->geometry(), QRect(260, 230, 180, 43));
    d.close();
}

void TestFormDialog::finishedHandsBackTheFile()
{
    FormDialog d;
    d.initFormText();
    QSignalSpy handed(&d, &FormDialog::mediaFileTriggered);
    // The folder holds characters with a meaning in a URL: "#" starts a fragment, "?" a query, and
    // "%25" is the escape for "%". A path read as URL text would be cut short or altered, so the
    // result shows that it is treated as a local file name.
    const QString base = folder.path() + QStringLiteral("/a#b%25c?d");
    d.outputSettingMode(false, false);
    // The doubled slash is made single in the address that is handed over, unlike in the settings
    // record.
    d.form()->os_le->setText(base + QStringLiteral("//clip #1 %25.mov"));
    d.onSettingFinished();

    QElapsedTimer clock;
    clock.start();
    d.processVideoMode(EditorFinished);
    QCOMPARE(d.currentFrame(), FrameProcess);
    QCOMPARE(d.form()->pv_la_progress->text(), QStringLiteral("100%"));
    QCOMPARE(d.form()->pv_pd->value(), 100);
    QCOMPARE(d.form()->pv_la_msg->text(), QStringLiteral("Finished."));
    QVERIFY(!d.form()->pv_btn_ok->isHidden());
    QVERIFY(!d.form()->pv_btn_open->isHidden());
    QVERIFY(!d.form()->btn_close->isHidden());
    QVERIFY(d.form()->loading_icon->isHidden());
    QVERIFY(!d.form()->loading_icon->isRotating());

    // Nothing may be sent inside processVideoMode(): the file is handed over later, from the event
    // loop. The clock was started before that call, and at least 790 ms must have passed when the
    // signal arrives; the long limit of wait() only allows for a slow machine.
    QVERIFY(handed.isEmpty());
    QVERIFY(handed.wait(30000));
    QVERIFY2(clock.elapsed() >= 790, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(handed.size(), 1);
    // The first argument of the first emission, a list with one address.
    const auto urls = handed.first().first().value<QList<QUrl>>();
    const QString path = base + QStringLiteral("/clip #1 %25.mov");
    QCOMPARE(urls, QList<QUrl>{QUrl::fromLocalFile(path)});
    QCOMPARE(urls.first().toLocalFile(), path);
}

void TestFormDialog::progressReports()
{
    FormDialog d;
    d.onSettingFinished();
    d.onProgressChanged(42);
    QCOMPARE(d.form()->pv_la_progress->text(), QStringLiteral("42%"));
    QCOMPARE(d.form()->pv_pd->value(), 42);
    // The label repeats the number it is given, while the bar keeps its last value within 0 to
    // 100: after 42, both 150 and -3 leave it at 42.
    d.onProgressChanged(150);
    QCOMPARE(d.form()->pv_la_progress->text(), QStringLiteral("150%"));
    QCOMPARE(d.form()->pv_pd->value(), 42);
    d.onProgressChanged(-3);
    QCOMPARE(d.form()->pv_la_progress->text(), QStringLiteral("-3%"));
    QCOMPARE(d.form()->pv_pd->value(), 42);
    QCOMPARE(d.currentFrame(), FrameProcess);
}

void TestFormDialog::finishedPageButtons()
{
    FormDialog d;
    QStringList *log = record(d);
    d.onGetFolderName(folder.path());
    d.onSettingFinished();
    d.processVideoMode(EditorFinished);
    d.show();
    // Drops the settingFinished that the start has sent, so that only the two buttons are judged.
    log->clear();

    // Open Folder shows the output folder and the page stays.
    d.form()->pv_btn_open->click();
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(folder.path())});
    QVERIFY(d.isVisible());
    QCOMPARE(d.currentFrame(), FrameProcess);

    // The close button closes as OK does (view mode comes back).
    d.form()->btn_close->click();
    QVERIFY(!d.isVisible());
    // The finished file is handed over by a delayed signal that may or may not have come by now.
    // Taking it out makes the comparison independent of the time; what remains must be in this
    // order, completeFinished before closed.
    log->removeAll(QStringLiteral("mediaFileTriggered"));
    QCOMPARE(*log, (QStringList{"completeFinished", "closed"}));
}

void TestFormDialog::buttons_data()
{
    // A short word that buttons() turns into the operation for the page. "settings" has no branch
    // there because a new dialog already stands on that page.
    QTest::addColumn<QString>("page"); // the operation that prepares the page
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("signalsSent");

    const QStringList none;
    QTest::newRow("finished OK") << "finished"
                                 << "pv_btn_ok" << QStringList{"completeFinished", "closed"};
    // The finished page put away in any way is its OK: view mode comes back.
    QTest::newRow("finished close") << "finished"
                                    << "btn_close" << QStringList{"completeFinished", "closed"};
    // An empty list is a real expectation: the window goes away and sends nothing at all, not even
    // closed. The settings page and the cut warning behave like this with their buttons, while the
    // metadata, upload and body data prompts also send closed on a Cancel.
    QTest::newRow("settings cancel") << "settings"
                                     << "os_btn_cancel" << none;
    QTest::newRow("settings close") << "settings"
                                    << "btn_close" << none;
    QTest::newRow("leave yes") << "leave"
                               << "msLeave_btn_ok" << QStringList{"edit_cancel", "closed"};
    // Answering No sends leaveDeclined without closed, whereas Yes sends edit_cancel and then
    // closed.
    QTest::newRow("leave no") << "leave"
                              << "msLeave_btn_cancel" << QStringList{"leaveDeclined"};
    QTest::newRow("cut warning OK") << "cut"
                                    << "cutwarning_btn_ok" << none;
    QTest::newRow("cut warning cancel") << "cut"
                                        << "cutwarning_btn_cancel" << none;
    QTest::newRow("folder OK") << "folder"
                               << "selectedMetadataFolder_btn_ok"
                               << QStringList{"selectedSourceOkTriggered", "closed"};
    QTest::newRow("folder cancel") << "folder"
                                   << "selectedMetadataFolder_btn_cancel" << QStringList{"closed"};
    QTest::newRow("delete OK") << "delete"
                               << "deleteMetadataFile_btn_ok"
                               << QStringList{"deleteMetadataFileOkTriggered", "closed"};
    QTest::newRow("delete cancel") << "delete"
                                   << "deleteMetadataFile_btn_cancel" << QStringList{"closed"};
    QTest::newRow("upload OK") << "upload"
                               << "networkError_btn_ok" << QStringList{"networkErrorOkTriggered", "closed"};
    QTest::newRow("upload cancel") << "upload"
                                   << "networkError_btn_cancel"
                                   << QStringList{"networkErrorCancelTriggered", "closed"};
    QTest::newRow("body data cancel") << "body"
                                      << "bodydata_cancelBtn" << QStringList{"closed"};
    // Escape answers each question as its No or Cancel and the finished page as its OK;
    // pages without such a button are put away without a word.
    QTest::newRow("settings Escape") << "settings"
                                     << "Escape" << none;
    QTest::newRow("leave Escape") << "leave"
                                  << "Escape" << QStringList{"leaveDeclined"};
    QTest::newRow("cut warning Escape") << "cut"
                                        << "Escape" << none;
    QTest::newRow("folder Escape") << "folder"
                                   << "Escape" << QStringList{"closed"};
    QTest::newRow("delete Escape") << "delete"
                                   << "Escape" << QStringList{"closed"};
    QTest::newRow("upload Escape") << "upload"
                                   << "Escape" << QStringList{"networkErrorCancelTriggered", "closed"};
    QTest::newRow("body data Escape") << "body"
                                      << "Escape" << QStringList{"closed"};
    QTest::newRow("finished Escape") << "finished"
                                     << "Escape" << QStringList{"completeFinished", "closed"};
    QTest::newRow("processing Escape") << "processing"
                                       << "Escape" << none;
}

void TestFormDialog::buttons()
{
    QFETCH(QString, page);
    QFETCH(QString, button);
    QFETCH(QStringList, signalsSent);

    FormDialog d;
    d.initFormText();
    if (page == QLatin1String("finished") || page == QLatin1String("processing")) {
        d.onSettingFinished();
        if (page == QLatin1String("finished"))
            d.processVideoMode(EditorFinished);
    } else if (page == QLatin1String("leave")) {
        d.makeSureToLeave();
    } else if (page == QLatin1String("cut")) {
        d.cutWarningDialog();
    } else if (page == QLatin1String("folder")) {
        d.selectedMetadataFolderDialog();
    } else if (page == QLatin1String("delete")) {
        d.deleteMetadataFilesDialog();
    } else if (page == QLatin1String("upload")) {
        d.uploadNetworkErrorDialog(QNetworkReply::ConnectionRefusedError);
    } else if (page == QLatin1String("body")) {
        d.bodyDataDialog(30, 5, 9, 160, 1);
    }
    // Attached after the page is prepared, so the settingFinished of the finished and processing
    // pages is not in the log.
    QStringList *log = record(d);
    d.show();
    // A key press has to reach an active window, so the test waits for it to be exposed; click()
    // works on the button directly.
    if (button == QLatin1String("Escape")) {
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTest::keyClick(&d, Qt::Key_Escape);
    } else {
        child<QPushButton>(d, button)->click();
    }
    QVERIFY(!d.isVisible());
    QCOMPARE(*log, signalsSent);
}

// ---- style and texts -------------------------------------------------------------------

void TestFormDialog::englishTexts()
{
    FormDialog d;
    d.initFormText();
    // Pairs of a widget's name and its caption after initFormText(). os_cb_left has an empty
    // caption on purpose: the constructor hides that box.
    const QList<QPair<const char *, const char *>> expected = {
        {"os_la", "Audio & Data"},
        {"os_cb_removeAudio", "Remove the audio."},
        {"os_cb_removeGPS", "Remove the GPS and G-Sensor data."},
        {"os_la_2", "Combine Videos"},
        {"os_cb_right", "Picture in Picture"},
        {"os_cb_left", ""},
        {"os_la_3", "Choose Video Folder"},
        {"os_btn_open", "Select Folder"},
        {"pv_btn_ok", "OK"},
        {"os_btn_ok", "OK"},
        {"bodydata_okBtn", "OK"},
        {"pvErr_btn_retry", "OK"},
        {"os_btn_cancel", "Cancel"},
        {"networkError_btn_cancel", "Cancel"},
        {"pv_btn_open", "Open Folder"},
        {"msLeaver_la_msg", "You Haven't Output Your Video Yet,\nAre You Sure to Leave Without Saving?"},
        {"msLeave_btn_ok", "Yes"},
        {"msLeave_btn_cancel", "No"},
        {"cutwarning_tv", "The video length needs to more than the 1 second."},
        {"supportPrompt_comtent", "The Share function only supports the main video."},
        {"supportPrompt_checkbox_tv", "Don't show again."},
        // Untouched: the form's own texts.
        {"deleteMetadataFile_tv", "Are you sure to delete the files?"},
        {"selectedMetadataFolder_btn_ok", "OK"},
    };
    for (const auto &e : expected)
        QCOMPARE(textOf(d, QLatin1String(e.first)), QString::fromUtf8(e.second));

    // The title is not part of the table above because it changes with the page that is prepared.
    d.makeSureToLeave();
    QCOMPARE(d.form()->la_title->text(), QStringLiteral("Notice"));
    d.cutWarningDialog();
    QCOMPARE(d.form()->la_title->text(), QStringLiteral("Notice"));
}

void TestFormDialog::fonts_data()
{
    QTest::addColumn<int>("language");
    // Weights on the scale of Qt 5, where 50 is normal and 75 bold. Chinese texts are bold
    // wherever a widget follows the language.
    QTest::addColumn<int>("modeZeroWeight");
    QTest::newRow("English") << int(English) << 50;
    QTest::newRow("German") << int(German) << 50;
    QTest::newRow("Chinese") << int(Chinese) << 75;
}

void TestFormDialog::fonts()
{
    QFETCH(int, language);
    QFETCH(int, modeZeroWeight);
    VEXA_global::currentLang = Vexa_Language(language);
    LanguageTable::loadLanguage(language);

    FormDialog d;
    d.initFormText();
    struct Row {
        const char *name;
        int pixels;
        int weight; // 0: the language's weight
    };
    // A weight of 0 means that the widget follows the language; a number is fixed for all
    // languages, such as the bold progress figure and the normal path line. Sizes are in pixels
    // and do not change with the language.
    const Row rows[] = {
        {"la_title", 24, 0},
        {"os_la", 23, 0},
        {"supportPrompt_okbtn", 23, 0},
        {"deleteMetadataFile_btn_cancel", 23, 0},
        {"os_cb_removeGPS", 18, 0},
        {"supportPrompt_checkbox_tv", 18, 0},
        {"os_btn_open", 13, 0},
        {"pv_btn_ok", 21, 0},
        {"supportPrompt_comtent", 21, 0},
        {"pvErr_la_msg", 22, 0},
        {"pv_btn_open", 15, 0},
        {"pv_la_progress", 100, 75},
        {"pv_la_msg", 21, 75},
        {"os_le", 11, 50},
        {"selectedMetadataForder_tv", 11, 50},
    };
    for (const Row &row : rows) {
        const QFont font = child(d, QLatin1String(row.name))->font();
        QCOMPARE(font.pixelSize(), row.pixels);
        QCOMPARE(font.weight(), row.weight ? row.weight : modeZeroWeight);
        // The expected name goes through a QFont too, so both sides are read in the same way even
        // if the global string holds more than a family name.
        QCOMPARE(font.family(), QFont(VEXA_global::getGlobalFontString()).family());
    }
    // Not named by the text setup: the form's font.
    const QFont kept = d.form()->deleteMetadataFile_tv->font();
    // Set in points by the form, where the rows above are in pixels. This shows that
    // initFormText() leaves the widget alone.
    QCOMPARE(kept.pointSize(), 16);
    QCOMPARE(kept.weight(), 50);
    QCOMPARE(kept.family(), QStringLiteral("Arial"));
}

void TestFormDialog::styleIsTheSameForEveryIndex()
{
    // Maps each object name to its style sheet. Widgets that share a name, the nameless ones
    // included, fall on one key and the last one found counts, the same way for each dialog.
    const auto sheets = [](FormDialog &d) {
        QMap<QString, QString> map;
        for (QWidget *w : d.findChildren<QWidget *>())
            map.insert(w->objectName(), w->styleSheet());
        return map;
    };
    FormDialog reference;
    reference.initVexaPlayerStyle(ZENTROKStyle);
    const QMap<QString, QString> expected = sheets(reference);

    // Every picture the style names is in this edition's folder and loads.
    static const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
    // Counts the pictures checked. Without a lower limit the loop would also pass if the pattern
    // matched nothing or the sheets were empty.
    int pictures = 0;
    for (const QString &sheet : expected) {
        auto it = url.globalMatch(sheet);
        while (it.hasNext()) {
            const QString path = it.next().captured(1);
            if (path.startsWith(QLatin1String(":/image/check_")))
                continue; // the form's own check boxes (the prompt's box is restyled)
            QVERIFY2(path.startsWith(art), qPrintable(path));
            QVERIFY2(!artworkPath(path).isEmpty(), qPrintable(path));
            ++pictures;
        }
    }
    QVERIFY(pictures > 40);
    QCOMPARE(expected.value(QStringLiteral("os_btn_ok")),
             QStringLiteral("QPushButton{color: #ffffff; border-image:url(:/image/ZENTROKStyle/pw_button);}"
                            "QPushButton:pressed { border-image:url(:/image/ZENTROKStyle/pw_button02); }"));
    QCOMPARE(
        expected.value(QStringLiteral("os_le")),
        QStringLiteral(
            "QLineEdit{background:#00000000;color:#DCDDDD;border: 2px solid #DCDDDD;border-radius:6px}"));

    // Goes through each style number and expects the sheets of the reference. The number is still
    // remembered by currentStyle(), although the look does not depend on it.
    for (int style = 0; style < StyleCount; ++style) {
        FormDialog d;
        d.initVexaPlayerStyle(VexaPlayer_Style(style));
        QCOMPARE(sheets(d), expected);
        QCOMPARE(d.currentStyle(), VexaPlayer_Style(style));
        QCOMPARE(d.palette().color(QPalette::Inactive, QPalette::Window), QColor(Qt::black));
        QCOMPARE(d.form()->pv_pd->getBorderColor(), QColor(0xDC, 0xDD, 0xDD));
        QCOMPARE(d.form()->pv_pd->getProgressColor(), QColor(0x35, 0x3D, 0xF4));
        QCOMPARE(d.form()->pv_pd->getBorderThick(), 2);
        QCOMPARE(d.form()->pv_pd->getBorderSlope(), 10);
        QCOMPARE(d.form()->btn_close->size(), QSize(25, 25));
    }
}

// ---- body data -------------------------------------------------------------------------

void TestFormDialog::bodyDataNotSet()
{
    FormDialog d;
    d.initFormText();
    // The values that stand for "not set", in the order age, feet, inches, pounds, with 0 for no
    // gender chosen. The age field takes three digits and the weight field four, so 1000 and 10000
    // cannot be typed by a user. They leave the fields empty and come back unchanged on OK.
    d.bodyDataDialog(1000, 100, 100, 10000, 0);
    QCOMPARE(d.currentFrame(), FrameBodyData);
    QCOMPARE(d.form()->la_title->text(), QStringLiteral("Body Data"));
    for (QPlainTextEdit *edit : {d.form()->ageTextEdit, d.form()->heightftTextEdit,
                                 d.form()->heightinTextEdit, d.form()->weightTextEdit})
        QVERIFY(edit->toPlainText().isEmpty());
    QCOMPARE(d.form()->ageTextEdit->placeholderText(), QStringLiteral("- - -"));
    QCOMPARE(d.form()->weightTextEdit->placeholderText(), QStringLiteral("- - - -"));
    QVERIFY(d.form()->bmi_label->text().isEmpty());
    // startsWith() looks at the first rule of the sheet, the picture of the button at rest; the
    // rule for the pressed state comes after it.
    QVERIFY(d.form()->bodydata_maleBtn->styleSheet().startsWith(
        QStringLiteral("QPushButton { border-image:url(%1bodydata_MALE_unselect); }").arg(art)));
    QVERIFY(d.form()->bodydata_femaleBtn->styleSheet().startsWith(
        QStringLiteral("QPushButton { border-image:url(%1bodydata_FEMALE_unselect); }").arg(art)));

    // The pictures of the page load through their style sheets.
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const QPixmap caption = d.form()->height_tv->pixmap(Qt::ReturnByValue);
    QVERIFY(!caption.isNull());
    QCOMPARE(caption.size(), QSize(74, 16));
    QVERIFY(!d.form()->titleIcon->pixmap(Qt::ReturnByValue).isNull());

    QList<QList<int>> saved;
    QStringList *log = record(d);
    // The arguments are age, feet, inches, pounds and gender, the same order as in
    // bodyDataDialog().
    connect(&d, &FormDialog::saveBodyDataTriggered, this, [&saved](int a, int f, int i, int w, int g) {
        saved.append({a, f, i, w, g});
    });
    d.form()->bodydata_okBtn->click();
    QCOMPARE(saved, (QList<QList<int>>{{1000, 100, 100, 10000, 0}}));
    QCOMPARE(*log, QStringList({"saveBodyDataTriggered", "closed"}));
    QVERIFY(!d.isVisible());
}

void TestFormDialog::bodyDataGivenValues()
{
    FormDialog d;
    // Gender 2 selects the female button, as the check of its picture shows.
    d.bodyDataDialog(30, 5, 9, 160, 2);
    QCOMPARE(d.form()->ageTextEdit->toPlainText(), QStringLiteral("30"));
    QCOMPARE(d.form()->heightftTextEdit->toPlainText(), QStringLiteral("5"));
    QCOMPARE(d.form()->heightinTextEdit->toPlainText(), QStringLiteral("9"));
    QCOMPARE(d.form()->weightTextEdit->toPlainText(), QStringLiteral("160"));
    QCOMPARE(d.form()->bmi_label->text(), QStringLiteral("23.6"));
    QVERIFY(d.form()->bodydata_femaleBtn->styleSheet().startsWith(
        QStringLiteral("QPushButton { border-image:url(%1bodydata_FEMALE_selected); }").arg(art)));

    // Weight not set: no index, although both height parts are.
    FormDialog partial;
    partial.bodyDataDialog(30, 5, 9, 10000, 0);
    QVERIFY(partial.form()->bmi_label->text().isEmpty());
}

void TestFormDialog::bodyMassIndex_data()
{
    QTest::addColumn<QString>("feet");
    QTest::addColumn<QString>("inches");
    QTest::addColumn<QString>("pounds");
    QTest::addColumn<QString>("shown");
    QTest::newRow("5 ft 9 in, 160 lb") << "5"
                                       << "9"
                                       << "160"
                                       << "23.6";
    QTest::newRow("6 ft 0 in, 200 lb") << "6"
                                       << "0"
                                       << "200"
                                       << "27.1";
    QTest::newRow("0 ft is valid") << "0"
                                   << "60"
                                   << "150"
                                   << "29.3";
    QTest::newRow("no height") << "0"
                               << "0"
                               << "150"
                               << "";
    QTest::newRow("weight missing") << "5"
                                    << "9"
                                    << ""
                                    << "";
}

void TestFormDialog::bodyMassIndex()
{
    QFETCH(QString, feet);
    QFETCH(QString, inches);
    QFETCH(QString, pounds);
    QFETCH(QString, shown);
    FormDialog d;
    // Starts with nothing set, so the index has to come from the typed keys alone. Typing an empty
    // string sends no key, which leaves the weight unset in the last row.
    d.bodyDataDialog(1000, 100, 100, 10000, 0);
    QTest::keyClicks(d.form()->heightftTextEdit, feet);
    QTest::keyClicks(d.form()->heightinTextEdit, inches);
    QTest::keyClicks(d.form()->weightTextEdit, pounds);
    QCOMPARE(d.form()->bmi_label->text(), shown);
    // The age plays no part.
    QTest::keyClicks(d.form()->ageTextEdit, QStringLiteral("42"));
    QCOMPARE(d.form()->bmi_label->text(), shown);
}

void TestFormDialog::bodyDataInputFilters()
{
    FormDialog d;
    d.bodyDataDialog(1000, 100, 100, 10000, 0);
    QPlainTextEdit *age = d.form()->ageTextEdit;
    QPlainTextEdit *feet = d.form()->heightftTextEdit;
    QPlainTextEdit *inches = d.form()->heightinTextEdit;
    QPlainTextEdit *weight = d.form()->weightTextEdit;

    // A letter goes at once and the cursor stays where it was.
    QTest::keyClicks(age, QStringLiteral("12"));
    QTest::keyClicks(age, QStringLiteral("a"));
    QCOMPARE(age->toPlainText(), QStringLiteral("12"));
    QCOMPARE(age->textCursor().position(), 2);
    // Between the two digits: the letter typed there makes "1x2", is taken out again, and the
    // cursor goes back to 1 and not to the end.
    setCursor(age, 1);
    QTest::keyClicks(age, QStringLiteral("x"));
    QCOMPARE(age->toPlainText(), QStringLiteral("12"));
    QCOMPARE(age->textCursor().position(), 1);

    // A fourth digit of the age is the one removed.
    setCursor(age, 2);
    QTest::keyClicks(age, QStringLiteral("3"));
    // With the cursor after the 1, typing 9 makes "1923", one digit too many. The new digit goes
    // and not the last one, so "123" remains with the cursor at 1.
    setCursor(age, 1);
    QTest::keyClicks(age, QStringLiteral("9"));
    QCOMPARE(age->toPlainText(), QStringLiteral("123"));
    QCOMPARE(age->textCursor().position(), 1);

    // Pasting five digits into the empty weight leaves four.
    weight->insertPlainText(QStringLiteral("12345"));
    QCOMPARE(weight->toPlainText(), QStringLiteral("1234"));
    QCOMPARE(weight->textCursor().position(), 4);
    // Pasted at the start, the surplus still goes and nothing loops.
    setCursor(weight, 0);
    // The text becomes "91234" with the cursor behind the 9. Removing the character before the
    // cursor restores "1234".
    weight->insertPlainText(QStringLiteral("9"));
    QCOMPARE(weight->toPlainText(), QStringLiteral("1234"));
    d.bodyDataDialog(1000, 100, 100, 12345, 0); // a stored value longer than the field
    // Five stored digits and one more make six, two above the limit, so a single removal is not
    // enough. The check asks for the length and leaves open which digits remain.
    setCursor(weight, 0);
    weight->insertPlainText(QStringLiteral("7"));
    QCOMPARE(weight->toPlainText().size(), 4);

    // Emptying the age empties the index; the next height or weight change shows it again.
    weight->setPlainText(QStringLiteral("160"));
    QTest::keyClicks(age, QStringLiteral("35"));
    QTest::keyClicks(feet, QStringLiteral("5"));
    QTest::keyClicks(inches, QStringLiteral("9"));
    QCOMPARE(d.form()->bmi_label->text(), QStringLiteral("23.6"));
    age->setPlainText(QString());
    QVERIFY(d.form()->bmi_label->text().isEmpty());
    // With the inches deleted the index stays empty for another reason, a missing height. Typing
    // the 9 again is a height change, which brings the index back although the age is still empty.
    QTest::keyClick(inches, Qt::Key_Backspace);
    QVERIFY(d.form()->bmi_label->text().isEmpty()); // inches now not set
    QTest::keyClicks(inches, QStringLiteral("9"));
    QCOMPARE(d.form()->bmi_label->text(), QStringLiteral("23.6"));

    // A pasted letter before a digit stays, and the stored value with it.
    QTest::keyClicks(age, QStringLiteral("7"));
    setCursor(age, 0);
    // The cursor ends up behind the 1, so the character before it is a digit and the letter is not
    // noticed; "a17" is three characters long and stays. The stored age remains 7, and OK below
    // sends that 7 and not what the field shows.
    age->insertPlainText(QStringLiteral("a1"));
    QCOMPARE(age->toPlainText(), QStringLiteral("a17"));
    QCOMPARE(d.form()->bmi_label->text(), QStringLiteral("23.6"));

    QList<QList<int>> saved;
    connect(&d, &FormDialog::saveBodyDataTriggered, this, [&saved](int a, int f, int i, int w, int g) {
        saved.append({a, f, i, w, g});
    });
    d.form()->bodydata_okBtn->click();
    QCOMPARE(saved, (QList<QList<int>>{{7, 5, 9, 160, 0}}));
}

void TestFormDialog::bodyDataGender()
{
    FormDialog d;
    d.bodyDataDialog(1000, 100, 100, 10000, 0);
    // Picks the file name out of the first rule of the sheet, the button at rest: a path ending in
    // "/bodydata_MALE_selected" gives "bodydata_MALE_selected". A sheet in another form gives an
    // empty string and fails the comparison.
    const auto normal = [&d](QPushButton *b) {
        static const QRegularExpression first(
            QStringLiteral("^QPushButton \\{ border-image:url\\([^)]*/([^/)]+)\\)"));
        return first.match(b->styleSheet()).captured(1);
    };
    // The two buttons exclude each other: selecting one has to change the picture of the other as
    // well.
    d.form()->bodydata_maleBtn->click();
    QCOMPARE(normal(d.form()->bodydata_maleBtn), QStringLiteral("bodydata_MALE_selected"));
    QCOMPARE(normal(d.form()->bodydata_femaleBtn), QStringLiteral("bodydata_FEMALE_unselect"));
    d.form()->bodydata_femaleBtn->click();
    QCOMPARE(normal(d.form()->bodydata_maleBtn), QStringLiteral("bodydata_MALE_unselect"));
    QCOMPARE(normal(d.form()->bodydata_femaleBtn), QStringLiteral("bodydata_FEMALE_selected"));
    QVERIFY(d.form()->bodydata_femaleBtn->styleSheet().contains(
        QStringLiteral("QPushButton:pressed { border-image:url(%1bodydata_FEMALE_selected); }").arg(art)));

    QList<int> genders;
    connect(&d, &FormDialog::saveBodyDataTriggered, this,
            [&genders](int, int, int, int, int g) { genders.append(g); });
    d.form()->bodydata_okBtn->click();
    QCOMPARE(genders, QList<int>{2});
}

void TestFormDialog::bodyDataPreparedTwice()
{
    FormDialog d;
    d.bodyDataDialog(40, 6, 0, 200, 1);
    // Preparing the page again must not add to it: there are still three row backgrounds and not
    // six, and a click on OK saves once. A second set of connections would show as a doubled
    // signal in the log.
    d.bodyDataDialog(41, 6, 0, 200, 1);
    QCOMPARE(d.form()->bmi_label->text(), QStringLiteral("27.1"));
    QCOMPARE(d.findChildren<QLabel *>(QStringLiteral("rowBackground")).size(), 3);
    QStringList *log = record(d);
    d.show();
    d.form()->bodydata_okBtn->click();
    QCOMPARE(*log, QStringList({"saveBodyDataTriggered", "closed"}));
}

// ---- prompts ---------------------------------------------------------------------------

void TestFormDialog::promptMessages_data()
{
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<FrameName_e>("frame");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("message");

    QTest::newRow("folder")
        << "folder" << FrameMetadataFolder << "selectedMetadataForder_tv"
        << "We can't find any file in your computer/storage,\nplease select the folder by "
           "manual.\nPress the OK button to select the folder.";
    QTest::newRow("delete") << "delete" << FrameDeleteMetadata << "deleteMetadataFile_tv"
                            << "Are you sure to delete the files?";
    // The prompt shows the number of the network error as it is, here 3, between the translated
    // lines.
    QTest::newRow("upload error 3")
        << "upload" << FrameNetworkError << "networkError_tv"
        << "Upload failed, please check your internet connection. \nError:3\nOK: Back to "
           "the first page.\nCancel: Exit the share mode.";
    // The number after the blank is the argument for supportPromptDialog(): 0 asks about sharing
    // and 7 about editing.
    QTest::newRow("share only main") << "support 0" << FrameSupportPrompt << "supportPrompt_comtent"
                                     << "The Share function only supports the main video.";
    QTest::newRow("edit only main") << "support 7" << FrameSupportPrompt << "supportPrompt_comtent"
                                    << "The Edit function only supports the main video.";
}

void TestFormDialog::promptMessages()
{
    QFETCH(QString, prompt);
    QFETCH(FrameName_e, frame);
    QFETCH(QString, label);
    QFETCH(QString, message);

    FormDialog d;
    d.initFormText();
    if (prompt == QLatin1String("folder"))
        d.selectedMetadataFolderDialog();
    else if (prompt == QLatin1String("delete"))
        d.deleteMetadataFilesDialog();
    else if (prompt == QLatin1String("upload"))
        d.uploadNetworkErrorDialog(QNetworkReply::NetworkError(3));
    else
        d.supportPromptDialog(prompt.section(QLatin1Char(' '), 1).toInt());
    QCOMPARE(d.currentFrame(), frame);
    QCOMPARE(d.form()->la_title->text(), QStringLiteral("Notice"));
    QCOMPARE(textOf(d, label), message);
    QCOMPARE(d.size(), QSize(700, 350));
    QVERIFY(d.form()->btn_close->isHidden());
    QVERIFY(!d.isVisible()); // the caller shows it
}

void TestFormDialog::quotesInTranslatedCellsNeverShow()
{
    // The cell holds quotes at both ends and one inside, and each of them must go: "xy" is left.
    // Seven cells are replaced, three for the folder prompt, one for the deletion and three for
    // the upload. The table is shared, and init() loads it again for the next test.
    for (int n : {19, 20, 21, 22, 23, 24, 25})
        VEXA_global::Editdialog_List[n] = QStringLiteral("\"x\"y\"");
    FormDialog d;
    d.selectedMetadataFolderDialog();
    QCOMPARE(d.form()->selectedMetadataForder_tv->text(), QStringLiteral("xy\nxy\nxy"));
    d.deleteMetadataFilesDialog();
    QCOMPARE(d.form()->deleteMetadataFile_tv->text(), QStringLiteral("xy"));
    d.uploadNetworkErrorDialog(QNetworkReply::TimeoutError);
    // The timeout error has the number 4, which stands between the first cell and the other two.
    QCOMPARE(d.form()->networkError_tv->text(), QStringLiteral("xy\nError:4\nxy\nxy"));
}

void TestFormDialog::supportPromptFlag()
{
    // Ticked: the flag is set, and the share follows once the window is closed.
    {
        FormDialog d;
        d.initFormText();
        d.supportPromptDialog(0);
        d.show();
        // Starts as true, so the check fails both when the signal comes while the window is still
        // open and when it does not come at all.
        bool visibleAtSignal = true;
        connect(&d, &FormDialog::clickSupportPrompt, this, [&] { visibleAtSignal = d.isVisible(); });
        QStringList *log = record(d);
        d.form()->supportPrompt_checkbox_tv->setChecked(true);
        d.form()->supportPrompt_okbtn->click();
        QCOMPARE(*log, QStringList{"clickSupportPrompt"});
        QVERIFY(!visibleAtSignal);
        QVERIFY(VEXA_global::isIgnoreSupportPrompt);
    }
    // The first half has set the flag; it is cleared so that the second half, with the box not
    // ticked, can show that OK alone leaves it false.
    VEXA_global::isIgnoreSupportPrompt = false;
    {
        FormDialog d;
        d.supportPromptDialog(0);
        d.show();
        QStringList *log = record(d);
        d.form()->supportPrompt_okbtn->click();
        QCOMPARE(*log, QStringList{"clickSupportPrompt"});
        QVERIFY(!VEXA_global::isIgnoreSupportPrompt);
    }
}

void TestFormDialog::escapeHidesWithoutSignals()
{
    FormDialog d;
    d.supportPromptDialog(0);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QStringList *log = record(d);
    // Ticked but not confirmed: the flag is written by OK, so Escape leaves it false. The box
    // itself keeps the tick and still has it when the prompt is prepared again.
    d.form()->supportPrompt_checkbox_tv->setChecked(true);
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    QVERIFY(log->isEmpty());
    QVERIFY(!VEXA_global::isIgnoreSupportPrompt);
    d.supportPromptDialog(0);
    QVERIFY(d.form()->supportPrompt_checkbox_tv->isChecked());

    // The processing page, which has no button, is left the same way.
    d.onSettingFinished();
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    // The one entry comes from onSettingFinished() just above; Escape on the processing page adds
    // nothing, neither a cancel nor closed.
    QCOMPARE(*log, QStringList{"settingFinished"});
}

void TestFormDialog::tripDataButtonsKeepFormCaptions()
{
    VEXA_global::currentLang = German;
    LanguageTable::loadLanguage(German);
    FormDialog d;
    d.initFormText();
    // The captions of these buttons come from the form and not from the language table, so they
    // stay English in German. The two checks after them show that German was in fact loaded for
    // the buttons that initFormText() does set.
    QCOMPARE(d.form()->selectedMetadataFolder_btn_ok->text(), QStringLiteral("OK"));
    QCOMPARE(d.form()->selectedMetadataFolder_btn_cancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(d.form()->deleteMetadataFile_btn_cancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(d.form()->networkError_btn_cancel->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(d.form()->msLeave_btn_ok->text(), QStringLiteral("Ja"));
}

// Creates a full QApplication, which widgets need; QTEST_GUILESS_MAIN would not be enough for this
// dialog.
QTEST_MAIN(TestFormDialog)
#include "tst_formdialog.moc"
