// The colocalisation display's computation beside its kernel.
#include <data-server/analysis/ui/tests/colocalisation_benchmark.h>

#include <data-server/analysis/tests/best_of.h>

#include <data-server/analysis/ui/colocalisation_view_scatter.h>
#include <data-server/analysis/ui/colocalisation_view_xy.h>
#include <data-server/analysis/ui/recording_view_colocalisation.h>
#include <data-server/display/analysis/colocalisation.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/display/row_buffer.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/tests/fake_view_frame.h>

#include <vector>

namespace ostra::test_support {

namespace {

// Gives 2048 * 2048 = 4,194,304 pixels per channel.
constexpr int kColocalisationBenchmarkSide = 2048;

} // namespace

// Returns times that are all zero, side included, when the image, the view or the scatter mask
// cannot be set up. A side other than 0 therefore marks a finished measurement.
ColocalisationTimes MeasureColocalisationCompute(int rounds) {
    ColocalisationTimes times;
    FakeViewOwner owner;
    CImageContainer* image =
        owner.image.MakeImage(2, 1, 1, kColocalisationBenchmarkSide, kColocalisationBenchmarkSide);
    if (!image)
        return times;
    std::vector<std::uint8_t> a(kColocalisationBenchmarkSide), b(kColocalisationBenchmarkSide);
    for (int y = 0; y < kColocalisationBenchmarkSide; ++y) {
        for (int x = 0; x < kColocalisationBenchmarkSide; ++x) {
            // Both patterns wrap at 256 and climb at different rates along x and y, so the value
            // pairs vary over the plane. At x = 40, y = 10 the first is 290 & 0xFF = 34 and the
            // second 50 + 13 = 63.
            a[std::size_t(x)] = static_cast<std::uint8_t>((x * 7 + y) & 0xFF);
            b[std::size_t(x)] = static_cast<std::uint8_t>((y * 5 + x / 3) & 0xFF);
        }
        (void)image->WriteLine(0, 0, 0, y, kColocalisationBenchmarkSide, SampleType::k8Bit,
                               a.data());
        (void)image->WriteLine(1, 0, 0, y, kColocalisationBenchmarkSide, SampleType::k8Bit,
                               b.data());
    }
    owner.bars.colocalisation.ImagePipe().SetPeer(&owner.image);
    CRecordingViewFactory factory;
    factory.Register(CRecordingViewColocalisation::kWindowType,
                     [](std::int32_t, QWidget* parent) -> CRecordingView* {
                         return new CRecordingViewColocalisation(parent);
                     });
    // Declared after owner and factory, so it is destroyed before them.
    FakeViewFrame frame;
    frame.resize(900, 600);
    auto* view = dynamic_cast<CRecordingViewColocalisation*>(
        factory.Create(CRecordingViewColocalisation::kWindowType, owner, &frame));
    // Covers both a failed creation and a view of another type.
    if (!view)
        return times;
    view->setGeometry(0, 0, 900, 600);
    frame.active = view;
    frame.show();
    view->OnInitialUpdate();
    view->ShowDisplayBars();
    view->OnSwitchComplete();

    // Half of the diagram masked.
    CImagePainter* scatter = view->ScatterPane()->OwnPainter();
    CRowBuffer* scatterMask = scatter->GetWorkBufferForKind(0x90);
    // The rows are written only once the buffer is known to be 256 x 256.
    if (!scatterMask->Resize(256, 256, 1, true))
        return times;
    for (int r = 0; r < 256; ++r)
        for (int c = 0; c < 256; ++c)
            scatterMask->m_rows[r][c] = r < 128 ? 255 : 0;
    CRowBuffer* mask = owner.painter.GetWorkBufferForKind(0x50);

    // Set only now that every early return is behind.
    times.side = kColocalisationBenchmarkSide;
    times.display = BestOfMicroseconds(rounds, [&] { view->Compute(); });
    // The kernel is timed second, with the mask buffers and formats fetched from the painters the
    // display uses. Its result and the statistics, new in each round, are dropped because only the
    // time matters.
    times.kernel = BestOfMicroseconds(rounds, [&] {
        ColocalisationStats stats;
        (void)ComputeColocalisation(mask, scatterMask, &owner.painter.GetFormat(),
                                    &scatter->GetFormat(), image, &stats, true);
    });
    return times;
}

} // namespace ostra::test_support
