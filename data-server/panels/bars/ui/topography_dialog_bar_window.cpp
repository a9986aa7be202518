// The topography bar's window over its state.
#include <data-server/panels/bars/ui/topography_dialog_bar_window.h>

#include <data-server/panels/bars/ui/bar_strip_windows.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/qt_geometry.h>
#include <data-server/panels/resources/panel_bitmaps.h>
#include <data-server/ui/ui_texts.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/gdi_drawing.h>
#include <platform/ui/ui_resources.h>

#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QSlider>

#include <algorithm>

namespace ostra {

namespace {

using namespace TopographyBarId;

constexpr QSize kSliderSize{60, 22};
constexpr int kEditMargin = 8;
constexpr int kEditExtraHeight = 6;
// The widest label the Gauss button can get, measured so that the strip never grows.
constexpr std::int32_t kWidestGaussIndex = 48;

// One numeric row: an edit and a slider over the same value. The edit's id also names the binding
// in later calls to the control manager. The slider's own range and the binding's range are
// separate and may differ, as the slider's position need not equal the value.
struct RowSpec {
    TopographyRow row;
    std::int32_t edit;
    std::int32_t slider;
    double sliderMinimum, sliderMaximum; // the range the slider is made with
    double minimum, maximum;             // the binding's
    // The sample text whose width and height stand for the row when the common edit size is worked
    // out.
    const char* measuredWith;
};
// The order matters: CreateRows pairs entry i with the i-th state variable, while Place finds the
// rectangles by the row's enumerator. Two maxima are provisional: that of Distance is replaced by
// the state's value in CreateRows, and that of Position in ApplyFactors.
constexpr std::array<RowSpec, kTopographyRowCount> kRows{{
    {TopographyRow::Distance, kDistanceEdit, kDistanceSlider, 0, 20, 1, 20, "10000"},
    {TopographyRow::ZThreshold, kZThresholdEdit, kZThresholdSlider, 0, 1000, 0, 250, "1.0000"},
    {TopographyRow::FillLevel, kFillLevelEdit, kFillLevelSlider, 0, 1000, 0, 255, "1.0000"},
    {TopographyRow::IsoDistance, kIsoDistanceEdit, kIsoDistanceSlider, 0, 255, 1, 255, "1.0000"},
    {TopographyRow::IsoOffset, kIsoOffsetEdit, kIsoOffsetSlider, 0, 255, 0, 255, "1.0000"},
    {TopographyRow::Position, kPositionEdit, kPositionSlider, 0, 1, 0, 255, "1.0000"},
}};

} // namespace

// The distance slider doesn't run in equal steps of the value: its whole-number position is looked
// up through ProfileDistanceAt. The other sliders keep the base class's mapping.
double CTopographyDialogBarWindow::SliderMapping::PositionToValue(unsigned controlId,
                                                                  double position) const {
    return controlId == unsigned(kDistanceSlider)
               ? ProfileDistanceAt(int(position))
               : PositionMapping::PositionToValue(controlId, position);
}

// The way back for the same slider. Both directions must be changed together, or the slider would
// jump to another place than the one its value came from.
double CTopographyDialogBarWindow::SliderMapping::ValueToPosition(unsigned controlId,
                                                                  double value) const {
    return controlId == unsigned(kDistanceSlider)
               ? ProfileDistancePosition(value)
               : PositionMapping::ValueToPosition(controlId, value);
}

CTopographyDialogBarWindow::CTopographyDialogBarWindow(CTopographyDialogBar& state)
    : m_state(state) {}

// The listener captures this window and the mapping is one of its members, so the state and the
// control manager must forget both before the members are destroyed.
CTopographyDialogBarWindow::~CTopographyDialogBarWindow() {
    m_state.SetChangeListener({});
    controlManager().setPositionMapping(nullptr);
}

// Null if no such control exists or if it isn't a line edit, so callers check the result.
QLineEdit* CTopographyDialogBarWindow::Edit(std::int32_t id) const {
    return qobject_cast<QLineEdit*>(platform::findControl(this, int(id)));
}

QSlider* CTopographyDialogBarWindow::Slider(std::int32_t id) const {
    return qobject_cast<QSlider*>(platform::findControl(this, int(id)));
}

// Builds the bar in a fixed order: texts, strips, popups and rows, then the measuring, and last
// the link to the state. Any failing step returns false. The listener is set near the end because
// Sync uses the strips and bindings, which must all exist by then.
bool CTopographyDialogBarWindow::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    if (!CExtendedDialogBar::Create(parent, style, barId))
        return false;
    EnsurePanelBitmaps();
    // An empty text counts as a failed load, for the title as for the labels.
    m_title = LoadUiText(unsigned(kTopographyTitleId));
    if (m_title.empty())
        return false;
    for (int i = 0; i < kTopographyLabelCount; ++i) {
        m_labels[std::size_t(i)] = LoadUiText(unsigned(TopographyLabelId(TopographyLabel(i))));
        if (m_labels[std::size_t(i)].empty())
            return false;
    }
    const auto specs = TopographyStrips();
    // Window s and the state's strip s share one index throughout; StripHolding, Sync and Place
    // rely on it.
    for (std::size_t s = 0; s < m_strips.size(); ++s) {
        m_strips[s] = MakeStripWindow(*this, m_state.Strip(int(s)));
        if (!m_strips[s])
            return false;
        // Rows filled one after the other: as many as the buttons may need, so that no row but
        // the last reaches the foot.
        const StripArrangement& a = specs[s].arrangement;
        // A horizontal strip given 2 rows and holding 5 buttons gets 5 rows; vertical strips and
        // those with one row keep their number.
        const int rows =
            !a.vertical && a.rows > 1 ? std::max(a.rows, m_strips[s]->ButtonCount()) : a.rows;
        m_strips[s]->SetLayout(rows, a.columns, a.vertical);
    }
    if (!CreatePopups() || !CreateRows())
        return false;
    // The bar's state takes every change itself: none goes on to the owner from here.
    barControlManager().SetValueChangedHook([this](unsigned editId) {
        m_state.OnValueChanged(std::int32_t(editId));
        return false;
    });
    // Comes before the first Sync, because the state needs the measured sizes to lay the controls
    // out.
    if (!Measure())
        return false;
    // Remembering the count here means that the first Sync measures again only if the layout has
    // changed since.
    m_layoutsSeen = m_state.LayoutCount();
    m_state.SetChangeListener([this] { Sync(); });
    m_state.UpdateControls();
    Sync();
    return true;
}

