// The mean-of-ROIs bar's state and rules.
#include <data-server/panels/bars/mean_of_roi_dialog_bar.h>

#include <data-server/core/error_report.h>
#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/overlay/overlay_errors.h>
#include <data-server/overlay/roi_list_file.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/recording/image_container.h>

#include <platform/base/answers.h>

#include <algorithm>
#include <array>
#include <filesystem>

namespace ostra {

namespace {

using namespace MeanOfRoiBarId;
using ButtonState::kChecked;
using ButtonState::kEnabled;
using ButtonStyle::kPush;
using ButtonStyle::kRadio;
using ButtonStyle::kToggle;

// The text of the list box's first item while the scan's regions are at hand.
constexpr std::uint32_t kScanEntryTextId = 423;
constexpr const char* kScanEntryText = "ROIs used during scan opertion";

// The order is also the layout order. With two rows filled column by column, each pair of entries
// makes one column, so kDelete lands above kLineWidth. The six radio buttons form the group that
// IsNoTool asks about through kSelect.
constexpr std::array<BarButtonSpec, 8> kTools{{
    {kSelect, 0, "", 6004, kRadio, kEnabled},
    {kRectangle, 0, "", 6006, kRadio, kEnabled},
    {kClosedFreeShape, 0, "", 6010, kRadio, kEnabled},
    {kEllipse, 0, "", 6012, kRadio, kEnabled},
    {kCircle, 0, "", 6009, kRadio, kEnabled},
    {kClosedPolyline, 0, "", 6007, kRadio, kEnabled},
    {kDelete, 0, "", 6016, kPush, kEnabled},
    {kLineWidth, 0, "", 6017, kPush, kEnabled},
}};
// Both start disabled; EnableListButtons switches them on once there is a region to file or a
// saved list is selected.
constexpr std::array<BarButtonSpec, 2> kList{{
    {kAddList, 2013, "Add", 6115, kPush, 0},
    {kRemoveList, 2014, "Remove", 6116, kPush, 0},
}};
constexpr std::array<BarButtonSpec, 1> kRoiColorButton{{{kRoiColor, 0, "", 6017, kPush, kEnabled}}};
// A radio group is queried through one of its members: CheckedDiagram goes through kAllInOne,
// IsAreaMode through kArea. One button of each group starts checked, so both queries have an
// answer from the start.
constexpr std::array<BarButtonSpec, 6> kDiagram{{
    {kAllInOne, 2081, "1", 6117, kRadio, kEnabled},
    {kPerChannel, 2082, "Chan", 6118, kRadio, kEnabled},
    {kPerRoi, 2083, "ROI", 6118, kRadio, kEnabled | kChecked},
    // The check button parts the two radio groups.
    {kMono, 2000, "Mono", 6143, kToggle, kEnabled},
    {kArea, 2069, "Area", 6119, kRadio, kEnabled},
    {kMean, 2080, "Mean", 6120, kRadio, kEnabled | kChecked},
}};
constexpr std::array<BarButtonSpec, 1> kLowColorButton{{{kLowColor, 0, "", 6017, kPush, kEnabled}}};
constexpr std::array<BarButtonSpec, 1> kHighColorButton{
    {{kHighColor, 0, "", 6017, kPush, kEnabled}}};
// Copy and Save start disabled because Show Table starts unchecked; EnableTable keeps them in step
// afterwards.
constexpr std::array<BarButtonSpec, 3> kTable{{
    {kShowTable, 2053, "Show Table", 6107, kToggle, kEnabled},
    {kCopyTable, 2054, "Copy Table", 6105, kPush, 0},
    {kSaveTable, 2055, "Save Table", 6106, kPush, 0},
}};

// Reads a threshold colour with the limits 0 and 0xFFFFFF. A number in that range is never
// negative, so the conversion to unsigned does not change it.
std::uint32_t colorFromProfile(const char* key, std::int32_t fallback) {
    return std::uint32_t(GetProfileLong(RoiEditorFlags::kSection, key, fallback, 0, 0xFFFFFF));
}

} // namespace

// The strips are addressed by their index later on, so the order of the AddStrip calls and the
// rows of kArrangements have to agree. Inserting a strip means changing both together with the
// MeanOfRoiStrip constants.
CMeanOfRoiDialogBar::CMeanOfRoiDialogBar() : CToolStripDialogBar(kTools) {
    AddStrip(kList);
    AddStrip(kRoiColorButton);
    AddStrip(kDiagram);
    // Added empty to hold its index, so the strips after it keep theirs. SetChannels fills it when
    // there are two channels or more.
    AddStrip({}); // the channels, one button each
    AddStrip(kLowColorButton);
    AddStrip(kHighColorButton);
    AddStrip(kTable);
    // Rows, columns and whether the buttons fill the columns first.
    constexpr std::array<StripArrangement, MeanOfRoiStrip::kCount> kArrangements{{
        {2, 4, true}, // tools: 1016 over 1018, 1022 over 1024, ...
        {2, 1, true},
        {1, 1, true},
        {1, 6, false},
        {4, 4, false}, // channels: four a row
        {1, 1, true},
        {1, 1, true},
        {1, 3, true},
    }};
    for (int i = 0; i < MeanOfRoiStrip::kCount; ++i)
        Strip(i).SetArrangement(kArrangements[std::size_t(i)]);
    // The width falls back to 3 and is read with the limits 1 and 6, the span LineWidthBitmap has
    // pictures for.
    m_lineWidth = GetProfileLong(RoiEditorFlags::kSection, RoiEditorFlags::kLineWidth, 3, 1, 6);
    // kAutomaticColor is both the fallback and the lower limit, so the stored choice "automatic"
    // can be read back just like a real colour.
    m_roiColor = GetProfileLong(RoiEditorFlags::kSection, RoiEditorFlags::kColor, kAutomaticColor,
                                kAutomaticColor, 0xFFFFFF);
    m_lowColor = colorFromProfile(RoiEditorFlags::kThresholdLowColor, 0x0000FF);
    m_highColor = colorFromProfile(RoiEditorFlags::kThresholdHighColor, 0xFF0000);
}

CMeanOfRoiDialogBar::~CMeanOfRoiDialogBar() = default;

// Adds no buttons: the fixed strips are filled in the constructor and the channel strip in
// SetChannels. Only the resources of the buttons are checked here.
bool CMeanOfRoiDialogBar::FillStrips(const IBarResources& resources) {
    return CheckButtonResources(resources);
}

// Sends the values read by the constructor through their own setters, so that the notifications
// and posted commands happen as for a user's choice. The setters also write the same values back
// to the profile. They cope with a missing model, so this may run before SetRoiModel.
void CMeanOfRoiDialogBar::OnCreated() {
    SetRoiColor(m_roiColor);
    SetThresholdLowColor(m_lowColor);
    SetThresholdHighColor(m_highColor);
    (void)SetChannels(m_thresholds.ChannelCount(), nullptr);
    (void)RefreshRoiLists();
    EnableListButtons();
    EnsureCurrentRoiVisible();
    SetLineWidth(m_lineWidth);
    // Passes the button's present state back in, so Show Table itself stays as it is and only Copy
    // and Save are brought in line with it.
    EnableTable(IsEnabled(kShowTable) != 0);
}

// --- Queries --------------------------------------------------------------------------------

int CMeanOfRoiDialogBar::IsNoTool() const {
    // A result of 0 means that no button of the group is checked, which works because no tool has
    // the id 0.
    return Strip(MeanOfRoiStrip::kTools).GetCheckedInGroup(kSelect) == 0 ? 1 : 0;
}

// Yields the id of the checked button, not its position in the strip.
std::int32_t CMeanOfRoiDialogBar::CheckedDiagram() const {
    return Strip(MeanOfRoiStrip::kDiagram).GetCheckedInGroup(kAllInOne);
}

int CMeanOfRoiDialogBar::IsAreaMode() const {
    return Strip(MeanOfRoiStrip::kDiagram).GetCheckedInGroup(kArea) == kArea ? 1 : 0;
}

// Without a model the count is 0, which also keeps the Add button disabled.
std::int32_t CMeanOfRoiDialogBar::RoiCount() const {
    return m_model ? m_model->GetNumberElements() : 0;
}

std::int32_t CMeanOfRoiDialogBar::LineWidthBitmap() const {
    // Widths 2 to 6 take the bitmaps following the first one, for example width 3 gives
    // kFirstLineWidthBitmap + 2. Width 1 and values outside the range show the first bitmap.
    return m_lineWidth >= 2 && m_lineWidth <= 6 ? kFirstLineWidthBitmap + m_lineWidth - 1
                                                : kFirstLineWidthBitmap;
}

// --- The display's operations ---------------------------------------------------------------

void CMeanOfRoiDialogBar::SetRoiModel(CVectorOverlayModel* model) {
    // The rows are built from the new model before the buttons are set, as Add depends on the
    // number of regions the new model holds.
    m_model = model;
    (void)m_rows.Build(m_model, CRoiRowTable::Source::kAllElements);
    EnableListButtons();
    NotifyChanged();
}

void CMeanOfRoiDialogBar::SetScanRoiBlock(std::vector<std::byte> block) {
    // The block is what the scan entry of the list box loads. The list is rebuilt because that
    // entry may come or go, which moves the saved lists by one place; the selection is dropped
    // along with it.
    m_scanBlock = std::move(block);
    (void)RefreshRoiLists();
}

void CMeanOfRoiDialogBar::OnRoiModelChanged() {
    // Reading the flag with true consumes it, so one change is handled once. OnRoiListSelected
    // reads it the same way after a load, to keep the load from being taken for an edit here.
    if (!m_model || !m_model->ReadFlag(OverlayFlag::kChanged, true))
        return;
    EnsureCurrentRoiVisible();
    EnableListButtons();
    // From now on choosing another list first asks whether to save, until a save or a load
    // succeeds.
    m_listModified = true;
    NotifyChanged();
}

// The rows are rebuilt before scrolling, since the current element may be one that the old table
// did not know. With no model the index is -1, meaning no element.
void CMeanOfRoiDialogBar::EnsureCurrentRoiVisible() {
    (void)m_rows.Build(m_model, CRoiRowTable::Source::kAllElements);
    (void)m_rows.EnsureVisible(m_model ? m_model->GetIndexOfCurrentElement() : -1);
    NotifyChanged();
}

// Sets whether Show Table can be used, then derives the other two buttons from it. The check mark
// itself is not touched, so a table that is disabled and enabled again comes back with the earlier
// choice.
void CMeanOfRoiDialogBar::EnableTable(bool on) {
    (void)EnableButton(kShowTable, on);
    // Both conditions are needed: with on true but Show Table unchecked, Copy and Save stay
    // disabled.
    const bool tableButtons = on && IsChecked(kShowTable);
    (void)EnableButton(kCopyTable, tableButtons);
    (void)EnableButton(kSaveTable, tableButtons);
}

// --- Region lists ---------------------------------------------------------------------------

void CMeanOfRoiDialogBar::LoadRoiListFiles() {
    // Rereads the files from scratch. The order of m_lists matters, because RefreshRoiLists copies
    // it into the list box items and the handlers compute back from item to list.
    m_lists.clear();
    for (const std::string& path : ListRoiListFiles()) {
        CRoiListFile list;
        // A file that is no region list is left out without a word.
        if (list.OpenListFile(path))
            m_lists.push_back(std::move(list));
    }
}

// Builds the items as the optional scan entry followed by one name per element of m_lists. Whoever
// turns an item into a list must therefore subtract 1 while the scan entry is there, and 0
// otherwise.
bool CMeanOfRoiDialogBar::RefreshRoiLists() {
    LoadRoiListFiles();
    m_listItems.clear();
    if (HasScanEntry()) {
        // The built-in English text stands in when the string resource yields nothing.
        const char* text = OverlayText(kScanEntryTextId);
        m_listItems.emplace_back(text ? text : kScanEntryText);
    }
    for (const CRoiListFile& list : m_lists)
        m_listItems.push_back(list.Name());
    // Old item numbers may mean another list after the rebuild, so no selection is carried over. A
    // caller that wants one has to set it afterwards.
    m_selectedItem = -1;
    EnableListButtons();
    NotifyChanged();
    return true;
}

void CMeanOfRoiDialogBar::EnableListButtons() {
    (void)EnableButton(kAddList, RoiCount() > 0);
    // The scan entry cannot be removed. With it and two saved lists the items are 0 to 2 and
    // Remove is enabled for 1 and 2; without it, item 0 is already a saved list. A selection of -1
    // fails the test in both cases.
    const std::int32_t firstSaved = HasScanEntry() ? 1 : 0;
    (void)EnableButton(kRemoveList, m_selectedItem >= firstSaved &&
                                        m_selectedItem < std::int32_t(m_listItems.size()));
}

// An installed prompt object answers in place of the message box. Either way the result is a
// message box answer such as IDYES or IDNO, which the caller compares.
int CMeanOfRoiDialogBar::AskSaveModifiedList() {
    if (m_prompts)
        return m_prompts->AskSaveModifiedList();
    const char* text = OverlayText(OverlayStringId::kSaveModifiedList);
    return ShowMessageText(text ? text : "", platform::MB_YESNOCANCEL);
}

// Offers to save edited regions, then replaces the model's content with the chosen list. The order
// matters because loading overwrites the regions that the question is about.
void CMeanOfRoiDialogBar::OnRoiListSelected(std::int32_t item) {
    if (!m_model)
        return;
    const std::int32_t previous = m_selectedItem;
    // With no regions left there is nothing to file, so the question is skipped even if the list
    // was edited.
    if (m_listModified && RoiCount() > 0) {
        m_selectedItem = item; // the box shows the new choice while the question is open
        const int answer = AskSaveModifiedList();
        // Anything but Yes or No, such as Cancel, abandons the change of list.
        if (answer != platform::IDYES && answer != platform::IDNO) {
            // The regions stay those of the old list: so does the box's choice, so that a later
            // save does not file them under the list just chosen.
            m_selectedItem = previous;
            EnableListButtons();
            NotifyChanged();
            return;
        }
        // No goes straight on to the load and gives up the edits; a save that fails stops here,
        // before the regions are replaced.
        if (answer == platform::IDYES && !SaveRoiList())
            return;
    }
    // An item outside the list becomes -1, and the method then ends without loading, leaving the
    // regions in place.
    m_selectedItem = item >= 0 && item < std::int32_t(m_listItems.size()) ? item : -1;
    EnableListButtons();
    if (m_selectedItem < 0) {
        NotifyChanged();
        return;
    }
    bool loaded = false;
    if (HasScanEntry() && m_selectedItem == 0) {
        loaded = LoadBlock(m_scanBlock);
    } else {
        // Turns the item into an index of m_lists: with the scan entry present, item 3 is
        // m_lists[2].
        const std::size_t index = std::size_t(m_selectedItem - (HasScanEntry() ? 1 : 0));
        std::vector<std::byte> block;
        // The model is only touched when the file could be read, as the second call is skipped
        // after a failed read.
        loaded = m_lists[index].Read(&block, false) && LoadBlock(block);
    }
    if (!loaded) {
        NotifyChanged();
        return;
    }
    // Only after a successful load: the rows are rebuilt, the change flag raised by loading is
    // consumed, and the display is told through kListBox. The regions now match the list, so
    // m_listModified is cleared.
    EnsureCurrentRoiVisible();
    EnableListButtons();
    (void)m_model->ReadFlag(OverlayFlag::kChanged, true);
    PostCommand(kListBox);
    m_listModified = false;
    NotifyChanged();
}

// Needs a model; OnRoiListSelected has returned before this point when there is none.
bool CMeanOfRoiDialogBar::LoadBlock(std::span<const std::byte> block) {
    return m_model->LoadFromMemory(block, 1.0, 1.0);
}

// Serialises the regions before asking for a name, so that a shortage of memory is reported
// without bothering the user for input first.
bool CMeanOfRoiDialogBar::SaveRoiList() {
    if (!m_model)
        return false;
    std::int64_t size = 0;
    const std::unique_ptr<std::byte[]> block = m_model->SaveToMemory(size);
    if (!block)
        return ReportOverlayError(OverlayError::kLowMemory);
    std::string name;
    if (!m_prompts || !m_prompts->AskListName(name))
        return true;
    std::string path;
    if (!WriteNewRoiList(name, {block.get(), std::size_t(size)}, path))
        return false;
    // Cleared only once the file is written, so after a failed write the question about saving
    // still comes up. The refresh that follows picks up the new file but leaves no item selected.
    m_listModified = false;
    (void)RefreshRoiLists();
    EnableListButtons();
    return true;
}

// Deletes the file of the selected list. The regions in the model stay, and the range test repeats
// the button's rule so that the index into m_lists is valid.
void CMeanOfRoiDialogBar::OnRemoveRoiList() {
    const std::int32_t firstSaved = HasScanEntry() ? 1 : 0;
    if (m_selectedItem < firstSaved || m_selectedItem >= std::int32_t(m_listItems.size()))
        return;
    const std::string path = m_lists[std::size_t(m_selectedItem - firstSaved)].Path();
    if (path.empty())
        return;
    // The overload with an error code does not throw when the file cannot be deleted. The list box
    // is rebuilt from the files found afterwards, not from the assumption that deletion worked.
    std::error_code error;
    std::filesystem::remove(path, error);
    (void)RefreshRoiLists();
    EnableListButtons();
}

// --- Region rows ----------------------------------------------------------------------------

void CMeanOfRoiDialogBar::OnRoiCheck(std::int32_t row, bool checked) {
    if (!m_model || !m_rows.IsRowUsed(row))
        return;
    // The row counts from the top of the visible part, so the scroll position is added: with
    // element 5 at the top, row 2 is element 7. This holds because the table is built from all
    // elements, one row each.
    m_model->SetElementEnabled(m_rows.FirstVisible() + row, checked);
    (void)m_rows.Build(m_model, CRoiRowTable::Source::kAllElements);
    NotifyChanged();
    // Two commands go out because a region switched on or off concerns both the drawing and the
    // evaluation.
    PostCommand(kRedrawRois);
    PostCommand(kRecompute);
}

bool CMeanOfRoiDialogBar::OnScroll(RoiScrollCode code, std::int32_t thumbPosition) {
    // False means the table did not move, and then nothing is announced.
    if (!m_rows.Scroll(code, thumbPosition))
        return false;
    NotifyChanged();
    return true;
}

// --- Tools, widths and colours --------------------------------------------------------------

void CMeanOfRoiDialogBar::OnDrawingTool() {
    // Sets the colour for the region about to be drawn. In automatic mode it is the default colour
    // at the index after the existing regions: with three regions, 0 to 2, the new one gets
    // default colour 3.
    if (!m_model)
        return;
    if (m_roiColor == kAutomaticColor) {
        const std::int32_t count = m_model->GetNumberElements();
        (void)m_model->CancelIncompleteElement();
        m_model->SetColor(GetRoiDefaultColor(count), false);
    } else {
        m_model->SetColor(OverlayColor(m_roiColor), false);
    }
}

// Keeps the width and writes it to the profile even without a model, so the choice is not lost; a
// model present is updated at once.
void CMeanOfRoiDialogBar::SetLineWidth(std::int32_t width) {
    m_lineWidth = width;
    (void)WriteProfileLong(RoiEditorFlags::kSection, RoiEditorFlags::kLineWidth, width);
    if (m_model)
        m_model->SetLineWidth(width, true);
    NotifyChanged();
    PostCommand(kRedrawRois);
}

// Takes kAutomaticColor as well as a real colour and stores either. ApplyRoiColors tells them
// apart.
void CMeanOfRoiDialogBar::SetRoiColor(std::int32_t color) {
    m_roiColor = color;
    (void)WriteProfileLong(RoiEditorFlags::kSection, RoiEditorFlags::kColor, color);
    ApplyRoiColors();
    NotifyChanged();
    PostCommand(kRedrawRois);
}

void CMeanOfRoiDialogBar::ApplyRoiColors() {
    if (!m_model)
        return;
    // A fixed colour is passed to the model in one call, whereas the automatic mode has to give
    // each element its own colour in the loop below.
    if (m_roiColor != kAutomaticColor) {
        m_model->SetColor(OverlayColor(m_roiColor), true);
        return;
    }
    const std::int32_t count = m_model->GetNumberElements();
    // The next region continues the sequence: with three regions the elements get default colours
    // 0, 1 and 2, and colour 3 is set for the one to come. OnDrawingTool picks by the same rule.
    m_model->SetColor(GetRoiDefaultColor(count), false);
    for (std::int32_t i = 0; i < count; ++i)
        (void)m_model->SetElementColor(i, GetRoiDefaultColor(i));
}

// Stores, announces and posts, without touching the regions: threshold colours do not belong to
// the overlay model. Values up to 0xFFFFFF survive the signed conversion and pass the limits used
// when reading them back.
void CMeanOfRoiDialogBar::SetThresholdLowColor(std::uint32_t color) {
    m_lowColor = color;
    (void)WriteProfileLong(RoiEditorFlags::kSection, RoiEditorFlags::kThresholdLowColor,
                           std::int32_t(color));
    NotifyChanged();
    PostCommand(kThresholdColorsChanged);
}

void CMeanOfRoiDialogBar::SetThresholdHighColor(std::uint32_t color) {
    m_highColor = color;
    (void)WriteProfileLong(RoiEditorFlags::kSection, RoiEditorFlags::kThresholdHighColor,
                           std::int32_t(color));
    NotifyChanged();
    PostCommand(kThresholdColorsChanged);
}

// --- Channels and thresholds ----------------------------------------------------------------

bool CMeanOfRoiDialogBar::SetChannels(std::uint32_t count, CImageContainer* image) {
    // Names and sample types are gathered in locals first. Every failure returns before the strip,
    // the names or the thresholds are changed, so a false result leaves the bar as it was.
    std::deque<std::string> names;
    // With fewer than two channels there is nothing to choose, so no names are needed and the
    // strip stays empty.
    if (count >= 2) {
        // The channel buttons are labelled with the recording's channel names.
        CChannelColorTable* table = nullptr;
        if (!ImagePipe().GetChannelColorTable(table) || !table)
            return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            CSafeString name;
            if (!table->GetChannelName(name, std::int32_t(i)))
                return false;
            names.emplace_back(name.GetString());
        }
    }
    // Keeps "no image" apart from "an image with these types". The thresholds get nullopt in the
    // first case, and one sample type per channel in the second.
    std::optional<std::vector<std::int32_t>> types;
    if (image) {
        const ImageDimensions dimensions = image->GetDimensions();
        types.emplace();
        for (std::uint32_t i = 0; i < count; ++i)
            types->push_back(dimensions.GetSampleType(std::int64_t(i)));
    }
    ToolbarStripModel& strip = Strip(MeanOfRoiStrip::kChannels);
    // The old buttons go before the names are replaced, because the button specs are built with
    // pointers into the strings of m_channelNames. The new strings must be in the member before
    // the loop takes their addresses.
    strip.RemoveAll();
    m_channelNames = std::move(names);
    for (const std::string& name : m_channelNames)
        strip.Append(std::make_unique<CBarButton>(
            BarButtonSpec{kChannel, 0, name.c_str(), 0, kRadio, kEnabled}));
    if (types)
        m_thresholds.SetChannels(count, std::span<const std::int32_t>(*types));
    else
        m_thresholds.SetChannels(count, std::nullopt);
    // The new buttons are all unchecked, so the current channel's is checked here. It is read
    // after the thresholds have taken the new count.
    if (count >= 2)
        (void)strip.SetCheckByIndex(int(m_thresholds.CurrentChannel()), true);
    ThresholdsChanged();
    // The channel strip may have another size now, which affects the width of the bar and the rows
    // below.
    RequestLayout();
    return true;
}

