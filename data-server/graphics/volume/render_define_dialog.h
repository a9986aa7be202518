// CRenderDefineDialog: the state of the "3D Rendering" dialog beside a 3-D window: the light,
// material, transparency and projection values of the picture, channel by channel (-1: all
// channels, shown as their mean and set in every channel), and the list of shading models kept
// as render property files in GLRENDER. Every change is written to the profile section
// "RenderC3D" at once and announced to the owning view (1504, 1534 ... 1537, 2143); the view
// renders again. The view tells the dialog its channel count and which groups of controls its
// render mode needs; the dialog's window draws what ArrangeRenderDefineControls places.
//
// The material and ramp values are the current channel's, kept here while the controls edit
// them; the light and projection values are the parameters' own.
//
// Invariants:
//  1. Models()[0] is the default set "Default", and it has no file to remove.
//  2. The current channel is -1 or below the channel count.
//  3. While a colour or name question runs, the show conditions change nothing.
#pragma once

#include <data-server/graphics/volume/render_dialog_geometry.h>
#include <data-server/graphics/volume/render_parameters.h>
#include <data-server/interface/pipes/pipes.h>
#include <data-server/panels/dialogs/display_dialog.h>
#include <data-server/panels/dialogs/render_properties_dialog.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

// What the dialog posts to its view.
namespace RenderDefineCommand {
inline constexpr std::int32_t kShadingModelChosen = 1504;
inline constexpr std::int32_t kTransparencyChanged = 1534;
inline constexpr std::int32_t kProjectionChanged = 1535;
inline constexpr std::int32_t kLightChanged = 1536;
inline constexpr std::int32_t kMaterialChanged = 1537;
inline constexpr std::int32_t kUseChannelColorsChanged = 2143;
} // namespace RenderDefineCommand

namespace RenderDefineControlId {
inline constexpr int kTemplate = 4111;
inline constexpr unsigned kClose = 2;
inline constexpr unsigned kList = 9090;
inline constexpr unsigned kDefine = 9091;
inline constexpr unsigned kAddToList = 9089;
inline constexpr unsigned kRemove = 9115;
inline constexpr unsigned kUseChannelColors = 2143;
inline constexpr unsigned kListFrame = 9540;
inline constexpr unsigned kLightFrame = 9541;
inline constexpr unsigned kMaterialFrame = 9542;
inline constexpr unsigned kProjectionFrame = 9543;
inline constexpr unsigned kLightAmbientColour = 2121;
inline constexpr unsigned kLightDiffuseColour = 2123;
inline constexpr unsigned kBackgroundColour = 2131;
inline constexpr unsigned kMaterialAmbientColour = 2096;
inline constexpr unsigned kMaterialSpecularColour = 2112;
inline constexpr unsigned kThresholdEdit = 2132;
inline constexpr unsigned kMaximumEdit = 2137;
inline constexpr unsigned kRampEdit = 2142;
inline constexpr unsigned kProjectionDistanceEdit = 2129;
inline constexpr unsigned kAllChannels = 2119;
// Channels 1 ... 8.
inline constexpr std::array<unsigned, 8> kChannelButtons{2102, 2103, 2104, 2109,
                                                         2110, 2113, 2114, 2115};
} // namespace RenderDefineControlId

// The groups of rows a render mode needs.
enum class RenderDefineGroup : int { Light, LightPosition, Projection, Material, Transparency };
struct RenderDefineGroups {
    bool light = false;
    bool lightPosition = false;
    bool projection = false;
    bool material = false;
    bool transparency = false;
    bool operator==(const RenderDefineGroups&) const = default;
};

// The values the dialog's controls bind.
enum class RenderDefineValue : int {
    LightAmbient,
    LightDirectional,
    LightDistance,
    LightAzimuth,
    LightElongation,
    Threshold,
    Maximum,
    Ramp,
    MaterialAmbient,
    MaterialSpecular,
    MaterialShininess,
    ProjectionAngle,
    ProjectionDistance,
    None,
};
inline constexpr int kRenderDefineBoundValues = 13;

// How a bound value maps to its controls (CDialogControlManager::BindDouble's arguments).
struct RenderDefineBinding {
    double resolution, displayFactor, minimum, maximum, smallStep, largeStep;
    // Slider and spin positions stand for 1.2^p + 0.001 (the two distances).
    bool logarithmic;
};

