// The mean-of-ROIs bar's window.
#include <data-server/panels/bars/ui/mean_of_roi_dialog_bar_window.h>

#include <data-server/panels/bars/ui/roi_table_drawing.h>

#include <data-server/overlay/overlay_errors.h>
#include <data-server/overlay/ui/roi_editor_dialog.h>
#include <data-server/panels/controls/ui/color_palette_window.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/line_width_picker.h>
#include <data-server/panels/controls/ui/qt_geometry.h>
#include <data-server/panels/controls/ui/swatch_bitmap.h>
#include <data-server/panels/controls/ui/toolbar_button.h>
#include <data-server/ui/ui_texts.h>

#include <platform/base/answers.h>
#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/message_box.h>
#include <platform/ui/ui_resources.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QSlider>

namespace ostra {

namespace {

namespace Id = MeanOfRoiBarId;

constexpr std::uint32_t kChildStyle = platform::WS_CHILD | platform::WS_VISIBLE;

} // namespace

// The state is kept by reference and used until the destructor has run, so it must outlive the
// window. The base holds the same object under its more general type.
CMeanOfRoiDialogBarWindow::CMeanOfRoiDialogBarWindow(CMeanOfRoiDialogBar& state)
    : CDialogBarWithPipesWindow(state), m_bar(state) {}

// The state goes on living after the window. It must drop its pointer to this object, and the
// hook, which captures `this`, must go too; otherwise a later prompt or value change would call
// into a destroyed window.
CMeanOfRoiDialogBarWindow::~CMeanOfRoiDialogBarWindow() {
    m_bar.SetPrompts(nullptr);
    barControlManager().SetValueChangedHook({});
    // The pickers are windows of their own: they go with the bar.
    delete m_widthPicker.data();
    // A QPointer turns null once its widget is destroyed, so a picker that is already gone makes
    // this a delete of null, which does nothing.
    delete m_roiColorPicker.data();
    delete m_lowColorPicker.data();
    delete m_highColorPicker.data();
}

// The base goes first because the strips searched below are its own. A failure returns before the
// prompts are installed, so the state is not handed a half-built window to ask through.
bool CMeanOfRoiDialogBarWindow::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    if (!CDialogBarWithPipesWindow::Create(parent, style, barId) || !CreateControls())
        return false;
    // These four buttons open pickers. A button that no strip carries is skipped and does not fail
    // the creation.
    for (std::int32_t id : {Id::kLineWidth, Id::kRoiColor, Id::kLowColor, Id::kHighColor})
        if (CKyrToolbarControl* strip = StripOfButton(id))
            (void)strip->SetNotifyOnPress(id, true);
    m_bar.SetPrompts(this);
    // The state needs the measures before it can lay the bar out. OnStateChanged then fills the
    // controls for the first time, and the size is sent again last, so that the layout works with
    // the final pictures and measures.
    Measure();
    m_bar.OnCreated();
    OnStateChanged();
    ResendSize();
    return true;
}

