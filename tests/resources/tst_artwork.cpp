/*
 * Checks that the pictures and the symbol font used by the program can be loaded and look the way
 * layouts and drawing code expect. The picture list for loads() is the union of two handwritten
 * tables and the names found by scanning the source folders, less a table of pictures known to be
 * missing, which absent() tests for the opposite result. Further cases load single pictures, draw
 * them into an image and examine pixels at chosen points. The helpers at the top hold no changing
 * state, but the scan reads the source tree at run time, so that tree must be present.
 */
#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include "artwork.h"
#include "vexa_global.h"

namespace {

// The closing slash matters: names are appended directly to this string, both in the tables and in
// the scan.
const QString styleFolder = QStringLiteral(":/image/ZENTROKStyle/");

// Pictures the panels name, by base name in this edition's style folder.
const char *const styleNames[] = {
    // transport bar and edit mode
    "playbar_play", "playbar_play_selected", "playbar_pause", "playbar_pause_selected", "playbar_stop",
    "playbar_stop_selected", "playbar_last", "playbar_last_selected", "playbar_next", "playbar_next_selected",
    "playbar_last_frame", "playbar_last_frame_selected", "playbar_next_frame", "playbar_next_frame_selected",
    "playbar_fullscreen", "playbar_fullscreen_selected", "playbar_pip_change", "playbar_pip_change_selected",
    "playbar_pip_change_disable", "playbar_ball", "playbar_edit_ball", "editmode_cut_bigicon", "editmode_ok",
    "editmode_ok_selected", "editmode_cancel", "editmode_cancel_selected", "editmode_cuttime_square",
    // second control bar
    "adjustbar_sound", "adjustbar_sound_selected", "adjustbar_sound_silent",
    "adjustbar_sound_silent_selected", "adjustbar_share", "adjustbar_share_selected", "adjustbar_cut",
    "adjustbar_cut_selected", "adjustbar_screenshot", "adjustbar_screenshot_selected",
    "adjustbar_pip_exchange_01", "adjustbar_pip_exchange_01_selected", "adjustbar_pip_exchange_02",
    "adjustbar_pip_exchange_02_selected", "adjustbar_1-4x", "adjustbar_1-4x_blue", "adjustbar_1-2x",
    "adjustbar_1-2x_blue", "adjustbar_1x", "adjustbar_1x_blue", "adjustbar_2x", "adjustbar_2x_blue",
    "adjustbar_4x", "adjustbar_4x_blue", "adjustbar_zoom", "adjustbar_playspeed", "adjustbar_ball",
    // video widget and on-screen play button
    "screen_play", "screen_play_selected", "screen_pause", "screen_pause_selected", "adjustbar_pip_1",
    "adjustbar_pip_2",
    // player layout and camera frames
    "window_editmode", "window_main", "window_map", "window_list", "window_info", "window_pip", "bg_main.svg",
    // data panel and speed dial
    "info_information", "info_time", "info_latitude", "info_longtitude", "info_compass", "info_avg_speed",
    "info_max_speed", "info_speed_01", "info_speed_02",
    // map markers
    "map_start.svg", "map_final.svg",
    // file browser
    "openfile_triangle_selected", "openfile_triangle", "openfile_folder", "openfile_folder_selected",
    "pw_button", "pw_button02", "pw_x", "pw_x_selected", "openfile_square_l", "openfile_square_r",
    "bg_title_about_openfolder_instruction", "bg_body_openfolder.svg",
    // playlist (the browser shares the scroll-bar arrows)
    "list_add", "list_remove", "list_group", "list_ungroup", "list_arrow_up", "list_arrow_down",
    "list_arrow_left", "list_arrow_right",
    // trip list of a day (calendar mode)
    "playback_list_bike", "playback_list_bike_selected", "playback_list_line",
    // export dialog and its body-data page
    "bg_title01.svg", "bg_title02.svg", "bg_body01.svg", "bg_body02.svg", "pw_check", "pw_square",
    "pw_square_disable", "pw_output_button_selectfolder", "pw_output_button_selectfolder_selected",
    "pw_loading", "bodyData_line", "bodydata_age", "bodydata_height", "bodydata_weight", "bodydata_bmi",
    "bodydata_title_icon", "bodydata_square", "bodydata_MALE_selected", "bodydata_MALE_unselect",
    "bodydata_FEMALE_selected", "bodydata_FEMALE_unselect",
    // update windows (with the browser's title bar, close cross and button faces)
    "pw_button_disable",
    // help window
    "pw_zoomin.svg", "pw_zoomin_selected.svg", "pw_zoonout.svg", "pw_zoonout_selected.svg",
    "pw_share_step_icon", "bg_body_instruction.svg", "instruction_en.jpg", "instruction_de.jpg",
    "instruction_fr.jpg", "instruction_nl.jpg", "instruction_it.jpg", "instruction_es.jpg",
    "instruction_pt.jpg", "instruction_ru.jpg", "instruction_pl.jpg", "instruction_cs.jpg",
    "instruction_ro.jpg",
    // about window
    "about_button01", "about_button01_selected", "about_button02", "about_button02_selected", "about_square"};

// Pictures outside the style folder.
// clang-format off
const char *const otherPaths[] = {
    ":/image/map_arrow_central.svg",
    ":/image/map_arrow_central_selected.svg",
    ":/image/menubarMark",
    ":/image/menubarMarkSpacing",
    ":/image/ZTK_LaunchImage-01.svg",
    ":/image/ZENTROK_logo.ico",
    ":/image/listframe.png",
    ":/image/screenshot.gif",
    // overlay objects of the overlay editor
    ":/image/map_icon.png",
    ":/image/blackStyle/video_map_BG.svg",
    ":/image/blackStyle/video_info_BG.svg",
    ":/image/blackStyle/info_time.svg",
    ":/image/blackStyle/info_latitude.svg",
    ":/image/blackStyle/info_avg_speed.svg",
    ":/image/blackStyle/info_compass.svg",
    ":/image/blackStyle/info_longtitude.svg",
    ":/image/blackStyle/info_max_speed.svg",
    ":/image/blackStyle/info_speed_edit_01.svg",
    // calendar frame and trip list
    ":/image/trevaxoStyle/playback_calendar_arrow_l.svg",
    ":/image/trevaxoStyle/playback_calendar_arrow_r.svg",
    ":/image/trevaxoStyle/playback_calendar_folder.svg",
    ":/image/trevaxoStyle/playback_calendar_folder_selected.svg",
    ":/image/trevaxoStyle/window_list",
    // export dialog
    ":/image/trevaxoStyle/Player_Trevaxo_bodydata_icon.svg",
    ":/image/trevaxoStyle/bodydata_bodydata_icon.svg",
    ":/image/trevaxoStyle/Player_Trevaxo_BodyData_line.svg",
    ":/image/check_ok.png",
    ":/image/check_no.png",
    ":/image/check_disable.png",
    // trip information panel and seven-day / four-week panel (calendar mode)
    ":/image/trevaxoStyle/window_info",
    ":/image/trevaxoStyle/playback_info_information",
    ":/image/trevaxoStyle/playback_info_duration_square",
    ":/image/trevaxoStyle/playback_info_distance_square",
    ":/image/trevaxoStyle/playback_info_calorie_square",
    ":/image/trevaxoStyle/playback_info_avg_speed",
    ":/image/trevaxoStyle/playback_info_max_speed",
    ":/image/trevaxoStyle/playback_info_altitudeMax",
    ":/image/trevaxoStyle/playback_info_altitudeMin",
    ":/image/trevaxoStyle/playback_info_altitudeRising",
    ":/image/trevaxoStyle/playback_info_altitudeDecrease",
    ":/image/trevaxoStyle/playback_info_body_data",
    ":/image/trevaxoStyle/playback_info_body_data_selected",
    ":/image/trevaxoStyle/playback_info_square_Blue",
    ":/image/trevaxoStyle/playback_info_information_line",
    ":/image/trevaxoStyle/playback_info_line02",
    ":/image/trevaxoStyle/playback_chart_line_blue",
    ":/image/trevaxoStyle/playback_chart_line",
    ":/image/trevaxoStyle/playback_chart_square_blue",
    ":/image/trevaxoStyle/playback_chart_square_gray",
    ":/image/trevaxoStyle/playback_chart_7days_4weeks",
    ":/image/trevaxoStyle/playback_chart_7days_4weeks_selected",
    ":/image/trevaxoStyle/playback_chart_date_bg",
    // (one path per line: later subsystems add theirs below)
    // calendar-mode panel: replay bar, layout buttons, date background, frames
    ":/image/trevaxoStyle/playback_map_icon",
    ":/image/trevaxoStyle/playback_map_icon_selected",
    ":/image/trevaxoStyle/playback_chart_icon",
    ":/image/trevaxoStyle/playback_chart_icon_selected",
    ":/image/trevaxoStyle/playbar_play",
    ":/image/trevaxoStyle/playbar_play_selected",
    ":/image/trevaxoStyle/playbar_pause",
    ":/image/trevaxoStyle/playbar_pause_selected",
    ":/image/trevaxoStyle/playbar_stop",
    ":/image/trevaxoStyle/playbar_stop_selected",
    ":/image/trevaxoStyle/playbar_next_frame",
    ":/image/trevaxoStyle/playbar_next_frame_selected",
    ":/image/trevaxoStyle/playbar_last_frame",
    ":/image/trevaxoStyle/playbar_last_frame_selected",
    ":/image/trevaxoStyle/playbar_ball",
    ":/image/trevaxoStyle/playback_info_line",
    ":/image/trevaxoStyle/playback_map_date_bg",
    ":/image/trevaxoStyle/window_main",
    ":/image/trevaxoStyle/window_map",
};
// clang-format on

// Pictures that this edition's resources do not hold; the panels cope.
const char *const absentPaths[] = {":/image/ZENTROKStyle/openfile_border_mask",
                                   // only another style's folder holds the traditional-Chinese
                                   // instruction picture; this edition shows none
                                   ":/image/ZENTROKStyle/instruction_zh-tw.jpg",
                                   ":/image/playerBack.png",
                                   ":/image/playerBackEditMode.png",
                                   ":/image/speedmark.png",
                                   ":/image/whiteStyle/menubarMark.png",
                                   ":/image/sync_off.png",
                                   ":/image/sync_off_touch.png",
                                   ":/image/sync_on.png",
                                   ":/image/sync_on_touch.png",
                                   ":/image/trevaxoStyle/Player_Trevaxo_square_OR.svg"};

// Sizes that layouts and drawing code rely on.
QSize statedSize(const QString &path)
{
    // The table is built on the first call. Keys are compared as plain text, so an entry must be
    // spelled just as in the lists, with or without its suffix. A picture that the sources name in
    // a second spelling gets a row of its own in loads(), and that row has no stated size.
    static const QHash<QString, QSize> sizes = {
        {styleFolder + "adjustbar_pip_1", {30, 30}},
        {styleFolder + "adjustbar_pip_2", {30, 30}},
        {styleFolder + "playbar_edit_ball", {25, 25}},
        {styleFolder + "playbar_ball", {25, 25}},
        {styleFolder + "adjustbar_ball", {12, 12}},
        {styleFolder + "map_start.svg", {35, 41}},
        {styleFolder + "map_final.svg", {35, 41}},
        {styleFolder + "window_pip", {452, 257}},
        {styleFolder + "pw_x", {25, 25}},
        {styleFolder + "pw_button_disable", {125, 43}},
        {styleFolder + "pw_zoomin.svg", {25, 25}},
        {styleFolder + "pw_zoonout.svg", {25, 25}},
        {styleFolder + "pw_share_step_icon", {8, 30}},
        {styleFolder + "about_button01", {180, 52}},
        {styleFolder + "about_button02_selected", {180, 52}},
        // the help window's section offsets are rows of these pictures
        {styleFolder + "instruction_en.jpg", {1004, 9272}},
        {styleFolder + "instruction_de.jpg", {1004, 9272}},
        {styleFolder + "instruction_fr.jpg", {1004, 9272}},
        {styleFolder + "instruction_nl.jpg", {1004, 9272}},
        {styleFolder + "instruction_it.jpg", {1004, 9272}},
        {styleFolder + "instruction_es.jpg", {1004, 9272}},
        {styleFolder + "instruction_pt.jpg", {1004, 9272}},
        {styleFolder + "instruction_ru.jpg", {1004, 9272}},
        {styleFolder + "instruction_pl.jpg", {1004, 9272}},
        {styleFolder + "instruction_cs.jpg", {1004, 9272}},
        {styleFolder + "instruction_ro.jpg", {1004, 9272}},
        {styleFolder + "openfile_triangle", {20, 20}},
        {styleFolder + "openfile_triangle_selected", {20, 20}},
        {styleFolder + "openfile_folder", {27, 20}},
        {styleFolder + "openfile_folder_selected", {27, 20}},
        {styleFolder + "list_arrow_up", {12, 12}},
        {styleFolder + "list_arrow_down", {12, 12}},
        {styleFolder + "list_arrow_left", {12, 12}},
        {styleFolder + "list_arrow_right", {12, 12}},
        {styleFolder + "playback_list_bike", {14, 13}},
        {styleFolder + "playback_list_bike_selected", {11, 10}},
        {":/image/trevaxoStyle/playback_calendar_arrow_l.svg", {8, 8}},
        {":/image/trevaxoStyle/playback_calendar_arrow_r.svg", {8, 8}},
        {":/image/trevaxoStyle/playback_calendar_folder.svg", {33, 33}},
        {":/image/trevaxoStyle/playback_calendar_folder_selected.svg", {33, 33}},
        {":/image/map_arrow_central.svg", {50, 50}},
        {":/image/map_arrow_central_selected.svg", {50, 50}},
        {":/image/menubarMark", {20, 20}},
        {":/image/menubarMarkSpacing", {20, 20}},
        {":/image/ZTK_LaunchImage-01.svg", {1632, 1079}},
        {":/image/screenshot.gif", {70, 60}},
        {":/image/map_icon.png", {82, 106}},
        {":/image/blackStyle/video_map_BG.svg", {120, 120}},
        {":/image/blackStyle/video_info_BG.svg", {790, 120}},
        {":/image/blackStyle/info_time.svg", {40, 40}},
        {":/image/blackStyle/info_latitude.svg", {40, 40}},
        {":/image/blackStyle/info_avg_speed.svg", {40, 40}},
        {":/image/blackStyle/info_compass.svg", {40, 40}},
        {":/image/blackStyle/info_longtitude.svg", {40, 40}},
        {":/image/blackStyle/info_max_speed.svg", {40, 40}},
        {":/image/blackStyle/info_speed_edit_01.svg", {350, 350}},
        // export dialog
        {styleFolder + "bg_title01.svg", {513, 51}},
        {styleFolder + "bg_title02.svg", {700, 51}},
        {styleFolder + "bg_body01.svg", {513, 469}},
        {styleFolder + "bg_body02.svg", {700, 350}},
        {styleFolder + "pw_check", {17, 17}},
        {styleFolder + "pw_square", {17, 17}},
        {styleFolder + "pw_square_disable", {17, 17}},
        {styleFolder + "pw_output_button_selectfolder", {180, 29}},
        {styleFolder + "pw_output_button_selectfolder_selected", {180, 29}},
        {styleFolder + "pw_loading", {116, 116}},
        {styleFolder + "bodyData_line", {1, 252}},
        {styleFolder + "bodydata_age", {44, 16}},
        {styleFolder + "bodydata_height", {74, 16}},
        {styleFolder + "bodydata_weight", {78, 16}},
        {styleFolder + "bodydata_bmi", {45, 16}},
        {styleFolder + "bodydata_title_icon", {20, 21}},
        {styleFolder + "bodydata_square", {147, 35}},
        {styleFolder + "bodydata_MALE_selected", {120, 29}},
        {styleFolder + "bodydata_MALE_unselect", {120, 29}},
        {styleFolder + "bodydata_FEMALE_selected", {120, 29}},
        {styleFolder + "bodydata_FEMALE_unselect", {120, 29}},
        {":/image/trevaxoStyle/Player_Trevaxo_bodydata_icon.svg", {20, 21}},
        {":/image/trevaxoStyle/bodydata_bodydata_icon.svg", {112, 171}},
        {":/image/trevaxoStyle/Player_Trevaxo_BodyData_line.svg", {1, 252}},
        {":/image/check_ok.png", {17, 17}},
        {":/image/check_no.png", {17, 17}},
        {":/image/check_disable.png", {17, 17}},
    };
    // A path without an entry yields a default QSize, which is -1 by -1 and therefore invalid;
    // loads() takes that as "no size to compare".
    return sizes.value(path);
}

QString withoutSuffix(const QString &path)
{
    // Only an ending at the very end of the path is cut, so ":/image/listframe.png" becomes
    // ":/image/listframe", while a name without one of these endings comes back unchanged.
    static const QRegularExpression suffix(QStringLiteral("\\.(svg|png|gif|ico|jpg)$"));
    QString base = path;
    base.remove(suffix);
    return base;
}

// Artwork the sources name: full ":/image/..." paths anywhere in the text
// (code, forms, style sheets, the map page), and bare base names in C++
// string literals whose prefix marks them as artwork of the style folder.
QStringList referencedArtwork()
{
    // The match runs until a character outside the set, such as the quote or bracket that closes a
    // C++ string or a style sheet url(). A full stop belongs to the set because suffixes need it,
    // so one that ends a sentence is caught as well and has to be cut later.
    static const QRegularExpression fullPath(QStringLiteral("(?:qrc)?:/image/[A-Za-z0-9_./-]+"));
    // The quotes on both sides force the whole literal to be a name: "info_time" and
    // "map_start.svg" match, but a name with another suffix does not. Names with a prefix outside
    // this list, such as bodydata_age or playback_list_bike, are not found here and depend on the
    // handwritten tables or on a full path in the sources.
    static const QRegularExpression literal(QStringLiteral(
        "\"((?:playbar|screen|adjustbar|editmode|info|list|openfile|pw|window|map|bg|about)_[A-Za-z0-9_-]+"
        "(?:\\.svg)?)\""));
    // The macro has to expand to a string literal, because QStringLiteral accepts nothing else.
    const QString root = QStringLiteral(ZENTROK_SOURCE_DIR);
    // A new source folder must be added here, or its pictures go unscanned without any failure.
    // The tests folder is not in the list, so names written in this test do not count as
    // references.
    const QStringList folders = {"app",    "core",      "player",     "controls", "filebrowser", "playlist",
                                 "export", "watermark", "statistics", "calendar", "update",      "resources"};
    // A set, because the same picture is often named in several places.
    QSet<QString> found;
    for (const QString &folder : folders) {
        // A folder that does not exist gives an iterator without entries and no error.
        QDirIterator it(root + QLatin1Char('/') + folder, {"*.cpp", "*.h", "*.ui", "*.html"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            auto m = fullPath.globalMatch(text);
            while (m.hasNext()) {
                QString path = m.next().captured(0);
                // The map page style "qrc:/image/x" and the C++ style ":/image/x" must become one
                // key; removing three characters leaves the colon in place.
                if (path.startsWith(QLatin1String("qrc")))
                    path.remove(0, 3);
                // Comments can mention a path at the end of a sentence or write ":/image/..." as a
                // pattern. Without its dots the latter is ":/image/", which the next check drops
                // as a folder.
                while (path.endsWith(QLatin1Char('.')))
                    path.chop(1);
                if (!path.endsWith(QLatin1Char('/')))
                    found.insert(path);
            }
            // Forms and HTML pages are searched for full paths alone; a bare quoted word there is
            // no sign of artwork.
            if (!file.fileName().endsWith(QLatin1String(".cpp")) &&
                !file.fileName().endsWith(QLatin1String(".h")))
                continue;
            auto l = literal.globalMatch(text);
            while (l.hasNext()) {
                const QString name = l.next().captured(1);
                // A base name lives in the style folder, a few directly under ":/image/".
                const QString inStyle = styleFolder + name;
                const QString direct = QStringLiteral(":/image/") + name;
                // The direct path is chosen only if the style folder lacks the picture and
                // ":/image/" has it. A name found in neither place stays a style folder path, so
                // it either equals an entry of absentPaths, as openfile_border_mask would, or
                // fails in loads() under a readable name.
                found.insert(artworkPath(inStyle).isEmpty() && !artworkPath(direct).isEmpty() ? direct
                                                                                              : inStyle);
            }
        }
    }
    QStringList list = found.values();
    // The order of a QSet can change from run to run; sorting keeps the result stable.
    list.sort();
    return list;
}

QSet<QString> absentSet()
{
    // The entries are later subtracted by exact text, so an absent picture has to be listed in the
    // spelling that the scan produces.
    QSet<QString> set;
    for (const char *path : absentPaths)
        set.insert(QString::fromLatin1(path));
    return set;
}

QImage render(const QFont &font, QChar ch)
{
    // The memory of a new QImage is uninitialised, so it must be filled before two renderings can
    // be compared.
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont f = font;
    // A fixed pixel size makes the glyphs of two fonts comparable whatever point size or screen
    // resolution they came with. At 40 pixels a glyph has room around it in the 64 by 64 image.
    f.setPixelSize(40);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(image.rect(), Qt::AlignCenter, QString(ch));
    return image;
}

} // namespace

class TestArtwork : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order of declaration, so a scan that finds nothing is reported
    // before the long list of pictures.
    void extractionFindsSources();
    void loads_data();
    void loads();
    void absent_data();
    void absent();
    void loaderCompletesSuffixes();
    void styleSheetUrlWithoutSuffix();
    void splashSize();
    void snapshotIndicatorEndsHidden();
    void speedDialGeometry();
    void overlayArtwork();
    void symbolFont();
};

