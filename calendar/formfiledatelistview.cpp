/*
 * Hosts the trip list inside a frame, connects its model to its slots and styles it. A press
 * travels from the model to the list's row highlight; a double click goes to the list's
 * selectedFile, whose signal this widget passes on under the same name. New contents replace the
 * old rows, and a resize goes to both the frame and the list's items.
 */
#include "formfiledatelistview.h"
#include "ui_formfiledatelistview.h"

#include "filedatelistmodel.h"
#include "filedatelistview.h"

namespace {

// The calendar's palette: white item text, the pressed-row brown for selected
// items, a grey scroll-bar groove with a blue handle.
const char *const itemTextColour = "#ffffff";
// The same brown as the delegate's pressed background (0x70, 0x50, 0x23); keep the two equal.
const char *const selectedItemColour = "#705023";
const char *const scrollBarColour = "#595757";
const char *const handleColour = "#2ea7e0";
// The closing slash is needed, because picture names are appended directly.
const char *const arrowFolder = ":/image/ZENTROKStyle/";

} // namespace

FormFileDateListView::FormFileDateListView(QWidget *parent)
    : QWidget(parent), ui(new Ui::FormFileDateListView)
{
    ui->setupUi(this);
    fileDateListView = new FileDateListView(this);
    // Needs the list to exist, as it sets the style sheet on it.
    initStyle();

    FileDateListModel *model = fileDateListView->listModel();
    // The model only reports mouse commands; without these two connections a press or double click
    // would change nothing in the list.
    connect(model, &FileDateListModel::clickEvent, fileDateListView, &FileDateListView::drawSelectedRow);
    connect(model, &FileDateListModel::clickDoubleEvent, fileDateListView, &FileDateListView::selectedFile);
    connect(fileDateListView, &FileDateListView::selectedFile_trigger, this,
            &FormFileDateListView::selectedFile_trigger);
    // Here a signal serves as an input: emitting stopTrigger makes the list drop its current trip.
    connect(this, &FormFileDateListView::stopTrigger, fileDateListView, &FileDateListView::clearSelectedFile);

    ui->gridWidget->setGeometry(0, 0, 456, 203);
    // A starting size that holds until the first setResize.
    ui->gridWidget->setFixedSize(456, 203);
    ui->gridLayout->addWidget(fileDateListView);
}

FormFileDateListView::~FormFileDateListView()
{
    delete ui;
}

void FormFileDateListView::setItemContent(QStringList fileNames)
{
    // The list's setItemContent only appends, so the old rows must go first. The current trip's
    // name survives this and is matched against the new rows.
    fileDateListView->deleteAllItem();
    fileDateListView->setItemContent(fileNames);
}

void FormFileDateListView::setResize(int width, int height)
{
    ui->gridWidget->setFixedSize(width, height);
    // The list takes 6 off each side length for its items' reference size, so 456 x 203 becomes
    // 450 x 197.
    fileDateListView->setResize(width, height);
}

// Collects all rules in one string and sets it once, because setStyleSheet replaces the previous
// sheet as a whole. Running it again gives the same result.
void FormFileDateListView::initStyle()
{
    const QString folder = QLatin1String(arrowFolder);
    QString sheet;
    // Qt reads eight hex digits as alpha first, so #00000000 is fully transparent and the frame
    // behind shows through.
    sheet += QStringLiteral(
        "QListView{ background-color:#00000000; border:none; padding-left:15px; "
        "padding-right:15px; padding-top:0px; padding-bottom:0px; border-top-left-radius:10px; "
        "border-top-right-radius:10px; border-bottom-left-radius:10px; "
        "border-bottom-right-radius:10px;}");
    sheet += QStringLiteral("QListView::item{ color:%1; border-bottom:1px solid #7d7d7d; padding-left:5px;}")
                 .arg(QLatin1String(itemTextColour));
    sheet += QStringLiteral("QListView::item::selected{ background-color: %1}")
                 .arg(QLatin1String(selectedItemColour));
    // The 20 and 15 pixel margins hold the arrow buttons placed further down: the upper one takes
    // 5 + 12 = 17 pixels and the lower one 12 + 1 = 13. Reducing a margin would let its button
    // overlap the groove.
    sheet +=
        QStringLiteral("QScrollBar:vertical{ background:%1; width:6px; border-radius:2.5px; margin-top:20px; "
                       "margin-bottom:15px;}")
            .arg(QLatin1String(scrollBarColour));
    // The same arrangement sideways: each 50 pixel margin holds a button of 12 pixels set 36 from
    // the edge, 48 in all.
    sheet += QStringLiteral("QScrollBar:horizontal{ background:%1; height:6px; border-radius:2.5px; "
                            "margin-left:50px; margin-right:50px;}")
                 .arg(QLatin1String(scrollBarColour));
    sheet +=
        QStringLiteral("QScrollBar::handle:vertical{ background:%1; min-height:0px; border-radius:2.5px;}")
            .arg(QLatin1String(handleColour));
    sheet +=
        QStringLiteral("QScrollBar::handle:horizontal{ background:%1; min-height:0px; border-radius:2.5px;}")
            .arg(QLatin1String(handleColour));
    // Origin "margin" places the button in the bar's outer margin instead of on the groove; the
    // other three buttons rely on this too.
    sheet += QStringLiteral("QScrollBar::add-line:vertical{ background:transparent; border:0px; width:12px; "
                            "height:12px; subcontrol-position:bottom; margin-bottom:1px; "
                            "subcontrol-origin:margin;}");
    sheet +=
        QStringLiteral("QScrollBar::add-line:horizontal{ background:transparent; border:0px; width:12px; "
                       "height:12px; subcontrol-position:right; margin-right:36px; "
                       "subcontrol-origin:margin;}");
    sheet += QStringLiteral("QScrollBar::sub-line:vertical{ background:transparent; border:0px; width:12px; "
                            "height:12px; subcontrol-position:top; margin-top:5px; padding-left:15px; "
                            "padding-right:15px; subcontrol-origin:margin;}");
    sheet +=
        QStringLiteral("QScrollBar::sub-line:horizontal{ background:transparent; border:0px; width:12px; "
                       "height:12px; subcontrol-position:left; margin-left:36px; "
                       "subcontrol-origin:margin;}");
    const char *const arrows[4][2] = {{"up", "list_arrow_up"},
                                      {"down", "list_arrow_down"},
                                      {"left", "list_arrow_left"},
                                      {"right", "list_arrow_right"}};
    // The first pass yields a rule for QScrollBar::up-arrow with the picture
    // :/image/ZENTROKStyle/list_arrow_up. The three-argument arg fills all places at once, so
    // inserted text is not searched for further place markers.
    for (const auto &arrow : arrows)
        sheet += QStringLiteral("QScrollBar::%1-arrow{ width:12px; height:12px; border-image:url(%2%3);}")
                     .arg(QLatin1String(arrow[0]), folder, QLatin1String(arrow[1]));
    // Leaves the areas before and after the handle unpainted so the groove colour stays visible
    // there.
    sheet += QStringLiteral("QScrollBar::add-page, QScrollBar::sub-page{ background:none;}");
    fileDateListView->setStyleSheet(sheet);
}