// Returns the first strip whose state holds the button, or null, which CreatePopups treats as a
// failure.
CKyrToolbarControl* CTopographyDialogBarWindow::StripHolding(std::int32_t id) const {
    for (int s = 0; s < kTopographyStripCount; ++s)
        if (m_state.Strip(s).IndexOf(id) >= 0)
            return m_strips[std::size_t(s)];
    return nullptr;
}

// Fills each drop-down first and sets its margin and layout afterwards. Every button is also noted
// with its strip in m_popupStrips, from which Sync brings the selections in line with the state.
bool CTopographyDialogBarWindow::CreatePopups() {
    for (const TopographyPopupSpec& popup : TopographyPopups()) {
        CKyrToolbarControl* strip = StripHolding(popup.button);
        if (!strip)
            return false;
        m_popupStrips.emplace_back(popup.button, strip);
        for (const TopographyPopupItem& item : popup.items) {
            QImage picture;
            // An item without a bitmap number is added with an empty picture and its label. If a
            // number is given but the picture can't be loaded, creation fails.
            if (item.bitmap != 0 && (picture = platform::loadBitmapResource(item.bitmap)).isNull())
                return false;
            if (!strip->AddPopupItemBitmap(popup.button, item.id, picture, item.label))
                return false;
        }
        if (popup.button == kGauss)
            (void)strip->SetPopupMinItemSize(popup.button, 50, 35);
        if (!strip->SetPopupMargin(popup.button, popup.margin) ||
            !strip->SetPopupLayout(popup.button, popup.layout.rows, popup.layout.columns,
                                   popup.layout.vertical) ||
            !strip->SetPopupUpdatesBitmap(popup.button, popup.updatesPicture))
            return false;
    }
    // The colour drop-down isn't part of TopographyPopups, so it is built by hand. Its items all
    // carry the button's own id and are told apart by their index, which is what OnCommand passes
    // on.
    CKyrToolbarControl* tools = StripWindow(TopographyStrip::ProfileTools);
    m_popupStrips.emplace_back(kColor, tools);
    for (const std::uint32_t color : TopographyProfileColors())
        if (!tools->AddPopupColorItem(kColor, kColor, 20, 20, std::int32_t(color), false))
            return false;
    return tools->SetPopupMargin(kColor, 4) && tools->SetPopupLayout(kColor, 4, 5, false) &&
           tools->SetPopupUpdatesBitmap(kColor, true);
}

