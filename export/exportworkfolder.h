#pragma once

#include "exportoutputcheck.h"
#include "workfolderlock.h"

#include <QString>

#include <atomic>
#include <memory>

class QTemporaryDir;

// The folder one export works in. It is made fresh inside the folder of the output
// file (so on the same file system) when the export starts and holds every file the
// export writes: the intermediate files of a trip and the output itself, written under
// a name of its own. Only when the whole chain has succeeded is the output moved onto
// the chosen path, in one step; the folder is then removed with all it holds. So a
// file that already stands at the output path is replaced only by a complete export,
// and no file of the user's is ever written to or removed by an export that fails.
// The output is looked at before it moves (a complete video of the length asked for),
// for ffmpeg may report success over an output a full disk cut short. While the export
// runs the folder is marked as in use (WorkFolderLock); folders that stopped runs left
// in the output folder are removed when the next one is made there.
class ExportWorkFolder
{
public:
    ExportWorkFolder();
    ~ExportWorkFolder(); // removes the folder
    ExportWorkFolder(const ExportWorkFolder &) = delete;
    ExportWorkFolder &operator=(const ExportWorkFolder &) = delete;

    // Removes an earlier folder and the folders stopped runs left beside the output,
    // then makes "<folder of outputPath>/.zentrok-export-XXXXXX" and marks it as in use.
    // False, with the reason in `why`, when the output path names no file in a folder
    // or the folder cannot be made there.
    bool create(const QString &outputPath, QString *why = nullptr);
    bool isActive() const { return dir != nullptr; }

    // The folder, ending in "/"; empty when there is none.
    QString path() const;
    // Where the export writes its output: path() + "export_" + the output's file name
    // (no intermediate file has a name that begins so). Empty when there is no folder.
    QString stagedOutput() const;
    // The path given to create().
    QString outputPath() const { return output; }

    // What the output must be (ExportOutputCheck::problem); until set, any complete
    // video passes. create() forgets it.
    void setExpectation(const ExportOutputCheck::Expectation &expected) { expectation = expected; }
    ExportOutputCheck::Expectation currentExpectation() const { return expectation; }

    // Starts, in the background, the disk write of what has been written to the staged
    // output so far (no wait for it; nothing when there is no staged output or a start
    // is still under way). Called while the transcoder writes the output, it leaves
    // little for the flush of commit() to wait for.
    void startWriteBack();

    // Checks the staged output against the expectation, flushes it to the disk and
    // moves it onto the output path with rename(2), replacing a file that stands
    // there. False, with the reason, when there is no folder or no staged output, the
    // output is not what was expected or the move fails; the file at the output path
    // is then as it was. verify() and moveIntoPlace() in one call.
    bool commit(QString *why = nullptr);

    // The first half of commit(), for a thread of its own (it reads the whole output and
    // waits for the disk): the output at `staged` checked against `expected` and flushed
    // to the disk. Empty when it may take its place, otherwise why not. `stop`, when set
    // meanwhile, ends the reading with a cause.
    static QString verify(const QString &staged, const ExportOutputCheck::Expectation &expected,
                          const std::atomic_bool *stop = nullptr);
    // The second half: the verified output moved onto the output path (rename(2)).
    // False, with the reason, when there is no folder or the move fails.
    bool moveIntoPlace(QString *why = nullptr);

    // Removes the folder and everything in it; nothing outside it. A link or another
    // folder put under the folder's name meanwhile is left as it is
    // (WorkFolderLock::removeFolder).
    void remove();

private:
    std::unique_ptr<QTemporaryDir> dir;
    WorkFolderLock lock;
    QString output;
    ExportOutputCheck::Expectation expectation;
    // A background write-back start is under way (shared with its task).
    std::shared_ptr<std::atomic_bool> writeBackBusy = std::make_shared<std::atomic_bool>(false);
};