// An empty scan would not fail loads(), which would then quietly run on the handwritten tables
// alone. This case makes a wrong source directory visible.
void TestArtwork::extractionFindsSources()
{
    // The scan must see the tree: the loader's own header names a picture.
    QVERIFY(referencedArtwork().contains(styleFolder + "playbar_play"));
}

void TestArtwork::loads_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    // A path that is both listed by hand and found in the sources gives a single row. The same
    // picture with and without its suffix remains two rows, which tests both spellings.
    QSet<QString> paths;
    for (const char *name : styleNames)
        paths.insert(styleFolder + QLatin1String(name));
    for (const char *path : otherPaths)
        paths.insert(QString::fromLatin1(path));
    const QStringList referenced = referencedArtwork();
    for (const QString &path : referenced)
        paths.insert(path);
    // This must come after all three sources have been merged, since the scan can bring in absent
    // names again.
    paths.subtract(absentSet());

    QStringList sorted = paths.values();
    sorted.sort();
    // The path doubles as the row name, so a failure report names the picture.
    for (const QString &path : sorted)
        QTest::newRow(qPrintable(path)) << path << statedSize(path);
}

void TestArtwork::loads()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    // artworkPath() gives the name of the file that really exists, or an empty string. Checking it
    // first separates a missing file from one that exists but cannot be decoded.
    const QString file = artworkPath(path);
    QVERIFY2(!file.isEmpty(), qPrintable(path + " is not in the resources"));

    // The toolkit's own loader completes a name without extension too (style
    // sheets and QPixmap(path) rely on it).
    const QString base = withoutSuffix(path);
    // For a name that does not exist as given, Qt tries the suffixes of the image formats it can
    // read. An SVG therefore loads here only when the SVG image plugin is available to the test.
    const QPixmap plain(base);
    QVERIFY2(!plain.isNull(), qPrintable(base));
    QVERIFY(!QPixmap(path).isNull());

    const QPixmap pixmap = artworkPixmap(path);
    QVERIFY(!pixmap.isNull());
    // Without a requested size the loader returns the picture in its natural size, and that is
    // what the table states.
    if (size.isValid())
        QCOMPARE(pixmap.size(), size);

    QVERIFY(!artworkIcon(base).isNull());
    // An icon may be created before its file has been read, so asking for a pixmap is what proves
    // that the picture can be drawn. The natural size is used as a size that suits the picture.
    QVERIFY(!artworkIcon(base).pixmap(pixmap.size()).isNull());
    QVERIFY(!QIcon(path).pixmap(pixmap.size()).isNull());
}

