// The histogram bar's window over its state.
#include <data-server/panels/bars/ui/histogram_dialog_bar_window.h>

#include <data-server/panels/bars/colocalisation_dialog_bar.h>
#include <data-server/panels/bars/ui/bar_strip_windows.h>
#include <data-server/panels/controls/ui/color_select_ctrl.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/kyr_toolbar_popup.h>
#include <data-server/panels/controls/ui/qt_geometry.h>
#include <data-server/panels/controls/ui/toolbar_button.h>
#include <data-server/panels/resources/panel_bitmaps.h>
#include <data-server/ui/ui_texts.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/gdi_drawing.h>
#include <platform/ui/ui_resources.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cstdio>

namespace ostra {

namespace {

using namespace HistogramBarId;

constexpr QSize kSliderSize{27, 100};
constexpr int kEditMargin = 8;
constexpr int kEditExtraHeight = 6;
constexpr int kLineWidthItems = 6;

// Indexes m_labels and kLabelIds, so all three keep one order. The last three stay together in
// this order, because paintEvent reaches them as kSource1Label + i.
enum Label {
    kTitleLabel,
    kThresholdLabel,
    kStepLabel,
    kLowLabel,
    kHighLabel,
    kSource1Label,
    kSource2Label,
    kMaskLabel
};
constexpr std::array<std::int32_t, 8> kLabelIds{
    HistogramBarText::kTitle,   HistogramBarText::kThreshold, HistogramBarText::kStep,
    HistogramBarText::kLow,     HistogramBarText::kHigh,      HistogramBarText::kSource1,
    HistogramBarText::kSource2, HistogramBarText::kMask};

// Lists and swatches are paired by index: 0 and 1 are the two sources, 2 is the mask. m_lists,
// m_swatches and the layout's rectangles use the same index.
constexpr std::array<std::int32_t, 3> kListIds{kSource1List, kSource2List, kMaskDisplayList};
constexpr std::array<std::int32_t, 3> kSwatchIds{kSource1Color, kSource2Color, kMaskColor};
// A list is as wide as its widest item (at least "Ch xx") and its drop-down arrow.
constexpr ControlSize kListExtra{28, 9};
constexpr int kAreaResultLines = 3;
constexpr int kScatterResultLines = 9;
constexpr const char* kResultFont = "MS Sans Serif";
constexpr double kResultFontSize = 8;

// The list shows the items, and the selection (-1 none); refilled only when the items changed.
// Changes made here are no user's choice: the list tells nobody.
void ShowItems(QComboBox& list, const QStringList& items, int selection) {
    // Blocks the list's signals until the function returns, so both the refill and the new
    // selection go unheard.
    const QSignalBlocker quiet(list);
    QStringList shown;
    for (int i = 0; i < list.count(); ++i)
        shown.push_back(list.itemText(i));
    if (shown != items) {
        list.clear();
        list.addItems(items);
    }
    // Compared after the refill, since clearing and adding items can move the current index by
    // itself.
    if (list.currentIndex() != selection)
        list.setCurrentIndex(selection);
}

// An empty rectangle hides the control even when its group is shown, so the layout can drop a
// single control by giving it no room.
void PlaceShown(QWidget* control, const ControlRect& rect, bool shown) {
    if (!control)
        return;
    control->setGeometry(ToQRect(rect));
    control->setVisible(shown && !rect.IsEmpty());
}

// A number field with its slider, and the sample text whose width the field must hold.
struct FieldSpec {
    std::int32_t edit;
    std::int32_t slider;
    const char* measuredWith;
};
// The step comes first: CreateFields and Place treat index 0 apart from the two thresholds. The
// variables, the ranges and the layout's edits and sliders follow this order too.
constexpr std::array<FieldSpec, 3> kFields{{
    {kStepEdit, kStepSlider, "1000"},
    {kLowEdit, kLowSlider, "10000"},
    {kHighEdit, kHighSlider, "10000"},
}};

// A text that can't be measured gives Qt's default size, -1 by -1, which never enlarges a maximum
// taken over several texts.
QSize TextSize(const QFont& font, const char* text) {
    QRect rect;
    if (!platform::MeasureTextRect(font, text, platform::DT_SINGLELINE, rect))
        return {};
    return rect.size();
}

ControlSize ToSize(const QSize& size) {
    return {size.width(), size.height()};
}

} // namespace

CHistogramDialogBarWindow::CHistogramDialogBarWindow(CHistogramDialogBar& state) : m_state(state) {}

// The listener set in Create holds a pointer to this window, and the state is only referred to,
// not owned. Clearing the listener keeps a later change of the state from calling into a destroyed
// window.
CHistogramDialogBarWindow::~CHistogramDialogBarWindow() {
    m_state.SetChangeListener({});
}

QLineEdit* CHistogramDialogBarWindow::Edit(std::int32_t id) const {
    return qobject_cast<QLineEdit*>(platform::findControl(this, int(id)));
}

QSlider* CHistogramDialogBarWindow::Slider(std::int32_t id) const {
    return qobject_cast<QSlider*>(platform::findControl(this, int(id)));
}

// Turns a control id into its place in kListIds; an id that is none of the three gives null.
QComboBox* CHistogramDialogBarWindow::List(std::int32_t id) const {
    for (std::size_t i = 0; i < kListIds.size(); ++i)
        if (kListIds[i] == id)
            return m_lists[i];
    return nullptr;
}

CColorSelectCtrl* CHistogramDialogBarWindow::Swatch(std::int32_t id) const {
    for (std::size_t i = 0; i < kSwatchIds.size(); ++i)
        if (kSwatchIds[i] == id)
            return m_swatches[i];
    return nullptr;
}

// Builds the controls, measures them, and only then listens to the state, so Sync doesn't run
// through the listener on a half-built window. A missing text or a control that can't be made ends
// it with false.
bool CHistogramDialogBarWindow::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    if (!CExtendedDialogBar::Create(parent, style, barId))
        return false;
    EnsurePanelBitmaps();
    for (std::size_t i = 0; i < kLabelIds.size(); ++i) {
        m_labels[i] = LoadUiText(unsigned(kLabelIds[i]));
        if (m_labels[i].empty())
            return false;
    }
    if (!CreateStrips() || !CreatePopups() || !CreateFields() || !CreateScatterControls())
        return false;
    // The bar's state takes every change itself: none goes on to the owner from here.
    barControlManager().SetValueChangedHook([this](unsigned editId) {
        // The state answers with the id of another field whose value it has changed as well, or 0
        // for none. That field is then refreshed, as it would otherwise go on showing its old
        // number.
        if (const std::int32_t other = m_state.OnThresholdChanged(std::int32_t(editId)))
            (void)controlManager().RefreshBinding(this, unsigned(other));
        return false;
    });
    m_state.TakeChannelsFromTable();
    if (!Measure())
        return false;
    // Taken after Measure, so that the first Sync places the controls with the sizes just found
    // and doesn't measure them a second time.
    m_layoutsSeen = m_state.LayoutCount();
    m_state.SetChangeListener([this] { Sync(); });
    Sync();
    return true;
}

