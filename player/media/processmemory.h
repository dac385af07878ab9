#pragma once

namespace media {

// Keeps the resident memory of a long session flat. The engine runs many
// threads (decoders, demuxers, renderers of two players); glibc gives threads
// malloc arenas of their own and keeps what they free, so resident memory
// rose with every file loaded. At most two arenas are used, and blocks of a
// megabyte or more (decoded frames) are mapped on their own and returned when
// freed; MALLOC_ARENA_MAX and MALLOC_MMAP_THRESHOLD_ set by the user win. Call it before threads start
// (main()); the players call it as well, for programs that do not.
void boundMallocArenas();

// Hands memory freed by a file change back to the system, a moment later on
// the main thread (about 2 ms); calls within that moment make one.
void trimMemorySoon();

} // namespace media
