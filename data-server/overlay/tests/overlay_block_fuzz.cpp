// Fuzz entry for the overlay block: read from a region list file or bare, written, read again,
// masked and drawn.
#include <data-server/overlay/tests/overlay_block_fuzz.h>

#include <data-server/overlay/roi_list_file.h>
#include <data-server/overlay/tests/null_painter.h>
#include <data-server/overlay/vector_overlay_model.h>

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace ostra::fuzzing {
namespace {

// Aborting ends the process, so a broken round trip shows up as a crash in a fuzz run as well as
// in a test.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "overlay block check failed: %s\n", what);
    std::abort();
}

// Gives an empty vector when the model writes no block, which the caller takes as nothing to
// compare.
std::vector<std::byte> saved(CVectorOverlayModel& m) {
    std::int64_t size = 0;
    auto block = m.SaveToMemory(size);
    if (!block)
        return {};
    return {block.get(), block.get() + size};
}

} // namespace

void ReadOverlayBlockInput(const std::uint8_t* data, std::size_t size) {
    // The option byte must exist, and size - 1 below would wrap around for an empty input.
    if (size < 1)
        return;
    constexpr double kScales[] = {1.0, 2.0, 0.5, -1.0};
    // Bits 0-1 pick the x scale and bits 2-3 the y scale: 0x05 gives 2.0 for both, 0x0F gives -1.0
    // for both.
    const double scaleX = kScales[data[0] & 3], scaleY = kScales[(data[0] >> 2) & 3];
    const std::span<const std::byte> input(reinterpret_cast<const std::byte*>(data + 1), size - 1);

    std::string name;
    std::span<const std::byte> block;
    if (!SplitRoiListFile(input, name, block))
        block = input;

    CVectorOverlayModel m;
    m.ShowNumbers((data[0] & 0x10) != 0);
    (void)m.LoadFromMemory(block, scaleX, scaleY);

    NullPainter painter;
    (void)m.SetViewTransform({0, 0, 512, 512}, {0, 0, 256, 256}, 0.5, 0.5);
    (void)m.Draw(painter);
    OverlayRect r;
    (void)m.GetUpdateRect(&r);
    std::vector<std::uint8_t> mask;
    (void)m.MakeMask(&mask, r, {0, 0, 512, 512}, -1, 1.0, false);
    (void)m.AnyEnclosesArea();

    // The result of the first load was ignored, so whatever a failed read left in the model has to
    // survive the round trip too.
    const std::vector<std::byte> first = saved(m);
    if (first.empty())
        return;
    CVectorOverlayModel again;
    // Both scales are 1.0 because the first load already applied its own; scaling twice would move
    // the points and spoil the comparison below.
    if (!again.LoadFromMemory(first, 1.0, 1.0))
        fail("a written block does not read");
    if (again.GetNumberElements() != m.GetNumberElements())
        fail("a written block reads back with another element count");
    if (saved(again) != first)
        fail("a written block reads back into another block");
}

} // namespace ostra::fuzzing
