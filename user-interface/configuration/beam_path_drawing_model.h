// BeamPathDrawingModel: what "Configuration Control" draws below its track list, without the
// window: the beam-path diagram of the current track (BeamPathDiagram) with its caption, the two
// pop-up menus of filters, the colour picker of a detector, the excitation panel with its
// laser-line panel, and the ratio frame (RatioChannelsModel). It implements the drawing steps
// that the form's model asks for and takes the diagram's clicks; every change goes at once to the
// current track's objects.
//
// Flow of a filter choice: a click on a splitter or filter fills that menu's items and asks the
// window to open it (PendingMenu); the window opens it at the mouse and hands back the chosen
// item (ChooseBeamItem, ChooseFilterItem) or nothing for "Cancel". A click on a detector asks the
// automation server's colour picker and switches the channel. The clicks in between replace
// CurrentSplitter, CurrentDetection and the clicked element and channel.
//
// The drawing routines use their own references to the channels they read, so that a redraw
// while a menu or the colour picker is open (events run meanwhile) leaves the clicked channel in
// place. User-interface thread only.
#pragma once

#include <user-interface/configuration/beam_path_diagram.h>
#include <user-interface/configuration/beam_path_drawing.h>
#include <user-interface/configuration/ratio_channels_model.h>
#include <user-interface/scan/mavik_aom_model.h>
#include <user-interface/shell/shell_state.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kyr710 {

class BeamPathControlModel;
class ScanFkt;
class Tools;

inline constexpr int kMenuItems = 8;
inline constexpr const char* kDiagramTitle = "Beam Path and Channel Assignment";
inline constexpr const char* kUnusedFilter = "unused";

enum class PopupMenu : std::uint8_t { None, BeamSplitter, FilterSet };

struct MenuEntry {
    std::string caption;
    bool visible = false;
    bool operator==(const MenuEntry&) const = default;
};
using MenuEntries = std::array<MenuEntry, kMenuItems>;

// The excitation panel: LightFrame with the laser-line panel, "Close" and "Laser".
struct LightFramePlace {
    bool visible = false;
    int left = 150;
    int top = 0;
    bool laserButtonShown = true;
    bool operator==(const LightFramePlace&) const = default;
};

class BeamPathDrawingModel final : public IBeamPathDrawing {
public:
    BeamPathDrawingModel(ShellState& state, Tools& tools, ScanFkt& scanFkt,
                         BeamPathControlModel& control, ILaserLinePanel& panel);

    // ---- IBeamPathDrawing ----
    void ShowDiagramCaption() override;
    void DrawDetector(std::int32_t channel) override;
    void DrawTransmissionDetector() override;
    void DrawMonitorDetector() override;
    void DrawBeamSplitters() override;
    void ShowRatioChannels() override { m_ratio.ShowRatioChannels(); }
    void FillRatioSourceLists() override { m_ratio.FillRatioSourceLists(); }
    void HideExcitationPanel() override;
    void UpdateExcitationPanel(const FullEvent& event) override { m_panel.Update(event); }

    // ---- the diagram's clicks ----
    // A click on element (part, index) of the diagram; only clickable elements act.
    void Click(DiagramPart part, int index, WindowOrigin origin);
    void ClickBeamSplitter(int element);
    void ClickFilter(int element);
    // Slot 0: the monitor's first filter, 1 its second.
    void ClickMonitorFilter(int element, int slot);
    void ClickDetector(DiagramPart part, int element, WindowOrigin origin);
    void ClickExcitation(int element);
    // The colour the picker answered for the clicked detector: 0 switches it off.
    void ApplyChannelColor(std::int32_t color);

    // ---- the pop-up menus ----
    // The menu the last click asks the window to open, once: None afterwards.
    PopupMenu TakePendingMenu();
    const MenuEntries& BeamItems() const { return m_beamItems; }
    const MenuEntries& FilterItems() const { return m_filterItems; }
    void ChooseBeamItem(int item);
    void ChooseFilterItem(int item);

    // ---- what the window shows ----
    // The diagram of the instrument's detectors, built anew when the instrument changes.
    const BeamPathDiagram& Diagram();
    // Counts the diagrams built, so that the window knows when to lay its elements out anew.
    int DiagramGeneration() const { return m_generation; }
    const std::string& DiagramCaption() const { return m_caption; }
    const LightFramePlace& LightFrame() const { return m_light; }
    RatioChannelsModel& Ratio() { return m_ratio; }
    const RatioChannelsModel& Ratio() const { return m_ratio; }

    // ---- the form state of the clicks ----
    int ClickedElement() const { return m_clickedElement; }
    int ClickedChannel() const { return m_clickedChannel; }
    int FilterSlot() const { return m_filterSlot; }

private:
    BeamPathDiagram& EnsureDiagram();
    DiagramElement& Element(DiagramPart part, int index) { return EnsureDiagram().At(part, index); }
    bool IsSpecial(const Object& track, bool ratioToo);
    // The line from filter `element` = 10k + n to its detector gets the colour of the filter's
    // wavelength, or the emission's yellow.
    void ColorEmissionLine(int element, const Object& detection);
    // `filterSet` made the proxy's current set; false when it cannot be or is of kind 3.
    bool SelectMenuSet(const std::string& filterSet);
    void FillItems(MenuEntries& items);
    void DrawMonitorFilter(const Object& detection, int slot);
    struct SideDetector {
        Object detection;
        // Null when the detection channel has no data channel.
        Object data;
    };
    // The monitor or transmission detector of `channel`: its click area, circle and name; none
    // for a bleach track, which leaves the picture.
    std::optional<SideDetector> DrawSideDetector(std::int32_t channel, DiagramPart area,
                                                 DiagramPart circle, DiagramPart name);
    Object DetectionOfChannel(std::int32_t channel);

    ShellState& m_state;
    Tools& m_tools;
    ScanFkt& m_scanFkt;
    BeamPathControlModel& m_control;
    ILaserLinePanel& m_panel;
    RatioChannelsModel m_ratio;

    BeamPathDiagram m_diagram = BeamPathDiagram::Design(1);
    // What the diagram was built for: detectors, and whether monitor and transmission show.
    std::array<int, 3> m_builtFor{0, 0, 0};
    int m_generation = 0;
    std::string m_caption = std::string(" ") + kDiagramTitle;
    LightFramePlace m_light;
    MenuEntries m_beamItems{};
    MenuEntries m_filterItems{};
    PopupMenu m_pendingMenu = PopupMenu::None;

    Object m_currentSplitter;
    Object m_currentDetection;
    int m_clickedElement = 0;
    int m_clickedChannel = 0;
    int m_filterSlot = 0;
};

} // namespace kyr710
