// CKyrImageFile: writes up to three image containers into one own image file and reads their
// parameters, image data and dimensions back, reduced in x/y, z and time or as 8 bits when
// asked. The bytes are those of kyr_image_format.h.
//
// Results: 1 done, 0 failed (reported with the file name; the quiet flag makes the report
// quiet), -1 stopped through the progress object. A save goes to a temporary file beside the
// target that replaces it only when every container was written, so a failed or stopped save
// leaves an older file as it was.
#pragma once

#include <data-server/files/formats/packed_bitmap.h>
#include <data-server/files/image-file/kyr_image_format.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {
class Event;
} // namespace platform

namespace ostra {

class CImageContainer;
class CProgressThread;
class CodecProgress;
class CLzwCoder;
class IContainerFileParts;
class ImageFileOutput;
class InputFile;
struct ImageDimensions;

// The tags of one IFD that the reader keeps.
struct KyrIfdRecord {
    std::int32_t NewSubfileType = 0;
    std::int32_t ImageWidth = 0;
    std::int32_t ImageLength = 0;
    std::int32_t ChannelCount = 0;
    std::int32_t Compression = 1;
    std::int32_t Predictor = 1;
    std::int32_t Photometric = 0;
    std::int32_t SamplesPerPixel = 0;
    std::int32_t RowsPerStrip = 0;
    std::int32_t PlanarConfiguration = 0;
    // Where the strip offsets stand (container-relative); for one strip, the entry's value
    // field, so that one list is read like a longer one.
    std::int64_t StripOffsetList = 0;
    std::int32_t StripCount = 0;
    std::vector<std::int32_t> BitsPerSample;   // one per listed strip
    std::vector<std::int64_t> StripByteCounts; // one per listed strip
    std::uint32_t ColorMapOffset = 0;
    std::uint32_t InfoBlockCount = 0;
    std::uint32_t InfoBlockOffset = 0;
    std::uint32_t Next = 0;
};

// One container's directory: its information block, the geometry of its images and, for the
// N image IFDs and then the N thumbnail IFDs, where their strip offsets stand and how the
// strips are coded.
struct KyrDirectory {
    KyrImageInfoBlock Info;
    KyrImageGeometry Geometry;
    std::vector<std::int64_t> StripLists;
    std::vector<std::int32_t> Compression; // 1, 5 or 0x8005 (LZW with differencing)
    std::vector<std::int32_t> SampleTypes; // one per channel
    std::uint32_t ColorMapOffset = 0;
    std::int32_t ThumbnailPlanes = 1;
};

class CKyrImageFile {
public:
    CKyrImageFile();
    virtual ~CKyrImageFile();
    CKyrImageFile(const CKyrImageFile&) = delete;
    CKyrImageFile& operator=(const CKyrImageFile&) = delete;

