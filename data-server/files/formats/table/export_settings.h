// ExportSettings: what one import or export of a recording asks for (file, format, content,
// channels), filled by the export dialog or by the automation export, and the rendered bitmaps
// that the window contents are written from.
#pragma once

#include <QImage>

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

namespace ostra {

// What an export writes; the values are stored in settings and passed by automation.
enum class ExportContent : std::int32_t {
    kCurrentImage = 0,
    kSeries = 1,
    kGalleryBitmap = 2,
    kWindowImage = 3,
    kEveryXYImage = 4,
    kXYWindow = 5,
    kEveryXYWindow = 6,
};

// A rendered bitmap shared between the renderer that made it and the exporter that writes it.
class SharedBitmap {
public:
    SharedBitmap() = default;
    explicit SharedBitmap(QImage image)
        : m_image(std::make_shared<const QImage>(std::move(image))) {}

    bool IsNull() const { return !m_image || m_image->isNull(); }
    const QImage& Image() const {
        static const QImage empty;
        return m_image ? *m_image : empty;
    }

private:
    std::shared_ptr<const QImage> m_image;
};

// Hands out the bitmaps the views of a recording draw. Stack and plane are those of the image
// wanted for the every-image contents and ignored otherwise; a null bitmap means there is none.
class IExportBitmapSource {
public:
    virtual ~IExportBitmapSource() = default;
    virtual SharedBitmap GetExportBitmap(ExportContent content, std::int32_t width,
                                         std::int32_t height, std::uint32_t stack,
                                         std::uint32_t plane) = 0;
};

// What the ratio-imaging exports read of the recording beside its pixels.
class IExportRecordingInfo {
public:
    virtual ~IExportRecordingInfo() = default;
    virtual std::string GetDescription() const = 0;
    // The local time of the recording's first sample; false when it is not known.
    virtual bool GetSample0Time(std::tm& time) const = 0;
};

struct ExportSettings {
    std::string fileName;
    std::string formatName;
    ExportContent content = ExportContent::kCurrentImage;
    bool mono = false;
    bool series = true; // import: numbered files become planes
    std::int32_t indexZ = 0;
    std::int32_t indexT = 0;
    std::int32_t channelForRed = 0;
    std::int32_t channelForGreen = 1;
    std::int32_t channelForBlue = 2;
    std::int32_t galleryWidth = 0;
    std::int32_t galleryHeight = 0;
    // The recording's window manager; not owned, may be absent.
    IExportBitmapSource* windowManager = nullptr;
    // Channels of the ratio-imaging exports, -1 for none: wavelength channels, and ratio
    // channels.
    std::array<std::int32_t, 8> wavelengthChannels{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<std::int32_t, 4> ratioChannels{-1, -1, -1, -1};
    // The recording; not owned, may be absent.
    IExportRecordingInfo* recording = nullptr;
};

} // namespace ostra