// Controls are not stored in members: later code finds them again by id. The edits and sliders
// must exist before BindLong ties them together further down, and the first control that can't be
// made ends the whole creation.
bool CMeanOfRoiDialogBarWindow::CreateControls() {
    CDialogControlManager& controls = controlManager();
    using platform::BS_AUTOCHECKBOX;
    for (unsigned edit : {unsigned(Id::kLowEdit), unsigned(Id::kHighEdit)}) {
        QLineEdit* field = controls.CreateNumericEditInOwner(edit, kChildStyle);
        if (!field)
            return false;
        field->setAlignment(Qt::AlignCenter);
    }
    for (unsigned slider : {unsigned(Id::kLowSlider), unsigned(Id::kHighSlider)}) {
        QSlider* track = controls.CreateSliderInOwner(slider, 0, 4095, kChildStyle);
        if (!track)
            return false;
        track->setOrientation(Qt::Horizontal);
        track->setTickPosition(QSlider::NoTicks);
    }
    auto* scroll = qobject_cast<QScrollBar*>(
        controls.CreateScrollBarInOwner(unsigned(Id::kRowScrollBar), kChildStyle));
    auto* list = controls.CreateListBoxInOwner(unsigned(Id::kListBox), kChildStyle);
    if (!scroll || !list)
        return false;
    scroll->setOrientation(Qt::Vertical);
    // valueChanged also fires when the program moves the bar, as a refresh of the rows may do. The
    // m_updating test keeps such moves from returning to the state as scrolling by the user.
    // Arrow, wheel and drag all arrive here alike, as a thumb position.
    connect(scroll, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_updating)
            (void)m_bar.OnScroll(RoiScrollCode::kThumbTrack, value);
    });
    // Clearing and refilling the list in ShowLists changes the current row too; without the test
    // the state would take row -1 or a passing row for the user's choice.
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_updating)
            m_bar.OnRoiListSelected(row);
    });
    // The row boxes take consecutive ids: row 2 gets kFirstRowCheck + 2. RowCheck and OnCommand
    // count on this to turn a row into an id and back.
    for (int r = 0; r < CMeanOfRoiDialogBar::kRows; ++r)
        if (!controls.CreateButtonInOwner(unsigned(Id::kFirstRowCheck + r), 0,
                                          kChildStyle | BS_AUTOCHECKBOX))
            return false;
    // The bindings get the addresses of the state's own threshold values. 0 to 4095 is only the
    // starting range: ShowThresholds sets the real maximum once there are channels.
    CChannelThresholds& thresholds = m_bar.Thresholds();
    if (!controls.BindLong(this, &thresholds.Low(), unsigned(Id::kLowEdit),
                           unsigned(Id::kLowSlider), 0, 1, 1, 0, 4095, 1, 10) ||
        !controls.BindLong(this, &thresholds.High(), unsigned(Id::kHighEdit),
                           unsigned(Id::kHighSlider), 0, 1, 1, 0, 4095, 1, 10))
        return false;
    // The coupling of the two values runs before the change reaches the display.
    barControlManager().SetValueChangedHook([this](unsigned id) {
        // A binding goes by the id of its edit, here as in ShowThresholds, so the slider ids are
        // not tested.
        if (id == unsigned(Id::kLowEdit) || id == unsigned(Id::kHighEdit))
            m_bar.OnThresholdChanged(std::int32_t(id));
        return true;
    });
    return true;
}

// Takes the sizes that depend on font and style, which the state can't know, and hands them over
// in one piece; the state computes its control rectangles from them.
void CMeanOfRoiDialogBarWindow::Measure() {
    MeanOfRoiMeasures m;
    const QFontMetrics metrics(font());
    m.listBox = {15 * metrics.horizontalAdvance(QLatin1Char('C')) + 6, 5 * metrics.height() + 6};
    m.edit = {metrics.horizontalAdvance(QStringLiteral("1000")) + 12, metrics.height() + 8};
    const QSize slider = QSlider(Qt::Horizontal).sizeHint();
    // The style's own size hint counts, but the width is at least 60: a hint of 84 stays 84, one
    // of 40 becomes 60.
    m.slider = {std::max(slider.width(), 60), slider.height()};
    for (int i = 0; i < MeanOfRoiLabel::kCount; ++i)
        m.labels[std::size_t(i)] =
            MeasureText(font(), LoadUiText(unsigned(MeanOfRoiLabel::kTextIds[std::size_t(i)])));
    m.table = MeasureRoiTable(*this);
    m_bar.SetMeasures(m);
}

QSize CMeanOfRoiDialogBarWindow::CalcLayoutSize(int width, int height) {
    // The answer is kept before the layout is put back, so the caller gets the size for what it
    // asked while the state returns to the bar's real size.
    const QSize size = CDialogBarWithPipesWindow::CalcLayoutSize(width, height);
    // A size asked for another height (a size hint) leaves the state's layout elsewhere: the
    // bar's own size is laid out again.
    (void)m_bar.CalcLayout(this->width(), this->height());
    return size;
}

void CMeanOfRoiDialogBarWindow::resizeEvent(QResizeEvent* event) {
    (void)m_bar.CalcLayout(width(), height());
    // The layout is computed on both sides of the base handler: before, so that the handler finds
    // it at the new size, and after, so that PlaceControls does not read one left for another
    // size.
    CDialogBarWithPipesWindow::resizeEvent(event);
    (void)m_bar.CalcLayout(width(), height());
    PlaceControls();
}

// Moves the child controls to the state's rectangles. A control that isn't found is skipped.
void CMeanOfRoiDialogBarWindow::PlaceControls() {
    const MeanOfRoiLayout& layout = m_bar.ControlLayout();
    const auto place = [this](std::int32_t id, const ControlRect& rect) {
        if (QWidget* control = platform::findControl(this, int(id)))
            control->setGeometry(ToQRect(rect));
    };
    place(Id::kListBox, layout.listBox);
    place(Id::kLowEdit, layout.lowEdit);
    place(Id::kLowSlider, layout.lowSlider);
    place(Id::kHighEdit, layout.highEdit);
    place(Id::kHighSlider, layout.highSlider);
    place(Id::kRowScrollBar, layout.table.scrollBar);
    for (int r = 0; r < CMeanOfRoiDialogBar::kRows; ++r)
        place(Id::kFirstRowCheck + r, layout.table.checks[std::size_t(r)]);
    // Labels and table cells are painted, not child widgets, so they follow the new layout only
    // through a repaint.
    update();
}

