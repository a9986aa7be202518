// IViewContext: what the interface records of a view read of the view itself: its document's
// image container (and the document's second container, the source of a derived image) and the
// rectangle where it places the image.
#pragma once

#include <data-server/display/render/row_render_frame.h>

namespace ostra {

class CImageContainer;

class IViewContext {
public:
    virtual ~IViewContext() = default;
    // None while the view has no document or the document no image.
    virtual CImageContainer* GetImageContainer() = 0;
    virtual CImageContainer* GetSourceContainer() = 0;
    // Where the image lies in client coordinates.
    virtual ClipRect GetImageRect() const = 0;
};

} // namespace ostra