// Makes an edit and a slider for each row and binds both to one variable of the state, so that the
// manager carries a change from either control to the other and to the state.
bool CTopographyDialogBarWindow::CreateRows() {
    CDialogControlManager& manager = controlManager();
    // In place before any row is bound, so the distance slider is translated from the start.
    manager.setPositionMapping(&m_mapping);
    // Must stay in the order of kRows, as the loop takes both by the same index; a swap would bind
    // a row to another row's value without any error.
    const std::array<std::int32_t*, kTopographyRowCount> variables{
        m_state.DistanceVariable(),    m_state.ZThresholdVariable(), m_state.FillLevelVariable(),
        m_state.IsoDistanceVariable(), m_state.IsoOffsetVariable(),  m_state.PositionVariable()};
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const RowSpec& r = kRows[i];
        QLineEdit* edit = manager.CreateNumericEditInOwner(unsigned(r.edit), 0);
        QSlider* slider =
            manager.CreateSliderInOwner(unsigned(r.slider), r.sliderMinimum, r.sliderMaximum, 0);
        if (!edit || !slider)
            return false;
        edit->setAlignment(Qt::AlignCenter);
        slider->setOrientation(Qt::Horizontal);
        slider->setTickPosition(QSlider::NoTicks);
        // The highest profile distance comes from the state and not from the table; ApplyFactors
        // sets it again when it changes.
        const double maximum =
            r.row == TopographyRow::Distance ? double(m_state.ProfileDistanceMax()) : r.maximum;
        if (!manager.BindLongToOwner(variables[i], unsigned(r.edit), unsigned(r.slider), 0, 1, 1,
                                     r.minimum, maximum, 1, 10))
            return false;
    }
    return true;
}

// Collects the sizes of the texts, strips, edits and sliders and hands them to the state, which
// does the layout arithmetic without knowing any widget. Runs once in Create and again from Sync
// when the layout has changed.
bool CTopographyDialogBarWindow::Measure() {
    TopographyBarSizes sizes;
    QRect r;
    if (!platform::MeasureTextRect(font(), m_title.c_str(), platform::DT_SINGLELINE, r))
        return false;
    sizes.title = {r.width(), r.height()};
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        if (!platform::MeasureTextRect(font(), m_labels[i].c_str(), platform::DT_SINGLELINE, r))
            return false;
        sizes.labels[i] = {r.width(), r.height()};
    }
    // The Gauss button wears its widest label while the strips are measured and gets its real one
    // back after the loop, so a later choice with a longer label still fits.
    CKyrToolbarControl* filter = StripWindow(TopographyStrip::Filter);
    (void)filter->SetButtonText(kGauss, GaussFilterLabel(kWidestGaussIndex).c_str());
    for (std::size_t s = 0; s < m_strips.size(); ++s) {
        // Fresh in each pass, so a strip without buttons, which isn't measured, counts as 0 by 0.
        QRect size;
        if (m_strips[s]->ButtonCount() > 0 && !m_strips[s]->CalcLayoutSize(size))
            return false;
        sizes.strips[s] = {size.width(), size.height()};
    }
    (void)filter->SetButtonText(kGauss, m_state.ButtonLabel(kGauss).c_str());
    for (const RowSpec& row : kRows) {
        if (!platform::MeasureTextRect(font(), row.measuredWith, platform::DT_SINGLELINE, r))
            return false;
        // All edits share one size, that of the largest sample text plus the margins: a text 40
        // pixels wide would ask for an edit of 48.
        sizes.edit.width = std::max(sizes.edit.width, r.width() + kEditMargin);
        sizes.edit.height = std::max(sizes.edit.height, r.height() + kEditExtraHeight);
    }
    sizes.slider = {kSliderSize.width(), kSliderSize.height()};
    m_state.SetMeasuredControls(sizes);
    return true;
}

// Adapts the bindings to the current image. The threshold and the two iso rows show their values
// in the z unit, and the fill level has a factor of its own. The two ranges replace those given at
// binding: the position, bound from 0 to 255, now runs from 1 to the state's maximum.
void CTopographyDialogBarWindow::ApplyFactors() {
    CDialogControlManager& manager = controlManager();
    const double unit = m_state.ZUnitFactor();
    for (std::int32_t id : {kZThresholdEdit, kIsoDistanceEdit, kIsoOffsetEdit})
        (void)manager.SetBindingFactor(this, unsigned(id), unit);
    (void)manager.SetBindingFactor(this, unsigned(kFillLevelEdit), m_state.FillLevelFactor());
    (void)manager.SetBindingRange(this, unsigned(kDistanceEdit), 1,
                                  double(m_state.ProfileDistanceMax()));
    (void)manager.SetBindingRange(this, unsigned(kPositionEdit), 1,
                                  double(m_state.ProfilePositionMax()));
}

