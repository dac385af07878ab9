// The share entry of the main window: the main-video notice in dual view and
// a new share wizard for every use.
#include "mainwindow.h"

#include "dashcam.h"
#include "formdialog.h"
#include "formshare.h"
#include "vexa_global.h"

void MainWindow::onCheckShare()
{
    if (VEXA_global::isIgnoreSupportPrompt || VEXA_global::currentDisplayMode != 1) {
        onShare();
        return;
    }
    // Both cameras are shown: sharing takes the main video only, and says so
    // first. The edit variant of the notice sends the same signal to onCut.
    formDialog->supportPromptDialog(0);
    formDialog->initVexaPlayerStyle(VEXA_global::CurStyle);
    disconnect(formDialog, &FormDialog::clickSupportPrompt, this, &MainWindow::onShare);
    disconnect(formDialog, &FormDialog::clickSupportPrompt, this, &MainWindow::onCut);
    connect(formDialog, &FormDialog::clickSupportPrompt, this, &MainWindow::onShare);
    formDialog->show();
}

void MainWindow::onShare()
{
    mainCam->pause();
    secondCam->pause();
    shareWizard = new FormShare(nullptr);
    shareWizard->initFormText();
    shareWizard->initVexaPlayerStyle(VEXA_global::CurStyle);
    connect(shareWizard.data(), &FormShare::cloesd, shareWizard.data(), &QObject::deleteLater);

    // The video shown large: the second camera's when both are shown with
    // their pictures exchanged.
    Dashcam *large =
        VEXA_global::currentDisplayMode == 1 && VEXA_global::curPIPMode == 1 ? secondCam : mainCam;
    if (large->getMediaPath() == QLatin1String("/"))
        large->setMediaPath(QString());
    shareWizard->onCurrentVideoPath(large->getMediaPath());

    shareWizard->show();
    connect(shareWizard.data(), &FormShare::cloesd, this, &MainWindow::onGrabKeyboard);
    setKeyRouting(false);
}
