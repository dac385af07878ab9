// Draws every picture of resources/image on the background it is shown on,
// into one PNG, so that the whole set can be reviewed at a glance.
//   contact_sheet <resources/image folder> <out.png>
#include <QDirIterator>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImageReader>
#include <QMovie>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// One band of the sheet. A file joins a band when its name starts with one of the prefixes, so the
// same picture can appear in several bands, as the playbar_ files do at 3x and again at actual
// size.
struct Group {
    QString title;
    QColor background;
    QStringList prefixes; // file names (without folder) starting with these
    // Applied by load() only, so GIF frames and the window mock keep their own size. A scale above
    // 1.5 also keeps wide pictures out of the group.
    double scale;         // drawing scale of the pictures in this group
};

const QColor surface(46, 47, 48);
const QColor window(18, 18, 18);

// Reads the size first and asks the reader for the scaled size before decoding, so an SVG is
// rendered at its final resolution instead of being enlarged from a small bitmap. A file that
// cannot be read gives a null image.
QImage load(const QString &file, double scale)
{
    QImageReader reader(file);
    const QSize natural = reader.size();
    // Without a known size there is nothing to multiply, so the picture is then read at whatever
    // size the reader gives.
    if (natural.isValid() && scale != 1.0)
        reader.setScaledSize((QSizeF(natural) * scale).toSize());
    return reader.read();
}

