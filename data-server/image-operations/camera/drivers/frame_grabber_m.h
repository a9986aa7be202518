// CFrameGrabberM: the driver of the "Frame grabber M" video frame grabber over its outside
// library (frame_grabber_m_calls.h), bound at run time: six video standards, colour or monochrome,
// four input channels, 8-bit frames, region, binning, brightness, contrast, hue and saturation
// (colour), input gain with an automatic mode, and display levels it only keeps.
//
// Frames are grabbed into two buffer sets: a live series grabs into one while the camera channels'
// row tables point into the other (centred on the container's rows), so nothing is copied; a
// single frame, and a live frame the row tables cannot show, is copied centred. Replaced row
// tables are put back at the next CopyFrame, PrepareAcquisition, EndAcquisition (which copies the
// last frame into the container's own rows) and Close.
//
// Without the library (not in the program folder nor on the search path, or lacking an entry
// point) Open fails quietly and the settings are still kept.
// Thread safety: the settings arrive from the user-interface thread while the transfer thread
// grabs; every call into the library and all of the driver's own state is under m_lock.
#pragma once

#include <data-server/image-operations/camera/drivers/board_library_pair.h>
#include <data-server/image-operations/camera/drivers/frame_grabber_m_calls.h>
#include <data-server/image-operations/camera/drivers/row_table_replacement.h>
#include <data-server/image-operations/camera/frame_grabber_base.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

namespace ostra {

class CFrameGrabberM final : public CFrameGrabberBase {
public:
    static constexpr const char* kDeviceName = "Frame grabber M";
    static constexpr std::int32_t kChannels = 4;
    static constexpr const char* kDefaultFormat = "M_PAL_YC";

    CFrameGrabberM();

    // Where the libraries are looked for first; the program folder unless set.
    void SetLibraryFolder(std::filesystem::path folder);
    bool IsLoaded() const;
    // The bytes of each band of buffer set 0 or 1, for checks of where rows point.
    std::vector<std::pair<const std::byte*, const std::byte*>> BufferSetRanges(int set) const;

    bool Open(const char* cameraName) override;
    void Close() override;
    std::int32_t GetSensorWidth() override;
    std::int32_t GetSensorHeight() override;
    bool GetDeviceName(CSafeString& name) override;
    bool SelectChannel(const char* name) override;
    std::int32_t GetBitsPerPixel() override { return 8; }
    std::int32_t IsColour() override;

    void SetOffsetX(std::int32_t offset) override;
    void SetOffsetY(std::int32_t offset) override;
    void SetSizeX(std::int32_t size) override;
    void SetSizeY(std::int32_t size) override;

    std::int32_t GetMinLevel() override;
    void SetMinLevel(std::int32_t level) override;
    std::int32_t GetMaxLevel() override;
    void SetMaxLevel(std::int32_t level) override;
    double GetHue() override;
    bool SetHue(double value) override;
    double GetSaturation() override;
    bool SetSaturation(double value) override;
    void SetBrightness(double value) override;
    void SetContrast(double value) override;
    double GetInputGain() override;
    void SetInputGain(double value) override;
    std::int32_t GetAutoInputGain() override;
    void SetAutoInputGain(std::int32_t on) override;

    bool HasHueSaturation() override { return IsColour() != 0; }
    bool HasInputGain() override { return true; }
    bool HasAutoInputGain() override { return true; }

    bool GrabSingle(CWorkerThread* stop) override;
    bool GrabNext(CWorkerThread* stop) override;
    bool CopyFrame(CImageContainer* container, bool live) override;
    bool PrepareAcquisition(CImageContainer* container, bool continuous) override;
    bool EndAcquisition(CWorkerThread* stop, CImageContainer* container, bool continuous) override;

protected:
    ~CFrameGrabberM() override;
    std::span<const CameraListRow> CameraRows() const override;
    std::int32_t ChannelCount() const override { return kChannels; }

private:
    using Id = GrabberMCalls::Id;
    // One grab buffer with its children, shaped for a container of containerSamples x
    // containerRows.
    struct BufferSet {
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t containerSamples = 0;
        std::int32_t containerRows = 0;
        bool colour = false;
        Id buffer = 0;
        Id child2d = 0;
        std::array<Id, 3> bands{};
        std::array<const std::byte*, 3> host{};
        std::array<std::size_t, 3> pitch{};
        // Per band, one address per container row (0 where the frame does not reach); empty
        // when the frame is narrower than the container's rows and must be copied.
        std::array<std::vector<TableWord>, 3> rows;
        std::int32_t BandCount() const { return colour ? 3 : 1; }
    };

    template <class Function>
    Function entry(GrabberMCalls::Entry index) const {
        return reinterpret_cast<Function>(m_entries[static_cast<std::size_t>(index)]);
    }
    bool loadLocked();
    void unloadLocked();
    bool configureDigitizerLocked();
    void freeDigitizerLocked();
    void freeSetLocked(BufferSet& set);
    bool setUpBufferSetLocked(BufferSet& set, std::int32_t width, std::int32_t height,
                              std::int32_t containerSamples, std::int32_t containerRows,
                              bool colour);
    void sendRegionLocked(bool x);
    void sendAdjustmentsLocked();
    void sendGainLocked();
    void controlLocked(Id control, double value);
    void referenceLocked(Id reference, double adjustment);
    bool colourLocked() const { return m_bandValue > 1; }
    bool deliverLocked(CImageContainer& container, bool live);

    mutable std::mutex m_lock;
    CBoardLibraryPair m_libraries;                             // guarded by m_lock
    std::array<void*, GrabberMCalls::kEntryCount> m_entries{}; // guarded by m_lock
    std::array<void*, 1> m_systemEntry{};                      // guarded by m_lock
    std::filesystem::path m_libraryFolder;                     // guarded by m_lock
    Id m_application = 0;                                      // guarded by m_lock
    Id m_system = 0;                                           // guarded by m_lock
    Id m_digitizer = 0;                                        // guarded by m_lock
    std::array<BufferSet, 2> m_sets;                           // guarded by m_lock
    bool m_lineTableMode = false;                              // guarded by m_lock
    CSafeString m_currentFormat;                               // guarded by m_lock
    std::int32_t m_channel = 0;                                // guarded by m_lock
    std::int32_t m_currentChannel = 0;                         // guarded by m_lock
    Id m_bandValue = 0;                                        // guarded by m_lock
    std::int32_t m_bufferIndex = 0;                            // guarded by m_lock
    std::int32_t m_grabCount = 0;                              // guarded by m_lock
    CRowTableReplacement m_replacement;                        // guarded by m_lock
    std::int32_t m_minLevel = 0;                               // guarded by m_lock
    std::int32_t m_maxLevel = 255;                             // guarded by m_lock
    double m_hue = 0.5;                                        // guarded by m_lock
    double m_saturation = 0.5;                                 // guarded by m_lock
    double m_inputGain = 0.5;                                  // guarded by m_lock
    bool m_autoInputGain = true;                               // guarded by m_lock
};

} // namespace ostra
