/*
 * Checks the start values of the VEXA_global statics, its font rules, the clean-up of language
 * texts and the style folders. The statics are shared by all tests and nothing resets them in
 * between, so the tests depend on their order: each font test first sets the language or flag it
 * needs.
 */
#include <QtTest>

#include "vexa_global.h"

class TestVexaGlobal : public QObject
{
    Q_OBJECT

private slots:
    // Has to stay the first slot: Qt Test runs slots in the order of declaration, and the font
    // tests change initFont, curFont and currentLang.
    void initialValues();
    void fontRules();
    void customerFontModes();
    void languageString_data();
    void languageString();
    void styleFolders();
};

void TestVexaGlobal::initialValues()
{
    QCOMPARE(VEXA_global::languageCount, 1);
    QCOMPARE(VEXA_global::fpsNumber, 8);
    QCOMPARE(VEXA_global::CurStyle, WhiteStyle);
    QCOMPARE(VEXA_global::currentLang, English);
    QVERIFY(!VEXA_global::initFont);
    QVERIFY(VEXA_global::Parameter_Hash.isEmpty());
    QVERIFY(VEXA_global::Menubar_List.isEmpty());
    QVERIFY(VEXA_global::Update_List.isEmpty());
    QCOMPARE(VEXA_global::currentDisplayMode, 0);
    QCOMPARE(VEXA_global::currentAppMode, PlayerMode);
    QCOMPARE(VEXA_global::dateFormat, DayMonthYear);
    QCOMPARE(VEXA_global::curPIPMode, 0);
    QVERIFY(VEXA_global::curOutputFilePath.isEmpty());
    QVERIFY(VEXA_global::curOpenForderLoacation.isEmpty());
    QVERIFY(VEXA_global::curFontString.isEmpty());
    QVERIFY(!VEXA_global::isIgnoreSupportPrompt);
    QCOMPARE(WIDTH, 1200);
    QCOMPARE(HEIGHT, 675);
}

void TestVexaGlobal::fontRules()
{
    // Chinese first: the family stays the toolkit default and the flag is set.
    VEXA_global::setLangFont(Chinese);
    QVERIFY(VEXA_global::initFont);
    QCOMPARE(VEXA_global::getGlobalFontString(), QString());
    QCOMPARE(VEXA_global::setCustomerFont(QFont(QStringLiteral("Serif")), 2, true).family(), QString());

    // Clearing the flag lets getGlobalFont set up the font anew; the Chinese step above left it
    // set with no family.
    VEXA_global::initFont = false;
    QFont f = VEXA_global::getGlobalFont(true);
    QCOMPARE(f.family(), QStringLiteral("Arial"));
    // On the weight scale of Qt 5, 75 is bold and 50 is normal.
    QCOMPARE(f.weight(), 75);
    QVERIFY(VEXA_global::initFont);
    QCOMPARE(VEXA_global::getGlobalFont(false).weight(), 50);
    QCOMPARE(VEXA_global::curFont.weight(), 50);

    // Arial stays after switching to Chinese.
    VEXA_global::setLangFont(Chinese);
    QCOMPARE(VEXA_global::getGlobalFontString(), QStringLiteral("Arial"));
}

void TestVexaGlobal::customerFontModes()
{
    VEXA_global::setLangFont(English);
    QFont base(QStringLiteral("Serif"));
    // 63 lies between normal and bold, so a result of 63 shows that mode 2 keeps the weight it was
    // given.
    base.setWeight(63);
    QCOMPARE(VEXA_global::setCustomerFont(base, 1, true).weight(), 75);
    QCOMPARE(VEXA_global::setCustomerFont(base, 1, false).weight(), 50);
    VEXA_global::currentLang = English;
    // In mode 0 the language decides and not the flag: English with true gives 50, Chinese with
    // false gives 75.
    QCOMPARE(VEXA_global::setCustomerFont(base, 0, true).weight(), 50);
    VEXA_global::currentLang = Chinese;
    QCOMPARE(VEXA_global::setCustomerFont(base, 0, false).weight(), 75);
    VEXA_global::currentLang = English;
    const QFont kept = VEXA_global::setCustomerFont(base, 2, true);
    QCOMPARE(kept.weight(), 63);
    QCOMPARE(kept.family(), QStringLiteral("Arial"));
}

void TestVexaGlobal::languageString_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // The input holds a backslash followed by the letter n, two characters that become one line
    // break, and the outer quotes go.
    QTest::newRow("quotes and break") << "\"Insufficient disk space.\\nPlease re-select\""
                                      << "Insufficient disk space.\nPlease re-select";
    QTest::newRow("real break kept") << "a\nb"
                                     << "a\nb";
    QTest::newRow("upper N untouched") << "a\\Nb"
                                       << "a\\Nb";
    QTest::newRow("plain") << "OK"
                           << "OK";
}

void TestVexaGlobal::languageString()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(VEXA_global::getLanguageString(in), out);
}

void TestVexaGlobal::styleFolders()
{
    QCOMPARE(VEXA_global::styleFolder(ZENTROKStyle), QStringLiteral(":/image/ZENTROKStyle/"));
    QCOMPARE(VEXA_global::styleFolder(WhiteStyle), QStringLiteral(":/image/whiteStyle/"));
    QCOMPARE(VEXA_global::styleFolder(PLNX607EStyle), QStringLiteral(":/image/PLNX607EStyle/"));
}

// QFont needs a QGuiApplication, so the application object has to exist before the tests run.
QTEST_MAIN(TestVexaGlobal)
#include "tst_vexaglobal.moc"
