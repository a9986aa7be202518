// A session's channel colour list made from a prepared profile, for the editor's tests and its
// window's.
#pragma once

#include <data-server/core/profile.h>
#include <data-server/session/predefined_channel_color_table.h>

#include <memory>
#include <string>

namespace ostra::testing {

// A table with `count` colours in all: user colour n is 0x000100 * (n + 1). Needs a profile
// store.
inline std::unique_ptr<CPredefinedChannelColorTable> ChannelColorTableOf(std::int32_t count) {
    WriteProfileLong(kChannelColorsSection, "Count", count - kFixedChannelColorCount);
    for (std::int32_t n = 0; n < count - kFixedChannelColorCount; ++n)
        WriteProfileLong(kChannelColorsSection, ("Color" + std::to_string(n + 1)).c_str(),
                         0x000100 * (n + 1));
    return std::make_unique<CPredefinedChannelColorTable>();
}

} // namespace ostra::testing
