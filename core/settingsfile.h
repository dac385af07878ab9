#pragma once

#include <QHash>
#include <QString>

// The user's settings file "info.txt": a TAB-separated text with CR LF line
// ends and one section "Menu Parameter" holding the keys "Language",
// "Speed Unit", "Date", "Automatically" and "DashcamLocationSecond".
// A file that fails the checks is replaced by the factory text of the
// resources (the old file is kept as info.txt.broken); the values in memory
// are then the ones read. The file is written only when its text changes.
class SettingsFile
{
public:
    // folder: where info.txt lives; empty selects
    // <Documents>/ZENTROK VIDEO PLAYER. factoryPath: the factory text.
    explicit SettingsFile(const QString &folder = QString(),
                          const QString &factoryPath = QStringLiteral(":/excel/parameter_ZENTROK.txt"));

    static QString defaultFolder();
    QString folder() const { return m_folder; }
    QString filePath() const;
    // Where a replaced file that held something else is kept.
    QString brokenCopyPath() const;

    // Reads the file; completed from the factory text when it does not hold
    // exactly five valid entries. Sets parameterCount.
    QHash<QString, QString> loadParameter();
    // Checks what loadParameter() returned against the file and writes the
    // values of VEXA_global::Parameter_Hash into it, or resets the file to the
    // factory text when a check fails.
    void setParameter(QHash<QString, QString> read);

    // True when every character is an ASCII digit (also for the empty text).
    static bool checkStringisNumber(QString text);
    // Reads "Menu Parameter" settings lines of a settings text into hash.
    static void readSettingsText(const QString &text, QHash<QString, QString> &hash);

    // Number of valid entries the last loadParameter() found; 5 is expected.
    int parameterCount = 0;

    // Whether the last setParameter() could not write the file (it logs a warning).
    bool saveFailed() const { return m_saveFailed; }
    // True once, after the first save that failed: the moment to tell the user that the
    // settings could not be saved. False before and ever after.
    bool takeSaveFailureNotice();

    // Whether `value` is a valid value of `key`: digits only (the empty text too), and for
    // "Language", "Speed Unit", "Automatically" and "DashcamLocationSecond" in range.
    static bool isValidValue(const QString &key, const QString &value);

private:
    bool ensureFolder() const;
    bool readFactoryText(QString &text) const;

    void saveFailure(const QString &why);

    QString m_folder;
    QString m_factoryPath;
    bool m_saveFailed = false;
    bool m_failureNoticePending = false;
    bool m_failureTold = false;
};
