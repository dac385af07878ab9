#pragma once

#include "globaldefs.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>

class QLabel;
class QPushButton;

// The share wizard. This is its frame: it keeps the video chosen for sharing,
// closes with its close button or Escape, and tells when it closes.
class FormShare : public QWidget
{
    Q_OBJECT

public:
    explicit FormShare(QWidget *parent = nullptr);
    ~FormShare() override;

    void initVexaPlayerStyle(VexaPlayer_Style style);
    QString videoPath() const { return sharePath; }

public slots:
    void onSelectFolder();
    void onOpenFile(QList<QUrl> urls);

signals:
    void cloesd();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    VexaPlayer_Style style = WhiteStyle;
    QString sharePath;
    QPushButton *closeButton = nullptr;
    QLabel *note = nullptr;
};
