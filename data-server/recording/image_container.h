// CImageContainer: the image data of one recording document and what travels with the pixels:
// dimensions and sample types, voxel sizes, origin, scan angles, time interval, time stamps and
// events, channel colours and display tables, and the acquisition parameters.
#pragma once

#include <data-server/core/ref_counted.h>
#include <data-server/interface/pipes/pipes.h>
#include <data-server/recording/container_display.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/recording/image_memory_pool.h>

#include <platform/automation/unknown.h>
#include <platform/sync/critical_section.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {
class Variant;
}

namespace ostra {

class CChannelColorTable;
class CChannelDisplayTable;
class CPagedFileMapping;
class CTimeStampsAndEvents;
class CVectorOverlayModel;
class IContainerRecording;

// Why a scan left its image dark: none of its tracks' laser lines was ticked, or none of their
// lasers was on.
enum class DarkScan : std::uint8_t { No, NoLineTicked, LasersOff };

// Invariants (under m_lock):
//   1. m_table is null and m_dimensions.channels is 0, or m_table is an image of the pool
//      whose tables hold at least the counts of m_dimensions.
//   2. Voxel sizes lie in [1e-20, 1]; display factors in [0.001, 1000].
//   3. The linked objects (display, palette and colour tables) are held with one reference each.
// States: Empty --Allocate*/Resize--> Holding an image --Allocate* (other shape)--> Holding a new
// image; a failed allocation leads back to Empty.
// The lock is re-entrant: LockData followed by nested line operations on the same thread is
// fine. The hardware program writes whole-file memory without it; the scan job decides which
// lines are complete.
class CImageContainer : public CRefCounted {
public:
    // The container's image pipe: the end of the image route, which carries out the display
    // table, colour table and acquisition parameter requests of the container's views.
    class ImagePipe final : public CImagePipe {
    public:
        explicit ImagePipe(CImageContainer& owner) : m_owner(owner) {}
        CImagePipe* GetFirstTarget() override { return nullptr; }
        CImagePipe* GetSecondTarget() override { return nullptr; }
        bool GetChannelDisplayTable(CChannelDisplayTable*& table) override;
        bool GetPaletteDisplayTable(CChannelDisplayTable*& table) override;
        bool GetChannelColorTable(CChannelColorTable*& table) override;
        bool GetAcquisitionParameters(std::shared_ptr<IContainerRecording>& parameters) override;

    private:
        CImageContainer& m_owner;
    };

    // Data types and the scan types the container tells apart.
    static constexpr std::int32_t kDataAcquired = 0;
    static constexpr std::int32_t kDataCalculated = 1;
    static constexpr std::int32_t kDataAnimation = 2;
    static constexpr std::int32_t kDataHeightMap = 3; // the topography's height maps
    static constexpr std::int32_t kDerivedChannelSlots = 4;

    CImageContainer();