// One row of controls: label, slider, edit, spin and colour button (0: none).
struct RenderDefineRow {
    unsigned label, slider, edit, spin, colourButton;
    const char* text;
    RenderDefineValue value;
};
// The eighteen rows in the order of the dialog's description.
extern const std::array<RenderDefineRow, 18> kRenderDefineRows;
// Indices into kRenderDefineRows.
namespace RenderDefineRowIndex {
inline constexpr int kLightAmbient = 0, kDirectional = 1, kBackground = 2, kLightDistance = 3,
                     kAzimuth = 4, kElongation = 5, kThreshold = 6, kMaximum = 7, kRamp = 8,
                     kChannel = 9, kMaterialAmbient = 10, kSpecular = 11, kColour = 12,
                     kAmbientColourRow = 13, kSpecularColourRow = 14, kShininess = 15,
                     kViewAngle = 16, kProjectionDistance = 17;
}

const RenderDefineBinding& RenderDefineBindingOf(RenderDefineValue value);
// The row whose slider, edit or spin `controlId` is; null for another control.
const RenderDefineRow* FindRenderDefineRow(unsigned controlId);
// The binding's range applied to `value`.
double ClampRenderDefineValue(RenderDefineValue value, double v);

// The logarithmic controls' mapping: position p stands for the scaled value 1.2^p + 0.001, a
// scaled value v sits at ln(v) / ln 1.2 + 0.001.
double RenderDefineLogValue(double position);
double RenderDefineLogPosition(double value);
bool IsRenderDefineLogControl(unsigned controlId);

// The transparency ramp as the dialog shows it: 0 up to the threshold, rising to the maximum
// over the ramp's width, then level (fractions of the intensity range).
struct TransparencyRamp {
    double threshold = 0.0;
    double ramp = 1.0;
    double maximum = 1.0;
};
// The parameters' transparency (offset, ascent, maximum) and the ramp, both ways.
struct TransparencyLine {
    double offset = 0.0;
    double ascent = 1.0;
    double maximum = 0.0;
};
TransparencyRamp RampFromTransparency(double offset, double ascent, double maximum);
TransparencyLine TransparencyFromRamp(const TransparencyRamp& ramp);

struct GraphPoint {
    double x = 0.0, y = 0.0;
};
// The distance of P from the segment A-B: to the foot of the perpendicular when it lies on the
// segment, else to the nearer end; a segment shorter than 0.001 in both axes is the point A.
double DistanceToSegment(GraphPoint a, GraphPoint b, GraphPoint p);

// The ramp graph's inner area (w x h pixels, y down) and its curve.
struct RampGraphArea {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool contains(int x, int y) const {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
};
// The polyline of the curve in the area's own coordinates: (0, h - 1), (t w, h - 1),
// ((t + r) w, (1 - m)(h - 1)) and, while t + r < 1, (w, (1 - m)(h - 1)).
std::vector<GraphPoint> RampGraphPolyline(const TransparencyRamp& ramp, int width, int height);
enum class RampHandle : int { None = -1, Threshold = 0, RampEnd = 1 };
// The handle a press at (x, y) (dialog coordinates) takes.
RampHandle PickRampHandle(const RampGraphArea& area, const TransparencyRamp& ramp, int x, int y);
// The ramp after dragging `handle` to (x, y).
TransparencyRamp DragRampHandle(const RampGraphArea& area, const TransparencyRamp& ramp,
                                RampHandle handle, int x, int y);

// ---- the arrangement of the controls --------------------------------------------------------

// What the window measured: the size of every control it has (by id; missing ids count as
// 0 x 0) and the places that do not move.
struct RenderDefineMeasures {
    std::vector<std::pair<unsigned, DefineSize>> sizes;
    DefineRect listFrame;    // the shading-model list's frame (its width is every frame's)
    DefineRect defineButton; // "&Define", beside the list
    int desktopBottom = 1 << 30;
    int dialogTop = 0; // on the desktop
    DefineSize SizeOf(unsigned id) const;
};
struct RenderDefineArrangement {
    // Every control the dialog shows, with its place; the others are hidden.
    std::vector<std::pair<unsigned, DefineRect>> shown;
    RampGraphArea graph; // empty when the ramp is not shown
    int dialogHeight = 0;
    // How far the dialog moves up to stay on the desktop (0 or more).
    int moveUp = 0;
    const DefineRect* Find(unsigned id) const;
    bool IsShown(unsigned id) const { return Find(id) != nullptr; }
};
struct RenderDefineLayoutState {
    bool definitionShown = false;
    RenderDefineGroups groups;
    std::int32_t channels = 0;
    bool useChannelColors = true;
};
RenderDefineArrangement ArrangeRenderDefineControls(const RenderDefineMeasures& measures,
                                                    const RenderDefineLayoutState& state);

// ---- the dialog -----------------------------------------------------------------------------

class CRenderDefineDialog final : public CDisplayDialog {
public:
    static constexpr std::int32_t kTopOffset = 100;
    static constexpr const char* kDefineKey = "Define";
    using ColourQuestion =
        std::function<std::optional<std::uint32_t>(std::uint32_t initial, CustomColours&)>;
    using NameQuestion = std::function<std::optional<std::string>()>;

