// The topography threshold dialog's window.
#include <data-server/panels/dialogs/ui/topography_threshold_dialog_window.h>

#include <platform/ui/dialog_template.h>

namespace ostra {

namespace {

namespace ThresholdId = TopographyThresholdControlId;

bool RegisterThresholdTemplate() {
    using namespace platform;
    // Labels and spin buttons are visible but no tab stops; the sliders, edits and the Close
    // button take the focus in the order of the items. The group box has no WS_VISIBLE.
    constexpr std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    constexpr std::uint32_t tab = visible | WS_TABSTOP;
    DialogTemplate t;
    t.cx = 288;
    t.cy = 63;
    t.title = "Threshold";
    t.items = {
        {kButtonClass, "", 9540, 8, 6, 229, 49, WS_CHILD | BS_GROUPBOX, 0, {}},
        {kStaticClass, "Lower threshold :", 2090, 18, 20, 58, 11, visible, 0, {}},
        {kTrackbarClass, "", int(ThresholdId::kLowSlider), 76, 15, 101, 15, tab, 0, {}},
        {kEditClass, "", int(ThresholdId::kLowEdit), 183, 17, 28, 12, tab, 0, {}},
        {kUpDownClass, "", int(ThresholdId::kLowSpin), 215, 14, 11, 16, visible, 0, {}},
        {kStaticClass, "Upper threshold :", 2091, 18, 37, 56, 11, visible, 0, {}},
        {kTrackbarClass, "", int(ThresholdId::kHighSlider), 76, 33, 101, 15, tab, 0, {}},
        {kEditClass, "", int(ThresholdId::kHighEdit), 183, 34, 28, 12, tab, 0, {}},
        {kUpDownClass, "", int(ThresholdId::kHighSpin), 215, 32, 11, 16, visible, 0, {}},
        {kButtonClass, "&Close", 2, 246, 5, 35, 35, tab | BS_DEFPUSHBUTTON, 0, {}},
    };
    registerDialogTemplate(ThresholdId::kTemplate, std::move(t));
    return true;
}

// The static registers the template on the first call only. The constructor calls this while
// building its base's arguments, so the template is registered before the base gets its id.
int ThresholdTemplateId() {
    static const bool registered = RegisterThresholdTemplate();
    (void)registered;
    return ThresholdId::kTemplate;
}

} // namespace

// The state is kept by reference and has to outlive the window.
CTopographyThresholdDialogWindow::CTopographyThresholdDialogWindow(
    CTopographyThresholdDialog& state, QWidget* owner)
    : CDisplayDialogWindow(ThresholdTemplateId(), state, owner), m_state(state) {}

// Copies the two levels from the state into members and binds an edit, slider and spin button to
// the address of each, with 1 to the level count as range. A failed binding fails the dialog.
bool CTopographyThresholdDialogWindow::OnInitDialog() {
    if (!CExtendedDialog::OnInitDialog())
        return false;
    const RefreshScope scope(*this);
    m_lowLevel = m_state.GetLowLevel();
    m_highLevel = m_state.GetHighLevel();
    const double levels = m_state.GetLevels();
    if (!BindDoubleControl(&m_lowLevel, ThresholdId::kLowEdit, ThresholdId::kLowSlider,
                           ThresholdId::kLowSpin, 1, 1, 1, levels, 1, 10) ||
        !BindDoubleControl(&m_highLevel, ThresholdId::kHighEdit, ThresholdId::kHighSlider,
                           ThresholdId::kHighSpin, 1, 1, 1, levels, 1, 10))
        return false;
    // Through this reference the name is looked up in the base class, not in the derived state
    // class.
    CDisplayDialog& base = m_state;
    base.PlaceBesideOwner();
    return true;
}

// Brings the controls in line with the state. Without bindings, as before OnInitDialog has made
// them, there is nothing to refresh. The ranges are set ahead of the values, so that a level is
// shown against the current level count and not an earlier one.
void CTopographyThresholdDialogWindow::RefreshDialogValues() {
    if (controlManager().bindingCount() == 0)
        return;
    const RefreshScope scope(*this);
    const double levels = m_state.GetLevels();
    (void)SetBindingRange(ThresholdId::kLowEdit, 1, levels);
    (void)SetBindingRange(ThresholdId::kHighEdit, 1, levels);
    m_lowLevel = m_state.GetLowLevel();
    m_highLevel = m_state.GetHighLevel();
    (void)RefreshBinding(ThresholdId::kLowEdit);
    (void)RefreshBinding(ThresholdId::kHighEdit);
}

// Finds the moved control by comparing the bound copies with the state, the upper one first. With
// 50 and 200 in the state and the lower slider moved to 210, the upper copy still matches, so 210
// goes to OnLowLevelChanged. When neither differs, nothing is passed on or refreshed.
void CTopographyThresholdDialogWindow::OnBoundValuesEdited() {
    // The one the user moved decides; the other follows so that they do not cross.
    if (m_highLevel != m_state.GetHighLevel())
        m_state.OnHighLevelChanged(m_highLevel);
    else if (m_lowLevel != m_state.GetLowLevel())
        m_state.OnLowLevelChanged(m_lowLevel);
    else
        return;
    // Reads both levels back, because the state may have moved the other one as well.
    RefreshDialogValues();
}

} // namespace ostra