// Brings the whole window in line with the state and is the state's change listener. Strips come
// first, then drop-downs, factors, edits and sliders, enabling and finally the placing, as the
// later steps build on the earlier ones.
void CTopographyDialogBarWindow::Sync() {
    // Calls made below can change the state or the controls and so lead back here, for instance
    // when Measure hands over its sizes; a nested call returns at once.
    if (m_syncing)
        return;
    m_syncing = true;
    // The number of channel buttons can change, so this strip is rebuilt before the button states
    // are copied into it.
    RebuildStripWindow(m_state.Strip(int(TopographyStrip::Channels)),
                       *StripWindow(TopographyStrip::Channels));
    for (std::size_t s = 0; s < m_strips.size(); ++s)
        CopyStripState(m_state.Strip(int(s)), *m_strips[s]);
    // The drop-downs show what the state chose (restored choices, widths the display set).
    for (const auto& [button, strip] : m_popupStrips)
        if (const int wanted = m_state.PopupSelection(button);
            wanted >= 0 && strip->GetPopupSelectedIndex(button) != wanted)
            (void)strip->SelectPopupItemByIndex(button, wanted);
    // The state counts its changes of factors, so the bindings are touched only when that count
    // has moved on.
    if (m_state.FactorChanges() != m_factorsSeen) {
        m_factorsSeen = m_state.FactorChanges();
        ApplyFactors();
    }
    CDialogControlManager& manager = controlManager();
    // After the factors, so the edits show their numbers in the new unit.
    for (const RowSpec& row : kRows)
        (void)manager.RefreshBinding(this, unsigned(row.edit));
    const CTopographyDialogBar::Sections& shown = m_state.Shown();
    for (std::int32_t id : {kDistanceEdit, kDistanceSlider})
        (void)manager.EnableDlgItem(this, unsigned(id), shown.distanceEnabled);
    for (std::int32_t id : {kFillLevelEdit, kFillLevelSlider})
        (void)manager.EnableDlgItem(this, unsigned(id), shown.fillLevelEnabled);
    // A new layout can change the size of the bar, so the controls are measured again and the new
    // size is announced. Otherwise the controls are just placed within the present size.
    if (m_state.LayoutCount() != m_layoutsSeen) {
        m_layoutsSeen = m_state.LayoutCount();
        if (Measure()) {
            updateGeometry();
            ResendSize();
        }
    } else {
        Place();
    }
    update();
    m_syncing = false;
}

// Turns a click on a strip into a call to the state. Commands from other controls return false
// here, since the edits and sliders report through the value hook set in Create.
bool CTopographyDialogBarWindow::OnCommand(unsigned id, int, QWidget* control) {
    const auto command = std::int32_t(id);
    auto* strip = dynamic_cast<CKyrToolbarControl*>(control);
    if (command == kChannel && strip) {
        // All channel buttons share one id, so the channel is found by the checked button's place
        // in the group. With none checked the index is negative and channel 0 is taken.
        const int index = strip->GetCheckedIndexInGroup(kChannel);
        (void)m_state.ClickChannel(index < 0 ? 0 : index);
        return true;
    }
    if (!strip)
        return false;
    (void)m_state.SetCheck(command, strip->GetCheck(command) != 0);
    // The colour button is named separately because FindTopographyPopup looks among the popups of
    // the table, and this one was built by hand.
    const bool dropDown = FindTopographyPopup(command) != nullptr || command == kColor;
    const int chosen = dropDown ? strip->GetPopupSelectedIndex(command) : -1;
    // A strip sends the same command for a click on the button and for a choice in its drop-down.
    // Sync keeps both selections equal, so a difference means a choice: with 2 in the state, 3 in
    // the strip goes to ChoosePopupItem, while 2 is handled as a plain click.
    if (chosen >= 0 && chosen != m_state.PopupSelection(command))
        m_state.ChoosePopupItem(command, chosen);
    else
        m_state.OnCommand(command);
    return true;
}

QSize CTopographyDialogBarWindow::CalcLayoutSize(int width, int height) {
    const ControlSize size = m_state.CalcLayout(width, height);
    return {size.width, size.height};
}

// The cast is needed because Qt declares sizeHint const and CalcDynamicLayout is not.
QSize CTopographyDialogBarWindow::sizeHint() const {
    return const_cast<CTopographyDialogBarWindow*>(this)->CalcDynamicLayout(0, LM_VERTDOCK);
}

// The width can't go below the preferred one, while the height may shrink to the docked minimum.
QSize CTopographyDialogBarWindow::minimumSizeHint() const {
    return {sizeHint().width(), kDockedBarMinimumHeight};
}

