/*
 * Paints one language's help picture: three sections stacked in one tall image, built from grabbed
 * windows and a table of translated texts. composePicture hands each section a fixed band of rows
 * and a fresh Sheet, whose cursor y moves down as headers, steps, figures and legends are drawn.
 * Figures are scaled shots, and the named places in them are scaled the same way to position the
 * numbered discs. Explanations come from HelpTexts, which must be loaded first, while menu and
 * button names come from the captured words. Drawing is not cut off at the end of a band; an
 * overrun is detected afterwards and fails the whole picture.
 */
#include "compose.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

namespace {

// The look: the player's palette on a light page.
const QColor pageColour(0xFF, 0xFF, 0xFF);
const QColor inkColour(0x2E, 0x2F, 0x30);
const QColor softInkColour(0x55, 0x57, 0x5B);
const QColor bandColour(0x2E, 0x2F, 0x30);
const QColor accentColour(0x00, 0xAF, 0xCC);
const QColor pressedColour(0x35, 0x3D, 0xF4);
const QColor markColour(0xE5, 0x48, 0x4D);
const QColor frameColour(0xC9, 0xCA, 0xCA);
const QColor cardColour(0xF2, 0xF3, 0xF3);

const int margin = 24;
// Radius of the discs on figures; legend() draws its own slightly smaller, at 12.
const int markRadius = 14;

// Where a disc goes relative to the marked rectangle: over it, or just beyond one of its sides.
// figure() clamps the result afterwards, so an outer anchor can still end up on the thing it
// marks.
enum class Anchor { Inside, InsideRight, InsideTop, Centre, Above, Below, Left, Right };

// Ties a number to a named place in a Shot. The name is looked up when the figure is drawn, and a
// place with a null rectangle gets no disc, although its explanation still appears in the legend.
struct Mark {
    QString place;
    int number;
    Anchor anchor;
    // The disc may sit outside the picture (in the page's margin) rather
    // than be pulled onto it.
    bool outside = false;
};

// Sizes are in pixels, not points, because the layout around the text is counted in pixels and
// must not shift with the screen's resolution.
QFont font(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Lays blocks out from top to bottom. Each section gets its own Sheet, so step numbers start again
// at 1 there.
class Sheet
{
public:
    // Two widths are kept: text and legends stay within `readable`, while the header band runs
    // across the whole image. The painter is active on the image for as long as the Sheet lives,
    // so one Sheet must be gone before the next is made on the same image.
    Sheet(QImage &image, int top, int bottom, int readable)
        : painter(&image), y(top), bottom(bottom), width(readable), pageWidth(image.width())
    {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }

    int contentWidth() const { return width - 2 * margin; }
    // Meaningful once the section has been drawn. y includes the space left after the last block,
    // so that space has to fit too.
    bool fits() const { return y <= bottom; }
    // A row of the whole image, not a height; the caller subtracts the section's top.
    int used() const { return y; }

    int textHeight(int w, const QString &text, const QFont &f) const
    {
        // The box is made far taller than any text here, so that the width alone decides the
        // wrapping and thereby the height.
        const QFontMetrics metrics(f);
        return metrics.boundingRect(QRect(0, 0, w, 100000), Qt::TextWordWrap, text).height();
    }

    // Returns the height the text needs at this width, which may differ from the area's height.
    // Callers that don't know the height pass a tall area and advance by the result. It leaves its
    // own pen set, so shapes drawn afterwards must set theirs again.
    int text(const QRect &area, const QString &text, const QFont &f, const QColor &colour,
             int flags = Qt::AlignLeft | Qt::AlignTop)
    {
        painter.setFont(f);
        painter.setPen(colour);
        painter.drawText(area, flags | Qt::TextWordWrap, text);
        return textHeight(area.width(), text, f);
    }

    void header(int number, const QString &title)
    {
        // The accent stripe takes the last 4 of the 84 rows, so the disc and its number are
        // centred in the upper 80: at y + 42 - 2 = y + 40, and likewise 24 below the number box's
        // top at y + 16.
        const int h = 84;
        painter.fillRect(QRect(0, y, pageWidth, h), bandColour);
        painter.fillRect(QRect(0, y + h - 4, pageWidth, 4), accentColour);
        painter.setPen(Qt::NoPen);
        painter.setBrush(accentColour);
        painter.drawEllipse(QPointF(margin + 24, y + h / 2.0 - 2), 24, 24);
        text(QRect(margin, y + h / 2 - 26, 48, 48), QString::number(number), font(26, true), Qt::white,
             Qt::AlignCenter);
        text(QRect(margin + 66, y, width - margin - 66 - margin, h - 4), title, font(32, true), Qt::white,
             Qt::AlignLeft | Qt::AlignVCenter);
        y += h + 24;
    }

    void step(const QString &title)
    {
        ++stepNumber;
        const QRect badge(margin, y, 34, 34);
        painter.setPen(Qt::NoPen);
        painter.setBrush(pressedColour);
        painter.drawRoundedRect(badge, 7, 7);
        text(badge, QString::number(stepNumber), font(21, true), Qt::white, Qt::AlignCenter);
        const int h =
            text(QRect(margin + 48, y - 1, contentWidth() - 48, 200), title, font(26, true), inkColour);
        // The badge is 34 high, so a shorter title must not pull the next block up into it. A
        // title 31 high advances y by 34 + 14 = 48, one wrapped to 62 by 76.
        y += qMax(34, h) + 14;
    }

    void paragraph(const QString &body, int pixels = 19)
    {
        y += text(QRect(margin, y, contentWidth(), 2000), body, font(pixels), softInkColour) + 16;
    }

    void gap(int pixels) { y += pixels; }

    // A numbered mark: a red disc with a white ring and number.
    void markDisc(const QPointF &centre, int number, int radius = markRadius)
    {
        // The pen straddles the circle's edge, so the ring reaches 1.25 pixels beyond the radius.
        painter.setPen(QPen(Qt::white, 2.5));
        painter.setBrush(markColour);
        painter.drawEllipse(centre, radius, radius);
        const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        painter.setFont(font(radius + 3, true));
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, QString::number(number));
    }

    // The shot drawn at (x, top) scaled to `w` pixels wide, with its marks.
    QRect figure(const Shot &shot, int x, int top, int w, const QList<Mark> &marks)
    {
        // Without an image there is no width to divide by. The empty rectangle keeps the requested
        // position and width, so callers can carry on with the layout.
        if (shot.image.isNull())
            return QRect(x, top, w, 0);
        // One factor serves both the picture and its marks. A shot 760 wide drawn at 380 gives
        // 0.5, so a mark at x 100 lands 50 pixels from the figure's left edge.
        const double scale = double(w) / shot.image.width();
        const int h = qRound(shot.image.height() * scale);
        const QRect place(x, top, w, h);
        painter.drawImage(place, shot.image);
        painter.setPen(QPen(frameColour, 1));
        painter.setBrush(Qt::NoBrush);
        // Moved out by half a pixel, the one-pixel line falls exactly on the pixels around the
        // picture: it covers none of the picture and isn't blurred by antialiasing.
        painter.drawRect(QRectF(place).adjusted(-0.5, -0.5, 0.5, 0.5));
        for (const Mark &m : marks) {
            const QRectF r = shot.mark(m.place);
            if (r.isNull())
                continue;
            // The marked rectangle in page coordinates; the anchors and the clamping below work on
            // this, not on the shot's pixels.
            const QRectF s(place.x() + r.x() * scale, place.y() + r.y() * scale, r.width() * scale,
                           r.height() * scale);
            // Distance from the thing's edge to the disc's centre: the radius plus 4 pixels of
            // space.
            const double gapOut = markRadius + 4;
            // The centre is the starting value, which is why the Centre case has nothing to
            // change.
            QPointF c = s.center();
            switch (m.anchor) {
            case Anchor::Inside:
                c = QPointF(s.left() + markRadius + 10, s.top() + markRadius + 10);
                break;
            case Anchor::InsideRight:
                c = QPointF(s.right() - markRadius - 10, s.top() + markRadius + 10);
                break;
            case Anchor::InsideTop:
                c = QPointF(s.center().x(), s.top() + markRadius + 10);
                break;
            case Anchor::Centre:
                break;
            case Anchor::Above:
                c = QPointF(s.center().x(), s.top() - gapOut);
                break;
            case Anchor::Below:
                c = QPointF(s.center().x(), s.bottom() + gapOut);
                break;
            case Anchor::Left:
                c = QPointF(s.left() - gapOut, s.center().y());
                break;
            case Anchor::Right:
                c = QPointF(s.right() + gapOut, s.center().y());
                break;
            }
            // Room for the radius, the ring and a little space, so that a clamped disc isn't cut
            // by the edge. The figure needs to be at least 34 pixels in both directions for the
            // limits below to make sense.
            const double inset = markRadius + 3;
            // A disc is normally pulled back onto the figure. With the figure's top at 200 and the
            // thing's top at 210, Above gives 192, which is clamped to 217. With `outside` the
            // limit is the readable page instead, so 192 stands and the caller must have left room
            // there.
            const QRectF bounds = m.outside ? QRectF(0, 0, width, 1e9) : QRectF(place);
            c.setX(qBound(bounds.left() + inset, c.x(), bounds.right() - inset));
            c.setY(qBound(bounds.top() + inset, c.y(), bounds.bottom() - inset));
            markDisc(c, m.number);
        }
        return place;
    }

    // Numbered explanations in `columns` columns; returns the height used.
    int legend(const QRect &area, const QStringList &items, int firstNumber, int columns)
    {
        const int columnGap = 24;
        // The gaps are taken off before dividing: 752 pixels in two columns give (752 - 24) / 2 =
        // 364 each.
        const int columnWidth = (area.width() - (columns - 1) * columnGap) / columns;
        // Rounded up, so that 5 items in 2 columns get 3 rows.
        const int rows = (items.size() + columns - 1) / columns;
        const QFont f = font(18);
        int top = area.top();
        for (int row = 0; row < rows; ++row) {
            int rowHeight = 0;
            for (int col = 0; col < columns; ++col) {
                // Numbers run down a column before moving to the next. With 5 items in 2 columns
                // the first row holds items 0 and 3, and the last row has just item 2, since index
                // 5 is past the end.
                const int i = col * rows + row;
                if (i >= items.size())
                    continue;
                const int x = area.left() + col * (columnWidth + columnGap);
                markDisc(QPointF(x + 13, top + 12), firstNumber + i, 12);
                const int h = text(QRect(x + 34, top, columnWidth - 34, 1000), items.at(i), f, softInkColour);
                // Cells in a row share the height of the tallest, and at least 26, so that discs
                // beside one-line texts don't touch.
                rowHeight = qMax(rowHeight, qMax(26, h));
            }
            top += rowHeight + 12;
        }
        return top - area.top();
    }

    // A figure with its explanations beside it (side) or below it.
    void figureWithLegend(const Shot &shot, int figureWidth, const QList<Mark> &marks,
                          const QStringList &items, bool side, int columns = 2)
    {
        // The legend counts up from the first mark's number, so marks and items must be in the
        // same order and numbered without gaps.
        const QRect fig = figure(shot, margin, y, figureWidth, marks);
        if (side) {
            // Beside the figure the legend gets whatever readable width is left: after a figure
            // 380 wide it starts at 24 + 379 + 28 = 431.
            const int x = fig.right() + 28;
            const int h = legend(QRect(x, y + 4, width - margin - x, 2000), items, marks.value(0).number, 1);
            // Moves past the taller of the two, as either the figure or the explanations may be
            // longer.
            y += qMax(fig.height(), h) + 30;
        } else {
            y += fig.height() + 22;
            y += legend(QRect(margin, y, contentWidth(), 2000), items, marks.value(0).number, columns) + 18;
        }
    }

    // A numbered step: a disc, a title and a text.
    void card(const QString &title, const QString &body, int number)
    {
        const int w = contentWidth();
        // Measured with the same width and font as the body is drawn with below; if one changes
        // the other must too, or the next card will overlap or drift away.
        const int bodyHeight = textHeight(w - 76, body, font(18));
        painter.setPen(Qt::NoPen);
        painter.setBrush(accentColour);
        painter.drawEllipse(QPointF(margin + 20, y + 17), 18, 18);
        text(QRect(margin + 2, y - 1, 36, 36), QString::number(number), font(20, true), Qt::white,
             Qt::AlignCenter);
        text(QRect(margin + 56, y + 2, w - 76, 30), title, font(21, true), inkColour);
        text(QRect(margin + 56, y + 34, w - 76, bodyHeight + 4), body, font(18), softInkColour);
        // The body starts 34 below the top, so a body 44 high takes 34 + 44 + 22 = 100 rows. The
        // title has a fixed box of 30 and is expected to stay on one line.
        y += 34 + bodyHeight + 22;
    }

    QPainter painter;
    // Next free row, counted from the top of the whole image. shareSection also sets it directly,
    // after placing figures itself.
    int y;
    // Last row the section may reach; compared with y in fits(), not enforced while drawing.
    int bottom;
    int width;     // what the help window shows without scrolling sideways
    int pageWidth; // the whole picture
    int stepNumber = 0;
};

// A name that wasn't captured gives an empty string without a warning, unlike HelpTexts::t().
QString word(const Captures &c, const char *name)
{
    return c.words.value(QLatin1String(name));
}

void introductionSection(Sheet &s, const Captures &c, const HelpTexts &t)
{
    s.header(1, word(c, "faq3"));

    s.step(t.t(QStringLiteral("add_title")));
    // The three-argument arg() fills the placeholders in one pass, so a percent sign inside a
    // window's text can't be taken for a placeholder.
    s.paragraph(
        t.t(QStringLiteral("add_lead")).arg(word(c, "add"), word(c, "menuFile"), word(c, "addVideo")));
    s.figureWithLegend(c.browser, 380,
                       {{QStringLiteral("places"), 1, Anchor::InsideRight},
                        {QStringLiteral("files"), 2, Anchor::InsideRight},
                        {QStringLiteral("open"), 3, Anchor::Above}},
                       {t.t(QStringLiteral("add_1")), t.t(QStringLiteral("add_2")),
                        t.t(QStringLiteral("add_3")).arg(word(c, "open"))},
                       true);

    s.step(t.t(QStringLiteral("play_title")));
    s.figureWithLegend(c.main, s.contentWidth(),
                       {{QStringLiteral("rows"), 1, Anchor::Inside},
                        {QStringLiteral("front"), 2, Anchor::InsideTop},
                        {QStringLiteral("rear"), 3, Anchor::InsideRight},
                        {QStringLiteral("btn_displayModeChange"), 4, Anchor::Below},
                        {QStringLiteral("btn_pip"), 5, Anchor::Above},
                        {QStringLiteral("transport"), 6, Anchor::Left},
                        {QStringLiteral("sliderEnd"), 7, Anchor::Above},
                        {QStringLiteral("sli_zoom"), 8, Anchor::Below}},
                       {t.t(QStringLiteral("play_1")), t.t(QStringLiteral("play_2")),
                        t.t(QStringLiteral("play_3")), t.t(QStringLiteral("play_4")),
                        t.t(QStringLiteral("play_5")), t.t(QStringLiteral("play_6")),
                        t.t(QStringLiteral("play_7")), t.t(QStringLiteral("play_8"))},
                       false);

    // The map with its explanations beside it, then the data panel.
    s.step(t.t(QStringLiteral("panels_title")));
    // Cropping moves the marks along, so the "map." names can still be looked up in the smaller
    // picture.
    const Shot map = c.main.cropped(c.main.mark(QStringLiteral("map")));
    // The numbers follow what the map shows: the start marker, else the end
    // marker, else neither.
    QList<Mark> mapMarks = {{QStringLiteral("map.track"), 1, Anchor::Above},
                            {QStringLiteral("map.arrow"), 2, Anchor::Below}};
    // Kept in step with mapMarks: whatever is appended to one must be matched in the other, as the
    // legend numbers its items by position.
    QStringList items = {t.t(QStringLiteral("map_1")), t.t(QStringLiteral("map_2"))};
    if (c.main.marks.contains(QStringLiteral("map.start"))) {
        mapMarks.append({QStringLiteral("map.start"), 3, Anchor::Left});
        items << t.t(QStringLiteral("map_3"));
    } else if (c.main.marks.contains(QStringLiteral("map.end"))) {
        mapMarks.append({QStringLiteral("map.end"), 3, Anchor::Left});
        items << t.t(QStringLiteral("map_3e"));
    }
    // Takes its number from the items so far, hence before its own text is added: 4 when a start
    // or end marker is shown, 3 when neither is.
    mapMarks.append({QStringLiteral("map.follow"), int(items.size()) + 1, Anchor::Right});
    items << t.t(QStringLiteral("map_4"));
    s.figureWithLegend(map, 300, mapMarks, items, true);
    // The data panel continues the map's numbering: with 4 map items its marks are 5 to 8, with 3
    // they are 4 to 7.
    const int n = int(items.size());
    const Shot data = c.main.cropped(c.main.mark(QStringLiteral("dataPanel")).adjusted(-4, -4, 4, 4));
    s.figureWithLegend(data, s.contentWidth(),
                       {{QStringLiteral("speedLabel"), n + 1, Anchor::Left},
                        {QStringLiteral("gsensor"), n + 2, Anchor::Right},
                        {QStringLiteral("label_time_tv"), n + 3, Anchor::Left},
                        {QStringLiteral("label_compass_tv"), n + 4, Anchor::Left}},
                       {t.t(QStringLiteral("data_1")), t.t(QStringLiteral("data_2")),
                        t.t(QStringLiteral("data_3")), t.t(QStringLiteral("data_4"))},
                       false);
}

void editSection(Sheet &s, const Captures &c, const HelpTexts &t)
{
    s.header(2, word(c, "faq4"));

    s.step(t.t(QStringLiteral("snap_title")));
    // The stretch of the control bar from one widget to the other, with whatever lies between
    // them.
    const QRectF bar =
        c.main.mark(QStringLiteral("label_quickplay")).united(c.main.mark(QStringLiteral("btn_pic")));
    const Shot controls = c.main.cropped(bar.adjusted(-10, -3, 14, 3));
    s.gap(30); // room for the mark above the bar
    // The disc is allowed outside, into the gap made above; otherwise it would be clamped down
    // onto the thin strip of controls.
    s.figureWithLegend(controls, 460, {{QStringLiteral("btn_pic"), 1, Anchor::Above, true}},
                       {t.t(QStringLiteral("snap_1"))}, false, 1);
    s.paragraph(t.t(QStringLiteral("snap_2")));

    s.step(t.t(QStringLiteral("cut_title")));
    // The picture and its edit bar.
    const QRectF editArea = c.edit.mark(QStringLiteral("editSlider"))
                                .united(c.edit.mark(QStringLiteral("cutTimes")))
                                .united(c.edit.mark(QStringLiteral("front")));
    // Starts at the window's left edge, not at the edit area's, so the width is the area's right
    // edge plus 12. The height adds 8 pixels above and 8 below.
    const Shot edit =
        c.edit.cropped(QRectF(0, editArea.top() - 8, editArea.right() + 12, editArea.height() + 16));
    s.figureWithLegend(edit, 430,
                       {{QStringLiteral("editMode"), 1, Anchor::Above},
                        {QStringLiteral("editStart"), 2, Anchor::Above},
                        {QStringLiteral("editEnd"), 3, Anchor::Above},
                        {QStringLiteral("cutTimes"), 4, Anchor::Left},
                        {QStringLiteral("editOk"), 5, Anchor::Above},
                        {QStringLiteral("editCancel"), 6, Anchor::Right}},
                       {t.t(QStringLiteral("cut_1")).arg(word(c, "menuEdit"), word(c, "editVideo")),
                        t.t(QStringLiteral("cut_2")), t.t(QStringLiteral("cut_3")),
                        t.t(QStringLiteral("cut_4")), t.t(QStringLiteral("cut_5")),
                        t.t(QStringLiteral("cut_6"))},
                       true);
    s.paragraph(t.t(QStringLiteral("cut_after")));

    s.step(t.t(QStringLiteral("group_title")));
    const Shot list = c.grouped.cropped(c.grouped.mark(QStringLiteral("playlist")).adjusted(-3, -3, 3, 3));
    s.figureWithLegend(list, 400,
                       {{QStringLiteral("rows"), 1, Anchor::InsideRight},
                        {QStringLiteral("group"), 2, Anchor::Below},
                        {QStringLiteral("ungroup"), 3, Anchor::Below}},
                       {t.t(QStringLiteral("group_1")), t.t(QStringLiteral("group_2")).arg(word(c, "group")),
                        t.t(QStringLiteral("group_3")).arg(word(c, "ungroup"))},
                       true);
}

void shareSection(Sheet &s, const Captures &c, const HelpTexts &t)
{
    s.header(3, word(c, "faq5"));

    s.step(t.t(QStringLiteral("share_title")));
    // The share button in the control bar and the Share menu, side by side.
    const QRectF around = c.main.mark(QStringLiteral("btn_share")).adjusted(-60, -6, 60, 6);
    const Shot button = c.main.cropped(around);
    s.gap(30); // room for the mark above the button
    // figure() doesn't move y, which lets the next figures start on the same row. The cursor is
    // set by hand once they are placed.
    const QRect left =
        s.figure(button, margin, s.y, 300, {{QStringLiteral("btn_share"), 1, Anchor::Above, true}});
    const QRectF menuTitle = c.main.mark(QStringLiteral("menuSetup"))
                                 .united(c.main.mark(QStringLiteral("menuShare")))
                                 .adjusted(-8, -4, 80, 4);
    const Shot menuBar = c.main.cropped(menuTitle);
    const int x2 = left.right() + 40;
    // The menu bar and the opened menu are separate shots put together to look like one. Both are
    // enlarged by 1.6, and the menu's offset must use that same factor.
    const QRect top = s.figure(menuBar, x2, s.y, qRound(menuBar.image.width() * 1.6), {});
    // Placed directly under the bar and level with its Share title: if the crop starts at x 200
    // and the title at 260, the menu is shifted by 60 * 1.6 = 96 pixels.
    const QRect menu = s.figure(
        c.shareMenu,
        top.left() + qRound((c.main.mark(QStringLiteral("menuShare")).left() - menuTitle.left()) * 1.6),
        top.bottom() + 1, qRound(c.shareMenu.image.width() * 1.6),
        {{QStringLiteral("shareVideos"), 2, Anchor::Right}});
    // Continues below whichever side reaches further down; the legend after this explains the
    // discs of both.
    s.y = qMax(left.bottom(), menu.bottom()) + 24;
    s.y += s.legend(QRect(margin, s.y, s.contentWidth(), 2000),
                    {t.t(QStringLiteral("share_1")),
                     t.t(QStringLiteral("share_2")).arg(word(c, "menuShare"), word(c, "shareVideos"))},
                    1, 1) +
           18;
    s.paragraph(t.t(QStringLiteral("share_lead")));
    for (int i = 1; i <= 4; ++i) {
        QString title = word(c, QStringLiteral("step%1").arg(i).toLatin1().constData());
        // The table's step titles begin with their own number.
        const int dot = title.indexOf(QLatin1Char('.'));
        // card() draws the number itself, so it would appear twice. A dot among the first 12
        // characters is taken as the end of the number: "1. Open" becomes "Open". A title with no
        // dot, or a later one, is kept whole.
        if (dot >= 0 && dot < 12)
            title = title.mid(dot + 1).trimmed();
        s.card(title, t.t(QStringLiteral("step%1_text").arg(i)), i);
    }
    s.paragraph(t.t(QStringLiteral("share_tip")).arg(word(c, "faq4")));
}

} // namespace

