/*
 * Lets the engine's code call libmpv and libav through pointers found at run time, while their
 * headers still supply types, constants and version numbers at compile time. One macro list names
 * the functions: it is expanded here into the members of Library and in the loader into the
 * lookups that fill them, so the two cannot drift apart. Callers ask engine::library() first and
 * deal with null, then call through media::lib(), as in lib().mpv_render_context_update(context).
 * Calling preload() earlier moves the cost of loading off the caller's thread.
 */
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/hwcontext.h>
#include <libavutil/log.h>
}

#include <mpv/client.h>
#include <mpv/render.h>
#include <mpv/render_gl.h>

#include <QString>

namespace media::engine {

// The functions of libmpv and libav the engine calls.
#define ZENTROK_ENGINE_FUNCTIONS(X)                                                                          \
    X(mpv_create)                                                                                            \
    X(mpv_initialize)                                                                                        \
    X(mpv_terminate_destroy)                                                                                 \
    X(mpv_set_option_string)                                                                                 \
    X(mpv_request_log_messages)                                                                              \
    X(mpv_observe_property)                                                                                  \
    X(mpv_set_wakeup_callback)                                                                               \
    X(mpv_wait_event)                                                                                        \
    X(mpv_error_string)                                                                                      \
    X(mpv_get_property_async)                                                                                \
    X(mpv_set_property_async)                                                                                \
    X(mpv_command_async)                                                                                     \
    X(mpv_render_context_create)                                                                             \
    X(mpv_render_context_free)                                                                               \
    X(mpv_render_context_render)                                                                             \
    X(mpv_render_context_set_update_callback)                                                                \
    X(mpv_render_context_update)                                                                             \
    X(mpv_render_context_report_swap)                                                                        \
    X(av_buffer_unref)                                                                                       \
    X(av_codec_get_id)                                                                                       \
    X(av_codec_get_tag2)                                                                                     \
    X(av_dict_get)                                                                                           \
    X(av_find_best_stream)                                                                                   \
    X(av_guess_format)                                                                                       \
    X(av_hwdevice_ctx_create)                                                                                \
    X(av_log_set_callback)                                                                                   \
    X(av_packet_alloc)                                                                                       \
    X(av_packet_free)                                                                                        \
    X(av_packet_unref)                                                                                       \
    X(av_read_frame)                                                                                         \
    X(av_rescale_q)                                                                                          \
    X(av_strerror)                                                                                           \
    X(avcodec_descriptor_get_by_name)                                                                        \
    X(avcodec_find_decoder)                                                                                  \
    X(avcodec_get_name)                                                                                      \
    X(avformat_close_input)                                                                                  \
    X(avformat_find_stream_info)                                                                             \
    X(avformat_index_get_entries_count)                                                                      \
    X(avformat_index_get_entry)                                                                              \
    X(avformat_open_input)                                                                                   \
    X(avformat_query_codec)                                                                                  \
    X(avformat_seek_file)

// Holds one pointer for each name in the list, and each member is named like the function it
// points to. A table obtained from library() has no null member, because load() returns null if
// even one symbol is missing; callers need not test single functions. To use another function, add
// its name to the list: the member and its lookup follow, and libraries without that function then
// count as not loadable at all.
struct Library {
// The leading :: picks the function declared in the C header, not the member being declared here.
// decltype only reads its type, so the program needs no link to the library. X(av_packet_alloc)
// becomes a member av_packet_alloc of type decltype(&::av_packet_alloc), starting as null.
#define ZENTROK_ENGINE_POINTER(name) decltype(&::name) name = nullptr;
    // The list has no separators of its own, so the macro passed in must end each entry itself,
    // here with a semicolon.
    ZENTROK_ENGINE_FUNCTIONS(ZENTROK_ENGINE_POINTER)
#undef ZENTROK_ENGINE_POINTER
};

// libmpv and libav are loaded when the engine is first used, not when the
// program starts: with their more than two hundred dependencies, loading
// them took about 70 ms of every start before the main window could show.
// Loads once per process (any thread; callers meanwhile wait); null when
// they cannot be loaded, errorString() then says why.
const Library *library();
// Empty when the engine is loaded. It loads the engine if nothing has done so yet, and so can
// block as library() does; after a failure it gives the dlerror() text or names a missing
// function.
QString errorString();

// Loads them on a thread of its own and probes hardware decoding there, so
// that the first file opens without that wait. Returns at once.
void preload();

} // namespace media::engine

namespace media {
// The loaded engine library; call only once engine::library() has returned it.
inline const engine::Library &lib()
{
    // After the first call library() only returns the stored pointer, so this is cheap enough to
    // use for each engine call. The result of loading never changes, so one null check by the
    // caller beforehand is enough, and the reference can be used from any thread.
    return *engine::library();
}
} // namespace media
