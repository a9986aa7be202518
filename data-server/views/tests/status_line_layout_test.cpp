// Where the status line puts its text, progress bar and Stop button in narrow and wide windows.
#include <data-server/views/recording_view_status_bar_model.h>

#include <gtest/gtest.h>

#include <array>

namespace ostra {
namespace {

using Edges = std::array<std::int32_t, 4>;

Edges Of(const ClipRect& r) {
    if (r.right <= r.left || r.bottom <= r.top)
        return {};
    return {r.left, r.top, r.right, r.bottom};
}

TEST(StatusLineLayout, NarrowWindowsChainTheBarAndStopAfterTheTextWideOnesEndAtTheRight) {
    // A leading text of 100 x 13 pixels and a Stop caption of 20: a text rectangle 110 wide, a
    // Stop button 50 wide; busy and cancellable it needs 110 + 6 + 103 + 50 = 269 pixels.
    const StatusLineExtents extents{100, 13, 20, 13};
    struct Case {
        std::int32_t cx;
        bool busy, cancellable;
        Edges text, progress, stop;
    };
    const Case cases[] = {
        {200, true, true, {3, 3, 113, 24}, {116, 3, 216, 24}, {219, 2, 269, 23}},
        {268, true, true, {3, 3, 113, 24}, {116, 3, 216, 24}, {219, 2, 269, 23}},
        {269, true, true, {3, 3, 113, 24}, {116, 3, 213, 24}, {216, 2, 266, 23}},
        {400, true, true, {3, 3, 113, 24}, {116, 3, 344, 24}, {347, 2, 397, 23}},
        {400, true, false, {3, 3, 113, 24}, {116, 3, 397, 24}, {}},
        {400, false, true, {3, 3, 344, 24}, {}, {347, 2, 397, 23}},
        {400, false, false, {3, 3, 397, 24}, {}, {}},
        {50, false, false, {3, 3, 113, 24}, {}, {}},
    };
    for (const Case& c : cases) {
        const StatusLineLayout layout = LayOutStatusLine(c.cx, 24, extents, c.busy, c.cancellable);
        EXPECT_EQ(Of(layout.text), c.text) << c.cx << " " << c.busy << c.cancellable;
        EXPECT_EQ(Of(layout.progress), c.progress) << c.cx << " " << c.busy << c.cancellable;
        EXPECT_EQ(Of(layout.stop), c.stop) << c.cx << " " << c.busy << c.cancellable;
    }
}

} // namespace
} // namespace ostra
