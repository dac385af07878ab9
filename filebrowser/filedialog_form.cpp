/*
 * Builds the widgets of the open dialog: title bar on top, places list on the left, path line and
 * file table on the right, name field and buttons below. setupUi creates and places them by fixed
 * coordinates, then has retranslateUi fill in the texts, which can be repeated later without
 * rebuilding. The widgets belong to the dialog and are deleted with it, so the class's pointers
 * are good from setupUi until the dialog goes.
 */
#include "filedialog_form.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>

#include "filelistview_c.h"

static QFont arialPoints(int points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    return f;
}

// Sets the fill behind text and items for active and inactive windows alike; a disabled widget
// turns light grey whatever `base` is. Working on a copy of the widget's palette keeps its other
// colours.
static void setBaseColours(QWidget *w, const QColor &base)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Active, QPalette::Base, base);
    p.setColor(QPalette::Inactive, QPalette::Base, base);
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(239, 239, 239));
    w->setPalette(p);
}

// Call it once per dialog: a second call would build another set of widgets and repoint the
// members to it. Creation order is also stacking order, since a later sibling lies above an
// earlier one.
void Ui_FileDialog_C::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("FileDialog_C"));
    dialog->resize(1165, 680);
    dialog->setFont(QFont(QStringLiteral("Arial")));

    gridWidget = new QWidget(dialog);
    gridWidget->setObjectName(QStringLiteral("gridWidget"));
    // Made first, so it lies beneath the widgets that follow; the title frame covers the one pixel
    // row (y 50) that both occupy.
    gridWidget->setGeometry(0, 50, 1171, 631);
    gridLayout_2 = new QGridLayout(gridWidget);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));

    open_btn = new QPushButton(dialog);
    open_btn->setObjectName(QStringLiteral("open_btn"));
    open_btn->setGeometry(870, 620, 125, 43);
    open_btn->setFont(arialPoints(12));

    cancel_btn = new QPushButton(dialog);
    cancel_btn->setObjectName(QStringLiteral("cancel_btn"));
    cancel_btn->setGeometry(1010, 620, 125, 43);
    cancel_btn->setFont(arialPoints(12));

    frame = new QFrame(dialog);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 1165, 51);

    fileOpen_title = new QLabel(frame);
    fileOpen_title->setObjectName(QStringLiteral("fileOpen_title"));
    fileOpen_title->setGeometry(30, 0, 811, 51);
    QFont titleFont = arialPoints(20);
    titleFont.setWeight(50);
    titleFont.setKerning(true);
    fileOpen_title->setFont(titleFont);
    fileOpen_title->setAutoFillBackground(false);
    {
        QPalette p = fileOpen_title->palette();
        p.setColor(QPalette::Active, QPalette::WindowText, Qt::white);
        p.setColor(QPalette::Inactive, QPalette::WindowText, Qt::white);
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(255, 255, 255, 127));
        fileOpen_title->setPalette(p);
    }
    // The first two digits are the alpha, here 0, so what the frame paints shows through behind
    // the title.
    fileOpen_title->setStyleSheet(QStringLiteral("background-color: #00000000"));

    btn_close = new QPushButton(frame);
    btn_close->setObjectName(QStringLiteral("btn_close"));
    btn_close->setGeometry(1100, 12, 25, 25);
    btn_close->setFlat(true);
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, giving the
    // button focus would make Enter close instead of select.
    btn_close->setAutoDefault(false);

    chooseFileName = new QLineEdit(dialog);
    chooseFileName->setObjectName(QStringLiteral("chooseFileName"));
    chooseFileName->setGeometry(480, 620, 351, 41);
    setBaseColours(chooseFileName, Qt::white);

    diskDirList = new FileListView_C(dialog);
    diskDirList->setObjectName(QStringLiteral("diskDirList"));
    diskDirList->setGeometry(30, 80, 411, 571);
    setBaseColours(diskDirList, Qt::white);

    frame_2 = new QFrame(dialog);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    // Fills the gap between the places list, which ends at x 441, and the right-hand widgets,
    // which start at x 480.
    frame_2->setGeometry(448, 80, 16, 571);
    frame_2->setFrameShape(QFrame::VLine);
    frame_2->setFrameShadow(QFrame::Plain);
    frame_2->setStyleSheet(QStringLiteral("color:rgb(127,127,127)"));

    diskFileGridWidget = new QWidget(dialog);
    diskFileGridWidget->setObjectName(QStringLiteral("diskFileGridWidget"));
    diskFileGridWidget->setGeometry(480, 120, 661, 471);
    gridLayout = new QGridLayout(diskFileGridWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    diskFileList = new QTableWidget(diskFileGridWidget);
    diskFileList->setObjectName(QStringLiteral("diskFileList"));
    setBaseColours(diskFileList, Qt::white);
    gridLayout->addWidget(diskFileList, 3, 0, 1, 1);

    bottomBorder = new QLabel(diskFileGridWidget);
    bottomBorder->setObjectName(QStringLiteral("bottomBorder"));
    gridLayout->addWidget(bottomBorder, 2, 0, 1, 1);

    // Needs no parent here: addLayout below hands it to gridLayout.
    headerGridLayout = new QGridLayout();
    headerGridLayout->setObjectName(QStringLiteral("headerGridLayout"));
    headerGridLayout->setSpacing(0);
    headerTableWidget = new QTableWidget(diskFileGridWidget);
    headerTableWidget->setObjectName(QStringLiteral("headerTableWidget"));
    headerTableWidget->verticalHeader()->setVisible(false);
    headerGridLayout->addWidget(headerTableWidget, 0, 0, 1, 1);
    gridLayout->addLayout(headerGridLayout, 0, 0, 1, 1);

    // Height is shared 10 : 1 : 90 between header, border and file table as far as minimum sizes
    // allow: of 471 pixels about 47, 5 and 420. Row 1 stays empty.
    gridLayout->setRowStretch(0, 10);
    gridLayout->setRowStretch(2, 1);
    gridLayout->setRowStretch(3, 90);

    scrollArea = new QScrollArea(dialog);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setGeometry(480, 70, 661, 41);
    // Without a selector the rule also reaches the widgets inside, so the path label is
    // transparent too.
    scrollArea->setStyleSheet(QStringLiteral("border:none;background:#00000000"));
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // The scroll area now sizes its contents widget itself, so the 661 x 41 given below is just a
    // starting size.
    scrollArea->setWidgetResizable(true);
    // Has no parent yet; setWidget below makes the scroll area its owner.
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setGeometry(0, 0, 661, 41);
    DirPath = new QLabel(scrollAreaWidgetContents);
    DirPath->setObjectName(QStringLiteral("DirPath"));
    DirPath->setGeometry(0, 0, 661, 41);
    DirPath->setFont(arialPoints(12));
    DirPath->setMinimumSize(0, 0);
    DirPath->setFrameShape(QFrame::NoFrame);
    DirPath->setWordWrap(false);
    {
        QPalette p = DirPath->palette();
        p.setColor(QPalette::Active, QPalette::WindowText, QColor(137, 137, 137));
        p.setColor(QPalette::Inactive, QPalette::WindowText, QColor(137, 137, 137));
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(255, 255, 255, 127));
        DirPath->setPalette(p);
    }
    scrollArea->setWidget(scrollAreaWidgetContents);

    // Has to follow the creation of the widgets, as it writes through their pointers.
    retranslateUi(dialog);
}

// A repeated call also resets DirPath to its placeholder, so a path on show must be set again
// afterwards. "FileDialog_C" is the context translations are looked up under; changing it loses
// them.
void Ui_FileDialog_C::retranslateUi(QDialog *dialog)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("FileDialog_C", text); };
    dialog->setWindowTitle(tr("Open Dialog"));
    open_btn->setText(tr("Select"));
    cancel_btn->setText(tr("Cancel"));
    fileOpen_title->setText(tr("Open File"));
    btn_close->setText(QString());
    bottomBorder->setText(QString());
    DirPath->setText(tr("TextLabel"));
}
