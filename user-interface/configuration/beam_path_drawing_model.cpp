// The beam-path diagram's drawing routines, its clicks, menus and colour picker, and the
// excitation panel.
#include <user-interface/configuration/beam_path_drawing_model.h>

#include <user-interface/configuration/beam_path_control_model.h>
#include <user-interface/configuration/track_row.h>
#include <user-interface/scan/scan_fkt.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/tools.h>

#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_filter_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace kyr710 {
namespace {

using P = DiagramPart;
using kyr7vba::IKyr7Info;
using kyr7vba::IKyr7Tools;
using kyr7vba::IMavikFilterSets;
using kyr7vba::IOstraBeamSplitter;
using kyr7vba::IOstraDataChannel;
using kyr7vba::IOstraDetectionChannel;
using kyr7vba::IOstraTrack;

// The side detectors' channel numbers lie above the normal detectors' 1 to 4. They select the
// track's channel objects, while the diagram elements of these detectors sit at the plain base
// index, so a channel must not be added to the base here as it is for normal detectors.
constexpr std::int32_t kMonitorChannel = 5;
constexpr std::int32_t kTransmissionChannel = 6;
// The filter-set kind the diagram offers no menu for.
constexpr std::int32_t kUnofferedKind = 3;
// The splitters whose filter changes what the others may hold.
constexpr int kSplitterNT1 = 1;
// Like kSplitterNT1, this is an offset from the diagram's base and not the 1-based channel number:
// with three detectors NT3 is element 33, and its beam splitter is fetched as channel 4.
constexpr int kSplitterNT3 = 3;
constexpr int kSplitters = 4;
// In twips, the distance by which the excitation panel's top edge stands above the clicked light
// picture.
constexpr int kLightFrameAbove = 600;
// The colour picker opens this far above a detector.
constexpr int kPickerAbove = 150;
// The transmission detector has its own, smaller distance; both values are twips and are
// subtracted before the conversion to pixels.
constexpr int kPickerAboveTransmission = 100;

// The automation calls deliver colours as signed 32-bit values. The cast keeps the bit pattern, so
// the 0x00BBGGRR layout passes through unchanged.
BgrColor Fill(std::int32_t colorRef) {
    return static_cast<BgrColor>(colorRef);
}

} // namespace

// m_ratio is constructed from the constructor's parameters, not from the other members, so it does
// not depend on their initialisation order.
BeamPathDrawingModel::BeamPathDrawingModel(ShellState& state, Tools& tools, ScanFkt& scanFkt,
                                           BeamPathControlModel& control, ILaserLinePanel& panel)
    : m_state(state), m_tools(tools), m_scanFkt(scanFkt), m_control(control), m_panel(panel),
      m_ratio(state, scanFkt, control) {}

// ---- the diagram --------------------------------------------------------------------------

BeamPathDiagram& BeamPathDrawingModel::EnsureDiagram() {
    // The diagram is built on demand and cached. While the key below stays the same, the same
    // object comes back with the colours, captions and visibility that the drawing routines have
    // put into it.
    const BeamPathLayout& layout = m_control.Layout();
    // The key holds all that decides which elements exist or are shown: a value derived from the
    // detector count and the two flags for the side detectors. Anything new that changes the
    // structure must be added here, or a stale diagram would be returned.
    const std::array<int, 3> wanted{DiagramIndexFor(m_state.pmtCount) + 1,
                                    layout.monitorElementsShown ? 1 : 0,
                                    layout.transmissionElementsShown ? 1 : 0};
    if (wanted == m_builtFor)
        return m_diagram;
    m_builtFor = wanted;
    // The generation goes up with each rebuild, so a changed number means a new set of elements
    // and not just new states.
    ++m_generation;
    // Assigning the new design throws away all drawn states and replaces the element vector, so
    // references to elements obtained earlier are no longer valid. The detectors and splitters
    // have to be drawn again afterwards.
    m_diagram = BeamPathDiagram::Design(m_state.pmtCount);
    const int base = m_diagram.Base();
    // An instrument without a monitor or transmission detector shows none of its elements.
    if (!layout.monitorElementsShown) {
        // Disabling the click area is enough to take it out of HitTest, which needs an element
        // both visible and enabled. It is transparent, so it needs no hiding.
        m_diagram.At(P::PicPmtM, base).enabled = false;
        for (const P part :
             {P::PmtNameM, P::PPmtM, P::PicFilterM1, P::PicFilterM2, P::FilterM1, P::FilterM2})
            m_diagram.At(part, base).visible = false;
        for (int i = 0; i < 3; ++i)
            m_diagram.At(P::LineM, base + i).visible = false;
    }
    if (!layout.transmissionElementsShown) {
        m_diagram.At(P::PicPmtTD, base).enabled = false;
        m_diagram.At(P::PmtNameTD, base).visible = false;
        m_diagram.At(P::PPmtTD, base).visible = false;
        m_diagram.At(P::PmtDTLine, base).visible = false;
        m_diagram.At(P::PmtDTLine, base + 1).visible = false;
    }
    return m_diagram;
}

