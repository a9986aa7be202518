/*
 * Counts references atomically, so exactly one Release sees zero and deletes; the count is
 * returned from a local.
 */
#include <data-server/image-operations/camera/frame_grabber.h>

namespace ostra {

std::int32_t CFrameGrabber::AddRef() {
    return m_references.fetch_add(1) + 1;
}

std::int32_t CFrameGrabber::Release() {
    const std::int32_t left = m_references.fetch_sub(1) - 1;
    if (left == 0)
        delete this;
    return left;
}

} // namespace ostra
