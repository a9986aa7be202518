// The colocalisation bar's sources, colours, results and layout.
#include <data-server/panels/bars/colocalisation_dialog_bar.h>

#include <data-server/core/safe_string.h>
#include <data-server/display/channel_color_table.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace ostra {

namespace {

using ButtonState::kEnabled;
using ButtonStyle::kPush;
using ButtonStyle::kRadio;
using ButtonStyle::kToggle;
namespace Coloc = ColocalisationBarControl;

// The seven drawing tools, flood fill among them, are one radio group.
constexpr std::array<BarButtonSpec, 9> kColocalisationTools{{
    {Coloc::kSelectionTool, 0, nullptr, 6004, kRadio, kEnabled},
    {Coloc::kFloodFill, 0, nullptr, 6025, kRadio, kEnabled},
    {Coloc::kRectangleTool, 0, nullptr, 6006, kRadio, kEnabled},
    {Coloc::kClosedFreeShapeTool, 0, nullptr, 6010, kRadio, kEnabled},
    {Coloc::kClosedPolylineTool, 0, nullptr, 6007, kRadio, kEnabled},
    {Coloc::kEllipseTool, 0, nullptr, 6012, kRadio, kEnabled},
    {Coloc::kCircleTool, 0, nullptr, 6009, kRadio, kEnabled},
    {Coloc::kDeleteElements, 0, nullptr, 6016, kPush, kEnabled},
    {Coloc::kClearMask, 0, nullptr, 6026, kPush, kEnabled},
}};
constexpr std::array<BarButtonSpec, 1> kColocMaskComplement{{
    {Coloc::kInvertMask, 0, "Invert Mask", 6094, kToggle, kEnabled},
}};
constexpr std::array<BarButtonSpec, 2> kColocZoom{{
    {Coloc::kZoomIn, 0, "in", 6101, kPush, kEnabled},
    {Coloc::kZoomOut, 0, "out", 6100, kPush, kEnabled},
}};

// Distances in pixels. kColocFixedGaps is the sum of nine gaps of kColocMargin: above the title,
// below the title, the six that CalcLayout can widen (kColocGapsToShare), and the one below the
// tools.
constexpr int kColocMargin = 4;
constexpr int kColocWidthStep = 6;
constexpr int kColocFixedGaps = 36;
constexpr int kColocGapsToShare = 6;
// Areas come in square metres: 1e-6 is one square millimetre, and the switch of units at 1e-8 is
// 0.01 square millimetres or 10000 square micrometres.
constexpr double kSquareMillimetre = 1e-6;
constexpr double kAreaInMillimetresAbove = 1e-8;

// Text beyond 255 characters is cut off, and a formatting error gives an empty string. The values
// must match the format's specifiers exactly, which is why callers convert counts to long for %ld.
std::string ColocFormat(const char* format, auto... values) {
    char text[256];
    const int n = std::snprintf(text, sizeof text, format, values...);
    return n < 0 ? std::string() : std::string(text);
}

ControlRect ColocAt(int x, int y, ControlSize size) {
    return ControlRect::FromSize({x, y}, size);
}

} // namespace

// Counted in 64 bits so that the sum and the product with 100 have room. The division drops the
// fraction: 1 match and 2 differences give 33. No pixels at all give 0 instead of a division by
// zero.
long ColocalisationMatchPercent(const ColocalisationResults& r) {
    const std::int64_t match = r.matchingPixels;
    const std::int64_t total = match + r.differingPixels;
    return total != 0 ? long(match * 100 / total) : 0;
}

// 2e-8 reads as 0.0200 square millimetres and 5e-11 as 50.00 square micrometres; exactly 1e-8
// still takes the smaller unit. The escaped bytes are the micro sign in UTF-8.
std::string ColocalisationAreaText(double area) {
    if (area > kAreaInMillimetresAbove)
        return ColocFormat("%.4lf mm x mm", area / kSquareMillimetre);
    return ColocFormat("%.2lf \xC2\xB5m x \xC2\xB5m", area * 1e12);
}

long ColocalisationWholeNumber(double value) {
    return std::isfinite(value) ? long(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0))
                                : 0;
}

