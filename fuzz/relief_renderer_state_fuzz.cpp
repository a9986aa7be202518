// Fuzz target: the relief renderer's state as another program wrote it into a print item's
// relief block.
//
// Input: the bytes as the renderer's binary archive records. A state that is taken holds the
// renderer's ranges, writes back to records that read as the same state, and draws a small
// relief without leaving its rectangle's bounds unchecked.
#include "fuzz_check.h"

#include <data-server/core/property_archive.h>
#include <data-server/graphics/relief/pseudo3d_renderer.h>

#include <QImage>
#include <QPainter>

#include <array>
#include <cmath>
#include <string>

namespace {

struct ReliefState {
    double rotation, tilt, height, aspect, fill;
    std::int32_t mode, palette, horizontal, vertical;
    bool operator==(const ReliefState&) const = default;
};

ReliefState StateOf(const ostra::CPseudo3dRenderer& r) {
    return {r.Rotation(), r.Tilt(),    r.Height(),           r.AspectRatio(),   r.FillLevel(),
            r.Mode(),     r.Palette(), r.HorizontalDistance, r.VerticalDistance};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ostra::CPropertyArchive archive;
    if (size == 0 || !archive.AttachCopy(data, size))
        return 0;
    archive.SetLoading();
    ostra::CPseudo3dRenderer renderer;
    if (!renderer.SetupAxes(archive))
        return 0;
    const ReliefState state = StateOf(renderer);
    FUZZ_CHECK(state.aspect >= ostra::CPseudo3dRenderer::kMinAspectRatio &&
                   state.aspect <= ostra::CPseudo3dRenderer::kMaxAspectRatio,
               std::to_string(state.aspect));
    FUZZ_CHECK(state.fill >= 0.0 && state.fill <= 1.0, std::to_string(state.fill));
    FUZZ_CHECK(state.tilt >= 0.0 && state.tilt <= 90.0, std::to_string(state.tilt));
    FUZZ_CHECK(state.rotation >= -360.0 && state.rotation <= 360.0, std::to_string(state.rotation));
    FUZZ_CHECK(std::isfinite(state.height), std::to_string(state.height));
    FUZZ_CHECK(state.mode >= 0 && state.mode <= 4 && state.palette >= 0 && state.palette <= 2,
               std::to_string(state.mode) + " " + std::to_string(state.palette));
    FUZZ_CHECK(state.horizontal >= 1 && state.vertical >= 1,
               std::to_string(state.horizontal) + " " + std::to_string(state.vertical));

    ostra::CPropertyArchive written;
    written.SetStoring();
    FUZZ_CHECK(renderer.SetupAxes(written), "taken state not writable");
    const std::vector<std::uint8_t> bytes = written.GetBufferCopy();
    ostra::CPropertyArchive again;
    FUZZ_CHECK(again.AttachCopy(bytes.data(), bytes.size()), "written state not attachable");
    again.SetLoading();
    ostra::CPseudo3dRenderer read;
    FUZZ_CHECK(read.SetupAxes(again), again.GetLastError());
    FUZZ_CHECK(StateOf(read) == state, "written state reads differently");

    std::array<std::uint8_t, 64> relief{};
    for (std::size_t i = 0; i < relief.size(); ++i)
        relief[i] = static_cast<std::uint8_t>(i * 37);
    QImage image(32, 32, QImage::Format_RGB32);
    QPainter painter(&image);
    FUZZ_CHECK(renderer.Draw(&painter, QRect(0, 0, 32, 32), QRect(0, 0, 8, 8), relief.data(), 8, 8,
                             8, -1, -1, -1, true),
               "taken state does not draw");
    return 0;
}
