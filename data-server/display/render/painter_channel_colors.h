// The channel colours a painter takes from its image while nothing has chosen any yet.
#pragma once

#include <cstdint>

namespace ostra {

class CChannelColorTable;
class CDisplayFormat;
class CImageContainer;

// Gives each channel of `container` its colour from the container's colour table when `format`
// holds no channel colour yet; TRUE when it set them.
bool TakeContainerChannelColors(CDisplayFormat& format, CImageContainer& container);

// Gives the first `channels` channels of `format` their colours from `colors`, after they were
// chosen anew; the display of a single channel keeps its own. True when a colour changed (the
// owner was told, so that its cached pictures go).
bool ApplyTableChannelColors(CDisplayFormat& format, const CChannelColorTable& colors,
                             std::int32_t channels);

} // namespace ostra
