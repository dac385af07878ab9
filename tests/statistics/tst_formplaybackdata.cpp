// The trip information panel: its form, its sizing, the figures and charts of
// a trip read by the real reader, the calorie tile and the body data page.

#include "chartitem.h"
#include "chartview.h"
#include "formchartdataview.h"
#include "formchartview.h"
#include "formdialog.h"
#include "formdialog_form.h"
#include "formplaybackdata.h"
#include "playbackinfo.h"
#include "tripfixtures.h"
#include "ui_formchartdataview.h"
#include "ui_formplaybackdata.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace TripFixtures;

namespace {

// Asks the chart's own model for the first cell, where the panel puts all it gives a chart. The
// tests thus compare the data handed over, not painted pixels, and no window is needed.
QVariant chartRole(FormChartView *chart, int role)
{
    const QAbstractItemModel *model = chart->chartView()->model();
    return model->data(model->index(0, 0), role);
}

// A role that was never set, or that holds no array, reads as an empty array, so an empty result
// means "no data" in either case.
QVector<double> chartValues(FormChartView *chart)
{
    QVector<double> out;
    for (const QJsonValue &v : chartRole(chart, DataJsonArrayRole).toJsonArray())
        out.append(v.toDouble());
    return out;
}

// The order is maximum, minimum, average. Every expected vector compared with this one must follow
// it.
QVector<float> chartScale(FormChartView *chart)
{
    return {chartRole(chart, MaxValueRole).toFloat(), chartRole(chart, MinValueRole).toFloat(),
            chartRole(chart, AvgValueRole).toFloat()};
}

// `count` identical positioned records at `kmh`: a trip of 5 x count seconds.
QByteArray steadyTrip(int count, int kmh)
{
    // At 5 seconds a record, 720 records make one hour and 12 make one minute. As position,
    // altitude and speed never change, the average speed equals the given one.
    return tripBytes(QVector<Record>(count, at(34.1, -118.1, 100, kmh)));
}

// The colour group is named outright, so the result does not depend on whether the label's window
// is active at the moment of the test.
QColor textColour(const QLabel *label)
{
    return label->palette().color(QPalette::Active, QPalette::WindowText);
}

} // namespace

