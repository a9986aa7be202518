// What shows an image container (its document): told to draw the image with the colour table's
// channel colours from now on.
#pragma once

namespace ostra {

class CChannelColorTable;
class CImageContainer;

class IContainerDisplay {
public:
    virtual ~IContainerDisplay() = default;
    // False when the new colours cannot be taken.
    virtual bool ApplyChannelColors(CImageContainer& container,
                                    const CChannelColorTable& colors) = 0;
};

} // namespace ostra