void TestArtwork::absent_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path : absentPaths)
        QTest::newRow(path) << QString::fromLatin1(path);
}

// The reverse of loads(), through both the loader and Qt itself. Adding one of these pictures to
// the resources makes its row fail, and the entry then belongs in the tables of present pictures.
void TestArtwork::absent()
{
    QFETCH(QString, path);
    QVERIFY(!QFile::exists(path));
    QVERIFY(artworkPath(path).isEmpty());
    // The bare name is tried too, because the picture could exist with another suffix: a
    // sync_off.svg would be found here although sync_off.png is still missing.
    QVERIFY(artworkPath(withoutSuffix(path)).isEmpty());
    QVERIFY(artworkPixmap(path).isNull());
    QVERIFY(artworkIcon(path).isNull());
    QVERIFY(QPixmap(path).isNull());
}

void TestArtwork::loaderCompletesSuffixes()
{
    // The following lines take one picture for each suffix that the loader has to complete: svg,
    // png, gif and ico. A name that is already complete must come back as it is.
    QCOMPARE(artworkPath(styleFolder + "playbar_play"), styleFolder + "playbar_play.svg");
    QCOMPARE(artworkPath(":/image/listframe"), QStringLiteral(":/image/listframe.png"));
    QCOMPARE(artworkPath(":/image/screenshot"), QStringLiteral(":/image/screenshot.gif"));
    QCOMPARE(artworkPath(":/image/ZENTROK_logo"), QStringLiteral(":/image/ZENTROK_logo.ico"));
    QCOMPARE(artworkPath(":/image/listframe.png"), QStringLiteral(":/image/listframe.png"));
    QVERIFY(artworkPath(QString()).isEmpty());
    QVERIFY(artworkPath(styleFolder).isEmpty()); // a folder is no picture

    // Files on disk are completed the same way.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A small picture of 3 by 2 pixels in a folder that is deleted at the end of the case. It is
    // filled before saving, as its pixels would otherwise be undefined.
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(dir.filePath("picture.png")));
    QCOMPARE(artworkPath(dir.filePath("picture")), dir.filePath("picture.png"));
    QVERIFY(artworkPath(dir.filePath("other")).isEmpty());

    // A vector picture is rendered at the requested size.
    const QPixmap big = artworkPixmap(styleFolder + "playbar_play", QSize(64, 48));
    QCOMPARE(big.size(), QSize(64, 48));
    // Twice the natural size in both directions, so a raster picture is enlarged without changing
    // its shape.
    const QPixmap raster = artworkPixmap(dir.filePath("picture"), QSize(6, 4));
    QCOMPARE(raster.size(), QSize(6, 4));
}

