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

struct Group {
    QString title;
    QColor background;
    QStringList prefixes; // file names (without folder) starting with these
    double scale;         // drawing scale of the pictures in this group
};

const QColor surface(46, 47, 48);
const QColor window(18, 18, 18);

QImage load(const QString &file, double scale)
{
    QImageReader reader(file);
    const QSize natural = reader.size();
    if (natural.isValid() && scale != 1.0)
        reader.setScaledSize((QSizeF(natural) * scale).toSize());
    return reader.read();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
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
    std::sort(files.begin(), files.end());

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
    };

    const int sheetWidth = 1800, pad = 14, labelHeight = 14;
    QImage sheet(sheetWidth, 9000, QImage::Format_ARGB32_Premultiplied);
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
            if (!match || (group.scale > 1.5 && QImageReader(file).size().width() > 80))
                continue;
            if (name.endsWith(".gif")) {
                QMovie movie(file);
                for (int i = 0; i < movie.frameCount(); ++i) {
                    movie.jumpToFrame(i);
                    tiles.push_back({movie.currentImage(), QStringLiteral("%1 #%2").arg(name).arg(i)});
                }
                continue;
            }
            tiles.push_back({load(file, group.scale), name});
        }
        if (group.prefixes.contains("info_")) {
            // The speed dial as the data panel composes it, at three speeds.
            const QImage face = load(folder + "/ZENTROKStyle/info_speed_01.svg", 0.5);
            const QImage arc = load(folder + "/ZENTROKStyle/info_speed_02.svg", 0.5);
            for (int angle : {0, 100, 200, 270}) {
                QImage dial(face.size(), QImage::Format_ARGB32_Premultiplied);
                dial.fill(Qt::transparent);
                QPainter d(&dial);
                d.setRenderHint(QPainter::SmoothPixmapTransform);
                const int bands[4] = {std::min(angle, 89), angle > 89 ? std::min(angle, 176) : 0,
                                      angle > 176 ? std::min(angle, 263) : 0, angle > 263 ? angle : 0};
                for (int band : bands) {
                    d.save();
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
                d.drawText(dial.rect(), Qt::AlignCenter, QString::number(qRound(angle / 1.35)));
                d.end();
                tiles.push_back({dial, QStringLiteral("dial at %1 deg").arg(angle)});
            }
        }
        if (tiles.empty())
            continue;

        int x = pad, rowHeight = 0, bandHeight = 0;
        std::vector<QPoint> places;
        for (const Tile &t : tiles) {
            const int w = std::max(t.image.width(), 150);
            if (x + w > sheetWidth - pad) {
                x = pad;
                bandHeight += rowHeight + labelHeight + pad;
                rowHeight = 0;
            }
            places.push_back(QPoint(x, bandHeight));
            x += w + pad;
            rowHeight = std::max(rowHeight, t.image.height());
        }
        bandHeight += rowHeight + labelHeight + pad;

        p.setFont(titleFont);
        p.setPen(Qt::white);
        p.drawText(pad, y + 16, group.title);
        y += 24;
        p.fillRect(QRect(0, y, sheetWidth, bandHeight + pad), group.background);
        p.setFont(labelFont);
        p.setPen(group.background.lightness() > 128 ? Qt::black : QColor(200, 200, 200));
        for (size_t i = 0; i < tiles.size(); ++i) {
            const QPoint at = places[i] + QPoint(0, y + pad);
            p.drawImage(at, tiles[i].image);
            p.drawText(QRect(at.x(), at.y() + tiles[i].image.height() + 2, 200, labelHeight),
                       Qt::AlignLeft | Qt::AlignTop, tiles[i].name);
        }
        y += bandHeight + 2 * pad;
    }
    p.end();
    const QImage result = sheet.copy(0, 0, sheetWidth, y);
    if (!result.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("wrote %s (%dx%d)\n", qPrintable(out), result.width(), result.height());
    return 0;
}
