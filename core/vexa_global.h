#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>

#include "globaldefs.h"

// Process-wide state of the player: style, language, modes, folders, the
// user's settings, the translated text lists and the fonts. Only static
// members; written and read on the main thread.
class VEXA_global
{
public:
    VEXA_global() = default;

    static int languageCount;
    static int fpsNumber;
    static QHash<QString, QString> Parameter_Hash;

    static QStringList Menubar_List;
    static QStringList Showdata_List;
    static QStringList List_List;
    static QStringList Editmode_List;
    static QStringList Editdialog_List;
    static QStringList Exiteditmode_List;
    static QStringList About_List;
    static QStringList Sharevideos_List;
    static QStringList FAQ_List;
    static QStringList FileDialog_List;
    static QStringList Update_List;
    static QStringList Calendar_List;

    static VexaPlayer_Style CurStyle;
    static Vexa_Language currentLang;
    static QFont curFont;
    static QString curFontString;
    static bool initFont;
    static int currentDisplayMode;
    static ApplicationMode currentAppMode;
    static QString curOutputFilePath;
    static DateFormat dateFormat;
    static int curPIPMode;
    static QString curOpenForderLoacation;
    static bool isIgnoreSupportPrompt;

    // Artwork folder of a style, e.g. ":/image/ZENTROKStyle/".
    static QString styleFolder(VexaPlayer_Style style);

    static void setLangFont(Vexa_Language lang);
    static QFont getGlobalFont(bool bold);
    static QString getGlobalFontString();
    static QFont setCustomerFont(QFont font, int mode, bool bold);
    static QFont getSymbolFont();
    static QString getLanguageString(QString text);
};
