/*
 * Opens libmpv and libav with dlopen, fills a table of function pointers from them with dlsym, and
 * keeps the outcome, success or failure, for the rest of the process. The first call of library()
 * runs load(), and errorString() goes through library() too, so the text it reads is already
 * settled. preload() makes that first call from a background thread, and callers arriving
 * meanwhile wait for it.
 */
#include "media/enginelibrary.h"

#include "media/libavlog.h"
#include "media/medialog.h"

#include <dlfcn.h>

#include <QByteArray>

#include <iterator>
#include <thread>

namespace media::engine {

namespace {

// The libraries the headers belong to, by the name their ABI carries.
const QByteArray libraryNames[] = {
    "libmpv.so." + QByteArray::number(int(MPV_CLIENT_API_VERSION >> 16)),
    "libavformat.so." + QByteArray::number(LIBAVFORMAT_VERSION_MAJOR),
    "libavcodec.so." + QByteArray::number(LIBAVCODEC_VERSION_MAJOR),
    "libavutil.so." + QByteArray::number(LIBAVUTIL_VERSION_MAJOR),
};

// Written only inside load(), so it no longer changes once library() has returned.
QString g_error;

const Library *load()
{
    static Library lib;
    void *handles[std::size(libraryNames)] = {};
    for (size_t i = 0; i < std::size(libraryNames); ++i) {
        // Everything is bound now, on the loading thread, and the handles
        // stay open for the life of the process.
        handles[i] = dlopen(libraryNames[i].constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            g_error = QString::fromLocal8Bit(dlerror());
            qCWarning(lcMedia, "The playback engine cannot be loaded: %s.", qPrintable(g_error));
            return nullptr;
        }
    }
    // The first match in the order of libraryNames wins; dlsym also searches the dependencies of
    // each handle.
    auto find = [&handles](const char *name) -> void * {
        for (void *handle : handles)
            if (void *symbol = dlsym(handle, name))
                return symbol;
        return nullptr;
    };
    bool complete = true;
// A missing function does not stop the lookups, so with two missing g_error names the one further
// down the list.
#define ZENTROK_ENGINE_RESOLVE(name)                                                                         \
    lib.name = reinterpret_cast<decltype(lib.name)>(find(#name));                                            \
    if (!lib.name) {                                                                                         \
        g_error = QStringLiteral("%1 is missing").arg(QLatin1String(#name));                                 \
        complete = false;                                                                                    \
    }
    ZENTROK_ENGINE_FUNCTIONS(ZENTROK_ENGINE_RESOLVE)
#undef ZENTROK_ENGINE_RESOLVE
    if (!complete) {
        qCWarning(lcMedia, "The playback engine cannot be loaded: %s.", qPrintable(g_error));
        return nullptr;
    }
    return &lib;
}

} // namespace

const Library *library()
{
    // The language runs this initialiser once, even with several threads arriving together. A null
    // is kept as well, so a failed load is not tried again.
    static const Library *const loaded = load();
    return loaded;
}

QString errorString()
{
    return library() ? QString() : g_error;
}

void preload()
{
    // Joined when the program ends, so that it never ends in the middle of
    // loading a library.
    static struct Loader {
        std::thread thread;
        ~Loader()
        {
            if (thread.joinable())
                thread.join();
        }
    } loader;
    // A started thread stays joinable until it is joined, even with its work done, so a second
    // call ends here.
    if (loader.thread.joinable())
        return;
    loader.thread = std::thread([] {
        if (library())
            hardwareDecoding();
    });
}

} // namespace media::engine
