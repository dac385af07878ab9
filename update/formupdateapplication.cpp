/*
 * Runs an update as a chain of asynchronous steps driven by two variables: updateState decides
 * what the buttons and texts mean, installStep says which part of an install is under way. onNext
 * starts the version check or the install, and downloadedProcess passes each finished download on
 * by its name. An accepted update goes through signature, installer, verification on a pool thread
 * and start. One FileDownload serves these requests, so each is issued only after the one before
 * it has finished. Failures meet in saveFileFailed and downloadError, which offer a retry that
 * begins again with the version check.
 */
#include "formupdateapplication.h"

#include "filedownload.h"
#include "framelesswindow.h"
#include "installerlauncher.h"
#include "installerverifier.h"
#include "ui_formupdateapplication.h"
#include "updatesettings.h"
#include "version.h"
#include "vexa_global.h"

#include <QDir>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <algorithm>

namespace {

// Label of the signature request; the signature is read from memory.
const QString signatureLabel = QStringLiteral("ZENTROK VIDEO PLAYER.exe.sig");

// Element k of the language table's "Update" section, in English when the
// table gave none (a window must never show blank buttons).
QString updateString(int k)
{
    static const char *const english[] = {"",
                                          "Next >",
                                          "< Back",
                                          "<  Cancel",
                                          "Retry",
                                          "OK",
                                          "Please Wait.",
                                          "Check ZENTROK VIDEO Player latest version.",
                                          "Are you sure you want to update?",
                                          "Latest Version:",
                                          "Current Version:",
                                          "Currently the latest version."};
    // Twelve entries, so k may run from 0 to 11. The order must stay that of the language table,
    // because callers pass bare numbers such as 6 for the waiting text.
    const int count = int(sizeof(english) / sizeof(english[0]));
    const QString text = VEXA_global::Update_List.value(k);
    // The range test guards the array access below: a k outside the fallback table returns
    // whatever the language table gave, even an empty text.
    if (!text.isEmpty() || k < 0 || k >= count)
        return text;
    return QString::fromLatin1(english[k]);
}

} // namespace

// setupUi comes first because the later steps use its widgets, and setEvent creates fileDownload,
// which the button handlers use. initStyle is not called here, so the artwork needs a separate
// call.
FormUpdateApplication::FormUpdateApplication(QWidget *parent)
    : QWidget(parent), ui(new Ui_FormUpdateApplication), publicKeyPem(UpdateSettings::builtInPublicKey()),
      launcher(std::make_unique<InstallerLauncher>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    setEvent();
    initFormText();
    updateText();
    ui->info_picture->hide();
    ui->btn_ok->hide();
    removeStaleDownloads();
}

FormUpdateApplication::~FormUpdateApplication()
{
    // The check on the pool works in the private folder removed below.
    if (placing.isRunning())
        placing.waitForFinished();
    // stagingDir has its automatic removal switched off, so the folder goes through its lock here
    // and not when the member is destroyed.
    stagingLock.removeFolder();
    delete ui;
}

void FormUpdateApplication::setLauncher(std::unique_ptr<InstallerLauncher> l)
{
    // A null launcher is ignored and the present one stays, so saveFileCompleted can use the
    // pointer without a test.
    if (l)
        launcher = std::move(l);
}

// ---- form and style ------------------------------------------------------------

void FormUpdateApplication::initFormText()
{
    QFont title = VEXA_global::setCustomerFont(ui->la_title->font(), 0, false);
    title.setPixelSize(31);
    ui->la_title->setFont(title);
    QFont text = VEXA_global::setCustomerFont(ui->info_text->font(), 0, false);
    text.setPixelSize(21);
    ui->info_text->setFont(text);
}