    CRenderDefineDialog();
    ~CRenderDefineDialog() override;

    // The working set the picture is drawn with.
    CRender3dParameters& Parameters() { return m_parameters; }
    // Through it the channel buttons find the recording's channel names and colours.
    CImagePipe& ImagePipe() { return m_imagePipe; }

    // What the window's opening does: the parameters and "Define" from the profile, the
    // current values and the list of models.
    bool Open();
    bool IsOpen() const { return m_open; }

    // ---- what the view tells the dialog ----
    void SetChannelCount(std::int32_t count);
    std::int32_t ChannelCount() const { return m_channelCount; }
    // Clamped to 0.5 ... 2.0, stored and saved.
    void SetProjectionDistance(double distance);
    void ShowLightAndMaterialGroups();
    void ShowShadingGroups();
    void ShowProjectionAndTransparencyGroups();
    void ShowTransparencyGroup();
    const RenderDefineGroups& Groups() const { return m_groups; }
    RenderDefineLayoutState LayoutState() const;

    // ---- what the user does ----
    // The bound variable of a value (the parameters' light and projection values, the current
    // material and ramp values).
    double* BoundVariable(RenderDefineValue value);
    // The user changed the value of a row's control: the parameters take it, the profile is
    // written and the view is told.
    void OnValueChanged(RenderDefineValue value);
    // Channel button `channel` (0 ... 7), or -1 for "All".
    void SelectChannel(std::int32_t channel);
    std::int32_t CurrentChannel() const { return m_currentChannel; }
    const TransparencyRamp& Ramp() const { return m_ramp; }
    void SetUseChannelColors(bool on);
    void ToggleDefine();
    bool IsDefinitionShown() const { return m_definitionShown; }
    // The colour of a colour button (for channel -1 the per-byte mean of the material colours).
    std::uint32_t ButtonColour(unsigned buttonId);
    // Asks for the colour of a button; true when one was chosen.
    bool PickColour(unsigned buttonId);
    void SetColourQuestion(ColourQuestion ask) { m_askColour = std::move(ask); }
    void SetNameQuestion(NameQuestion ask) { m_askName = std::move(ask); }

    // ---- the ramp graph ----
    // A press at (x, y) in the graph starts a drag of the handle it picks; false outside.
    bool BeginRampDrag(const RampGraphArea& area, int x, int y);
    void DragRamp(const RampGraphArea& area, int x, int y);
    void EndRampDrag();
    RampHandle DraggedHandle() const { return m_dragged; }

    // ---- the shading models ----
    bool FillList();
    const std::vector<std::unique_ptr<CRender3dParameters>>& Models() const { return m_models; }
    std::int32_t Selection() const { return m_selection; }
    void OnListSelChange(std::int32_t index);
    bool IsRemoveEnabled() const { return m_selection > 0; }
    bool AddModel();
    bool Remove();

    void NotifyOwner(std::int32_t id);

    bool SetRequested(bool on) override;
    bool SetAvailable(bool on) override;
    bool SetDocumentActive(bool on) override;

private:
    void SetGroups(const RenderDefineGroups& groups);
    // The current channel's material and ramp values from the parameters.
    void ReadCurrentValues();
    void StoreRamp();
    void Save();

    CRender3dParameters m_parameters;
    CImagePipe m_imagePipe;
    std::vector<std::unique_ptr<CRender3dParameters>> m_models;
    std::int32_t m_selection = -1;
    bool m_busy = false;
    bool m_open = false;
    bool m_definitionShown = false;
    std::int32_t m_currentChannel = -1;
    std::int32_t m_channelCount = 0;
    double m_materialAmbient = 0.0;
    double m_materialSpecular = 1.0;
    double m_materialShininess = 0.3;
    TransparencyRamp m_ramp;
    RenderDefineGroups m_groups;
    RampHandle m_dragged = RampHandle::None;
    ColourQuestion m_askColour;
    NameQuestion m_askName;
};

} // namespace ostra
