// The camera window's model: drivers, settings, commands and the region preview.
#include <data-server/image-operations/camera/camera_dialog.h>

#include <data-server/core/error_report.h>
#include <data-server/core/profile.h>
#include <data-server/image-operations/camera/camera_dialog_controls.h>
#include <data-server/image-operations/camera/camera_drivers.h>
#include <data-server/image-operations/camera/camera_grab_commands.h>
#include <data-server/image-operations/camera/camera_region_preview.h>
#include <data-server/image-operations/camera/frame_grabber.h>
#include <data-server/image-operations/camera/simulated_frame_grabber.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

namespace ostra {

namespace C = CameraControl;

namespace {

// Exposure values of the slider mapping are in units of the binding's resolution.
constexpr double kExposureResolution = 0.0001;

std::string SizeCaption(std::int32_t x, std::int32_t y) {
    // The buffer is ample: two numbers of at most 11 characters, the separator and the zero byte
    // need 26.
    char text[48];
    std::snprintf(text, sizeof text, "%ld x %ld", static_cast<long>(x), static_cast<long>(y));
    return text;
}

bool AssignName(CSafeString& to, const CSafeString& from) {
    return to.Assign(from.View());
}

} // namespace

CCameraDialog::CCameraDialog(ICameraGrabCommands* commands, bool offlineInstrument)
    : m_commands(commands), m_offlineInstrument(offlineInstrument) {}

// The order matters: m_grabber points to a driver that m_drivers owns, so the series is stopped,
// the grabber closed and the pointer cleared before the drivers are destroyed.
CCameraDialog::~CCameraDialog() {
    SaveProfile();
    // A live series must not outlive the driver it reads from.
    stopGrab();
    if (m_grabber != nullptr)
        m_grabber->Close();
    m_grabber = nullptr;
    m_drivers.reset();
}

void CCameraDialog::DetachCommands() {
    // Stopping comes first, because stopGrab does nothing once m_commands is null. From then on
    // changed values stay in the settings and no longer reach the grabber.
    stopGrab();
    m_commands = nullptr;
}

void CCameraDialog::LoadProfile() {
    const char* s = kCameraProfileSection;
    (void)GetProfileStringValue(m_frameGrabberName, s, ProfileKey::kFrameGrabber, "");
    (void)GetProfileStringValue(m_cameraName, s, ProfileKey::kCamera, "");
    (void)GetProfileStringValue(m_channelName, s, ProfileKey::kChannel, "");
    // The three numbers are the default and the range. The ranges of the gain and of the sim step,
    // offset and linearity are repeated in Bindings(), so both places must change together.
    m_settings.InputGain = GetProfileDouble(s, ProfileKey::kInputGain, 0.5, 0.0, 1.0);
    m_settings.AutoInputGain = GetProfileLong(s, ProfileKey::kAutoInputGain, 0, 0, 1);
    m_settings.SimMode = GetProfileLong(s, ProfileKey::kSimMode, 0, 0, 2);
    m_simStep = GetProfileLong(s, ProfileKey::kSimStep, 4000, 0, 10000);
    m_simOffset = GetProfileLong(s, ProfileKey::kSimOffset, 0, -10000, 10000);
    m_simLinearity = GetProfileLong(s, ProfileKey::kSimLinearity, 0, -2000, 2000);
}

// Stores the same nine values that LoadProfile reads. Exposure, region, levels and colour are not
// among them; those are kept through named configurations.
void CCameraDialog::SaveProfile() {
    const char* s = kCameraProfileSection;
    (void)WriteProfileStringValue(s, ProfileKey::kFrameGrabber, m_frameGrabberName.GetString());
    (void)WriteProfileStringValue(s, ProfileKey::kCamera, m_cameraName.GetString());
    (void)WriteProfileStringValue(s, ProfileKey::kChannel, m_channelName.GetString());
    (void)WriteProfileDouble(s, ProfileKey::kInputGain, m_settings.InputGain, 2);
    (void)WriteProfileLong(s, ProfileKey::kAutoInputGain, m_settings.AutoInputGain);
    (void)WriteProfileLong(s, ProfileKey::kSimMode, m_settings.SimMode);
    (void)WriteProfileLong(s, ProfileKey::kSimStep, m_simStep);
    (void)WriteProfileLong(s, ProfileKey::kSimOffset, m_simOffset);
    (void)WriteProfileLong(s, ProfileKey::kSimLinearity, m_simLinearity);
}

// --- Drivers ----------------------------------------------------------------------------------

bool CCameraDialog::CreateDrivers() {
    // An existing set is kept on later calls, so m_grabber stays valid. If the allocation fails,
    // the pointer stays null and the answer is false.
    if (!m_drivers)
        m_drivers.reset(new (std::nothrow) CCameraDrivers(m_offlineInstrument));
    return m_drivers != nullptr;
}

std::int32_t CCameraDialog::GetDriverCount() const {
    // Until CreateDrivers has succeeded the count is 0 and FindDriver finds nothing, so callers
    // need no check of their own.
    return m_drivers ? m_drivers->GetDriverCount() : 0;
}

CFrameGrabber* CCameraDialog::FindDriver(const char* name) const {
    return m_drivers ? m_drivers->FindDriver(name) : nullptr;
}

// Stops the series and closes the previous grabber before looking for the next one. When the name
// is not found m_grabber ends up null, which the other methods take as "no grabber".
bool CCameraDialog::SelectDriver() {
    stopGrab();
    if (m_grabber != nullptr)
        m_grabber->Close();
    // Only an offline instrument with no name chosen falls back to the simulated grabber. The
    // helper fails only when a name can't be stored, hence the memory report.
    if (m_frameGrabberName.IsEmpty() && m_offlineInstrument && !chooseSimulatedGrabber())
        return ReportLowMemory();
    m_grabber = FindDriver(m_frameGrabberName.GetString());
    if (m_grabber == nullptr) {
        if (m_frameGrabberName.IsEmpty())
            (void)ReportUserInputError(CameraDialogError::kNoFrameGrabberChosen);
        else
            (void)ReportUserInputError(CameraDialogError::kFrameGrabberNotOffered,
                                       m_frameGrabberName.GetString());
        return false;
    }
    // The three steps all run, whatever the earlier ones gave. A camera that fails to open
    // therefore still leaves the grabber selected and its names in the settings, and only the
    // result says that something failed.
    const bool opened = m_grabber->Open(m_cameraName.GetString());
    const bool channel = m_grabber->SelectChannel(m_channelName.GetString());
    // ApplySettingsToGrabber selects the camera and channel by these two settings, so they must
    // follow the chosen names.
    const bool named = AssignName(m_settings.ConfigurationCamera, m_cameraName) &&
                       AssignName(m_settings.ConfigurationChannel, m_channelName);
    return opened && channel && named;
}

bool CCameraDialog::chooseSimulatedGrabber() {
    CFrameGrabber* simulated = FindDriver(CSimulatedFrameGrabber::kDeviceName);
    if (simulated == nullptr)
        return true; // nothing to choose: said as no choice
    // Takes the first camera and its first channel. If the driver offers none, the names stay
    // empty.
    CSafeString camera;
    CSafeString channel;
    (void)simulated->GetCameraName(0, camera);
    (void)simulated->GetChannelName(0, camera.GetString(), channel);
    return m_frameGrabberName.Assign(CSimulatedFrameGrabber::kDeviceName) &&
           AssignName(m_cameraName, camera) && AssignName(m_channelName, channel);
}

// Pushes all settings to the grabber. Camera and channel are selected first, and a failure there
// returns before any value has been set.
bool CCameraDialog::ApplySettingsToGrabber(CFrameGrabber* g) {
    if (m_commands == nullptr || g == nullptr)
        return false;
    stopGrab();
    const CCameraConfiguration& s = m_settings;
    if (!g->SelectCamera(s.ConfigurationCamera.GetString()))
        return false;
    if (!g->SelectChannel(s.ConfigurationChannel.GetString()))
        return false;
    g->SetExposureTime(s.ExposureTime);
    g->SetOffsetX(s.OffsetX);
    g->SetOffsetY(s.OffsetY);
    g->SetSizeX(s.FrameSizeX);
    g->SetSizeY(s.FrameSizeY);
    // One binning value serves both axes.
    g->SetBinningX(s.Binning);
    g->SetBinningY(s.Binning);
    // The levels are kept as doubles but the grabber takes whole numbers, so a fraction is cut
    // off.
    g->SetMinLevel(static_cast<std::int32_t>(s.MinimumLevel));
    g->SetMaxLevel(static_cast<std::int32_t>(s.MaximumLevel));
    g->SetRedContrast(s.RContrast);
    g->SetRedBrightness(s.RBrightness);
    g->SetGreenContrast(s.GContrast);
    g->SetGreenBrightness(s.GBrightness);
    g->SetBlueContrast(s.BContrast);
    g->SetBlueBrightness(s.BBrightness);
    (void)g->SetHue(s.Hue);
    (void)g->SetSaturation(s.Saturation);
    g->SetContrast(s.Contrast);
    g->SetBrightness(s.Brightness);
    g->SetAutoInputGain(s.AutoInputGain);
    g->SetInputGain(s.InputGain);
    g->SetSimMode(s.SimMode);
    g->SetSimOffset(m_simOffset);
    g->SetSimLinearity(m_simLinearity);
    g->SetSimStep(m_simStep);
    return true;
}

bool CCameraDialog::SyncRangesFromGrabber(CFrameGrabber* g) {
    if (g == nullptr)
        return false;
    CCameraConfiguration& s = m_settings;
    const std::int32_t w = g->GetSensorWidth();
    const std::int32_t h = g->GetSensorHeight();
    // A driver that did not open has no sensor yet: the region and its ranges stay as they are
    // rather than collapse to nothing.
    const bool sensor = w > 0 && h > 0;
    if (sensor) {
        const auto fit = [](std::int32_t sensorSide, std::int32_t& size, std::int32_t& offset) {
            // For a sensor side of 2048, size 1024 at offset 1500 moves back to offset 1024. Size
            // 4096 can't fit at any offset, so it shrinks to 2048 at offset 0.
            if (size + offset > sensorSide) {
                offset = sensorSide - size;
                if (offset < 0) {
                    size = sensorSide;
                    offset = 0;
                }
            }
        };
        fit(w, s.FrameSizeX, s.OffsetX);
        fit(h, s.FrameSizeY, s.OffsetY);
    }
    const std::int32_t steps = g->GetExposureStepCount();
    // The last step of the table is taken as the longest exposure; an empty table gives 0 instead
    // of asking for step -1.
    const double longest = steps > 0 ? g->GetExposureStep(steps - 1) : 0.0;
    // The clamp keeps the shift defined and the highest level between 1 and 65535, for example
    // 4095 for 12 bits.
    const std::int32_t bits = std::clamp(g->GetBitsPerPixel(), 1, 16);
    const double top = static_cast<double>((1 << bits) - 1);
    if (m_controls != nullptr) {
        if (sensor) {
            m_controls->SetBindingRange(C::kSizeXEdit, 1, w);
            m_controls->SetBindingRange(C::kSizeYEdit, 1, h);
        }
        m_controls->SetBindingRange(C::kOffsetXEdit, g->GetOffsetXMin(), g->GetOffsetXMax());
        m_controls->SetBindingRange(C::kOffsetYEdit, g->GetOffsetYMin(), g->GetOffsetYMax());
        m_controls->SetBindingRange(C::kExposureEdit, 0, longest);
        m_controls->SetBindingRange(C::kMinLevelEdit, 0, top);
        m_controls->SetBindingRange(C::kMaxLevelEdit, 0, top);
        if (sensor)
            for (const PresetCaption& caption : PresetCaptions(w, h))
                m_controls->SetItemText(caption.id, caption.text);
    }
    // The mode is set and read back, so the settings and the buttons show what the grabber
    // accepted and not what was asked for.
    g->SetSimMode(s.SimMode);
    s.SimMode = g->GetSimMode();
    showSimMode();
    for (unsigned id :
         {C::kExposureEdit, C::kBrightnessEdit, C::kContrastEdit, C::kHueEdit, C::kSaturationEdit,
          C::kInputGainEdit, C::kRedBrightnessEdit, C::kRedContrastEdit, C::kMinLevelEdit,
          C::kMaxLevelEdit, C::kSizeXEdit, C::kSizeYEdit, C::kOffsetXEdit, C::kOffsetYEdit,
          C::kBinningEdit, C::kSimStepEdit, C::kSimOffsetEdit, C::kSimLinearityEdit})
        refresh(id);
    return true;
}

// The settings are applied twice on purpose: syncing may shrink or move the region to fit the
// sensor, and the second pass hands the corrected values to the grabber. The results are ignored
// because the helpers return early without a grabber, and the layout and preview must be brought
// up to date even when no driver was selected.
void CCameraDialog::Reconfigure() {
    (void)SelectDriver();
    (void)ApplySettingsToGrabber(m_grabber);
    (void)SyncRangesFromGrabber(m_grabber);
    if (m_controls != nullptr)
        m_controls->LayoutForGrabber();
    (void)ApplySettingsToGrabber(m_grabber);
    redrawPreview();
}

bool CCameraDialog::GetDriverName(std::int32_t index, CSafeString& name) {
    return m_drivers && m_drivers->GetDriverName(name, index);
}

bool CCameraDialog::GetCameraNameOf(const char* driver, std::int32_t index, CSafeString& name) {
    // Looks the driver up by name instead of using m_grabber, so the cameras of a driver that is
    // not selected can be listed too.
    CFrameGrabber* g = FindDriver(driver);
    return g != nullptr && g->GetCameraName(index, name);
}

bool CCameraDialog::GetChannelNameOf(const char* driver, const char* camera, std::int32_t index,
                                     CSafeString& name) {
    CFrameGrabber* g = FindDriver(driver);
    return g != nullptr && g->GetChannelName(index, camera, name);
}

// --- Values and commands ------------------------------------------------------------------------

std::vector<CameraBinding> CCameraDialog::Bindings() {
    // The bindings hold pointers into m_settings and the sim members, so they must not outlive
    // this object. Assigning new settings in place keeps them valid.
    CCameraConfiguration& s = m_settings;
    namespace R = CameraRow;
    // Of the two leading pointers exactly one is set: the double fields use the first, the whole
    // numbers the second.
    const auto adjustment = [](double* v, const CameraValueRow& row) {
        return CameraBinding{v,   nullptr, row.edit, row.slider, row.spin, 0.01,
                             100, 0,       1.0,      0.01,       0.1};
    };
    const auto level = [](double* v, const CameraValueRow& row) {
        return CameraBinding{v,   nullptr, row.edit, row.slider, row.spin, 1.0,
                             1.0, 0,       65535.0,  1.0,        10.0};
    };
    const auto whole = [](std::int32_t* v, const CameraValueRow& row, double lo, double hi) {
        return CameraBinding{nullptr, v,  row.edit, row.slider, row.spin, 1.0,
                             1.0,     lo, hi,       1.0,        10.0};
    };
    // These are starting limits. SyncRangesFromGrabber later replaces those of exposure, levels,
    // size and offset with the grabber's own, while binning and the sim values keep the ones given
    // here.
    return {
        CameraBinding{&s.ExposureTime, nullptr, R::kExposure.edit, R::kExposure.slider,
                      R::kExposure.spin, kExposureResolution, 1.0, 0, 60.0, 0.001, 0.1},
        adjustment(&s.InputGain, R::kInputGain),
        adjustment(&s.Brightness, R::kBrightness),
        adjustment(&s.Contrast, R::kContrast),
        adjustment(&s.Hue, R::kHue),
        adjustment(&s.Saturation, R::kSaturation),
        adjustment(&s.RBrightness, R::kRedBrightness),
        adjustment(&s.RContrast, R::kRedContrast),
        adjustment(&s.GBrightness, R::kGreenBrightness),
        adjustment(&s.GContrast, R::kGreenContrast),
        adjustment(&s.BBrightness, R::kBlueBrightness),
        adjustment(&s.BContrast, R::kBlueContrast),
        level(&s.MinimumLevel, R::kMinLevel),
        level(&s.MaximumLevel, R::kMaxLevel),
        whole(&s.FrameSizeX, R::kSizeX, 1.0, 4096.0),
        whole(&s.FrameSizeY, R::kSizeY, 1.0, 4096.0),
        whole(&s.OffsetX, R::kOffsetX, -4096.0, 4096.0),
        whole(&s.OffsetY, R::kOffsetY, -4096.0, 4096.0),
        whole(&s.Binning, R::kBinning, 1.0, 16.0),
        whole(&m_simStep, R::kSimStep, 0, 10000.0),
        whole(&m_simOffset, R::kSimOffset, -10000.0, 10000.0),
        whole(&m_simLinearity, R::kSimLinearity, -2000.0, 2000.0),
    };
}

// Called after the new value is already in the settings; this only passes it on. Without commands
// or a grabber it does nothing, and the value reaches the grabber with the next
// ApplySettingsToGrabber.
void CCameraDialog::OnBindingChanged(unsigned editId) {
    if (m_commands == nullptr || m_grabber == nullptr)
        return;
    CFrameGrabber& g = *m_grabber;
    CCameraConfiguration& s = m_settings;
    switch (editId) {
    case C::kExposureEdit:
        g.SetExposureTime(s.ExposureTime);
        break;
    case C::kMinLevelEdit:
    case C::kMaxLevelEdit: {
        const bool minimumMoved = editId == C::kMinLevelEdit;
        // The level just moved wins and pushes the other along: with a maximum of 500, raising the
        // minimum to 900 makes both 900.
        if (s.MinimumLevel > s.MaximumLevel) {
            if (minimumMoved)
                s.MaximumLevel = s.MinimumLevel;
            else
                s.MinimumLevel = s.MaximumLevel;
        }
        g.SetMinLevel(static_cast<std::int32_t>(s.MinimumLevel));
        g.SetMaxLevel(static_cast<std::int32_t>(s.MaximumLevel));
        // Only the other level's controls need a refresh, since the edited one already shows its
        // value.
        refresh(minimumMoved ? C::kMaxLevelEdit : C::kMinLevelEdit);
        redrawPreview();
        break;
    }
    case C::kSizeXEdit:
        setSizeAndClampOffset(true);
        break;
    case C::kSizeYEdit:
        setSizeAndClampOffset(false);
        break;
    case C::kOffsetXEdit:
        g.SetOffsetX(s.OffsetX);
        redrawPreview();
        break;
    case C::kOffsetYEdit:
        g.SetOffsetY(s.OffsetY);
        redrawPreview();
        break;
    case C::kBinningEdit:
        // Binning and size changes stop a running series first, while offsets, levels and colour
        // are changed without stopping it.
        stopGrab();
        g.SetBinningX(s.Binning);
        g.SetBinningY(s.Binning);
        break;
    case C::kInputGainEdit:
        g.SetInputGain(s.InputGain);
        break;
    case C::kBrightnessEdit:
        g.SetBrightness(s.Brightness);
        break;
    case C::kContrastEdit:
        g.SetContrast(s.Contrast);
        break;
    case C::kHueEdit:
        (void)g.SetHue(s.Hue);
        break;
    case C::kSaturationEdit:
        (void)g.SetSaturation(s.Saturation);
        break;
    case C::kRedBrightnessEdit:
        g.SetRedBrightness(s.RBrightness);
        break;
    case C::kRedContrastEdit:
        g.SetRedContrast(s.RContrast);
        break;
    case C::kGreenBrightnessEdit:
        g.SetGreenBrightness(s.GBrightness);
        break;
    case C::kGreenContrastEdit:
        g.SetGreenContrast(s.GContrast);
        break;
    case C::kBlueBrightnessEdit:
        g.SetBlueBrightness(s.BBrightness);
        break;
    case C::kBlueContrastEdit:
        g.SetBlueContrast(s.BContrast);
        break;
    case C::kSimStepEdit:
        g.SetSimStep(m_simStep);
        break;
    case C::kSimOffsetEdit:
        g.SetSimOffset(m_simOffset);
        break;
    case C::kSimLinearityEdit:
        g.SetSimLinearity(m_simLinearity);
        break;
    default:
        break;
    }
}

// Expects m_grabber to be set, which OnBindingChanged has checked.
void CCameraDialog::setSizeAndClampOffset(bool horizontal) {
    CFrameGrabber& g = *m_grabber;
    CCameraConfiguration& s = m_settings;
    stopGrab();
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t* offset = nullptr;
    unsigned offsetEdit = 0;
    if (horizontal) {
        // The size must be set before the limits are read, because the room left for the offset
        // depends on it.
        g.SetSizeX(s.FrameSizeX);
        minimum = g.GetOffsetXMin();
        maximum = g.GetOffsetXMax();
        offset = &s.OffsetX;
        offsetEdit = C::kOffsetXEdit;
    } else {
        g.SetSizeY(s.FrameSizeY);
        minimum = g.GetOffsetYMin();
        maximum = g.GetOffsetYMax();
        offset = &s.OffsetY;
        offsetEdit = C::kOffsetYEdit;
    }
    // std::clamp is undefined when the lower limit is above the upper one, so the offset is left
    // alone then. With limits 0 and 1024, an offset of 1500 becomes 1024.
    if (minimum <= maximum)
        *offset = std::clamp(*offset, minimum, maximum);
    if (m_controls != nullptr)
        m_controls->SetBindingRange(offsetEdit, minimum, maximum);
    if (horizontal)
        g.SetOffsetX(*offset);
    else
        g.SetOffsetY(*offset);
    refresh(offsetEdit);
    redrawPreview();
}

// True means the id belongs to this window, even if nothing could be done for lack of a grabber or
// commands; false leaves the id to the caller.
bool CCameraDialog::OnCommand(unsigned id, bool checked) {
    switch (id) {
    case C::kSingle:
        if (m_commands != nullptr && m_grabber != nullptr)
            (void)m_commands->GrabSingle(m_grabber);
        return true;
    case C::kContinuous:
        if (m_commands != nullptr && m_grabber != nullptr)
            (void)m_commands->GrabContinuous(m_grabber);
        return true;
    case C::kStop:
        stopGrab();
        return true;
    case C::kNew:
    case C::kExposeDark:
    case C::kExposeWhite:
        return true;
    case C::kAutoInputGain:
        // The choice is stored even if this grabber has no automatic gain, so it is still there
        // for one that does.
        m_settings.AutoInputGain = checked ? 1 : 0;
        if (m_grabber != nullptr && m_grabber->HasAutoInputGain()) {
            enableGainControls();
            m_grabber->SetAutoInputGain(m_settings.AutoInputGain);
        }
        return true;
    case C::kModeNormal:
    case C::kModeSim:
    case C::kModeSimIntensity:
        // Relies on the three mode ids being consecutive and in this order, which gives 0, 1 and
        // 2. showSimMode makes the same calculation.
        m_settings.SimMode = static_cast<std::int32_t>(id - C::kModeNormal);
        if (m_grabber != nullptr)
            m_grabber->SetSimMode(m_settings.SimMode);
        return true;
    default:
        break;
    }
    if (std::find(kFrameSizePresets.begin(), kFrameSizePresets.end(), id) ==
        kFrameSizePresets.end())
        return false;
    if (m_grabber == nullptr)
        return true;
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Dividing can give 0, for example a quarter of a power of 2, and a sensor side can be 0 as
    // well. Such a size must not reach the settings.
    if (!PresetSize(id, m_grabber->GetSensorWidth(), m_grabber->GetSensorHeight(), x, y) ||
        x <= 0 || y <= 0)
        return true;
    // Both sizes are stored before either is handled; each axis then goes the way of a typed
    // value, which also clamps its offset.
    m_settings.FrameSizeX = x;
    m_settings.FrameSizeY = y;
    OnBindingChanged(C::kSizeXEdit);
    OnBindingChanged(C::kSizeYEdit);
    // The size handler refreshes only the offset, so the size controls are brought up to date
    // here.
    refresh(C::kSizeXEdit);
    refresh(C::kSizeYEdit);
    return true;
}

bool CCameraDialog::IsExposureControl(unsigned id) {
    // Only the slider and the spin button move through the grabber's step table; the edit field is
    // not mapped.
    return id == C::kExposureSlider || id == C::kExposureSpin;
}

double CCameraDialog::ExposurePositionToValue(double position) const {
    if (m_grabber == nullptr)
        return position;
    const std::int32_t count = m_grabber->GetExposureStepCount();
    // Also keeps the clamp below from getting an upper limit of -1.
    if (count <= 0)
        return 0;
    // A position between two steps is cut down, so 3.7 selects step 3.
    const auto index = static_cast<std::int32_t>(std::clamp(position, 0.0, count - 1.0));
    // A step of 0.04 s comes back as 0.04 / 0.0001 = 400 units.
    return m_grabber->GetExposureStep(index) / kExposureResolution;
}

double CCameraDialog::ExposureValueToPosition(double value) const {
    if (m_grabber == nullptr)
        return value;
    // The way back: 400 units are 0.04 s, and the index of the step nearest to that is the
    // position. Without a grabber both directions return their input unchanged.
    return NearestExposureStep(*m_grabber, value * kExposureResolution);
}

// --- Region preview ---------------------------------------------------------------------------

std::optional<LayoutRect> CCameraDialog::PreviewRegion(const LayoutRect& preview) const {
    if (m_grabber == nullptr)
        return std::nullopt;
    const CCameraConfiguration& s = m_settings;
    return RegionRectangle(preview, {m_grabber->GetSensorWidth(), m_grabber->GetSensorHeight(),
                                     s.FrameSizeX, s.FrameSizeY, s.OffsetX, s.OffsetY});
}

bool CCameraDialog::BeginPreviewDrag(int x, int y, const LayoutRect& preview) {
    const std::optional<LayoutRect> region = PreviewRegion(preview);
    // A start at coordinate 0 is refused because EndPreviewDrag uses 0 to mark that no drag is
    // going on.
    if (!region || !region->Contains(x, y) || x <= 0 || y <= 0)
        return false;
    m_dragX = x;
    m_dragY = y;
    return true;
}

bool CCameraDialog::DragPreviewTo(int x, int y, const LayoutRect& preview) {
    if (!IsDragging() || m_grabber == nullptr)
        return false;
    CFrameGrabber& g = *m_grabber;
    CCameraConfiguration& s = m_settings;
    // The inner area is two pixels smaller than the rectangle each way, and a tiny preview gives 0
    // instead of a negative size.
    const int innerWidth = std::max(preview.Width() - 2, 0);
    const int innerHeight = std::max(preview.Height() - 2, 0);
    // The distance is measured from the last position, not from where the drag began, so each call
    // adds only the newest movement to the offset.
    s.OffsetX = DraggedOffset(s.OffsetX, x - m_dragX, g.GetSensorWidth(), innerWidth,
                              g.GetOffsetXMin(), g.GetOffsetXMax());
    s.OffsetY = DraggedOffset(s.OffsetY, y - m_dragY, g.GetSensorHeight(), innerHeight,
                              g.GetOffsetYMin(), g.GetOffsetYMax());
    g.SetOffsetX(s.OffsetX);
    g.SetOffsetY(s.OffsetY);
    refresh(C::kOffsetXEdit);
    refresh(C::kOffsetYEdit);
    redrawPreview();
    // The new position becomes the start of the next movement. It is kept at 1 or more, because a
    // pointer dragged past the left or top edge would otherwise store the value that means no
    // drag.
    m_dragX = std::max(x, 1);
    m_dragY = std::max(y, 1);
    return true;
}

void CCameraDialog::EndPreviewDrag() {
    m_dragX = 0;
    m_dragY = 0;
}

// --- Pure tables --------------------------------------------------------------------------------

std::int32_t CCameraDialog::LargestPowerOfTwo(std::int32_t width, std::int32_t height) {
    std::int32_t p = 1;
    // Doubles while the next power still fits both sides: 2048 x 1536 gives 1024. The first test
    // holds 2 * p to at most 2^30, so it can't overflow. Sides smaller than 2 give 1.
    while (p <= (1 << 29) && 2 * p <= width && 2 * p <= height)
        p *= 2;
    return p;
}

std::array<PresetCaption, 6> CCameraDialog::PresetCaptions(std::int32_t w, std::int32_t h) {
    std::array<PresetCaption, 6> captions;
    for (std::size_t i = 0; i < kFrameSizePresets.size(); ++i) {
        // Starting at 0 gives an id that PresetSize doesn't know the caption "0 x 0".
        std::int32_t x = 0;
        std::int32_t y = 0;
        (void)PresetSize(kFrameSizePresets[i], w, h, x, y);
        captions[i] = {kFrameSizePresets[i], SizeCaption(x, y)};
    }
    return captions;
}

bool CCameraDialog::PresetSize(unsigned id, std::int32_t w, std::int32_t h, std::int32_t& x,
                               std::int32_t& y) {
    // For a 2048 x 1536 sensor the square presets are 1024, 512 and 256, and the sensor presets
    // 2048 x 1536, 1024 x 768 and 512 x 384.
    const std::int32_t p = LargestPowerOfTwo(w, h);
    switch (id) {
    case C::kPresetPower:
        x = y = p;
        return true;
    case C::kPresetPowerHalf:
        x = y = p / 2;
        return true;
    case C::kPresetPowerQuarter:
        x = y = p / 4;
        return true;
    case C::kPresetSensor:
        x = w;
        y = h;
        return true;
    case C::kPresetSensorHalf:
        x = w / 2;
        y = h / 2;
        return true;
    case C::kPresetSensorQuarter:
        x = w / 4;
        y = h / 4;
        return true;
    default:
        return false;
    }
}

// Goes through the whole table, so the steps need not be evenly spaced. With steps 0.01, 0.02 and
// 0.04, 0.035 s gives index 2. An empty table gives 0.
std::int32_t CCameraDialog::NearestExposureStep(CFrameGrabber& grabber, double seconds) {
    const std::int32_t count = grabber.GetExposureStepCount();
    std::int32_t best = 0;
    double bestDistance = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const double distance = std::fabs(grabber.GetExposureStep(i) - seconds);
        // The first step sets the distance to beat. The strict comparison keeps the lower index
        // when two steps are equally near.
        if (i == 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// --- Helpers --------------------------------------------------------------------------------

void CCameraDialog::stopGrab() {
    // Without commands there is no series to stop, which lets the destructor call this after
    // DetachCommands.
    if (m_commands != nullptr)
        (void)m_commands->StopGrab();
}

void CCameraDialog::refresh(unsigned editId) {
    // The model also works without a window attached; refreshes and redraws are then simply
    // dropped.
    if (m_controls != nullptr)
        m_controls->RefreshBinding(editId);
}

void CCameraDialog::redrawPreview() {
    if (m_controls != nullptr)
        m_controls->RedrawPreview();
}

void CCameraDialog::showSimMode() {
    if (m_controls == nullptr)
        return;
    // Setting all three buttons each time clears the one that was checked before.
    for (unsigned id : {C::kModeNormal, C::kModeSim, C::kModeSimIntensity})
        m_controls->SetCheck(id,
                             static_cast<std::int32_t>(id - C::kModeNormal) == m_settings.SimMode);
}

void CCameraDialog::enableGainControls() {
    if (m_controls == nullptr)
        return;
    namespace R = CameraRow;
    // The manual gain row can be used only while the automatic gain is off.
    for (unsigned id : {R::kInputGain.slider, R::kInputGain.edit, R::kInputGain.spin})
        m_controls->EnableItem(id, m_settings.AutoInputGain == 0);
}

} // namespace ostra