bool CHistogramDialogBarWindow::CreateStrips() {
    for (std::size_t s = 0; s < m_strips.size(); ++s) {
        // The channel buttons' command reaches the frame only through the state.
        const bool channels = static_cast<HistogramStrip>(s) == HistogramStrip::Channels;
        m_strips[s] = MakeStripWindow(*this, m_state.Strip(int(s)), !channels);
        if (!m_strips[s])
            return false;
    }
    // Wrapping rows: as many as the buttons fill, so that only the last reaches the foot.
    const auto wrapped = [this](HistogramStrip s, int columns) {
        // The division rounds up: 5 buttons in 2 columns give (5 + 2 - 1) / 2 = 3 rows, the last
        // one half filled, while 4 buttons give 2.
        CKyrToolbarControl* strip = StripWindow(s);
        strip->SetLayout((strip->ButtonCount() + columns - 1) / columns, columns, false);
    };
    wrapped(HistogramStrip::Options, 2);
    wrapped(HistogramStrip::Tools, 4);
    StripWindow(HistogramStrip::Channels)->SetLayout(1, 4, false);
    StripWindow(HistogramStrip::InverseMask)->SetLayout(1, 1, false);
    return true;
}

// Makes a list and a swatch for each source and for the mask. They start hidden, because they have
// no place until Place() gives them one and the state says whether they are shown.
bool CHistogramDialogBarWindow::CreateScatterControls() {
    CDialogControlManager& manager = controlManager();
    for (std::size_t i = 0; i < kListIds.size(); ++i) {
        m_lists[i] = manager.CreateComboBoxInOwner(unsigned(kListIds[i]), 0);
        m_swatches[i] = new CColorSelectCtrl;
        if (!m_lists[i] || !m_swatches[i]->Create(unsigned(kSwatchIds[i]), this, nullptr))
            return false;
        // All three swatches are joined to the same colour pipe of the state.
        m_swatches[i]->ColorListPipe().SetPeer(&m_state.ChannelColorPipe());
        m_lists[i]->hide();
        m_swatches[i]->hide();
    }
    QStringList display;
    for (const std::int32_t item : {HistogramBarText::kRgb, HistogramBarText::kOverlay}) {
        const std::string text = LoadUiText(unsigned(item));
        if (text.empty())
            return false;
        display.push_back(QString::fromStdString(text));
    }
    // The mask display's two items are filled in once, here; Sync only moves the selection. The
    // item's index is itself the state's value, 0 for the first and 1 for the second, so their
    // order matters.
    ShowItems(*m_lists[2], display, m_state.MaskDisplay());
    return true;
}

