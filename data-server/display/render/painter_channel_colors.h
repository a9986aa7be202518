// The channel colours a painter takes from its image while nothing has chosen any yet.
#pragma once

namespace ostra {

class CDisplayFormat;
class CImageContainer;

// Gives each channel of `container` its colour from the container's colour table when `format`
// holds no channel colour yet; TRUE when it set them.
bool TakeContainerChannelColors(CDisplayFormat& format, CImageContainer& container);

} // namespace ostra
