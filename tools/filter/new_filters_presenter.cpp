// The new-filter form's rules: loading, the type switch, the producer box, the Enter key, the
// check, Apply, Store at Close, Clear, Remove and showing a listed filter.
#include <tools/filter/new_filters_presenter.h>

#include <tools/filter/filter_tables.h>
#include <tools/filter/long_text.h>
#include <tools/filter/run_time_error.h>
#include <tools/filter/sales_filters_presenter.h>
#include <tools/filter/selectors.h>

#include <platform/base/paths.h>
#include <platform/database/jet_errors.h>

#include <algorithm>

namespace filterdb {
namespace {

// Collects new filters in memory and writes them to the catalogue when the form is closed. Apply
// checks the boxes, turns them into a FilterEntry and adds it to m_pending and to the list; Close
// stores all pending entries together and then updates the favourites and the offered lists.
// Clicking a listed filter takes the way back, from a pending entry or a catalogue record into the
// boxes. The type chosen decides which value boxes are enabled, how they are checked and which
// fields they fill. The edit mode and the start form's selectors decide which types are offered.
struct ModeTexts {
    const char* frame1;
    const char* frame2;
};
// The position in this table is the edit mode, 0 to 2, so the order of the rows must not change.
constexpr std::array<ModeTexts, kModeCount> kModeTexts{{
    {"Emission Filter Description", "New Emission Filters"},
    {"Filter Cubes Stand Description", "New Filter Cubes Stand"},
    {"Beam Splitters Kyr Description", "New Beam Splitters Kyr"},
}};

constexpr const char* kConversion = "Wavelength or Opaque value:   ";
constexpr const char* kPlaced = " is in 'Available FilterPlacement' !";

// The selectors whose choice on the start form narrows the types offered.
constexpr std::size_t kNeutralSelector = 4;  // "M"
constexpr std::size_t kMainSelector = 9;     // "HFT"
constexpr std::size_t kFcsMainSelector = 13; // "MBS"

bool IsOneOf(const std::string& text, std::initializer_list<const char*> values) {
    return std::any_of(values.begin(), values.end(),
                       [&text](const char* value) { return text == value; });
}

// The stand type of the stand wheel shown last: "FW1" for selector 5, "FW2" for 6, "FW3" for 7
// and 8.
std::string StandType(int selector) {
    switch (selector) {
    case 5:
        return "FW1";
    case 6:
        return "FW2";
    case 7:
    case 8:
        return "FW3";
    default:
        return {};
    }
}

std::string ErrorText(const std::string& what, const RunTimeError& error) {
    return what + " (error " + std::to_string(error.number()) + "):\n\n" + error.description();
}

} // namespace

NewFiltersView::NewFiltersView() {
    frame1 = kModeTexts[0].frame1;
    frame2 = kModeTexts[0].frame2;
    producer.text = kMaker;
    producer.enabled = false;
    // The value boxes stay locked until CmbType_Click enables those that the chosen type uses.
    for (TextBoxState* box : {&lower, &center, &upper, &cutOff, &opaque})
        box->enabled = false;
    apply.caption = "Apply";
    reset.caption = "Clear";
    reset.enabled = false;
    import.caption = "Import";
    del.caption = "Remove";
    del.enabled = false;
    close.caption = "Close";
}

TextBoxState& NewFiltersView::BoxState(Box box) {
    // Shares the one switch below. Casting const away is allowed because this overload runs only
    // on a view that is not const.
    return const_cast<TextBoxState&>(std::as_const(*this).BoxState(box));
}

const TextBoxState& NewFiltersView::BoxState(Box box) const {
    switch (box) {
    case Box::FilterName:
        return filterName;
    case Box::Code:
        return code;
    case Box::Summary:
        return summary;
    case Box::Producer:
        return producer;
    case Box::Lower:
        return lower;
    case Box::Center:
        return center;
    case Box::Upper:
        return upper;
    case Box::CutOff:
        return cutOff;
    case Box::Opaque:
        return opaque;
    }
    // Every named box returns inside the switch; this covers a value outside the enumeration.
    return filterName;
}

NewFiltersPresenter::NewFiltersPresenter(Tool& tool, const FilterControlView& startForm,
                                         NewFiltersHost& host)
    : m_tool(tool), m_startForm(startForm), m_host(host), m_events([this] { m_host.Hide(); }) {}

FilterTables NewFiltersPresenter::Tables() {
    // Load swallows its errors, so the form can be in use with no open database. Each access goes
    // through here and then raises error 91 instead of using an empty m_database.
    if (!m_database || !m_database->isOpen())
        throw RunTimeError(91, "Object variable or With block variable not set");
    return FilterTables(*m_database);
}

void NewFiltersPresenter::Message(const std::string& text) {
    m_host.ShowMessage(text, kProgramTitle);
}

void NewFiltersPresenter::SetFocus(Focus focus) {
    m_view.focus = focus;
    // The counter makes a request for the same focus twice in a row visible as a new request.
    ++m_view.focusRequests;
}

// ---- events -----------------------------------------------------------------------------------

void NewFiltersPresenter::Load() {
    // Loading ends silently where an error stops it.
    try {
        // Not run through m_events, so an error here does not hide the form. What was set up
        // before the error stays, and exceptions of other kinds pass on.
        Form_Load();
    } catch (const RunTimeError&) {
    } catch (const std::bad_alloc&) {
    }
}

void NewFiltersPresenter::Shown() {
    m_events([&] { m_pending.clear(); });
}

void NewFiltersPresenter::TypeChosen(int index) {
    m_events([&] { SetTypeIndex(index); });
}

void NewFiltersPresenter::TypeTyped(const std::string& text) {
    m_events([&] {
        m_view.typeText = text;
        // The entry found counts only when its text equals the typed one exactly; otherwise none
        // is selected and typeText keeps the typed text. CmbType_Click is not run, so typing a
        // type leaves the boxes as they are.
        m_view.cmbType.listIndex = SelectComboTextIndex(m_view.cmbType.items, text);
        if (m_view.cmbType.Text() != text)
            m_view.cmbType.listIndex = -1;
    });
}

void NewFiltersPresenter::Check1Clicked(bool ticked) {
    m_events([&] { SetCheck1(ticked); });
}

void NewFiltersPresenter::BoxTyped(Box box, const std::string& text) {
    m_events([&] { m_view.BoxState(box).text = text; });
}

void NewFiltersPresenter::EnterPressed(Box box) {
    m_events([&] {
        // A filled box enables Clear and moves the focus on. An empty one disables Clear only when
        // the other two are empty as well; with one of them filled nothing changes.
        auto keyed = [&](const TextBoxState& own, const TextBoxState& a, const TextBoxState& b,
                         Focus next) {
            if (!own.text.empty()) {
                m_view.reset.enabled = true;
                if (next != Focus::None)
                    SetFocus(next);
            } else if (a.text.empty() && b.text.empty()) {
                m_view.reset.enabled = false;
            }
        };
        const std::string& type = m_view.typeText;
        switch (box) {
        case Box::FilterName:
            keyed(m_view.filterName, m_view.code, m_view.summary, Focus::Code);
            break;
        case Box::Code:
            keyed(m_view.code, m_view.filterName, m_view.summary, Focus::Summary);
            break;
        // The next box is the first value box of the type. For other types the focus stays, though
        // Clear is still updated.
        case Box::Summary: {
            Focus next = Focus::None;
            if (type == "BP")
                next = Focus::Lower;
            else if (IsOneOf(type, {"LP", "KP", "NFT"}))
                next = Focus::CutOff;
            else if (IsOneOf(type, {"HFT", "NT"}))
                next = Focus::Opaque;
            keyed(m_view.summary, m_view.filterName, m_view.code, next);
            break;
        }
        // From here on the focus moves whether the box holds a text or not; the contents are
        // checked at Apply.
        case Box::Lower:
            SetFocus(Focus::Center);
            break;
        case Box::Center:
            SetFocus(Focus::Upper);
            break;
        case Box::Upper:
        case Box::CutOff:
            SetFocus(Focus::Apply);
            break;
        case Box::Opaque:
        case Box::Producer:
            break;
        }
    });
}

void NewFiltersPresenter::ApplyClicked() {
    m_events([&] { CmdApply_Click(); });
}

void NewFiltersPresenter::ClearClicked() {
    m_events([&] { CmdReset_Click(); });
}

void NewFiltersPresenter::ImportClicked() {
    m_events([&] { m_host.ShowImportFilter(*this); });
}

void NewFiltersPresenter::RemoveClicked() {
    m_events([&] { CmdDel_Click(); });
}

void NewFiltersPresenter::RowClicked(int row) {
    m_events([&] {
        if (row < 0 || row >= static_cast<int>(m_view.rows.size()))
            return; // no row under the click: nothing to show
        m_view.selectedRow = row;
        LVObj_Click();
    });
}

void NewFiltersPresenter::ListFocused() {
    m_events([&] {
        // selectedRow is what the list shows, m_currentRow is the row Remove works on. Focusing
        // the list brings the two together without filling the boxes.
        m_currentRow = m_view.selectedRow;
        m_view.del.enabled = !m_view.rows.empty();
    });
}

void NewFiltersPresenter::CloseClicked() {
    m_events([&] { CmdClose_Click(); });
}

void NewFiltersPresenter::Unloaded() {
    m_events([&] {
        // Entries applied but not stored by a Close are dropped here.
        m_pending.clear();
        SaveFormPosition(m_host.Placement());
    });
}

// ---- loading ----------------------------------------------------------------------------------

void NewFiltersPresenter::Form_Load() {
    RestoreFormPosition(m_host.Placement());
    // Emptied before the database is opened, so a load that fails there leaves an empty list and
    // not the rows of an earlier one.
    m_view.rows.clear();
    m_view.selectedRow = -1;
    m_currentRow = -1;
    m_database = orRaise(platform::Database::open(platform::pathFromStored(m_startForm.database),
                                                  platform::OpenMode::ReadWrite));
    FilterTables tables = Tables();
    std::vector<FilterRecord> records;
    try {
        records = tables.FilterRecords();
    } catch (const RunTimeError& error) {
        if (error.number() != platform::kJetItemNotFound)
            throw;
        // A catalogue of before customer filters gains their fields and is read again.
        tables.EnsureCustomerFields();
        records = tables.FilterRecords();
    }
    // The first record's "Customer Added" is read before anything is listed: an empty
    // catalogue ends loading here.
    if (records.empty())
        throw RunTimeError(platform::kJetNoCurrentRecord, "No current record.");
    for (const FilterRecord& record : records) {
        // Only filters added by the customer are listed and can therefore be removed here. Null
        // texts are listed as empty ones.
        if (record.customerAdded)
            m_view.rows.emplace_back(record.id.value_or(""), record.summary.value_or(""));
    }
    m_pending.clear();
    FillTypes();
}

void NewFiltersPresenter::FillTypes() {
    // Keeps the table index in range: a mode of -1 is handled as 0, a mode of 5 as 2.
    const int mode = std::clamp<int>(m_tool.EditMode, 0, kModeCount - 1);
    m_view.cmbType.Clear();
    m_view.typeText.clear();
    m_view.frame1 = kModeTexts[static_cast<std::size_t>(mode)].frame1;
    m_view.frame2 = kModeTexts[static_cast<std::size_t>(mode)].frame2;
    auto& types = m_view.cmbType.items;
    switch (mode) {
    case 0:
        if (m_startForm.cmdNr[kNeutralSelector].value)
            types = {"NF"};
        else
            types = {"BP", "LP", "KP"};
        break;
    case 1:
        // This mode offers no type. The text stays empty, and EntryOfBoxes takes the type from the
        // stand wheel's selector instead.
        m_view.cmbType.enabled = false;
        return;
    default:
        if (m_startForm.cmdNr[kMainSelector].value || m_startForm.cmdNr[kFcsMainSelector].value)
            types = {"HFT", "NT"};
        else
            types = {"NFT"};
        break;
    }
    m_view.cmbType.enabled = true;
    // Selecting the first type also runs CmbType_Click, which enables its boxes.
    SetTypeIndex(0);
}

// ---- the type, the producer and the boxes -----------------------------------------------------

void NewFiltersPresenter::SetTypeIndex(int index) {
    ComboList& list = m_view.cmbType;
    // -1 is accepted and means that no entry is selected. Setting the index already shown changes
    // nothing and does not run CmbType_Click.
    if (index < -1 || index >= static_cast<int>(list.items.size()) || index == list.listIndex)
        return;
    list.listIndex = index;
    // Has to be set first, because CmbType_Click reads typeText and not the list index.
    m_view.typeText = list.Text();
    CmbType_Click();
}

void NewFiltersPresenter::SelectType(const std::string& type) {
    // The type switch runs only if the index changes. ShowFilter and the sheet import therefore
    // call CmbType_Click themselves afterwards.
    const int index = SelectComboTextIndex(m_view.cmbType.items, type);
    if (index != m_view.cmbType.listIndex) {
        SetTypeIndex(index);
        return;
    }
    // The entry shown already: a text typed over it gives way to it.
    if (index >= 0)
        m_view.typeText = m_view.cmbType.Text();
}

void NewFiltersPresenter::CmbType_Click() {
    if (m_tool.EditMode == 1)
        return;
    const std::string& type = m_view.typeText;
    // `empty` clears the text; without it a disabled box keeps its text.
    auto set = [](TextBoxState& box, bool enabled, bool empty) {
        box.enabled = enabled;
        if (empty)
            box.text.clear();
    };
    // Boxes the new type does not use are emptied as well as locked. Going from "BP" with a center
    // of 550 to "LP" must clear it, because EntryOfBoxes copies the center as it stands and would
    // store 550 with the "LP" filter.
    if (IsOneOf(type, {"BP", "NF"})) {
        for (TextBoxState* box : {&m_view.lower, &m_view.center, &m_view.upper})
            set(*box, true, false);
        set(m_view.cutOff, false, true);
    } else if (IsOneOf(type, {"LP", "KP"})) {
        for (TextBoxState* box : {&m_view.lower, &m_view.center, &m_view.upper})
            set(*box, false, true);
        set(m_view.cutOff, true, false);
    } else if (IsOneOf(type, {"HFT", "NT"})) {
        set(m_view.opaque, true, false);
        set(m_view.cutOff, false, false);
    } else if (type == "NFT") {
        set(m_view.opaque, false, false);
        set(m_view.cutOff, true, false);
    }
}

void NewFiltersPresenter::SetCheck1(bool ticked) {
    // Ticking a box that is ticked already must not run Check1_Click, which would wipe the
    // producer typed in.
    if (m_view.check1 == ticked)
        return;
    m_view.check1 = ticked;
    Check1_Click();
}

void NewFiltersPresenter::Check1_Click() {
    // Ticked opens an empty box for another producer, unticked puts kMaker back and locks it. A
    // caller with a producer name has to write it after the tick.
    m_view.producer.enabled = m_view.check1;
    m_view.producer.text = m_view.check1 ? std::string() : std::string(kMaker);
}

void NewFiltersPresenter::SetText(Box box, const std::string& text) {
    m_view.BoxState(box).text = text;
}

void NewFiltersPresenter::ResetBoxes() {
    SetCheck1(false);
    // Written again because SetCheck1 does nothing when the tick is off already, whatever text the
    // box then holds.
    m_view.producer.text = kMaker;
    m_view.producer.enabled = false;
    for (TextBoxState* box : {&m_view.code, &m_view.filterName, &m_view.summary})
        box->text.clear();
    for (TextBoxState* box :
         {&m_view.lower, &m_view.center, &m_view.upper, &m_view.cutOff, &m_view.opaque}) {
        box->text.clear();
        box->enabled = false;
    }
}

void NewFiltersPresenter::CmdReset_Click() {
    ResetBoxes();
    m_view.reset.enabled = false;
    SetFocus(Focus::FilterName);
    // ResetBoxes has locked all value boxes; this enables those of the type that is still
    // selected.
    CmbType_Click();
}

void NewFiltersPresenter::ClearEntryForm() {
    // Unlike Clear, this leaves the value boxes locked, and Clear's own button and the focus as
    // they were. CmbType_Click has to run before the value boxes can be used again.
    ResetBoxes();
}

// ---- the check --------------------------------------------------------------------------------

bool NewFiltersPresenter::CheckValue(const std::string& text, const char* what,
                                     const char* valueWhat) {
    if (text.empty()) {
        Message(std::string("No ") + what + " !");
        return false;
    }
    // The conversion rounds before the sign is tested, halves to even: "0.5" becomes 0 and is
    // refused, "1.5" becomes 2 and passes. `what` names the value when it is empty, `valueWhat`
    // when it is zero or negative.
    auto value = LongOfText(text);
    if (!value) {
        Message(kConversion + value.error().message);
        return false;
    }
    if (*value <= 0) {
        Message(std::string("No correct value for ") + valueWhat + " !");
        return false;
    }
    return true;
}

bool NewFiltersPresenter::CheckValues() {
    const std::string& type = m_view.typeText;
    if (type == "BP") {
        if (!CheckValue(m_view.lower.text, "Lower Wavelength", "Lower Wavelength") ||
            !CheckValue(m_view.center.text, "Center Wavelength", "Center Wavelength") ||
            !CheckValue(m_view.upper.text, "Upper Wavelength", "Upper Wavelength"))
            return false;
        // The results are used without a test because CheckValue has just converted the same
        // texts. Equal neighbours pass: 500, 500, 500 is accepted.
        const std::int32_t lower = *LongOfText(m_view.lower.text);
        const std::int32_t center = *LongOfText(m_view.center.text);
        const std::int32_t upper = *LongOfText(m_view.upper.text);
        if (center < lower) {
            Message("Lower Wavelength greater then Center Wavelength !");
            return false;
        }
        if (upper < center) {
            Message("Center Wavelength greater then Upper Wavelength !");
            return false;
        }
        return true;
    }
    if (IsOneOf(type, {"LP", "KP", "NFT"}))
        return CheckValue(m_view.cutOff.text, "Cut Off Wavelength", "Cut Off Wavelength");
    if (IsOneOf(type, {"HFT", "NT"})) {
        // Tested here for its own wording, so CheckValue never meets an empty opaque text.
        if (m_view.opaque.text.empty()) {
            Message("No value for Opaque for !");
            return false;
        }
        return CheckValue(m_view.opaque.text, "value for Opaque for", "Opaque");
    }
    // Other types, "NF" or a stand's empty one among them, have no required values. CheckInput
    // still has their numbers tested by CheckStoredNumbers.
    return true;
}

bool NewFiltersPresenter::CheckStoredNumbers(const FilterEntry& entry) {
    // The loop needs the entry indexes from kLower to kOpaque to be consecutive. It covers texts
    // left in locked boxes too, since EntryOfBoxes copies them: "abc" in the opaque box stops a
    // "BP" filter. StoreFilter converts the same fields later and would raise an error on such a
    // text.
    for (std::size_t i = entry::kLower; i <= entry::kOpaque; ++i) {
        if (entry[i].empty())
            continue;
        if (auto value = LongOfText(entry[i]); !value) {
            Message(kConversion + value.error().message);
            return false;
        }
    }
    return true;
}

std::int16_t NewFiltersPresenter::CheckInput() {
    const std::string& name = m_view.filterName.text;
    const std::string& code = m_view.code.text;
    const std::string& summary = m_view.summary.text;
    if (name.empty()) {
        Message("No Filter Name !");
        return 1;
    }
    if (code.empty()) {
        Message("No Series Number !");
        return 1;
    }
    if (summary.empty()) {
        Message("No Summary !");
        return 1;
    }
    // The first equal field of a record, in the order name, series number, summary.
    auto duplicate = [&](const Text& id, const Text& number, const Text& text) -> const char* {
        if (id == name)
            return "No new Filter Name !";
        if (number == code)
            return "No new Series Number !";
        if (text == summary)
            return "No new Summary !";
        return nullptr;
    };
    for (const CatalogueRecord& record : Tables().Catalogue()) {
        if (const char* message = duplicate(record.id, record.code, record.summary)) {
            Message(message);
            return 1;
        }
    }
    // Unlike a match in the catalogue, a match among the pending entries does not return at once.
    // The values are still checked, so a second message can follow, and the result is 1 either
    // way.
    std::int16_t refused = 0;
    for (const FilterEntry& pending : m_pending) {
        if (const char* message =
                duplicate(pending[entry::kName], pending[entry::kCode], pending[entry::kSummary])) {
            Message(message);
            refused = 1;
            break;
        }
    }
    if (!CheckValues() || !CheckStoredNumbers(EntryOfBoxes()))
        return 1;
    return refused;
}

// ---- Apply, Store, Close ----------------------------------------------------------------------

FilterEntry NewFiltersPresenter::EntryOfBoxes() const {
    FilterEntry e;
    e[entry::kName] = m_view.filterName.text;
    e[entry::kCode] = m_view.code.text;
    e[entry::kSummary] = m_view.summary.text;
    e[entry::kLower] = m_view.lower.text;
    e[entry::kCenter] = m_view.center.text;
    e[entry::kUpper] = m_view.upper.text;
    e[entry::kOpaque] = m_view.opaque.text;
    e[entry::kProducer] = m_view.producer.text;
    e[entry::kType] = m_view.typeText;
    // With no type text, the stand wheel's selector gives the type: selector 7 yields "FW3". Any
    // selector outside 5 to 8 leaves it empty.
    if (e[entry::kType].empty())
        e[entry::kType] = StandType(m_tool.CurrentSelector[1]);
    const std::string& type = e[entry::kType];
    const std::string& cutOff = m_view.cutOff.text;
    // A single cut-off box becomes a range. "LP" with 500 is stored as lower 500 and upper 1000,
    // "KP" with 700 as lower 200 and upper 700; "NFT" keeps its cut-off in the opaque field.
    // ShowFilter reverses this, so the two must be changed together.
    if (type == "LP") {
        e[entry::kLower] = cutOff;
        e[entry::kUpper] = "1000";
    } else if (type == "KP") {
        e[entry::kLower] = "200";
        e[entry::kUpper] = cutOff;
    } else if (type == "NFT") {
        e[entry::kOpaque] = cutOff;
    }
    return e;
}

void NewFiltersPresenter::CmdApply_Click() {
    m_view.reset.enabled = true;
    // Enabling Clear comes first, so input that is refused can still be cleared.
    if (CheckInput() != 0)
        return;
    const FilterEntry e = EntryOfBoxes();
    m_view.rows.emplace_back(e[entry::kName], e[entry::kSummary]);
    // A filter removed earlier and now added under the same name must no longer count as removed.
    auto& removed = m_tool.RemovedFavourites;
    if (const auto found = std::find(removed.begin(), removed.end(), e[entry::kName]);
        found != removed.end())
        removed.erase(found);
    // Nothing reaches the database yet. CheckInput compares later entries with this one, and
    // StoreFilter writes it.
    m_pending.push_back(e);
}

bool NewFiltersPresenter::StoreFilter() {
    std::vector<NewFilterRecord> records;
    records.reserve(m_pending.size());
    // An empty text becomes a null field, not 0. All entries are converted before the write, so an
    // error raised here leaves the database unchanged.
    auto number = [](const std::string& text) -> std::optional<std::int32_t> {
        if (text.empty())
            return std::nullopt;
        return orRaise(LongOfText(text));
    };
    for (const FilterEntry& e : m_pending)
        records.push_back({e[entry::kName], e[entry::kCode], e[entry::kSummary],
                           number(e[entry::kLower]), number(e[entry::kCenter]),
                           number(e[entry::kUpper]), number(e[entry::kOpaque]), e[entry::kProducer],
                           e[entry::kType]});
    try {
        Tables().AddCustomerFilters(records);
    } catch (const RunTimeError& error) {
        // Nothing was written: the entries stay pending for another Close.
        Message(ErrorText("The new filters were not stored", error));
        return false;
    }
    // From here on the records are stored, and only the lists held in memory follow. Doing this
    // earlier would show filters that a failed write had left out.
    const int mode = m_tool.EditMode;
    for (const FilterEntry& e : m_pending) {
        // m_favourites may be null; the favourites are then left alone.
        if (m_favourites != nullptr)
            m_favourites->AppendCatalogueEntry(e[entry::kName], e[entry::kSummary],
                                               e[entry::kType]);
        if (!m_tool.Maintenance())
            continue;
        std::vector<int> lists;
        if (mode == 1) {
            // A new stand filter goes into all three of these lists, while the other modes use the
            // one list of the selector currently chosen.
            lists = {3, 4, 5};
        } else if (mode == 0 || mode == 2) {
            const int s = m_tool.CurrentSelector[static_cast<std::size_t>(mode)];
            // A selector outside the table leaves `lists` empty, so nothing is added for it.
            if (s >= 0 && s < kSelectorCount)
                lists = {Selector(s).offeredList};
        }
        for (int k : lists) {
            m_tool.Offered(k).ids.push_back(e[entry::kName]);
            m_tool.Offered(k).codes.push_back(e[entry::kSummary]);
        }
    }
    // Stored once: another Close of this showing writes nothing again.
    m_pending.clear();
    SaveFormPosition(m_host.Placement());
    return true;
}

void NewFiltersPresenter::CmdClose_Click() {
    // After a failed write the form stays open with its entries pending.
    if (!StoreFilter())
        return;
    const std::string& name = m_view.filterName.text;
    const bool listed = std::any_of(m_view.rows.begin(), m_view.rows.end(),
                                    [&name](const auto& row) { return row.first == name; });
    // Boxes that show a listed filter keep their contents for the next showing. Input that was
    // typed but never applied is cleared, because its name is in no row.
    if (!listed)
        CmdReset_Click();
    SaveFormPosition(m_host.Placement());
    m_host.Hide();
}

// ---- Remove and showing a listed filter -------------------------------------------------------

void NewFiltersPresenter::CmdDel_Click() {
    if (m_currentRow < 0 || m_currentRow >= static_cast<int>(m_view.rows.size()))
        return;
    // A copy, because the row is erased below while the name is still needed.
    const std::string name = m_view.rows[static_cast<std::size_t>(m_currentRow)].first;
    FilterTables tables = Tables();
    // Checked before anything changes: a filter that a wheel position still uses cannot be
    // removed, pending or stored.
    for (const PlacementRecord& placement : tables.Placements()) {
        if (placement.filter == name) {
            Message(name + kPlaced);
            return;
        }
    }
    const auto pending = std::find_if(m_pending.begin(), m_pending.end(),
                                      [&name](const FilterEntry& e) { return e[0] == name; });
    if (pending != m_pending.end()) {
        // A pending entry exists only in memory and has not been passed to the favourites, so
        // dropping it is enough. A stored one is deleted from the database first, and a failure
        // there leaves list and favourites unchanged.
        m_pending.erase(pending);
    } else {
        try {
            tables.RemoveCustomerFilter(name);
        } catch (const RunTimeError& error) {
            Message(ErrorText(name + " was not removed", error));
            return;
        }
        if (m_favourites != nullptr)
            m_favourites->RemoveFavouriteEntries(name);
    }
    // Apply takes the name out again if the filter is added anew.
    m_tool.RemovedFavourites.push_back(name);
    m_view.rows.erase(m_view.rows.begin() + m_currentRow);
    if (m_view.rows.empty()) {
        m_view.del.enabled = false;
        m_view.selectedRow = -1;
        m_currentRow = -1;
    } else {
        // The first row becomes current, so another Remove works on it. LVObj_Click is not run, so
        // the boxes keep what they showed.
        m_view.selectedRow = 0;
        m_currentRow = 0;
        SetFocus(Focus::List);
    }
}

void NewFiltersPresenter::ShowFilter(const FilterEntry& e) {
    SetCheck1(e[entry::kProducer] != kMaker);
    // Text and enabled state are set after the tick, which writes the producer box itself when it
    // changes and leaves it alone when it does not.
    m_view.producer.text = e[entry::kProducer];
    m_view.producer.enabled = m_view.check1;
    m_view.filterName.text = e[entry::kName];
    m_view.code.text = e[entry::kCode];
    m_view.summary.text = e[entry::kSummary];
    m_view.reset.enabled = true;
    // In the stand mode the list is locked and empty, so there is no type to select.
    if (m_view.cmbType.enabled)
        SelectType(e[entry::kType]);
    CmbType_Click();
    // The two arrays run parallel. Only enabled boxes are filled, so the type has to be applied
    // first: for "LP" the upper box is locked and the stored 1000 does not appear in it.
    const std::size_t indexes[] = {entry::kLower, entry::kCenter, entry::kUpper, entry::kOpaque};
    TextBoxState* boxes[] = {&m_view.lower, &m_view.center, &m_view.upper, &m_view.opaque};
    for (std::size_t i = 0; i < 4; ++i) {
        if (boxes[i]->enabled)
            boxes[i]->text = e[indexes[i]];
    }
    // The cut-off comes from the field EntryOfBoxes put it in: a "KP" stored as 200 to 700 shows
    // 700.
    const std::string& type = e[entry::kType];
    if (type == "LP")
        m_view.cutOff.text = e[entry::kLower];
    else if (type == "KP")
        m_view.cutOff.text = e[entry::kUpper];
    else if (type == "NFT")
        m_view.cutOff.text = e[entry::kOpaque];
}

void NewFiltersPresenter::LVObj_Click() {
    if (m_view.selectedRow < 0 || m_view.selectedRow >= static_cast<int>(m_view.rows.size()))
        return;
    m_currentRow = m_view.selectedRow;
    m_view.del.enabled = true;
    const std::string name = m_view.rows[static_cast<std::size_t>(m_currentRow)].first;
    // Pending entries are searched first, as they are not in the database until Close. The
    // catalogue is then read afresh, and the first record with the name is shown.
    for (const FilterEntry& e : m_pending) {
        if (e[entry::kName] == name) {
            ShowFilter(e);
            return;
        }
    }
    for (const FilterRecord& record : Tables().FilterRecords()) {
        if (record.id != name)
            continue;
        // Null fields show as empty boxes.
        ShowFilter({record.id.value_or(""), record.code.value_or(""), record.summary.value_or(""),
                    record.lower.value_or(""), record.center.value_or(""),
                    record.upper.value_or(""), record.opaque.value_or(""),
                    record.producer.value_or(""), record.type.value_or("")});
        return;
    }
}

} // namespace filterdb
