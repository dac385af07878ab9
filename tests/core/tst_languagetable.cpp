/*
 * Tests the loader that fills the global string lists of VEXA_global with one language column of a
 * tab-separated table, and the translator that looks texts up by their English wording. The lists
 * are shared by the whole process and keep what the last load left, so a test loads the language
 * it needs before it reads them. The delivered table is held against fixed texts, its editable
 * source and the program's own C++ files, while small tables built in memory or in a temporary
 * folder show how single rows are read. Translator tests install a NoticeTranslator in the
 * application and take their expected texts from literals or straight from the table rows.
 */
#include <QtTest>

#include "languagetable.h"
#include "languagetablerows.h"
#include "vexa_global.h"

#include <QScopeGuard>

namespace {

// Describes one section of the table and the list it fills. The heading row takes index 0 of the
// list, so the texts are at 1 to rows and a loaded list holds rows + 1 entries.
struct Section {
    const char *name;
    // Points at the global list and owns nothing, so a reader sees whatever the latest load put
    // there.
    QStringList *list;
    int rows;
};

// The row counts are compared exactly with the delivered table: a row added to or taken from a
// section there needs its number changed here too. Update, with 11 rows, must load as 12 entries.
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

// Returns copies, so a snapshot keeps its texts when a later load replaces the lists. Its order is
// that of kSections, which makes two snapshots comparable with ==.
QList<QStringList> allLists()
{
    QList<QStringList> lists;
    for (const Section &s : kSections)
        lists << *s.list;
    return lists;
}

// A single heading entry left at index 0 is enough to make this false.
bool allEmpty()
{
    for (const Section &s : kSections) {
        if (!s.list->isEmpty())
            return false;
    }
    return true;
}

// Encodes text as UTF-16 little-endian behind its byte order mark, whatever the byte order of the
// machine.
QByteArray utf16WithBom(const QString &text)
{
    QByteArray bytes("\xff\xfe");
    for (const QChar c : text) {
        // The low byte goes first: U+00DC becomes dc 00. A character above U+FFFF is already two
        // QChars and is written as its two surrogates.
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// Gives the %-digit marks of a text in sorted order, repeats included. "%2 of %1" and "%1 of %2"
// both give %1, %2 and so compare equal, while a translation that drops or doubles a mark does
// not.
QStringList placeholders(const QString &text)
{
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    QStringList found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

// The sentences a C++ source can put on the screen: its string literals (adjacent
// ones joined, escapes other than \n resolved) that hold words, outside comments and
// log statements, with their line numbers.
QList<QPair<int, QString>> sourceSentences(const QString &source)
{
    // Holds every joined string literal with its line. One from a log statement is entered with
    // line -1 instead of being skipped, so that the literals joined to it have an entry to go to
    // and are dropped along with it.
    QList<QPair<int, QString>> found;
    // Index just behind the closing quote of the latest string literal, or -1 before the first
    // one. Character literals leave it alone.
    int lastEnd = -1;
    for (int i = 0; i < source.size();) {
        // At the last character this view is one character long, so neither comment mark can match
        // and nothing is read past the end.
        const QStringRef rest = source.midRef(i, 2);
        if (rest == QLatin1String("//")) {
            // Stops on the line feed itself, which the next pass steps over as an ordinary
            // character. A comment on a last line without a line feed ends the scan.
            i = source.indexOf(QLatin1Char('\n'), i);
            if (i < 0)
                break;
            continue;
        }
        if (rest == QLatin1String("/*")) {
            i = source.indexOf(QLatin1String("*/"), i + 2);
            if (i < 0)
                break;
            i += 2;
            continue;
        }
        const QChar c = source.at(i);
        if (c != QLatin1Char('"') && c != QLatin1Char('\'')) {
            ++i;
            continue;
        }
        // The literal ends only at the same kind of quote that opened it: the apostrophe in
        // "can't" is part of the text.
        const int start = i++;
        QByteArray bytes; // UTF-8, as the compiler makes it
        while (i < source.size() && source.at(i) != c) {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal.
            if (source.at(i) == QLatin1Char('\\') && i + 1 < source.size()) {
                const QChar escaped = source.at(i + 1);
                i += 2;
                // Reads exactly two hex digits as one byte. The bytes of one character may come
                // from several escapes: \xe2\x80\xa6 is three bytes and becomes a single "…" once
                // decoded.
                if (escaped == QLatin1Char('x')) {
                    bytes += char(source.midRef(i, 2).toInt(nullptr, 16));
                    i += 2;
                } else {
                    // A line break stays as backslash and n, the form in which the rows are
                    // compared later. Any other escaped character stands for itself.
                    bytes += escaped == QLatin1Char('n') ? QByteArray("\\n") : QString(escaped).toUtf8();
                }
            } else {
                bytes += QString(source.at(i++)).toUtf8();
            }
        }
        // Decoding waits until the literal is complete, since a part of a multi-byte character
        // cannot be decoded alone.
        const QString text = QString::fromUtf8(bytes);
        ++i;
        // Character literals go through the same loop only so that '"' does not open a string.
        if (c == QLatin1Char('\''))
            continue; // a character
        // Adjacent means that nothing but white space, line breaks included, lies between the two
        // literals. A comma, a bracket or a comment between them keeps them apart.
        const bool joined = lastEnd >= 0 && source.midRef(lastEnd, start - lastEnd).trimmed().isEmpty();
        lastEnd = i;
        if (joined && !found.isEmpty()) {
            found.last().second += text;
            continue;
        }
        // The statement up to the literal: a log line is no message.
        int from = start;
        // Walks back to the nearest semicolon or brace, or to the start of the source, to get the
        // part of the statement in front of the literal.
        while (from > 0 && !QStringLiteral(";{}").contains(source.at(from - 1)))
            --from;
        const QString statement = source.mid(from, start - from);
        // A << in front of the literal marks streamed text, and the pattern finds the call form,
        // such as qWarning("...") or qCWarning(...). Text after the literal is not looked at.
        if (statement.contains(QLatin1String("<<")) ||
            statement.contains(QRegularExpression(QStringLiteral("\\bqC?(Debug|Info|Warning|Critical)\\b"))))
            found.append({-1, QString()});
        else
            found.append({source.leftRef(start).count(QLatin1Char('\n')) + 1, text});
    }
    // The filter runs after joining, so a sentence split over several source lines is judged as a
    // whole.
    QList<QPair<int, QString>> sentences;
    // Asks for two neighbouring words of at least two letters, the second in lower case: "not
    // saved" passes, "Edit Mode" and "OK" do not.
    static const QRegularExpression words(QStringLiteral("[A-Za-z]{2,} [a-z]{2,}"));
    // Leaves out texts with braces or url(, as style sheets have them, and those that begin with a
    // hyphen, as command options do.
    static const QRegularExpression notText(QStringLiteral("[{}]|url\\(|^ ?-"));
    // The line test drops the log entries, whose line is -1.
    for (const auto &literal : found)
        if (literal.first > 0 && literal.second.contains(words) && !literal.second.contains(notText))
            sentences << literal;
    return sentences;
}

// Feeds the bytes to the loader as a device. Language 0 is the cell after the section name, so 1
// picks the second text of each row. If the buffer cannot be opened, QVERIFY leaves only this
// helper and the calling test goes on with a recorded failure.
void loadFrom(int lang, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    LanguageTable::loadLanguage(lang, &buffer);
}

} // namespace

// Qt Test runs each private slot as a test in the order declared. A slot ending in _data supplies
// the rows for the slot of the same name, which then runs once for each row.
class TestLanguageTable : public QObject
{
    Q_OBJECT

private slots:
    void deliveredTableShape();
    void deliveredEnglishTexts();
    void deliveredTableMatchesSource();
    void messagesInEveryLanguage();
    void finishedMessagesAreTranslated_data();
    void finishedMessagesAreTranslated();
    void messagePlaceholdersTakeTheirOwnPart();
    void everyProbeReasonIsTranslatedInItsCause();
    void everyMessageOfTheCodeHasARow();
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
    // Indexed by the language number, so the order must stay that of the table's columns: English
    // is 0 and 中文 is 11.
    const QStringList headers = {"English", "German",  "French",     "Dutch",
                                 "Italian", "Spanish", "Portuguese", "Russian",
                                 "Polish",  "Czech",   "Romanian",   QStringLiteral("中文")};
    for (int lang = English; lang <= Chinese; ++lang) {
        LanguageTable::loadLanguage(lang);
        for (const Section &s : kSections) {
            const QString where = QStringLiteral("%1 / language %2").arg(QLatin1String(s.name)).arg(lang);
            // The size is checked before any index is used. A failed check leaves the test, so the
            // at() calls below stay in range.
            QVERIFY2(s.list->size() == s.rows + 1, qPrintable(where));
            for (int i = 1; i <= s.rows; ++i) {
                const QString &text = s.list->at(i);
                // Row 7 of this section is expected to be empty in every language, and no other
                // row may be. The empty cell still takes its index, so the texts after it keep
                // their places.
                const bool intentionallyEmpty = s.list == &VEXA_global::Editdialog_List && i == 7;
                QVERIFY2(text.isEmpty() == intentionallyEmpty,
                         qPrintable(where + " row " + QString::number(i)));
                // The loader takes a line as a row, so a break within a cell would cut the row in
                // two.
                QVERIFY2(!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')),
                         qPrintable(where));
            }
            // The menu bar's heading row carries the name of the language; the other headings have
            // an empty cell there.
            if (s.list != &VEXA_global::Menubar_List)
                QVERIFY2(s.list->at(0).isEmpty(), qPrintable(where));
        }
        QCOMPARE(VEXA_global::Menubar_List.at(0), headers.at(lang));
        // Language names and web addresses are the same in every column.
        QCOMPARE(VEXA_global::Menubar_List.mid(1, 12),
                 QStringList({"English", "Deutsch", "Français", "Nederlands", "Italiano", "Español",
                              "Português", "Русский", "Polski", "čeština", "Română", "中文"}));
        QCOMPARE(VEXA_global::Menubar_List.at(59), QStringLiteral("https://example.com/zentrok"));
        // These rows hold only the beginning of an address.
        for (int i : {61, 63, 65, 67})
            QCOMPARE(VEXA_global::Menubar_List.at(i), QStringLiteral("https://"));
        // The three joined messages keep their break marks in every language.
        for (int i : {30, 32, 33})
            QVERIFY(VEXA_global::Editdialog_List.at(i).contains(QLatin1String("\\n")));
        // The quotation marks belong to the texts themselves and must come through the load.
        for (int i : {20, 23}) {
            QVERIFY(VEXA_global::Editdialog_List.at(i).startsWith(QLatin1Char('"')));
            QVERIFY(VEXA_global::Editdialog_List.at(i).endsWith(QLatin1Char('"')));
        }
    }
}

// Spot checks at fixed indexes, several of them the last row of a section. A row inserted or lost
// further up moves those texts and is noticed here.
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
    // The cell holds a backslash and an n; getLanguageString turns the two into a real line break.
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
    // The blank at the end is part of the expected text, so trimming cells while loading would
    // fail here.
    QCOMPARE(VEXA_global::Editmode_List.at(1), QStringLiteral("Modifica Modalità "));
    LanguageTable::loadLanguage(Chinese);
    QCOMPARE(VEXA_global::Editmode_List.at(4), QStringLiteral("剪輯範圍"));
}

// The compiled-in table is the generated form of the editable source.
void TestLanguageTable::deliveredTableMatchesSource()
{
    // ZENTROK_SOURCE_DIR has to be a string literal, since it is joined to the path by the
    // preprocessor's adjacent-literal rule.
    QFile source(QStringLiteral(ZENTROK_SOURCE_DIR "/resources/excel/ZENTROK_language.tsv"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    // Read as raw bytes, past the loader, so the mark and the line ends are compared too.
    QFile table(LanguageTable::defaultPath());
    QVERIFY(table.open(QIODevice::ReadOnly));
    const QByteArray bytes = table.readAll();
    QVERIFY(bytes.startsWith("\xff\xfe"));
    // An odd size would mean half a character, which the division below would silently cut off.
    QVERIFY(bytes.size() % 2 == 0);
    // Skips the two bytes of the mark and counts in 16-bit units: 10 bytes give 4 characters.
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    // The editable source must have bare line feeds. One that already had \r\n would become \r\r\n
    // here and differ from the table.
    QCOMPARE(text, QString::fromUtf8(source.readAll()).replace(QLatin1Char('\n'), QLatin1String("\r\n")));
}

// Every row of the program's messages has a text in every language, with the same
// placeholders, and the translator gives it for the English wording.
void TestLanguageTable::messagesInEveryLanguage()
{
    const QList<QStringList> rows = languageTableRows(QStringLiteral("Messages"));
    // With no rows the loops below would pass without checking anything.
    QVERIFY(rows.size() > 50);
    NoticeTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Declared after the translator, so it runs before the translator is destroyed, also when a
    // failed check returns early.
    const auto uninstall = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    // Starts after English, because the check that a text differs from its English wording could
    // not hold there.
    for (int lang = German; lang <= Chinese; ++lang) {
        translator.setLanguage(lang);
        QStringList seen;
        for (const QStringList &row : rows) {
            // Secures row.at(lang) for the highest language number, 11.
            QCOMPARE(row.size(), 12);
            const QString &english = row.at(0);
            const QString &text = row.at(lang);
            const QString where = QStringLiteral("language %1: %2").arg(lang).arg(english);
            // A cell that merely repeats the English counts as untranslated.
            QVERIFY2(!text.isEmpty() && text != english, qPrintable(where));
            QVERIFY2(placeholders(text) == placeholders(english), qPrintable(where));
            QCOMPARE(translatedMessage(english), text);
            seen << english;
        }
        // A wording that occurs twice makes the set smaller than the number of rows; the
        // translator could then give only one of the two translations.
        QCOMPARE(QSet<QString>(seen.begin(), seen.end()).size(), rows.size()); // no row twice
    }
    translator.setLanguage(English);
    QCOMPARE(translatedMessage(rows.first().at(0)), rows.first().at(0));
}

// The messages are finished texts, so the translator has to recognise the row from the wording
// around the filled-in parts and carry those parts over.
void TestLanguageTable::finishedMessagesAreTranslated_data()
{
    // The languages are cast below because Qt Test requires each value to have the declared type
    // of its column.
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("message"); // as the code writes it, filled in
    QTest::addColumn<QString>("shown");
    QTest::newRow("a path") << int(Russian)
                            << "the output /home/d/Videos/cut 1.mov is the recording being exported"
                            << QString::fromUtf8(
                                   "выходной файл /home/d/Videos/cut 1.mov — это экспортируемая запись");
    QTest::newRow("ffmpeg's line as written")
        << int(German) << "ffmpeg stopped: Error opening output files: No space left on device"
        << "ffmpeg wurde beendet: Error opening output files: No space left on device";
    // The parts keep their own places: 3 goes to the first placeholder and 12 to the second.
    QTest::newRow("two figures") << int(Chinese) << "trip file 3 of 12 cannot be cut"
                                 << QString::fromUtf8("無法剪輯第 3 個行程檔案（共 12 個）");
    // The file name has a colon and a blank of its own, so the path must not be cut at the first
    // ": ". French also sets a blank before the colon.
    QTest::newRow("path and system error")
        << int(French) << "Snapshot not saved to /home/d/Pictures/a: b.jpg: No space left on device"
        << QString::fromUtf8(
               "Capture non enregistrée dans /home/d/Pictures/a: b.jpg : No space left on device");
    // "%1 does not exist." matches too; the row with more of its own wording wins.
    QTest::newRow("the more specific row") << int(German) << "The folder /mnt/card does not exist."
                                           << "Der Ordner /mnt/card existiert nicht.";
    QTest::newRow("the shorter row") << int(German) << "/mnt/card/x.MP4 does not exist."
                                     << "/mnt/card/x.MP4 existiert nicht.";
    // Both texts hold a real line break, not the two characters \n.
    QTest::newRow("a line break") << int(Polish) << "Failed Process Video, \nPlease Try Again."
                                  << QString::fromUtf8(
                                         "Przetwarzanie wideo nie powiodło się.\nSpróbuj ponownie.");
    // A wording that is still unfilled keeps its %1, so the caller can fill in the translation.
    QTest::newRow("the wording with its placeholder")
        << int(Russian) << "Snapshot saved in %1" << QString::fromUtf8("Снимок сохранён в %1");
    QTest::newRow("no row") << int(German) << "the output is fine"
                            << "the output is fine";
    // One extra letter in front is enough to rule a row out: the whole message has to match, not a
    // part of it.
    QTest::newRow("wording around no row") << int(German) << "xthe output holds no picture"
                                           << "xthe output holds no picture";
    QTest::newRow("English") << int(English) << "the output /v/a.mov is a file of the trip"
                             << "the output /v/a.mov is a file of the trip";
    // A cause that wraps another sentence of the table is shown wholly in the chosen
    // language, the wrapped reason too.
    QTest::newRow("empty output, German")
        << int(German) << "the output is not a complete video (the file is empty)"
        << QString::fromUtf8("die Ausgabe ist kein vollständiges Video (die Datei ist leer)");
    QTest::newRow("empty output, French")
        << int(French) << "the output is not a complete video (the file is empty)"
        << QString::fromUtf8("la sortie n'est pas une vidéo complète (le fichier est vide)");
    QTest::newRow("no video file, French")
        << int(French) << "the output is not a complete video (it is not a video file the player can read)"
        << QString::fromUtf8("la sortie n'est pas une vidéo complète (ce n'est pas un fichier vidéo que le "
                             "lecteur peut lire)");
    // Three deep: the library's own words inside the probe's reason inside the cause.
    QTest::newRow("two levels, German")
        << int(German) << "the output is not a complete video (it cannot be opened (Input/output error))"
        << QString::fromUtf8("die Ausgabe ist kein vollständiges Video (sie kann nicht geöffnet werden "
                             "(Input/output error))");
    QTest::newRow("two levels, French")
        << int(French) << "the output is not a complete video (it cannot be opened (Input/output error))"
        << QString::fromUtf8(
               "la sortie n'est pas une vidéo complète (il ne peut pas être ouvert (Input/output error))");
    // A part that is a file name, a figure or the system's words stays as written, even
    // where it reads like a single word of the table (the compass point "E" is "O" in German).
    QTest::newRow("a name like a word") << int(German) << "the output E is a file of the trip"
                                        << "die Ausgabe E ist eine Datei der Fahrt";
    QTest::newRow("system words") << int(French)
                                  << "the export's output /v/a.mov cannot be read: the file is gone"
                                  << QString::fromUtf8(
                                         "la sortie de l'exportation /v/a.mov ne peut pas être lue : "
                                         "the file is gone");
}

void TestLanguageTable::finishedMessagesAreTranslated()
{
    QFETCH(int, lang);
    QFETCH(QString, message);
    NoticeTranslator translator;
    translator.setLanguage(lang);
    QCoreApplication::installTranslator(&translator);
    const QString shown = translatedMessage(message);
    // Removed before the comparison, because a failing QTEST returns at once.
    QCoreApplication::removeTranslator(&translator);
    QTEST(shown, "shown");
}

// A translation may put the placeholders in another order; each takes the part its
// number stood for, once, even where that part holds "%1" itself.
void TestLanguageTable::messagePlaceholdersTakeTheirOwnPart()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The table is UTF-8 without a mark and has just two languages, so German is the second text
    // of each row.
    file.write(QStringLiteral("Messages\t\t\r\n"
                              "\t%1 could not be moved to %2\tnach %2 nicht verschoben: %1\r\n"
                              "\tok\t\r\n" // no German cell: stays English
                              "Notices\t\t\r\n"
                              "\tN\tN\r\n")
                   .toUtf8());
    // Closing writes out what is still buffered; the translator opens the file by its path next.
    file.close();
    NoticeTranslator translator;
    translator.setLanguage(German, path);
    // %1 stands for "/v/100%1.mov" and %2 for "/w/%2". The German cell names %2 first, so "/w/%2"
    // comes out in front, and the marks inside the two parts are left as they are.
    QCOMPARE(translator.translate("Messages", "/v/100%1.mov could not be moved to /w/%2"),
             QStringLiteral("nach /w/%2 nicht verschoben: /v/100%1.mov"));
    // Filled-in texts match in the messages' own context only.
    QCOMPARE(translator.translate("Dashcam", "/v/a could not be moved to /w/b"), QString());
    // An empty result means that the translator has no text of its own to give.
    QCOMPARE(translator.translate("Messages", "ok"), QString());
    // "N" is a row of "Notices", yet it is found in the "Messages" context: an exact wording is
    // looked up across both sections.
    QCOMPARE(translator.translate("Messages", "N"), QStringLiteral("N"));
}

// Every reason the media probe gives, in English as its code writes it, comes out
// translated inside the output check's cause.
void TestLanguageTable::everyProbeReasonIsTranslatedInItsCause()
{
    QFile file(QStringLiteral(ZENTROK_SOURCE_DIR "/player/media/mediaprobe.cpp"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList reasons;
    // Captures the literal in calls of the form text("..."), up to the first closing quote.
    static const QRegularExpression call(QStringLiteral("\\btext\\(\"([^\"]+)\"\\)"));
    for (auto it = call.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();)
        reasons << it.next().captured(1);
    // A reason given at several places in the source needs to be checked once only.
    reasons.removeDuplicates();
    // Guards against a pattern that no longer fits the source, which would leave little or nothing
    // to check.
    QVERIFY(reasons.size() >= 8);
    const QString cause = QStringLiteral("the output is not a complete video (%1)");
    const QString library = QStringLiteral("Input/output error"); // libav's words, as written
    // Takes the expected texts from the table rows and not from the translator, so the two are
    // compared independently. A missing row or a short one gives an empty string.
    const auto cellOf = [](const QString &section, const QString &english, int lang) {
        for (const QStringList &row : languageTableRows(section))
            if (row.at(0) == english)
                return row.value(lang);
        return QString();
    };
    NoticeTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const auto uninstall = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    for (int lang : {German, French}) {
        translator.setLanguage(lang);
        const QString outer = cellOf(QStringLiteral("Messages"), cause, lang);
        QVERIFY(!outer.isEmpty());
        for (const QString &reason : qAsConst(reasons)) {
            const QString inner = cellOf(QStringLiteral("Notices"), reason, lang);
            QVERIFY2(!inner.isEmpty(), qPrintable(reason + " has no row in \"Notices\""));
            // "it cannot be opened (%1)" takes the library's words.
            const QString written = QString(reason).replace(QLatin1String("%1"), library);
            // Replacing %1 leaves a reason without a placeholder unchanged, where arg() would
            // print a warning. In German, the empty-file reason gives "die Ausgabe ist kein
            // vollständiges Video (die Datei ist leer)".
            QCOMPARE(translatedMessage(cause.arg(written)),
                     outer.arg(QString(inner).replace(QLatin1String("%1"), library)));
        }
    }
}

// Each sentence the export, the browser, the snapshot, the share wizard and the
// settings notice can show is written in the code as a row of the table has it: one
// of "Messages", or the English text of another section that the panel shows in its
// place.
void TestLanguageTable::everyMessageOfTheCodeHasARow()
{
    QSet<QString> rows;
    // Line breaks in the rows are turned back into backslash and n, the form that sourceSentences
    // returns, so that both sides compare equal.
    for (const char *section : {"Messages", "Edit dialog", "Share Videos", "File Dialog"})
        for (const QStringList &row : languageTableRows(QLatin1String(section)))
            rows << QString(row.at(0)).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    // Texts of ffmpeg the runner looks for, and a date format.
    const QSet<QString> notShown = {QStringLiteral("File '…' already exists. Overwrite? [y/N]"),
                                    QStringLiteral("At least one output file must be specified"),
                                    QStringLiteral("yyyy-MM-dd hh:mm:ss")};
    // Only the files named here are scanned. A new source that shows messages has to be added for
    // its sentences to be checked.
    const QStringList sources = {
        "app/mainwindow.cpp",         "app/mainwindow_export.cpp",       "app/mainwindow_shell.cpp",
        "export/exportjobs.cpp",      "export/exportoutputcheck.cpp",    "export/exportworkfolder.cpp",
        "export/ffmpeg_editor_p.cpp", "export/formdialog.cpp",           "export/formdialogrules.cpp",
        "export/formshare.cpp",       "export/telemetryblockwriter.cpp", "core/workfolderlock.cpp",
        "export/youtubewrapper.cpp",  "filebrowser/filedialog_c.cpp"};
    int checked = 0;
    for (const QString &name : sources) {
        QFile file(QStringLiteral(ZENTROK_SOURCE_DIR "/") + name);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        for (const auto &sentence : sourceSentences(QString::fromUtf8(file.readAll()))) {
            // Compared as a whole, so an exception stops applying when the wording in the code
            // changes.
            if (notShown.contains(sentence.second))
                continue;
            ++checked;
            // The sentence is filled in last, since it may contain %1 or %2 itself and a later
            // arg() would fill those.
            QVERIFY2(rows.contains(sentence.second),
                     qPrintable(QStringLiteral("%1:%2 \"%3\" has no row in \"Messages\"")
                                    .arg(name)
                                    .arg(sentence.first)
                                    .arg(sentence.second)));
        }
    }
    // Fails if the scanner stops finding sentences, as the loop alone would then pass.
    QVERIFY(checked > 40);
}

void TestLanguageTable::reloadReplacesLists()
{
    LanguageTable::loadLanguage(English);
    const QList<QStringList> english = allLists();
    LanguageTable::loadLanguage(German);
    QCOMPARE(VEXA_global::Menubar_List.at(0), QStringLiteral("German"));
    // Without this, a load that changed nothing would pass the last comparison.
    QVERIFY(allLists() != english);
    LanguageTable::loadLanguage(English);
    // Equality covers sizes too, so a load that appended to the lists or left German texts behind
    // fails here.
    QCOMPARE(allLists(), english);
}

void TestLanguageTable::unreadableTableEmptiesLists()
{
    // Fills the lists first, so that finding them empty proves the failed load cleared them.
    LanguageTable::loadLanguage(English);
    LanguageTable::loadLanguage(English, QStringLiteral("/no/such/table.txt"));
    QVERIFY(allEmpty());
}

void TestLanguageTable::shortRowsShiftLaterTexts()
{
    // "Remove" has no cell for language 1 and takes no index at all, so "Gruppe" lands at 2 where
    // English has its third text, at 3. An empty cell, with its tab present, would have kept the
    // place.
    loadFrom(1, utf16WithBom(QStringLiteral("List\t\t\r\n"
                                            "\tAdd\tHinzu\r\n"
                                            "\tRemove\r\n" // no German cell
                                            "\tGroup\tGruppe\r\n")));
    QCOMPARE(VEXA_global::List_List, QStringList({QString(), "Hinzu", "Gruppe"}));
}

void TestLanguageTable::sectionNamesAreExact()
{
    // The first row belongs to no section, and "menu bar" differs from "Menu bar" in case, so
    // their texts go nowhere. "FAQ " with its blank is unknown as well and drops "Instruction";
    // the exact "FAQ" then takes its heading and "Help".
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
    // "second line" starts at the first cell and is therefore read as a section name. No section
    // is called that, so "lost" is dropped too, until "Update" opens a known section again.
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
    // The umlaut shows whether the encoding was recognised: it is dc 00 in UTF-16 little-endian
    // and c3 9c in UTF-8.
    const QString table = QStringLiteral("Update\t\t\r\n\tRetry\tWiederholen\r\n\tOK\t\u00dcbernehmen\r\n");
    QTest::newRow("utf-16le with mark") << utf16WithBom(table);
    QTest::newRow("utf-8 without mark") << table.toUtf8();
    // remove() changes the string it is called on, so it works on a copy and the table stays whole
    // for the next row.
    QTest::newRow("utf-8 bare LF") << QString(table).remove(QLatin1Char('\r')).toUtf8();
    // Without the last \r\n the final row ends with the data and must still be taken.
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
    // 12 is the first number past the last column. -1 would land on the section name, as language
    // 0 is the cell right after it.
    for (int lang : {12, 100, -1, -5}) {
        LanguageTable::loadLanguage(lang);
        QVERIFY2(allEmpty(), qPrintable(QString::number(lang)));
    }
}

// The program's own notices and the compass points come from the table's
// "Notices" section, which leaves the eleven lists as they are.
void TestLanguageTable::noticesInEveryLanguage()
{
    // The compass points must stay together at the end, because everything from "N" onwards is
    // taken as the eight points below.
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
    // QTranslator's destructor takes it out of the application, so an early return leaves none
    // installed.
    QCoreApplication::installTranslator(&translator);
    for (int lang = German; lang <= Chinese; ++lang) {
        translator.setLanguage(lang);
        QStringList seen;
        for (const QString &text : english) {
            const QString shown = QCoreApplication::translate("Dashcam", qPrintable(text));
            const QString where = QStringLiteral("language %1: %2").arg(lang).arg(text);
            QVERIFY2(!shown.isEmpty(), qPrintable(where));
            QCOMPARE(placeholders(shown), placeholders(text));
            // Only these texts must differ from the English. A compass point may rightly be the
            // same, as "N" is in German.
            if (text.startsWith(QLatin1String("Map")) || text.contains(QLatin1Char('%')))
                QVERIFY2(shown != text, qPrintable(where));
            seen << shown;
        }
        // Each compass point has its own name.
        const QStringList points = seen.mid(english.indexOf("N"));
        // Two points with the same name would bring the set below 8.
        QCOMPARE(QSet<QString>(points.begin(), points.end()).size(), 8);
    }
    translator.setLanguage(Russian);
    // The contexts here differ from the "Dashcam" used above, and the notices are found all the
    // same.
    QCOMPARE(QCoreApplication::translate("FormShowData", "NE"), QString::fromUtf8("СВ"));
    QCOMPARE(QCoreApplication::translate("media::Player", "the file is empty"),
             QString::fromUtf8("файл пуст"));
    // English, and a text of no row, stay as written.
    QCOMPARE(QCoreApplication::translate("Dashcam", "no such notice"), QStringLiteral("no such notice"));
    translator.setLanguage(English);
    // In English the translator has nothing to offer, so the source texts come through unchanged.
    QVERIFY(translator.isEmpty());
    QCOMPARE(QCoreApplication::translate("FormShowData", "NE"), QStringLiteral("NE"));
    // The lists do not take the section's rows.
    LanguageTable::loadLanguage(German);
    // 11 rows and the heading make 12, and Calendar's 6 make 7: the same sizes as without the
    // notices.
    QCOMPARE(VEXA_global::Update_List.size(), 12);
    QCOMPARE(VEXA_global::Calendar_List.size(), 7);
}

// Creates the application object that installing a translator requires. The include below it
// brings in the meta-object code of the test class, which is needed because the class is defined
// in a .cpp.
QTEST_MAIN(TestLanguageTable)
#include "tst_languagetable.moc"
