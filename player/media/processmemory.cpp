#include "media/processmemory.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace media {

void boundMallocArenas()
{
#ifdef __GLIBC__
    static const bool done = [] {
        if (!std::getenv("MALLOC_ARENA_MAX"))
            mallopt(M_ARENA_MAX, 2);
        // Blocks of a megabyte and more (decoded frames, pictures) get
        // mappings of their own, which go back to the system when freed;
        // glibc's own threshold rises with every such block freed, after
        // which they stay in the heap.
        if (!std::getenv("MALLOC_MMAP_THRESHOLD_"))
            mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
        return true;
    }();
    Q_UNUSED(done)
#endif
}

void trimMemorySoon()
{
#ifdef __GLIBC__
    static bool pending = false;
    if (pending || !QCoreApplication::instance())
        return;
    pending = true;
    QTimer::singleShot(1500, QCoreApplication::instance(), [] {
        pending = false;
        malloc_trim(0);
    });
#endif
}

} // namespace media
