#pragma once

#include "formmap.h"

#include <QApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

// A sample with a position and a heading, as the readers write them.
inline VideoInfo_t sample(const QString &lat, const QString &lng, const QString &heading = QStringLiteral("0"))
{
    VideoInfo_t s;
    s.latitudeDec = lat;
    s.longitudeDec = lng;
    s.latitude = lat.toDouble();
    s.longitude = lng.toDouble();
    s.heading = heading;
    return s;
}

// The stand-in loader of the test resources, asked for the way the product page
// asks the map service's loader.
inline QUrl stubLoader()
{
    return QUrl(QStringLiteral("qrc:/test/mapstub.js?key=&libraries=drawing&callback=initialize"));
}

// The map panel on the stand-in, recording every script before the page gets it.
class RecordingFormMap : public FormMap
{
public:
    RecordingFormMap() : FormMap(stubLoader(), nullptr) {}

    QStringList scripts;

    QWebEnginePage *page() const { return webView->page(); }

protected:
    void runScript(const QString &script) override
    {
        scripts << script;
        FormMap::runScript(script);
    }
};

// Blocks and remembers every request that would leave the machine.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QString scheme = info.requestUrl().scheme();
        if (scheme == QLatin1String("qrc") || scheme == QLatin1String("data"))
            return;
        info.block(true);
        QMutexLocker lock(&mutex);
        refusedUrls << info.requestUrl().toString();
    }

    QStringList refused()
    {
        QMutexLocker lock(&mutex);
        return refusedUrls;
    }

private:
    QMutex mutex;
    QStringList refusedUrls;
};

// Runs a script in the page and waits for its value.
inline QVariant evalJs(QWebEnginePage *page, const QString &script)
{
    struct Result {
        bool done = false;
        QVariant value;
    };
    auto result = std::make_shared<Result>();
    page->runJavaScript(script, [result](const QVariant &value) {
        result->value = value;
        result->done = true;
    });
    if (!QTest::qWaitFor([&] { return result->done; }, 30000))
        qWarning("script did not answer: %s", qPrintable(script));
    return result->value;
}

// Waits until the panel's page has loaded; true when it loaded successfully.
inline bool waitForLoad(FormMap &map)
{
    QSignalSpy spy(map.webView, &QWebEngineView::loadFinished);
    if (!spy.wait(60000))
        return false;
    return spy.first().first().toBool();
}

#define MAP_TEST_MAIN(TestClass)                                                                             \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                          \
        QApplication app(argc, argv);                                                                        \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
