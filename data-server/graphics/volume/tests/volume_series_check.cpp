// volume_series_check: a render series a person made in the 3-D window and exported as TIFF
// files, held against the software engine's own rendering of the same stack and views. The walk
// scripts/tests/volume_render_xvfb.sh saves the scanned stack into an image database, renders the
// series and exports it; this program, run with the walk's registry, reads
//   - the stack from its own image file (voxels, voxel size, channel colours),
//   - the render parameters, the "Threshold" dialog's thresholds and the series block from the
//     profile, as the 3-D window took them (the start view is the one the series dialog stored,
//     the window's own for a view that was not turned),
// renders every view with the engine of the mode given (Prepare, then Render into a result of
// three 8-bit channels, each view flipped and zoomed as the render job does; no frame, as the walk
// renders its series) and compares each with its TIFF file, read with libtiff, byte for byte.
//
// Usage: volume_series_check STACK MODE VIEW.tif...   (MODE 2: surface, 4: transparency)
// One line per view; exit 0 when every view equals its file, 1 when one differs, 2 when the
// arguments, the stack, a file or the engine fail.
#include <data-server/files/image-file/kyr_image_file.h>
#include <data-server/graphics/volume/render_engine_holder.h>
#include <data-server/graphics/volume/render_engine_setup.h>
#include <data-server/graphics/volume/render_job.h>
#include <data-server/graphics/volume/render_job_parameters.h>
#include <data-server/graphics/volume/render_threshold_dialog.h>
#include <data-server/graphics/volume/software_volume_engines.h>
#include <data-server/graphics/volume/volume_render_modes.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <tiffio.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace ostra {
namespace {

constexpr int kEqual = 0, kDiffers = 1, kFailed = 2;

struct ReleaseContainer {
    void operator()(CImageContainer* c) const { c->Release(); }
};
using Container = std::unique_ptr<CImageContainer, ReleaseContainer>;

// A view of three 8-bit channels: channel c's row y at (c * height + y) * width.
struct Picture {
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> bytes;
    std::uint8_t* Row(std::uint32_t c, std::uint32_t y) {
        return bytes.data() + (std::size_t(c) * height + y) * width;
    }
};

// The RGB TIFF file as the three channels, planar or chunky; false (said why) otherwise.
bool ReadTiff(const std::string& path, Picture& out) {
    TIFFSetWarningHandler(nullptr);
    std::unique_ptr<TIFF, void (*)(TIFF*)> tif(TIFFOpen(path.c_str(), "r"), TIFFClose);
    if (!tif) {
        std::fprintf(stderr, "%s: cannot be read as TIFF\n", path.c_str());
        return false;
    }
    std::uint32_t width = 0, height = 0;
    std::uint16_t samples = 0, bits = 0, planar = PLANARCONFIG_CONTIG;
    TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_PLANARCONFIG, &planar);
    if (samples != 3 || bits != 8 || width == 0 || height == 0) {
        std::fprintf(stderr, "%s: %u x %u, %u samples of %u bits, not an 8-bit RGB picture\n",
                     path.c_str(), width, height, samples, bits);
        return false;
    }
    out.width = width;
    out.height = height;
    out.bytes.assign(std::size_t(width) * height * 3, 0);
    std::vector<std::uint8_t> line(TIFFScanlineSize(tif.get()));
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint16_t c = 0; c < 3; ++c) {
            if (planar == PLANARCONFIG_SEPARATE) {
                if (TIFFReadScanline(tif.get(), out.Row(c, y), y, c) < 0)
                    return std::fprintf(stderr, "%s: row %u unreadable\n", path.c_str(), y), false;
                continue;
            }
            if (c == 0 && TIFFReadScanline(tif.get(), line.data(), y, 0) < 0)
                return std::fprintf(stderr, "%s: row %u unreadable\n", path.c_str(), y), false;
            for (std::uint32_t x = 0; x < width; ++x)
                out.Row(c, y)[x] = line[std::size_t(x) * 3 + c];
        }
    }
    return true;
}

