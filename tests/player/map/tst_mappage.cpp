#include "maptestsupport.h"
class TstMapPage : public QObject
{
    Q_OBJECT
private slots:
    void nothing() {}
};
MAP_TEST_MAIN(TstMapPage)
#include "tst_mappage.moc"
