// The topography window on a fake document with a 2048 x 2048 height map: OnSurfaceReady (tilt
// correction, depth palette, every pane refreshed) and one manual-tilt drag step over the flat
// pane, beside CorrectTopographyTilt alone.
#include <data-server/analysis/topography/ui/tests/topography_window_benchmark.h>

#include <data-server/analysis/tests/best_of.h>
#include <data-server/analysis/topography/topography_images.h>
#include <data-server/analysis/topography/topography_passes.h>
#include <data-server/analysis/topography/topography_tilt.h>
#include <data-server/analysis/topography/topography_tilt_bar.h>
#include <data-server/analysis/topography/ui/topography_iso_lines_view.h>
#include <data-server/analysis/topography/ui/topography_view.h>
#include <data-server/core/profile.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/panels/bars/topography_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/tests/fake_view_frame.h>

#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <cstdio>
#include <vector>

namespace ostra::test_support {

namespace {

constexpr std::uint32_t kTopographyWindowBenchmarkSide = 2048;

// Starts nothing: the benchmark writes the height map itself.
struct IdleJob final : ITopographyJob {
    bool StartSurface(TopographySurfaceRequest) override { return true; }
    bool StartRefilter(CImageContainer*, CImageContainer*, std::int32_t, std::int32_t,
                       TopographyOwnerWindow) override {
        return true;
    }
    void Stop(std::int64_t) override {}
    CSharedObjectThread* Thread() override { return nullptr; }
};

void FillMap(CImageContainer& map) {
    (void)SizeHeightImage(map, kTopographyWindowBenchmarkSide, kTopographyWindowBenchmarkSide);
    map.SetVoxelSize(2e-7, 2e-7, 5e-8);
    map.m_dataType = CImageContainer::kDataHeightMap;
    std::vector<std::uint8_t> line(kTopographyWindowBenchmarkSide);
    for (std::uint32_t y = 0; y < kTopographyWindowBenchmarkSide; ++y) {
        for (std::uint32_t x = 0; x < kTopographyWindowBenchmarkSide; ++x) {
            const std::uint32_t h = (x * 2654435761u) ^ (y * 2246822519u);
            line[x] = (h >> 27) == 0 ? 0 : std::uint8_t(20 + x / 20 + y / 30 + (h >> 29));
        }
        (void)map.WriteLine(0, 0, 0, y, kTopographyWindowBenchmarkSide, SampleType::k8Bit,
                            line.data());
    }
}

} // namespace

void PrintTopographyWindowFigures(int rounds) {
    platform::testing::TempFolder profile;
    SetProfileStore(std::make_shared<platform::RegistryStore>(profile.path()));
    {
        FakeViewOwner owner;
        FakeViewFrame frame;
        CTopographyDialogBar& bar = owner.bars.topography;
        if (!bar.FillStrips(EveryBarResource()) ||
            !owner.image.MakeImage(1, 1, 2, kTopographyWindowBenchmarkSide,
                                   kTopographyWindowBenchmarkSide)) {
            std::printf("topography window: no bar or image\n");
            return;
        }
        owner.image.container->SetVoxelSize(2e-7, 2e-7, 5e-8);
        owner.image.third = new CImageContainer;
        auto* view = new CTopographyView(&frame);
        view->SetJobFactory([] { return std::make_unique<IdleJob>(); });
        if (!view->Create(&owner)) {
            std::printf("topography window: not made\n");
            return;
        }
        view->OnInitialUpdate();
        view->setGeometry(0, 0, 900, 1000);
        frame.resize(900, 1000);
        frame.show();
        (void)QTest::qWaitForWindowExposed(&frame);
        owner.activeView = view;
        view->RecomputeSurface();
        FillMap(*view->HeightMap());
        auto* alone = new CImageContainer;
        alone->m_dataType = CImageContainer::kDataHeightMap; // as the window's display image
        const double tilt = BestOfMicroseconds(rounds, [&] {
            // The call the window makes, with the bar's flags and slopes.
            (void)CorrectTopographyTilt(alone, view->HeightMap(), bar.IsInverse() != 0,
                                        bar.IsAutoTilt() != 0, true, bar.ManualTiltX(),
                                        bar.ManualTiltY());
        });
        const int shownBefore = view->SurfacesShown();
        const double ready = BestOfMicroseconds(rounds, [&] { view->OnSurfaceReady(); });
        if (view->SurfacesShown() == shownBefore)
            std::printf("topography window: no surface made ready (FAILED)\n");
        std::printf("topography window: surface made ready on %u x %u with every pane refreshed "
                    "%.1f us, the tilt correction alone %.1f us, ratio %.2f (goal <= 3)\n",
                    kTopographyWindowBenchmarkSide, kTopographyWindowBenchmarkSide, ready, tilt,
                    ready / tilt);

        CTopographyIsoLinesView* pane = view->GetImagePane();
        bar.SetManualTilt(true);
        (void)view->OnCommand(TopographyBarId::kManualTilt, 0);
        QTest::mousePress(pane, Qt::LeftButton, {}, QPoint(10, 10));
        int x = 10;
        const int beforeDrag = view->SurfacesShown();
        const double step = BestOfMicroseconds(rounds, [&] {
            x = x == 10 ? 12 : 10;
            // Delivered at once, so that the step is timed whole.
            QMouseEvent move(QEvent::MouseMove, QPointF(x, 10), pane->mapToGlobal(QPointF(x, 10)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            (void)QApplication::sendEvent(pane, &move);
        });
        const int dragSurfaces = view->SurfacesShown() - beforeDrag;
        // The baseline at the slopes of a step away from the start (the correction is slower at
        // no slope than at a small one, so that the start's figure would flatter the steps).
        const double tiltX = TiltSlopeAfterDrag(bar.ManualTiltX(), 2), tiltY = bar.ManualTiltY();
        QTest::mouseRelease(pane, Qt::LeftButton, {}, QPoint(x, 10));
        const double tilted = BestOfMicroseconds(rounds, [&] {
            (void)CorrectTopographyTilt(alone, view->HeightMap(), bar.IsInverse() != 0,
                                        bar.IsAutoTilt() != 0, true, tiltX, tiltY);
        });
        std::printf("topography window: one manual-tilt drag step %.1f us, the tilt correction "
                    "alone at its slopes %.1f us, ratio %.2f (goal <= 3)%s\n",
                    step, tilted, step / tilted,
                    dragSurfaces >= rounds ? "" : " (FAILED: a step made no surface)");
        alone->Release();
        delete view;
    }
    SetProfileStore(nullptr);
}

} // namespace ostra::test_support
