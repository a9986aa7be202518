// A document's thumbnail through a copy of its painter.
#include <data-server/display/render/document_thumbnail.h>

#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/painter_channel_colors.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>

#include <algorithm>
#include <iterator>

namespace ostra {
namespace {

// The format word a thumbnail of an image scan is drawn with.
constexpr std::int32_t kImageFormatWord = 0x2001;
constexpr std::int32_t kImageScanTypes[] = {1, 4, 8, 9};

} // namespace

std::vector<std::uint8_t> RenderDocumentThumbnail(CRecordingDocument& document,
                                                  std::int32_t maxWidth, std::int32_t maxHeight,
                                                  bool bottomUp) {
    CImageContainer* container = document.GetImageContainer();
    if (!container || container->GetDimensions().channels == 0)
        return {};
    CImagePainter painter;
    CDisplayFormat& format = painter.GetFormat();
    if (const CImagePainter* shown = document.GetWindowManager().GetPainter()) {
        if (!painter.CopyFrom(*shown))
            return {};
    } else {
        // Without windows nothing chose the colours yet: each channel in its own.
        TakeContainerChannelColors(format, *container);
    }
    const bool image = std::any_of(std::begin(kImageScanTypes), std::end(kImageScanTypes),
                                   [&](std::int32_t type) { return document.IsScanType(type); });
    const std::int32_t mono = format.m_formatWord & FormatWord::kMonoBit;
    format.m_formatWord = image ? kImageFormatWord | mono : mono;
    if (const std::uint32_t planes = container->GetDimensions().planes; planes > 0) {
        format.SetColumnIndex(0);
        format.SetLineIndex(0);
        format.SetPlaneIndex(static_cast<std::int32_t>(planes / 2));
    }
    return painter.RenderToBitmapFile(container, maxWidth, maxHeight, bottomUp);
}

} // namespace ostra
