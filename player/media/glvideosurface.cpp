#include "media/glvideosurface.h"

namespace media {

VideoSurface *createGlSurface(VideoOutput *)
{
    return nullptr;
}

} // namespace media