std::vector<std::string> ColocalisationResultLines(const ColocalisationResults& r,
                                                   const std::string& source1Name,
                                                   const std::string& source2Name) {
    const std::int64_t total = std::int64_t{r.matchingPixels} + r.differingPixels;
    const long matchPercent = ColocalisationMatchPercent(r);
    // Taken as the rest to 100 rather than divided separately, so the two percentages add up: 1
    // match and 2 differences read 33 and 67, where two truncated divisions would give 33 and 66.
    // Without pixels both are 0.
    const long differPercent = total != 0 ? 100 - matchPercent : 0;
    const auto source = [](const std::string& name, double value) {
        return ColocFormat("       %s :    %ld", name.c_str(), ColocalisationWholeNumber(value));
    };
    std::vector<std::string> lines;
    lines.push_back(ColocFormat("%ld Pixels match (%ld %%)", long(r.matchingPixels), matchPercent));
    lines.push_back(
        ColocFormat("%ld Pixels differ (%ld %%)", long(r.differingPixels), differPercent));
    lines.push_back("Area : " + ColocalisationAreaText(r.area));
    lines.emplace_back("Mean :");
    lines.push_back(source(source1Name, r.mean1));
    lines.push_back(source(source2Name, r.mean2));
    lines.emplace_back("Standard Deviation :");
    lines.push_back(source(source1Name, r.standardDeviation1));
    lines.push_back(source(source2Name, r.standardDeviation2));
    return lines;
}

// The strips are later addressed by kToolStrip, kMaskComplementStrip and kZoomStrip, so the order
// in which they are added has to agree with these constants. The nine tools fill three by three
// places, the two zoom buttons one by two.
CColocalisationDialogBar::CColocalisationDialogBar() : CToolStripDialogBar(kColocalisationTools) {
    Strip(kToolStrip).SetArrangement({3, 3, false});
    AddStrip(kColocMaskComplement);
    AddStrip(kColocZoom).SetArrangement({1, 2, false});
}

bool CColocalisationDialogBar::FillStrips(const IBarResources& resources) {
    return CheckButtonResources(resources);
}

// An index outside the channels falls back to channel 0; -1 is answered only when there are no
// channels.
std::int32_t CColocalisationDialogBar::Usable(std::int32_t source) const {
    if (m_channelCount <= 0)
        return -1;
    return source >= 0 && source < m_channelCount ? source : 0;
}

// Colour 0, black, counts as no colour. The lowest channel number wins, and passing -1 as `except`
// excludes none.
std::int32_t CColocalisationDialogBar::FirstColoredChannel(const CChannelColorTable& table,
                                                           std::int32_t except) const {
    for (std::int32_t c = 0; c < m_channelCount; ++c)
        if (c != except && table.GetChannelColor(c) != 0)
            return c;
    return -1;
}

// Rereads the channel names and picks two sources, if possible different and coloured ones.
// Returns 1 when both sources and their colours are set, 0 when the table, a name or a source is
// not available. The count is stored first because FirstColoredChannel runs up to it, and it stays
// stored after a failure.
int CColocalisationDialogBar::SetChannelCount(std::int32_t count) {
    m_channelCount = count;
    CChannelColorTable* table = nullptr;
    // Leaving here keeps the previous names and selections, since they are cleared only once the
    // table is at hand.
    if (!ImagePipe().GetChannelColorTable(table) || !table)
        return 0;
    m_names.clear();
    // Nothing is selected while the names are refilled. A failure further down leaves it so, with
    // the names read up to then.
    m_selection1 = m_selection2 = -1;
    NotifyChanged();
    for (std::int32_t c = 0; c < count; ++c) {
        CSafeString name;
        if (!table->GetChannelName(name, c))
            return 0;
        m_names.emplace_back(name.GetString());
    }
    // A source not chosen yet (negative) becomes channel 0. A source at or above the count is not
    // moved but ends the call, and so does a count of 0.
    m_source1 = std::max(m_source1, 0);
    m_source2 = std::max(m_source2, 0);
    if (m_source1 >= count || m_source2 >= count) {
        NotifyChanged();
        return 0;
    }
    // With the colours 0, red, green and the sources 0 and 1, source 1 moves to channel 1, the
    // first coloured one. Source 2 then collides with it and moves to channel 2. This order
    // matters, as the second test compares with the source 1 just chosen. When no suitable channel
    // is coloured, a source stays where it is, even if both are then the same.
    if (table->GetChannelColor(m_source1) == 0)
        if (const std::int32_t colored = FirstColoredChannel(*table, -1); colored >= 0)
            m_source1 = colored;
    if (m_source2 == m_source1 || table->GetChannelColor(m_source2) == 0)
        if (const std::int32_t colored = FirstColoredChannel(*table, m_source1); colored >= 0)
            m_source2 = colored;
    m_selection1 = int(m_source1);
    m_selection2 = int(m_source2);
    // Read after the choice is final, so the colours belong to the channels now selected.
    m_source1Color = std::int32_t(table->GetChannelColor(m_source1));
    m_source2Color = std::int32_t(table->GetChannelColor(m_source2));
    NotifyChanged();
    return 1;
}