void FormUpdateApplication::initStyle()
{
    // This edition's own artwork, whatever the style index.
    styleFolder = QStringLiteral(":/image/ZENTROKStyle/");
    setStyleSheet(QStringLiteral("QWidget {background-color:#000000}"));
    ui->btn_close->setFixedSize(25, 25);
    ui->btn_close->setStyleSheet(pictureButtonStyle(styleFolder + QStringLiteral("pw_x.svg"),
                                                    styleFolder + QStringLiteral("pw_x_selected.svg")));
    // Each piece has its own arg call, which binds before the plus sign, so %1 starts afresh in
    // each of the three rules.
    const QString buttons =
        QStringLiteral("QPushButton{background:#00000000;border: 2px solid #727171; color: %1; "
                       "border-image:url(%2); border-radius:6px;text-size:13pt;}")
            .arg(QStringLiteral("#ffffff"), styleFolder + QStringLiteral("pw_button")) +
        QStringLiteral("QPushButton:pressed { border-image:url(%1); }")
            .arg(styleFolder + QStringLiteral("pw_button02")) +
        QStringLiteral("QPushButton:disabled {border-image:url(%1)}")
            .arg(styleFolder + QStringLiteral("pw_button_disable"));
    ui->btn_next->setStyleSheet(buttons);
    ui->btn_back->setStyleSheet(buttons);
    ui->btn_ok->setStyleSheet(buttons);
    const QString label = QStringLiteral("QLabel{color:%1;}").arg(QStringLiteral("#ffffff"));
    ui->info_text->setStyleSheet(label);
    ui->info_picture->setStyleSheet(label);
    // The #frame selector keeps the background picture to this one frame; a plain QFrame rule
    // would also reach labels inside it, since QLabel is a QFrame.
    ui->frame->setStyleSheet(QStringLiteral("QFrame#frame { border-image:url(%1);} ")
                                 .arg(styleFolder + QStringLiteral("bg_title_about_openfolder_instruction")));
}

void FormUpdateApplication::onPressedCannotMove()
{
    // Set by the pressed signal of each button, so that a drag begun on a button does not move the
    // window. The next press that reaches the window itself clears it.
    pressedCannotMove = true;
}

void FormUpdateApplication::mousePressEvent(QMouseEvent *event)
{
    pressedCannotMove = false;
    pressPoint = event->localPos().toPoint();
}

void FormUpdateApplication::mouseMoveEvent(QMouseEvent *event)
{
    if (pressedCannotMove)
        return;
    // pressPoint is relative to the window, so subtracting it keeps the grabbed spot under the
    // cursor: a press at (10, 5) and a cursor at (300, 200) put the window's corner at (290, 195).
    move(event->screenPos().toPoint() - pressPoint);
}

void FormUpdateApplication::paintEvent(QPaintEvent *)
{
    // Built from the current size on each paint, so the rounded outline follows a change of size.
    setMask(roundedWindowMask(size()));
}

// ---- states and texts ------------------------------------------------------------

void FormUpdateApplication::setEvent()
{
    fileDownload = new FileDownload(this);
    connect(ui->btn_close, &QPushButton::clicked, this, &FormUpdateApplication::onClose);
    connect(ui->btn_back, &QPushButton::clicked, this, &FormUpdateApplication::onBack);
    connect(ui->btn_next, &QPushButton::clicked, this, &FormUpdateApplication::onNext);
    connect(ui->btn_ok, &QPushButton::clicked, this, &FormUpdateApplication::onClose);
    // Uses pressed rather than clicked, because the flag must be set before the mouse moves, not
    // after the button is released.
    for (QPushButton *b : {ui->btn_close, ui->btn_back, ui->btn_next, ui->btn_ok})
        connect(b, &QPushButton::pressed, this, &FormUpdateApplication::onPressedCannotMove);
    connect(fileDownload, &FileDownload::downloaded, this, &FormUpdateApplication::downloadedProcess);
    connect(fileDownload, &FileDownload::downloadProgress, this,
            &FormUpdateApplication::updateDownloadProgress);
    connect(fileDownload, &FileDownload::saveFileFailed, this, &FormUpdateApplication::saveFileFailed);
    connect(fileDownload, &FileDownload::downloadError, this, &FormUpdateApplication::downloadError);
    connect(fileDownload, &FileDownload::saveFileCompleted, this, &FormUpdateApplication::saveFileCompleted);
}

