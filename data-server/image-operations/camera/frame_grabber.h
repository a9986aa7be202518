// CFrameGrabber: the driver interface between the camera window, the frame transfer thread and
// the frame-grabber drivers. A driver describes its cameras and channels, keeps the acquisition
// settings (region, binning, exposure, adjustments, levels), grabs frames into its own buffers
// and delivers them into the camera channels of an image container.
//
// Conventions of every driver:
//   - Lengths are sensor pixels; GetSizeX/GetSizeY give the region before binning, a grabbed
//     frame is size / binning pixels each way (integer division).
//   - Offsets move the region's centre from the sensor's centre: the left edge is
//     (W - S) / 2 + offset, the range -((W - S) / 2) .. W - (W - S) / 2 - S (the same for Y).
//   - Adjustments are 0 .. 1 (what is not >= 0, NaN included, becomes 0); levels are 0 .. 255;
//     exposure times are seconds.
//   - Channel names read "Channel n", n from 1.
// Calling order: construction (count 1), the name queries, Open, settings at any time, then on
// the transfer thread PrepareAcquisition, GrabSingle + CopyFrame or GrabNext repeatedly (each from
// the second on followed by CopyFrame of the frame before), AbortGrab on a stop, EndAcquisition;
// finally Close and Release. Settings may arrive from the user-interface thread while a series
// runs: they take effect for a later frame and never tear a frame being delivered.
#pragma once

#include <atomic>
#include <cstdint>

namespace ostra {

class CImageContainer;
class CSafeString;
class CWorkerThread;

class CFrameGrabber {
public:
    CFrameGrabber() = default;
    CFrameGrabber(const CFrameGrabber&) = delete;
    CFrameGrabber& operator=(const CFrameGrabber&) = delete;

    virtual bool Open(const char* cameraName) = 0;
    virtual void Close() = 0;
    virtual std::int32_t GetSensorWidth() = 0;
    virtual std::int32_t GetSensorHeight() = 0;
    virtual std::int32_t GetCameraCount() = 0;
    virtual bool GetDeviceName(CSafeString& name) = 0;
    virtual bool GetCameraName(std::int32_t index, CSafeString& name) = 0;
    virtual bool GetChannelName(std::int32_t index, const char* cameraName, CSafeString& name) = 0;
    virtual bool SelectCamera(const char* name) = 0;
    virtual bool SelectChannel(const char* name) = 0;
    virtual std::int32_t GetBitsPerPixel() = 0;
    virtual std::int32_t IsColour() = 0;
    virtual std::int32_t GetExposureStepCount() = 0;
    virtual double GetExposureStep(std::int32_t index) = 0;
    virtual void SetExposureTime(double seconds) = 0;

    virtual std::int32_t GetOffsetXMin() = 0;
    virtual std::int32_t GetOffsetXMax() = 0;
    virtual std::int32_t GetOffsetYMin() = 0;
    virtual std::int32_t GetOffsetYMax() = 0;
    virtual std::int32_t GetOffsetX() = 0;
    virtual void SetOffsetX(std::int32_t offset) = 0;
    virtual std::int32_t GetOffsetY() = 0;
    virtual void SetOffsetY(std::int32_t offset) = 0;
    virtual std::int32_t GetSizeX() = 0;
    virtual void SetSizeX(std::int32_t size) = 0;
    virtual std::int32_t GetSizeY() = 0;
    virtual void SetSizeY(std::int32_t size) = 0;
    virtual std::int32_t GetBinningX() = 0;
    virtual void SetBinningX(std::int32_t binning) = 0;
    virtual std::int32_t GetBinningY() = 0;
    virtual void SetBinningY(std::int32_t binning) = 0;

    virtual std::int32_t GetMinLevel() = 0;
    virtual void SetMinLevel(std::int32_t level) = 0;
    virtual std::int32_t GetMaxLevel() = 0;
    virtual void SetMaxLevel(std::int32_t level) = 0;
    virtual double GetRedContrast() = 0;
    virtual void SetRedContrast(double value) = 0;
    virtual double GetRedBrightness() = 0;
    virtual void SetRedBrightness(double value) = 0;
    virtual double GetGreenContrast() = 0;
    virtual void SetGreenContrast(double value) = 0;
    virtual double GetGreenBrightness() = 0;
    virtual void SetGreenBrightness(double value) = 0;
    virtual double GetBlueContrast() = 0;
    virtual void SetBlueContrast(double value) = 0;
    virtual double GetBlueBrightness() = 0;
    virtual void SetBlueBrightness(double value) = 0;
    virtual double GetHue() = 0;
    virtual bool SetHue(double value) = 0;
    virtual double GetSaturation() = 0;
    virtual bool SetSaturation(double value) = 0;
    virtual double GetContrast() = 0;
    virtual void SetContrast(double value) = 0;
    virtual double GetBrightness() = 0;
    virtual void SetBrightness(double value) = 0;
    virtual double GetInputGain() = 0;
    virtual void SetInputGain(double value) = 0;
    virtual std::int32_t GetAutoInputGain() = 0;
    virtual void SetAutoInputGain(std::int32_t on) = 0;

    // Grabs one frame into the first buffer; false when it fails or `stop` asks to stop.
    virtual bool GrabSingle(CWorkerThread* stop) = 0;
    // Waits for the frame being grabbed, then starts the next one into the other buffer.
    virtual bool GrabNext(CWorkerThread* stop) = 0;
    // Delivers the last completed frame into the container's camera channels: by pointing their
    // line tables into the driver's buffer when `live`, by copying the pixels otherwise.
    virtual bool CopyFrame(CImageContainer* container, bool live) = 0;
    virtual void AbortGrab() = 0;
    virtual double GetPixelWidth() = 0;
    virtual double GetPixelHeight() = 0;

    virtual bool HasBrightnessContrast() = 0;
    virtual bool HasColourBalance() = 0;
    virtual bool HasHueSaturation() = 0;
    virtual bool HasLevels() = 0;
    virtual bool HasBinning() = 0;
    virtual bool HasInputGain() = 0;
    virtual bool HasAutoInputGain() = 0;

    // Buffers for the binned frame and the board brought to the settings; false without them.
    virtual bool PrepareAcquisition(CImageContainer* container, bool continuous) = 0;
    // Ends a series; after a live one the container gets its own copy of the last frame and no
    // line of it points into the driver's buffers any more.
    virtual bool EndAcquisition(CWorkerThread* stop, CImageContainer* container,
                                bool continuous) = 0;

    virtual bool HasSim() = 0;
    virtual void SetSimMode(std::int32_t mode) = 0;
    virtual std::int32_t GetSimMode() = 0;
    virtual void SetSimOffset(std::int32_t position) = 0;
    virtual void SetSimLinearity(std::int32_t correction) = 0;
    virtual void SetSimStep(std::int32_t step) = 0;

    // Drops one reference; at zero the object deletes itself. Returns the count left.
    std::int32_t AddRef();
    std::int32_t Release();
    std::int32_t GetReferenceCount() const { return m_references.load(); }

protected:
    virtual ~CFrameGrabber() = default;

private:
    std::atomic<std::int32_t> m_references{1};
};

} // namespace ostra