// The render parameters, thresholds and series block of the profile, as the 3-D window and its
// series dialog hold them for a volume of `channels` channels.
bool OrderFromProfile(CRender3dJobParameters& order, std::int32_t channels) {
    CRender3dParameters& p = order.Parameters;
    p.LoadFromRegistry();
    if (channels > 0 && !p.EnsureChannel(channels - 1))
        return false;
    CRenderThresholdDialog thresholds;
    if (!thresholds.LoadThresholds(channels))
        return false;
    for (std::int32_t c = 0; c < channels; ++c)
        if (!p.SetSurfaceThreshold(c, thresholds.GetThreshold(c)))
            return false;
    order.LoadSeries(render_series_keys::kSection);
    if (order.Mode != StartAndEnd)
        order.StartDistance = p.projectionDistance;
    return true;
}

// The engine of the mode, configured as the render job configures it; Render(view, plane) draws
// view `plane` of the order into the result.
class SeriesEngine {
public:
    SeriesEngine(std::int32_t mode, CRender3dJobParameters& order, CImageContainer* volume)
        : m_mode(mode), m_order(order), m_volume(volume) {}

    bool Configure() {
        CRender3dParameters& p = m_order.Parameters;
        const auto channels = std::int32_t(m_volume->GetDimensions().channels);
        if (m_mode == SurfaceVoxels) {
            if (!m_surface.Create() ||
                !ConfigureVoxelSurfaceChannels(*m_surface.Get(), p, m_volume, channels))
                return false;
            m_surface->SetDrawFrame(m_order.DrawFrame);
            return true;
        }
        if (!m_transparency.Create() ||
            !ConfigureTransparencyChannels(*m_transparency.Get(), p, m_volume, channels) ||
            !m_transparency->SetBackgroundColour(p.backgroundColor))
            return false;
        m_transparency->SetDrawFrame(m_order.DrawFrame);
        return true;
    }

    bool Render(CImageContainer* result, std::int32_t plane) {
        CMatrix3D view;
        double distance = 1.0;
        ComputeSeriesViewMatrix(view, distance, plane, m_order);
        view.Scale(1, -1, -1);
        const double zoom = ComputeSeriesZoom(distance);
        if (m_mode == SurfaceVoxels) {
            const bool drawn = m_surface->Prepare(0, m_volume, view, nullptr) &&
                               m_surface->Render(result, 0, plane, zoom, view);
            m_surface->ReleaseView();
            return drawn;
        }
        return m_transparency->Prepare(0, m_volume, view, nullptr) &&
               m_transparency->Render(result, 0, plane, zoom, view);
    }

private:
    std::int32_t m_mode;
    CRender3dJobParameters& m_order;
    CImageContainer* m_volume;
    CVoxelSurfaceRendererHolder m_surface;
    CVoxelTransparencyRendererHolder m_transparency;
};

// The differing bytes of the rendered plane and the file's picture, the first one said.
std::size_t Compare(CImageContainer* result, std::int32_t plane, Picture& file, int view) {
    std::size_t differing = 0;
    std::vector<std::uint8_t> line(file.width);
    for (std::uint32_t c = 0; c < 3; ++c)
        for (std::uint32_t y = 0; y < file.height; ++y) {
            if (!result->ReadLine(c, 0, plane, y, file.width, SampleType::k8Bit, line.data()))
                return file.bytes.size();
            const std::uint8_t* saved = file.Row(c, y);
            for (std::uint32_t x = 0; x < file.width; ++x)
                if (line[x] != saved[x] && differing++ == 0)
                    std::printf("view %d: channel %u at (%u, %u) is %u in the file, %u rendered\n",
                                view, c, x, y, unsigned(saved[x]), unsigned(line[x]));
        }
    return differing;
}

