// The histogram's "Scaling" dialog.
#include <data-server/analysis/ui/histo_scaling_dialog.h>

#include <platform/ui/dialog_template.h>

#include <iterator>

namespace ostra {

namespace {

namespace Id = HistoScalingId;

// The radio buttons in the order of the modes.
constexpr unsigned kHistoScalingDialogModeButtons[] = {Id::kAuto, Id::kAllChannels, Id::kFixed};

// The static's initialiser registers the template on the first call only. It finishes before the
// id is returned, so the base constructor, which gets this result as its argument, finds the
// template registered.
int ScalingTemplateId() {
    static const bool registered = [] {
        using namespace platform;
        constexpr std::uint32_t visible = WS_CHILD | WS_VISIBLE;
        constexpr std::uint32_t tab = visible | WS_TABSTOP;
        DialogTemplate t;
        t.cx = 233;
        t.cy = 87;
        t.title = "Scaling";
        // Auto carries WS_GROUP and the next two buttons do not, so the three exclude one another;
        // the edit's WS_GROUP ends their group. A button added to the choice belongs between Auto
        // and the edit. The up-down control has no WS_TABSTOP, so Tab passes it by.
        t.items = {
            {kButtonClass, "", int(Id::kPlaceholder), 7, 7, 160, 73, WS_CHILD | BS_GROUPBOX, 0, {}},
            {kButtonClass,
             "Auto",
             int(Id::kAuto),
             16,
             14,
             140,
             12,
             tab | WS_GROUP | BS_AUTORADIOBUTTON,
             0,
             {}},
            {kButtonClass,
             "Maximum for all channels",
             int(Id::kAllChannels),
             16,
             30,
             140,
             12,
             tab | BS_AUTORADIOBUTTON,
             0,
             {}},
            {kButtonClass,
             "Fixed",
             int(Id::kFixed),
             16,
             46,
             50,
             12,
             tab | BS_AUTORADIOBUTTON,
             0,
             {}},
            {kEditClass, "", int(Id::kMaximumEdit), 70, 46, 70, 12, tab | WS_GROUP, 0, {}},
            {kUpDownClass, "", int(Id::kMaximumSpin), 140, 45, 11, 14, visible, 0, {}},
            {kButtonClass, "&OK", 1, 176, 7, 50, 14, tab | WS_GROUP | BS_DEFPUSHBUTTON, 0, {}},
            {kButtonClass, "&Cancel", 2, 176, 26, 50, 14, tab, 0, {}},
        };
        registerDialogTemplate(Id::kTemplate, std::move(t));
        return true;
    }();
    (void)registered;
    // Returned on each call, also when the template was registered before.
    return Id::kTemplate;
}

constexpr double kResolution = 1;
constexpr double kDisplayFactor = 1;
constexpr double kLowest = 1;
constexpr double kHighest = 1000000;
constexpr double kSmallStep = 100;
constexpr double kLargeStep = 1000;

} // namespace

CHistoScalingDialog::CHistoScalingDialog(QWidget* owner)
    : CExtendedDialog(ScalingTemplateId(), owner) {}

bool CHistoScalingDialog::OnInitDialog() {
    if (!CExtendedDialog::OnInitDialog())
        return false;
    // m_mode is public and may have been set directly; passing it through SetMode replaces a value
    // out of range and checks the matching button.
    SetMode(m_mode);
    if (!BindDoubleControl(&m_maximum, Id::kMaximumEdit, 0, Id::kMaximumSpin, kResolution,
                           kDisplayFactor, kLowest, kHighest, kSmallStep, kLargeStep))
        return false;
    // Comes after SetMode, because it reads the corrected m_mode.
    UpdateControls();
    return true;
}

void CHistoScalingDialog::SetMode(std::int32_t mode) {
    // A stored value that names no mode acts as Auto, and is shown so.
    m_mode = mode >= HistogramScalingMode::kAuto && mode <= HistogramScalingMode::kFixed
                 ? mode
                 : HistogramScalingMode::kAuto;
    // A button's index in the array is its mode, so the array's order must follow the mode values:
    // mode 2 checks the third button, kFixed, and clears the others. Enabling the edit is left to
    // UpdateControls, which callers run afterwards.
    for (std::size_t i = 0; i < std::size(kHistoScalingDialogModeButtons); ++i)
        (void)SetCheck(kHistoScalingDialogModeButtons[i],
                       static_cast<std::int32_t>(i) == m_mode ? 1 : 0);
}

void CHistoScalingDialog::UpdateControls() {
    const bool fixed = m_mode == HistogramScalingMode::kFixed;
    (void)EnableItem(Id::kMaximumEdit, fixed);
    (void)EnableItem(Id::kMaximumSpin, fixed);
}

bool CHistoScalingDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    for (std::size_t i = 0; i < std::size(kHistoScalingDialogModeButtons); ++i) {
        if (id == kHistoScalingDialogModeButtons[i] && notification == BN_CLICKED) {
            // The index of the clicked button is the new mode. Returning true below keeps the
            // click from the base class.
            SetMode(static_cast<std::int32_t>(i));
            UpdateControls();
            return true;
        }
    }
    // OK takes the maximum typed (also when the edit still has the focus); a value that does
    // not read keeps the dialog open.
    if (id == kIdOk && notification == BN_CLICKED && !controlManager().ReadAllBindings(this))
        return true;
    // OK arrives here only after its bindings were read, in whichever mode. Cancel arrives without
    // that read, so a bad number in the edit does not hold it up here.
    return CExtendedDialog::OnCommand(id, notification, control);
}

} // namespace ostra