// Null until CreateControls has made the list; OnStateChanged uses that as its sign that the
// controls exist.
QListWidget* CMeanOfRoiDialogBarWindow::ListBox() const {
    return qobject_cast<QListWidget*>(platform::findControl(this, int(Id::kListBox)));
}

QCheckBox* CMeanOfRoiDialogBarWindow::RowCheck(int row) const {
    return qobject_cast<QCheckBox*>(platform::findControl(this, int(Id::kFirstRowCheck + row)));
}

QScrollBar* CMeanOfRoiDialogBarWindow::RowScrollBar() const {
    return qobject_cast<QScrollBar*>(platform::findControl(this, int(Id::kRowScrollBar)));
}

// Searches the buttons of each strip in turn and returns null when none has the id; callers must
// test for that.
CKyrToolbarControl* CMeanOfRoiDialogBarWindow::StripOfButton(std::int32_t id) const {
    for (int s = 0; s < StripWindowCount(); ++s) {
        CKyrToolbarControl* strip = StripWindow(s);
        for (int i = 0; i < strip->ButtonCount(); ++i)
            if (strip->Button(i).commandId == id)
                return strip;
    }
    return nullptr;
}

QImage CMeanOfRoiDialogBarWindow::ButtonPicture(std::int32_t id) const {
    CKyrToolbarControl* strip = StripOfButton(id);
    if (!strip)
        return {};
    for (int i = 0; i < strip->ButtonCount(); ++i)
        if (strip->Button(i).commandId == id)
            return strip->Button(i).Bitmap();
    return {};
}

// --- Following the state ----------------------------------------------------------------------

void CMeanOfRoiDialogBarWindow::OnStateChanged() {
    if (!ListBox() || m_updating)
        return; // the controls are not made yet
    // The flag mutes the scroll and list signals set off by the refresh and turns away a nested
    // call of this method. It must be cleared again on the way out, or the user's scrolling and
    // choices would stay ignored.
    m_updating = true;
    ShowRows();
    ShowLists();
    ShowThresholds();
    ShowPictures();
    m_updating = false;
    update();
}

void CMeanOfRoiDialogBarWindow::ShowRows() {
    controlManager().BeginDeferPositions(this);
    ShowRoiRowControls(*this, m_bar.Rows(), m_bar.RoiCount(), Id::kFirstRowCheck,
                       Id::kRowScrollBar);
    controlManager().EndDeferPositions(this);
}

void CMeanOfRoiDialogBarWindow::ShowLists() {
    QListWidget* list = ListBox();
    // The list is rebuilt only when its texts differ. Rebuilding loses the current row, so the
    // selection is compared afterwards, against the row the list then has.
    if (m_shownItems != m_bar.ListItems()) {
        m_shownItems = m_bar.ListItems();
        list->clear();
        for (const std::string& item : m_shownItems)
            list->addItem(QString::fromStdString(item));
    }
    const std::int32_t selected = m_bar.SelectedListItem();
    if (list->currentRow() != selected) {
        list->setCurrentRow(selected);
        if (selected < 0)
            list->clearSelection();
    }
}

void CMeanOfRoiDialogBarWindow::ShowThresholds() {
    // While the revision stands still the fields are left alone, so an unrelated state change does
    // not rewrite a threshold.
    if (m_thresholdRevision == m_bar.ThresholdRevision())
        return;
    m_thresholdRevision = m_bar.ThresholdRevision();
    CDialogControlManager& controls = controlManager();
    // Say a field still holds 3000 when the state sets 100 with a maximum of 255: with the range
    // set first, 3000 would be clamped to 255, and that could replace the 100.
    const unsigned edits[] = {unsigned(Id::kLowEdit), unsigned(Id::kHighEdit)};
    // The bindings take the values the state set first: a new range clamps what they hold.
    for (unsigned edit : edits)
        (void)controls.RefreshBinding(this, edit);
    const CChannelThresholds& thresholds = m_bar.Thresholds();
    // Without channels there is no maximum to take, so the last range stays.
    if (thresholds.ChannelCount() == 0)
        return;
    for (unsigned edit : edits) {
        (void)controls.SetBindingRange(this, edit, 0, thresholds.RangeMaximum());
        (void)controls.RefreshBinding(this, edit);
    }
}