// Adds the scatter part to the sizes Measure has begun. It reads the lists' present items, so the
// result depends on the channel names shown at the time.
bool CHistogramDialogBarWindow::MeasureScatterControls(HistogramBarSizes& sizes) {
    const QFont& bar = font();
    // The three labels share one size, the greatest width and the greatest height among them,
    // which keeps their column even.
    for (const Label label : {kSource1Label, kSource2Label, kMaskLabel}) {
        const QSize size = TextSize(bar, m_labels[label].c_str());
        sizes.sourceLabel = {std::max(sizes.sourceLabel.width, size.width()),
                             std::max(sizes.sourceLabel.height, size.height())};
    }
    QSize widest = TextSize(bar, "Ch xx");
    for (const QComboBox* list : m_lists)
        for (int i = 0; i < list->count(); ++i)
            widest = widest.expandedTo(TextSize(bar, list->itemText(i).toUtf8().constData()));
    // With a widest item of 40 by 13 pixels the list becomes 40 + 28 = 68 wide and 13 + 9 = 22
    // high.
    sizes.sourceList = {widest.width() + kListExtra.width, widest.height() + kListExtra.height};
    for (const CColorSelectCtrl* swatch : m_swatches) {
        QRect size;
        if (!swatch->CalcSize(size))
            return false;
        // Only the width is taken from the swatches; the height they report is left aside.
        sizes.swatch.width = std::max(sizes.swatch.width, size.width());
    }
    // The widest lines the statistics can have, as the colocalisation bar measures them.
    const QFont results = platform::CreateStandardFont(kResultFont, kResultFontSize);
    // Two sets of values are needed, since the lines that are longest with a large count differ
    // from those that are longest with large decimals: what the second set makes 10000 is 0 in the
    // first.
    std::vector<std::string> samples =
        ColocalisationResultLines({100.0, 0, 0, 0, 0, 1000000, 100}, "Ch xxxx", "Ch xxxx");
    const std::vector<std::string> small =
        ColocalisationResultLines({0.0, 0, 0, 10000.0, 10000.0, 0, 0}, "Ch xxxx", "Ch xxxx");
    samples.insert(samples.end(), small.begin(), small.end());
    QSize line;
    for (const std::string& text : samples)
        line = line.expandedTo(TextSize(results, text.c_str()));
    if (line.isEmpty())
        return false;
    sizes.scatterResults = {line.width(), kScatterResultLines * line.height()};
    return true;
}

