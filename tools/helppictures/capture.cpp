/*
 * Drives the real main window through its widgets and signals and grabs pictures of it, each with
 * named rectangles that tell where its parts lie. start() must succeed first; capture() then runs
 * once per language, switching the window and taking the file browser, main window, selected rows,
 * share menu and edit mode in turn. The first run also loads the card's files and starts playback,
 * which later languages reuse. Before the main pictures both players are paused and sought to one
 * fixed moment, so the languages match. Waiting is done by running the event loop until a
 * condition holds or time runs out, and failures leave a sentence in `problem`.
 */
#include "capture.h"

#include "dashcam.h"
#include "filedialog_c.h"
#include "formcontrol.h"
#include "formcontrolsecond.h"
#include "formlist.h"
#include "formmap.h"
#include "mainwindow.h"
#include "mainwindow_form.h"
#include "media/player.h"
#include "sliderstyle.h"
#include "vexa_global.h"
#include "videowidget.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// Where the pictures stop the film: the same moment in every language.
const int pausePosition = 2000; // 0:20, in units of 10 ms

// Drops the mnemonic marks of menu and button texts, so "&File" becomes "File". A doubled mark,
// which Qt shows as one ampersand, vanishes as well.
QString plain(QString text)
{
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

// Null rectangles, which stand for hidden or missing widgets here, do not stretch the result. An
// empty list gives a null rectangle.
QRectF unite(const QList<QRectF> &rects)
{
    QRectF all;
    for (const QRectF &r : rects)
        all = all.isNull() ? r : all.united(r);
    return all;
}

// Qt expects a move to name no changed button and to carry the pressed ones in `held`, while a
// release names the left button with nothing held any more. The event is delivered directly, so
// the widget has handled it on return.
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &local, Qt::MouseButtons held)
{
    const QPointF screen = target->mapToGlobal(local);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, local, screen, button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A drag on a widget from one point to another, as a hand does it.
void drag(QWidget *target, const QPoint &from, const QPoint &to)
{
    sendMouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // The range slider moves its markers when it paints, so it paints after
    // every step of the hand.
    const int steps = 12;
    // Multiplying before dividing makes the twelfth step land exactly on `to`, so the release
    // happens where the last move ended.
    for (int i = 1; i <= steps; ++i) {
        sendMouse(target, QEvent::MouseMove, from + (to - from) * i / steps, Qt::LeftButton);
        target->repaint();
        QCoreApplication::processEvents();
    }
    sendMouse(target, QEvent::MouseButtonRelease, to, Qt::NoButton);
    target->repaint();
    QCoreApplication::processEvents();
}

// On equal row counts the first one found wins; null when the parent holds no table.
QTableWidget *largestTable(QWidget *parent)
{
    QTableWidget *best = nullptr;
    for (QTableWidget *t : parent->findChildren<QTableWidget *>())
        if (!best || t->rowCount() > best->rowCount())
            best = t;
    return best;
}

// Both texts are compared without mnemonic marks. The text must be in the window's current
// language, or the result is null.
QPushButton *buttonWithText(QWidget *parent, const QString &text)
{
    for (QPushButton *b : parent->findChildren<QPushButton *>())
        if (plain(b->text()) == plain(text))
            return b;
    return nullptr;
}

} // namespace

// Tests the condition before the clock, so a condition that already holds returns true at once
// without handling any events. The tests and the callbacks they wait for run on this thread,
// inside processEvents(). The time limit can be overrun a little, by one round of events and the
// short sleep.
bool waitUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// The condition never holds, so this runs the event loop for the whole time.
void pumpEvents(int ms)
{
    waitUntil([] { return false; }, ms);
}

// An unknown name gives a warning and a null rectangle. A widget that was hidden when grabbed is
// stored under its name with a null rectangle, so it gives no warning.
QRectF Shot::mark(const QString &name) const
{
    if (!marks.contains(name))
        qWarning("helppictures: no place named %s", qPrintable(name));
    return marks.value(name);
}

