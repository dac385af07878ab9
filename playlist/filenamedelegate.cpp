#include "filenamedelegate.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStyle>
#include <QTableWidget>

#include "playlistrules.h"

namespace {

// Fonts and widths whose sizes are kept: the row fonts before and after the
// last layout, and the widths of a resize just passed.
const int kSizingsKept = 4;

const char kNotJudged = 0;
const char kKeeps = 1;
const char kLoses = 2;

// Whether the name, cut to `width`, is whole or keeps six characters of its stem.
bool tellsApart(const QString &name, const QFontMetricsF &metrics, qreal width)
{
    const QString text = PlaylistRules::elideFileName(name, metrics, width);
    const int ending = PlaylistRules::fileNameEndingStart(name);
    const int kept = text.size() - 1 - (name.size() - ending);
    return text == name || kept >= qMin(6, ending);
}

} // namespace

void CutNameSizes::insert(int row, const QStringList &names)
{
    row = qBound(0, row, listed.size());
    for (int i = 0; i < names.size(); ++i) {
        listed.insert(row + i, names[i]);
        count(names[i], 1);
    }
}

void CutNameSizes::remove(int row, int rows)
{
    for (int i = 0; i < rows && row >= 0 && row < listed.size(); ++i)
        count(listed.takeAt(row), -1);
}

void CutNameSizes::replace(int row, const QString &name)
{
    if (row < 0 || row >= listed.size() || listed[row] == name)
        return;
    count(listed[row], -1);
    listed[row] = name;
    count(name, 1);
}

void CutNameSizes::reset(const QStringList &names)
{
    QHash<QString, int> next;
    for (const QString &name : names)
        ++next[name];
    const QHash<QString, int> before = occurrences;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (next.value(it.key()) != it.value())
            count(it.key(), next.value(it.key()) - it.value());
    }
    for (auto it = next.cbegin(); it != next.cend(); ++it) {
        if (!before.contains(it.key()))
            count(it.key(), it.value());
    }
    listed = names;
}

void CutNameSizes::count(const QString &name, int delta)
{
    const int now = occurrences.value(name) + delta;
    for (Sizing &sizing : sizings) {
        const auto verdicts = sizing.verdicts.constFind(name);
        if (verdicts != sizing.verdicts.cend()) {
            for (int i = 0; i < verdicts->size(); ++i) {
                if (verdicts->at(i) != kNotJudged)
                    sizing.judged[i] += delta;
                if (verdicts->at(i) == kLoses)
                    sizing.losing[i] += delta;
            }
        }
        if (now == 0)
            sizing.verdicts.remove(name);
        if (delta > 0)
            sizing.fresh << name;
        sizing.answer = -1;
    }
    if (now == 0)
        occurrences.remove(name);
    else
        occurrences.insert(name, now);
}

int CutNameSizes::pixelSize(const QFont &font, int width, const QPaintDevice *device)
{
    // (Rows listed before and after the last layout have fonts of their own.)
    const QString key = QString::number(width) + QLatin1Char('|') + font.key();
    auto found = sizings.find(key);
    if (found == sizings.end()) {
        if (sizings.size() >= kSizingsKept) {
            auto oldest = sizings.begin();
            for (auto it = sizings.begin(); it != sizings.end(); ++it) {
                if (it->used < oldest->used)
                    oldest = it;
            }
            sizings.erase(oldest);
        }
        Sizing sizing;
        sizing.font = font;
        sizing.width = width;
        sizing.largest = font.pixelSize();
        sizing.smallest = qMin(sizing.largest, qMax(qMin(8, sizing.largest), sizing.largest * 3 / 5));
        sizing.judged.fill(0, sizing.largest - sizing.smallest);
        sizing.losing.fill(0, sizing.largest - sizing.smallest);
        found = sizings.insert(key, sizing);
    }
    Sizing &sizing = found.value();
    sizing.used = ++clock;
    if (sizing.answer >= 0)
        return sizing.answer;
    // The largest size at which no listed name loses its ending.
    sizing.answer = sizing.smallest;
    for (int size = sizing.largest; size > sizing.smallest; --size) {
        const int i = size - sizing.smallest - 1;
        if (sizing.losing[i] == 0 && sizing.judged[i] < listed.size())
            judge(sizing, size, device);
        if (sizing.losing[i] == 0) {
            sizing.answer = size;
            break;
        }
    }
    sizing.fresh.clear();
    return sizing.answer;
}