void FormUpdateApplication::updateText()
{
    // Sets the texts for updateState, which the caller must have changed first. The two error
    // states fall to the default branch, since updateErrorText writes their message and button
    // captions.
    switch (updateState) {
    case UpdateAsk:
        ui->info_text->setText(updateString(7));
        ui->btn_next->setText(updateString(1));
        ui->btn_back->setText(updateString(3));
        break;
    case UpdateAvailable:
        // The five-argument form of arg fills the markers in one pass, so a percent sequence
        // inside the downloaded version string is not taken for a marker.
        ui->info_text->setText(QStringLiteral("%1\n%2 %3\n%4 %5")
                                   .arg(updateString(8), updateString(9), jsonInfo.ver, updateString(10),
                                        QStringLiteral(VER_FILEVERSION_STR)));
        ui->btn_next->setText(updateString(1));
        ui->btn_back->setText(updateString(2));
        break;
    case UpdateLatest:
        ui->info_text->setText(
            QStringLiteral("%1\n%2%3")
                .arg(updateString(11), updateString(10), QStringLiteral(VER_FILEVERSION_STR)));
        // Nothing is left to choose in this state, so OK alone remains; it is connected to onClose
        // like the close button.
        ui->btn_next->hide();
        ui->btn_back->hide();
        ui->btn_ok->show();
        break;
    case UpdateWaiting:
        ui->info_text->setText(updateString(6));
        break;
    default:
        break;
    }
}

void FormUpdateApplication::updateErrorText(QString text)
{
    // Callers must set one of the error states before the call; in another state the text is
    // dropped and the buttons stay as they are.
    if (updateState != UpdateNetworkError && updateState != UpdateSaveError)
        return;
    ui->info_text->setText(text);
    ui->btn_back->setText(updateString(3));
    ui->btn_next->setText(updateString(4));
    // onNext disabled both buttons when the work began, so without these two lines a failure would
    // leave neither Cancel nor Retry usable.
    ui->btn_back->setEnabled(true);
    ui->btn_next->setEnabled(true);
}

// ---- buttons ----------------------------------------------------------------------

void FormUpdateApplication::onNext()
{
    switch (updateState) {
    case UpdateAsk:
    case UpdateNetworkError:
    case UpdateSaveError:
        // A retry after an error takes the same path as the first check, so the version file is
        // fetched again even when the installer download was what failed.
        updateState = UpdateWaiting;
        updateText();
        checkVersionDownload();
        ui->btn_back->setEnabled(false);
        ui->btn_next->setEnabled(false);
        break;
    case UpdateAvailable:
        // Disabled before the call, because startInstallerDownload can fail at once and its error
        // path enables them again; the other order would leave them dead. updateState stays
        // UpdateAvailable during the whole install, and only installStep advances.
        ui->btn_back->setEnabled(false);
        ui->btn_next->setEnabled(false);
        if (!jsonInfo.ver.isEmpty())
            startInstallerDownload();
        break;
    default:
        break;
    }
}

void FormUpdateApplication::onBack()
{
    switch (updateState) {
    case UpdateAsk:
    case UpdateNetworkError:
    case UpdateSaveError:
        fileDownload->cancelDownload();
        close();
        break;
    case UpdateAvailable:
        // Returns to the question without closing. The entry found stays in jsonInfo, but the next
        // press of Next runs a new check that replaces it.
        updateState = UpdateAsk;
        updateText();
        break;
    default:
        break;
    }
}

void FormUpdateApplication::onClose()
{
    fileDownload->cancelDownload();
    // cancelDownload does not reach the check on the pool thread. The flag lets that task run to
    // its end and makes its completion handler skip the start of the installer.
    if (installStep == InstallStep::Placing)
        installCancelled = true;
    close();
}

// ---- downloads ----------------------------------------------------------------------

void FormUpdateApplication::removeStaleDownloads()
{
    // What a download killed in the middle left (up to a whole installer); a folder
    // that a download of this or another running program holds stays.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // An empty desktop path is skipped, as there is then no folder to search. This runs in the
    // constructor and again before each version check.
    if (!desktop.isEmpty())
        WorkFolderLock::removeStaleFolders(desktop, {stagingFolderPrefix()});
}

void FormUpdateApplication::checkVersionDownload()
{
    removeStaleDownloads();
    // The link is a capability address: it is never logged.
    FileDownload::RequestOptions options;
    options.maxBodyBytes = UpdateSettings::versionFileByteLimit;
    // Tolerant mode lets QUrl repair common slips such as an unescaped space. No bodyFile is set,
    // so downloadedProcess takes the answer from memory with downloadedData.
    fileDownload->setRequestUrl(QUrl(UpdateSettings::versionFileUrl(), QUrl::TolerantMode), versionFileName(),
                                options);
}

