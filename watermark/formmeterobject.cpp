#include "formmeterobject.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

void Ui_FormMeterObject::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("FormMeterObject"));
    form->resize(790, 120);

    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    meterGridWidget_click = new QWidget(form);
    meterGridWidget_click->setObjectName(QStringLiteral("meterGridWidget_click"));
    meterGridWidget_click->setStyleSheet(
        QStringLiteral("QWidget#meterGridWidget_click { background-color:#80000000; }"));
    meterGridWidget_click->setAttribute(Qt::WA_StyledBackground);
    gridLayout->addWidget(meterGridWidget_click, 0, 0);

    meterLayout = new QHBoxLayout(meterGridWidget_click);
    meterLayout->setObjectName(QStringLiteral("meterLayout"));
    meterLayout->setContentsMargins(6, 0, 6, 0);

    const auto makeLabel = [this](const char *name, const char *text) {
        auto *label = new QLabel(QString::fromLatin1(text), meterGridWidget_click);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("QLabel { color:#ffffff; }"));
        // Presses go to the strip underneath, which starts the drag.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        meterLayout->addWidget(label);
        return label;
    };
    label_speed = makeLabel("label_speed", "0 km/h");
    label_avgSpeed = makeLabel("label_avgSpeed", "AVG -");
    label_maxSpeed = makeLabel("label_maxSpeed", "MAX -");
    label_gsensor = makeLabel("label_gsensor", "G -");
    label_compass = makeLabel("label_compass", "-");
    label_position = makeLabel("label_position", "-");
    label_time = makeLabel("label_time", "--:--:--");
}

FormMeterObject::FormMeterObject(QWidget *parent) : QWidget(parent), ui(new Ui_FormMeterObject)
{
    ui->setupUi(this);
}

FormMeterObject::~FormMeterObject()
{
    delete ui;
}

void FormMeterObject::setResize(QSize size)
{
    setFixedSize(size);
    ui->meterGridWidget_click->setFixedSize(size);
    // The strip is drawn for 120 px of height; texts follow its height.
    const int pixelSize = std::max(6, size.height() * 16 / 120);
    for (QLabel *label : ui->meterGridWidget_click->findChildren<QLabel *>()) {
        QFont font = label->font();
        font.setPixelSize(pixelSize);
        label->setFont(font);
    }
}