// Every test builds its own panel, so none depends on what another left behind. Shared between
// them are only the temporary directory, the file counter and the last path. A slot ending in
// _data fills the table for the slot of the same name, which then runs once per row.
class TestFormPlaybackData : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Counts the trip files written so far; it goes into each file name, so no trip overwrites an
    // earlier one in the shared directory.
    int files = 0;
    // Set by read() and replaced at its next call. Tests that ask the reader for a trip's totals
    // need the path again, so they must use it before reading another trip.
    QString lastPath;

    // A trip file read by the real reader.
    PlaybackInfo read(const QByteArray &bytes)
    {
        // The counter is padded with zeros to four digits: the first file ends in 0000.TXT, the
        // second in 0001.TXT, so all names have the same length.
        const QString path =
            dir.filePath(QStringLiteral("2024010509%1.TXT").arg(files++, 4, 10, QLatin1Char('0')));
        // This function returns a value, so QVERIFY, which leaves by a plain return, cannot be
        // used here. qFatal ends the whole run instead.
        if (!writeFile(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        lastPath = path;
        PlaybackInfo info(path);
        // The file must be parsed before the object is handed out, because callers go straight on
        // to its track and summary.
        if (!info.getMetadata())
            qFatal("trip not read");
        return info;
    }

    // Shows a trip as calendar mode does: the filled track and the summary, then the figures.
    static void show(FormPlaybackData &panel, PlaybackInfo &info)
    {
        panel.setInfo(info.getMapInfoChange(), info.getDisplayInfo());
        panel.setInfoData(info.getDisplayInfo());
    }

    // Enters body data on the panel's own body data page and saves them.
    static void saveBodyData(FormPlaybackData &panel, int age, int ft, int in, int lb, int gender)
    {
        // Goes through the button rather than building a dialog, so the panel's own connections to
        // the page are in force when OK is clicked.
        panel.form()->bodyDataBtn->click();
        // The dialog destroys itself on closing. A QPointer turns null when that happens, where a
        // plain pointer would dangle and could not be waited on.
        QPointer<FormDialog> dialog = panel.bodyDataDialogWindow();
        // A failed check returns from this helper only; the failure is recorded and the calling
        // test carries on with its next line.
        QVERIFY(dialog);
        dialog->bodyDataDialog(age, ft, in, lb, gender);
        dialog->form()->bodydata_okBtn->click();
        // The deletion is deferred to the event loop, so the check has to spin the loop and poll.
        // Waiting here also means that a second call starts with the old dialog gone.
        QTRY_VERIFY(dialog.isNull()); // deletes itself when closed
    }

private slots:
    // Runs once before all tests. If the directory could not be made, QtTest skips the rest
    // instead of letting each trip fail on writing.
    void initTestCase() { QVERIFY(dir.isValid()); }

    // ---- the form ----

    void formLabels_data()
    {
        // Each row stands for one kind of label in the form. The column names are looked up as
        // strings by QFETCH and QTEST, so renaming one here means renaming it in the test as well.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("alignment");
        // "none" is the alignment a QLabel has by default, left and vertically centred; it marks
        // labels for which the form sets nothing else. Alignments travel as int so that they can
        // be compared as plain numbers.
        const QColor white(Qt::white), orange(255, 150, 0), grey(50, 50, 50), blue(46, 167, 224);
        const int centred = Qt::AlignCenter, leftBottom = Qt::AlignLeft | Qt::AlignBottom,
                  leftTop = Qt::AlignLeft | Qt::AlignTop, none = Qt::AlignLeft | Qt::AlignVCenter;
        QTest::newRow("tile title") << "distanceTitle"
                                    << "DISTANCE" << 6 << true << true << white << centred;
        QTest::newRow("figure title") << "altitudeDecreaseTitle"
                                      << "Decrease Altitude" << 7 << true << true << white << leftBottom;
        QTest::newRow("speed figure") << "speedMaxValue"
                                      << "- mph" << 7 << false << false << orange << leftTop;
        QTest::newRow("altitude figure") << "altitudeRisingValue"
                                         << "- ft" << 7 << false << false << orange << leftTop;
        QTest::newRow("chart title") << "altitudeTitleChart"
                                     << "ALTITUDE" << 7 << true << true << grey << none;
        // The name has to match the label's object name letter for letter, as findChild looks it
        // up by that string. The spelling is the form's own.
        QTest::newRow("unit caption") << "distaceUnitChart"
                                      << "unit : mile" << 7 << false << true << white << leftBottom;
        QTest::newRow("blue footer figure") << "altitudeAvgValue"
                                            << "-" << 7 << true << true << blue << leftBottom;
        QTest::newRow("blue footer caption") << "speedAvgTv"
                                             << "Avg." << 6 << false << false << blue << leftBottom;
        QTest::newRow("white footer figure") << "distanceTotalValue"
                                             << "-" << 7 << true << true << white << leftBottom;
        QTest::newRow("white footer caption") << "altitudeTotalTv"
                                              << "Total." << 6 << false << false << white << leftBottom;
    }

    void formLabels()
    {
        QFETCH(QString, name);
        FormPlaybackData panel;
        // Searches the panel's whole tree of children, so the label may sit at any depth of the
        // layouts.
        const auto *label = panel.findChild<QLabel *>(name);
        QVERIFY(label);
        QTEST(label->text(), "text");
        QCOMPARE(label->font().family(), QStringLiteral("Arial"));
        QTEST(label->font().pointSize(), "points");
        QTEST(label->font().bold(), "bold");
        QTEST(label->font().italic(), "italic");
        QTEST(textColour(label), "colour");
        // The same for all rows, whatever the active colour: disabled text is white at half
        // opacity, 127 of 255.
        QCOMPARE(label->palette().color(QPalette::Disabled, QPalette::WindowText),
                 QColor(255, 255, 255, 127));
        QTEST(int(label->alignment()), "alignment");
    }

    void startState()
    {
        FormPlaybackData panel;
        QCOMPARE(panel.size(), QSize(712, 203));
        // The grid is slightly smaller than the panel at the start. After setResize it is the grid
        // that gets exactly the requested size.
        QCOMPARE(panel.form()->dataGridWidget->geometry(), QRect(0, 0, 707, 199));
        QCOMPARE(
            panel.form()->dataGridWidget->styleSheet(),
            QStringLiteral("QWidget#dataGridWidget { border-image:url(:/image/trevaxoStyle/window_info); }"));
        QCOMPARE(panel.currentSpeedUnit(), MPH);

        // Tiles: value over unit, each in its tile's cell.
        const std::tuple<QLabel *, QString, int, bool> tiles[] = {
            {panel.durationValueLabel(), "00:00:00", 12, true},
            {panel.distanceValueLabel(), "0", 22, true},
            {panel.calorieValueLabel(), "0", 20, true},
            {panel.distanceUnitValueLabel(), "ft", 10, false},
            {panel.calorieUnitValueLabel(), "cal", 10, false}};
        // The last element of a tuple stands for both italic and bold: the three values have both,
        // the two units have neither.
        for (const auto &t : tiles) {
            QLabel *l = std::get<0>(t);
            QCOMPARE(l->text(), std::get<1>(t));
            QCOMPARE(l->font().pixelSize(), std::get<2>(t));
            QCOMPARE(l->font().italic(), std::get<3>(t));
            QCOMPARE(l->font().bold(), std::get<3>(t));
        }
        // The panel creates the value labels itself; adding them to a layout of the grid makes the
        // grid their parent. indexOf gives -1 for a widget the layout does not hold.
        QCOMPARE(panel.durationValueLabel()->parentWidget(), panel.form()->dataGridWidget);
        QVERIFY(panel.form()->durationGridLayout->indexOf(panel.durationValueLabel()) >= 0);

        // Three line charts without data; the distance chart without average line.
        const std::pair<FormChartView *, QGridLayout *> charts[] = {
            {panel.distanceChartView(), panel.form()->distanceGridLayout},
            {panel.speedChartView(), panel.form()->speedGridLayout},
            {panel.altitudeChartView(), panel.form()->altitudeGridLayout}};
        for (const auto &c : charts) {
            QVERIFY(c.second->indexOf(c.first) >= 0);
            // Mode 0 is the line chart. The empty value list shows that nothing is drawn before a
            // trip is chosen.
            QCOMPARE(chartRole(c.first, ChartModeRole).toInt(), 0);
            QVERIFY(chartValues(c.first).isEmpty());
        }
        QCOMPARE(chartRole(panel.distanceChartView(), AvgLineVisibleRole).toBool(), false);
        QCOMPARE(chartRole(panel.speedChartView(), AvgLineVisibleRole).toBool(), true);

        QVERIFY(panel.form()->bodyDataBtn->isFlat());
        // The icon size equals the 37 x 51 pixels that setResize writes into the button's style
        // sheet when both scale factors are 1.
        QCOMPARE(panel.form()->bodyDataBtn->iconSize(), QSize(37, 51));
    }

    // ---- sizing ----

    void setResize_data()
    {
        // The expected sizes are kept in vectors and read by index in the test, so the order in
        // each comment below is binding: points[3], for instance, is the tile titles.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QVector<int>>("points"); // figure titles, values, footers, tile titles, captions
        QTest::addColumn<QVector<int>>("pixels"); // duration, distance, calories, units
        QTest::addColumn<QVector<int>>(
            "pictures"); // squares (2), calorie square, figure, line, line2, information
        QTest::addColumn<QVector<int>>("chart"); // size (2), margins (2), text sizes (2)
        QTest::addColumn<QString>("unitMargin");
        QTest::newRow("base") << QSize(720, 204) << QVector<int>{7, 7, 7, 6, 6} << QVector<int>{12, 18, 14, 8}
                              << QVector<int>{56, 49, 23, 650, 58, 163} << QVector<int>{185, 62, 22, 23, 8, 7}
                              << "30";
        // Compared with the first row the width grows by 1.25 and the height by about 1.47, and
        // the parts do not all follow the same rule: figure titles go from 7 to 10 points, their
        // values only from 7 to 8. Using different factors for the two directions shows up a part
        // that follows the wrong one.
        QTest::newRow("900 x 300") << QSize(900, 300) << QVector<int>{10, 8, 8, 9, 7}
                                   << QVector<int>{12, 23, 18, 10} << QVector<int>{82, 73, 35, 819, 86, 240}
                                   << QVector<int>{242, 106, 27, 25, 9, 7} << "34.0704";
    }

    void setResize()
    {
        QFETCH(QSize, size);
        QFETCH(QVector<int>, points);
        QFETCH(QVector<int>, pixels);
        QFETCH(QVector<int>, pictures);
        QFETCH(QVector<int>, chart);
        FormPlaybackData panel;
        // The first two arguments set the grid's size. The last two are factors for the body data
        // button and stay at 1, so the button is the same in both rows; resizeScaleFactors varies
        // them.
        panel.setResize(size.width(), size.height(), 1, 1);
        const auto *ui = panel.form();

        // Equal minimum and maximum sizes fix the grid, so a layout can neither stretch nor shrink
        // it.
        QCOMPARE(ui->dataGridWidget->minimumSize(), size);
        QCOMPARE(ui->dataGridWidget->maximumSize(), size);
        QCOMPARE(ui->bodyDataBtn->minimumSize(), QSize(43, 58));
        QCOMPARE(ui->bodyDataBtn->styleSheet(),
                 QStringLiteral(
                     "QPushButton {qproperty-icon: url( );border-image: "
                     "url(:/image/trevaxoStyle/playback_info_body_data);width:37px;height:51px;}"
                     "QPushButton:pressed {border-image: "
                     "url(:/image/trevaxoStyle/playback_info_body_data_selected);width:37px;height:51px;}"));

        // The message names the label and its actual size, because a bare failure would not tell
        // which label of the list was wrong. A failure leaves only the lambda, so the following
        // groups are still checked.
        const auto pointSizes = [](std::initializer_list<const QLabel *> labels, int expected) {
            for (const QLabel *l : labels)
                QVERIFY2(l->font().pointSize() == expected,
                         qPrintable(l->objectName() + ": " + QString::number(l->font().pointSize())));
        };
        pointSizes(
            {ui->speedAvgTitle, ui->altitudeDecreaseTitle, ui->distanceTitleChart, ui->altitudeTitleChart},
            points[0]);
        pointSizes({ui->speedAvgValue, ui->altitudeMinValue}, points[1]);
        pointSizes({ui->speedUnitChart, ui->distanceTotalValue, ui->altitudeAvgValue, ui->speedMaxValue_2},
                   points[2]);
        pointSizes({ui->durationTitle, ui->calorieTitle}, points[3]);
        pointSizes({ui->distanceTotalTv, ui->speedAvgTv, ui->altitudeTotalTv}, points[4]);
        QCOMPARE(ui->speedAvgTitle->font().bold(), true); // only the size changes
        QCOMPARE(ui->speedAvgTitle->font().italic(), true);

        QCOMPARE(panel.durationValueLabel()->font().pixelSize(), pixels[0]);
        QCOMPARE(panel.distanceValueLabel()->font().pixelSize(), pixels[1]);
        QCOMPARE(panel.calorieValueLabel()->font().pixelSize(), pixels[2]);
        QCOMPARE(panel.distanceUnitValueLabel()->font().pixelSize(), pixels[3]);
        QCOMPARE(panel.calorieUnitValueLabel()->font().pixelSize(), pixels[3]);
        // The margin is compared as text, since it goes into a style sheet: "30" without decimals
        // in the first row, "34.0704" in the second.
        QFETCH(QString, unitMargin);
        QCOMPARE(panel.distanceUnitValueLabel()->styleSheet(),
                 QStringLiteral("color:white;margin-top:%1px;").arg(unitMargin));
        // Unlike the margin of the distance unit, this one does not scale: it is 35px in both
        // rows.
        QCOMPARE(panel.calorieUnitValueLabel()->styleSheet(), QStringLiteral("color:white;margin-top:35px;"));

        // The pictures' sizes come from their style sheets, applied on polish.
        const auto polished = [](QLabel *l) {
            // The panel is never shown in this test, so nothing else would apply the style sheets
            // before the sizes are read.
            l->ensurePolished();
            return l->minimumSize();
        };
        QCOMPARE(polished(ui->durationBack), QSize(pictures[0], pictures[0]));
        QCOMPARE(polished(ui->distanceBack), QSize(pictures[0], pictures[0]));
        QCOMPARE(polished(ui->calorieBack), QSize(pictures[1], pictures[1]));
        for (QLabel *l : {ui->speedAvgLabel, ui->speedMaxLabel, ui->altitudeMaxLabel, ui->altitudeMinLabel,
                          ui->altitudeRisingLabel, ui->altitudeDecreaseLabel})
            QCOMPARE(polished(l), QSize(pictures[2], pictures[2]));
        // The separation lines stay one pixel thick and scale along their length only: this one in
        // width, the next in height.
        QCOMPARE(polished(ui->separationLine), QSize(pictures[3], 1));
        QCOMPARE(polished(ui->separationLine2), QSize(1, pictures[4]));
        // The width is 18 at any size. Minimum and maximum height agree, so the label's height is
        // fixed.
        QCOMPARE(polished(ui->informationLabel), QSize(18, pictures[5]));
        QCOMPARE(ui->informationLabel->maximumSize(), QSize(18, pictures[5]));
        // A label without a picture, or whose resource could not be loaded, gives a null pixmap.
        // The size checks above would pass all the same, as they come from the style sheet.
        QVERIFY(!ui->durationBack->pixmap(Qt::ReturnByValue).isNull()); // the picture loads
        QVERIFY(!ui->separationLine2->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(ui->speedTitleChart->styleSheet(),
                 QStringLiteral("QLabel{ border-image:url(:/image/trevaxoStyle/playback_info_square_Blue);"
                                "padding-left:5px;padding-right:5px; }"));

        for (FormChartView *c :
             {panel.distanceChartView(), panel.speedChartView(), panel.altitudeChartView()}) {
            // All three charts get the same geometry and text sizes, so a single set of expected
            // numbers serves them all.
            QCOMPARE(chartRole(c, ChartSizeRole).toSize(), QSize(chart[0], chart[1]));
            QCOMPARE(chartRole(c, MarginARole).toInt(), chart[2]);
            QCOMPARE(chartRole(c, MarginBRole).toInt(), chart[3]);
            QCOMPARE(chartRole(c, TextSizeARole).toInt(), chart[4]);
            QCOMPARE(chartRole(c, TextSizeBRole).toInt(), chart[5]);
        }
    }

    void resizeScaleFactors()
    {
        FormPlaybackData panel;
        panel.setResize(720, 204, 1.5f, 2.0f);
        // Each direction has its own factor and fractions are cut off: 43 x 1.5 = 64.5 gives 64,
        // and 58 x 2 = 116. In the style sheet 37 x 1.5 = 55.5 gives 55 and 51 x 2 gives 102.
        QCOMPARE(panel.form()->bodyDataBtn->minimumSize(), QSize(64, 116));
        QVERIFY(panel.form()->bodyDataBtn->styleSheet().contains(QLatin1String("width:55px;height:102px;")));
        // A degenerate size still gives valid fonts.
        panel.setResize(0, 0, 1, 1);
        // Scaling by a size of 0 would lead to a font size of 0, which Qt refuses. Only a positive
        // size is asked for, not a particular one.
        QVERIFY(panel.form()->speedAvgTitle->font().pointSize() > 0);
        QVERIFY(panel.distanceValueLabel()->font().pixelSize() > 0);
    }

    // ---- a trip ----

    void fixtureA_data()
    {
        // The unit is stored as int and cast back in the test, so the enum needs no registration
        // as a column type.
        QTest::addColumn<int>("unit");
        QTest::addColumn<QStringList>("figures"); // avg, max speed; altitude max, min, rising, decrease
        QTest::addColumn<QStringList>("tile");    // distance value and unit
        QTest::addColumn<QStringList>("footers"); // distance total, speed avg, max, altitude avg, total
        QTest::addColumn<QStringList>("captions");
        // 111.6 m; 31.07 and 37.28 mph; 15, 10, 15 - 12.3 and 10 - 12.3 m from the start altitude 12.3.
        QTest::newRow("mph") << int(MPH)
                             << QStringList{"31 mph", "37 mph", "49.21 ft", "32.81 ft", "8.86 ft", "-7.55 ft"}
                             << QStringList{"366", "ft"} << QStringList{"69.4 m", "31", "37", "40", "1.31"}
                             << QStringList{"unit : mile", "unit : mph", "unit : ft"};
        // 111.6 m is 0.1116 km, which reaches the limit of 0.1, so the tile shows whole
        // kilometres, "0"; the same trip is only 0.069 mile and shows feet above, 111.6 x 3.28084
        // = 366. The altitude total is rising plus decrease: 2.70 - 2.30 = 0.40 m, or 1.31 ft.
        QTest::newRow("kmh") << int(KMH)
                             << QStringList{"50 kmh", "60 kmh", "15.00 m", "10.00 m", "2.70 m", "-2.30 m"}
                             << QStringList{"0", "km"} << QStringList{"0.1", "50", "60", "12", "0.40"}
                             << QStringList{"unit : km", "unit : kmh", "unit : m"};
    }

    void fixtureA()
    {
        QFETCH(int, unit);
        FormPlaybackData panel;
        PlaybackInfo info = read(TripFixtures::fixtureA());
        panel.setSpeedUnit(SpeedUnit(unit)); // nothing shown yet: draws the empty trip
        show(panel, info);
        const auto *ui = panel.form();

        QCOMPARE(panel.durationValueLabel()->text(), QStringLiteral("00:00:20"));
        // No body data were entered and the trip lasts less than a minute; either one alone gives
        // 0 calories.
        QCOMPARE(panel.calorieValueLabel()->text(), QStringLiteral("0"));
        QFETCH(QStringList, figures);
        // The extra parentheses keep the braced list together. Without them the preprocessor would
        // take its commas as separators between macro arguments.
        QCOMPARE((QStringList{ui->speedAvgValue->text(), ui->speedMaxValue->text(),
                              ui->altitudeMaxValue->text(), ui->altitudeMinValue->text(),
                              ui->altitudeRisingValue->text(), ui->altitudeDecreaseValue->text()}),
                 figures);
        QFETCH(QStringList, tile);
        QCOMPARE((QStringList{panel.distanceValueLabel()->text(), panel.distanceUnitValueLabel()->text()}),
                 tile);
        QFETCH(QStringList, footers);
        QCOMPARE((QStringList{ui->distanceTotalValue->text(), ui->speedAvgValue_2->text(),
                              ui->speedMaxValue_2->text(), ui->altitudeAvgValue->text(),
                              ui->altitudeTotalValue->text()}),
                 footers);
        QFETCH(QStringList, captions);
        QCOMPARE((QStringList{ui->distaceUnitChart->text(), ui->speedUnitChart->text(),
                              ui->altitudeUnitChart->text()}),
                 captions);
    }

    void fixtureACharts()
    {
        FormPlaybackData panel;
        PlaybackInfo info = read(TripFixtures::fixtureA());
        // Moves the marks away from 0 before the trip is shown. Otherwise the check for 0 further
        // down would pass even if choosing a trip did not reset them.
        panel.updateChartProcessing(40);
        for (FormChartView *c :
             {panel.distanceChartView(), panel.speedChartView(), panel.altitudeChartView()})
            QCOMPARE(chartRole(c, DataProcessingRole).toFloat(), 40.0f);
        show(panel, info);
        // The expected values are worked out from the same reader's track and summary, so this
        // test covers the panel's conversions and not the parsing of the file.
        const QVector<PlaybackInfo_t> track = info.getMapInfoChange();
        const PlaybackInfo_t s = info.getDisplayInfo();

        // A new trip starts with the position mark at the start.
        for (FormChartView *c :
             {panel.distanceChartView(), panel.speedChartView(), panel.altitudeChartView()})
            QCOMPARE(chartRole(c, DataProcessingRole).toFloat(), 0.0f);

        // One value per track point, in miles, mph and feet.
        QVector<double> miles, mph, feet;
        // Elements of a vector are compared with ==, without the tolerance QCOMPARE grants a
        // single double. The factors and the form of each product must therefore match the panel's
        // exactly.
        for (const PlaybackInfo_t &p : track) {
            miles.append(p.distance * 0.000621371);
            mph.append(p.speedMph);
            feet.append(p.altitude * 3.28084);
        }
        QCOMPARE(chartValues(panel.distanceChartView()), miles);
        QCOMPARE(chartValues(panel.speedChartView()), mph);
        QCOMPARE(chartValues(panel.altitudeChartView()), feet);
        // Distance has only a maximum; its minimum and average are handed over as 0. The casts are
        // needed because chartScale reads the roles as float.
        QCOMPARE(chartScale(panel.distanceChartView()),
                 (QVector<float>{float(s.distanceMax * 0.000621371), 0.0f, 0.0f}));
        QCOMPARE(chartScale(panel.speedChartView()),
                 (QVector<float>{float(s.speedMax), 0.0f, float(s.speedAvg)}));
        // The lower end is 0, not the lowest altitude of the trip, which is 10 m.
        QCOMPARE(chartScale(panel.altitudeChartView()),
                 (QVector<float>{float(15 * 3.28084), 0.0f, float(s.altitudeAvg * 3.28084)}));

        // In km/h: kilometres, km/h and metres.
        panel.setSpeedUnit(KMH);
        // The change of unit alone redrew the charts from the stored trip; show() was not called
        // again. The second track point is used, whose altitude is the maximum of 15 m and appears
        // here without conversion.
        QCOMPARE(chartValues(panel.speedChartView()).at(1), track.at(1).speedMph * 1.60935);
        QCOMPARE(chartValues(panel.altitudeChartView()).at(1), 15.0);
        QCOMPARE(chartValues(panel.distanceChartView()).at(1), track.at(1).distance * 0.001);
        QCOMPARE(chartScale(panel.speedChartView()).at(0), float(s.speedMax * 1.60935));

        // The replay moves all three marks.
        panel.updateChartProcessing(55.5f);
        // 55.5 has a fraction that float holds exactly, so rounding the position to a whole number
        // on its way to the charts would be noticed.
        for (FormChartView *c :
             {panel.distanceChartView(), panel.speedChartView(), panel.altitudeChartView()})
            QCOMPARE(chartRole(c, DataProcessingRole).toFloat(), 55.5f);
    }

    void distanceTile_data()
    {
        // The rows sit on either side of the limit at which the tile changes from the small to the
        // large unit: 0.1 mile or 0.1 km.
        QTest::addColumn<double>("metres");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("total");
        // 160 m is 0.0994 mile, just below the limit, so the tile shows feet: 160 x 3.28084 =
        // 524.9, rounded to 525.
        QTest::newRow("mph 160 m") << 160.0 << int(MPH) << "525"
                                   << "ft"
                                   << "99.4 m";
        // 161 m is 0.10004 mile and so past the limit. The tile shows whole miles, here "0", while
        // the footer keeps one decimal, "0.1".
        QTest::newRow("mph 161 m") << 161.0 << int(MPH) << "0"
                                   << "mile"
                                   << "0.1";
        QTest::newRow("kmh 99 m") << 99.0 << int(KMH) << "99"
                                  << "m"
                                  << "99.0 m";
        // Exactly 0.1 km already belongs to the large unit; the limit itself is included.
        QTest::newRow("kmh 100 m") << 100.0 << int(KMH) << "0"
                                   << "km"
                                   << "0.1";
    }

    // Distances the reader cannot produce exactly come from a summary built by hand.
    void distanceTile()
    {
        // The unit is set before the trip arrives, so the tile is drawn once, directly in the unit
        // of the row.
        QFETCH(double, metres);
        QFETCH(int, unit);
        FormPlaybackData panel;
        panel.setSpeedUnit(SpeedUnit(unit));
        PlaybackInfo_t s;
        s.distance = metres;
        s.speedAvg = 10; // figures shown, not dashes
        // The braces are an empty track: the tile, its unit and the footer come from the summary
        // alone.
        panel.setInfo({}, s);
        panel.setInfoData(s);
        QTEST(panel.distanceValueLabel()->text(), "value");
        QTEST(panel.distanceUnitValueLabel()->text(), "caption");
        QTEST(panel.form()->distanceTotalValue->text(), "total");
        // An empty track gives the charts empty arrays.
        QVERIFY(chartValues(panel.speedChartView()).isEmpty());
    }

    void figuresAllZero()
    {
        // A trip that did not move or climb (but has a distance): dashes in
        // the six figures, numbers everywhere else.
        FormPlaybackData panel;
        PlaybackInfo_t s;
        s.distance = 2000;
        s.altitudeMin = 5; // not among the six tested values
        s.durationText = QStringLiteral("00:10:00");
        panel.setInfo({}, s);
        panel.setInfoData(s);
        const auto *ui = panel.form();
        // The dash replaces only the number; the unit stays behind it and follows the chosen unit,
        // as the checks after the switch to KMH show.
        QCOMPARE(ui->speedAvgValue->text(), QStringLiteral("- mph"));
        QCOMPARE(ui->speedMaxValue->text(), QStringLiteral("- mph"));
        QCOMPARE(ui->altitudeMinValue->text(), QStringLiteral("- ft"));
        // 2000 m is 1.243 miles: "1" on the tile, which shows whole miles, and "1.2" in the footer
        // with its one decimal.
        QCOMPARE(panel.distanceValueLabel()->text(), QStringLiteral("1"));
        QCOMPARE(ui->distanceTotalValue->text(), QStringLiteral("1.2"));
        QCOMPARE(ui->speedAvgValue_2->text(), QStringLiteral("0"));
        QCOMPARE(ui->altitudeTotalValue->text(), QStringLiteral("0.00"));
        panel.setSpeedUnit(KMH);
        QCOMPARE(ui->speedMaxValue->text(), QStringLiteral("- kmh"));
        QCOMPARE(ui->altitudeMaxValue->text(), QStringLiteral("- m"));
    }

    void unknownUnitRedrawsNothing()
    {
        FormPlaybackData panel;
        PlaybackInfo a = read(TripFixtures::fixtureA());
        show(panel, a);
        // 2 is neither MPH nor KMH. The panel stores it all the same but has no drawing for it, so
        // the figures of the previous unit stay on screen.
        panel.setSpeedUnit(SpeedUnit(2));
        QCOMPARE(panel.currentSpeedUnit(), SpeedUnit(2));
        QCOMPARE(panel.form()->speedAvgValue->text(), QStringLiteral("31 mph"));

        // The next trip shows only its duration (and calories): the unit draws nothing.
        PlaybackInfo b = read(steadyTrip(24, 20));
        show(panel, b);
        // 24 records of 5 seconds are 120 seconds. This label does not depend on the unit, so it
        // already belongs to the second trip.
        QCOMPARE(panel.durationValueLabel()->text(), QStringLiteral("00:02:00"));
        QCOMPARE(panel.form()->speedAvgValue->text(), QStringLiteral("31 mph"));
        // Still the first trip: its 366 ft on the tile and its four points in the chart, although
        // the second trip is already stored.
        QCOMPARE(panel.distanceValueLabel()->text(), QStringLiteral("366"));
        QCOMPARE(chartValues(panel.speedChartView()).size(), 4);

        panel.setSpeedUnit(KMH); // a known unit draws the stored trip
        QCOMPARE(panel.form()->speedAvgValue->text(), QStringLiteral("20 kmh"));
        // One value per record of the second trip, which proves that it was kept while nothing
        // could be drawn.
        QCOMPARE(chartValues(panel.speedChartView()).size(), 24);
    }

    void initDataBlanksLabelsOnly()
    {
        FormPlaybackData panel;
        // Chosen so that the blanks can be told apart from a redraw: initData writes "- ft" and "-
        // mph" even though the panel is set to km/h.
        panel.setSpeedUnit(KMH);
        PlaybackInfo info = read(TripFixtures::fixtureA());
        show(panel, info);
        panel.initData();
        const auto *ui = panel.form();
        QCOMPARE(ui->altitudeMaxValue->text(), QStringLiteral("- ft"));
        QCOMPARE(ui->speedAvgValue->text(), QStringLiteral("- mph"));
        QCOMPARE(panel.durationValueLabel()->text(), QStringLiteral("00:00:00"));
        QCOMPARE(panel.distanceValueLabel()->text(), QStringLiteral("0"));
        QCOMPARE(panel.calorieValueLabel()->text(), QStringLiteral("0"));
        for (const QLabel *l : {ui->distanceTotalValue, ui->speedAvgValue_2, ui->speedMaxValue_2,
                                ui->altitudeAvgValue, ui->altitudeTotalValue})
            QCOMPARE(l->text(), QStringLiteral("-"));
        // Captions, the distance unit and the charts stay.
        QCOMPARE(ui->distaceUnitChart->text(), QStringLiteral("unit : km"));
        QCOMPARE(ui->speedUnitChart->text(), QStringLiteral("unit : kmh"));
        QCOMPARE(ui->altitudeUnitChart->text(), QStringLiteral("unit : m"));
        QCOMPARE(panel.distanceUnitValueLabel()->text(), QStringLiteral("km"));
        QCOMPARE(chartValues(panel.altitudeChartView()).size(), 4);
        // The stored trip comes back with the next redraw.
        panel.setSpeedUnit(MPH);
        // Setting a unit draws from the stored trip, so initData clears what is shown and not what
        // is stored. Anyone who needs the trip gone cannot rely on initData alone.
        QCOMPARE(ui->speedAvgValue->text(), QStringLiteral("31 mph"));
    }

    void chartClicksRelay()
    {
        FormPlaybackData panel;
        PlaybackInfo info = read(TripFixtures::fixtureA());
        show(panel, info);
        // Gives the charts their real size, 185 x 62 at this panel size, before the window
        // appears, so that the point clicked below lies inside each of them.
        panel.setResize(720, 204, 1, 1);
        panel.show();
        // The window must be on screen before mouse events are sent, as the charts have to be laid
        // out by then.
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QSignalSpy relayed(&panel, &FormPlaybackData::setSliderValueTriggered);
        for (FormChartView *c :
             {panel.distanceChartView(), panel.speedChartView(), panel.altitudeChartView()}) {
            QSignalSpy own(c, &FormChartView::chartClickTriggered);
            // The press goes to the viewport, because a scroll area gets its mouse events through
            // that child and not on the view itself.
            QTest::mousePress(c->chartView()->viewport(), Qt::LeftButton, {}, QPoint(80, 30));
            QCOMPARE(own.count(), 1);
            QCOMPARE(relayed.count(), 1);
            // takeFirst also empties the panel's spy, so the count of 1 holds again for the next
            // chart. The position must pass through the panel unchanged.
            QCOMPARE(relayed.takeFirst().at(0).toFloat(), own.at(0).at(0).toFloat());
        }
    }

    // ---- calories and body data ----

    void calorieTile_data()
    {
        // Multiplied by 5 this gives the duration: 720 records are 3600 seconds, or 60 minutes.
        QTest::addColumn<int>("records"); // 5 s each
        QTest::addColumn<int>("kmh");
        // Age, feet, inches, pounds and gender, in the order saveBodyData takes them; gender is 1
        // for male, 2 for female and 0 for not chosen.
        QTest::addColumn<QVector<int>>("body");
        QTest::addColumn<QString>("chosen"); // after the trip is chosen (rounded)
        QTest::addColumn<QString>("saved");  // after the body data are saved again (truncated)
        // 577.353
        QTest::newRow("male, one hour at 20") << 720 << 20 << QVector<int>{30, 5, 10, 160, 1} << "577"
                                              << "577";
        // 109.38
        QTest::newRow("female, 30 min at 12") << 360 << 12 << QVector<int>{40, 5, 4, 130, 2} << "109"
                                              << "109";
        // 296.635: rounded on choosing, truncated on saving.
        QTest::newRow("female, 90 min at 5") << 1080 << 5 << QVector<int>{25, 5, 6, 120, 2} << "297"
                                             << "296";
        // 11 x 5 = 55 seconds hold no full minute, so the duration counts as 0 minutes and no
        // calories are shown.
        QTest::newRow("55 s") << 11 << 20 << QVector<int>{30, 5, 10, 160, 1} << "0"
                              << "0";
        // 60 s count one minute: 9.62
        QTest::newRow("60 s") << 12 << 20 << QVector<int>{30, 5, 10, 160, 1} << "10"
                              << "9";
        QTest::newRow("no gender") << 720 << 20 << QVector<int>{30, 5, 10, 160, 0} << "0"
                                   << "0";
        // 10000 is the marker for a weight not entered; a missing value gives 0 instead of being
        // used in the sum. The age of 999 in the row below is just under its marker, 1000, and is
        // therefore calculated with like any other.
        QTest::newRow("no weight") << 720 << 20 << QVector<int>{30, 5, 10, 10000, 1} << "0"
                                   << "0";
        // Not bounded: -1256.318
        QTest::newRow("age 999") << 720 << 20 << QVector<int>{999, 5, 10, 160, 1} << "-1256"
                                 << "-1256";
    }

    void calorieTile()
    {
        QFETCH(int, records);
        QFETCH(int, kmh);
        QFETCH(QVector<int>, body);
        FormPlaybackData panel;
        // Saved before any trip, so that choosing the trip is what calculates the tile for the
        // first time.
        saveBodyData(panel, body[0], body[1], body[2], body[3], body[4]);
        QCOMPARE(panel.calorieValueLabel()->text(), QStringLiteral("0")); // no trip yet

        PlaybackInfo info = read(steadyTrip(records, kmh));
        show(panel, info);
        QTEST(panel.calorieValueLabel()->text(), "chosen");
        // The same values again, now with a trip present: this time the saving does the
        // calculation. The two ways turn the number into text differently, so 296.635 becomes
        // "297" above and "296" here.
        saveBodyData(panel, body[0], body[1], body[2], body[3], body[4]);
        QTEST(panel.calorieValueLabel()->text(), "saved");
    }

    void getCalorie()
    {
        FormPlaybackData panel;
        QCOMPARE(panel.getCalorie(12, 30), 0.0); // no body data
        saveBodyData(panel, 40, 5, 4, 130, 2);
        // Speed in km/h and duration in minutes, the same input as the row of 360 records at 12
        // km/h. The tolerance is there because 109.38 is itself a rounded figure.
        QVERIFY(qAbs(panel.getCalorie(12, 30) - 109.38) < 0.01);
        QCOMPARE(panel.getCalorie(12, 0), 0.0);
    }

    void bodyDataEndToEnd()
    {
        FormPlaybackData panel;
        FormChartDataView summary;
        // With this connection one click on OK updates both panels. It has to exist before the
        // data are saved, as a signal sent earlier is not repeated.
        connect(&panel, &FormPlaybackData::bodydataParameterTriggered, &summary,
                &FormChartDataView::setBodydataParameter);
        QSignalSpy passed(&panel, &FormPlaybackData::bodydataParameterTriggered);

        PlaybackInfo info = read(steadyTrip(720, 20));
        show(panel, info);
        // The summary panel gets the same trip's totals from the reader, as the controller hands them on.
        const QVector<PlaybackInfo2_t> range = info.getContinuousMetadata({lastPath});
        // One path gives one entry. The summary's total below is therefore that of this trip alone
        // and can be compared with the tile.
        QCOMPARE(range.size(), 1);
        summary.setChartData(range, 1);
        QCOMPARE(summary.form()->data3->text(), QStringLiteral("0"));

        // The page opens with the markers as empty fields.
        panel.form()->bodyDataBtn->click();
        QPointer<FormDialog> dialog = panel.bodyDataDialogWindow();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(dialog->currentFrame(), FrameBodyData);
        // Before anything is saved the panel holds marker values such as 1000 for the age. They
        // must not appear as text, or the digits typed next would be added to them.
        QVERIFY(dialog->form()->ageTextEdit->toPlainText().isEmpty());

        // Typed like a user: digits only.
        QTest::keyClicks(dialog->form()->ageTextEdit, QStringLiteral("30"));
        QTest::keyClicks(dialog->form()->heightftTextEdit, QStringLiteral("5"));
        // The letter is dropped by the field, leaving 10, which the signal's arguments confirm
        // further down.
        QTest::keyClicks(dialog->form()->heightinTextEdit, QStringLiteral("1x0"));
        QTest::keyClicks(dialog->form()->weightTextEdit, QStringLiteral("160"));
        dialog->form()->bodydata_maleBtn->click();
        // Typing and choosing a gender pass nothing on; only OK does.
        QCOMPARE(passed.count(), 0);
        dialog->form()->bodydata_okBtn->click();
        QTRY_VERIFY(dialog.isNull());

        QCOMPARE(passed.count(), 1);
        // The arguments come as age, feet, inches, pounds, gender. The slot of the summary panel
        // depends on this order.
        QCOMPARE(passed.at(0), (QVariantList{30, 5, 10, 160, 1}));
        QCOMPARE(panel.calorieValueLabel()->text(), QStringLiteral("577"));
        QCOMPARE(summary.form()->data3->text(), QStringLiteral("577"));

        // The next opening shows the values saved; closing it changes nothing.
        panel.form()->bodyDataBtn->click();
        // The first dialog has been deleted, so the pointer has to be fetched anew after each
        // opening.
        dialog = panel.bodyDataDialogWindow();
        QVERIFY(dialog);
        QCOMPARE(dialog->form()->heightinTextEdit->toPlainText(), QStringLiteral("10"));
        QCOMPARE(dialog->form()->weightTextEdit->toPlainText(), QStringLiteral("160"));
        dialog->form()->bodydata_cancelBtn->click();
        QTRY_VERIFY(dialog.isNull());
        // Still the one signal from OK: cancelling closes and deletes the dialog without sending
        // the values again.
        QCOMPARE(passed.count(), 1);
    }

    void initBodyData()
    {
        FormPlaybackData panel;
        FormChartDataView summary;
        connect(&panel, &FormPlaybackData::bodydataParameterTriggered, &summary,
                &FormChartDataView::setBodydataParameter);
        PlaybackInfo info = read(steadyTrip(720, 20));
        summary.setChartData(info.getContinuousMetadata({lastPath}), 1);
        // Saved before the trip is shown on the panel. The summary already has its trip and
        // recalculates at once, while the tile gets its number from the show() below.
        saveBodyData(panel, 30, 5, 10, 160, 1);
        QCOMPARE(summary.form()->data3->text(), QStringLiteral("577"));
        show(panel, info);
        QCOMPARE(panel.calorieValueLabel()->text(), QStringLiteral("577"));

        // Created only after the saving above, so the single signal counted next comes from the
        // reset alone.
        QSignalSpy passed(&panel, &FormPlaybackData::bodydataParameterTriggered);
        panel.initBodyDataParamter();
        QCOMPARE(passed.count(), 1);
        // The markers for "not entered": 1000 for age, 100 for feet and inches, 10000 for weight,
        // 0 for gender. Receivers recognise them and go back to 0 calories.
        QCOMPARE(passed.at(0), (QVariantList{1000, 100, 100, 10000, 0}));
        QCOMPARE(summary.form()->data3->text(), QStringLiteral("0"));
        // The tile is left to initData, which the controller calls just before.
        QCOMPARE(panel.calorieValueLabel()->text(), QStringLiteral("577"));
        QCOMPARE(panel.getCalorie(20, 60), 0.0);

        // The trip inputs are cleared too: new body data without a new trip give 0.
        saveBodyData(panel, 30, 5, 10, 160, 1);
        // The body data are complete again, so only the missing speed and duration can cause the
        // 0. Without clearing them the tile would show 577 for a trip no longer chosen.
        QCOMPARE(panel.calorieValueLabel()->text(), QStringLiteral("0"));
    }
};

// Supplies a main() with a QApplication, which widgets need. The include below must stay, because
// a class with Q_OBJECT defined in a .cpp file gets its meta-object code only that way.
QTEST_MAIN(TestFormPlaybackData)
#include "tst_formplaybackdata.moc"
