// CWindowExportBitmaps: the pictures of a recording's window for the exports of window contents.
// It is taken on the user-interface thread from the painter the window draws with (its display
// format, so the shown channel, plane, time point and zoom, and the painter's own overlays), and
// draws on the export job's thread through a painter of its own: the job never touches the
// window, nor the painter the window goes on drawing with.
#pragma once

#include <data-server/files/formats/table/export_settings.h>

#include <platform/automation/unknown.h>

#include <cstdint>
#include <memory>

namespace ostra {

class CImageContainer;
class CImagePainter;
class IRecordingWindowManager;

class CWindowExportBitmaps final : public IExportBitmapSource {
public:
    // What the document's current window shows. None when it cannot give one image: no image,
    // no painter or view (a session without windows), or a window that draws no single image
    // (profiles, histograms and the other diagrams).
    static std::shared_ptr<CWindowExportBitmaps> Capture(IRecordingWindowManager& windows,
                                                         CImageContainer* container);
    // The same from its parts: the painter the window draws with, the window's type (2 the XY
    // window) and the size of the view its image is fitted into. None when the copy of the
    // painter cannot be made or the view has no size.
    static std::shared_ptr<CWindowExportBitmaps>
    Take(const CImagePainter& shown, CImageContainer& container, std::int32_t windowType,
         std::int32_t viewWidth, std::int32_t viewHeight);
    // Whether a window of `type` draws one image that the contents of the window can show.
    static bool DrawsOneImage(std::int32_t type);

    ~CWindowExportBitmaps() override;
    CWindowExportBitmaps(const CWindowExportBitmaps&) = delete;
    CWindowExportBitmaps& operator=(const CWindowExportBitmaps&) = delete;

    // Called on one thread only, the export job's. Window image: the image as the view shows it,
    // fitted into the view. Every XY image: that of one stack and plane. XY window: the XY window's
    // contents at full resolution, overlays on top. Every XY window: those of one stack and plane.
    // The XY contents come only from the XY window, and there is no gallery window to draw a
    // gallery: those give none, as does a picture that cannot be drawn.
    SharedBitmap GetExportBitmap(ExportContent content, std::int32_t width, std::int32_t height,
                                 std::uint32_t stack, std::uint32_t plane) override;

private:
    CWindowExportBitmaps(std::unique_ptr<CImagePainter> shown, CImageContainer& container,
                         std::int32_t windowType, std::int32_t viewWidth, std::int32_t viewHeight);
    // The painter of the drawing thread, copied from the shown one on the first call.
    CImagePainter* DrawingPainter();
    SharedBitmap FittedImage(CImagePainter& painter);
    // The gallery's tiles laid out into width x height as the gallery window lays them out
    // fitted; none when a tile cannot be drawn, so that no partly drawn gallery is written.
    SharedBitmap GalleryContents(CImagePainter& painter, std::int32_t width, std::int32_t height);
    SharedBitmap FullResolutionContents(CImagePainter& painter);

    // Copied on the user-interface thread and only read after that.
    std::unique_ptr<const CImagePainter> m_shown;
    // Made on the thread that draws, which alone may draw with it.
    std::unique_ptr<CImagePainter> m_painter;
    bool m_painterFailed = false;
    platform::ComPtr<CImageContainer> m_container;
    std::int32_t m_type;
    std::int32_t m_viewWidth;
    std::int32_t m_viewHeight;
};

} // namespace ostra