void FormUpdateApplication::downloadedProcess()
{
    // A copy of the name, taken before a handler starts the next request on the same FileDownload.
    const QString name = fileDownload->getCurSaveFileName();
    if (name == versionFileName()) {
        QJsonObject obj;
        // Cleared before parsing, so that an unreadable answer cannot leave the entry of an
        // earlier check in place; the test for an empty app below depends on it.
        jsonInfo = JsonInfo_t();
        if (readStringtoData(QString::fromUtf8(fileDownload->downloadedData()), &obj)) {
            jsonInfo = resolveJSON(&obj);
            if (!jsonInfo.app.isEmpty())
                checkLastVersion(jsonInfo);
        }
        ui->btn_back->setEnabled(true);
        ui->btn_next->setEnabled(true);
        if (jsonInfo.app.isEmpty()) {
            // A version file that is no JSON, or lists nothing for this
            // program, ends the check with a message and live buttons
            // instead of leaving "Please Wait." up.
            qCDebug(lcUpdateCheck) << "the version file holds no entry for this program";
            downloadError(QNetworkReply::UnknownContentError);
        }
        return;
    }
    // Name and step must both match, so a download that does not belong to the current step is
    // ignored. The else matters too: signatureDownloaded already moves installStep to Installer,
    // and the second branch must not run for the same signal.
    if (installStep == InstallStep::Signature && name == signatureLabel)
        signatureDownloaded();
    else if (installStep == InstallStep::Installer && name == installerName)
        installerDownloaded();
}

bool FormUpdateApplication::readStringtoData(QString text, QJsonObject *obj)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    // The object may stand alone or as the first element of an array. An empty array yields an
    // empty object, which resolveJSON then reports as no entry.
    if (doc.isArray())
        *obj = doc.array().at(0).toObject();
    else
        *obj = doc.object();
    return true;
}

JsonInfo_t FormUpdateApplication::resolveJSON(QJsonObject *obj)
{
    const QJsonArray entries = obj->value(QStringLiteral("UpdateApplication")).toArray();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        const QString app = entry.value(QStringLiteral("app")).toString();
        // The first entry whose app contains the word wins, with case respected; later matches are
        // not looked at. A missing key gives an empty string: an empty Sig is refused in
        // startInstallerDownload, and an empty Ver counts as not newer.
        if (app.contains(QStringLiteral("ZENTROK")))
            return JsonInfo_t{app, entry.value(QStringLiteral("Ver")).toString(),
                              entry.value(QStringLiteral("Url")).toString(),
                              entry.value(QStringLiteral("Name")).toString(),
                              entry.value(QStringLiteral("Sig")).toString()};
    }
    return JsonInfo_t();
}

void FormUpdateApplication::checkLastVersion(JsonInfo_t info)
{
    qCDebug(lcUpdateCheck).noquote() << "AAjsonInfo.version " << info.ver << "  VER_FILEVERSION_STR  "
                                     << VER_FILEVERSION_STR;
    // Only a later version is offered: an older installer, even one signed
    // once, is never offered again.
    if (isNewerVersion(info.ver, QStringLiteral(VER_FILEVERSION_STR))) {
        updateState = UpdateAvailable;
    } else {
        qCDebug(lcUpdateCheck) << "the entry's version is not newer than the running one (or unreadable)";
        updateState = UpdateLatest;
    }
    updateText();
}

bool FormUpdateApplication::versionNumbers(const QString &version, quint32 numbers[3])
{
    static const QRegularExpression pattern(QStringLiteral("_V(\\d{1,9})\\.(\\d{1,9})\\.(\\d{1,9})(?=_|$)"));
    const QRegularExpressionMatch match = pattern.match(version);
    // The numbers array is left untouched here, so callers must not read it after false.
    if (!match.hasMatch())
        return false;
    for (int i = 0; i < 3; ++i)
        numbers[i] = match.captured(i + 1).toUInt();
    return true;
}