void CMeanOfRoiDialogBarWindow::ShowPictures() {
    bool resized = false;
    // m_picturesShown forces the first drawing: the m_shown fields start at 0, which may also be a
    // real value, so comparing alone could skip a picture.
    if (!m_picturesShown || m_shownWidth != m_bar.LineWidth()) {
        m_shownWidth = m_bar.LineWidth();
        if (CKyrToolbarControl* strip = StripOfButton(Id::kLineWidth))
            (void)strip->SetButtonBitmapId(Id::kLineWidth, m_bar.LineWidthBitmap());
    }
    if (!m_picturesShown || m_shownRoiColor != m_bar.RoiColor()) {
        m_shownRoiColor = m_bar.RoiColor();
        if (CKyrToolbarControl* strip = StripOfButton(Id::kRoiColor))
            (void)strip->SetButtonBitmap(
                Id::kRoiColor,
                CreateSwatchBitmap(kRoiSwatchWidth, kRoiSwatchHeight, m_shownRoiColor, false));
        resized = true;
    }
    // `shown` is a reference to the member for this button, so the lambda both tests and updates
    // the remembered colour.
    const auto threshold = [&](std::int32_t id, std::uint32_t color, std::uint32_t& shown) {
        if (m_picturesShown && shown == color)
            return;
        shown = color;
        if (CKyrToolbarControl* strip = StripOfButton(id))
            (void)strip->SetButtonBitmap(id, CreateSwatchBitmap(kThresholdSwatchWidth,
                                                                kThresholdSwatchHeight,
                                                                std::int32_t(color), false));
        resized = true;
    };
    threshold(Id::kLowColor, m_bar.ThresholdLowColor(), m_shownLow);
    threshold(Id::kHighColor, m_bar.ThresholdHighColor(), m_shownHigh);
    m_picturesShown = true;
    // Only the swatches can lead to new strip measures here; the line width picture does not set
    // `resized`. The size is sent again only if MeasureStrips returns true.
    if (resized && MeasureStrips()) {
        updateGeometry();
        ResendSize();
    }
}

// --- The user's actions ---------------------------------------------------------------------

bool CMeanOfRoiDialogBarWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    // The base sees each command first, but its answer counts only for commands not handled below.
    const bool strip = CDialogBarWithPipesWindow::OnCommand(id, notification, control);
    const auto command = std::int32_t(id);
    if (command >= Id::kFirstRowCheck &&
        command < Id::kFirstRowCheck + CMeanOfRoiDialogBar::kRows) {
        const int row = command - Id::kFirstRowCheck;
        // A missing check box counts as unchecked.
        m_bar.OnRoiCheck(row, RowCheck(row) && RowCheck(row)->isChecked());
        return true;
    }
    switch (command) {
    case Id::kLineWidth:
    case Id::kRoiColor:
    case Id::kLowColor:
    case Id::kHighColor:
        OpenPickerFor(command);
        return true;
    // The "chosen" ids are the answers of the pickers, given to them in OpenPickerFor; each is
    // turned back into the id of the button that opened it.
    case Id::kLineWidthChosen:
        OnPickerAnswer(Id::kLineWidth);
        return true;
    case Id::kRoiColorChosen:
        OnPickerAnswer(Id::kRoiColor);
        return true;
    case Id::kLowColorChosen:
        OnPickerAnswer(Id::kLowColor);
        return true;
    case Id::kHighColorChosen:
        OnPickerAnswer(Id::kHighColor);
        return true;
    default:
        // The state's handler stands first so that it runs even when the base has already taken
        // the command.
        return m_bar.OnCommand(command) || strip;
    }
}

// Strip coordinates become screen coordinates, because a picker is a window of its own. The result
// is an empty rectangle when the button isn't found.
QRect CMeanOfRoiDialogBarWindow::ButtonScreenRect(std::int32_t buttonId) const {
    CKyrToolbarControl* strip = StripOfButton(buttonId);
    QRect rect;
    if (!strip || !strip->GetButtonRectById(buttonId, rect))
        return {};
    return QRect(strip->mapToGlobal(rect.topLeft()), rect.size());
}

CDropDownPicker* CMeanOfRoiDialogBarWindow::OpenPicker(std::int32_t buttonId) const {
    switch (buttonId) {
    case Id::kLineWidth:
        return m_widthPicker.data();
    case Id::kRoiColor:
        return m_roiColorPicker.data();
    case Id::kLowColor:
        return m_lowColorPicker.data();
    case Id::kHighColor:
        return m_highColorPicker.data();
    default:
        return nullptr;
    }
}

