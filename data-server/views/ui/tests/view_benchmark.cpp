// The image view's figures beside baselines measured in the same run (wall-clock time, best of
// five rounds), for a 4096 x 4096 recording of two 8-bit channels in a 1600 x 1200 view at zoom
// step 0:
//  - a page scroll with the picture cached, its repaint included, beside QPainter::drawImage of
//    a 1600 x 1200 image; the view's rate should be at least half the baseline's;
//    for scale, also the copy every page scroll must make: the visible part of a 4096 x 4096
//    picture, one page and back;
//  - a repaint after a channel colour changed beside the painter's Draw of the same client into
//    an image after the same change; the view should take at most 1.3 times as long;
//  - a mouse-zoom step (between 1/2 and 1/4) beside the painter's Draw of the new picture into
//    an image of the client's size; at most 1.3 times as long;
//  - the layout and drawing of 64 tiles of the recording at 1/16 beside 64 of the painter's
//    Draws of one tile; at most 1.2 times as long;
//  - a drag step of the orthogonal sections' point in a 512 x 512 x 512 volume beside one
//    painter Draw of its xy section; at most 3.5 times as long;
//  - in the plain image window of a 2048 x 2048 scan: the repaint of a progress notice of 16
//    new lines beside a full repaint rendered again, at most 1/20; a crop drag step beside a
//    scroll step by one line, at most 2 times as long.
//  - in the gallery of 100 planes of 512 x 512: the first paint within 200 ms and one tile's
//    draw; the tile worker at least 0.7 times the rate of drawing its tiles in a loop.
//  - in the x-t window of a line of 512 samples over 20,000 time points: a followed scan, and a
//    notice of 8 new time points in sight beside a full repaint rendered again, at most 1/20.
//   view_benchmark [scrolls | gallery | time | sections]
#include <data-server/display/channel_color_table.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/ui/qt_painter_device.h>
#include <data-server/panels/bars/zoom_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/ui/recording_image_view.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/recording_view_multiple_image.h>
#include <data-server/views/ui/tests/view_benchmark_gallery.h>
#include <data-server/views/ui/tests/view_benchmark_sections.h>
#include <data-server/views/ui/tests/view_benchmark_time.h>
#include <data-server/views/ui/tests/view_benchmark_xy.h>

#include <data-server/views/ui/tests/view_benchmark_timing.h>
#include <platform/ui/application.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

using namespace ostra;

namespace {

constexpr std::uint32_t kSide = 4096;
constexpr int kViewWidth = 1600;
constexpr int kViewHeight = 1200;

// Wall-clock time: Qt spreads large drawImage calls over its pooled threads.
// Two channels of diagonal ramps.
bool FillImage(CImageContainer& image) {
    const std::vector<std::int32_t> types(2, SampleType::k8Bit);
    if (!image.Allocate(2, 1, 1, kSide, kSide, types, AllocationKind::kCommitted, nullptr))
        return false;
    std::vector<std::uint8_t> line(kSide);
    for (std::uint32_t y = 0; y < kSide; ++y) {
        for (std::int64_t channel = 0; channel < 2; ++channel) {
            for (std::uint32_t x = 0; x < kSide; ++x)
                line[x] = static_cast<std::uint8_t>(channel == 0 ? x + y : x - y);
            if (!image.WriteLine(channel, 0, 0, y, kSide, SampleType::k8Bit, line.data()))
                return false;
        }
    }
    return true;
}

// 64 tiles of the one image.
class SixtyFourTiles final : public CRecordingViewMultipleImage {
public:
    using CRecordingViewMultipleImage::CRecordingViewMultipleImage;
    std::uint32_t GetTileCount() override { return 64; }
};
constexpr std::int32_t kTiledWindowType = 4;

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    RegisterRecordingViews();
    if (argc > 1 && std::string_view(argv[1]) == "gallery")
        return RunGalleryBenchmark() ? 0 : 1;
    if (argc > 1 && std::string_view(argv[1]) == "time")
        return RunTimeImageBenchmark(10) ? 0 : 1;
    if (argc > 1 && std::string_view(argv[1]) == "sections")
        return RunSectionsBenchmark(10) ? 0 : 1;
    const int scrolls = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    CRecordingViewFactory::Instance().Register(
        kTiledWindowType, [](std::int32_t type, QWidget* parent) -> CRecordingView* {
            return new SixtyFourTiles(type, parent);
        });
    test_support::FakeRecordingWindowHost host;
    auto* document = new CRecordingDocument(std::make_unique<CRecordingWindowManager>(host));
    auto& windows = static_cast<CRecordingWindowManager&>(document->GetWindowManager());
    if (!FillImage(*document->GetImageContainer())) {
        std::fprintf(stderr, "view_benchmark: no image memory\n");
        return 1;
    }
    if (!windows.ShowWindowOfType(*document, 2, 0, true)) {
        std::fprintf(stderr, "view_benchmark: no window\n");
        return 1;
    }
    auto* view = dynamic_cast<CRecordingImageView*>(windows.GetActiveWindow());
    if (!view) {
        std::fprintf(stderr, "view_benchmark: no image view\n");
        return 1;
    }
    CDisplayFormat& format = windows.GetPainter()->GetFormat();
    format.SetFitFlag(0);
    format.SetZoomExponent(0);
    QWidget* outer = windows.Frame()->Outer();
    outer->resize(outer->size() - view->size() + QSize(kViewWidth, kViewHeight));
    QCoreApplication::processEvents();
    view->Relayout();
    view->repaint(); // renders the picture once: it is cached from now on