bool FormUpdateApplication::isNewerVersion(const QString &candidate, const QString &own)
{
    quint32 theirs[3], ours[3];
    if (!versionNumbers(candidate, theirs) || !versionNumbers(own, ours))
        return false;
    // Compares number by number, not as text: 1.9.0 against 1.10.0 is decided by 9 < 10, so 1.10.0
    // is newer. Equal versions give false.
    return std::lexicographical_compare(ours, ours + 3, theirs, theirs + 3);
}

void FormUpdateApplication::updateDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    const QString name = fileDownload->getCurSaveFileName();
    // Only the installer shows a percentage; the version file and the signature leave the current
    // text standing.
    if (name == versionFileName() || name == signatureLabel)
        return;
    if (bytesTotal <= 0) {
        // The server gave no total: no percentage to show.
        ui->info_text->setText(updateString(6));
        return;
    }
    // Converted to float before dividing, as an integer division would give 0 until the end. 512
    // of 2048 bytes give 25, and a count beyond the total is held at 100.
    const float share = float(bytesReceived) / float(bytesTotal) * 100.0f;
    const int percent = int(qBound(0.0f, share, 100.0f));
    ui->info_text->setText(QStringLiteral("%1\n(%2%)").arg(updateString(6)).arg(percent));
}

void FormUpdateApplication::saveFileCompleted(QString path, QString name, int filesize)
{
    qCDebug(lcUpdateCheck) << "saved" << name << filesize << "KiB";
    // Only the installer this window has just verified and placed is started.
    if (path.isEmpty() || path != placedInstallerPath)
        return;
    // Cleared before the start, so a second report of the same path cannot start the installer
    // twice.
    placedInstallerPath.clear();
    if (!launcher->startInstaller(path)) {
        qCDebug(lcUpdateCheck) << "installer did not start";
        saveFileFailed(3);
        return;
    }
    // Reached only when the installer has started; after a failed start the application keeps
    // running and shows error 3.
    launcher->quitApplication(0);
}

void FormUpdateApplication::startInstallerDownload()
{
    // Nothing is fetched that could not be checked.
    if (jsonInfo.sig.isEmpty() || publicKeyPem.isEmpty()) {
        qCDebug(lcUpdateCheck) << "installer refused: no signature address or no public key";
        saveFileFailed(2);
        return;
    }
    if (!FileDownload::isInstallerFileName(jsonInfo.name)) {
        qCDebug(lcUpdateCheck) << "installer refused: its name is no plain installer name";
        saveFileFailed(1);
        return;
    }
    // A private folder inside the desktop folder: the same file system, so
    // the checked file moves onto the desktop in one step.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    std::unique_ptr<QTemporaryDir> dir;
    // mkpath also succeeds for a folder that already exists. QTemporaryDir replaces the six X
    // characters with random ones, which makes the name unique.
    if (!desktop.isEmpty() && QDir().mkpath(desktop))
        dir = std::make_unique<QTemporaryDir>(desktop + QLatin1Char('/') + stagingFolderPrefix() +
                                              QStringLiteral("XXXXXX"));
    // Marked as in use, so that no other window or program removes it meanwhile,
    // while a folder that a killed program left is removed by the next one.
    QString unmarked;
    if (dir)
        dir->setAutoRemove(false); // removed through its lock, never by its path
    // The tests run from left to right, so the lock is tried only on a folder that was really
    // created.
    if (!dir || !dir->isValid() || !stagingLock.acquire(dir->path(), &unmarked)) {
        qCDebug(lcUpdateCheck) << "no private folder for the download" << unmarked;
        stagingLock.removeFolder();
        saveFileFailed(1);
        return;
    }
    stagingDir = std::move(dir);
    // The name is kept apart from jsonInfo, because the later steps match downloads and build the
    // staged path with it.
    installerName = jsonInfo.name;
    installerSignature.clear();
    installCancelled = false;
    // Set before the request goes out, because downloadedProcess accepts the signature only while
    // this step is current.
    installStep = InstallStep::Signature;
    FileDownload::RequestOptions options;
    options.maxBodyBytes = UpdateSettings::signatureByteLimit;
    fileDownload->setRequestUrl(QUrl(jsonInfo.sig, QUrl::TolerantMode), signatureLabel, options);
}