// Asking for the diagram may build it, which is why this accessor is not const.
const BeamPathDiagram& BeamPathDrawingModel::Diagram() {
    return EnsureDiagram();
}

// Without a current track the caption is the title alone; otherwise " - " and the track's name
// follow.
void BeamPathDrawingModel::ShowDiagramCaption() {
    std::string caption = kDiagramTitle;
    if (const Object& track = m_control.CurrentTrack())
        caption += " - " + Call<IOstraTrack::Name>(track);
    m_caption = caption;
}

// Normal detectors pass true and skip bleach and ratio tracks; the side detectors pass false and
// skip bleach tracks alone. The ratio question is not put to the server once the track is known to
// be a bleach track.
bool BeamPathDrawingModel::IsSpecial(const Object& track, bool ratioToo) {
    return Call<IOstraTrack::IsBleachTrack>(track) ||
           (ratioToo && Call<IOstraTrack::IsRatioTrack>(track));
}

// Splits the element index into detector count and detector number. Element 32 gives detectors = 3
// and n = 2, so the line coloured is LineF21 with index 3.
void BeamPathDrawingModel::ColorEmissionLine(int element, const Object& detection) {
    const int detectors = element / 10;
    const int n = element % 10;
    // The plain base index, such as 30, gives n = 0. Without this check n − 1 would wrap to a huge
    // array position below.
    if (n < 1 || n > static_cast<int>(kEmissionLines.size()))
        throw std::out_of_range("no emission line for element " + std::to_string(element));
    // Yellow stays when the filter set cannot be selected.
    BgrColor color = kEmissionYellow;
    const Object& filterSets = m_state.proxy(HardwareProxy::FilterSets);
    const platform::Variant set(Call<IOstraDetectionChannel::FilterSet1>(detection));
    // Selecting the set comes first because the wavelength is then asked for by filter name alone,
    // without naming the set.
    if (Call<IMavikFilterSets::Select>(filterSets, set)) {
        const std::int32_t wavelength = Call<IMavikFilterSets::FilterWaveLengthFromName>(
            filterSets, Call<IOstraDetectionChannel::Filter1>(detection));
        color = Fill(Call<IKyr7Tools::ColorFromWavelength>(m_state.kyr7Tools, wavelength));
    }
    // These lines are indexed by the detector count, not by base + n as the filters and detectors
    // are.
    Element(kEmissionLines[static_cast<std::size_t>(n - 1)], detectors).color = color;
}

// The element index is base + channel: channel 2 of a three-detector diagram is element 32. A
// channel beyond the detector count, such as 4 with two detectors, gives 24, which the diagram
// lacks; the handler therefore looks for the filter label with Find before writing to it.
void BeamPathDrawingModel::DrawDetector(std::int32_t channel) {
    const int e = channel + EnsureDiagram().Base();
    try {
        const Object& track = m_control.CurrentTrack();
        // A bleach or ratio track leaves the detector's elements untouched.
        if (IsSpecial(track, true))
            return;
        // Grey is set before anything is known about the channel, so a detector that does not
        // acquire does not keep the colour of the track drawn before.
        Element(P::PPmt, e).color = kDetectorGrey;
        const Object d = FoundObject<IOstraTrack::DetectionChannelObjectByChannel>(track, channel);
        DiagramElement& filter = Element(P::PicFilter, e);
        DiagramElement& name = Element(P::FilterName, e);
        DiagramElement& detector = Element(P::PicPmt, e);
        DiagramElement& label = Element(P::PmtName, e);
        // Without a detection channel the filter and detector take no clicks and their labels
        // disappear, but the grey circle keeps its visibility.
        if (!d) {
            filter.enabled = false;
            name.enabled = false;
            name.visible = false;
            detector.enabled = false;
            label.visible = false;
            return;
        }
        filter.enabled = true;
        detector.enabled = true;
        label.visible = true;
        name.caption = Call<IOstraDetectionChannel::Filter1>(d);
        const Object dc = FoundObject<IOstraTrack::DataChannelObjectByChannel>(track, channel);
        // A detector counts as in use when its data channel and its detection channel both
        // acquire; one alone leaves the circle grey.
        if (dc && Call<IOstraDataChannel::Acquire>(dc) &&
            Call<IOstraDetectionChannel::Acquire>(d)) {
            name.enabled = true;
            name.visible = true;
            DiagramElement& circle = Element(P::PPmt, e);
            circle.visible = true;
            const std::int32_t colorRef = Call<IOstraDataChannel::ColorRef>(dc);
            // A stored colour of 0 is shown as grey here, so that an acquiring normal detector
            // does not turn black.
            circle.color = colorRef == 0 ? kDetectorGrey : Fill(colorRef);
        }
        // The light path is coloured for a detector that does not acquire as well, since it
        // depends on the filter and not on the acquisition.
        ColorEmissionLine(e, d);
    } catch (const std::exception&) {
        // A failed call, or an element the diagram lacks.
        if (const BeamPathDiagram& diagram = EnsureDiagram(); diagram.Find(P::FilterName, e))
            Element(P::FilterName, e).caption = kUnusedFilter;
    }
}