    // ---- allocation ----
    bool Allocate(std::uint32_t channels, std::uint32_t stacks, std::uint32_t planes,
                  std::uint32_t lines, std::uint32_t samples, std::span<const std::int32_t> types,
                  std::int32_t kind, const char* folder);
    bool AllocateRaw(std::uint32_t channels, std::uint32_t stacks, std::uint32_t planes,
                     std::uint32_t lines, std::uint32_t samples,
                     std::span<const std::int32_t> types, std::int32_t kind, const char* folder);
    bool AllocateForScan(const ImageDimensions& dimensions, bool& changed);
    bool AllocateLike(const ImageDimensions& dimensions);
    // A negative kind means paged with the use-disk flag, else committed memory.
    bool Resize(std::int64_t lastChannel, std::int64_t lastStack, std::int64_t lastPlane,
                std::uint32_t lines, std::uint32_t samples, std::span<const std::int32_t> types,
                std::int32_t kind, const char* folder);
    // New line and sample counts, the content kept centred.
    bool Reshape(std::uint32_t channels, std::uint32_t lines, std::uint32_t samples,
                 std::span<const std::int32_t> types);
    // The memory questions; true to go on. Always true with the use-disk flag.
    bool CheckMemorySize(std::uint64_t f1, std::uint64_t f2, std::uint64_t f3, std::uint64_t f4,
                         std::uint64_t f5);
    bool CheckMemoryFor(const ImageDimensions& dimensions, std::uint32_t channels);
    void SetTemporaryFolder(std::string folder);
    void SetUseDisk(bool on) { m_useDisk = on; }
    bool GetUseDisk() const { return m_useDisk; }
    // Tests set the physical memory the questions compare with; 0 reads the machine's.
    static void SetPhysicalMemoryForTesting(std::uint64_t bytes);
    // While pinned (a device writes into the image at addresses it was given), the image keeps
    // its memory: every allocation, resize and reshape that would replace it fails quietly.
    // Pins count; each PinImageMemory is undone by one UnpinImageMemory.
    void PinImageMemory() { ++m_pins; }
    void UnpinImageMemory() { --m_pins; }
    bool IsImageMemoryPinned() const { return m_pins.load() > 0; }

    // ---- geometry and time ----
    void SetVoxelSize(double x, double y, double z);
    void GetVoxelSize(double& x, double& y, double& z) const;
    double GetVoxelSizeX() const;
    double GetVoxelSizeY() const;
    double GetVoxelSizeZ() const;
    void SetOrigin(double x, double y, double z);
    void GetOrigin(double& x, double& y, double& z) const;
    void SetScanAngles(double nutation, double precession, double rotation);
    void GetScanAngles(double& nutation, double& precession, double& rotation) const;
    void SetPosition(double x, double y, double z);
    // False until a position was set.
    bool GetPosition(double& x, double& y, double& z) const;
    // Marks the position as not known (GetPosition then fails).
    void ClearPosition() { m_positionSet = false; }
    void SetDisplayFactors(std::span<const double, 4> factors);
    std::array<double, 4> GetDisplayFactors() const;
    void SetTimeInterval(double seconds);
    double GetTimeInterval() const;
    void SetStackCount(std::uint32_t n);
    double GetStackTime(std::uint32_t index);
    double GetDuration();
    std::vector<double> GetStackTimes();
    CTimeStampsAndEvents& GetTimeStamps();
    // The stamps of `count` stacks in shared memory; their mapping name goes to the hardware.
    bool PrepareTimeStampBuffer(std::string& name, std::uint32_t count);
    void FinishTimeStamps();
    bool AddEvent(double time, std::string description);
    // 24-byte scan event records as the hardware program hands them over.
    bool AddEventsFromRecords(const platform::Variant& records, std::int32_t count);
    bool CopyChannelColorsToRecording();
    // Has the image drawn with the colour table's channel colours, the windows showing it
    // redrawn. False without a colour table or when the display cannot take them; true when
    // nothing shows the container.
    bool ApplyChannelColors();
    // The document showing the container, or null; not owned: the document clears it before it
    // lets the container go.
    void SetDisplay(IContainerDisplay* display) { m_display = display; }
    bool IsTvScanMode();

    // ---- linked objects (created on first request; the container keeps its reference) ----
    CChannelDisplayTable* GetChannelDisplayTable();
    void SetChannelDisplayTable(CChannelDisplayTable* table);
    CChannelDisplayTable* GetPaletteDisplayTable();
    CChannelColorTable* GetChannelColorTable();
    void SetChannelColorTable(CChannelColorTable* table);
    std::shared_ptr<IContainerRecording> GetAcquisitionParameters() const;
    void SetAcquisitionParameters(std::shared_ptr<IContainerRecording> recording);