void FormUpdateApplication::signatureDownloaded()
{
    // Copied out now, because the next request uses the same FileDownload. Fetching the signature
    // first means that a failure there costs no installer download.
    installerSignature = fileDownload->downloadedData();
    installStep = InstallStep::Installer;
    FileDownload::RequestOptions options;
    options.maxBodyBytes = UpdateSettings::installerByteLimit();
    // The installer body goes to a file in the private folder, where installerDownloaded looks for
    // it under the same name.
    options.bodyFile = stagingDir->filePath(installerName);
    options.bound = FileDownload::RequestOptions::Bound::MinimumRate;
    fileDownload->setRequestUrl(QUrl(jsonInfo.url, QUrl::TolerantMode), installerName, options);
}

void FormUpdateApplication::installerDownloaded()
{
    installStep = InstallStep::Placing;
    // The values the pool task needs are copied into locals and captured by value, so the task
    // does not touch members that the window's thread may change.
    const QString staged = stagingDir->filePath(installerName);
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString name = installerName;
    const QByteArray signature = installerSignature;
    const QByteArray key = publicKeyPem;
    auto *watcher = new QFutureWatcher<FileDownload::SaveResult>(this);
    connect(watcher, &QFutureWatcher<FileDownload::SaveResult>::finished, this, [this, watcher] {
        // Deletion is deferred to the event loop, so the watcher is still valid for the result
        // call that follows.
        watcher->deleteLater();
        const FileDownload::SaveResult result = watcher->result();
        // Read before endInstall, which resets the flag. endInstall in turn must precede the
        // branches: it takes installStep out of Placing and removes the folder only now that the
        // task has finished.
        const bool cancelled = installCancelled;
        endInstall();
        if (cancelled) {
            qCDebug(lcUpdateCheck) << "installer not started: the window was closed";
            downloadError(QNetworkReply::OperationCanceledError);
        } else if (result.ok) {
            placedInstallerPath = result.path;
            saveFileCompleted(result.path, result.name, result.sizeKiB);
        } else {
            saveFileFailed(result.errorCode);
        }
    });
    // Verification comes before placeFile, so a file that fails the check is deleted in the
    // private folder and does not reach the desktop. The future is kept in a member for the
    // destructor to wait on.
    placing = QtConcurrent::run([staged, desktop, name, signature, key] {
        if (!InstallerVerifier::verifyFile(staged, signature, key)) {
            qCDebug(lcUpdateCheck) << "installer refused: its signature does not verify";
            QFile::remove(staged);
            FileDownload::SaveResult refused;
            refused.errorCode = 2;
            return refused;
        }
        return FileDownload::placeFile(staged, desktop, name);
    });
    // Attached after the connect above, so the finished signal of even a very short task finds its
    // handler.
    watcher->setFuture(placing);
}

void FormUpdateApplication::endInstall()
{
    // Brings the install back to its idle state, after success and failure alike. It must not run
    // while the pool task works, since that task reads the staged file from the folder removed
    // here.
    installStep = InstallStep::None;
    installerSignature.clear();
    installCancelled = false;
    stagingLock.removeFolder(); // with anything still in it
    stagingDir.reset();
}

// ---- failures ------------------------------------------------------------------------

void FormUpdateApplication::saveFileFailed(int errorCode)
{
    // During Placing the pool task still uses the folder, so cleaning up is left to its completion
    // handler. Codes set in this window are 1 for an unusable name or folder, 2 for a missing key
    // or a missing or wrong signature, and 3 for an installer that did not start.
    if (installStep != InstallStep::Placing)
        endInstall();
    updateState = UpdateSaveError;
    updateErrorText(QStringLiteral("Download failed, save file error:%1.").arg(errorCode));
}

void FormUpdateApplication::downloadError(QNetworkReply::NetworkError error)
{
    // Also reached without an install under way, when the version check fails; endInstall then
    // just resets idle values.
    if (installStep != InstallStep::Placing)
        endInstall();
    updateState = UpdateNetworkError;
    // The number shown is Qt's own error value: a version file without a usable entry gives 299,
    // and a cancelled install gives 5.
    updateErrorText(QStringLiteral("Download failed, network error:%1.").arg(int(error)));
}