// Slot 0 pairs FilterSet1 and Filter1 with the M1 elements; any other slot pairs the second set
// with the M2 elements. A set the server does not know hides and disables both picture and label
// and leaves the old caption in place.
void BeamPathDrawingModel::DrawMonitorFilter(const Object& detection, int slot) {
    const int base = EnsureDiagram().Base();
    const Object& filterSets = m_state.proxy(HardwareProxy::FilterSets);
    const std::string set = slot == 0 ? Call<IOstraDetectionChannel::FilterSet1>(detection)
                                      : Call<IOstraDetectionChannel::FilterSet2>(detection);
    const bool exists = Call<IMavikFilterSets::Exist>(filterSets, set);
    DiagramElement& picture = Element(slot == 0 ? P::PicFilterM1 : P::PicFilterM2, base);
    DiagramElement& label = Element(slot == 0 ? P::FilterM1 : P::FilterM2, base);
    for (DiagramElement* element : {&picture, &label}) {
        element->enabled = exists;
        element->visible = exists;
    }
    if (exists)
        label.caption = slot == 0 ? Call<IOstraDetectionChannel::Filter1>(detection)
                                  : Call<IOstraDetectionChannel::Filter2>(detection);
}

// Shared by the monitor and transmission detectors, with three outcomes: nullopt for a bleach
// track, where nothing was touched; a result with no detection channel, where the detector was
// hidden; or a detection channel whose data channel may still be null. The monitor drawing needs
// this distinction for its filters.
std::optional<BeamPathDrawingModel::SideDetector>
BeamPathDrawingModel::DrawSideDetector(std::int32_t channel, DiagramPart area, DiagramPart circle,
                                       DiagramPart name) {
    const int e = EnsureDiagram().Base();
    const Object& track = m_control.CurrentTrack();
    if (IsSpecial(track, false))
        return std::nullopt;
    Element(circle, e).color = kDetectorGrey;
    SideDetector side;
    side.detection = FoundObject<IOstraTrack::DetectionChannelObjectByChannel>(track, channel);
    if (!side.detection) {
        // Unlike a normal detector, a side detector without a detection channel loses its circle
        // too.
        Element(area, e).enabled = false;
        Element(circle, e).visible = false;
        Element(name, e).visible = false;
        return side;
    }
    side.data = FoundObject<IOstraTrack::DataChannelObjectByChannel>(track, channel);
    Element(area, e).enabled = true;
    Element(name, e).visible = true;
    if (side.data && Call<IOstraDataChannel::Acquire>(side.data) &&
        Call<IOstraDetectionChannel::Acquire>(side.detection)) {
        // These detectors show the colour as stored, black for 0.
        Element(circle, e).color = Fill(Call<IOstraDataChannel::ColorRef>(side.data));
        Element(circle, e).visible = true;
    }
    return side;
}

