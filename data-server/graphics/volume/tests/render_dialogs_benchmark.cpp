// The render dialogs' figures: the "3D Rendering" list filled from 200 render property files
// beside reading the same files and parsing them with the property archive alone, and the series
// dial of 64 rays drawn 10,000 times beside drawing the same 64 lines with QPainter alone.
#include <data-server/core/file_queries.h>
#include <data-server/core/property_archive.h>
#include <data-server/graphics/volume/render_define_dialog.h>
#include <data-server/graphics/volume/tests/volume_benchmark_support.h>
#include <data-server/graphics/volume/ui/render_series_dialog_window.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace ostra::benchmark {

namespace {

// Each figure times two closures through alternating, the dialog code first and a bare baseline
// second, and prints the resulting seconds. The list figure works on files it writes under a fresh
// temporary directory and removes at the end, while the dial figure draws into an image in memory.
// Both closures of a pair end by storing a result in this volatile, a write the compiler has to
// keep.
volatile std::size_t g_dialogSink;

void ShadingModelListFigure() {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "render-list-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern names a real directory only after
    // this call. On failure this figure prints nothing, but the dial figure still runs.
    if (!::mkdtemp(pattern.data()))
        return;
    const fs::path root = pattern;
    fs::create_directories(root / "program" / "GLRENDER");
    fs::create_directories(root / "data");
    ::setenv("KYR_HOME", (root / "program").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    std::vector<std::string> files;
    CRender3dParameters model;
    for (int channel = 0; channel < 3; ++channel)
        (void)model.SetMaterialAmbient(channel, 0.1 * channel);
    for (int i = 0; i < 200; ++i) {
        // The paths are kept so that the baseline can open the files directly, without searching
        // the directory.
        files.push_back(
            (root / "program" / "GLRENDER" / ("Model" + std::to_string(i) + ".rnd")).string());
        (void)model.WriteRenderFile(files.back(), true);
    }
    CRenderDefineDialog dialog;
    const auto seconds = alternating(
        5,
        [&] {
            (void)dialog.FillList();
            g_dialogSink = dialog.Models().size();
        },
        [&] {
            // Counts the files that parse; one that can't be read or attached is skipped.
            std::size_t read = 0;
            for (const std::string& path : files) {
                WholeFileFault fault = WholeFileFault::kNone;
                const std::optional<std::string> bytes =
                    ReadWholeRegularFile(path.c_str(), 1 << 20, fault);
                if (!bytes)
                    continue;
                // A new archive and parameter block for each file keep state from carrying over
                // between files.
                CPropertyArchive archive;
                archive.SetTextMode(true);
                if (!archive.AttachCopy(reinterpret_cast<const std::uint8_t*>(bytes->data()),
                                        bytes->size()))
                    continue;
                archive.SetLoading();
                CRender3dParameters parsed;
                read += parsed.ExchangeRenderFile(archive) ? 1 : 0;
            }
            g_dialogSink = read;
        });
    print("Shading-model list from 200 files", seconds, 3.0);
    // With an error_code, a failed removal is reported there instead of thrown.
    std::error_code error;
    fs::remove_all(root, error);
}

void SeriesDialFigure() {
    constexpr int views = 64;
    constexpr int redraws = 10000;
    QImage image(180, 150, QImage::Format_RGB32);
    const SeriesDial dial{{0, 0, image.width(), image.height()}};
    std::vector<QLineF> lines;
    for (int i = 0; i < views; ++i) {
        double x = 0, y = 0;
        // 64 steps of 5.625 degrees make 360: ray 16 lies at 90 and ray 63 at 354.375, so no
        // direction repeats. The ends are worked out before timing, leaving only drawing in the
        // baseline.
        dial.RayEnd(i * 5.625, x, y);
        lines.emplace_back(QPointF(dial.centreX(), dial.centreY()), QPointF(x, y));
    }
    const QColor background(240, 240, 240);
    const auto seconds = alternating(
        5,
        [&] {
            for (int i = 0; i < redraws; ++i)
                DrawSeriesDial(image, background, views, 0, 5.625, true);
            g_dialogSink = image.pixel(10, 10);
        },
        [&] {
            for (int i = 0; i < redraws; ++i) {
                // The painter is constructed on every redraw, so its setup counts in the baseline,
                // and it is destroyed before the pixel is read. Nothing clears the image between
                // redraws here.
                QPainter p(&image);
                p.setPen(QPen(Qt::black, 1));
                for (const QLineF& line : lines)
                    p.drawLine(line);
            }
            g_dialogSink = image.pixel(10, 10);
        });
    print("Series dial of 64 rays, 10^4 redraws", seconds, 2.0);
}

} // namespace

void RenderDialogFigures() {
    ShadingModelListFigure();
    SeriesDialFigure();
}

} // namespace ostra::benchmark
