// The administration form's tabs, chooser, tick and event routing.
#include <user-interface/hardware-admin/hardware_admin_form_model.h>

#include <user-interface/hardware-admin/chooser_entries.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/tools.h>

#include <hardware-control/interface/laser_lines_interface.h>

#include <platform/base/vb.h>

#include <utility>

namespace kyr710 {
namespace {

// Runs the form as a state machine around m_tab, the current tab. Load reads each kind's
// collection and count, picks a tab and calls TabChange, which fills the chooser and restores the
// remembered position; SetChooserIndex then leads to ObjectChoice, which hands the object to the
// tab's panel and starts the timer. Update and Tick feed that panel afterwards. The ready flag
// keeps ticks out of a refresh, and m_tickRunning sends tab changes, choices and closes that
// arrive inside a tick to m_afterTick, which Tick empties at its end.
constexpr int kTabCount = static_cast<int>(kAdminTabCount);

// compare clips the range to the text's length, so a text shorter than the prefix, such as "P"
// against "PH", does not match and does not throw.
bool HardwareAdminFormModelBeginsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The events that the pinhole and collimator panels hear whatever is chosen.
bool UnderPinholeRule(int tab, std::int32_t subCode) {
    return subCode == 1 &&
           (tab == TabIndex(AdminTab::Servo) || tab == TabIndex(AdminTab::Pinhole) ||
            tab == TabIndex(AdminTab::Collimator));
}

} // namespace

HardwareAdminFormModel::HardwareAdminFormModel(ShellState& state, AdminPanelShared& shared,
                                               IHardwareAdminView& view, Panels panels)
    : m_state(state), m_shared(shared), m_view(view), m_panels(panels),
      m_hardware(shared.names, kHardwareClass) {}

bool HardwareAdminFormModel::Load() {
    m_state.open.hardwareAdminForm = true;
    // Before the first choice, which may be that of a CAN interface.
    m_shared.canInterfaceShown = false;
    m_remembered.fill(0);
    // With no current tab, Tick and Update return early, so an event served during the hardware
    // calls below meets no half-filled kind.
    m_tab = -1;
    m_entries.clear();
    m_chooserIndex = -1;
    m_summary.clear();
    m_status.clear();
    for (int tab = 0; tab < kTabCount; ++tab) {
        const AdminTabRow& row = TabRow(tab);
        Kind& kind = m_kinds[static_cast<std::size_t>(tab)];
        kind = {};
        // A kind that cannot be read counts as one without objects.
        (void)EndsSilently([&] {
            kind.collection = m_hardware.CallRow(m_state.hardwareObjects, *row.collection)
                                  .toDispatch()
                                  .valueOr(nullptr);
            // A missing collection leaves the count at 0, which makes the tab unavailable.
            if (kind.collection)
                kind.count = ClassCalls(m_shared.names, row.remoteClass)
                                 .CallRow(kind.collection, *row.lCount)
                                 .toI4()
                                 .valueOr(0);
        });
    }
    int initial = TabIndex(AdminTab::Firmware);
    // The loop runs downwards, so the last hit is the lowest tab with objects: with objects on
    // tabs 2 and 5 only, first becomes 5 and then 2. It is used when the firmware tab has none; -1
    // means that no kind has objects.
    int first = -1;
    for (int tab = kTabCount - 1; tab >= 0; --tab)
        if (Count(tab) != 0)
            first = tab;
    if (first < 0) {
        m_shared.tools.BeepIfEnabled();
        m_view.MessageBox(kNoHardwareText);
        WaitForTimerEnd();
        return false;
    }
    if (Count(initial) == 0)
        initial = first;
    m_tab = initial;
    (void)TabChange();
    // Set only after the first choice: ObjectChoice gives the flag back its earlier value, so it
    // cannot turn ready by itself, and Tick does nothing until this line.
    m_shared.adminPanelReady = true;
    m_tickRunning = false;
    m_view.Changed();
    return true;
}

void HardwareAdminFormModel::Unload() {
    WaitForTimerEnd();
    // Queued work would otherwise run on a form whose collections are released.
    m_afterTick.clear();
    for (Kind& kind : m_kinds)
        kind = {};
    m_state.open.hardwareAdminForm = false;
}

bool HardwareAdminFormModel::PrepareClose(std::function<void()> afterTick) {
    if (m_tickRunning) {
        RunAfterTick(std::move(afterTick));
        return false;
    }
    WaitForTimerEnd();
    return true;
}

bool HardwareAdminFormModel::TabAvailable(int tab) const {
    return Count(tab) != 0 && (!Held() || tab == m_tab);
}

// The test of m_tab comes first because CurrentPanel indexes the panels with it.
bool HardwareAdminFormModel::Held() const {
    return m_tab >= 0 && CurrentPanel().HoldsForm();
}

std::int32_t HardwareAdminFormModel::Count(int tab) const {
    if (tab < 0 || tab >= kTabCount)
        return 0;
    return m_kinds[static_cast<std::size_t>(tab)].count;
}

std::int16_t HardwareAdminFormModel::RememberedChoice(int tab) const {
    return tab >= 0 && tab < kTabCount ? m_remembered[static_cast<std::size_t>(tab)] : 0;
}

std::string HardwareAdminFormModel::ChooserText() const {
    if (m_chooserIndex < 0 || m_chooserIndex >= static_cast<int>(m_entries.size()))
        return {};
    return m_entries[static_cast<std::size_t>(m_chooserIndex)];
}

bool HardwareAdminFormModel::SelectTab(int tab) {
    if (!TabAvailable(tab))
        return false;
    // Clicking the current tab again succeeds without refilling the chooser or choosing the object
    // anew.
    if (tab != m_tab) {
        m_tab = tab;
        (void)TabChange();
        m_view.Changed();
    }
    return true;
}

void HardwareAdminFormModel::PickEntry(int index) {
    if (Held())
        return;
    // An index of -1 is allowed and clears the choice; picking the current entry again does
    // nothing.
    if (index < -1 || index >= static_cast<int>(m_entries.size()) || index == m_chooserIndex)
        return;
    try {
        SetChooserIndex(index);
    } catch (const platform::DispatchException&) {
        ReportUnexpectedError();
    }
    m_view.Changed();
}

void HardwareAdminFormModel::ActualTabControl() {
    try {
        // Calls ObjectChoice directly, since SetChooserIndex would ignore an index that has not
        // changed.
        ObjectChoice();
    } catch (const platform::DispatchException&) {
        ReportUnexpectedError();
    }
    m_view.Changed();
}

bool HardwareAdminFormModel::TabChange() {
    if (m_tab < 0 || m_tab >= kTabCount) {
        m_summary.clear();
        m_status.clear();
        return true;
    }
    if (Count(m_tab) == 0)
        return true;
    // Stops the timer before the chooser is refilled. Queued work reads m_tab when it runs, so
    // after two tab changes during one tick both pieces act on the later tab.
    if (!WaitedForTimerEnd()) {
        RunAfterTick([this] {
            (void)TabChange();
            m_view.Changed();
        });
        return true;
    }
    try {
        // FillChooser must come first: it resets the index to -1, so a remembered position equal
        // to the old index still counts as a change. A remembered position past the end of the new
        // entries leaves nothing chosen.
        FillChooser();
        SetChooserIndex(m_remembered[static_cast<std::size_t>(m_tab)]);
        TimerStart();
        return true;
    } catch (const platform::DispatchException&) {
        ReportUnexpectedError();
        return false;
    }
}

void HardwareAdminFormModel::FillChooser() {
    m_entries.clear();
    m_chooserIndex = -1;
    m_entries = ChooserEntriesOf(m_shared.names, TabRow(m_tab), Collection(), Count(m_tab));
}

void HardwareAdminFormModel::SetChooserIndex(int index) {
    if (index < -1 || index >= static_cast<int>(m_entries.size()) || index == m_chooserIndex)
        return;
    // Stored before the choice because ObjectChoice finds its object through ChooserText.
    m_chooserIndex = index;
    if (index >= 0)
        ObjectChoice();
}

void HardwareAdminFormModel::ObjectChoice() {
    // A choice now would change the panel's object while its Timer call is still suspended on the
    // old one.
    if (m_tickRunning) {
        RunAfterTick([this] { ActualTabControl(); });
        return;
    }
    m_summary.clear();
    m_status.clear();
    if (Count(m_tab) == 0)
        return;
    const AdminTabRow& row = TabRow(m_tab);
    const ClassCalls calls(m_shared.names, row.remoteClass);
    const std::string text = ChooserText();
    Object object;
    // Laser lines have no item object: the entry's text is read as the wavelength, and the panel
    // gets the whole collection together with that text.
    if (row.entries == ChooserEntries::LaserLines) {
        object = Collection();
        const auto wavelength = static_cast<std::int32_t>(platform::vb::Val(text));
        m_summary =
            "Channel: " + calls.Call<mavik::ILaserLines::strChannelName>(object, wavelength);
    } else {
        object = calls.CallRow(Collection(), *row.pItem, platform::makeArgs(text))
                     .toDispatch()
                     .valueOr(nullptr);
        // Without an object the two texts stay empty, the panel keeps its earlier object and the
        // position is not remembered.
        if (!object)
            return;
        m_status = FieldText(calls.CallRow(object, *row.strStatus));
        m_summary = FieldText(calls.CallRow(object, *row.strSummary));
    }
    const FlagCleared refreshing(m_shared.adminPanelReady);
    WaitForTimerEnd();
    // Remembered before Choose, so the position survives a panel that throws.
    m_remembered[static_cast<std::size_t>(m_tab)] = static_cast<std::int16_t>(m_chooserIndex);
    CurrentPanel().Choose({object, text});
    TimerStart();
}

void HardwareAdminFormModel::ReportUnexpectedError() {
    m_shared.tools.BeepIfEnabled();
    m_view.MessageBox(kUnexpectedErrorText);
    // Polling stays off after an error until a later choice or tab change starts it again.
    TimerStop();
}

void HardwareAdminFormModel::Update(const std::string& objectName, std::int32_t subCode,
                                    const platform::Variant& value) {
    // This part goes by object name, whichever entry is chosen: on the servo tab, sub-code 1 for
    // "PH1" reaches the pinhole panel although it is not the visible one. The event then goes on
    // to the routing below.
    if (UnderPinholeRule(m_tab, subCode)) {
        if (HardwareAdminFormModelBeginsWith(objectName, "PH"))
            Panel(AdminTab::Pinhole).UpdateNamed(subCode, objectName, value);
        IAdminPanel& collimator = Panel(AdminTab::Collimator);
        if (objectName == "A_VIS" || objectName == "A_UV" || collimator.ListensTo(objectName))
            collimator.UpdateNamed(subCode, objectName, value);
    }
    if (m_tab < 0 || m_tab >= kTabCount || ChooserText() != objectName)
        return;
    const FlagCleared refreshing(m_shared.adminPanelReady);
    switch (TabRow(m_tab).routing) {
    case EventRouting::Panel:
        CurrentPanel().Update(subCode, value);
        break;
    case EventRouting::PanelButSubCode4:
        // Sub-code 4 carries the status text, which the form shows itself, so the panel does not
        // get it.
        if (subCode != 4) {
            CurrentPanel().Update(subCode, value);
        } else {
            m_status = FieldText(value);
            m_view.Changed();
        }
        break;
    case EventRouting::None:
    case EventRouting::PinholeRuleOnly:
        break;
    }
}

void HardwareAdminFormModel::SetTimer(bool enabled) {
    // The view hears only real changes, so its timer must start out disabled, as m_timerEnabled
    // does.
    if (m_timerEnabled == enabled)
        return;
    m_timerEnabled = enabled;
    m_view.SetTimerEnabled(enabled);
}

void HardwareAdminFormModel::TimerStart() {
    SetTimer(true);
}

void HardwareAdminFormModel::WaitForTimerEnd() {
    (void)WaitedForTimerEnd();
}

bool HardwareAdminFormModel::WaitedForTimerEnd() {
    SetTimer(false);
    // Everything runs on one thread: a tick that is running is suspended below this call (in a
    // hardware call that serves incoming calls, or in a box), so the messages processed here could
    // never end it. Then the caller's work waits for the tick instead (RunAfterTick).
    return !m_tickRunning;
}

void HardwareAdminFormModel::RunAfterTick(std::function<void()> work) {
    m_afterTick.push_back(std::move(work));
}

void HardwareAdminFormModel::Tick() {
    if (m_state.inSystemEvent > 0 || m_tab < 0 || m_tab >= kTabCount || !m_shared.adminPanelReady ||
        m_tickRunning || Count(m_tab) == 0)
        return;
    // Off during the poll, so a slow hardware call does not gather further ticks.
    SetTimer(false);
    m_tickRunning = true;
    {
        const FlagCleared refreshing(m_shared.adminPanelReady);
        if (TabRow(m_tab).ticks) {
            try {
                CurrentPanel().Timer();
            } catch (const platform::DispatchException&) {
                // A failed poll only beeps; a box here could come back on each tick.
                m_shared.tools.BeepIfEnabled();
            }
        }
    }
    // Turned on again even if something inside the tick stopped it; queued work that needs it off
    // stops it again itself.
    SetTimer(true);
    // Must be cleared before the queue runs, or a queued tab change or choice would only queue
    // itself again.
    m_tickRunning = false;
    std::vector<std::function<void()>> after;
    // The queue is moved out first, so work that adds to m_afterTick does not disturb this loop.
    after.swap(m_afterTick);
    for (const std::function<void()>& work : after)
        work();
}

} // namespace kyr710
