#pragma once

#include <QWidget>

// The application update window. This is its frame.
class FormUpdateApplication : public QWidget
{
    Q_OBJECT

public:
    explicit FormUpdateApplication(QWidget *parent = nullptr);
    ~FormUpdateApplication() override;

    void initStyle();
};