bool CHistogramDialogBarWindow::CreatePopups() {
    // The line widths' item ids and bitmaps each run on by one from their first, so item i is the
    // line width with index i. The items are added before one is selected, as there must be
    // something to select.
    CKyrToolbarControl* tools = StripWindow(HistogramStrip::Tools);
    for (int i = 0; i < kLineWidthItems; ++i)
        if (!tools->AddPopupItem(kLineWidth, kFirstLineWidthItem + i, kFirstLineWidthBitmap + i, 0))
            return false;
    if (!tools->SetPopupColumns(kLineWidth, 4) || !tools->SetPopupLayout(kLineWidth, 2, 3, false) ||
        !tools->SetPopupUpdatesBitmap(kLineWidth, true) ||
        !tools->SelectPopupItemByIndex(kLineWidth, m_state.GetLineWidthIndex()))
        return false;
    // One strip with a colour popup: the size of its colour cells and the colour the state holds
    // for it at the start.
    struct ColorPopup {
        CKyrToolbarControl* strip;
        int width;
        int height;
        std::uint32_t chosen;
    };
    // The three popups hang on the same button id, kColor, in different strips. Only the strip
    // tells them apart, which is why OnCommand asks all three.
    const std::array<ColorPopup, 3> popups{{
        {tools, 20, 20, m_state.GetDrawingColor()},
        {StripWindow(HistogramStrip::LowColor), 25, 8, m_state.GetThresholdLowColor()},
        {StripWindow(HistogramStrip::HighColor), 25, 8, m_state.GetThresholdHighColor()},
    }};
    for (const ColorPopup& p : popups) {
        // A colour item's value is the colour itself, so the choice is later made and read back by
        // value and not by index.
        for (const std::uint32_t color : kHistogramColorPalette)
            if (!p.strip->AddPopupColorItem(kColor, kColor, p.width, p.height, std::int32_t(color),
                                            false))
                return false;
        if (!p.strip->SetPopupColumns(kColor, 4) || !p.strip->SetPopupLayout(kColor, 4, 5, false) ||
            !p.strip->SetPopupUpdatesBitmap(kColor, true) ||
            !p.strip->SelectPopupItemByValue(kColor, std::int32_t(p.chosen)))
            return false;
    }
    return true;
}

bool CHistogramDialogBarWindow::CreateFields() {
    CDialogControlManager& manager = controlManager();
    // These point into the state itself, so a bound field and its slider work on the state's own
    // numbers. The order is that of kFields.
    const std::array<std::int32_t*, 3> variables{
        m_state.StepVariable(), m_state.ThresholdLowVariable(), m_state.ThresholdHighVariable()};
    // Levels count from 0, so 256 levels give thresholds from 0 to 255.
    const double levelsTop = double(m_state.Levels() - 1);
    const std::array<std::pair<double, double>, 3> ranges{
        {{CHistogramDialogBar::kMinimumStep, CHistogramDialogBar::kMaximumStep},
         {0, levelsTop},
         {0, levelsTop}}};
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        QLineEdit* edit =
            manager.CreateNumericEditInOwner(unsigned(kFields[i].edit), platform::ES_MULTILINE);
        // The threshold sliders are made with 4096 as their upper end whatever the levels are; the
        // binding below is given the real range, 0 to the top level.
        QSlider* slider =
            manager.CreateSliderInOwner(unsigned(kFields[i].slider), ranges[i].first,
                                        i == 0 ? ranges[i].second : 4096, platform::TBS_VERT);
        if (!edit || !slider)
            return false;
        edit->setAlignment(Qt::AlignCenter);
        slider->setTickPosition(QSlider::NoTicks);
        if (!manager.BindLongToOwner(variables[i], unsigned(kFields[i].edit),
                                     unsigned(kFields[i].slider), 0, 1, 1, ranges[i].first,
                                     ranges[i].second, 1, 10))
            return false;
    }
    // Remembers the levels the bindings were made for, so that Sync sets a new range only after
    // they change.
    m_levelsApplied = m_state.Levels();
    return true;
}