Shot Shot::cropped(const QRectF &area) const
{
    Shot part;
    // Rounds outwards to whole pixels, then clips to the picture. Marks move by the clipped
    // corner: cropping at (100, 50) turns a mark at (120, 80) into (20, 30). Marks outside the
    // crop are kept, with places outside the new picture.
    const QRect r = area.toAlignedRect().intersected(image.rect());
    part.image = image.copy(r);
    for (auto it = marks.constBegin(); it != marks.constEnd(); ++it)
        part.marks.insert(it.key(), it.value().translated(-r.topLeft()));
    return part;
}

HelpCapture::HelpCapture(const QString &card, const QString &work) : cardFolder(card), workFolder(work) {}

HelpCapture::~HelpCapture()
{
    // The event loop runs on for a moment so that what the window's teardown has queued is still
    // handled.
    delete window;
    pumpEvents(200);
}

bool HelpCapture::start()
{
    MainWindow::Services services;
    // The map page draws through the pictures' own stand-in of the map
    // service's script (mapdraw.js), since the service cannot be reached here.
    services.mapLoader =
        QUrl(QStringLiteral("qrc:/helppictures/mapdraw.js?key=&libraries=drawing&callback=initialize"));
    services.settingsFolder = workFolder + QStringLiteral("/settings");
    // Removed before the window is made, so settings kept from an earlier run cannot change the
    // pictures.
    QDir(services.settingsFolder).removeRecursively();
    window = new MainWindow(services, nullptr);
    bool loaded = false;
    // Connected before any events are handled after construction, so the end of the load cannot be
    // missed; the wait below is what lets it arrive.
    QObject::connect(window->mapPanel()->webView, &QWebEngineView::loadFinished,
                     [&loaded] { loaded = true; });
    window->show();
    if (!waitUntil([&loaded] { return loaded; }, 60000)) {
        problem = QStringLiteral("the map page did not load");
        return false;
    }
    pumpEvents(500);
    return true;
}