void BeamPathDrawingModel::DrawMonitorDetector() {
    (void)EndsSilently([&] {
        const auto side = DrawSideDetector(kMonitorChannel, P::PicPmtM, P::PPmtM, P::PmtNameM);
        if (!side)
            return;
        const int e = EnsureDiagram().Base();
        // Three cases meet here. With no detection channel the filters are disabled and hidden.
        // With a detection channel alone they are enabled. With both channels they are disabled
        // for the moment, and DrawMonitorFilter then decides from whether each filter set exists.
        for (const P part : {P::PicFilterM1, P::PicFilterM2, P::FilterM1, P::FilterM2}) {
            // Without its data channel the filters keep their visibility.
            Element(part, e).enabled = side->detection && !side->data;
            if (!side->detection)
                Element(part, e).visible = false;
        }
        if (side->detection && side->data) {
            DrawMonitorFilter(side->detection, 0);
            DrawMonitorFilter(side->detection, 1);
        }
    });
}

void BeamPathDrawingModel::DrawTransmissionDetector() {
    (void)EndsSilently([&] {
        (void)DrawSideDetector(kTransmissionChannel, P::PicPmtTD, P::PPmtTD, P::PmtNameTD);
    });
}

// Bleach and ratio tracks are not skipped here. Splitter channel j belongs to element base + j −
// 1, so channel 3 with two detectors is element 22.
void BeamPathDrawingModel::DrawBeamSplitters() {
    const int base = EnsureDiagram().Base();
    const Object& track = m_control.CurrentTrack();
    for (int j = 1; j <= kSplitters; ++j) {
        const Object splitter =
            FoundObject<IOstraTrack::BeamSplitterObjectByChannel>(track, std::int32_t{j});
        // A splitter the track does not have leaves its elements as they were.
        if (!splitter)
            continue;
        // An empty filter-set name marks the splitter as unused: its picture is hidden and its
        // text is blanked rather than hidden.
        const bool used = !Call<IOstraBeamSplitter::FilterSet>(splitter).empty();
        DiagramElement& picture = Element(P::PicBeamSplitter, base + j - 1);
        Element(P::BeamSplitterTxt, base + j - 1).caption =
            used ? Call<IOstraBeamSplitter::Filter>(splitter) : std::string();
        picture.visible = used;
        picture.enabled = used;
    }
}

// ---- the excitation panel -----------------------------------------------------------------

void BeamPathDrawingModel::HideExcitationPanel() {
    // The frame's state and the laser-line panel are switched together; the click handlers call
    // this first, so any click they handle closes the panel.
    m_light.visible = false;
    m_panel.SetVisible(false);
}

void BeamPathDrawingModel::ClickExcitation(int element) {
    HideExcitationPanel();
    // The picture's place is relative to the diagram's frame, so the frame's top is added: a frame
    // at 300 and a picture at 2000 put the panel at 300 + 2000 − 600 = 1700 twips.
    m_light.top =
        m_control.Layout().beamFrame.top + Element(P::PicLight, element).box.top - kLightFrameAbove;
    m_light.left = 150;
    m_light.visible = true;
    m_light.laserButtonShown = !Call<IKyr7Info::IsVeltan>(m_state.kyr7Info);
    // The panel is filled for the current track while it is still hidden, and shown afterwards.
    m_panel.Init(m_control.CurrentTrack());
    m_panel.SetVisible(true);
}

// ---- the menus ----------------------------------------------------------------------------

bool BeamPathDrawingModel::SelectMenuSet(const std::string& filterSet) {
    const Object& filterSets = m_state.proxy(HardwareProxy::FilterSets);
    // The selection is a side effect the menu relies on: FillItems reads the filters of whichever
    // set was selected last. The kind is asked for only after a successful selection, as it too
    // refers to the selected set.
    return Call<IMavikFilterSets::Select>(filterSets, platform::Variant(filterSet)) &&
           Call<IMavikFilterSets::FilterSetKind>(filterSets) != kUnofferedKind;
}

// The caller must have selected the set with SelectMenuSet. All kMenuItems entries are rewritten,
// so nothing remains from a longer menu shown earlier.
void BeamPathDrawingModel::FillItems(MenuEntries& items) {
    const Object& filterSets = m_state.proxy(HardwareProxy::FilterSets);
    // The server's count is limited to the size of the menu, and a negative one counts as 0. With
    // three filters, entries 0 to 2 get names and the rest become empty and hidden.
    const std::int32_t count = std::clamp<std::int32_t>(
        Call<IMavikFilterSets::FilterSetFilterCount>(filterSets), 0, kMenuItems);
    for (int x = 0; x < kMenuItems; ++x) {
        MenuEntry& item = items[static_cast<std::size_t>(x)];
        item.caption = x < count ? Call<IMavikFilterSets::FilterName>(filterSets, std::int32_t{x})
                                 : std::string();
        // A position of the set that holds no filter offers nothing to choose.
        item.visible = !item.caption.empty();
    }
}

