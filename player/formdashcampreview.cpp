#include "formdashcampreview.h"

#include "dashcam.h"
#include "media/playerbackend.h"
#include "videowidget.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace {
// This file's copy of the style-folder table; camera windows always use this
// edition's folder, whatever the current style.
const char *const styleFolders[] = {
    ":/image/whiteStyle/",   ":/image/blackStyle/",   ":/image/BRIXWhiteStyle/", ":/image/BRIXBlackStyle/",
    ":/image/trevaxoStyle/", ":/image/ZENTROKStyle/", ":/image/PLNX607EStyle/",
};
const int previewStyle = 5;

// Room kept below the small picture for the window's lower edge.
const int insetBottomMargin = 38;
} // namespace

void Ui_FormSecondDashcamPreview::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("FormSecondDashcamPreview"));
    form->resize(400, 300);
    form->setStyleSheet(QString());
    form->setWindowTitle(QStringLiteral("Form"));

    gridLayout_2 = new QGridLayout(form);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(0);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);

    gridWidget = new QWidget(form);
    gridWidget->setObjectName(QStringLiteral("gridWidget"));
    gridLayout = new QGridLayout(gridWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout_2->addWidget(gridWidget, 0, 0);
}

Qt::Alignment FormDashcamPreview::locationAlignment(int location)
{
    switch (location) {
    case TopLeft:
        return Qt::AlignLeft | Qt::AlignTop;
    case TopCenter:
        return Qt::AlignTop;
    case TopRight:
        return Qt::AlignRight | Qt::AlignTop;
    case MiddleLeft:
        return Qt::AlignLeft;
    case MiddleRight:
        return Qt::AlignRight;
    case BottomLeft:
        return Qt::AlignLeft | Qt::AlignBottom;
    case BottomCenter:
        return Qt::AlignBottom;
    case BottomRight:
        return Qt::AlignRight | Qt::AlignBottom;
    default:
        return Qt::AlignCenter;
    }
}

FormDashcamPreview::FormDashcamPreview(QWidget *parent) : QWidget(parent), ui(new Ui_FormSecondDashcamPreview)
{
    build(new Dashcam);
}

FormDashcamPreview::FormDashcamPreview(std::unique_ptr<media::PlayerBackend> backend, QWidget *parent)
    : QWidget(parent), ui(new Ui_FormSecondDashcamPreview)
{
    build(new Dashcam(std::move(backend)));
}

void FormDashcamPreview::build(Dashcam *player)
{
    frameLabel = new QLabel;
    frameLabel->setObjectName(QStringLiteral("frameLabel"));
    videoBackLabel = new QLabel;
    videoBackLabel->setObjectName(QStringLiteral("videoBackLabel"));
    windowBackLabel = new QLabel;
    windowBackLabel->setObjectName(QStringLiteral("windowBackLabel"));
    pictureLayout = new QGridLayout;
    pictureLayout->setObjectName(QStringLiteral("pictureLayout"));
    savedSize = QSize(-1, -1);
    fullScreen = false;
    pictureMode = 0;
    dashcamLocation = 0;

    ui->setupUi(this);
    cameraPlayer = player;
    initStyle();

    pictureLayout->addWidget(frameLabel, 0, 0, Qt::AlignCenter);
    pictureLayout->addWidget(windowBackLabel, 0, 0, Qt::AlignCenter);
    pictureLayout->addWidget(videoBackLabel, 0, 0, Qt::AlignCenter);
    pictureLayout->addWidget(cameraPlayer->widget(), 0, 0, Qt::AlignCenter);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    ui->gridLayout->addLayout(pictureLayout, 0, 0, Qt::AlignRight | Qt::AlignBottom);
}

FormDashcamPreview::~FormDashcamPreview()
{
    // The player deletes its video widget, which leaves the layout with it.
    delete cameraPlayer;
    delete ui;
}

