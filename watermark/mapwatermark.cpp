#include "mapwatermark.h"

#include <QTimer>

MapWaterMark::MapWaterMark(QWidget *parent) : QWidget(parent)
{
    dataTimer = new QTimer(this);
    dataTimer->setInterval(125);
    resize(mapSize);
}

void MapWaterMark::setSize(QSize size)
{
    mapSize = size;
    resize(size);
}
