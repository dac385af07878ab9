#include "languagetable.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <QVector>

#include "corelog.h"
#include "vexa_global.h"

namespace {

QStringList *sectionList(const QString &name)
{
    static const struct {
        const char *name;
        QStringList *list;
    } sections[] = {
        {"Menu bar", &VEXA_global::Menubar_List},
        {"Show data", &VEXA_global::Showdata_List},
        {"List", &VEXA_global::List_List},
        {"Edit mode", &VEXA_global::Editmode_List},
        {"Edit dialog", &VEXA_global::Editdialog_List},
        {"Exit edit mode", &VEXA_global::Exiteditmode_List},
        {"About", &VEXA_global::About_List},
        {"Share Videos", &VEXA_global::Sharevideos_List},
        {"FAQ", &VEXA_global::FAQ_List},
        {"File Dialog", &VEXA_global::FileDialog_List},
        {"Update", &VEXA_global::Update_List},
        {"Calendar", &VEXA_global::Calendar_List},
    };
    for (const auto &s : sections) {
        if (name == QLatin1String(s.name))
            return s.list;
    }
    return nullptr;
}

void clearLists()
{
    for (QStringList *list :
         {&VEXA_global::Menubar_List, &VEXA_global::Showdata_List, &VEXA_global::List_List,
          &VEXA_global::Editmode_List, &VEXA_global::Editdialog_List, &VEXA_global::Exiteditmode_List,
          &VEXA_global::About_List, &VEXA_global::Sharevideos_List, &VEXA_global::FAQ_List,
          &VEXA_global::FileDialog_List, &VEXA_global::Update_List, &VEXA_global::Calendar_List})
        list->clear();
}

// The cells of `columns` on the text rows of section `section`, one list per
// column; empty lists when the table cannot be read.
QVector<QStringList> sectionColumns(const QString &tablePath, const QString &section, QVector<int> columns)
{
    QVector<QStringList> result(columns.size());
    QFile file(tablePath);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    in.setAutoDetectUnicode(true);
    bool inSection = false;
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (!cells.at(0).isEmpty()) {
            inSection = cells.at(0) == section;
            continue;
        }
        if (!inSection)
            continue;
        for (int i = 0; i < columns.size(); ++i)
            result[i].append(cells.value(columns.at(i)));
    }
    return result;
}

} // namespace

void NoticeTranslator::setLanguage(int lang, const QString &tablePath)
{
    texts.clear();
    patterns.clear();
    if (lang <= 0)
        return;
    // The notices' rows are matched filled in too: a reason of the player's (the probe's
    // "it cannot be opened (%1)") may stand inside a message.
    for (const char *section : {"Notices", "Messages"})
        addRows(sectionColumns(tablePath, QLatin1String(section), {1, lang + 1}));
}

void NoticeTranslator::addRows(const QVector<QStringList> &columns)
{
    static const QRegularExpression placeholder(QStringLiteral("%(\\d)"));
    for (int row = 0; row < columns.at(0).size(); ++row) {
        // A line break is written as backslash and n, as in the other sections.
        const QString english =
            QString(columns.at(0).at(row)).replace(QLatin1String("\\n"), QLatin1String("\n"));
        const QString text =
            QString(columns.at(1).at(row)).replace(QLatin1String("\\n"), QLatin1String("\n"));
        // An empty cell keeps the English text.
        if (english.isEmpty() || text.isEmpty())
            continue;
        texts.insert(english, text);

        Pattern pattern;
        QString expression = QStringLiteral("\\A");
        int fixed = 0;
        int from = 0;
        for (auto it = placeholder.globalMatch(english); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString wording = english.mid(from, m.capturedStart() - from);
            expression += QRegularExpression::escape(wording) + QStringLiteral("(.*)");
            fixed += wording.size();
            pattern.numbers << m.captured(1).toInt();
            from = m.capturedEnd();
        }
        fixed += english.size() - from;
        // A row of placeholders alone would match any text.
        if (pattern.numbers.isEmpty() || fixed == 0)
            continue;
        expression += QRegularExpression::escape(english.mid(from)) + QStringLiteral("\\z");
        pattern.english = QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption);
        pattern.text = text;
        pattern.fixed = fixed;
        auto at = patterns.begin();
        while (at != patterns.end() && at->fixed >= fixed)
            ++at;
        patterns.insert(at, pattern);
    }
}

QString NoticeTranslator::translate(const char *context, const char *sourceText, const char *, int) const
{
    const QString source = QString::fromUtf8(sourceText);
    const auto found = texts.constFind(source);
    if (found != texts.constEnd())
        return *found;
    if (context && qstrcmp(context, "Messages") == 0)
        return translateFilledIn(source);
    return QString();
}

QString NoticeTranslator::translateFilledIn(const QString &message) const
{
    for (const Pattern &pattern : patterns) {
        const QRegularExpressionMatch m = pattern.english.match(message);
        if (!m.hasMatch())
            continue;
        // Each placeholder of the translation takes its part once: a part that holds "%1"
        // itself is not filled in again.
        QString result;
        const QString &text = pattern.text;
        for (int i = 0; i < text.size(); ++i) {
            const int group =
                text.at(i) == QLatin1Char('%') && i + 1 < text.size() && text.at(i + 1).isDigit()
                    ? pattern.numbers.indexOf(text.at(i + 1).digitValue())
                    : -1;
            if (group < 0) {
                result += text.at(i);
                continue;
            }
            result += translatedPart(m.captured(group + 1));
            ++i;
        }
        return result;
    }
    return QString();
}

QString NoticeTranslator::translatedPart(const QString &part) const
{
    // Never a single word: a file named "E" is no compass point.
    if (!part.contains(QLatin1Char(' ')))
        return part;
    const auto found = texts.constFind(part);
    if (found != texts.constEnd())
        return *found;
    // Shorter than the message it stood in (every pattern has wording of its own), so
    // this ends.
    const QString filledIn = translateFilledIn(part);
    return filledIn.isEmpty() ? part : filledIn;
}

QString translatedMessage(const QString &english)
{
    return QCoreApplication::translate("Messages", english.toUtf8().constData());
}

void LanguageTable::loadLanguage(int lang, const QString &tablePath)
{
    QFile file(tablePath);
    if (!file.open(QIODevice::ReadOnly)) {
        clearLists();
        qCDebug(lcCore).noquote() << "cannot open language table" << tablePath;
        return;
    }
    loadLanguage(lang, &file);
}

void LanguageTable::loadLanguage(int lang, QIODevice *table)
{
    clearLists();
    if (!table || !table->isReadable())
        return;

    QTextStream in(table);
    in.setCodec("UTF-8");
    in.setAutoDetectUnicode(true); // the byte-order mark selects UTF-16
    const int column = lang + 1;

    QStringList *current = nullptr;
    QString line;
    while (in.readLineInto(&line)) {
        // readLineInto() ends a line at LF and drops a CR before it.
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (!cells.at(0).isEmpty())
            current = sectionList(cells.at(0));
        if (current && lang >= 0 && column < cells.size())
            current->append(cells.at(column));
    }
}