void TestArtwork::styleSheetUrlWithoutSuffix()
{
    // Inside this case the lambda hides the render() helper for fonts. Drawing children without
    // the window background leaves every pixel that the style sheet does not paint transparent, so
    // a picture that failed to load cannot be mistaken for a plain background. The widget need not
    // be shown.
    const auto render = [](QWidget &w) {
        QImage image(w.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };

    // A border image named without suffix is drawn from its SVG.
    QLabel label;
    // The same size as pw_check, 17 by 17, so the border image is not scaled and a pixel of the
    // label is the same pixel of the picture.
    label.resize(17, 17);
    label.setStyleSheet(QStringLiteral("QLabel{border-image:url(%1pw_check);}").arg(styleFolder));
    const QImage checked = render(label);
    // An exact colour is required, so redrawing the picture in another shade means changing this
    // value as well. The next check takes the middle pixel, 8 of 0 to 16, and asks for full
    // opacity.
    QCOMPARE(checked.pixelColor(3, 3), QColor(0x35, 0x3D, 0xF4));
    QCOMPARE(checked.pixelColor(8, 8).alpha(), 255);

    // So is an indicator image (loaded as an icon).
    const auto indicator = [&render](const QString &picture) {
        QCheckBox box;
        // The image rule applies to the disabled state alone; an enabled box would not use the
        // picture.
        box.setEnabled(false);
        box.resize(40, 20);
        box.setStyleSheet(QStringLiteral("QCheckBox::indicator{width:17px;height:17px;}"
                                         "QCheckBox::indicator:disabled{image:url(%1)}")
                              .arg(picture));
        return render(box);
    };
    const QImage drawn = indicator(styleFolder + "pw_square_disable");
    // The same check box with a picture that does not exist serves as the reference. Any
    // difference between the two must come from the picture.
    QVERIFY(drawn != indicator(styleFolder + "no_such_picture"));
    // Each comparison adds 1 or 0. The indicator covers 17 x 17 = 289 pixels, and more than 50 of
    // them must have this exact colour, which leaves room for the border and smoothed edges.
    int surface = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            surface += drawn.pixelColor(x, y) == QColor(0x2E, 0x2F, 0x30);
    QVERIFY2(surface > 50, qPrintable(QString::number(surface)));
}

void TestArtwork::splashSize()
{
    const QPixmap splash(QStringLiteral(":/image/ZTK_LaunchImage-01.svg"));
    QCOMPARE(splash.size(), QSize(1632, 1079));
    // The conversion to int cuts the fraction: 1632 x 0.6 = 979.2 gives 979, and 1079 x 0.6 =
    // 647.4 gives 647. A change of the picture size changes both numbers.
    QCOMPARE(QSize(int(splash.width() * 0.6), int(splash.height() * 0.6)), QSize(979, 647));
}

void TestArtwork::snapshotIndicatorEndsHidden()
{
    QMovie movie(QStringLiteral(":/image/screenshot.gif"));
    QVERIFY(movie.isValid());
    movie.setScaledSize(QSize(70, 60));
    const int frames = movie.frameCount();
    // With more than two frames, the first and the last are different frames and at least one lies
    // between them.
    QVERIFY2(frames > 2, qPrintable(QString::number(frames)));

    auto opaquePixels = [](const QImage &image) {
        int n = 0;
        // Frames can arrive in various pixel formats; converting them to one with an alpha channel
        // lets qAlpha() read each pixel the same way.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y)
            for (int x = 0; x < argb.width(); ++x)
                n += qAlpha(argb.pixel(x, y)) > 0;
        return n;
    };
    for (int i = 0; i < frames; ++i) {
        // Frames are visited in order from 0, since a GIF frame may build on the one before it.
        QVERIFY(movie.jumpToFrame(i));
        const QImage image = movie.currentImage();
        QCOMPARE(image.size(), QSize(70, 60));
        if (i == 0)
            QVERIFY(opaquePixels(image) > 500);
        // The last frame must be fully transparent, down to the last pixel. If an animation is
        // stopped there, nothing of the picture remains on screen. The first frame, in contrast,
        // needs more than 500 visible pixels out of 70 x 60 = 4200.
        if (i == frames - 1)
            QCOMPARE(opaquePixels(image), 0);
    }
}

void TestArtwork::speedDialGeometry()
{
    // The dial paints four rotated copies of the segment under the face; the
    // arc must show through the ring from its lower-left end up to the angle.
    const int side = 240;
    const QPixmap face = artworkPixmap(styleFolder + "info_speed_01", QSize(side, side));
    const QPixmap segment = artworkPixmap(styleFolder + "info_speed_02", QSize(side, side));
    QVERIFY(!face.isNull());
    QVERIFY(!segment.isNull());

    // A pixel that still has this colour was covered by neither layer. The colour therefore has to
    // be one that the dial artwork does not contain.
    const QColor backdrop(255, 0, 255);
    auto compose = [&](int angle) {
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(backdrop);
        QPainter p(&image);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Rotation works around the origin, so the origin is moved to the middle of the dial,
        // turned, and moved back. Without both moves the segment would swing around the top left
        // corner.
        p.translate(side / 2.0, side / 2.0);
        p.rotate(angle);
        p.translate(-side / 2.0, -side / 2.0);
        p.drawPixmap(0, 0, segment);
        // The face must not turn with the segment, so the transformation is cleared first. It is
        // drawn second and covers the segment wherever it is opaque.
        p.resetTransform();
        p.drawPixmap(0, 0, face);
        return image;
    };
    // A point on the middle of the ring, `deg` degrees clockwise from straight down.
    auto ringPoint = [&](double deg) {
        // The radius is 102 in a dial of 240 and scales with the side. Since y grows downwards, 0
        // degrees gives (120, 222) at the bottom and 90 degrees gives (18, 120) at the left, which
        // is clockwise on screen.
        const double r = side * 102.0 / 240.0;
        const double a = qDegreesToRadians(deg);
        return QPoint(qRound(side / 2.0 - r * std::sin(a)), qRound(side / 2.0 + r * std::cos(a)));
    };
    auto shows = [&](const QImage &image, double deg) {
        return image.pixelColor(ringPoint(deg)) != backdrop;
    };

    // At rest the segment lies at the bottom. The points at 0, 20 and 340 degrees are covered,
    // while 60, 180 and 300 must show the backdrop through the open ring.
    const QImage rest = compose(0);
    QVERIFY(shows(rest, 0)); // closed bottom quarter
    QVERIFY(shows(rest, 20));
    QVERIFY(!shows(rest, 60)); // open ring, nothing filled
    QVERIFY(!shows(rest, 180));
    QVERIFY(!shows(rest, 300));
    QVERIFY(shows(rest, 340));

    // The samples fit a segment reaching about 45 degrees to each side of its angle: 89 - 45 = 44
    // and 89 + 45 = 134. So 55 and 125 are covered, and 145 is just past the end.
    const QImage turned = compose(89);
    QVERIFY(shows(turned, 55));
    QVERIFY(shows(turned, 125));
    QVERIFY(!shows(turned, 145));
    QVERIFY(!shows(turned, 250));

    // By the same measure the segment now reaches from 225 to 315 degrees, with 235 and 305 inside
    // it and 200 outside.
    const QImage full = compose(270); // the last segment at the cap
    QVERIFY(shows(full, 235));
    QVERIFY(shows(full, 305));
    QVERIFY(!shows(full, 200)); // only this segment is drawn here

    // The hub is opaque so that the speed figure reads over it.
    QVERIFY(rest.pixelColor(side / 2, side / 2) != backdrop);
}

void TestArtwork::overlayArtwork()
{
    // Map background: a dark, 30 % opaque rounded square.
    const QImage map = artworkPixmap(":/image/blackStyle/video_map_BG.svg", QSize(130, 120)).toImage();
    const QColor middle = map.pixelColor(65, 60);
    // 30 % of 255 is 76.5, rounded to 77; the tolerance of 3 allows for rounding while rendering.
    // The point (65, 60) is the middle of the requested 130 by 120 pixels.
    QVERIFY(qAbs(middle.alpha() - 77) <= 3);
    QVERIFY(middle.lightness() < 40);
    QCOMPARE(map.pixelColor(0, 0).alpha(), 0); // rounded corner

    // Map position icon: a blue arrowhead pointing up, centred on the picture.
    const QImage arrow = QImage(":/image/map_icon.png").convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(arrow.size(), QSize(82, 106));
    const QColor fillColour = arrow.pixelColor(41, 50);
    QVERIFY(fillColour.blue() > 200 && fillColour.red() < 100 && fillColour.green() < 100);
    // The start values are out of range on purpose. A picture without opaque pixels leaves top at
    // 106 and bottom at -1, and the check after the loops fails.
    int top = arrow.height(), bottom = -1;
    for (int y = 0; y < arrow.height(); ++y)
        for (int x = 0; x < arrow.width(); ++x)
            if (arrow.pixelColor(x, y).alpha() > 128) {
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
    // The rows run from 0 to 105, so the arrow may leave at most 7 empty rows at the top and 7 at
    // the bottom. This keeps it centred vertically and almost filling the height.
    QVERIFY(top < 8 && bottom > 97);
    QVERIFY(arrow.pixelColor(41, top + 2).alpha() > 128); // the tip is at the top middle
    QCOMPARE(arrow.pixelColor(5, top + 2).alpha(), 0);
    // Column 41 is the middle of 82. It is empty near the bottom although other columns reach down
    // to that row, and this tells the notch from a straight lower edge.
    QCOMPARE(arrow.pixelColor(41, bottom - 2).alpha(), 0); // the notch at the bottom middle

    // Dial face, drawn over the arc: open on the arc's ring (radius 158 of
    // 350 around the middle) wherever the arc can run, a dark hub inside.
    const QImage face = artworkPixmap(":/image/blackStyle/info_speed_edit_01.svg").toImage();
    QCOMPARE(face.size(), QSize(350, 350));
    // The angles follow the same convention as ringPoint() in speedDialGeometry(), now around
    // (175, 175). For example, 180 degrees gives (175, 17) at the top. The bottom of the ring is
    // left out, as the samples begin at 50 and end at 310 degrees.
    for (double deg : {50.0, 120.0, 180.0, 240.0, 310.0}) { // clockwise from straight down
        const double a = qDegreesToRadians(deg);
        const QPoint p(qRound(175 - 158 * std::sin(a)), qRound(175 + 158 * std::cos(a)));
        QVERIFY2(face.pixelColor(p).alpha() < 40, qPrintable(QString::number(deg)));
    }
    // The hub is dark but need not be fully opaque, so its alpha has a lower limit of 100 and not
    // a fixed value.
    const QColor hub = face.pixelColor(175, 175);
    QVERIFY(hub.alpha() > 100 && hub.lightness() < 40);
}

void TestArtwork::symbolFont()
{
    const QFont symbol = VEXA_global::getSymbolFont();
    QVERIFY(!symbol.family().isEmpty());
    // The font database lists a family only if it is installed or has been registered by the
    // program. A QFont with an unknown family name would be replaced silently by another font.
    QVERIFY(QFontDatabase().families().contains(symbol.family()));
    const QFontMetrics metrics(symbol);
    QVERIFY(metrics.inFont(QLatin1Char('d')));
    QVERIFY(metrics.inFont(QLatin1Char('e')));

    const QFont fallback;
    // This must hold before the comparisons below mean anything: with equal families, both
    // renderings would show the same glyphs.
    QVERIFY(fallback.family() != symbol.family());
    const QImage d = render(symbol, QLatin1Char('d'));
    const QImage e = render(symbol, QLatin1Char('e'));
    QVERIFY(d != render(fallback, QLatin1Char('d')));
    QVERIFY(e != render(fallback, QLatin1Char('e')));
    // Two different characters must give two different pictures. If both were drawn as the same
    // placeholder box, the comparisons with the fallback font could still pass, but this one would
    // not.
    QVERIFY(d != e);

    // A circled digit: ink at the ring's left and right edge on the centre line.
    auto inkInRow = [](const QImage &image) {
        // Counts the dark pixels in row 32, the middle of 64. The threshold of 128 ignores the
        // pale pixels of smoothed edges, so a blank rendering counts 0 and fails the minimum of 3.
        int ink = 0;
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, image.height() / 2)) < 128;
        return ink;
    };
    QVERIFY(inkInRow(d) >= 3);
    QVERIFY(inkInRow(e) >= 3);
}

// Pixmaps, fonts and widgets need a running application object, which this macro creates before
// the first case. The moc include has to follow the class, as it is declared in this source file
// and not in a header.
QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