// A rough main window at its minimum size, built from the pictures, to judge
// how they sit together.
QImage mockWindow(const QString &folder)
{
    const QString style = folder + "/ZENTROKStyle/";
    QImage image(1200, 650, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretches a picture to exactly fill the rectangle. SVGs are rendered straight into it as
    // vectors; other formats are decoded and scaled as images, which is where the smooth transform
    // hint matters.
    auto draw = [&](const QString &file, const QRect &rect) {
        if (!file.endsWith(".svg")) {
            p.drawImage(rect, QImage(file));
            return;
        }
        QSvgRenderer svg(file);
        svg.render(&p, rect);
    };
    // Later calls paint over earlier ones, so the background comes first and each frame precedes
    // its contents.
    draw(style + "bg_main.svg", image.rect());
    // Left column: player frame with video and transport bar.
    draw(style + "window_main.svg", QRect(13, 8, 707, 400));
    p.fillRect(QRect(18, 14, 697, 330), Qt::black);
    p.fillRect(QRect(60, 40, 613, 280), QColor(70, 80, 72));
    draw(style + "screen_pause.svg", QRect(330, 144, 72, 72));
    draw(style + "adjustbar_pip_1.svg", QRect(64, 44, 30, 30));
    draw(style + "window_pip.svg", QRect(480, 230, 226, 128));
    p.fillRect(QRect(484, 234, 218, 120), QColor(60, 66, 80));
    draw(style + "adjustbar_pip_2.svg", QRect(488, 238, 30, 30));
    int x = 240;
    for (const char *name : {"playbar_stop", "playbar_last", "playbar_last_frame", "playbar_play",
                             "playbar_next_frame", "playbar_next"}) {
        draw(style + name + ".svg", QRect(x, 365, 19, 19));
        x += 50;
    }
    draw(style + "playbar_pip_change.svg", QRect(640, 365, 19, 19));
    draw(style + "playbar_fullscreen.svg", QRect(680, 365, 19, 19));
    // Position slider.
    p.fillRect(QRect(26, 428, 300, 6), QColor("#353DF4"));
    p.fillRect(QRect(326, 428, 380, 6), QColor("#C9CACA"));
    // The ball is centred on the joint of the two colours: the blue part ends at 26 + 300 = 326,
    // and 314 plus half of 25 is 326.5.
    draw(style + "playbar_ball.svg", QRect(314, 418, 25, 25));
    // Second control bar.
    x = 30;
    draw(style + "adjustbar_sound.svg", QRect(x, 450, 36, 36));
    p.fillRect(QRect(90, 467, 60, 3), QColor("#353DF4"));
    p.fillRect(QRect(150, 467, 27, 3), QColor("#C9CACA"));
    // Centred the same way: 144 + 6 = 150, where the blue part (90 + 60) ends.
    draw(style + "adjustbar_ball.svg", QRect(144, 462, 12, 12));
    draw(style + "adjustbar_zoom.svg", QRect(200, 450, 36, 36));
    p.fillRect(QRect(250, 467, 87, 3), QColor("#C9CACA"));
    draw(style + "adjustbar_ball.svg", QRect(248, 462, 12, 12));
    draw(style + "adjustbar_playspeed.svg", QRect(350, 450, 36, 36));
    x = 392;
    for (const char *name :
         {"adjustbar_1-4x", "adjustbar_1-2x", "adjustbar_1x_blue", "adjustbar_2x", "adjustbar_4x"}) {
        draw(style + name + ".svg", QRect(x, 459, 19, 19));
        x += 22;
    }
    x = 520;
    for (const char *name :
         {"adjustbar_share", "adjustbar_cut", "adjustbar_pip_exchange_02", "adjustbar_screenshot"}) {
        draw(style + name + ".svg", QRect(x, 450, 36, 36));
        x += 48;
    }
    // Data panel.
    draw(style + "window_info.svg", QRect(13, 500, 707, 142));
    draw(style + "info_information.svg", QRect(28, 526, 9, 89));
    // Centre of the 120 x 120 dial at (50, 511), the point the arcs turn around.
    QPointF c(110, 571);
    for (int band : {89, 30}) {
        // Save and restore make each angle count from the unrotated picture; otherwise the second
        // arc would end up at 89 + 30 degrees.
        p.save();
        p.translate(c);
        p.rotate(band);
        p.translate(-c);
        draw(style + "info_speed_02.svg", QRect(50, 511, 120, 120));
        p.restore();
    }
    // The face goes over the arcs, so it must be drawn after them.
    draw(style + "info_speed_01.svg", QRect(50, 511, 120, 120));
    p.setPen(Qt::white);
    QFont f;
    f.setPixelSize(37);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(50, 540, 120, 45), Qt::AlignCenter, "88");
    // Only the size changes: the font stays bold, and the captions of the data panel below use it
    // too.
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(QColor("#898989"));
    p.drawText(QRect(50, 585, 120, 20), Qt::AlignCenter, "kmh");
    const char *icons[] = {"info_time",    "info_latitude",  "info_longtitude",
                           "info_compass", "info_avg_speed", "info_max_speed"};
    // Paired with icons by index, so both lists need the same order and length.
    const char *titles[] = {"Time", "Latitude", "Longitude", "Compass", "Avg. Speed", "Max Speed"};
    for (int i = 0; i < 6; ++i) {
        // Fills column by column, three rows each: i = 4 gives column 1, row 1, so the icon is at
        // (550, 554).
        const QRect icon(380 + (i / 3) * 170, 512 + (i % 3) * 42, 40, 40);
        draw(style + icons[i] + ".svg", icon);
        p.setPen(Qt::white);
        p.drawText(icon.topRight() + QPoint(8, 16), titles[i]);
        p.setPen(QColor("#353DF4"));
        p.drawText(icon.topRight() + QPoint(8, 33), "-");
    }
    // Right column: map and playlist.
    draw(style + "window_map.svg", QRect(728, 8, 464, 420));
    p.fillRect(QRect(731, 11, 458, 414), QColor(229, 227, 223));
    draw(style + "map_start.svg", QRect(800, 200, 35, 41));
    draw(style + "map_final.svg", QRect(1000, 120, 35, 41));
    draw(folder + "/map_arrow_central.svg", QRect(746, 370, 50, 50));
    draw(style + "window_list.svg", QRect(728, 436, 464, 206));
    draw(folder + "/listframe.png", QRect(734, 446, 450, 186));
    x = 760;
    for (const char *name : {"list_add", "list_remove", "list_group", "list_ungroup"}) {
        // The character at index 5 is the first one after "list_", so list_group and list_ungroup
        // are drawn 18 wide and the other two 16.
        draw(style + name + ".svg", QRect(x, 456, name[5] == 'g' || name[5] == 'u' ? 18 : 16, 16));
        x += 100;
    }
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Checked after the application object is built, because that removes the options Qt itself
    // understands from argc.
    if (argc != 3) {
        std::fprintf(stderr, "usage: contact_sheet <resources/image folder> <out.png>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);

    QStringList files;
    QDirIterator it(folder, {"*.svg", "*.png", "*.gif", "*.ico"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // The iterator promises no order; sorting by path keeps the sheet the same from run to run.
    std::sort(files.begin(), files.end());

    // Bands appear from top to bottom in this order. A file that matches no prefix here gets no
    // tile, so a new family of names needs an entry.
    const std::vector<Group> groups = {
        {"Transport bar (on the player frame), 3x", surface, {"playbar_", "editmode_"}, 3.0},
        {"Transport bar, actual size", surface, {"playbar_", "editmode_ok", "editmode_cancel"}, 1.0},
        {"Second control bar (on the window), 2x", window, {"adjustbar_"}, 2.0},
        {"Second control bar, actual size", window, {"adjustbar_"}, 1.0},
        {"Over the video", QColor(96, 104, 92), {"screen_", "adjustbar_pip_1", "adjustbar_pip_2"}, 1.0},
        {"Data panel (on its frame)", surface, {"info_"}, 1.0},
        {"Map page", QColor(229, 227, 223), {"map_"}, 1.0},
        {"File browser and playlist, 2x", QColor(26, 27, 28), {"openfile_", "pw_", "list_"}, 2.0},
        {"Menu marks (light and dark menus), 3x", QColor(240, 240, 240), {"menubarMark"}, 3.0},
        {"Menu marks on a dark menu, 3x", QColor(40, 40, 40), {"menubarMark"}, 3.0},
        {"Raster pictures", window, {"ZENTROK_logo", "listframe", "screenshot"}, 1.0},
        {"Frames and backgrounds, 0.4x", QColor(90, 0, 90), {"window_", "bg_", "openfile_square"}, 0.4},
        {"Dialog buttons", QColor(26, 27, 28), {"pw_button"}, 1.0},
        {"Splash, 0.4x", QColor(90, 0, 90), {"ZTK_"}, 0.4},
        {"Main window mock, actual size", window, {"@mock"}, 1.0},
    };

    const int sheetWidth = 1800, pad = 14, labelHeight = 14;
    // The height is working room only; the result is cut to the used part at the end.
    QImage sheet(sheetWidth, 12000, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is filled before anything is painted.
    sheet.fill(QColor(60, 60, 60));
    QPainter p(&sheet);
    QFont labelFont;
    labelFont.setPixelSize(10);
    QFont titleFont;
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    int y = pad;

    for (const Group &group : groups) {
        // Lay the tiles of the group out in rows first, to size its band.
        struct Tile {
            QImage image;
            QString name;
        };
        std::vector<Tile> tiles;
        for (const QString &file : files) {
            const QString name = QFileInfo(file).fileName();
            const bool match = std::any_of(group.prefixes.begin(), group.prefixes.end(),
                                           [&](const QString &pre) { return name.startsWith(pre); });
            // Enlarged groups skip pictures wider than 80 pixels, which at 3x would take over 240.
            // An unknown size has width -1 and passes.
            if (!match || (group.scale > 1.5 && QImageReader(file).size().width() > 80))
                continue;
            if (name.endsWith(".gif")) {
                QMovie movie(file);
                for (int i = 0; i < movie.frameCount(); ++i) {
                    // currentImage() returns the frame last jumped to, so the jump has to come
                    // first.
                    movie.jumpToFrame(i);
                    tiles.push_back({movie.currentImage(), QStringLiteral("%1 #%2").arg(name).arg(i)});
                }
                continue;
            }
            tiles.push_back({load(file, group.scale), name});
        }
        // Looks for the exact list entry, so only the data panel group gets the dials, placed
        // after its file tiles.
        if (group.prefixes.contains("info_")) {
            // The speed dial as the data panel composes it, at three speeds.
            const QImage face = load(folder + "/ZENTROKStyle/info_speed_01.svg", 0.5);
            const QImage arc = load(folder + "/ZENTROKStyle/info_speed_02.svg", 0.5);
            for (int angle : {0, 100, 200, 270}) {
                QImage dial(face.size(), QImage::Format_ARGB32_Premultiplied);
                dial.fill(Qt::transparent);
                QPainter d(&dial);
                d.setRenderHint(QPainter::SmoothPixmapTransform);
                // Each quarter stops at its end (89, 176, 263) and the next begins beyond it.
                // Angle 200 gives 89, 176, 200, 0; angle 270 gives 89, 176, 263, 270. A zero draws
                // the arc unrotated.
                const int bands[4] = {std::min(angle, 89), angle > 89 ? std::min(angle, 176) : 0,
                                      angle > 176 ? std::min(angle, 263) : 0, angle > 263 ? angle : 0};
                for (int band : bands) {
                    d.save();
                    // Moves the origin to the middle for the rotation and back again, so the arc
                    // turns about the dial's centre and not its top-left corner.
                    d.translate(dial.width() / 2.0, dial.height() / 2.0);
                    d.rotate(band);
                    d.translate(-dial.width() / 2.0, -dial.height() / 2.0);
                    d.drawImage(0, 0, arc);
                    d.restore();
                }
                d.drawImage(0, 0, face);
                d.setPen(Qt::white);
                QFont f;
                f.setPixelSize(28);
                f.setBold(true);
                d.setFont(f);
                // 1.35 degrees per unit: 270 degrees reads 200, and 100 degrees reads 74.
                d.drawText(dial.rect(), Qt::AlignCenter, QString::number(qRound(angle / 1.35)));
                d.end();
                tiles.push_back({dial, QStringLiteral("dial at %1 deg").arg(angle)});
            }
        }
        // This entry is a marker that requests the composed window, not a picture from the folder.
        if (group.prefixes.contains("@mock"))
            tiles.push_back({mockWindow(folder), QStringLiteral("main window at 1200 x 650")});
        // A group without tiles leaves neither title nor band.
        if (tiles.empty())
            continue;

        int x = pad, rowHeight = 0, bandHeight = 0;
        std::vector<QPoint> places;
        for (const Tile &t : tiles) {
            // Narrow pictures still take 150 pixels, leaving room for the name below. Ten such
            // tiles fit a row: the eleventh would start at 1654 and end at 1804, past the limit of
            // 1786.
            const int w = std::max(t.image.width(), 150);
            if (x + w > sheetWidth - pad) {
                x = pad;
                bandHeight += rowHeight + labelHeight + pad;
                rowHeight = 0;
            }
            // Relative to the top of the band; the position on the sheet is added when drawing.
            places.push_back(QPoint(x, bandHeight));
            x += w + pad;
            rowHeight = std::max(rowHeight, t.image.height());
        }
        // The loop closes a row only when it wraps, so the last row is added here. One row of
        // 36-pixel pictures gives 36 + 14 + 14 = 64.
        bandHeight += rowHeight + labelHeight + pad;

        p.setFont(titleFont);
        p.setPen(Qt::white);
        p.drawText(pad, y + 16, group.title);
        y += 24;
        // Painted before the tiles, which is why their layout had to be known first.
        p.fillRect(QRect(0, y, sheetWidth, bandHeight + pad), group.background);
        p.setFont(labelFont);
        p.setPen(group.background.lightness() > 128 ? Qt::black : QColor(200, 200, 200));
        for (size_t i = 0; i < tiles.size(); ++i) {
            const QPoint at = places[i] + QPoint(0, y + pad);
            p.drawImage(at, tiles[i].image);
            p.drawText(QRect(at.x(), at.y() + tiles[i].image.height() + 2, 200, labelHeight),
                       Qt::AlignLeft | Qt::AlignTop, tiles[i].name);
        }
        // One pad lies above the tiles inside the band, the other separates it from the next
        // title.
        y += bandHeight + 2 * pad;
    }
    p.end();
    const QImage result = sheet.copy(0, 0, sheetWidth, y);
    // The image format follows from the extension of the output name.
    if (!result.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("wrote %s (%dx%d)\n", qPrintable(out), result.width(), result.height());
    return 0;
}
