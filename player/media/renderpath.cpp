#include "media/renderpath.h"

namespace media {

RenderPath renderPath()
{
    return RenderPath::Software;
}

} // namespace media