// Ties a picker to its button by three things: the QPointer that OpenPicker reads, the answer id
// that OnCommand receives, and the current value to start from.
void CMeanOfRoiDialogBarWindow::OpenPickerFor(std::int32_t buttonId) {
    // One picker of a kind at a time: an open one goes first.
    delete OpenPicker(buttonId);
    CDropDownPicker* picker = nullptr;
    std::int32_t answer = 0;
    std::int32_t current = 0;
    switch (buttonId) {
    case Id::kLineWidth:
        picker = m_widthPicker = new CLineWidthPicker(this);
        answer = Id::kLineWidthChosen;
        current = m_bar.LineWidth();
        break;
    case Id::kRoiColor:
        picker = m_roiColorPicker = new CRoiColorPicker(this);
        answer = Id::kRoiColorChosen;
        current = m_bar.RoiColor();
        break;
    case Id::kLowColor:
        picker = m_lowColorPicker = new CColorPaletteWindow(this);
        answer = Id::kLowColorChosen;
        current = std::int32_t(m_bar.ThresholdLowColor());
        break;
    case Id::kHighColor:
        picker = m_highColorPicker = new CColorPaletteWindow(this);
        answer = Id::kHighColorChosen;
        current = std::int32_t(m_bar.ThresholdHighColor());
        break;
    default:
        return;
    }
    // Deleting a picker that could not be created also clears its QPointer, so OpenPicker reports
    // none.
    if (!CDropDownPicker::Create(*picker, this, unsigned(answer), current,
                                 ButtonScreenRect(buttonId)))
        delete picker;
}

void CMeanOfRoiDialogBarWindow::OnPickerAnswer(std::int32_t buttonId) {
    // The button is let up before the picker is looked for, so it does not stay down when there is
    // none.
    if (CKyrToolbarControl* strip = StripOfButton(buttonId))
        (void)strip->SetPressed(buttonId, false);
    CDropDownPicker* picker = OpenPicker(buttonId);
    if (!picker)
        return;
    const std::int32_t value = picker->Value();
    switch (buttonId) {
    case Id::kLineWidth:
        m_bar.SetLineWidth(value);
        break;
    case Id::kRoiColor:
        m_bar.SetRoiColor(value);
        break;
    case Id::kLowColor:
        // Threshold colours are unsigned in the state but pass through the picker as signed; the
        // casts there and back keep all 32 bits.
        m_bar.SetThresholdLowColor(std::uint32_t(value));
        break;
    case Id::kHighColor:
        m_bar.SetThresholdHighColor(std::uint32_t(value));
        break;
    default:
        break;
    }
}

// The state gets the message box's answer, Yes, No or Cancel, unchanged.
int CMeanOfRoiDialogBarWindow::AskSaveModifiedList() {
    const char* text = OverlayText(OverlayStringId::kSaveModifiedList);
    return platform::messageBox(text ? text : "", {}, platform::MB_YESNOCANCEL);
}

bool CMeanOfRoiDialogBarWindow::AskListName(std::string& name) {
    RegisterRoiEditorTemplates();
    CAddRoiListDialog ask(this);
    if (ask.DoModal() != int(kIdOk))
        return false;
    // The name is written only after OK; on any other ending the caller's string stays as it was.
    name = ask.Name();
    return true;
}

// --- Drawing ----------------------------------------------------------------------------------

std::string CMeanOfRoiDialogBarWindow::CellText(int row, int column) const {
    return RoiCellText(m_bar.Rows(), row, column);
}

void CMeanOfRoiDialogBarWindow::paintEvent(QPaintEvent* event) {
    (void)m_bar.CalcLayout(width(), height());
    CDialogBarWithPipesWindow::paintEvent(event);
    // Drawn after the base, so that labels and table lie on top of the bar's face. The layout was
    // computed anew above, since a size query may have left it at another size.
    QPainter painter(this);
    const MeanOfRoiLayout& layout = m_bar.ControlLayout();
    for (int i = 0; i < MeanOfRoiLabel::kCount; ++i)
        DrawBarLabel(painter, *this, LoadUiText(unsigned(MeanOfRoiLabel::kTextIds[std::size_t(i)])),
                     layout.labels[std::size_t(i)]);
    PaintRoiTable(painter, *this, layout.table, m_bar.Rows(), true);
}

} // namespace ostra
