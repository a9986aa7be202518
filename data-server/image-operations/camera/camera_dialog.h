// CCameraDialog: the model of the modeless "Camera" window, without the window: the acquisition
// settings its controls are bound to, the frame-grabber drivers and the chosen one, the chosen
// driver, camera and channel by name, the SIM values, and what every command and every changed
// value does to the driver. It keeps its nine values in the profile section "Camera" (read by
// LoadProfile, written when it goes). The window implements ICameraDialogControls to show what
// the model changes; tests implement it without a window.
//
// States: no grabber (first start with no offline instrument, or a stored driver name that no
// driver has) -> SelectDriver
// -> a current grabber (kept even when it failed to open). With no grabber every handler that
// needs one does nothing.
//
// Invariants:
//  1. The current grabber, when set, is one of the drivers (held by the drivers' reference).
//  2. Before a change of camera, channel, region size or binning a running grab is stopped.
//  3. The settings' camera and channel texts hold the names last given to SelectDriver.
#pragma once

#include <data-server/core/error_code.h>
#include <data-server/core/safe_string.h>
#include <data-server/image-operations/camera/camera_catalogue.h>
#include <data-server/image-operations/camera/camera_configuration.h>
#include <data-server/image-operations/camera/camera_dialog_layout.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

namespace CameraDialogError {
// "No frame grabber is chosen yet. ..."
inline constexpr ErrorCodeWord kNoFrameGrabberChosen = 0x150080D8;
// "The frame grabber \"%s\" is not offered here. ..."
inline constexpr ErrorCodeWord kFrameGrabberNotOffered = 0x150080D9;
} // namespace CameraDialogError

class CCameraDrivers;
class CFrameGrabber;
class ICameraGrabCommands;

// What the model asks of its window; every call may come while the window is being set up.
class ICameraDialogControls {
public:
    virtual ~ICameraDialogControls() = default;
    virtual void RefreshBinding(unsigned editId) = 0;
    virtual void SetBindingRange(unsigned editId, double minimum, double maximum) = 0;
    virtual void SetItemText(unsigned id, const std::string& text) = 0;
    virtual void SetCheck(unsigned id, bool checked) = 0;
    virtual void EnableItem(unsigned id, bool enabled) = 0;
    virtual void RedrawPreview() = 0;
    // Lays the rows out for the current grabber (LayoutForGrabber).
    virtual void LayoutForGrabber() = 0;
};

// One bound value: its variable, controls and the binding's numbers.
struct CameraBinding {
    double* doubleVariable = nullptr; // one of the two is set
    std::int32_t* longVariable = nullptr;
    unsigned edit = 0;
    unsigned slider = 0;
    unsigned spin = 0;
    double resolution = 1.0;
    double factor = 1.0;
    double minimum = 0.0;
    double maximum = 0.0;
    double smallStep = 1.0;
    double largeStep = 10.0;
};

// A caption of a frame-size preset button.
struct PresetCaption {
    unsigned id;
    std::string text;
};

class CCameraDialog final : public ICameraCatalogue {
public:
    // The values as the profile keeps them.
    struct ProfileKey {
        static constexpr const char* kFrameGrabber = "FrameGrabber";
        static constexpr const char* kCamera = "Camera";
        static constexpr const char* kChannel = "Channel";
        static constexpr const char* kInputGain = "IputGain";
        static constexpr const char* kAutoInputGain = "AutoIputGain";
        static constexpr const char* kSimMode = "SimMode";
        static constexpr const char* kSimStep = "SimStep";
        static constexpr const char* kSimOffset = "SimOffset";
        static constexpr const char* kSimLinearity = "SimLinearity";
    };

    // `commands` (not owned) runs the grabs; null: no grab and no settings reach a driver.
    // `offlineInstrument`: the simulated grabber is offered behind the board drivers.
    CCameraDialog(ICameraGrabCommands* commands, bool offlineInstrument);
    // Writes the nine profile values, closes the current grabber and releases the drivers.
    ~CCameraDialog() override;
    CCameraDialog(const CCameraDialog&) = delete;
    CCameraDialog& operator=(const CCameraDialog&) = delete;

    void SetControls(ICameraDialogControls* controls) { m_controls = controls; }
    // Ends a running grab and forgets the commands: the session that runs them is going.
    void DetachCommands();

    // Reads the nine values of the section "Camera" (defaults and ranges as the profile keeps
    // them) and writes them back.
    void LoadProfile();
    void SaveProfile();

