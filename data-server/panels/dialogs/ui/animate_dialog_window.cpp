// The animation dialog's window.
#include <data-server/panels/dialogs/ui/animate_dialog_window.h>

#include <data-server/panels/dialogs/ui/display_dialog_pictures.h>

#include <platform/ui/button_painters.h>
#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/owner_draw_button.h>

#include <algorithm>
#include <array>

namespace ostra {

namespace {

namespace Ctl = AnimateControlId;
namespace Cmd = AnimateCommandId;

namespace Pic = DisplayDialogPicture;

// One picture button: its control id, which is also the command it sends, its icon, and its left
// edge in the template. The row's other measures are the same for all and stand in
// RegisterAnimateTemplate.
struct AnimateButton {
    unsigned id;
    int icon;
    int x;
};
// The play buttons, which stay down while theirs is the command, then the jumps and steps.
constexpr std::array<AnimateButton, 8> kAnimateButtons{{
    {Cmd::kForward, Pic::kForwardIcon, 14},
    {Cmd::kBackward, Pic::kBackwardIcon, 38},
    {Cmd::kBackAndForth, Pic::kBackAndForthIcon, 62},
    {Cmd::kStop, Pic::kStopIcon, 86},
    {Cmd::kGoToStart, Pic::kFirstSliceIcon, 118},
    {Cmd::kStepBack, Pic::kStepBackIcon, 142},
    {Cmd::kStepForward, Pic::kStepForwardIcon, 166},
    {Cmd::kGoToEnd, Pic::kLastSliceIcon, 190},
}};

// Tells the buttons that show a lasting state from the jumps and steps, which act once and spring
// back.
bool IsPlayCommand(unsigned id) {
    return id == Cmd::kForward || id == Cmd::kBackward || id == Cmd::kBackAndForth ||
           id == Cmd::kStop;
}

// Builds the dialog in code and registers it under kTemplate. The order of the add calls matters:
// it is the tab order, and a label's mnemonic leads to the control that follows the label.
bool RegisterAnimateTemplate() {
    using namespace platform;
    constexpr std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    constexpr std::uint32_t tab = visible | WS_TABSTOP;
    // A check box with BS_PUSHLIKE looks like a push button and stays down while checked, which
    // suits the two speed buttons.
    constexpr std::uint32_t toggle = tab | BS_AUTOCHECKBOX | BS_PUSHLIKE;
    constexpr std::uint32_t pictured = tab | BS_OWNERDRAW;
    DialogTemplate t;
    t.cx = 270;
    t.cy = 175;
    t.title = "Animate";
    auto add = [&](const char* cls, const char* title, int id, int x, int y, int cx, int cy,
                   std::uint32_t style) {
        t.items.push_back({cls, title, id, x, y, cx, cy, style, 0, {}});
    };
    // Without WS_VISIBLE this static starts hidden, as does 9541 below.
    add(kStaticClass, "", 9540, 6, 5, 216, 84, WS_CHILD);
    add(kStaticClass, "Current S&lice :", -1, 14, 14, 25, 17, visible);
    add(kTrackbarClass, "", Ctl::kCurrentSlider, 39, 14, 146, 18, tab);
    add(kEditClass, "", Ctl::kCurrentEdit, 190, 15, 24, 13, tab);
    add(kStaticClass, "&Start :", -1, 15, 36, 23, 9, visible);
    add(kTrackbarClass, "", Ctl::kStartSlider, 42, 34, 141, 12, tab);
    add(kEditClass, "", Ctl::kStartEdit, 190, 32, 24, 13, tab);
    add(kStaticClass, "&End :", -1, 15, 47, 23, 9, visible);
    add(kTrackbarClass, "", Ctl::kEndSlider, 42, 46, 141, 12, tab);
    add(kEditClass, "", Ctl::kEndEdit, 190, 45, 24, 13, tab);
    for (const AnimateButton& b : kAnimateButtons)
        add(kButtonClass, "", int(b.id), b.x, 64, 24, 17, pictured);
    add(kStaticClass, "", 9541, 6, 98, 216, 69, WS_CHILD);
    add(kButtonClass, "Speed &1", Cmd::kSpeed1, 16, 108, 43, 16, toggle);
    add(kTrackbarClass, "", Ctl::kSpeed1Slider, 70, 108, 113, 17, tab);
    add(kEditClass, "", Ctl::kSpeed1Edit, 190, 109, 24, 13, tab);
    add(kButtonClass, "Speed &2", Cmd::kSpeed2, 16, 125, 43, 16, toggle);
    add(kTrackbarClass, "", Ctl::kSpeed2Slider, 70, 125, 113, 17, tab);
    add(kEditClass, "", Ctl::kSpeed2Edit, 190, 126, 24, 13, tab);
    add(kStaticClass, "&Increment :", -1, 18, 148, 50, 10, visible);
    add(kTrackbarClass, "", Ctl::kIncrementSlider, 70, 144, 113, 17, tab);
    add(kEditClass, "", Ctl::kIncrementEdit, 190, 145, 24, 13, tab);
    add(kButtonClass, "&Close", Cmd::kClose, 229, 5, 35, 35, tab | BS_DEFPUSHBUTTON);
    registerDialogTemplate(Ctl::kTemplate, std::move(t));
    return true;
}

// The static local registers the template once, on the first call, however many windows are
// opened. The constructor calls this while preparing the base class's arguments, so the template
// exists before the base is given its id.
int AnimateTemplateId() {
    static const bool registered = RegisterAnimateTemplate();
    (void)registered;
    return Ctl::kTemplate;
}

} // namespace

// The window keeps a reference to the state and does not own it, so the state must outlive the
// window.
CAnimateDialogWindow::CAnimateDialogWindow(CAnimateDialog& state, QWidget* owner)
    : CDisplayDialogWindow(AnimateTemplateId(), state, owner), m_state(state) {
    EnsureDisplayDialogPictures();
}

void CAnimateDialogWindow::ShowButtonPictures() {
    for (const AnimateButton& b : kAnimateButtons) {
        auto* button =
            qobject_cast<platform::OwnerDrawButton*>(platform::findControl(this, int(b.id)));
        // The cast gives null when the control is missing or is not an owner-drawn button; the
        // others still get their pictures.
        if (!button)
            continue;
        // Only the play buttons can stay down. A jump such as kGoToEnd is not checkable and comes
        // up again when released.
        button->setCheckable(IsPlayCommand(b.id));
        // The painter runs long after this loop, so it takes its own copy of the icon number.
        button->setPainter([icon = b.icon](platform::OwnerDrawButton& self,
                                           const platform::OwnerDrawButton::DrawItem& item) {
            (void)platform::DrawButtonFace(&self, item.painter, item.rect, "", std::nullopt,
                                           nullptr, 0, icon, item.focused, item.pressed,
                                           platform::kButtonBorderEdge);
        });
    }
}

bool CAnimateDialogWindow::OnInitDialog() {
    if (!CExtendedDialog::OnInitDialog())
        return false;
    const RefreshScope scope(*this);
    // An image window without slices still gets the valid range 1 ... 1.
    const std::int32_t count = std::max(m_state.GetCount(), 1);
    // The controls are bound to the members of this window, not to the state. The members are
    // loaded first so that the bindings start from the state's values; OnBoundValuesEdited later
    // carries edits the other way.
    m_current = m_state.GetCurrent();
    m_start = m_state.GetStart();
    m_end = m_state.GetEnd();
    m_slicesPerSecond1 = m_state.GetSlicesPerSecond1();
    m_slicesPerSecond2 = m_state.GetSlicesPerSecond2();
    m_increment = m_state.GetIncrement();
    const double n = count;
    // The first binding that fails ends the chain, and the dialog then fails to open. The slice
    // numbers and the increment take the slice count n as their limit, while both speeds have a
    // fixed 25.
    const bool bound =
        BindLongControl(&m_current, Ctl::kCurrentEdit, Ctl::kCurrentSlider, 0, 1, 1, 1, n, 1, 1) &&
        BindLongControl(&m_start, Ctl::kStartEdit, Ctl::kStartSlider, 0, 1, 1, 1, n, 1, 1) &&
        BindLongControl(&m_end, Ctl::kEndEdit, Ctl::kEndSlider, 0, 1, 1, 1, n, 1, 1) &&
        BindLongControl(&m_slicesPerSecond1, Ctl::kSpeed1Edit, Ctl::kSpeed1Slider, 0, 1, 1, 1, 25,
                        1, 1) &&
        BindLongControl(&m_slicesPerSecond2, Ctl::kSpeed2Edit, Ctl::kSpeed2Slider, 0, 1, 1, 1, 25,
                        1, 1) &&
        BindLongControl(&m_increment, Ctl::kIncrementEdit, Ctl::kIncrementSlider, 0, 1, 1, 1, n, 1,
                        1);
    if (!bound)
        return false;
    // Makes the play buttons checkable, so it comes before ShowButtonStates sets their checks.
    ShowButtonPictures();
    ShowButtonStates();
    CDisplayDialog& base = m_state;
    base.PlaceBesideOwner();
    return true;
}

void CAnimateDialogWindow::RefreshDialogValues() {
    // Nothing is bound yet, so there is nothing to refresh. A hidden window that already has
    // bindings is still brought up to date.
    if (!isVisible() && controlManager().bindingCount() == 0)
        return;
    const RefreshScope scope(*this);
    const double n = std::max(m_state.GetCount(), 1);
    // The ranges are set before the values are shown. If the count grows from 50 to 100 and the
    // current slice is 80, the old limit of 50 would not admit it.
    for (unsigned id : {Ctl::kCurrentEdit, Ctl::kStartEdit, Ctl::kEndEdit})
        (void)SetBindingRange(id, 1, n);
    m_current = m_state.GetCurrent();
    m_start = m_state.GetStart();
    m_end = m_state.GetEnd();
    m_increment = m_state.GetIncrement();
    for (unsigned id : {Ctl::kCurrentEdit, Ctl::kStartEdit, Ctl::kEndEdit, Ctl::kIncrementEdit})
        (void)RefreshBinding(id);
    ShowButtonStates();
}

// The state's command is the id of a play button, so at most one of the four is down. Speed index
// 0 checks Speed 1 and any other index Speed 2, which makes the two check boxes behave as a pair
// whatever a click has toggled.
void CAnimateDialogWindow::ShowButtonStates() {
    for (unsigned id : {Cmd::kForward, Cmd::kBackward, Cmd::kBackAndForth, Cmd::kStop})
        (void)SetCheck(id, m_state.GetCommand() == std::int32_t(id) ? 1 : 0);
    (void)SetCheck(Cmd::kSpeed1, m_state.GetSpeedIndex() == 0 ? 1 : 0);
    (void)SetCheck(Cmd::kSpeed2, m_state.GetSpeedIndex() != 0 ? 1 : 0);
}

bool CAnimateDialogWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    // Close goes to the base class before the state is asked.
    if (id == unsigned(Cmd::kClose))
        return CDisplayDialogWindow::OnCommand(id, notification, control);
    // The state returns false for ids that are not its commands, such as those of the edit fields,
    // and these go on to the base class.
    if (!m_state.OnCommand(std::int32_t(id)))
        return CDisplayDialogWindow::OnCommand(id, notification, control);
    // A command can change the current slice or the button that is down, so the controls are
    // loaded again from the state.
    RefreshDialogValues();
    return true;
}