int Check(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s STACK MODE VIEW.tif...   (MODE 2 or 4)\n", argv[0]);
        return kFailed;
    }
    const std::int32_t mode = std::atoi(argv[2]);
    if (mode != SurfaceVoxels && mode != TransparencyVoxels) {
        std::fprintf(stderr, "mode %s: 2 (surface) or 4 (transparency) from voxels\n", argv[2]);
        return kFailed;
    }
    RegisterSoftwareVolumeEngines();
    Container volume(new CImageContainer);
    CKyrImageFile file;
    // The voxels, then the parameters (voxel size, channel colours) as a document loads them.
    if (file.LoadImages(argv[1], volume.get(), nullptr, nullptr, nullptr, false) != 1 ||
        file.Load(volume.get(), argv[1], false, 0, false) != 1) {
        std::fprintf(stderr, "%s: the stack cannot be loaded\n", argv[1]);
        return kFailed;
    }
    const ImageDimensions d = volume->GetDimensions();
    if (d.channels == 0 || d.samples == 0 || d.lines == 0 || d.planes == 0) {
        std::fprintf(stderr, "%s: the stack holds no voxels\n", argv[1]);
        return kFailed;
    }
    const int views = argc - 3;
    std::vector<Picture> files(views);
    for (int v = 0; v < views; ++v)
        if (!ReadTiff(argv[3 + v], files[v]))
            return kFailed;

    CRender3dJobParameters order;
    if (!OrderFromProfile(order, std::int32_t(d.channels))) {
        std::fprintf(stderr, "the render parameters cannot be had\n");
        return kFailed;
    }
    order.RenderMode = mode;
    order.Width = std::int32_t(files[0].width);
    order.Height = std::int32_t(files[0].height);
    if (order.NumberProjections != views) {
        std::printf("the series dialog holds %d views, %d files were given\n",
                    order.NumberProjections, views);
        return kDiffers;
    }
    ImageDimensions resultSize;
    if (!GetRenderResultDimensions(&resultSize, &order, &d))
        return kFailed;
    Container result(new CImageContainer);
    const std::vector<std::int32_t> types(3, SampleType::k8Bit);
    if (!result->Allocate(3, resultSize.stacks, resultSize.planes, resultSize.lines,
                          resultSize.samples, types, AllocationKind::kCommitted, nullptr)) {
        std::fprintf(stderr, "no memory for the result\n");
        return kFailed;
    }
    SeriesEngine engine(mode, order, volume.get());
    if (!engine.Configure()) {
        std::fprintf(stderr, "the engine of mode %d cannot be configured\n", mode);
        return kFailed;
    }
    double vx = 0, vy = 0, vz = 0;
    volume->GetVoxelSize(vx, vy, vz);
    std::printf("%u x %u x %u stack of %u channels (voxel %.3g x %.3g x %.3g um), mode %d, "
                "thresholds",
                d.samples, d.lines, d.planes, d.channels, vx * 1e6, vy * 1e6, vz * 1e6, mode);
    for (std::uint32_t c = 0; c < d.channels; ++c)
        std::printf(" %.4f", order.Parameters.GetSurfaceThreshold(std::int32_t(c)));
    std::printf(", %d views %g degrees apart from %g\n", views, order.DifferenceAngle,
                order.FirstAngle);
    int outcome = kEqual;
    for (int v = 0; v < views; ++v) {
        if (files[v].width != files[0].width || files[v].height != files[0].height) {
            std::printf("view %d: %u x %u, not the first view's size\n", v, files[v].width,
                        files[v].height);
            outcome = kDiffers;
            continue;
        }
        if (!engine.Render(result.get(), v)) {
            std::fprintf(stderr, "view %d: the engine did not render it\n", v);
            return kFailed;
        }
        const std::size_t differing = Compare(result.get(), v, files[v], v);
        std::printf("view %d: %zu of %zu bytes differ\n", v, differing, files[v].bytes.size());
        if (differing != 0)
            outcome = kDiffers;
    }
    return outcome;
}

} // namespace
} // namespace ostra

int main(int argc, char** argv) {
    return ostra::Check(argc, argv);
}