// Reads a tab-separated table with a key in the first cell and one text per language after it.
// False when the file can't be opened or there are no text rows. Rows are added to those already
// held.
bool HelpTexts::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    // Set before the first read, as the stream would otherwise decode by the system's locale.
    in.setCodec("UTF-8");
    bool header = true;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The first line that is neither blank nor a # comment is dropped as the header. A header
        // beginning with # would count as a comment, and the first text row would be lost in its
        // place.
        if (header) { // the column names
            header = false;
            continue;
        }
        // Empty cells are kept, so a missing translation doesn't shift the later languages into
        // the wrong column. With the key taken off, index 0 is the first language.
        QStringList cells = line.split(QLatin1Char('\t'));
        const QString key = cells.takeFirst();
        rows.insert(key, cells);
    }
    return !rows.isEmpty();
}

QString HelpTexts::t(const QString &key) const
{
    const QStringList cells = rows.value(key);
    // value() gives an empty string for a short row or an unknown key, so both fall through to the
    // first language and then to the warning.
    QString text = cells.value(column);
    if (text.isEmpty())
        text = cells.value(0);
    if (text.isEmpty())
        qWarning("helppictures: no text %s", qPrintable(key));
    // A row has to stay on one line of the table, so line breaks are written there as a backslash
    // and an n.
    text.replace(QLatin1String("\\n"), QLatin1String("\n"));
    return text;
}