    QImage source(kViewWidth, kViewHeight, QImage::Format_RGB32);
    source.fill(Qt::darkGreen);
    QImage target(kViewWidth, kViewHeight, QImage::Format_RGB32);
    bool down = true;
    const auto [scroll, drawImage] = view_benchmark::MicrosecondsPerInTurn(
        scrolls,
        [&] {
            view->OnScrollMessage(ScrollBar::Vertical,
                                  down ? ScrollCode::kPageDown : ScrollCode::kPageUp, 0);
            down = !down;
            view->repaint();
        },
        [&] {
            QPainter painter(&target);
            painter.drawImage(0, 0, source);
        });
    // A plain widget that draws a 1600 x 1200 image: what a repaint itself costs.
    class PlainWidget final : public QWidget {
    public:
        QImage picture{kViewWidth, kViewHeight, QImage::Format_RGB32};
        void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture); }
    } plain;
    plain.setAttribute(Qt::WA_OpaquePaintEvent);
    plain.resize(kViewWidth, kViewHeight);
    plain.show();
    QCoreApplication::processEvents();
    const double plainRepaint = view_benchmark::MicrosecondsPer(scrolls, [&] { plain.repaint(); });

    QImage picture(kSide, kSide, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    bool lower = false;
    const double pageCopy = view_benchmark::MicrosecondsPer(scrolls, [&] {
        lower = !lower;
        QPainter painter(&target);
        painter.drawImage(QRect(0, 0, kViewWidth, kViewHeight), picture,
                          QRect(0, lower ? kViewHeight : 0, kViewWidth, kViewHeight));
    });

    CChannelColorTable* colors = document->GetImageContainer()->GetChannelColorTable();
    std::uint32_t colour = 0x0000FF;
    const auto changeColour = [&] {
        colour = colour == 0x0000FF ? 0x00FF00 : 0x0000FF;
        (void)colors->SetChannelColor(0, colour);
        format.OnFormatChanged(true);
    };
    const int repaints = std::max(1, scrolls / 10);
    const double viewRepaint = view_benchmark::MicrosecondsPer(repaints, [&] {
        changeColour();
        view->repaint();
    });
    const QRect client = view->ClientRect();
    const ClipRect clientBox{client.left(), client.top(), client.right() + 1, client.bottom() + 1};
    QImage drawn(client.size(), QImage::Format_RGB32);
    const double painterDraw = view_benchmark::MicrosecondsPer(repaints, [&] {
        changeColour();
        QPainter painter(&drawn);
        QtPainterDevice device(painter);
        (void)windows.GetPainter()->Draw(document->GetImageContainer(), &device, false, clientBox,
                                         view->ImageRect(), true);
    });

    // A mouse-zoom step at the client's centre, between 1/2 and 1/4, repaint included.
    const QPoint middle = client.center();
    format.SetZoomExponent(-1);
    if (CZoomDialogBar* bar = windows.GetViewReferences().zoomBar)
        bar->SetZoomStep(-1);
    view->Relayout();
    bool smaller = true;
    const double zoomStep = view_benchmark::MicrosecondsPer(repaints, [&] {
        (void)view->ZoomStepAt(middle, smaller ? -1 : 1, false);
        smaller = !smaller;
    });
    // The painter's Draw of the picture at the new step, rendered again at each step as well.
    bool half = true;
    const double zoomDraw = view_benchmark::MicrosecondsPer(repaints, [&] {
        half = !half;
        format.SetZoomExponent(half ? -1 : -2);
        format.OnFormatChanged(true);
        ClipRect zoomed;
        (void)windows.GetPainter()->GetZoomedRect(zoomed, std::ldexp(1.0, half ? -1 : -2),
                                                  document->GetImageContainer(), true);
        QPainter painter(&drawn);
        QtPainterDevice device(painter);
        (void)windows.GetPainter()->Draw(document->GetImageContainer(), &device, false, clientBox,
                                         zoomed, true);
    });

    // 64 tiles at 1/16 in a second window: layout and repaint, beside 64 Draws of one tile.
    format.SetZoomExponent(-4);
    if (!windows.ShowWindowOfType(*document, kTiledWindowType, 0, true)) {
        std::fprintf(stderr, "view_benchmark: no tiled window\n");
        return 1;
    }
    auto* tiled = dynamic_cast<SixtyFourTiles*>(windows.GetActiveWindow());
    if (!tiled) {
        std::fprintf(stderr, "view_benchmark: no tiled view\n");
        return 1;
    }
    QWidget* tiledOuter = windows.Frame()->Outer();
    tiledOuter->resize(tiledOuter->size() - tiled->size() + QSize(2100, 2100));
    QCoreApplication::processEvents();
    format.SetFitFlag(0);
    format.SetZoomExponent(-4);
    (void)tiled->RecalcLayout(true, nullptr);
    tiled->repaint();
    const double tiles = view_benchmark::MicrosecondsPer(repaints, [&] {
        (void)tiled->RecalcLayout(false, nullptr);
        tiled->repaint();
    });
    const QRect tiledClient = tiled->ClientRect();
    QImage tiledImage(tiledClient.size(), QImage::Format_RGB32);
    const ClipRect tiledBox{0, 0, tiledClient.width(), tiledClient.height()};
    const ClipRect oneTile = tiled->Tiles().empty() ? ClipRect{} : tiled->Tiles()[0];
    const double oneTileDraws = view_benchmark::MicrosecondsPer(repaints, [&] {
        QPainter painter(&tiledImage);
        QtPainterDevice device(painter);
        for (int i = 0; i < 64; ++i)
            (void)windows.GetPainter()->Draw(document->GetImageContainer(), &device, false,
                                             tiledBox, oneTile, true);
    });

    std::printf("page scroll with repaint: %.0f us (%.1f per second)\n", scroll, 1e6 / scroll);
    std::printf("drawImage 1600 x 1200:    %.0f us (%.1f per second)\n", drawImage,
                1e6 / drawImage);
    std::printf("plain widget repaint:     %.0f us\n", plainRepaint);
    std::printf("copy of a page of the 4096 x 4096 picture: %.0f us (%.2f of drawImage's rate)\n",
                pageCopy, drawImage / pageCopy);
    std::printf("scroll rate / drawImage rate: %.2f (goal >= 0.5)\n", drawImage / scroll);
    std::printf("repaint after a colour change: %.0f us\n", viewRepaint);
    std::printf("painter's Draw of the client:  %.0f us\n", painterDraw);
    std::printf("repaint / Draw: %.2f (goal <= 1.3)\n", viewRepaint / painterDraw);
    std::printf("mouse-zoom step with repaint:     %.0f us\n", zoomStep);
    std::printf("painter's Draw of the new picture: %.0f us\n", zoomDraw);
    std::printf("zoom step / Draw: %.2f (goal <= 1.3)\n", zoomStep / zoomDraw);
    std::printf("64 tiles laid out and drawn: %.0f us (%zu tiles)\n", tiles, tiled->Tiles().size());
    std::printf("64 Draws of one tile:        %.0f us\n", oneTileDraws);
    std::printf("tiles / Draws: %.2f (goal <= 1.2)\n", tiles / oneTileDraws);
    if (tiledOuter != outer)
        delete tiledOuter;
    delete outer;
    document->Release();
    if (!RunSectionsBenchmark(std::max(1, scrolls / 2)))
        std::fprintf(stderr, "view_benchmark: no orthogonal sections of a 512^3 volume\n");
    if (!RunXyBenchmark(std::max(1, scrolls / 2)))
        std::fprintf(stderr, "view_benchmark: no xy window of a 2048 x 2048 scan\n");
    if (!RunGalleryBenchmark())
        std::fprintf(stderr, "view_benchmark: no gallery of 100 planes of 512 x 512\n");
    if (!RunTimeImageBenchmark(std::max(1, scrolls / 2)))
        std::fprintf(stderr, "view_benchmark: no x-t window of 512 x 20,000\n");
    return 0;
}