// Must follow the same conditions as Place uses for the strips and rows, or a label would be
// painted beside controls that are hidden. A single channel needs no choice, so its label goes.
bool CTopographyDialogBarWindow::IsLabelShown(TopographyLabel label) const {
    const CTopographyDialogBar::Sections& shown = m_state.Shown();
    switch (label) {
    case TopographyLabel::Channels:
        return m_state.ChannelCount() > 1;
    case TopographyLabel::Scaling:
    case TopographyLabel::ProfileDistance:
    case TopographyLabel::ZThreshold:
    case TopographyLabel::FillLevel:
        return shown.scaling3d;
    case TopographyLabel::LineDistance:
    case TopographyLabel::LineOffset:
        return shown.isoRows;
    case TopographyLabel::Table:
    case TopographyLabel::Profile:
        return shown.profile;
    case TopographyLabel::Position:
        return shown.position;
    case TopographyLabel::Generate:
    case TopographyLabel::Filter:
    case TopographyLabel::Geometry:
    case TopographyLabel::Display:
    case TopographyLabel::Measure:
        return true;
    }
    // Reached only by a value outside the enumerators. As the switch has no default, a compiler
    // can warn when a new label isn't handled.
    return true;
}

// Moves the strips, edits and sliders to where the state puts them for the current size. The
// result is kept in m_placed because paintEvent draws the title and labels from it.
void CTopographyDialogBarWindow::Place() {
    m_placed = m_state.LayoutFor(width(), height());
    const CTopographyDialogBar::Sections& shown = m_state.Shown();
    for (std::size_t s = 0; s < m_strips.size(); ++s) {
        const auto strip = static_cast<TopographyStrip>(s);
        // A strip without buttons stays hidden, whichever sections are shown.
        bool visible = m_strips[s]->ButtonCount() > 0;
        if (strip == TopographyStrip::Scaling)
            visible = visible && shown.scaling3d;
        if (strip == TopographyStrip::Table || strip == TopographyStrip::ProfileTools)
            visible = visible && shown.profile;
        (void)m_strips[s]->SetWindowRect(ToQRect(m_placed.strips[s]), visible);
    }
    for (const RowSpec& row : kRows) {
        // Begins with the rule for the position row; the two branches below replace it for the
        // scaling and iso rows. A new row that isn't named there would appear and vanish with the
        // position.
        bool visible = shown.position;
        if (row.row == TopographyRow::Distance || row.row == TopographyRow::ZThreshold ||
            row.row == TopographyRow::FillLevel)
            visible = shown.scaling3d;
        else if (row.row == TopographyRow::IsoDistance || row.row == TopographyRow::IsoOffset)
            visible = shown.isoRows;
        // The rectangles are indexed by the row's enumerator and not by its place in kRows.
        const std::size_t r = std::size_t(row.row);
        if (QLineEdit* edit = Edit(row.edit)) {
            edit->setGeometry(ToQRect(m_placed.edits[r]));
            edit->setVisible(visible);
        }
        if (QSlider* slider = Slider(row.slider)) {
            slider->setGeometry(ToQRect(m_placed.sliders[r]));
            slider->setVisible(visible);
        }
    }
}

// The title and labels are painted and are no child widgets, so a new placement needs a repaint
// too.
void CTopographyDialogBarWindow::resizeEvent(QResizeEvent* event) {
    CExtendedDialogBar::resizeEvent(event);
    Place();
    update();
}

// Paints the face first and then the texts, in the rectangles of the last Place; the controls are
// child widgets and draw themselves.
void CTopographyDialogBarWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor face = platform::GetSysColor(platform::SysColor::BtnFace);
    const QColor text = platform::GetSysColor(platform::SysColor::BtnText);
    (void)platform::FillRectColor(painter, rect(), face);
    (void)platform::DrawTextInRectDefaultFont(
        painter, this, m_title.c_str(), ToQRect(m_placed.title),
        platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE, text, face,
        platform::OPAQUE);
    // Hidden sections keep their entries in m_placed, so each label is checked before it is drawn.
    for (int i = 0; i < kTopographyLabelCount; ++i)
        if (IsLabelShown(TopographyLabel(i)))
            (void)platform::DrawTextInRectDefaultFont(
                painter, this, m_labels[std::size_t(i)].c_str(),
                ToQRect(m_placed.labels[std::size_t(i)]),
                platform::DT_LEFT | platform::DT_VCENTER | platform::DT_SINGLELINE, text, face,
                platform::OPAQUE);
}

} // namespace ostra