PopupMenu BeamPathDrawingModel::TakePendingMenu() {
    // Reading also clears the request, so one click opens its menu once; a second call returns
    // None.
    return std::exchange(m_pendingMenu, PopupMenu::None);
}

void BeamPathDrawingModel::ClickBeamSplitter(int element) {
    HideExcitationPanel();
    m_clickedElement = element;
    // Turns the element index back into the 1-based splitter channel: element 31 with base 30 is
    // channel 2.
    const int j = element - EnsureDiagram().Base() + 1;
    // The splitter and the clicked element are remembered because the choice arrives later, in
    // ChooseBeamItem.
    m_currentSplitter = FoundObject<IOstraTrack::BeamSplitterObjectByChannel>(
        m_control.CurrentTrack(), std::int32_t{j});
    if (!m_currentSplitter)
        return;
    if (!SelectMenuSet(Call<IOstraBeamSplitter::FilterSet>(m_currentSplitter)))
        return;
    FillItems(m_beamItems);
    m_pendingMenu = PopupMenu::BeamSplitter;
}

void BeamPathDrawingModel::ChooseBeamItem(int item) {
    // Hidden entries are refused as well: their caption is empty and would otherwise be written to
    // the server as the filter.
    if (item < 0 || item >= kMenuItems || !m_currentSplitter ||
        !m_beamItems[static_cast<std::size_t>(item)].visible)
        return;
    const std::string filter = m_beamItems[static_cast<std::size_t>(item)].caption;
    Put<IOstraBeamSplitter::Filter>(m_currentSplitter, filter);
    Element(P::BeamSplitterTxt, m_clickedElement).caption = filter;
    // The check runs after the new filter has been written, so the track is checked with the
    // choice in place. Offset 3 passes false and offset 1 passes true; offsets 0 and 2 need no
    // check.
    const int splitter = m_clickedElement - EnsureDiagram().Base();
    if (splitter == kSplitterNT3)
        (void)Call<IOstraTrack::CheckBeamSplitters>(m_control.CurrentTrack(), false);
    else if (splitter == kSplitterNT1)
        (void)Call<IOstraTrack::CheckBeamSplitters>(m_control.CurrentTrack(), true);
    // All splitters are drawn again from the track, since the check may have changed others than
    // the clicked one.
    DrawBeamSplitters();
}

Object BeamPathDrawingModel::DetectionOfChannel(std::int32_t channel) {
    return FoundObject<IOstraTrack::DetectionChannelObjectByChannel>(m_control.CurrentTrack(),
                                                                     channel);
}

void BeamPathDrawingModel::ClickFilter(int element) {
    HideExcitationPanel();
    m_clickedElement = element;
    // Filters are numbered from base + 1, so the difference is the channel itself, without the + 1
    // the splitters need.
    m_currentDetection = DetectionOfChannel(element - EnsureDiagram().Base());
    if (!m_currentDetection)
        return;
    if (!SelectMenuSet(Call<IOstraDetectionChannel::FilterSet1>(m_currentDetection)))
        return;
    // A normal detector uses the first filter. The slot must be reset, because an earlier click on
    // the second monitor filter leaves it at 1.
    m_filterSlot = 0;
    FillItems(m_filterItems);
    m_pendingMenu = PopupMenu::FilterSet;
}

void BeamPathDrawingModel::ClickMonitorFilter(int element, int slot) {
    HideExcitationPanel();
    m_clickedElement = element;
    m_currentDetection = DetectionOfChannel(kMonitorChannel);
    // A missing monitor channel is reported to the user, whereas a missing normal channel ends the
    // click quietly.
    if (!m_currentDetection) {
        m_tools.ShowErrorMessage("Not exist", "Monitorchannel");
        return;
    }
    const std::string set = slot == 0
                                ? Call<IOstraDetectionChannel::FilterSet1>(m_currentDetection)
                                : Call<IOstraDetectionChannel::FilterSet2>(m_currentDetection);
    if (!SelectMenuSet(set))
        return;
    m_filterSlot = slot == 0 ? 0 : 1;
    FillItems(m_filterItems);
    m_pendingMenu = PopupMenu::FilterSet;
}