// Gathers the size of each part in a fresh structure and hands it to the state at the end. On a
// failure on the way the state keeps the sizes it had.
bool CHistogramDialogBarWindow::Measure() {
    HistogramBarSizes sizes;
    const QFont& bar = font();
    sizes.title = ToSize(TextSize(bar, m_labels[kTitleLabel].c_str()));
    sizes.labelThreshold = ToSize(TextSize(bar, m_labels[kThresholdLabel].c_str()));
    sizes.labelStep = ToSize(TextSize(bar, m_labels[kStepLabel].c_str()));
    sizes.labelLow = ToSize(TextSize(bar, m_labels[kLowLabel].c_str()));
    sizes.labelHigh = ToSize(TextSize(bar, m_labels[kHighLabel].c_str()));
    if (sizes.title.height == 0 || sizes.labelThreshold.height == 0)
        return false;
    // Listed in the order of HistogramStrip, because the loop below stores the size of strip s
    // through entry s. A new strip has to be put in at the same position in both.
    std::array<ControlSize*, 6> strips{&sizes.options,    &sizes.tools,    &sizes.lowColors,
                                       &sizes.highColors, &sizes.channels, &sizes.inverseMask};
    for (std::size_t s = 0; s < m_strips.size(); ++s) {
        // A strip without buttons isn't asked for its layout; the rectangle stays empty and the
        // strip counts as 0 by 0.
        QRect size;
        if (m_strips[s]->ButtonCount() > 0 && !m_strips[s]->CalcLayoutSize(size))
            return false;
        *strips[s] = ToSize(size.size());
    }
    for (const FieldSpec& field : kFields) {
        const QSize text = TextSize(bar, field.measuredWith);
        // The three fields share one size, so the widest sample decides: a "10000" that is 35
        // pixels wide makes each of them 35 + 8 = 43.
        sizes.edit.width = std::max(sizes.edit.width, text.width() + kEditMargin);
        sizes.edit.height = std::max(sizes.edit.height, text.height() + kEditExtraHeight);
    }
    sizes.slider = ToSize(kSliderSize);
    // The widest lines the results can have.
    ControlSize results;
    char text[64];
    // Each format is filled with a large value, here 4096, and the widest and tallest line wins.
    // The value is cast to long because the format reads a long.
    for (const auto& [format, value] :
         {std::pair{"Mean = %ld", 4096.0}, std::pair{"Standard deviation = %ld", 4096.0}}) {
        std::snprintf(text, sizeof text, format, long(value));
        const QSize size = TextSize(bar, text);
        results = {std::max(results.width, size.width()), std::max(results.height, size.height())};
    }
    std::snprintf(text, sizeof text, "Area = %.4lf mm x mm", 100.0);
    QSize size = TextSize(bar, text);
    results = {std::max(results.width, size.width()), std::max(results.height, size.height())};
    // C2 B5 is the micro sign in UTF-8. This line has fewer decimals but a larger number than the
    // one before, "10000.00" against "100.0000", so both are measured.
    std::snprintf(text, sizeof text, "Area = %.2lf \xC2\xB5m x \xC2\xB5m", 10000.0);
    size = TextSize(bar, text);
    results = {std::max(results.width, size.width()), std::max(results.height, size.height())};
    sizes.results = {results.width, kAreaResultLines * results.height};
    if (!MeasureScatterControls(sizes))
        return false;
    // The last step, once every size is known: CalcLayout and LayoutFor work in the state, which
    // learns the controls' sizes only from here.
    m_state.SetMeasuredControls(sizes);
    return true;
}