QStringList HelpTexts::missing() const
{
    // Reports gaps that t() would cover silently with the first language. The 11 columns match the
    // languages 0 to 10, and a row with too few cells counts as missing the rest.
    QStringList keys;
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it)
        for (int i = 0; i < 11; ++i)
            if (it.value().value(i).isEmpty())
                keys << QStringLiteral("%1 (column %2)").arg(it.key()).arg(i);
    // Sorted as text, so for one key column 10 comes before column 2.
    keys.sort();
    return keys;
}

bool composePicture(const Captures &captures, const HelpTexts &texts, const PictureLayout &layout,
                    QImage &out, QString &error)
{
    // The image is replaced and painted even if a section then fails, so `out` is complete only
    // when true is returned.
    out = QImage(layout.width, layout.height, QImage::Format_RGB32);
    out.fill(pageColour);
    // Each band ends where the next begins, so the offsets must increase and stay within the
    // height.
    const struct {
        int top;
        int bottom;
        void (*draw)(Sheet &, const Captures &, const HelpTexts &);
        const char *name;
    } sections[] = {{0, layout.offset2, introductionSection, "1"},
                    {layout.offset2, layout.offset3, editSection, "2"},
                    {layout.offset3, layout.height, shareSection, "3"}};
    for (const auto &section : sections) {
        // The last 24 rows of a band are kept free. For a band from 0 to 3000 the limit is 2976;
        // ending at 2980 fails and is reported as needing 3004 rows. The Sheet goes out of scope
        // with each pass, which releases the image for the next painter.
        Sheet sheet(out, section.top, section.bottom - 24, layout.readableWidth);
        section.draw(sheet, captures, texts);
        if (!sheet.fits()) {
            error = QStringLiteral("section %1 needs %2 rows, has %3")
                        .arg(QLatin1String(section.name))
                        .arg(sheet.used() - section.top + 24)
                        .arg(section.bottom - section.top);
            return false;
        }
        // Logged without the 24 free rows, to show how much room a language leaves in the band.
        qInfo("section %s: %d of %d rows", section.name, sheet.used() - section.top,
              section.bottom - section.top);
    }
    return true;
}