    virtual int Save(const char* fileName, CImageContainer* first, CImageContainer* second,
                     CImageContainer* third, CProgressThread* progress, bool compress);
    virtual int ReadDimensions(ImageDimensions* dimensions, double* voxelX, double* voxelY,
                               double* voxelZ, const char* fileName, std::int32_t index,
                               bool quiet);
    // The stored thumbnail of container 0 for a time point and plane (an index beyond its
    // count means the first, a negative one the middle) as a bottom-up bitmap: 8 bits with the
    // file's palette or a grey ramp for one plane, else 24 bits. Null when the cancel event is
    // set or the thumbnail cannot be read (reported). Files whose stored thumbnail shows
    // nothing useful (mean of ROIs, a single line) give LoadThumbnail's diagram of the box.
    virtual PackedBitmapPtr GetThumbnailBitmap(const char* fileName, std::int32_t time,
                                               std::int32_t plane, std::int32_t left,
                                               std::int32_t top, std::int32_t right,
                                               std::int32_t bottom, platform::Event* cancel,
                                               bool quiet);
    // Container 0 of the file loaded afresh (its own colour table and recording) and drawn by
    // RenderThumbnail into a bitmap of the box's size (128 x 128 for an empty box); null when
    // the cancel event is set or a step fails.
    PackedBitmapPtr LoadThumbnail(const char* fileName, std::int32_t left, std::int32_t top,
                                  std::int32_t right, std::int32_t bottom, platform::Event* cancel,
                                  bool quiet);
    // The container as a diagram on grey (0xD0D0D0), a bottom-up 24-bit bitmap of the box's
    // size: a single line's profile per shown channel, or for a mean-of-ROIs recording each
    // shown ROI's mean over time. Channels are drawn in their colour halved; black channels are
    // left out. Null for an empty box or container, or when drawing fails.
    static PackedBitmapPtr RenderThumbnail(std::int32_t left, std::int32_t top, std::int32_t right,
                                           std::int32_t bottom, CImageContainer& container);
    // Whether the container's preview is RenderThumbnail's diagram rather than a picture: a
    // mean-of-ROIs recording, or a line scan of a single line.
    static bool HasDiagramThumbnail(const CImageContainer& container);
    virtual int LoadImages(const char* fileName, CImageContainer* first, CImageContainer* second,
                           CImageContainer* third, CProgressThread* progress, bool quiet);
    virtual int Load(CImageContainer* container, const char* fileName, bool withScanInformation,
                     std::int32_t index, bool quiet);
    virtual void SetReductionXY(std::int32_t r) { m_reductionXY = r; }
    virtual void SetReductionZ(std::int32_t r) { m_reductionZ = r; }
    virtual void SetReductionT(std::int32_t r) { m_reductionT = r; }
    virtual void SetLoad8Bit(bool on) { m_load8Bit = on; }

    // The owner of the overlays and scan information of the containers; none by default (the
    // file is then written without them, and loading leaves them alone). Not owned.
    void SetContainerParts(IContainerFileParts* parts) { m_parts = parts; }

    // The readers over a file already open (or bytes in memory); `name` labels the reports.
    int LoadFrom(InputFile& in, const char* name, CImageContainer& container,
                 bool withScanInformation, std::int32_t index, bool quiet);
    int LoadImagesFrom(InputFile& in, const char* name, CImageContainer& container,
                       std::int32_t index, const CodecProgress& progress, bool quiet);
    // `name` is also the file a diagram preview is loaded from, into `box` (left, top, right,
    // bottom).
    PackedBitmapPtr GetThumbnailBitmapFrom(InputFile& in, const char* name, std::int32_t time,
                                           std::int32_t plane, platform::Event* cancel, bool quiet,
                                           std::array<std::int32_t, 4> box = {});
    int ReadDimensionsFrom(InputFile& in, const char* name, ImageDimensions& dimensions,
                           double* voxelX, double* voxelY, double* voxelZ, std::int32_t index,
                           bool quiet);

    // The directory of the container at `position`; false for anything that is not a sound
    // container (nothing is reported here).
    static bool ReadDirectory(InputFile& in, std::uint64_t position, KyrDirectory& directory);
    // Follows OffsetNextImage (forward only) to container `index`; false when the chain ends
    // or any directory on the way is unsound.
    static bool FindContainer(InputFile& in, std::int32_t index, std::uint64_t& position,
                              KyrDirectory& directory);
    // The strip offsets of directory slot `slot` (container-relative), `count` of them.
    static bool ReadStripOffsets(InputFile& in, std::uint64_t position,
                                 const KyrDirectory& directory, std::size_t slot,
                                 std::int32_t count, std::vector<std::uint32_t>& offsets);

private:
    int writeImages(ImageFileOutput& out, const char* name, std::uint64_t& position,
                    CImageContainer& container, const CodecProgress& progress, bool compress,
                    std::uint64_t& previousNextField, CLzwCoder& coder);
    int loadImageData(InputFile& in, const char* name, std::uint64_t position,
                      const KyrDirectory& directory, CImageContainer& container,
                      const CodecProgress& progress, bool quiet);
    bool loadBlocks(InputFile& in, std::uint64_t position, const KyrDirectory& directory,
                    CImageContainer& container, bool withScanInformation);

    std::int32_t m_reductionXY = 1;
    std::int32_t m_reductionZ = 1;
    std::int32_t m_reductionT = 1;
    bool m_load8Bit = false;
    IContainerFileParts* m_parts = nullptr;
};

} // namespace ostra