void CMeanOfRoiDialogBar::OnChannelButton() {
    // A negative index means no button is checked, and channel 0 is used then.
    const int checked = Strip(MeanOfRoiStrip::kChannels).GetCheckedIndexInGroup(kChannel);
    m_thresholds.SelectChannel(checked < 0 ? 0 : std::uint32_t(checked));
    // The button's own command reaches the display after this, as every strip button's does.
    ThresholdsChanged();
}

// Tells the thresholds which of the two was edited, which their coupling needs. Any id other than
// kLowEdit counts as the upper one.
void CMeanOfRoiDialogBar::OnThresholdChanged(std::int32_t editId) {
    (void)m_thresholds.OnThresholdChanged(editId == kLowEdit);
    ThresholdsChanged();
}

void CMeanOfRoiDialogBar::ThresholdsChanged() {
    // Raised before the notification, so that a listener comparing revisions already sees the new
    // number.
    ++m_thresholdRevision;
    NotifyChanged();
}

// Finds the width from the widest row, lays everything out once at its natural height, and repeats
// the layout only if the bar must be taller.
ControlSize CMeanOfRoiDialogBar::CalcLayout(int minWidth, int minHeight) {
    namespace S = MeanOfRoiStrip;
    namespace Label = MeanOfRoiLabel;
    constexpr std::int32_t g = 4;
    const MeanOfRoiMeasures& m = m_measures;
    const auto strip = [this](int i) { return MeasuredStripSize(i); };
    const auto label = [&m](int i) { return m.labels[std::size_t(i)]; };
    const ControlSize title = MeasuredTitleSize();
    // Each row contributes the sum of its parts and gaps. The 12 in the two threshold rows is
    // three gaps of g, between label, slider, field and colour button.
    const std::int32_t W = std::max(
        {title.width, label(Label::kRoiLists).width, label(Label::kDiagram).width,
         label(Label::kTable).width, strip(S::kDiagram).width, strip(S::kTable).width,
         m.listBox.width + strip(S::kList).width + g,
         strip(S::kTools).width + strip(S::kRoiColor).width,
         label(Label::kLow).width + m.slider.width + m.edit.width + strip(S::kLowColor).width + 12,
         label(Label::kHigh).width + m.slider.width + m.edit.width + strip(S::kHighColor).width +
             12,
         label(Label::kThreshold).width + strip(S::kChannels).width + g,
         RoiTableWidth(m.table) + 2 * g});
    // The 8 gives a margin of 4 on both sides. With W = 200 and minWidth = 300 the content is
    // centred at x0 = 50; with a smaller minWidth the width is 208 and x0 is 4.
    const std::int32_t width = std::max(minWidth, W + 8);
    const std::int32_t x0 = (width - W) / 2;
    const auto row = [](std::int32_t left, std::int32_t top, std::int32_t w, std::int32_t h) {
        return ControlRect{left, top, left + w, top + h};
    };
    // The layout with the groups moved down by the offsets of the spare height.
    const auto layOut = [&](std::int32_t spare, BarColumnLayout& bars, MeanOfRoiLayout& out) {
        bars.items.assign(std::size_t(S::kCount), ControlRect{});
        auto& items = bars.items;
        std::int32_t y = 4;
        bars.title = row(x0, y, W, title.height);
        y = bars.title.bottom + g;
        out.labels[Label::kRoiLists] = row(x0, y, W, label(Label::kRoiLists).height);
        y = out.labels[Label::kRoiLists].bottom;
        const std::int32_t listHeight = std::max(m.listBox.height, strip(S::kList).height);
        out.listBox = row(x0, y, W - strip(S::kList).width - g, listHeight);
        items[S::kList] =
            row(x0 + W - strip(S::kList).width, y, strip(S::kList).width, strip(S::kList).height);
        // A fifth of the spare height goes in here and after each of the next three groups,
        // rounded down. The rest ends up above the table group, which is placed from the bottom.
        y += listHeight + g + std::int32_t(spare * 0.2);
        out.table = LayOutRoiTable(m.table, x0, y);
        y += out.table.size.height + g + std::int32_t(spare * 0.2);
        const std::int32_t toolHeight =
            std::max(strip(S::kTools).height, strip(S::kRoiColor).height);
        items[S::kTools] = row(x0, y, W - strip(S::kRoiColor).width, strip(S::kTools).height);
        items[S::kRoiColor] = row(x0 + W - strip(S::kRoiColor).width, y, strip(S::kRoiColor).width,
                                  strip(S::kRoiColor).height);
        y += toolHeight + g + std::int32_t(spare * 0.2);
        out.labels[Label::kDiagram] = row(x0, y, W, label(Label::kDiagram).height);
        y = out.labels[Label::kDiagram].bottom;
        items[S::kDiagram] = row(x0, y, W, strip(S::kDiagram).height);
        y += strip(S::kDiagram).height + g + std::int32_t(spare * 0.2);
        const std::int32_t thresholdHeight =
            std::max(label(Label::kThreshold).height, strip(S::kChannels).height);
        const auto centred = [&](std::int32_t top, std::int32_t rowHeight, std::int32_t left,
                                 ControlSize size) {
            return row(left, top + (rowHeight - size.height) / 2, size.width, size.height);
        };
        out.labels[Label::kThreshold] = centred(y, thresholdHeight, x0, label(Label::kThreshold));
        items[S::kChannels] = centred(y, thresholdHeight, x0 + label(Label::kThreshold).width + g,
                                      strip(S::kChannels));
        y += thresholdHeight + g;
        const std::int32_t valueHeight =
            std::max({label(Label::kLow).height, label(Label::kHigh).height, m.slider.height,
                      m.edit.height, strip(S::kLowColor).height, strip(S::kHighColor).height});
        // The wider of the two labels sets the left edge of both sliders, so they line up.
        const std::int32_t labelWidth =
            std::max(label(Label::kLow).width, label(Label::kHigh).width);
        const auto valueRow = [&](int labelIndex, int colorStrip, ControlRect& slider,
                                  ControlRect& edit) {
            out.labels[std::size_t(labelIndex)] = centred(y, valueHeight, x0, label(labelIndex));
            const ControlSize colour = strip(colorStrip);
            items[std::size_t(colorStrip)] = centred(y, valueHeight, x0 + W - colour.width, colour);
            edit = centred(y, valueHeight, x0 + W - colour.width - g - m.edit.width, m.edit);
            const std::int32_t sliderLeft = x0 + labelWidth + g;
            // The slider takes what is left between label and field. With x0 = 4, W = 200, label
            // 40, field 50 and colour button 20, the field starts at 130, the slider at 48, and
            // its width is 78.
            slider =
                centred(y, valueHeight, sliderLeft, {edit.left - g - sliderLeft, m.slider.height});
            y += valueHeight + g;
        };
        valueRow(Label::kLow, S::kLowColor, out.lowSlider, out.lowEdit);
        valueRow(Label::kHigh, S::kHighColor, out.highSlider, out.highEdit);
        // Anchors the table group to the bottom edge, which also absorbs the rounding of the
        // fifths. The returned height is then exactly minHeight.
        if (spare > 0)
            y = minHeight - 4 - strip(S::kTable).height - label(Label::kTable).height;
        out.labels[Label::kTable] = row(x0, y, W, label(Label::kTable).height);
        y = out.labels[Label::kTable].bottom;
        items[S::kTable] = row(x0, y, W, strip(S::kTable).height);
        return y + strip(S::kTable).height + 4;
    };
    BarColumnLayout bars;
    MeanOfRoiLayout controls;
    // The pass without spare height yields the least height the content needs.
    const std::int32_t needed = layOut(0, bars, controls);
    std::int32_t height = needed;
    if (minHeight > needed) {
        (void)layOut(minHeight - needed, bars, controls);
        height = minHeight;
    }
    bars.size = {width, height};
    m_controlLayout = controls;
    StoreLayout(std::move(bars));
    return {width, height};
}

// True means the bar has dealt with the id itself. False covers ids without a rule here, such as
// kSelect or kMono.
bool CMeanOfRoiDialogBar::OnCommand(std::int32_t id) {
    switch (id) {
    case kAddList:
        (void)OnAddRoiList();
        return true;
    case kRemoveList:
        OnRemoveRoiList();
        return true;
    // Each tool that draws a shape sets the colour first; kSelect is not among them, as it starts
    // no new region.
    case kRectangle:
    case kClosedPolyline:
    case kCircle:
    case kClosedFreeShape:
    case kEllipse:
        OnDrawingTool();
        return true;
    case kShowTable:
        EnableTable(IsEnabled(kShowTable) != 0);
        return true;
    case kChannel:
        OnChannelButton();
        return true;
    default:
        return false;
    }
}

} // namespace ostra
