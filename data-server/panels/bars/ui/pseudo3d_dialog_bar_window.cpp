// The 2.5-D bar's window.
#include <data-server/panels/bars/ui/pseudo3d_dialog_bar_window.h>

#include <data-server/panels/controls/ui/bar_child_windows.h>
#include <data-server/panels/controls/ui/color_field_window.h>
#include <data-server/ui/ui_texts.h>

#include <platform/ui/dialog_template.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>

namespace ostra {

namespace {

namespace P3 = Pseudo3dBarControl;

// Builds the channel list, the distance field with its slider and the blank panel, measures them
// and the label texts, and hands the sizes to the bar, which works out the layout. The bar keeps
// the state: a pick in the list goes to it through OnCommand, and OnStateChanged shows its channel
// names, selection and distance again. resizeEvent and paintEvent read the same layout, one for
// the controls, the other for the labels.
constexpr ControlSize kPseudo3dSlider{100, 27};
// The list is as wide as its widest item plus the arrow and frame.
constexpr ControlSize kPseudo3dListExtra{28, 9};
// Added once to the width and once to the height: a text of 20 by 13 gives a field of 28 by 21.
constexpr int kPseudo3dFieldExtra = 8;
// In the same order as labelSizes in Create and rects in paintEvent. A label moved in one list
// must move in all three, or its text gets another label's size or place.
constexpr std::int32_t kPseudo3dLabelIds[] = {
    CPseudo3dDialogBar::kChannelLabelId, CPseudo3dDialogBar::kPaletteLabelId,
    CPseudo3dDialogBar::kGridDistanceLabelId, CPseudo3dDialogBar::kProfileDistanceLabelId};

} // namespace

CPseudo3dDialogBarWindow::CPseudo3dDialogBarWindow(CPseudo3dDialogBar& bar)
    : CDialogBarWithPipesWindow(bar), m_bar(bar) {}

// Returns false at the first control, label text or required measurement that fails; the bar gets
// its sizes only when all of them are there.
bool CPseudo3dDialogBarWindow::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    if (!CDialogBarWithPipesWindow::Create(parent, style, barId))
        return false;
    CDialogControlManager& manager = controlManager();
    m_list = manager.CreateComboBoxInOwner(P3::kChannelList, 0);
    m_slider =
        manager.CreateSliderInOwner(P3::kDistanceSlider, CPseudo3dDialogBar::kMinimumDistance,
                                    CPseudo3dDialogBar::kMaximumDistance, 0);
    m_field = manager.CreateNumericEditInOwner(P3::kDistanceEdit, platform::ES_MULTILINE);
    m_panel = new CToolbarZoomWindow;
    if (!m_list || !m_slider || !m_field || !CreateBarChildWindow(*m_panel, this, P3::kBlankPanel))
        return false;
    m_slider->setOrientation(Qt::Horizontal);
    m_slider->setTickPosition(QSlider::NoTicks);
    m_field->setAlignment(Qt::AlignCenter);
    if (!manager.BindLongToOwner(m_bar.DistanceVariable(), P3::kDistanceEdit, P3::kDistanceSlider,
                                 0, 1, 1, CPseudo3dDialogBar::kMinimumDistance,
                                 CPseudo3dDialogBar::kMaximumDistance, 1, 10))
        return false;

    Pseudo3dBarSizes sizes;
    ControlSize* labelSizes[] = {&sizes.channelLabel, &sizes.paletteLabel, &sizes.gridDistanceLabel,
                                 &sizes.profileDistanceLabel};
    for (std::size_t i = 0; i < std::size(kPseudo3dLabelIds); ++i) {
        m_labels[i] = LoadUiText(unsigned(kPseudo3dLabelIds[i]));
        if (m_labels[i].empty() || !MeasureLabel(m_labels[i], *labelSizes[i]))
            return false;
    }
    // The sample text sets the least width, so the list stays usable with no names or only short
    // ones. With the sample at 45 and names of 38 and 60, widest ends at 60 and the list is 60 +
    // 28 = 88 wide.
    ControlSize widest;
    if (!MeasureLabel("Ch xxxx", widest))
        return false;
    for (const std::string& name : m_bar.ChannelNames()) {
        ControlSize item;
        // A name that cannot be measured is passed over and does not make Create fail.
        if (MeasureLabel(name, item) && item.width > widest.width)
            widest = item;
    }
    sizes.channelList = {widest.width + kPseudo3dListExtra.width,
                         widest.height + kPseudo3dListExtra.height};
    sizes.slider = kPseudo3dSlider;
    ControlSize field;
    if (!MeasureLabel("100", field))
        return false;
    sizes.edit = {field.width + kPseudo3dFieldExtra, field.height + kPseudo3dFieldExtra};
    QRect panel;
    if (!m_panel->CalcSize(panel))
        return false;
    sizes.panel = {panel.width(), panel.height()};
    m_bar.SetControlSizes(sizes);
    (void)m_bar.SetChannelCount(m_bar.ChannelCount());
    m_bar.SetChannel(m_bar.StoredChannel());
    // Called directly, so that list and field show the bar's state even if the setters above
    // report no change.
    OnStateChanged();
    return true;
}

// Without a list there is nothing to show yet, which covers a change reported before Create has
// made the controls.
void CPseudo3dDialogBarWindow::OnStateChanged() {
    if (!m_list)
        return;
    ShowListItems(*m_list, m_bar.ChannelNames(), m_bar.ListSelection());
    (void)controlManager().RefreshBinding(this, P3::kDistanceEdit);
}

bool CPseudo3dDialogBarWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    if (id == unsigned(P3::kChannelList)) {
        // The list's command is on its way to the frame; the bar knows the channel first.
        m_bar.SelectChannelItem(m_list->currentIndex());
        // The command counts as handled, so the base class does not see it.
        return true;
    }
    return CDialogBarWithPipesWindow::OnCommand(id, notification, control);
}

void CPseudo3dDialogBarWindow::resizeEvent(QResizeEvent* event) {
    CDialogBarWithPipesWindow::resizeEvent(event);
    const Pseudo3dBarLayout& l = m_bar.ControlLayout();
    PlaceControl(m_list, l.channelList);
    PlaceControl(m_field, l.edit);
    PlaceControl(m_slider, l.slider);
    PlaceControl(m_panel, l.panel);
}

void CPseudo3dDialogBarWindow::paintEvent(QPaintEvent* event) {
    CDialogBarWithPipesWindow::paintEvent(event);
    QPainter painter(this);
    const Pseudo3dBarLayout& l = m_bar.ControlLayout();
    const ControlRect* rects[] = {&l.channelLabel, &l.paletteLabel, &l.gridDistanceLabel,
                                  &l.profileDistanceLabel};
    for (std::size_t i = 0; i < std::size(rects); ++i)
        DrawLabel(painter, m_labels[i], *rects[i]);
}

} // namespace ostra