// Brings the whole window in line with the state; the state's listener calls it on each change.
// What it does can change the state or the controls again, so a nested call returns at once. The
// flag is cleared only at the end, so a new early return in between would stop all later updates.
void CHistogramDialogBarWindow::Sync() {
    if (m_syncing)
        return;
    m_syncing = true;
    CKyrToolbarControl* channels = StripWindow(HistogramStrip::Channels);
    // The channel buttons follow the channels, so this strip is rebuilt first; the loop after it
    // then copies the checks onto buttons that exist.
    RebuildStripWindow(m_state.Strip(int(HistogramStrip::Channels)), *channels);
    for (std::size_t s = 0; s < m_strips.size(); ++s)
        CopyStripState(m_state.Strip(int(s)), *m_strips[s]);
    CDialogControlManager& manager = controlManager();
    // The new range is set before the fields are refreshed below, so that a threshold is shown
    // against the levels it belongs to.
    if (m_state.Levels() != m_levelsApplied) {
        m_levelsApplied = m_state.Levels();
        for (std::int32_t id : {kLowEdit, kHighEdit})
            (void)manager.SetBindingRange(this, unsigned(id), 0, double(m_levelsApplied - 1));
    }
    for (const FieldSpec& field : kFields)
        (void)manager.RefreshBinding(this, unsigned(field.edit));
    QStringList names;
    for (const std::string& name : m_state.ChannelNames())
        names.push_back(QString::fromStdString(name));
    // A channel beyond the names selects nothing: with two names, 0 and 1 pass, while 2 or a
    // negative number becomes -1.
    const auto selection = [&names](std::int32_t source) {
        return source >= 0 && source < names.size() ? int(source) : -1;
    };
    // The lists are made together, so the first one answers for all three.
    if (m_lists[0]) {
        ShowItems(*m_lists[0], names, selection(m_state.Source1Channel()));
        ShowItems(*m_lists[1], names, selection(m_state.Source2Channel()));
        const QSignalBlocker quiet(*m_lists[2]);
        m_lists[2]->setCurrentIndex(m_state.MaskDisplay());
    }
    const std::array<std::uint32_t, 3> colours{m_state.GetSource1Color(), m_state.GetSource2Color(),
                                               m_state.GetMaskColor()};
    // A swatch that already has the colour is left alone.
    for (std::size_t i = 0; i < m_swatches.size(); ++i)
        if (m_swatches[i] && m_swatches[i]->Color() != std::int32_t(colours[i]))
            m_swatches[i]->SetColor(std::int32_t(colours[i]));
    // A changed count means a new layout: the controls are measured again, the parent layout is
    // told that the size hint may differ, and the size is sent again. If measuring fails, the old
    // placing stays.
    if (m_state.LayoutCount() != m_layoutsSeen) {
        m_layoutsSeen = m_state.LayoutCount();
        if (Measure()) {
            updateGeometry();
            ResendSize();
        }
    } else {
        // With the same layout the controls still have to be placed, since the state may have
        // shown or hidden some of them.
        Place();
    }
    update();
    m_syncing = false;
}