// For a choice made by the user: the source is stored first, then the list's command is posted, so
// its handler finds the new channel. SelectSource1Item alone changes the choice without a command.
void CColocalisationDialogBar::OnSource1Channel(int index) {
    SelectSource1Item(index);
    PostCommand(Coloc::kSource1List);
}

void CColocalisationDialogBar::OnSource2Channel(int index) {
    SelectSource2Item(index);
    PostCommand(Coloc::kSource2List);
}

// The index is stored as given, without a range check, and m_source1Color is left alone;
// SetSource1Color changes it.
void CColocalisationDialogBar::SelectSource1Item(int index) {
    m_source1 = index;
    m_selection1 = index;
    NotifyChanged();
}

void CColocalisationDialogBar::SelectSource2Item(int index) {
    m_source2 = index;
    m_selection2 = index;
    NotifyChanged();
}

// Follows the pattern of the source lists: select first, then post.
void CColocalisationDialogBar::OnMaskDisplay(int selection) {
    SelectMaskDisplayItem(selection);
    PostCommand(Coloc::kMaskDisplayList);
}

// The three colour setters store and notify but post no command.
void CColocalisationDialogBar::SetSource1Color(std::int32_t color) {
    m_source1Color = color;
    NotifyChanged();
}

void CColocalisationDialogBar::SetSource2Color(std::int32_t color) {
    m_source2Color = color;
    NotifyChanged();
}

void CColocalisationDialogBar::SetMaskColor(std::int32_t color) {
    m_maskColor = color;
    NotifyChanged();
}

// Keeps only the numbers; the text is built anew by each call of ResultLines.
void CColocalisationDialogBar::SetResults(const ColocalisationResults& results) {
    m_results = results;
    NotifyChanged();
}

// `name` is written only on success, so a caller's text survives a failure.
bool CColocalisationDialogBar::ChannelName(std::int32_t channel, std::string& name) {
    CChannelColorTable* table = nullptr;
    CSafeString text;
    if (!ImagePipe().GetChannelColorTable(table) || !table || !table->GetChannelName(text, channel))
        return false;
    name = text.GetString();
    return true;
}

// The names are read from the colour table at each call rather than from m_names. If either is
// missing there are no lines at all, not a partial list.
std::vector<std::string> CColocalisationDialogBar::ResultLines() {
    std::string name1;
    std::string name2;
    if (!ChannelName(GetSource1Channel(), name1) || !ChannelName(GetSource2Channel(), name2))
        return {};
    return ColocalisationResultLines(m_results, name1, name2);
}

void CColocalisationDialogBar::EnableZoomButtons(bool on) {
    (void)EnableButton(Coloc::kZoomIn, on);
    (void)EnableButton(Coloc::kZoomOut, on);
}

