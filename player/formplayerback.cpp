/*
 * Builds a panel whose label fills it with a picture, and sizes the two together. setFormSize()
 * fixes the panel and the label first and then calls setImage(), which scales the picture to the
 * label's current size, so that order matters.
 */
#include "formplayerback.h"

#include <QLabel>
#include <QPixmap>

namespace {
const char *const viewPicture = ":/image/playerBack.png";
const char *const editPicture = ":/image/playerBackEditMode.png";
} // namespace

void Ui_FormPlayerBack::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("FormPlayerBack"));
    form->resize(400, 300);
    form->setMaximumSize(1000, 2000);
    form->setWindowTitle(QStringLiteral("Form"));

    label = new QLabel(form);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(0, 0, 401, 301);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    label->setAlignment(Qt::AlignJustify | Qt::AlignVCenter);
    label->setPixmap(QPixmap(QString::fromLatin1(viewPicture)));
}

FormPlayerBack::FormPlayerBack(QWidget *parent) : QWidget(parent), ui(new Ui_FormPlayerBack)
{
    ui->setupUi(this);
}

FormPlayerBack::~FormPlayerBack()
{
    delete ui;
}

QLabel *FormPlayerBack::pictureLabel() const
{
    return ui->label;
}

void FormPlayerBack::setFormSize(int w, int h, OP_Mode mode, int x)
{
    formWidth = w;
    formHeight = h;
    // Edit mode adds 14 pixels for each full hundred in x, plus 6: h = 300 and x = 250 give 300 +
    // 2 * 14 + 6 = 334. formHeight keeps the plain h.
    const int height = mode == EditMode ? h + (x / 100) * 14 + 6 : h;
    setFixedSize(w, height);
    ui->label->setScaledContents(true);
    ui->label->setFixedSize(w, height);
    setImage(mode);
}

void FormPlayerBack::setImage(OP_Mode mode)
{
    QPixmap picture;
    // A picture that fails to load leaves the one already shown in place.
    if (!picture.load(QString::fromLatin1(mode != ViewMode ? editPicture : viewPicture)))
        return;
    ui->label->setPixmap(picture.scaled(ui->label->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
