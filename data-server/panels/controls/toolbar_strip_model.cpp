// Headless tool bar strip: buttons, layout, check rules and mouse handling.
#include <data-server/panels/controls/toolbar_strip_model.h>

namespace ostra {

// Runs a strip of buttons without a window, reaching the screen, mouse capture, timer and command
// delivery through the host. Layout measures the buttons, has cell rectangles computed and stores
// them in the records; the mouse handlers test against those, so RecalcLayout has to run first.
// m_pressedIndex carries a press from mouse-down to the move, tick, release or drop-down return
// that follows. Clicks and the check calls share RunAround and CheckRadio, which keep a radio
// group to one checked button.
ToolbarStripModel::ToolbarStripModel(ToolbarStripHost& host) : m_host(host) {}

ToolbarStripModel::~ToolbarStripModel() = default;

// --- Buttons -----------------------------------------------------------------------------------

void ToolbarStripModel::Append(std::unique_ptr<ToolbarButtonRecord> button) {
    m_buttons.push_back(std::move(button));
}

void ToolbarStripModel::RemoveAll() {
    m_buttons.clear();
    // The index would otherwise point into the emptied list.
    m_pressedIndex = -1;
}

// The first match wins, so a later button with the same id can't be reached through the calls that
// take an id.
int ToolbarStripModel::IndexOf(std::int32_t commandId) const {
    for (int i = 0; i < Count(); ++i) {
        if (At(i).commandId == commandId)
            return i;
    }
    return -1;
}

ToolbarButtonRecord* ToolbarStripModel::Find(std::int32_t commandId) {
    const int index = IndexOf(commandId);
    return index < 0 ? nullptr : &At(index);
}

// --- Layout ------------------------------------------------------------------------------------

namespace {

bool MeasureCells(std::vector<std::unique_ptr<ToolbarButtonRecord>>& buttons,
                  std::vector<StripCell>& cells) {
    cells.clear();
    cells.reserve(buttons.size());
    for (auto& button : buttons) {
        ControlRect measured;
        if (!button->Measure(measured))
            return false;
        // Hidden and static buttons get a cell as well, because RecalcLayout pairs rectangle i
        // with button i.
        cells.push_back(
            {{measured.Width(), measured.Height()}, button->IsHidden(), button->IsStatic()});
    }
    return true;
}

} // namespace

bool ToolbarStripModel::CalcLayoutSize(ControlRect& size) {
    std::vector<StripCell> cells;
    if (!MeasureCells(m_buttons, cells))
        return false;
    size = ControlRect::FromSize({}, StripNaturalSize(cells, m_arrangement));
    return true;
}

bool ToolbarStripModel::RecalcLayout() {
    std::vector<StripCell> cells;
    // Measuring finishes before any rectangle is stored, so a failure leaves the old layout whole.
    if (!MeasureCells(m_buttons, cells))
        return false;
    const std::vector<ControlRect> rects = StripCellRects(cells, m_arrangement, m_client);
    bool moved = false;
    for (int i = 0; i < Count(); ++i) {
        ToolbarButtonRecord& button = At(i);
        if (button.rect == rects[std::size_t(i)])
            continue;
        button.rect = rects[std::size_t(i)];
        button.FreeLooks();
        moved = true;
    }
    // A moved button also uncovers its old place, so the whole strip is redrawn, once for all
    // moves.
    if (moved)
        m_host.RedrawAll();
    return true;
}

// --- Check, enable, show -----------------------------------------------------------------------

ToolbarStripModel::RadioRun ToolbarStripModel::RunAround(int index) const {
    // The run grows from index in both directions over adjoining radio buttons and stops before
    // the first button of another kind; a static cell in that spot is noted for its side. For
    // radio, radio, static, radio, index 0 gives first 0, last 1 and staticAfter.
    RadioRun run{index, index, false, false};
    for (int i = index - 1; i >= 0; --i) {
        if (At(i).IsStatic()) {
            run.staticBefore = true;
            break;
        }
        if (!At(i).IsRadio())
            break;
        run.first = i;
    }
    for (int i = index + 1; i < Count(); ++i) {
        if (At(i).IsStatic()) {
            run.staticAfter = true;
            break;
        }
        if (!At(i).IsRadio())
            break;
        run.last = i;
    }
    return run;
}

void ToolbarStripModel::CheckRadio(int index, const RadioRun& run) {
    for (int i = run.first; i <= run.last; ++i) {
        // Only buttons that lose their check are redrawn here. The chosen one is set and redrawn
        // below even if it was checked already, so clicking a checked radio button keeps it
        // checked.
        if (i == index || !At(i).IsChecked())
            continue;
        At(i).SetStateBit(ButtonState::kChecked, false);
        m_host.RedrawButton(i);
    }
    At(index).SetStateBit(ButtonState::kChecked, true);
    m_host.RedrawButton(index);
}

int ToolbarStripModel::ChangeCheck(int index, bool check, bool failNextToStatic) {
    ToolbarButtonRecord& button = At(index);
    // The result tells whether the button is in the wanted state, not whether it changed:
    // unchecking a push button gives 1, checking it gives 0.
    if (button.IsChecked() == check)
        return 1;
    // Unchecking a radio button passes by this branch to the plain toggle path below, which can
    // leave its group with nothing checked.
    if (check && button.IsRadio()) {
        const RadioRun run = RunAround(index);
        // The whole group is looked at before anything changes, so a refused call leaves it as
        // it was.
        if (failNextToStatic && (run.staticBefore || run.staticAfter))
            return 0;
        CheckRadio(index, run);
        return 1;
    }
    if (button.IsStatic() || !button.HasToggleBit())
        return 0;
    button.SetStateBit(ButtonState::kChecked, check);
    m_host.RedrawButton(index);
    return 1;
}

int ToolbarStripModel::SetCheck(std::int32_t commandId, bool check) {
    const int index = IndexOf(commandId);
    // Static neighbours don't matter here, while SetCheckByIndex refuses to check a radio button
    // whose run ends at one.
    return index < 0 ? 0 : ChangeCheck(index, check, false);
}

int ToolbarStripModel::SetCheckByIndex(int index, bool check) {
    if (index < 0 || index >= Count())
        return 0;
    return ChangeCheck(index, check, true);
}

int ToolbarStripModel::GetCheck(std::int32_t commandId) const {
    const int index = IndexOf(commandId);
    return index >= 0 && At(index).IsChecked() ? 1 : 0;
}

int ToolbarStripModel::IsChecked(std::int32_t commandId) const {
    const int index = IndexOf(commandId);
    // A checked button that is disabled or hidden gives 0 here but 1 from GetCheck.
    return index >= 0 && At(index).IsChecked() && At(index).IsUsable() ? 1 : 0;
}

int ToolbarStripModel::IsEnabled(std::int32_t commandId) const {
    const int index = IndexOf(commandId);
    return index >= 0 && At(index).IsUsable() ? 1 : 0;
}

int ToolbarStripModel::EnableButton(std::int32_t commandId, bool enable) {
    const int index = IndexOf(commandId);
    if (index < 0)
        return 0;
    if (enable != At(index).IsUsable()) {
        At(index).SetStateBit(ButtonState::kEnabled, enable);
        m_host.RedrawButton(index);
    }
    return 1;
}

int ToolbarStripModel::ShowButton(std::int32_t commandId, bool show, bool relayout) {
    const int index = IndexOf(commandId);
    // The hidden bit is the opposite of show, so hiding a hidden button compares true with true
    // and reports no change.
    if (index < 0 || At(index).IsHidden() == !show)
        return 0;
    At(index).SetStateBit(ButtonState::kHidden, !show);
    // Without relayout the rectangles stay as they are, so a caller can switch several buttons and
    // then call RecalcLayout once.
    if (relayout) {
        RecalcLayout();
        m_host.RedrawButton(index);
    }
    return 1;
}

int ToolbarStripModel::SetPressed(std::int32_t commandId, bool pressed) {
    const int index = IndexOf(commandId);
    if (index < 0)
        return 0;
    // Sets the look only; m_pressedIndex stays as it is, so this alone doesn't make a later
    // release send the command.
    At(index).SetStateBit(ButtonState::kPressed, pressed);
    m_host.RedrawButton(index);
    return 1;
}

void ToolbarStripModel::UncheckAll() {
    for (int i = 0; i < Count(); ++i) {
        ToolbarButtonRecord& button = At(i);
        // Disabled and hidden buttons are unchecked too, and radio groups end up with nothing
        // checked.
        if (button.IsStatic() || !button.IsChecked())
            continue;
        button.SetStateBit(ButtonState::kChecked, false);
        m_host.RedrawButton(i);
    }
}

int ToolbarStripModel::FindRadio(std::int32_t commandId) const {
    for (int i = 0; i < Count(); ++i) {
        // Unlike IndexOf, this passes over a button of another kind that has the same id.
        if (At(i).commandId == commandId && At(i).IsRadio())
            return i;
    }
    return -1;
}

int ToolbarStripModel::CheckedIndexInGroup(std::int32_t commandId) const {
    const int index = FindRadio(commandId);
    if (index < 0)
        return -1;
    if (At(index).IsChecked())
        return index;
    // Backwards, then forwards; a static cell on the way ends the query.
    for (int step : {-1, 1}) {
        for (int i = index + step; i >= 0 && i < Count(); i += step) {
            if (At(i).IsStatic())
                return -1;
            // A push or toggle button ends just this direction. For push, r7, checked r8, asking
            // about r7 stops at once going back and then finds r8 going forward.
            if (!At(i).IsRadio())
                break;
            if (At(i).IsChecked())
                return i;
        }
    }
    return -1;
}

std::int32_t ToolbarStripModel::GetCheckedInGroup(std::int32_t commandId) const {
    const int index = CheckedIndexInGroup(commandId);
    return index < 0 ? 0 : At(index).commandId;
}

int ToolbarStripModel::GetCheckedIndexInGroup(std::int32_t commandId) const {
    return CheckedIndexInGroup(commandId);
}

int ToolbarStripModel::SetNotifyOnPress(std::int32_t commandId, bool notify) {
    ToolbarButtonRecord* button = Find(commandId);
    if (!button)
        return 0;
    button->notifyOnPress = notify;
    return 1;
}

int ToolbarStripModel::SetCheckedDither(std::int32_t commandId, bool dither) {
    ToolbarButtonRecord* button = Find(commandId);
    if (!button)
        return 0;
    button->ditherChecked = dither;
    // Looks already rendered still show the old face, so they are dropped; no redraw is requested
    // here.
    button->FreeLooks();
    return 1;
}

// --- Mouse -------------------------------------------------------------------------------------

void ToolbarStripModel::OnLButtonDown(ControlPoint point) {
    // Cleared first, so a click that hits no usable button leaves no earlier press for the release
    // to act on.
    m_pressedIndex = -1;
    int index = -1;
    for (int i = 0; i < Count(); ++i) {
        if (At(i).IsUsable() && At(i).rect.Contains(point)) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return;
    ToolbarButtonRecord& button = At(index);
    m_host.TakeFocus();
    button.SetStateBit(ButtonState::kPressed, true);
    m_host.RedrawButton(index);
    // Has to be set before ShowPopup, since OnPopupReturn recognises its button by this index.
    m_pressedIndex = index;

    if (button.notifyOnPress) {
        m_host.PostCommand(button.commandId, CommandRoute::OwnerOnly);
        if (m_autoRepeat) {
            m_repeatInterval = kRepeatFirstDelayMs;
            m_host.StartRepeatTimer(kRepeatFirstDelayMs);
        }
        m_host.CaptureMouse();
        // Leaves before the drop-down test, so a button that notifies on press doesn't open a
        // drop-down from here.
        return;
    }
    if (m_host.HasPopup(index)) {
        // A radio or toggle drop-down changes its check once, here; the drop-down's return
        // leaves it alone.
        if (button.IsRadio())
            CheckRadio(index, RunAround(index));
        else if (button.HasToggleBit()) {
            button.SetStateBit(ButtonState::kChecked, !button.IsChecked());
            m_host.RedrawButton(index);
        }
        m_host.PostCommand(button.commandId, CommandRoute::OwnerOrParent);
        m_host.ShowPopup(index);
        return;
    }
    m_host.CaptureMouse();
}

// Clears m_pressedIndex, so both callers copy it first; the pressed bit is left for them to reset.
void ToolbarStripModel::EndPress(bool killTimer) {
    m_pressedIndex = -1;
    m_host.ReleaseMouse();
    if (killTimer) {
        m_repeatInterval = 0;
        m_host.KillRepeatTimer();
    }
}

void ToolbarStripModel::OnMouseMove(ControlPoint point) {
    if (m_pressedIndex < 0 || At(m_pressedIndex).rect.Contains(point))
        return;
    const int index = m_pressedIndex;
    // Leaving the button cancels the press for good: moving back with the mouse still down doesn't
    // press it again, and the release finds no index.
    At(index).SetStateBit(ButtonState::kPressed, false);
    m_host.RedrawButton(index);
    EndPress(true);
}

void ToolbarStripModel::OnTimer() {
    // While the stored interval is above 100, a tick restarts the timer at kRepeatIntervalMs; from
    // 100 down, ticks leave the timer running as it is.
    if (m_repeatInterval > 100) {
        m_repeatInterval = kRepeatIntervalMs;
        m_host.StartRepeatTimer(kRepeatIntervalMs);
    }
    // A tick that arrives after the press has ended posts nothing.
    if (m_pressedIndex >= 0)
        m_host.PostCommand(At(m_pressedIndex).commandId, CommandRoute::OwnerOnly);
}

void ToolbarStripModel::OnLButtonUp(ControlPoint) {
    const int index = m_pressedIndex;
    EndPress(true);
    // The button may have been disabled or hidden while it was held down; it then neither changes
    // its check nor sends a command.
    if (index < 0 || !At(index).IsUsable())
        return;
    ToolbarButtonRecord& button = At(index);
    button.SetStateBit(ButtonState::kPressed, false);
    m_host.RedrawButton(index);
    // A button with a drop-down changed its check at mouse-down, and a second flip would undo
    // that.
    if (!m_host.HasPopup(index)) {
        if (button.IsRadio())
            CheckRadio(index, RunAround(index));
        else if (button.HasToggleBit() && !button.IsStatic())
            button.SetStateBit(ButtonState::kChecked, !button.IsChecked());
    }
    m_host.RedrawButton(index);
    // A button that notifies on press sent its command at mouse-down, so sending it here would
    // deliver it twice.
    if (!button.notifyOnPress)
        m_host.PostCommand(button.commandId, CommandRoute::OwnerOrParent);
}

int ToolbarStripModel::OnPopupReturn(std::int32_t commandId) {
    const int index = m_pressedIndex;
    // An id that isn't the pressed button's leaves the press untouched. A match ends the press and
    // gives the index back without requesting a redraw.
    if (index < 0 || At(index).commandId != commandId)
        return -1;
    m_pressedIndex = -1;
    if (!At(index).IsUsable())
        return -1;
    At(index).SetStateBit(ButtonState::kPressed, false);
    return index;
}

int ToolbarStripModel::ToolAt(ControlPoint point) const {
    for (int i = 0; i < Count(); ++i) {
        // Buttons with id 0, such as static cells, are skipped, but a disabled button is found
        // here although OnLButtonDown ignores it.
        if (At(i).commandId != 0 && At(i).rect.Contains(point))
            return i;
    }
    return -1;
}

} // namespace ostra