    // --- Drivers ------------------------------------------------------------------------------
    // Makes the drivers once; false only when they cannot be made at all.
    bool CreateDrivers();
    std::int32_t GetDriverCount() const;
    // The first driver whose device name is `name` (exact); null when none.
    CFrameGrabber* FindDriver(const char* name) const;
    CFrameGrabber* CurrentGrabber() const { return m_grabber; }
    // Stops a grab, closes the current grabber, takes the driver of the frame grabber name
    // (on the offline instrument no name yet chooses the simulated grabber; no driver of that
    // name: said so, no grabber, false), opens it with the camera name and selects the channel;
    // the settings take both names. False when opening or the channel fails (the
    // driver stays the current grabber).
    bool SelectDriver();
    // Stops a grab and hands every setting to `grabber` in the driver's order: camera, channel
    // (a failure of either ends with false), exposure, offsets, sizes, binning both ways, levels,
    // colour balance, hue, saturation, contrast, brightness, gain, SIM values.
    bool ApplySettingsToGrabber(CFrameGrabber* grabber);
    // Fits the region to the sensor, sets the bindings' ranges from the driver, writes the
    // preset captions, settles the SIM mode with the driver and refreshes the values shown.
    bool SyncRangesFromGrabber(CFrameGrabber* grabber);
    // The course after Setup or Config: select, apply, sync, lay out, apply again, redraw.
    void Reconfigure();

    // ICameraCatalogue
    bool GetDriverName(std::int32_t index, CSafeString& name) override;
    bool GetCameraNameOf(const char* driver, std::int32_t index, CSafeString& name) override;
    bool GetChannelNameOf(const char* driver, const char* camera, std::int32_t index,
                          CSafeString& name) override;

    // --- Values and commands ------------------------------------------------------------------
    // The bindings of the window, in the order they are made.
    std::vector<CameraBinding> Bindings();
    // A bound value changed by the user: what it does to the driver and the other values.
    void OnBindingChanged(unsigned editId);
    // A button: the grab commands, the presets, "Auto" (with `checked`), the SIM mode radios.
    // False for ids it does not handle (Setup, Config, Close).
    bool OnCommand(unsigned id, bool checked);

    // Slider and spin positions of the exposure (step index) and values in units of its
    // resolution (0.0001 s); other ids map through unchanged.
    static bool IsExposureControl(unsigned id);
    double ExposurePositionToValue(double position) const;
    double ExposureValueToPosition(double value) const;

    // --- Region preview -----------------------------------------------------------------------
    // The region in `preview` for the current grabber and settings; none without a grabber.
    std::optional<LayoutRect> PreviewRegion(const LayoutRect& preview) const;
    // A press inside the region starts a drag (true: the window captures the mouse).
    bool BeginPreviewDrag(int x, int y, const LayoutRect& preview);
    // While dragging, moves the offsets by the pointer's travel; true when a drag is on.
    bool DragPreviewTo(int x, int y, const LayoutRect& preview);
    void EndPreviewDrag();
    bool IsDragging() const { return m_dragX > 0 && m_dragY > 0; }

    // --- Pure tables --------------------------------------------------------------------------
    // The largest power of two (from 1) not above either side.
    static std::int32_t LargestPowerOfTwo(std::int32_t width, std::int32_t height);
    static std::array<PresetCaption, 6> PresetCaptions(std::int32_t width, std::int32_t height);
    // The region size preset `id` gives for a sensor; false for another id.
    static bool PresetSize(unsigned id, std::int32_t width, std::int32_t height,
                           std::int32_t& sizeX, std::int32_t& sizeY);
    // The nearest step to `seconds` (a tie keeps the lower); 0 without steps.
    static std::int32_t NearestExposureStep(CFrameGrabber& grabber, double seconds);

    // --- State --------------------------------------------------------------------------------
    CCameraConfiguration& Settings() { return m_settings; }
    const CCameraConfiguration& Settings() const { return m_settings; }
    CSafeString& CameraName() { return m_cameraName; }
    CSafeString& FrameGrabberName() { return m_frameGrabberName; }
    CSafeString& ChannelName() { return m_channelName; }
    std::int32_t& SimStep() { return m_simStep; }
    std::int32_t& SimOffset() { return m_simOffset; }
    std::int32_t& SimLinearity() { return m_simLinearity; }
    ICameraGrabCommands* Commands() const { return m_commands; }

private:
    void stopGrab();
    // A first start on the offline instrument: the simulated grabber with its first camera and
    // channel becomes the choice. False only when the names cannot be kept.
    bool chooseSimulatedGrabber();
    void setSizeAndClampOffset(bool horizontal);
    void refresh(unsigned editId);
    void redrawPreview();
    void showSimMode();
    void enableGainControls();

    ICameraGrabCommands* m_commands;
    bool m_offlineInstrument;
    ICameraDialogControls* m_controls = nullptr;
    CCameraConfiguration m_settings;
    std::unique_ptr<CCameraDrivers> m_drivers;
    CFrameGrabber* m_grabber = nullptr; // one of the drivers, or null
    CSafeString m_cameraName;
    CSafeString m_frameGrabberName;
    CSafeString m_channelName;
    std::int32_t m_dragX = 0; // last pointer position of a drag; 0 when none
    std::int32_t m_dragY = 0;
    std::int32_t m_simStep = 4000;
    std::int32_t m_simOffset = 0;
    std::int32_t m_simLinearity = 0;
};

} // namespace ostra
