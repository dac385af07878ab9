#include "languagetable.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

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

} // namespace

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
