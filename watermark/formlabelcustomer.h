#pragma once

#include <QLabel>
#include <QSize>

// Picture overlay: a label placed on the video by a drop. It starts with no
// text and no picture; the drop gives it its picture.
class FormLabelCustomer : public QLabel
{
    Q_OBJECT

public:
    explicit FormLabelCustomer(QWidget *parent = nullptr);

    // The overlay's current width and height (its geometry).
    QSize getSize() const;
};
