#include <QtTest>

#include "languagetable.h"
#include "vexa_global.h"

namespace {

struct Section {
    const char *name;
    QStringList *list;
    int rows;
};

const Section kSections[] = {
    {"Menu bar", &VEXA_global::Menubar_List, 70},
    {"Show data", &VEXA_global::Showdata_List, 10},
    {"List", &VEXA_global::List_List, 9},
    {"Edit mode", &VEXA_global::Editmode_List, 4},
    {"Edit dialog", &VEXA_global::Editdialog_List, 33},
    {"Exit edit mode", &VEXA_global::Exiteditmode_List, 5},
    {"About", &VEXA_global::About_List, 6},
    {"Share Videos", &VEXA_global::Sharevideos_List, 25},
    {"FAQ", &VEXA_global::FAQ_List, 5},
    {"File Dialog", &VEXA_global::FileDialog_List, 7},
    {"Update", &VEXA_global::Update_List, 11},
    {"Calendar", &VEXA_global::Calendar_List, 6},
};

QList<QStringList> allLists()
{
    QList<QStringList> lists;
    for (const Section &s : kSections)
        lists << *s.list;
    return lists;
}

bool allEmpty()
{
    for (const Section &s : kSections) {
        if (!s.list->isEmpty())
            return false;
    }
    return true;
}

QByteArray utf16WithBom(const QString &text)
{
    QByteArray bytes("\xff\xfe");
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

void loadFrom(int lang, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    LanguageTable::loadLanguage(lang, &buffer);
}

} // namespace

class TestLanguageTable : public QObject
{
    Q_OBJECT

private slots:
    void deliveredTableShape();
    void deliveredEnglishTexts();
    void deliveredTableMatchesSource();
    void reloadReplacesLists();
    void unreadableTableEmptiesLists();
    void shortRowsShiftLaterTexts();
    void sectionNamesAreExact();
    void lineBreakInsideCellStartsUnknownSection();
    void encodings_data();
    void encodings();
    void columnOutOfRange();
    void noticesInEveryLanguage();
};

// Every language column has every section with all its rows, on one line each.
void TestLanguageTable::deliveredTableShape()
{
    const QStringList headers = {"English", "German",  "French",     "Dutch",
                                 "Italian", "Spanish", "Portuguese", "Russian",
                                 "Polish",  "Czech",   "Romanian",   QStringLiteral("中文")};
    for (int lang = English; lang <= Chinese; ++lang) {
        LanguageTable::loadLanguage(lang);
        for (const Section &s : kSections) {
            const QString where = QStringLiteral("%1 / language %2").arg(QLatin1String(s.name)).arg(lang);
            QVERIFY2(s.list->size() == s.rows + 1, qPrintable(where));
            for (int i = 1; i <= s.rows; ++i) {
                const QString &text = s.list->at(i);
                const bool intentionallyEmpty = s.list == &VEXA_global::Editdialog_List && i == 7;
                QVERIFY2(text.isEmpty() == intentionallyEmpty,
                         qPrintable(where + " row " + QString::number(i)));
                QVERIFY2(!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')),
                         qPrintable(where));
            }
            if (s.list != &VEXA_global::Menubar_List)
                QVERIFY2(s.list->at(0).isEmpty(), qPrintable(where));
        }
        QCOMPARE(VEXA_global::Menubar_List.at(0), headers.at(lang));
        // Language names and web addresses are the same in every column.
        QCOMPARE(VEXA_global::Menubar_List.mid(1, 12),
                 QStringList({"English", "Deutsch", "Français", "Nederlands", "Italiano", "Español",
                              "Português", "Русский", "Polski", "čeština", "Română", "中文"}));
        QCOMPARE(VEXA_global::Menubar_List.at(59), QStringLiteral("https://example.com/zentrok"));
        for (int i : {61, 63, 65, 67})
            QCOMPARE(VEXA_global::Menubar_List.at(i), QStringLiteral("https://"));
        // The three joined messages keep their break marks in every language.
        for (int i : {30, 32, 33})
            QVERIFY(VEXA_global::Editdialog_List.at(i).contains(QLatin1String("\\n")));
        for (int i : {20, 23}) {
            QVERIFY(VEXA_global::Editdialog_List.at(i).startsWith(QLatin1Char('"')));
            QVERIFY(VEXA_global::Editdialog_List.at(i).endsWith(QLatin1Char('"')));
        }
    }
}

void TestLanguageTable::deliveredEnglishTexts()
{
    LanguageTable::loadLanguage(English);
    QCOMPARE(VEXA_global::Menubar_List.at(13), QStringLiteral("File"));
    QCOMPARE(VEXA_global::Menubar_List.at(57), QStringLiteral("About ZENTROK VIDEO PLAYER"));
    QCOMPARE(VEXA_global::Menubar_List.at(70), QStringLiteral("ZENTROK VIDEO PLAYER"));
    QCOMPARE(VEXA_global::Showdata_List.at(10), QStringLiteral("Max Speed"));
    QCOMPARE(VEXA_global::List_List.at(9), QStringLiteral("Resolution"));
    QCOMPARE(VEXA_global::Editmode_List, QStringList({QString(), "Edit Mode", "OK", "Cancel", "Cut Time:"}));
    QCOMPARE(VEXA_global::Editdialog_List.at(23),
             QStringLiteral("\"Upload failed, please check your internet connection. \""));
    QCOMPARE(VEXA_global::getLanguageString(VEXA_global::Editdialog_List.at(30)),
             QStringLiteral("Insufficient disk space.\nPlease re-select the output/destination drive."));
    QCOMPARE(VEXA_global::Exiteditmode_List.at(2), QStringLiteral("\"You Haven't Output Your Video Yet,\""));
    QCOMPARE(VEXA_global::About_List.at(5), QStringLiteral("ZENTROK VIDEO PLAYER Version:"));
    QCOMPARE(VEXA_global::Sharevideos_List.at(14), QStringLiteral("<  Cancel"));
    QCOMPARE(VEXA_global::FAQ_List.at(5), QStringLiteral("Share your Video"));
    QCOMPARE(VEXA_global::FileDialog_List.at(7), QStringLiteral("Desktop"));
    QCOMPARE(VEXA_global::Update_List.at(6), QStringLiteral("Please Wait."));

    // Texts given per language keep their blanks.
    LanguageTable::loadLanguage(Italian);
    QCOMPARE(VEXA_global::Editmode_List.at(1), QStringLiteral("Modifica Modalità "));
    LanguageTable::loadLanguage(Chinese);
    QCOMPARE(VEXA_global::Editmode_List.at(4), QStringLiteral("剪輯範圍"));
}

// The compiled-in table is the generated form of the editable source.
void TestLanguageTable::deliveredTableMatchesSource()
{
    QFile source(QStringLiteral(ZENTROK_SOURCE_DIR "/resources/excel/ZENTROK_language.tsv"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QFile table(LanguageTable::defaultPath());
    QVERIFY(table.open(QIODevice::ReadOnly));
    const QByteArray bytes = table.readAll();
    QVERIFY(bytes.startsWith("\xff\xfe"));
    QVERIFY(bytes.size() % 2 == 0);
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    QCOMPARE(text, QString::fromUtf8(source.readAll()).replace(QLatin1Char('\n'), QLatin1String("\r\n")));
}

void TestLanguageTable::reloadReplacesLists()
{
    LanguageTable::loadLanguage(English);
    const QList<QStringList> english = allLists();
    LanguageTable::loadLanguage(German);
    QCOMPARE(VEXA_global::Menubar_List.at(0), QStringLiteral("German"));
    QVERIFY(allLists() != english);
    LanguageTable::loadLanguage(English);
    QCOMPARE(allLists(), english);
}

void TestLanguageTable::unreadableTableEmptiesLists()
{
    LanguageTable::loadLanguage(English);
    LanguageTable::loadLanguage(English, QStringLiteral("/no/such/table.txt"));
    QVERIFY(allEmpty());
}

void TestLanguageTable::shortRowsShiftLaterTexts()
{
    loadFrom(1, utf16WithBom(QStringLiteral("List\t\t\r\n"
                                            "\tAdd\tHinzu\r\n"
                                            "\tRemove\r\n" // no German cell
                                            "\tGroup\tGruppe\r\n")));
    QCOMPARE(VEXA_global::List_List, QStringList({QString(), "Hinzu", "Gruppe"}));
}

void TestLanguageTable::sectionNamesAreExact()
{
    loadFrom(0, utf16WithBom(QStringLiteral("\tbefore any section\r\n"
                                            "menu bar\tEnglish\r\n"
                                            "\tFile\r\n"
                                            "FAQ \t\r\n" // trailing blank: another name
                                            "\tInstruction\r\n"
                                            "FAQ\t\r\n"
                                            "\tHelp\r\n")));
    QVERIFY(VEXA_global::Menubar_List.isEmpty());
    QCOMPARE(VEXA_global::FAQ_List, QStringList({QString(), "Help"}));
}

void TestLanguageTable::lineBreakInsideCellStartsUnknownSection()
{
    loadFrom(0, utf16WithBom(QStringLiteral("About\t\r\n"
                                            "\tAbout\r\n"
                                            "\tGreeting\r\nsecond line\r\n"
                                            "\tlost\r\n"
                                            "Update\t\r\n"
                                            "\tNext >\r\n")));
    QCOMPARE(VEXA_global::About_List, QStringList({QString(), "About", "Greeting"}));
    QCOMPARE(VEXA_global::Update_List, QStringList({QString(), "Next >"}));
}

void TestLanguageTable::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString table = QStringLiteral("Update\t\t\r\n\tRetry\tWiederholen\r\n\tOK\t\u00dcbernehmen\r\n");
    QTest::newRow("utf-16le with mark") << utf16WithBom(table);
    QTest::newRow("utf-8 without mark") << table.toUtf8();
    QTest::newRow("utf-8 bare LF") << QString(table).remove(QLatin1Char('\r')).toUtf8();
    QTest::newRow("no final line end") << QString(table).chopped(2).toUtf8();
}

void TestLanguageTable::encodings()
{
    QFETCH(QByteArray, bytes);
    loadFrom(1, bytes);
    QCOMPARE(VEXA_global::Update_List,
             QStringList({QString(), "Wiederholen", QStringLiteral("\u00dcbernehmen")}));
}

void TestLanguageTable::columnOutOfRange()
{
    for (int lang : {12, 100, -1, -5}) {
        LanguageTable::loadLanguage(lang);
        QVERIFY2(allEmpty(), qPrintable(QString::number(lang)));
    }
}

// The program's own notices and the compass points come from the table's
// "Notices" section, which leaves the eleven lists as they are.
void TestLanguageTable::noticesInEveryLanguage()
{
    const QStringList english = {
        "Could not read %1: %2.",
        "Could not read %1 files:",
        "and %1 more",
        "the file does not exist",
        "the file is empty",
        "it is not a video file the player can read",
        "the engine could not play it (%1)",
        "Map unavailable: no Google Maps key was set when the player was built.",
        "Map unavailable: the Google Maps key set when the player was built was refused.",
        "Map unavailable: the map script could not be loaded.",
        "N",
        "NE",
        "E",
        "SE",
        "S",
        "SW",
        "W",
        "NW"};
    const QRegularExpression placeholder(QStringLiteral("%\\d"));
    const auto placeholders = [&](const QString &text) {
        QStringList found;
        for (auto it = placeholder.globalMatch(text); it.hasNext();)
            found << it.next().captured();
        found.sort();
        return found;
    };
    NoticeTranslator translator;
    QCoreApplication::installTranslator(&translator);
    for (int lang = German; lang <= Chinese; ++lang) {
        translator.setLanguage(lang);
        QStringList seen;
        for (const QString &text : english) {
            const QString shown = QCoreApplication::translate("Dashcam", qPrintable(text));
            const QString where = QStringLiteral("language %1: %2").arg(lang).arg(text);
            QVERIFY2(!shown.isEmpty(), qPrintable(where));
            QCOMPARE(placeholders(shown), placeholders(text));
            if (text.startsWith(QLatin1String("Map")) || text.contains(QLatin1Char('%')))
                QVERIFY2(shown != text, qPrintable(where));
            seen << shown;
        }
        // Each compass point has its own name.
        const QStringList points = seen.mid(english.indexOf("N"));
        QCOMPARE(QSet<QString>(points.begin(), points.end()).size(), 8);
    }
    translator.setLanguage(Russian);
    QCOMPARE(QCoreApplication::translate("FormShowData", "NE"), QString::fromUtf8("СВ"));
    QCOMPARE(QCoreApplication::translate("media::Player", "the file is empty"),
             QString::fromUtf8("файл пуст"));
    // English, and a text of no row, stay as written.
    QCOMPARE(QCoreApplication::translate("Dashcam", "no such notice"), QStringLiteral("no such notice"));
    translator.setLanguage(English);
    QVERIFY(translator.isEmpty());
    QCOMPARE(QCoreApplication::translate("FormShowData", "NE"), QStringLiteral("NE"));
    // The lists do not take the section's rows.
    LanguageTable::loadLanguage(German);
    QCOMPARE(VEXA_global::Update_List.size(), 12);
    QCOMPARE(VEXA_global::Calendar_List.size(), 7);
}

QTEST_MAIN(TestLanguageTable)
#include "tst_languagetable.moc"