void BeamPathDrawingModel::ChooseFilterItem(int item) {
    if (item < 0 || item >= kMenuItems || !m_currentDetection ||
        !m_filterItems[static_cast<std::size_t>(item)].visible)
        return;
    // The picture follows when the server reports "DetectionFilter".
    const std::string filter = m_filterItems[static_cast<std::size_t>(item)].caption;
    // The filter goes to the detection channel found at the click, into the slot remembered there.
    if (m_filterSlot == 1)
        Put<IOstraDetectionChannel::Filter2>(m_currentDetection, filter);
    else
        Put<IOstraDetectionChannel::Filter1>(m_currentDetection, filter);
}

// ---- the detectors' colours ---------------------------------------------------------------

void BeamPathDrawingModel::ClickDetector(DiagramPart part, int element, WindowOrigin origin) {
    // The panel closes even during a scan; the colour picker is what a running scan blocks.
    HideExcitationPanel();
    if (m_scanFkt.IsScanning())
        return;
    const DiagramElement& area = Element(part, element);
    m_clickedElement = element;
    m_clickedChannel = area.tag;
    m_currentDetection = DetectionOfChannel(area.tag);
    const FramePlace& frame = m_control.Layout().beamFrame;
    const int above = part == P::PicPmtTD ? kPickerAboveTransmission : kPickerAbove;
    // The picker opens at the area's right edge. The twips are summed before rounding, so the
    // error stays within half a pixel: 150 + 1200 + 300 = 1650 twips is 110 pixels, to which the
    // window origin, already in pixels, is added.
    const std::int32_t x = WholePixels(frame.left + area.box.left + area.box.width) + origin.left;
    const std::int32_t y = WholePixels(frame.top + area.box.top - above) + origin.top;
    // Passed by reference for the server to report whether a colour was chosen. It starts as 0,
    // and a value that cannot be read as a Boolean counts as no choice, so the channel stays as it
    // is.
    platform::Variant success(std::int16_t{0});
    const std::int32_t color = Call<IKyr7Tools::SelectChannelColor>(
        m_state.kyr7Tools, x, y, platform::Variant::byRef(success));
    if (success.toBool().valueOr(false))
        ApplyChannelColor(color);
}

void BeamPathDrawingModel::ApplyChannelColor(std::int32_t color) {
    const Object& track = m_control.CurrentTrack();
    const std::int32_t channel = m_clickedChannel;
    // An acquiring channel is switched off first and then on again with the new colour. A colour
    // of 0 or below skips the second step, so that choice leaves the channel off.
    if (Call<IOstraDetectionChannel::Acquire>(m_currentDetection))
        (void)Call<IOstraTrack::SwitchDetectionChannel>(track, channel, false, std::int32_t{0},
                                                        std::int32_t{0});
    if (color > 0)
        (void)Call<IOstraTrack::SwitchDetectionChannel>(track, channel, true, color,
                                                        std::int32_t{m_state.scan.bitsPerSample});
    // Each kind of detector has its own drawing routine; anything but the two side channels is a
    // normal detector.
    if (channel == kMonitorChannel)
        DrawMonitorDetector();
    else if (channel == kTransmissionChannel)
        DrawTransmissionDetector();
    else
        DrawDetector(channel);
    // Switching a channel affects more than the diagram, so the recording's sample depth, the
    // track's row in the list and the ratio channels are brought up to date as well.
    m_scanFkt.SetRecordingBitsPerSample(m_state.recording, m_state.scan.bitsPerSample);
    m_control.FillTrackListItem(m_control.CurrentRow(), track);
    ShowRatioChannels();
}

// ---- clicks by element --------------------------------------------------------------------

void BeamPathDrawingModel::Click(DiagramPart part, int index, WindowOrigin origin) {
    // The index is the control-array index, base included, and the handlers subtract the base
    // themselves. Parts not named here are ignored.
    if (part == P::PicBeamSplitter || part == P::BeamSplitterTxt)
        ClickBeamSplitter(index);
    else if (part == P::PicFilter)
        ClickFilter(index);
    else if (part == P::PicFilterM1 || part == P::PicFilterM2)
        ClickMonitorFilter(index, part == P::PicFilterM1 ? 0 : 1);
    else if (part == P::PicPmt || part == P::PicPmtM || part == P::PicPmtTD)
        ClickDetector(part, index, origin);
    else if (part == P::PicLight)
        ClickExcitation(index);
}

} // namespace kyr710