// Hands a control's command on to the state. Ids with a meaning of their own are taken first; what
// is left is treated as a plain strip button, and false tells the caller that the command wasn't
// taken here.
bool CHistogramDialogBarWindow::OnCommand(unsigned id, int, QWidget* control) {
    const auto command = std::int32_t(id);
    if (command == kChannel) {
        // With no channel button checked the index is negative, and channel 0 is clicked instead.
        const int index = StripWindow(HistogramStrip::Channels)->GetCheckedIndexInGroup(kChannel);
        (void)m_state.ClickChannel(index < 0 ? 0 : index);
        return true;
    }
    if (command == kLineWidth) {
        // The popup has already moved its selection, so the new line width is read from it.
        m_state.OnLineWidth(StripWindow(HistogramStrip::Tools)->GetPopupSelectedIndex(kLineWidth));
        return true;
    }
    switch (command) {
    // The command carries no selection, so each list is asked for its current one; -1 is passed on
    // when nothing is selected.
    case kSource1List:
        m_state.OnSource1Channel(m_lists[0]->currentIndex());
        return true;
    case kSource2List:
        m_state.OnSource2Channel(m_lists[1]->currentIndex());
        return true;
    case kMaskDisplayList:
        m_state.OnMaskDisplay(m_lists[2]->currentIndex());
        return true;
    case kSource1Color:
    case kSource2Color:
    case kMaskColor: {
        // The swatch already holds the new colour, and the state is given it before the command is
        // posted, so whoever handles the command finds the new value.
        const auto colour = std::uint32_t(Swatch(command)->Color());
        if (command == kSource1Color)
            m_state.OnSource1Color(colour);
        else if (command == kSource2Color)
            m_state.OnSource2Color(colour);
        else
            m_state.OnMaskColor(colour);
        // The swatches are no run-time controls of the bar: the frame hears them from here.
        m_state.PostCommand(command);
        return true;
    }
    default:
        break;
    }
    // The id doesn't say which of the three colour popups was used, so the selected values of all
    // three are passed together.
    if (command == kColor) {
        m_state.OnColorChosen(
            std::uint32_t(StripWindow(HistogramStrip::Tools)->GetPopupSelectedValue(kColor)),
            std::uint32_t(StripWindow(HistogramStrip::LowColor)->GetPopupSelectedValue(kColor)),
            std::uint32_t(StripWindow(HistogramStrip::HighColor)->GetPopupSelectedValue(kColor)));
        return true;
    }
    // Only a strip can be asked for its check; a command from any other control is refused.
    auto* strip = dynamic_cast<CKyrToolbarControl*>(control);
    if (!strip)
        return false;
    // The strip changed its own check first; the state follows, then runs its handler, before
    // the frame, to which the command is already queued, reads it.
    (void)m_state.SetCheck(command, strip->GetCheck(command) != 0);
    m_state.OnCommand(command);
    return true;
}

// Looks through the strips' colour popups first, then through the swatches, and gives the first
// open one or null.
QWidget* CHistogramDialogBarWindow::GetOpenColorPopup() const {
    for (HistogramStrip s :
         {HistogramStrip::Tools, HistogramStrip::LowColor, HistogramStrip::HighColor}) {
        CKyrToolbarControl* strip = StripWindow(s);
        CKyrToolbarPopup* open = strip->OpenPopup();
        // The tools strip has a popup for line widths as well, so an open popup counts only if it
        // is the one of the colour button.
        if (open && open == strip->GetPopup(kColor))
            return open;
    }
    for (const CColorSelectCtrl* swatch : m_swatches)
        if (QWidget* popup = swatch ? swatch->GetOpenPopupWindow() : nullptr)
            return popup;
    return nullptr;
}

// The rectangle of the last placing; before the first Place() it holds no layout.
QRect CHistogramDialogBarWindow::ResultRect() const {
    return ToQRect(m_placed.results);
}

QSize CHistogramDialogBarWindow::CalcLayoutSize(int width, int height) {
    const ControlSize size = m_state.CalcLayout(width, height);
    return {size.width, size.height};
}

QSize CHistogramDialogBarWindow::sizeHint() const {
    // The cast is needed because CalcDynamicLayout isn't const. The hint is the size for a bar
    // docked at the side.
    return const_cast<CHistogramDialogBarWindow*>(this)->CalcDynamicLayout(0, LM_VERTDOCK);
}

QSize CHistogramDialogBarWindow::minimumSizeHint() const {
    // The width is that of the hint, but the height is a fixed small one, so a docked bar can be
    // made lower than its full layout.
    return {sizeHint().width(), kDockedBarMinimumHeight};
}