// Gives coordinates relative to the main window's corner, which are those of a picture made by
// grabbing that window.
QRectF HelpCapture::inWindow(const QWidget *widget) const
{
    return QRectF(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// The order matters: the browser opened for the first picture is the one through which the files
// are added, and playback must exist before the film can be held. Edit mode comes last because it
// moves the film; the next language seeks back.
bool HelpCapture::capture(int lang, Captures &out)
{
    // The position in this list is the language number and must match the numbering of
    // VEXA_global::currentLang, with which it is compared below.
    const QList<QAction *> languages = {
        window->form()->actionEnglish,    window->form()->actionGerman,  window->form()->actionFrench,
        window->form()->actionNederlands, window->form()->actionItalian, window->form()->actionSpanish,
        window->form()->actionPortuguese, window->form()->actionRussia,  window->form()->actionPolish,
        window->form()->actionCzech,      window->form()->actionRomania};
    if (lang < 0 || lang >= languages.size()) {
        problem = QStringLiteral("no language %1").arg(lang);
        return false;
    }
    // Without this test the language already shown would be triggered again for nothing.
    if (VEXA_global::currentLang != lang) {
        languages.at(lang)->trigger();
        pumpEvents(300);
    }

    out.browser = grabBrowser();
    // Done for the first language only. The flag is set after both steps succeed, and it also
    // tells grabBrowser() whether to close its dialog.
    if (!filesAdded) {
        if (!addCardFiles() || !showPlayback())
            return false;
        filesAdded = true;
    }
    holdAtPausePosition();
    out.main = grabMain();
    out.grouped = grabGrouped();
    out.shareMenu = grabShareMenu();
    out.edit = grabEditMode();
    // A null picture is how grabEditMode() reports failure; it has set `problem` by then.
    if (out.edit.image.isNull())
        return false;

    const Ui_MainWindow *ui = window->form();
    // The words are read from the live window and the language lists after the switch, so they are
    // spelled as in the pictures. Entries of the lists are picked by position, so a change in
    // their order has to be followed here.
    out.words.insert(QStringLiteral("menuFile"), plain(ui->menuFile->title()));
    out.words.insert(QStringLiteral("addVideo"), plain(ui->actionAdd_Video->text()));
    out.words.insert(QStringLiteral("menuEdit"), plain(ui->menuEdit->title()));
    out.words.insert(QStringLiteral("editVideo"), plain(ui->actionEdit_Video->text()));
    out.words.insert(QStringLiteral("menuShare"), plain(ui->menuShare->title()));
    out.words.insert(QStringLiteral("shareVideos"), plain(ui->actionShare_Videos->text()));
    out.words.insert(QStringLiteral("menuSetup"), plain(ui->menuSetup->title()));
    out.words.insert(QStringLiteral("add"), plain(VEXA_global::List_List.value(1)));
    out.words.insert(QStringLiteral("group"), plain(VEXA_global::List_List.value(3)));
    out.words.insert(QStringLiteral("ungroup"), plain(VEXA_global::List_List.value(4)));
    out.words.insert(QStringLiteral("open"), plain(VEXA_global::FileDialog_List.value(5)));
    for (int k = 1; k <= 5; ++k)
        out.words.insert(QStringLiteral("faq%1").arg(k),
                         VEXA_global::getLanguageString(VEXA_global::FAQ_List.value(k)));
    // Maps four list entries to step1 to step4, so step2 takes entry 11. An index beyond the list
    // gives an empty text.
    const int steps[] = {6, 11, 13, 15};
    for (int i = 0; i < 4; ++i)
        out.words.insert(QStringLiteral("step%1").arg(i + 1),
                         plain(VEXA_global::Sharevideos_List.value(steps[i])));
    return true;
}

Shot HelpCapture::grabBrowser()
{
    // The browser opens where files were last chosen: the card's folder.
    VEXA_global::curOpenForderLoacation = cardFolder + QStringLiteral("/DCIM/Movie");
    window->playlist()->addFileButton()->click();
    pumpEvents(300);
    FileDialog_C *browser = window->addFileDialog();
    Shot shot;
    // Returns an empty shot; in the first language addCardFiles() then finds no dialog either and
    // reports the problem.
    if (!browser)
        return shot;
    // The morning drive's four files, selected as a driver would pick them.
    QTableWidget *files = browser->findChild<QTableWidget *>(QStringLiteral("diskFileList"));
    // In multi-selection mode each selectRow() adds to the selection instead of replacing it, so
    // rows 0 to 3 end up selected together. With fewer than four rows nothing is selected.
    if (files && files->rowCount() >= 4) {
        files->clearSelection();
        files->setSelectionMode(QAbstractItemView::MultiSelection);
        for (int row = 0; row < 4; ++row)
            files->selectRow(row);
        files->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    pumpEvents(100);
    shot.image = browser->grab().toImage();
    // Places are relative to the dialog, not the main window, because the picture shows the dialog
    // alone. A missing widget gives a null rectangle.
    const auto place = [browser](const char *name) {
        const QWidget *w = browser->findChild<QWidget *>(QLatin1String(name));
        return w ? QRectF(w->mapTo(browser, QPoint(0, 0)), w->size()) : QRectF();
    };
    shot.marks.insert(QStringLiteral("places"), place("diskDirList"));
    shot.marks.insert(QStringLiteral("files"), place("diskFileList"));
    shot.marks.insert(QStringLiteral("open"), place("open_btn"));
    shot.marks.insert(QStringLiteral("path"), place("DirPath"));
    // In the first language the dialog stays open, since addCardFiles() still sends the files
    // through it and closes it then.
    if (filesAdded)
        browser->close();
    return shot;
}

bool HelpCapture::addCardFiles()
{
    FileDialog_C *browser = window->addFileDialog();
    if (!browser) {
        problem = QStringLiteral("the Add button opened no browser");
        return false;
    }
    QList<QUrl> urls;
    // Sorted by name, which puts the recordings in order of time with front before rear. The list
    // is read from the folder, so it does not depend on the rows selected for the picture.
    const QDir movie(cardFolder + QStringLiteral("/DCIM/Movie"));
    for (const QString &name : movie.entryList({QStringLiteral("*.MP4")}, QDir::Files, QDir::Name))
        urls << QUrl::fromLocalFile(movie.filePath(name));
    // Emits the dialog's own signal with the whole list, in place of a click on its open button.
    emit browser->openFileList(urls);
    browser->close();
    // Expects a playlist that was empty before, as the total must equal the number sent. With no
    // matching files 0 equals 0 and the wait ends at once; showPlayback() then fails on the
    // missing rows.
    if (!waitUntil([this, &urls] { return window->playlist()->getListTotal() == urls.size(); }, 60000)) {
        problem = QStringLiteral("the card's files did not reach the playlist");
        return false;
    }
    return true;
}

bool HelpCapture::showPlayback()
{
    // Two pictures: the rear camera in the inset.
    emit window->secondControlBar()->displayModeChange();
    QTableWidget *table = largestTable(window->playlist());
    if (!table || table->rowCount() == 0) {
        problem = QStringLiteral("no playlist rows");
        return false;
    }
    table->scrollToTop();
    Dashcam *front = window->mainDashcam();
    Dashcam *rear = window->secondDashcam();
    // Both players start on the double click. Where the rear one has not
    // started (its file still loading), the double click is repeated, as a
    // driver would do.
    bool started = false;
    // At most four tries. A front player that does not start within 30 seconds ends the run, while
    // a rear one that misses its 8 seconds leads to another try.
    for (int attempt = 0; attempt < 4 && !started; ++attempt) {
        emit table->cellDoubleClicked(0, FormList::FileColumn);
        if (!waitUntil([front] { return front->isPlay(); }, 30000)) {
            problem = QStringLiteral("the first file did not start playing");
            return false;
        }
        started = waitUntil([rear] { return rear->isPlay(); }, 8000);
        if (!started) {
            qInfo("helppictures: the rear file did not start (attempt %d)", attempt + 1);
            // Stops playback and releases the rear player's media, so that the next double click
            // starts from a stopped state.
            emit window->transportBar()->stop();
            rear->releaseMedia();
            pumpEvents(1000);
        }
    }
    if (!started) {
        problem = QStringLiteral("the rear file did not start playing");
        return false;
    }
    // Lets the film run for a while before it is first paused and sought.
    pumpEvents(2500);
    table->scrollToTop();
    return true;
}

void HelpCapture::holdAtPausePosition()
{
    // The same moment in every picture: paused, then a seek of both players
    // (edit mode and its range leave the film elsewhere).
    Dashcam *front = window->mainDashcam();
    Dashcam *rear = window->secondDashcam();
    // Pausing is skipped when neither player runs, as can be the case after an earlier picture.
    if (front->isPlay() || rear->isPlay()) {
        emit window->transportBar()->pause();
        pumpEvents(500);
    }
    // Back to the start first: the players report the telemetry of a new
    // second only when the film moves forward, so every language's pictures
    // show the same second, whatever the previous picture left.
    const QLabel *shown = window->form()->la_VideoCurrentTime;
    // Positions are in units of 10 ms while the media players report milliseconds, hence the
    // factor: 2000 must arrive at 20000 ms, less than 100 ms off. The label has to match too,
    // since it shows that the window has caught up with the players.
    const auto seekTo = [&](int position, const QString &label) {
        front->setPosition(position);
        rear->setPosition(position);
        const auto there = [position](Dashcam *cam) {
            return qAbs(cam->mediaPlayer()->position() - qint64(position) * 10) < 100;
        };
        // Running out of time gives a warning and the capture goes on with the film where it is.
        if (!waitUntil([&] { return shown->text() == label && there(front) && there(rear); }, 10000))
            qWarning("helppictures: the film did not reach %s (front %lld ms, rear %lld ms)",
                     qPrintable(label), qint64(front->mediaPlayer()->position()),
                     qint64(rear->mediaPlayer()->position()));
        waitForMap();
    };
    // Twice: the first seeks after playback land a few frames late.
    for (int round = 0; round < 2; ++round) {
        seekTo(0, QStringLiteral("00:00"));
        // 2000 / 100 = 20 makes the label "00:20". The minutes are fixed text, so the pause
        // position must stay below one minute.
        seekTo(pausePosition, QStringLiteral("00:%1").arg(pausePosition / 100, 2, 10, QLatin1Char('0')));
    }
    if (QTableWidget *table = largestTable(window->playlist()))
        table->scrollToTop();
}

QHash<QString, QRectF> HelpCapture::mapMarks()
{
    QHash<QString, QRectF> marks;
    QWebEngineView *view = window->mapPanel()->webView;
    bool done = false;
    QVariant value;
    // The script's result arrives later through the event loop, so the wait below is needed before
    // the value is read. A page without the function answers with an empty object, which gives no
    // marks.
    view->page()->runJavaScript(
        QStringLiteral("JSON.stringify(window.helpPictureMarks ? helpPictureMarks() : {})"),
        [&done, &value](const QVariant &v) {
            value = v;
            done = true;
        });
    waitUntil([&done] { return done; }, 10000);
    const QJsonObject object = QJsonDocument::fromJson(value.toString().toUtf8()).object();
    const QRectF page = inWindow(view);
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QJsonObject p = it.value().toObject();
        // Turns each point into a 2 by 2 rectangle centred on it, in window coordinates: with the
        // page at (600, 80), the point (100, 50) becomes the rectangle from (699, 129). The prefix
        // keeps these names apart from the widgets' marks.
        marks.insert(QStringLiteral("map.") + it.key(),
                     QRectF(page.x() + p.value(QStringLiteral("x")).toDouble() - 1,
                            page.y() + p.value(QStringLiteral("y")).toDouble() - 1, 2, 2));
    }
    return marks;
}

QHash<QString, QRectF> HelpCapture::waitForMap()
{
    // The map page moves its arrow over a second and draws on its own
    // schedule: wait until its marks stand still.
    QHash<QString, QRectF> map = mapMarks();
    // Two equal readings half a second apart count as standing still. After 20 rounds, at least
    // ten seconds, the last reading is used even if the map still moves.
    for (int i = 0; i < 20; ++i) {
        pumpEvents(500);
        const QHash<QString, QRectF> again = mapMarks();
        if (again == map)
            break;
        map = again;
    }
    pumpEvents(300);
    return map;
}

Shot HelpCapture::grabMain()
{
    // Grabbed once the map stands still, so that its marks match the picture.
    const QHash<QString, QRectF> map = waitForMap();
    Shot shot;
    shot.image = window->grab().toImage();
    // A missing or hidden widget gets a null rectangle, so its name still exists among the marks.
    const auto named = [this](const QString &name) -> QRectF {
        const QWidget *w = window->findChild<QWidget *>(name);
        return w && w->isVisible() ? inWindow(w) : QRectF();
    };
    for (const char *name : {"btn_stop",
                             "btn_previous",
                             "btn_step_p",
                             "btn_paly",
                             "btn_step_n",
                             "btn_next",
                             "btn_pip",
                             "btn_fullscreen",
                             "btn_audio",
                             "sli_audio",
                             "sli_zoom",
                             "btn_share",
                             "btn_cut",
                             "btn_displayModeChange",
                             "btn_pic",
                             "playSlider",
                             "label_quickplay",
                             "speedLabel",
                             "label_time_tv",
                             "label_longitude_data",
                             "label_compass_tv",
                             "label_speed_max_data",
                             "la_VideoCurrentTime"})
        shot.marks.insert(QLatin1String(name), named(QLatin1String(name)));
    // Spans from the slowest to the fastest speed button, so the buttons between them need no
    // listing.
    shot.marks.insert(QStringLiteral("speedButtons"),
                      unite({named(QStringLiteral("btn_025x")), named(QStringLiteral("btn_4x"))}));
    const QRectF slider = named(QStringLiteral("playSlider"));
    // A narrow strip from 72 to 78 percent of the slider's width: a slider at x 100 that is 500
    // wide gives x 460 and width 30.
    shot.marks.insert(QStringLiteral("sliderEnd"), QRectF(slider.left() + slider.width() * 0.72, slider.top(),
                                                          slider.width() * 0.06, slider.height()));
    shot.marks.insert(QStringLiteral("transport"),
                      unite({named(QStringLiteral("btn_stop")), named(QStringLiteral("btn_fullscreen"))}));
    shot.marks.insert(QStringLiteral("map"), inWindow(window->mapPanel()));
    shot.marks.insert(QStringLiteral("dataPanel"), named(QStringLiteral("FormShowData")));
    shot.marks.insert(QStringLiteral("gsensor"), named(QStringLiteral("FormGSensorView")));
    shot.marks.insert(QStringLiteral("playlist"), inWindow(window->playlist()));
    // The viewport leaves out the table's headers, so the mark covers just the area of the rows.
    shot.marks.insert(QStringLiteral("rows"), inWindow(largestTable(window->playlist())->viewport()));
    shot.marks.insert(QStringLiteral("add"), inWindow(window->playlist()->addFileButton()));
    // Found by its text in the current language; when no button matches, the mark is left out and
    // asking for it later gives a warning.
    if (QPushButton *group = buttonWithText(window->playlist(), VEXA_global::List_List.value(3)))
        shot.marks.insert(QStringLiteral("group"), inWindow(group));
    shot.marks.insert(QStringLiteral("ungroup"), inWindow(window->playlist()->ungroupFileButton()));
    shot.marks.insert(QStringLiteral("front"), inWindow(window->mainDashcam()->widget()));
    shot.marks.insert(QStringLiteral("rear"), inWindow(window->secondDashcam()->widget()));
    QMenuBar *bar = window->form()->menuBar;
    // The bar reports a menu title's place relative to itself, so it is moved by the bar's own
    // place in the window.
    const auto menuPlace = [this, bar](QMenu *menu) {
        return QRectF(
            QRectF(bar->actionGeometry(menu->menuAction())).translated(bar->mapTo(window, QPoint(0, 0))));
    };
    shot.marks.insert(QStringLiteral("menuFile"), menuPlace(window->form()->menuFile));
    shot.marks.insert(QStringLiteral("menuEdit"), menuPlace(window->form()->menuEdit));
    shot.marks.insert(QStringLiteral("menuShare"), menuPlace(window->form()->menuShare));
    shot.marks.insert(QStringLiteral("menuSetup"), menuPlace(window->form()->menuSetup));
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        shot.marks.insert(it.key(), it.value());
    return shot;
}

Shot HelpCapture::grabGrouped()
{
    // Two consecutive front files of one drive, selected.
    QTableWidget *table = largestTable(window->playlist());
    Shot shot;
    if (!table)
        return shot;
    // Kept so that the user-visible selection is the same after the picture as before; the
    // selection mode is put back likewise.
    const QItemSelection before = table->selectionModel()->selection();
    table->clearSelection();
    const QAbstractItemView::SelectionMode mode = table->selectionMode();
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    int picked = 0;
    for (int row = 0; row < table->rowCount() && picked < 2; ++row) {
        // Matches names such as 20261214_081500_F.MP4 and 20261214_081525_F.MP4 and passes over
        // the rear files. Both start times fall within 08:15 only while a recording is shorter
        // than a minute; at 60 seconds the second is named 081600 and a single row is selected.
        const QTableWidgetItem *item = table->item(row, FormList::FileColumn);
        if (item && item->text().contains(QLatin1String("_F.")) &&
            item->text().contains(QLatin1String("_0815"))) {
            table->selectRow(row);
            ++picked;
        }
    }
    table->setSelectionMode(mode);
    pumpEvents(100);
    // The full window is grabbed while the rows are selected, so this shot has the same marks as
    // the main picture.
    shot = grabMain();
    table->selectionModel()->select(before, QItemSelectionModel::ClearAndSelect);
    return shot;
}

Shot HelpCapture::grabShareMenu()
{
    QMenu *menu = window->form()->menuShare;
    QMenuBar *bar = window->form()->menuBar;
    const QRect title = bar->actionGeometry(menu->menuAction());
    // popup() returns at once, unlike exec(), so the code can go on to grab the open menu. The
    // place is the lower left corner of its title in the bar.
    menu->popup(bar->mapToGlobal(title.bottomLeft()));
    pumpEvents(200);
    Shot shot;
    shot.image = menu->grab().toImage();
    // Relative to the menu, because the picture holds the menu alone.
    shot.marks.insert(QStringLiteral("shareVideos"),
                      menu->actionGeometry(window->form()->actionShare_Videos));
    menu->hide();
    pumpEvents(100);
    return shot;
}

Shot HelpCapture::grabEditMode()
{
    Shot shot;
    emit window->secondControlBar()->cut();
    pumpEvents(500);
    SliderStyle *slider = window->transportBar()->getEditSlider();
    // Returns with a null picture, which capture() takes as failure.
    if (!slider || !slider->isVisible()) {
        problem = QStringLiteral("edit mode did not open");
        return shot;
    }
    // A range from 0:05 to 0:18 of the 25-second file, set with the markers.
    const int span = slider->range();
    // Without a range there is no scale to turn times into pixels, so the markers stay where they
    // are.
    if (span > 0) {
        const int y = slider->height() / 2;
        // Times are in units of 10 ms, so 1800 is 0:18 and 500 is 0:05. Clamping to the span keeps
        // the target on the slider when the file is shorter.
        const auto pixel = [slider, span](int value) { return slider->ProgToPos(qMin(value, span)); };
        // Grabs the marker 5 pixels inside its left edge and uses the same offset at the target,
        // so the edge itself ends at the wanted pixel.
        drag(slider, QPoint(slider->endPixel() + 5, y), QPoint(pixel(1800) + 5, y));
        pumpEvents(200);
        drag(slider, QPoint(slider->startPixel() + 5, y), QPoint(pixel(500) + 5, y));
        pumpEvents(800);
    }
    // The picture at a fixed moment of the range, whatever the drags left.
    emit window->transportBar()->setPosition(800);
    // The seek to 800 is 8 seconds, inside the chosen range. The whole-number division accepts
    // 8000 to 8999 ms, and a timeout is passed over, so the picture is taken either way.
    waitUntil([this] { return window->mainDashcam()->mediaPlayer()->position() / 1000 == 8; }, 5000);
    pumpEvents(1500);
    // Brings the marks of the main picture along; those of edit mode are added to them.
    shot = grabMain();
    // Edit widgets are measured here, before edit mode is left, because hidden ones would give
    // null rectangles.
    const auto place = [this](const QWidget *w) { return w && w->isVisible() ? inWindow(w) : QRectF(); };
    shot.marks.insert(QStringLiteral("editSlider"), place(slider));
    // Starts at the marker's current pixel, read again after the drags, and is 14 pixels wide over
    // the slider's full height.
    shot.marks.insert(QStringLiteral("editStart"), QRectF(inWindow(slider).x() + slider->startPixel(),
                                                          inWindow(slider).y(), 14, slider->height()));
    shot.marks.insert(QStringLiteral("editEnd"), QRectF(inWindow(slider).x() + slider->endPixel(),
                                                        inWindow(slider).y(), 14, slider->height()));
    const QList<QLineEdit *> fields = window->transportBar()->findChildren<QLineEdit *>();
    QList<QRectF> fieldPlaces;
    for (const QLineEdit *f : fields)
        if (f->isVisible())
            fieldPlaces << inWindow(f);
    // One rectangle around the visible time fields of the transport bar; it is null when none is
    // visible.
    shot.marks.insert(QStringLiteral("cutTimes"), unite(fieldPlaces));
    shot.marks.insert(QStringLiteral("editMode"),
                      place(window->transportBar()->findChild<QWidget *>(QStringLiteral("btn_la_cut"))));
    shot.marks.insert(QStringLiteral("editOk"),
                      place(window->transportBar()->findChild<QWidget *>(QStringLiteral("ed_btn_ok"))));
    shot.marks.insert(QStringLiteral("editCancel"),
                      place(window->transportBar()->findChild<QWidget *>(QStringLiteral("ed_btn_cancel"))));
    // Back to view mode, as the cancel button does it.
    if (auto *cancel = window->transportBar()->findChild<QPushButton *>(QStringLiteral("ed_btn_cancel")))
        cancel->click();
    else
        emit window->transportBar()->edit_cancel();
    // Gives the window time to return to view mode before the next language begins.
    pumpEvents(500);
    return shot;
}