// Works out a common width, then the height with the smallest gaps, and spreads what minHeight
// leaves over the gaps before placing the rows from top to bottom.
ControlSize CColocalisationDialogBar::CalcLayout(int minWidth, int minHeight) {
    const ColocalisationBarSizes& s = m_sizes;
    const ControlSize title = MeasuredTitleSize();
    const ControlSize tools = MeasuredStripSize(kToolStrip);
    const ControlSize complement = MeasuredStripSize(kMaskComplementStrip);
    const ControlSize zoom = MeasuredStripSize(kZoomStrip);
    // A list and its swatch stand side by side, so their widths and the gap between them count as
    // one row; everything else has a row to itself.
    int w = std::max({s.swatch.width + s.list.width + kColocMargin, tools.width, complement.width,
                      zoom.width, s.source1Label.width, s.source2Label.width, s.maskLabel.width,
                      s.zoomLabel.width, title.width, s.results.width});
    // Rounded up to a multiple of 6: 121 becomes 126, and 126 stays.
    w = (w + kColocWidthStep - 1) / kColocWidthStep * kColocWidthStep;
    // The swatch keeps its measured width, so the list takes up whatever the widest row and the
    // rounding add.
    const int listWidth = w - s.swatch.width - kColocMargin;
    const int listHeight = s.list.height;
    const int width = std::max(minWidth, w + 2 * kColocMargin);
    const int x0 = (width - w) / 2;
    // The height needed with each gap at its minimum. The three lists stand for source 1, source 2
    // and mask; the swatches add nothing, as they take the list's height.
    const int fixed = title.height + s.results.height + s.source1Label.height +
                      s.source2Label.height + s.maskLabel.height + 3 * listHeight +
                      s.zoomLabel.height + complement.height + zoom.height + tools.height +
                      kColocFixedGaps;
    const bool stretched = fixed < minHeight;
    // Each of the six gaps grows by a sixth of the spare height: 63 spare pixels give 10 each, so
    // g is 14, and 3 pixels are left over.
    const int g = stretched ? (minHeight - fixed) / kColocGapsToShare + kColocMargin : kColocMargin;

    ColocalisationBarLayout out;
    const ControlRect titleRect = ColocAt(x0, kColocMargin, {w, title.height});
    out.results =
        ColocAt((width - s.results.width) / 2, titleRect.bottom + kColocMargin, s.results);
    // Places one label with its list directly below, without a gap, and the swatch to the right of
    // the list. The next row starts from that list's bottom, so the rows must be placed in order.
    const auto row = [&](int top, ControlSize label, ControlRect& labelRect, ControlRect& list,
                         ControlRect& swatch) {
        labelRect = ColocAt(x0, top, {w, label.height});
        list = ColocAt(x0, labelRect.bottom, {listWidth, listHeight});
        swatch = ColocAt(list.right + kColocMargin, list.top, {s.swatch.width, listHeight});
    };
    row(out.results.bottom + g, s.source1Label, out.source1Label, out.source1List,
        out.source1Swatch);
    row(out.source1List.bottom + g, s.source2Label, out.source2Label, out.source2List,
        out.source2Swatch);
    row(out.source2List.bottom + g, s.maskLabel, out.maskLabel, out.maskList, out.maskSwatch);
    const ControlRect complementRect = ColocAt(x0, out.maskList.bottom + g, {w, complement.height});
    out.zoomLabel = ColocAt(x0, complementRect.bottom + g, {w, s.zoomLabel.height});
    const ControlRect zoomRect = ColocAt(x0, out.zoomLabel.bottom, {w, zoom.height});
    // In a stretched bar the tools are placed from the foot upwards, so the pixels lost in the
    // division end up in the gap above them and the bottom margin stays exact.
    const int toolsTop = stretched ? minHeight - kColocMargin - tools.height : zoomRect.bottom + g;
    const ControlRect toolsRect = ColocAt(x0, toolsTop, {w, tools.height});
    m_controls = out;
    const ControlSize size{width, std::max(minHeight, toolsRect.bottom + kColocMargin)};
    // Filled by strip constant rather than by position on screen: the tools come last in the bar
    // but keep their own index.
    std::vector<ControlRect> strips(3);
    strips[kToolStrip] = toolsRect;
    strips[kMaskComplementStrip] = complementRect;
    strips[kZoomStrip] = zoomRect;
    StoreLayout({size, titleRect, std::move(strips)});
    return size;
}

} // namespace ostra