    // Overlay model `number` (1 .. 5), made on first request with its defaults (1 to 4 red, 3
    // pixels wide; 5 white, 1 pixel); null for another number or when memory runs out. Overlay 1
    // is the drawing overlay clients reach. No reference is added for the caller.
    static constexpr std::int32_t kOverlaySlots = 5;
    CVectorOverlayModel* GetVectorOverlay(std::int32_t number);
    // The slot's model when one was made, else null: for readers such as a window's paint,
    // which must not make one.
    CVectorOverlayModel* FindVectorOverlay(std::int32_t number) const;
    // The overlay of the measurements drawn over the analysis diagrams (the topography's height
    // profile), made on first request red, 3 pixels wide, with measurement labels, and kept by the
    // container; null when memory runs out. No reference is added for the caller.
    CVectorOverlayModel* GetMeasurementOverlay();

    // ---- pipes ----
    CImagePipe& GetImagePipe() { return m_imagePipe; }
    // A pure relay: its peer is the database pipe of the document that holds the container.
    CDatabasePipe& GetDatabasePipe() { return m_databasePipe; }

    // ---- other ----
    bool IsEmpty(bool report) const;
    std::int32_t GetWidestSampleType() const;
    ImageDimensions GetDimensions() const;
    bool GetMappingOfLine(std::string& name, std::int64_t channel, std::int64_t stack,
                          std::int64_t plane, std::uint64_t* offset, bool* paged) const;
    void SetDerivedChannel(std::int32_t slot, std::int32_t channel);
    bool IsDerivedChannel(std::int32_t channel) const;
    // The channel a slot names, -1 for none or for a slot outside 0 .. 3.
    std::int32_t GetDerivedChannel(std::int32_t slot) const;
    // How many of the derived-channel slots name a channel.
    std::int32_t CountDerivedChannels() const;
    // Counts the times the image was allocated anew or a scan started into it: readers that keep
    // values of an image tell a replaced image from a grown one by it.
    std::uint64_t GetImageReplacementCount() const { return m_imageReplacements.load(); }
    std::int32_t m_dataType = kDataAcquired;
    // Height units per source plane of a height map, 16.16 fixed point (65536 = 1.0).
    static constexpr std::int32_t kOneHeightPerPlane = 65536;
    std::int32_t m_heightsPerPlane = kOneHeightPerPlane;
    std::int32_t m_scanType = 0;
    std::int32_t m_cropEnabled = 1;
    std::int32_t m_reuseEnabled = 1;
    // Why the scan that filled the image left it dark, for its windows' status line. Set by the
    // scan's start, cleared when a laser lights the tracks at its end.
    DarkScan m_darkScan = DarkScan::No;

    // ---- pixel access ----
    // Enters the lock and returns the channel table; null, and no lock, without an image.
    ImageTable LockData(ImageDimensions* dimensions = nullptr);
    void UnlockData();
    // The table and dimensions as they are while the calling thread holds the lock (LockData),
    // read without a copy: how a kernel that took a table checks, line by line, that it still
    // holds.
    ImageTable LockedTable() const { return m_table; }
    const ImageDimensions& LockedDimensions() const { return m_dimensions; }
    bool WriteLine(std::int64_t channel, std::int64_t stack, std::int64_t plane, std::int64_t line,
                   std::int64_t count, std::int32_t sourceType, std::int64_t step,
                   const void* source);
    bool WriteLine(std::int64_t channel, std::int64_t stack, std::int64_t plane, std::int64_t line,
                   std::int64_t count, std::int32_t sourceType, const void* source) {
        return WriteLine(channel, stack, plane, line, count, sourceType, 1, source);
    }
    bool ReadLine(std::int64_t channel, std::int64_t stack, std::int64_t plane, std::int64_t line,
                  std::int64_t count, std::int32_t wantedType, void* destination);
    bool WritePlaneVector(std::int64_t channel, std::int64_t stack, std::int64_t count,
                          std::int32_t type, const void* source);
    bool ReadPlaneVector(std::int64_t channel, std::int64_t stack, std::int64_t count,
                         std::int32_t type, void* destination);
    // Starts, steps and counts per axis in the order x, y, z, t. The destination receives
    // x-fastest samples of `destinationType` (1 or 2).
    bool ExtractSubregion(std::int64_t channel, std::span<const std::int64_t, 4> start,
                          std::span<const std::int64_t, 4> step,
                          std::span<const std::int64_t, 4> count, std::int32_t destinationType,
                          void* destination);
    bool ClearPlane(std::int64_t channel, std::int64_t stack, std::int64_t plane);
    // Lets `fill` write a whole plane of samples of `type` in one run, under the image's lock,
    // as readers of uncompressed planes do. kNotContiguous, with nothing written or reported,
    // when the plane's lines do not follow one another in committed memory (paged images,
    // planes of a resized image) or the channel does not hold `type`: the caller then writes
    // line by line. kFailed when `fill` answered false.
    enum class PlaneFill { kFilled, kNotContiguous, kFailed };
    PlaneFill FillPlane(std::int64_t channel, std::int64_t stack, std::int64_t plane,
                        std::int32_t type,
                        const std::function<bool(std::byte* plane, std::size_t bytes)>& fill);
    bool GetPixelValue(std::uint32_t& value, std::int64_t channel, std::int64_t stack,
                       std::int64_t plane, std::int64_t line, std::int64_t sample);

