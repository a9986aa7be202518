// The palette editor's choices and edits of the palette table.
#include <data-server/panels/dialogs/palette_editor_dialog.h>

#include <data-server/core/profile.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/panels/dialogs/builtin_palettes.h>
#include <data-server/panels/dialogs/display_dialog_files.h>
#include <data-server/panels/dialogs/display_dialog_texts.h>
#include <data-server/panels/dialogs/lut_editor_dialog.h>

#include <algorithm>
#include <filesystem>

namespace ostra {

namespace {

namespace PalCmd = PaletteEditorCommand;
namespace PalText = DisplayDialogStringId;

constexpr const char* kPaletteSection = "LutEditor";
constexpr const char* kColourKey = "ColorButton";
constexpr const char* kKnotsKey = "NumberKnots";
constexpr const char* kSelectionKey = "Selection";
// The upper limit both for the count read from the profile and for one typed by the user.
constexpr std::int32_t kMaxPaletteKnots = 100;

// Pairs a curve button with its mode. In this dialog button 0 means that no curve is edited and a
// stored palette is shown.
struct PaletteCurveKind {
    std::int32_t button;
    std::int32_t mode;
};
constexpr PaletteCurveKind kPaletteCurveKinds[] = {
    {PalCmd::kRamp, CurveMode::kRamp},
    {PalCmd::kPolyline, CurveMode::kPolyline},
    {PalCmd::kSpline, CurveMode::kSpline},
};

} // namespace

// Colour and knot count are read here, but the list selection only at the first Open.
CPaletteEditorDialog::CPaletteEditorDialog() : CDisplayDialog(kTopOffset) {
    m_colour = GetProfileLong(kPaletteSection, kColourKey, kAllColourIndex, 0, kAllColourIndex);
    m_knots = GetProfileLong(kPaletteSection, kKnotsKey, 5, 2, kMaxPaletteKnots);
}

CPaletteEditorDialog::~CPaletteEditorDialog() {
    // Without a successful opening m_selection was never read from the profile, and writing it
    // would overwrite the saved selection.
    if (m_opened)
        (void)WriteProfileLong(kPaletteSection, kSelectionKey, m_selection);
}

CChannelDisplayTable* CPaletteEditorDialog::Table() const {
    CChannelDisplayTable* table = nullptr;
    return m_imagePipe.GetPaletteDisplayTable(table) ? table : nullptr;
}

// Order matters: the colour and the curve are settled first, then the list is filled, and only
// then is the selection applied, since it is an index into that list.
bool CPaletteEditorDialog::Open() {
    CChannelDisplayTable* table = Table();
    // The three channels are red, green and blue, as 0, 1 and 2.
    if (!table || !table->SetChannelCount(3))
        return false;
    // The table keeps the colour plus one, with 0 for all colours: a value of 2 means green.
    const std::int32_t user = table->GetEditorValue(0);
    if (user >= 1 && user <= 3)
        m_colour = user - 1;
    else if (m_opened)
        m_colour = kAllColourIndex;
    else // the first opening takes the colour of the last run
        table->SetEditorValue(0, m_colour == kAllColourIndex ? 0 : m_colour + 1);
    for (const PaletteCurveKind& kind : kPaletteCurveKinds)
        if (table->GetCurveMode() == kind.mode)
            m_curveButton = kind.button;
    // Only a table without a curve takes the remembered knot count; an existing curve keeps its
    // own knots, and the count is then read back from the table.
    if (m_curveButton == 0)
        (void)table->SetKnotCount(m_knots);
    m_knots = table->GetKnotCount();
    // The list is still empty here, so the range is only a wide one; FillList replaces an index
    // past the end of the list.
    if (!m_opened)
        m_selection = GetProfileLong(kPaletteSection, kSelectionKey, 0, -1, 1 << 20);
    m_opened = true;
    if (!FillList())
        return false;
    // Applies the selection to the table as a click in the list would; a selection of -1 only
    // sends the notifications.
    OnListSelChange(m_selection);
    return true;
}

// Built-in entries come first and carry their string id as data; palette files follow with data 0,
// in the order of m_files. The other methods rely on this: a list index minus the built-in count
// is the index in m_files.
bool CPaletteEditorDialog::FillList() {
    m_entries.clear();
    auto addBuiltin = [this](std::uint32_t id) {
        const char* text = DisplayDialogText(id);
        m_entries.push_back({text ? text : "", std::int32_t(id)});
    };
    // This entry depends on the table, so there are four or five built-in entries and file
    // palettes shift by one with it. Use the count, not a fixed offset.
    if (const CChannelDisplayTable* table = Table(); table && table->HasCustomTables())
        addBuiltin(PalText::kPaletteFromImageFile);
    for (std::uint32_t id :
         {PalText::kNoPalette, PalText::kRangeIndicator, PalText::kGlowScale, PalText::kRainbow})
        addBuiltin(id);
    // Has to be taken before the files are appended.
    m_builtinCount = std::int32_t(m_entries.size());
    m_files.clear();
    for (const std::string& path :
         ListDialogFolderFiles(kPaletteFolderName, kPaletteFileExtension)) {
        CPaletteFile file;
        if (file.SetPathAndRead(path)) // unreadable files are left out silently
            m_files.push_back(std::move(file));
    }
    for (const CPaletteFile& file : m_files)
        m_entries.push_back({file.GetName(), 0});
    // Happens when files have gone since the selection was made; the first entry is then selected.
    if (m_selection >= std::int32_t(m_entries.size()))
        m_selection = 0;
    return true;
}

// Writes a computed palette into the three colour channels. Any other id, such as that of "no
// palette", only clears the adjustments.
void CPaletteEditorDialog::ApplyBuiltin(std::int32_t data) {
    CChannelDisplayTable* table = Table();
    if (!table)
        return;
    Palette8 palette;
    switch (data) {
    case std::int32_t(PalText::kRangeIndicator):
        palette = RangeIndicatorPalette();
        break;
    case std::int32_t(PalText::kGlowScale):
        palette = GlowScalePalette();
        break;
    case std::int32_t(PalText::kRainbow):
        palette = RainbowPalette();
        break;
    default: // the image file's tables stay, to be chosen again
        table->ClearAdjustments();
        return;
    }
    (void)table->SetDirectTable8(0, palette.red.data());
    (void)table->SetDirectTable8(1, palette.green.data());
    (void)table->SetDirectTable8(2, palette.blue.data());
}

void CPaletteEditorDialog::OnListSelChange(std::int32_t index) {
    CChannelDisplayTable* table = Table();
    if (!table)
        return;
    // No valid entry means no selection: the table is left as it is, but the owner is still told.
    if (index < 0 || index >= std::int32_t(m_entries.size())) {
        m_selection = -1;
        NotifyPaletteChanged();
        return;
    }
    m_selection = index;
    const std::int32_t data = m_entries[std::size_t(index)].data;
    // Returns before ShowStoredPalette, which would replace the custom-table mode with the direct
    // one.
    if (data == std::int32_t(PalText::kPaletteFromImageFile)) {
        table->ApplyCustomTables(); // shown as they are, in custom-table mode
        m_curveButton = 0;
        NotifyPaletteChanged();
        return;
    }
    if (data == 0) {
        // With four built-in entries, list index 6 is file 2.
        const std::int32_t k = index - BuiltinCount();
        // A palette that cannot be read leaves the table cleared, after the message.
        if (k < 0 || k >= std::int32_t(m_files.size()) ||
            !m_files[std::size_t(k)].Read(table, false))
            ApplyBuiltin(std::int32_t(PalText::kNoPalette));
    } else {
        ApplyBuiltin(data);
    }
    ShowStoredPalette();
}

// Leaves curve editing: the table goes to direct mode and no curve button is set.
void CPaletteEditorDialog::ShowStoredPalette() {
    if (CChannelDisplayTable* table = Table()) {
        table->FreeDerivedTables();
        table->SetCurveMode(CurveMode::kDirect);
    }
    // Cleared before the notification, which reads it to decide whether a palette is shown.
    m_curveButton = 0;
    NotifyPaletteChanged();
}

// kPaletteShown or kPaletteHidden goes out only when that state flips, while kPaletteChanged is
// posted on every call. Callers must set m_selection and m_curveButton first, because the state is
// worked out from them.
void CPaletteEditorDialog::NotifyPaletteChanged() {
    const bool noPalette =
        m_selection >= 0 && m_selection < std::int32_t(m_entries.size()) &&
        m_entries[std::size_t(m_selection)].data == std::int32_t(PalText::kNoPalette);
    // Only the "no palette" entry without a curve counts as hidden; a selection of -1 counts as
    // shown.
    const bool shown = m_curveButton != 0 || !noPalette;
    if (shown != m_paletteShown) {
        m_paletteShown = shown;
        PostToOwner(shown ? PalCmd::kPaletteShown : PalCmd::kPaletteHidden);
    }
    PostToOwner(PalCmd::kPaletteChanged);
    RefreshWindow();
}

// Keeps the member, the table and the profile in step. Blue, colour 2, is stored in the table as
// 3, and all colours as 0. It neither repaints nor tells the owner; that is left to the caller.
void CPaletteEditorDialog::SetColour(std::int32_t colour) {
    m_colour = colour;
    if (CChannelDisplayTable* table = Table())
        table->SetEditorValue(0, colour == kAllColourIndex ? 0 : colour + 1);
    (void)WriteProfileLong(kPaletteSection, kColourKey, colour);
}

bool CPaletteEditorDialog::OnCommand(std::int32_t id) {
    CChannelDisplayTable* table = Table();
    if (!table)
        return false;
    // Choosing a curve drops the list selection, because the table then shows the curve and not a
    // stored palette.
    for (const PaletteCurveKind& kind : kPaletteCurveKinds) {
        if (kind.button != id)
            continue;
        m_curveButton = id;
        table->FreeDerivedTables();
        table->SetCurveMode(kind.mode);
        m_selection = -1;
        NotifyPaletteChanged();
        return true;
    }
    switch (id) {
    case PalCmd::kResetCurves:
        // Channel -1 resets the curves of all three colours.
        table->ResetCurve(m_colour == kAllColourIndex ? -1 : m_colour);
        NotifyPaletteChanged();
        return true;
    case PalCmd::kRed:
    case PalCmd::kGreen:
    case PalCmd::kBlue:
        // The ids of red, green and blue must stay consecutive in this order, since the difference
        // is used as the colour.
        SetColour(id - PalCmd::kRed);
        RefreshWindow();
        return true;
    case PalCmd::kAllColours:
        SetColour(kAllColourIndex);
        // Unlike the choice of a single colour, this changes the table, so the owner is told as
        // well.
        table->AverageChannels();
        NotifyPaletteChanged();
        return true;
    // For this command and the next two, true means that the id was handled, not that the action
    // succeeded.
    case PalCmd::kAddToList:
        (void)AddToList();
        return true;
    case PalCmd::kRemove:
        (void)Remove();
        return true;
    case PalCmd::kImport:
        (void)Import();
        return true;
    default:
        return false;
    }
}

void CPaletteEditorDialog::OnKnotCountChanged(std::int32_t count) {
    CChannelDisplayTable* table = Table();
    // A refused count changes neither the member nor the profile, so a value outside 2 ... 100 is
    // never remembered.
    if (!table || count < 2 || count > kMaxPaletteKnots || !table->SetKnotCount(count))
        return;
    m_knots = count;
    (void)WriteProfileLong(kPaletteSection, kKnotsKey, count);
    NotifyPaletteChanged();
}

// A ramp has just its two ends, so there is no knot count to offer for it.
bool CPaletteEditorDialog::AreKnotsShown() const {
    return m_curveButton == PalCmd::kPolyline || m_curveButton == PalCmd::kSpline;
}

// Built-in entries lie below the built-in count and cannot be removed; a selection of -1 is ruled
// out by the same test.
bool CPaletteEditorDialog::IsRemoveEnabled() const {
    return m_curveButton == 0 && m_selection >= BuiltinCount() &&
           m_selection < std::int32_t(m_entries.size());
}

// Writes the palette now in the table to a new file under a name the user gives. False when the
// user gives no name, when no file name can be made from it, or when writing fails.
bool CPaletteEditorDialog::AddToList() {
    CChannelDisplayTable* table = Table();
    if (!table || !m_askName)
        return false;
    // Set while the user is asked, so that SetRequested, SetAvailable and SetDocumentActive leave
    // the dialog alone until the answer is in.
    m_busy = true;
    const std::optional<std::string> name = m_askName();
    bool added = false;
    std::string path;
    if (name && MakeNewDialogFileName(kPaletteFolderName, kPaletteFileExtension, *name,
                                      DisplayDialogError::kCannotWritePaletteData, path)) {
        added = CPaletteFile(path, *name).Write(table);
        // Reads the folder again, so the new palette appears in the list.
        if (added)
            (void)FillList(); // the selection stays where it was
    }
    m_busy = false;
    RefreshWindow();
    return added;
}

bool CPaletteEditorDialog::Import() {
    CChannelDisplayTable* table = Table();
    if (!table || !m_askFile)
        return false;
    m_busy = true;
    const std::optional<std::string> path = m_askFile();
    // Cleared at once; AddToList sets it again for its own question.
    m_busy = false;
    if (!path)
        return false;
    CPaletteFile file(*path, "");
    // Must come before AddToList, which saves what the table holds.
    if (!file.Read(table, false))
        return false;
    // Stored under a name the user gives it, then shown as a stored palette.
    (void)AddToList();
    // Runs even if no name was given: the imported palette is then shown without being stored, and
    // the result is still true.
    ShowStoredPalette();
    return true;
}

// Deletes the file of the selected palette and selects what takes its place in the list.
bool CPaletteEditorDialog::Remove() {
    if (!IsRemoveEnabled())
        return false;
    const std::size_t k = std::size_t(m_selection - BuiltinCount());
    if (k >= m_files.size() || m_files[k].GetPath().empty())
        return false;
    std::error_code error;
    // With the error code passed in, a failure is returned and not thrown. A file that is already
    // gone is no error, so the result is then true.
    std::filesystem::remove(m_files[k].GetPath(), error);
    (void)FillList();
    // The next palette has moved up to the same index. With four built-in entries and two files,
    // removing index 5 leaves five entries, so FillList has set the selection to 0 and the first
    // entry is applied.
    OnListSelChange(m_selection);
    return !error;
}

// Tries the edited colour's knots, then those of the other two colours, and last the curves
// themselves. Only a picked knot starts a drag and returns true; picking a curve just changes the
// edited colour.
bool CPaletteEditorDialog::BeginKnotDrag(LutPoint at) {
    m_dragKnot = -1;
    CChannelDisplayTable* table = Table();
    if (!table || m_curveButton == 0)
        return false;
    // Gives the nearest knot of a channel if it is within picking distance, else -1.
    auto nearKnot = [&](std::int32_t channel) {
        std::int32_t knot = -1;
        double distance = 0.0;
        return table->FindNearestKnot(channel, at.x, at.y, knot, distance) && IsPicked(distance)
                   ? knot
                   : -1;
    };
    m_dragKnot = nearKnot(KnotChannel());
    // With all colours edited there is no other colour to switch to.
    if (m_dragKnot >= 0 || m_colour == kAllColourIndex)
        return m_dragKnot >= 0;
    // A knot of another colour makes that colour the edited one.
    for (std::int32_t step = 1; step <= 2; ++step) {
        // Wraps around the three colours: from blue (2) it tries red (0), then green (1).
        const std::int32_t other = (m_colour + step) % 3;
        m_dragKnot = nearKnot(other);
        if (m_dragKnot >= 0) {
            SetColour(other);
            RefreshWindow();
            return true;
        }
    }
    // No knot near: the nearest curve becomes the edited colour; nothing moves.
    const std::int32_t current = m_colour;
    const std::int32_t next = (current + 1) % 3;
    const std::int32_t after = (current + 2) % 3;
    const double dCurrent = table->DistanceToCurve(current, at.x, at.y);
    const double dNext = table->DistanceToCurve(next, at.x, at.y);
    const double dAfter = table->DistanceToCurve(after, at.x, at.y);
    // The edited colour wins ties, and another curve must be both nearer and within picking
    // distance. Distances of 10, 6 and 4 choose `next` and then `after`; 20, 18 and 16 leave the
    // colour as it is.
    std::int32_t chosen = current;
    if (dNext < dCurrent && IsPicked(dNext))
        chosen = next;
    if (dAfter < std::min(dCurrent, dNext) && IsPicked(dAfter))
        chosen = after;
    if (chosen != current)
        SetColour(chosen);
    RefreshWindow();
    return false;
}

bool CPaletteEditorDialog::DragKnotTo(LutPoint at) {
    CChannelDisplayTable* table = Table();
    if (!table || m_dragKnot < 0)
        return false;
    // With all colours edited the knot moves in every channel or in none.
    const bool changed = m_colour == kAllColourIndex
                             ? SetKnotInEveryChannel(*table, m_dragKnot, at.x, at.y)
                             : table->SetKnot(m_colour, m_dragKnot, at.x, at.y);
    if (changed)
        NotifyPaletteChanged();
    return changed;
}

// Built to be appended to other text: it starts with a comma and ends with a space. An empty name
// is written as the "no palette" text.
std::string CPaletteEditorDialog::GetPaletteDescription() const {
    const std::string name = GetCurrentPaletteName();
    const char* label = DisplayDialogText(PalText::kPaletteLabel);
    const char* none = DisplayDialogText(PalText::kNoPalette);
    return std::string(", ") + (label ? label : "") + " " + (name.empty() ? none : name) + " ";
}

// A curve being edited takes precedence over the list. Both "no palette" and a missing selection
// give an empty name.
std::string CPaletteEditorDialog::GetCurrentPaletteName() const {
    if (m_curveButton != 0) {
        const char* text = DisplayDialogText(PalText::kInteractivePalette);
        return text ? text : "";
    }
    if (m_selection < 0 || m_selection >= std::int32_t(m_entries.size()))
        return {};
    const PaletteListEntry& entry = m_entries[std::size_t(m_selection)];
    return entry.data == std::int32_t(PalText::kNoPalette) ? std::string() : entry.text;
}

// While a name or file is being asked for, the request is answered with true and not passed to the
// base class. The next two methods do the same.
bool CPaletteEditorDialog::SetRequested(bool on) {
    return m_busy || CDisplayDialog::SetRequested(on);
}

bool CPaletteEditorDialog::SetAvailable(bool on) {
    return m_busy || CDisplayDialog::SetAvailable(on);
}

bool CPaletteEditorDialog::SetDocumentActive(bool on) {
    return m_busy || CDisplayDialog::SetDocumentActive(on);
}

} // namespace ostra
