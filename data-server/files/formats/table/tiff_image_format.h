// CTiffImageFormat: the table entries that write a recording's images and the bitmaps its views
// draw as TIFF files of their own layout and read such files back (the previous generation's
// file and the 16-bit file). It runs the exports of a recording's images and window bitmaps and
// the checks of an import; the derived entries write and read their own layout.
#pragma once

#include <data-server/files/formats/table/bitmap_file_format.h>
#include <data-server/files/formats/table/image_file_format.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QImage;

namespace ostra {

// The rows a writer takes from one image of a container: a colour file takes the channels chosen
// for red, green and blue (a missing one written as zeros), a one-channel file the channel for
// red.
struct TiffImageSources {
    ImageDimensions dimensions;
    BitmapImageLayout images;
    bool rgb = false;
    std::array<std::int64_t, 3> channels{};

    // None, reported as a parameter fault, without a container, a path, the image, pixels or
    // the channel a one-channel file needs. A container of one channel or `mono` makes a
    // one-channel file.
    static std::optional<TiffImageSources> Of(CImageContainer* container, const char* path,
                                              std::uint32_t image,
                                              const std::array<std::int32_t, 3>& chosen, bool mono);

    // The channel of component `k` of `components` a pixel in stored plane `plane`; -1 for zeros.
    std::int64_t ChannelOf(std::uint32_t components, std::uint32_t k, std::uint32_t plane) const {
        return rgb ? channels[components == 3 ? k : plane] : channels[0];
    }
    // Row `row` of image `image` of `channel` as `sampleType` samples, zeros for channel -1;
    // false when the container refuses it.
    template <class Sample>
    bool ReadRow(CImageContainer& container, std::uint32_t image, std::uint32_t row,
                 std::int64_t channel, std::int32_t sampleType, std::vector<Sample>& line) const {
        if (channel < 0) {
            std::fill(line.begin(), line.end(), Sample{0});
            return true;
        }
        const BitmapImageLayout::Row source = images.RowOf(image, row);
        return container.ReadLine(channel, source.stack, source.plane, source.line,
                                  static_cast<std::int64_t>(line.size()), sampleType, line.data());
    }
};

class CTiffImageFormat : public CImageFileFormat {
public:
    int ImportImages(CImageContainer* first, CImageContainer* second, CImageContainer* third,
                     const char* path, const ExportSettings& settings,
                     CProgressThread* progress) final;
    int ExportAllImages(CImageContainer* container, const char* path, const char* formatName,
                        const ExportSettings& settings, CProgressThread* progress) final;
    int ExportCurrentImage(CImageContainer* container, const char* path, const char* formatName,
                           const ExportSettings& settings, CProgressThread* progress) final;
    int ExportWindowImages(CImageContainer* container, const char* path, const char* formatName,
                           const ExportSettings& settings, CProgressThread* progress) final;

    // One window bitmap of the recording in `container` (which may be absent). 1 written, -1
    // stopped, 0 failed (reported, no file left behind).
    int ExportWindowBitmap(CImageContainer* container, const SharedBitmap& bitmap, const char* path,
                           CProgressThread* progress);

protected:
    CTiffImageFormat() = default;

    const char* GetPattern() const override { return "*.tif"; }

    // The file, or the numbered set from it, into `first` (present, with the path).
    virtual int importSet(CImageContainer& first, const char* path, const ExportSettings& settings,
                          CProgressThread* progress) = 0;
    // Image `image` of the container into the file; `inSet` when it is one of a numbered set.
    virtual int exportImage(CImageContainer& container, std::uint32_t image, const char* path,
                            const ExportSettings& settings, CProgressThread* progress,
                            bool inSet) = 0;
    // A window bitmap as rows of red, green and blue bytes, top row first.
    virtual int exportWindowRows(CImageContainer* container, const QImage& rows, const char* path,
                                 CProgressThread* progress) = 0;

    // False, reported as a parameter fault, unless there are rows of at least `width` pixels of
    // three bytes and a path.
    static bool BitmapRowsValid(const std::uint8_t* rows, std::uint32_t width,
                                std::int64_t bytesPerRow, std::uint32_t height, const char* path);
    // The description: "width x height", the kind line's text and the file's size.
    bool Describe(std::string& text, const char* path, std::uint32_t width, std::uint32_t height,
                  std::uint32_t kindText) const;
};

} // namespace ostra