    // A line of the image held locked; an unlocked window stays mapped for the next access.
    struct LineRef {
        std::byte* address = nullptr;
        CPagedFileMapping* paged = nullptr;
        std::int32_t window = 0;
        std::uint64_t bytes = 0;
    };
    enum class Locate { kFound, kBadIndex, kNoWindow };
    // Under the lock: locate a line of `table` (checked against `dimensions`); a paged line is
    // locked in a window of its own until ReleaseLine.
    static Locate LocateLine(ImageTable table, const ImageDimensions& dimensions,
                             std::int64_t channel, std::int64_t stack, std::int64_t plane,
                             std::int64_t line, bool writable, LineRef& out);
    static void ReleaseLine(LineRef& line);

protected:
    ~CImageContainer() override;

private:
    bool isPagedLocked() const;
    void freeImageLocked();
    void tellDisplayTableChannelCount();
    bool copyCentred(ImageTable target, const ImageDimensions& targetDimensions);
    template <class T>
    static void releaseLinked(T*& object) {
        if (object != nullptr)
            object->Release();
        object = nullptr;
    }

    mutable platform::CriticalSection m_lock;
    ImageDimensions m_dimensions; // guarded by m_lock
    ImageTable m_table = nullptr; // guarded by m_lock
    std::array<double, 3> m_voxel{1e-6, 1e-6, 1e-6};
    std::array<double, 3> m_origin{0, 0, 0};
    std::array<double, 4> m_displayFactors{1, 1, 1, 1}; // guarded by m_lock
    std::array<double, 3> m_scanAngles{0, 0, 0};
    double m_timeInterval = 0;
    std::array<double, 3> m_position{0, 0, 0};
    bool m_positionSet = false;
    std::atomic<std::uint64_t> m_imageReplacements{0};
    bool m_useDisk = false;
    std::atomic<std::int32_t> m_pins{0};
    std::string m_temporaryFolder;
    std::array<std::int32_t, kDerivedChannelSlots> m_derivedChannels{-1, -1, -1, -1};

    CChannelDisplayTable* m_displayTable = nullptr;
    CChannelDisplayTable* m_paletteTable = nullptr;
    CChannelColorTable* m_colorTable = nullptr;
    IContainerDisplay* m_display = nullptr; // UI thread
    std::shared_ptr<IContainerRecording> m_recording;
    std::unique_ptr<CTimeStampsAndEvents> m_timeStamps;
    std::array<platform::ComPtr<CVectorOverlayModel>, kOverlaySlots> m_overlays;
    platform::ComPtr<CVectorOverlayModel> m_measurementOverlay;
    ImagePipe m_imagePipe{*this};
    CDatabasePipe m_databasePipe;
};

} // namespace ostra