void FormDashcamPreview::initStyle()
{
    styleFolder = QString::fromLatin1(styleFolders[previewStyle]);
    frameLabel->setStyleSheet(QStringLiteral("border-image:url(%1);").arg(styleFolder + "window_pip"));
    videoBackLabel->setStyleSheet(QStringLiteral("background:#000000"));
    windowBackLabel->setStyleSheet(QStringLiteral("background:#000000"));
}

void FormDashcamPreview::initSize(QSize size, int mode)
{
    const int W = size.width();
    const int H = size.height();
    VideoWidget *video = cameraPlayer->widget();
    if (mode == 1) {
        const int w = W * 415 / 1120;
        const int h = w * 9 / 16;
        frameLabel->setFixedSize(w + 8, h + 8);
        videoBackLabel->setFixedSize(w, h);
        video->setFixedSize(w, h);
        windowBackLabel->setFixedSize(W, H);
        windowBackLabel->hide();
        ui->gridLayout->setContentsMargins(0, 0, 0, insetBottomMargin);
    } else {
        const int w = W;
        const int h = W * 9 / 16;
        frameLabel->setFixedSize(w, h);
        videoBackLabel->setFixedSize(w, h);
        video->setFixedSize(w, h);
        windowBackLabel->setFixedSize(W, H);
        windowBackLabel->show();
        ui->gridLayout->setContentsMargins(0, 0, 0, 0);
    }
    pictureMode = mode;
    pictureLayout->setContentsMargins(0, 0, 0, 0);
}

void FormDashcamPreview::setDashcamLocation(int location)
{
    dashcamLocation = location;
    if (location < TopLeft || location > BottomRight)
        return;
    ui->gridLayout->setAlignment(pictureLayout,
                                 pictureMode == 1 ? locationAlignment(location) : Qt::AlignCenter);
    frameLabel->setVisible(pictureMode == 1);
    cameraPlayer->widget()->setNumberLocation(location == TopLeft ? QStringLiteral("right-top")
                                                                  : QStringLiteral("left-top"));
}

void FormDashcamPreview::updateDashcamLocation()
{
    setDashcamLocation(dashcamLocation);
}

void FormDashcamPreview::onFullEvent()
{
    if (!fullScreen) {
        savedSize = size();
        savedGeometry = geometry();
        savedMinimumSize = minimumSize();
        savedMaximumSize = maximumSize();
        savedParent = parentWidget();
        QScreen *screen = savedParent ? savedParent->screen() : this->screen();
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        // Out of the parent: a window of its own, kept above the main window.
        hide();
        setParent(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // A window manager sizes a full-screen window on its own, later;
        // without one (a bare X server) nothing would. The screen's area is
        // set here so the picture is laid out for it at once either way.
        const QRect area = screen ? screen->geometry() : QRect(QPoint(0, 0), savedSize);
        setGeometry(area);
        showFullScreen();
        initSize(area.size(), 0);
        cameraPlayer->onFullScreenEventPlayBtn();
        activateWindow();
        cameraPlayer->widget()->setFocus(Qt::OtherFocusReason);
        fullScreen = true;
    } else {
        hide();
        setWindowState(Qt::WindowNoState);
        setParent(savedParent, savedParent ? Qt::Widget : Qt::Window);
        setMinimumSize(savedMinimumSize);
        setMaximumSize(savedMaximumSize);
        setGeometry(savedGeometry);
        initSize(savedSize, 0);
        show();
        cameraPlayer->widget()->setPlayBtnHidden();
        fullScreen = false;
        // Taken back while it had the keyboard, the full-screen window loses its native
        // window: Qt hands the keyboard to the main window's without telling the widgets
        // that window is active, and the window system's focus event that follows
        // changes nothing (the focus is there already). Until the user switched windows,
        // no widget would have the focus while keys reach the one last clicked: the
        // cut-time fields, which read the focus, took typed digits for a finished time.
        if (QGuiApplication::focusWindow() == window()->windowHandle() && !QApplication::activeWindow())
            QApplication::setActiveWindow(window());
        emit installingParent();
    }
}