// Finds what was edited by comparing each bound copy with the state and passes on only the
// differences. Several changes lead to a single notice to the owner, and a call without a
// difference sends none.
void CAnimateDialogWindow::OnBoundValuesEdited() {
    bool changed = false;
    if (m_current != m_state.GetCurrent()) {
        m_state.SetCurrent(m_current);
        changed = true;
    }
    // The two ends are handed over together, so the state sees the range as a pair even when only
    // one end was edited.
    if (m_start != m_state.GetStart() || m_end != m_state.GetEnd()) {
        m_state.SetPlayRange(m_start, m_end);
        changed = true;
    }
    if (m_slicesPerSecond1 != m_state.GetSlicesPerSecond1()) {
        // The first argument is the speed's index, 0 for Speed 1 and 1 for Speed 2, as in
        // GetSpeedIndex.
        m_state.SetSlicesPerSecond(0, m_slicesPerSecond1);
        changed = true;
    }
    if (m_slicesPerSecond2 != m_state.GetSlicesPerSecond2()) {
        m_state.SetSlicesPerSecond(1, m_slicesPerSecond2);
        changed = true;
    }
    if (m_increment != m_state.GetIncrement()) {
        m_state.SetIncrement(m_increment);
        changed = true;
    }
    if (changed)
        m_state.NotifyOwner();
}

// The owner is told each time the window is shown, even when no value was edited, after the base
// class has handled the event.
void CAnimateDialogWindow::showEvent(QShowEvent* event) {
    CDisplayDialogWindow::showEvent(event);
    m_state.NotifyOwner();
}

} // namespace ostra
