/*
 * Holds the start values of the player's shared state and the helpers that work on it. The font
 * helpers depend on each other through curFont, curFontString and initFont: setLangFont() fills
 * them, and the getters and setCustomerFont() use what it left. The style and text helpers depend
 * only on their arguments.
 */
#include "vexa_global.h"

#include <QFontDatabase>

int VEXA_global::languageCount = 1;
int VEXA_global::fpsNumber = 8;
QHash<QString, QString> VEXA_global::Parameter_Hash;

QStringList VEXA_global::Menubar_List;
QStringList VEXA_global::Showdata_List;
QStringList VEXA_global::List_List;
QStringList VEXA_global::Editmode_List;
QStringList VEXA_global::Editdialog_List;
QStringList VEXA_global::Exiteditmode_List;
QStringList VEXA_global::About_List;
QStringList VEXA_global::Sharevideos_List;
QStringList VEXA_global::FAQ_List;
QStringList VEXA_global::FileDialog_List;
QStringList VEXA_global::Update_List;
QStringList VEXA_global::Calendar_List;

VexaPlayer_Style VEXA_global::CurStyle = WhiteStyle;
Vexa_Language VEXA_global::currentLang = English;
QFont VEXA_global::curFont;
QString VEXA_global::curFontString;
bool VEXA_global::initFont = false;
int VEXA_global::currentDisplayMode = 0;
ApplicationMode VEXA_global::currentAppMode = PlayerMode;
QString VEXA_global::curOutputFilePath;
DateFormat VEXA_global::dateFormat = DayMonthYear;
int VEXA_global::curPIPMode = 0;
QString VEXA_global::curOpenForderLoacation;
bool VEXA_global::isIgnoreSupportPrompt = false;

QString VEXA_global::styleFolder(VexaPlayer_Style style)
{
    // Indexed by the style's value, so the order must follow the enumeration, and a new style
    // needs its entry at the same place.
    static const char *const folders[StyleCount] = {
        ":/image/whiteStyle/",     ":/image/blackStyle/",   ":/image/BRIXWhiteStyle/",
        ":/image/BRIXBlackStyle/", ":/image/trevaxoStyle/", ":/image/ZENTROKStyle/",
        ":/image/PLNX607EStyle/",
    };
    if (style < 0 || style >= StyleCount)
        return QString();
    return QString::fromLatin1(folders[style]);
}

void VEXA_global::setLangFont(Vexa_Language lang)
{
    // Chinese keeps the font and family name already set, yet still counts as initialised, so
    // getGlobalFont() will not replace them with Arial.
    if (lang != Chinese) {
        curFont = QFont(QStringLiteral("Arial"));
        curFontString = QStringLiteral("Arial");
    }
    initFont = true;
}

QFont VEXA_global::getGlobalFont(bool bold)
{
    if (!initFont)
        setLangFont(English);
    // The weight is set on the shared font itself and stays there after the call; the caller gets
    // a copy.
    curFont.setWeight(bold ? 75 : 50);
    return curFont;
}

QString VEXA_global::getGlobalFontString()
{
    // Sets nothing up by itself, unlike getGlobalFont(): the name is empty until something has
    // filled it.
    return curFontString;
}

QFont VEXA_global::setCustomerFont(QFont font, int mode, bool bold)
{
    font.setFamily(curFontString);
    // Mode 1 follows `bold`; mode 0 ignores it and goes by the language, heavier for Chinese. With
    // another mode the font keeps the weight it came with.
    if (mode == 1)
        font.setWeight(bold ? 75 : 50);
    else if (mode == 0)
        font.setWeight(currentLang == Chinese ? 75 : 50);
    return font;
}

QFont VEXA_global::getSymbolFont()
{
    // Registered once: the playlist asks for this font for every cell.
    static QString family;
    if (family.isEmpty()) {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/font/vexacoffee.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // When loading fails, family stays empty: the caller gets the default font and the next
        // call tries again.
        if (!families.isEmpty())
            family = families.first();
    }
    return family.isEmpty() ? QFont() : QFont(family);
}

QString VEXA_global::getLanguageString(QString text)
{
    text.remove(QLatin1Char('"'));
    // Turns the two characters backslash and n into a real line break, so the text "One\nTwo",
    // quotes included, becomes two lines without quotes.
    text.replace(QLatin1String("\\n"), QLatin1String("\n"));
    return text;
}