// Computes the layout for the present window size and moves every control to it. The result is
// kept in m_placed, from which paintEvent draws the labels and results, so texts and controls come
// from one layout.
void CHistogramDialogBarWindow::Place() {
    m_placed = m_state.LayoutFor(width(), height());
    const HistogramBarLayout& l = m_placed;
    const bool thresholds = m_state.AreThresholdsShown();
    const bool scatter = m_state.AreScatterControlsShown();
    (void)StripWindow(HistogramStrip::Options)->SetWindowRect(ToQRect(l.options), true);
    (void)StripWindow(HistogramStrip::Tools)
        ->SetWindowRect(ToQRect(l.tools), m_state.AreToolsShown());
    (void)StripWindow(HistogramStrip::InverseMask)
        ->SetWindowRect(ToQRect(l.inverseMask), scatter && !l.inverseMask.IsEmpty());
    // Lists and swatches are seen only with the scatter controls, and then only where the layout
    // gives them a rectangle.
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        PlaceShown(m_lists[i], l.sourceLists[i], scatter);
        PlaceShown(m_swatches[i], l.swatches[i], scatter);
    }
    (void)StripWindow(HistogramStrip::LowColor)->SetWindowRect(ToQRect(l.lowColors), thresholds);
    (void)StripWindow(HistogramStrip::HighColor)->SetWindowRect(ToQRect(l.highColors), thresholds);
    (void)StripWindow(HistogramStrip::Channels)
        ->SetWindowRect(ToQRect(l.channels), m_state.IsChannelStripShown());
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        // The step is always shown; the thresholds with "Area".
        const bool shown = i == 0 || thresholds;
        // The field and its slider are looked up by id and checked one by one, so a missing one
        // leaves the other in place.
        if (QLineEdit* edit = Edit(kFields[i].edit)) {
            edit->setGeometry(ToQRect(l.edits[i]));
            edit->setVisible(shown);
        }
        if (QSlider* slider = Slider(kFields[i].slider)) {
            slider->setGeometry(ToQRect(l.sliders[i]));
            slider->setVisible(shown);
        }
    }
}

void CHistogramDialogBarWindow::resizeEvent(QResizeEvent* event) {
    CExtendedDialogBar::resizeEvent(event);
    // Placed directly and not through Sync: a resize that happens while Sync is running would be
    // dropped by its guard.
    Place();
    update();
}

// Draws what has no control of its own: the background, the labels and the result lines. It reads
// m_placed and works out no layout, so after a change Place() has to come before the repaint.
void CHistogramDialogBarWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor face = platform::GetSysColor(platform::SysColor::BtnFace);
    const QColor text = platform::GetSysColor(platform::SysColor::BtnText);
    (void)platform::FillRectColor(painter, rect(), face);
    const HistogramBarLayout& l = m_placed;
    const auto label = [&](Label which, const ControlRect& where) {
        (void)platform::DrawTextInRectDefaultFont(
            painter, this, m_labels[which].c_str(), ToQRect(where),
            platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE, text, face,
            platform::OPAQUE);
    };
    label(kTitleLabel, l.title);
    label(kStepLabel, l.labels[0]);
    // The same conditions as in Place(), so a label appears together with the controls it names.
    if (m_state.AreThresholdsShown()) {
        label(kThresholdLabel, l.labelThreshold);
        label(kLowLabel, l.labels[1]);
        label(kHighLabel, l.labels[2]);
    }
    if (m_state.AreScatterControlsShown()) {
        for (std::size_t i = 0; i < l.sourceLabels.size(); ++i)
            (void)platform::DrawTextInRectDefaultFont(
                painter, this, m_labels[kSource1Label + i].c_str(), ToQRect(l.sourceLabels[i]),
                platform::DT_LEFT | platform::DT_VCENTER | platform::DT_SINGLELINE, text, face,
                platform::OPAQUE);
    }
    const std::vector<std::string> lines = m_state.ResultLines();
    // The block is shared out evenly among the lines it is meant for, 9 with the scatter controls
    // and 3 without: 117 pixels give 117 / 9 = 13 each. The number of lines at hand plays no part,
    // so a shorter result doesn't stretch.
    const int lineHeight =
        l.results.Height() /
        (m_state.AreScatterControlsShown() ? kScatterResultLines : kAreaResultLines);
    QRect line = ToQRect(l.results);
    line.setHeight(lineHeight);
    // The lines run down from the top of the block, one line height apart; the first that can't be
    // drawn ends the list.
    for (const std::string& result : lines) {
        if (!platform::DrawTextInRectStdFont(
                painter, this, result.c_str(), line, kResultFont, kResultFontSize,
                platform::DT_LEFT | platform::DT_VCENTER | platform::DT_SINGLELINE,
                QColor(Qt::black), face, platform::OPAQUE))
            break;
        line.translate(0, lineHeight);
    }
}

} // namespace ostra
