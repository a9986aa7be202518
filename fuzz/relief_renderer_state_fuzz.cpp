// Fuzz target: the relief renderer's state as another program wrote it into a print item's
// relief block.
//
// Input: the bytes as the renderer's binary archive records (the current layout, or the older
// block). A state that is taken holds the renderer's ranges, writes back to records that read as
// the same state and the same bytes, and draws a small relief in every draw mode.
#include "fuzz_check.h"
#include "qt_fuzz_application.h"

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
    // The ratio of the two scales, within rounding of the limits.
    FUZZ_CHECK(state.aspect >= ostra::CPseudo3dRenderer::kMinAspectRatio * (1 - 1e-9) &&
                   state.aspect <= ostra::CPseudo3dRenderer::kMaxAspectRatio * (1 + 1e-9),
               std::to_string(state.aspect));
    FUZZ_CHECK(state.fill >= 0.0 && state.fill <= 1.0, std::to_string(state.fill));
    FUZZ_CHECK(std::isfinite(state.tilt) && std::isfinite(state.rotation),
               std::to_string(state.tilt) + " " + std::to_string(state.rotation));
    FUZZ_CHECK(std::isfinite(state.height), std::to_string(state.height));
    FUZZ_CHECK(state.mode >= 0 && state.mode <= 4 && state.palette >= 1 && state.palette <= 4,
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
    ostra::CPropertyArchive rewritten;
    rewritten.SetStoring();
    FUZZ_CHECK(read.SetupAxes(rewritten) && rewritten.GetBufferCopy() == bytes,
               "written state stores other bytes");

    std::array<std::uint8_t, 64> relief{};
    for (std::size_t i = 0; i < relief.size(); ++i)
        relief[i] = static_cast<std::uint8_t>(i * 37);
    QImage image(48, 48, QImage::Format_RGB32);
    QPainter painter(&image);
    // A state may fail to draw (an empty intensity range, a viewport the margins eat up); it
    // never writes outside the picture or reads outside the plane.
    for (const std::int32_t mode : {0, 1, 2, 3}) {
        if (mode == 0)
            renderer.SetModeFilled();
        else if (mode == 1)
            renderer.SetModeProfiles();
        else if (mode == 2)
            renderer.SetModeGrid();
        else
            renderer.SetModeColouredProfiles();
        (void)renderer.Draw(&painter, QRect(0, 0, 48, 48), QRect(0, 0, 8, 8), relief.data(), 8, 8,
                            8, -1, -1, -1, true);
    }
    return 0;
}
