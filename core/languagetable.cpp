#include "languagetable.h"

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
    if (lang <= 0)
        return;
    const QVector<QStringList> columns = sectionColumns(tablePath, QStringLiteral("Notices"), {1, lang + 1});
    for (int row = 0; row < columns.at(0).size(); ++row) {
        const QString &english = columns.at(0).at(row);
        const QString &text = columns.at(1).at(row);
        // An empty cell keeps the English text.
        if (!english.isEmpty() && !text.isEmpty())
            texts.insert(english, text);
    }
}

QString NoticeTranslator::translate(const char *, const char *sourceText, const char *, int) const
{
    return texts.value(QString::fromUtf8(sourceText));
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