void CutNameSizes::judge(Sizing &sizing, int size, const QPaintDevice *device)
{
    const int i = size - sizing.smallest - 1;
    QFont font = sizing.font;
    font.setPixelSize(size);
    const QFontMetricsF metrics(font, device);
    const auto keeps = [&](const QString &name) {
        const auto listedTimes = occurrences.constFind(name);
        if (listedTimes == occurrences.cend())
            return true; // listed for a while only
        QByteArray &verdicts = sizing.verdicts[name];
        if (verdicts.isEmpty())
            verdicts.fill(kNotJudged, sizing.judged.size());
        if (verdicts[i] == kNotJudged) {
            ++measured;
            verdicts[i] = tellsApart(name, metrics, sizing.width) ? kKeeps : kLoses;
            sizing.judged[i] += listedTimes.value();
            if (verdicts[i] == kLoses)
                sizing.losing[i] += listedTimes.value();
        }
        return verdicts[i] == kKeeps;
    };
    for (const QString &name : qAsConst(sizing.fresh)) {
        if (!keeps(name))
            return;
    }
    if (sizing.judged[i] == listed.size())
        return;
    for (auto it = occurrences.cbegin(); it != occurrences.cend(); ++it) {
        if (!keeps(it.key()))
            return;
    }
}

QVector<CutNameSizes::Answer> CutNameSizes::answers() const
{
    QVector<Answer> result;
    for (const Sizing &sizing : sizings) {
        if (sizing.answer >= 0)
            result.append({sizing.font, sizing.width, sizing.answer});
    }
    return result;
}

FileNameDelegate::FileNameDelegate(QTableWidget *table, int column)
    : QStyledItemDelegate(table), model(table->model()), column(column)
{
    sizes.reset(namesOf(0, model->rowCount() - 1));
    // The names follow the table's rows and the cells of this column.
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { sizes.insert(first, namesOf(first, last)); });
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int first, int last) { sizes.remove(first, last - first + 1); });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles) {
                if (topLeft.column() > this->column || bottomRight.column() < this->column)
                    return;
                if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) && !roles.contains(Qt::EditRole))
                    return;
                const QStringList names = namesOf(topLeft.row(), bottomRight.row());
                for (int i = 0; i < names.size(); ++i)
                    sizes.replace(topLeft.row() + i, names[i]);
            });
    const auto reread = [this] { sizes.reset(namesOf(0, model->rowCount() - 1)); };
    connect(model, &QAbstractItemModel::rowsMoved, this, reread);
    connect(model, &QAbstractItemModel::layoutChanged, this, reread);
    connect(model, &QAbstractItemModel::modelReset, this, reread);
}

QStringList FileNameDelegate::namesOf(int first, int last) const
{
    QStringList names;
    for (int row = first; row <= last; ++row)
        names << model->index(row, column).data().toString();
    return names;
}

void FileNameDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->rect.isEmpty())
        return; // a size hint: the whole name
    const QWidget *view = option->widget;
    QStyle *style = view ? view->style() : QApplication::style();
    // The style lays the text out with a margin on either side of its rectangle;
    // it neither wraps nor cuts the name again (a text a fraction of a pixel
    // wider than its rectangle would wrap after the "…" and show "……").
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int width = style->subElementRect(QStyle::SE_ItemViewItemText, option, view).width() - 2 * margin;
    option->features &= ~QStyleOptionViewItem::WrapText;
    option->textElideMode = Qt::ElideNone;
    if (width <= 0)
        return;
    // Names that must be cut are drawn smaller, down to three fifths of the
    // row's text (not under 8 pixels), until each listed name keeps the last
    // six characters of its stem, a camera's time of day, that tell a card's
    // files apart. One size for the column, so the rows read alike.
    if (QFontMetricsF(option->font, view).horizontalAdvance(option->text) <= width)
        return; // whole, in the row's font
    QFont font = option->font;
    if (font.pixelSize() <= 0)
        font.setPixelSize(QFontInfo(font).pixelSize());
    font.setPixelSize(sizes.pixelSize(font, width, view));
    option->text = PlaylistRules::elideFileName(option->text, QFontMetricsF(font, view), width);
    option->font = font;
    option->fontMetrics = QFontMetrics(font, view);
}
