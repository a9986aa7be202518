// The fit parameters form.
#include <data-server/correlation/presentation/ui/fcs_fit_parameters_view.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/correlation/presentation/fcs_model_curves.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/ui/ui_texts.h>

#include <platform/ui/dialog_template.h>
#include <platform/ui/gdi_drawing.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace ostra {

namespace {

namespace C = FcsFitFormCommand;
constexpr std::uint32_t kChildStyle = platform::WS_CHILD | platform::WS_VISIBLE;
constexpr int kMargin = 10;
constexpr int kGap = 4;
// The drop-down items of a free/fix button, by index (the clipboard's type index).
constexpr unsigned kFreeItem = 0;
// These indices follow the order in which CreateControls adds the popup items.
// ReadControlsIntoForm maps them back to a choice, so the items and the constants must change
// together.
constexpr unsigned kFixItem = 1;

QString Text(unsigned id) {
    return QString::fromStdString(LoadUiText(id));
}

// Row 0 has the id kFirstType, row 2 has kFirstType + 2. HandleFormCommand recognises the type
// buttons by this unbroken range, so no other command may lie inside it.
std::uint32_t TypeButton(int row) {
    return C::kFirstType + std::uint32_t(row);
}

// Looks only through the parameter table. The start and end channel edits are tested separately by
// the callers, because they write the fit range and not a parameter value.
bool IsValueEdit(unsigned id) {
    const auto& rows = FcsFitParameterRows();
    return std::any_of(rows.begin(), rows.end(), [id](const auto& r) { return r.editId == id; });
}

// Returns null when the strip cannot be created, after deleting it here. Callers therefore only
// have to test the pointer.
CKyrToolbarControl* MakeStrip(QWidget* parent, std::initializer_list<ToolbarButtonSpec> buttons,
                              int columns) {
    auto* strip = new CKyrToolbarControl;
    const std::vector<ToolbarButtonSpec> specs(buttons);
    if (!strip->Create(parent, nullptr, specs)) {
        delete strip;
        return nullptr;
    }
    strip->SetLayout(1, columns, false);
    return strip;
}

// A missing strip, or one that cannot be measured, gives an invalid size. The rectangle CalcLayout
// builds from it is empty, which placeStrip passes on as "not shown".
QSize StripSize(CKyrToolbarControl* strip) {
    QRect size;
    if (!strip || !strip->CalcLayoutSize(size))
        return {};
    return size.size();
}

} // namespace

// The form takes over its parent's view type and manager and is the host and command target of its
// own controls. Button and edit commands come in through routeCommand, confirmed edit values
// through OnValueEdited. The handler captures this view, so it must not be called once the view is
// gone.
CFcsFitParametersView::CFcsFitParametersView(CFcsView& parent)
    : CFcsView(parent.ViewType(), parent.Manager(), &parent) {
    setObjectName(QStringLiteral("fcsFitParameters"));
    m_values.fill(-1.0);
    m_controls.setHostWindow(this);
    m_controls.setCommandTarget(this);
    m_controls.SetBindingChangedHandler([this](unsigned id) { OnValueEdited(id); });
    // Gives the label text that belongs to an edit: first the parameter rows, then the two channel
    // edits, and an empty string for other ids.
    m_controls.SetFieldNameProvider([](unsigned id) {
        for (const FcsFitParameterRow& row : FcsFitParameterRows())
            if (row.editId == id)
                return LoadUiText(row.label);
        return id == C::kStartChannel ? LoadUiText(StringId::kFcsFitStartChannelLabel)
               : id == C::kEndChannel ? LoadUiText(StringId::kFcsFitEndChannelLabel)
                                      : std::string();
    });
    setAutoFillBackground(false);
}

CFcsFitParametersView::~CFcsFitParametersView() {
    // Done in the destructor's body, while the variables the edits are bound to still exist; the
    // members are destroyed only after it.
    m_controls.releaseOnDestroy();
}

// Makes the four common strips, then a type button and an edit for each row, then the channel
// edits. It stops at the first failure and leaves what was already made; CreateFitParametersPane
// then deletes the whole view. The other methods use the strips and edits without testing them, so
// the form may be used only after this returned true.
bool CFcsFitParametersView::CreateControls() {
    using S = ToolbarButtonSpec;
    constexpr std::uint32_t kOn = ButtonState::kEnabled;
    m_clipboard = MakeStrip(
        this,
        {S{std::int32_t(C::kCopyAll), 0, StringId::kFcsFitCopyAllLabel, ButtonStyle::kPush, kOn},
         S{std::int32_t(C::kPaste), 0, StringId::kFcsFitPasteLabel, ButtonStyle::kPush, kOn}},
        4);
    m_actions = MakeStrip(this,
                          {S{std::int32_t(C::kCalculate), 0, StringId::kFcsFitCalculateLabel,
                             ButtonStyle::kPush, kOn},
                           S{std::int32_t(C::kWriteToTable), 0, StringId::kFcsFitWriteToTableLabel,
                             ButtonStyle::kPush, kOn},
                           S{std::int32_t(C::kWriteToMethod), 0,
                             StringId::kFcsFitWriteToMethodLabel, ButtonStyle::kPush, kOn}},
                          3);
    // One component starts checked, which agrees with ReadControlsIntoForm, where no checked
    // button also counts as one component.
    m_components =
        MakeStrip(this,
                  {S{std::int32_t(C::kOneComponent), 0, StringId::kFcsFitOneComponentLabel,
                     ButtonStyle::kRadio, kOn | ButtonState::kChecked},
                   S{std::int32_t(C::kTwoComponents), 0, StringId::kFcsFitTwoComponentsLabel,
                     ButtonStyle::kRadio, kOn},
                   S{std::int32_t(C::kThreeComponents), 0, StringId::kFcsFitThreeComponentsLabel,
                     ButtonStyle::kRadio, kOn}},
                  3);
    m_triplet = MakeStrip(
        this,
        {S{std::int32_t(C::kTriplet), 0, StringId::kFcsFitTripletLabel, ButtonStyle::kToggle, kOn}},
        1);
    if (!m_clipboard || !m_actions || !m_components || !m_triplet)
        return false;
    const auto& rows = FcsFitParameterRows();
    for (int row = 0; row < kFcsFitRowCount; ++row) {
        const FcsFitParameterRow& r = rows[std::size_t(row)];
        const auto button = std::int32_t(TypeButton(row));
        CKyrToolbarControl* strip = MakeStrip(
            this, {S{button, 0, StringId::kFcsFitStartLabel, ButtonStyle::kPush, kOn}}, 1);
        // The button shows the chosen item's text in place of its own, so ShowFormInControls has
        // to put the start label back when a row has no choice.
        if (!strip || !strip->AddPopupItem(button, kFreeItem, 0, StringId::kFcsFitFreeLabel) ||
            !strip->AddPopupItem(button, kFixItem, 0, StringId::kFcsFitFixLabel) ||
            !strip->SetPopupUpdatesText(button, true))
            return false;
        m_typeStrips[std::size_t(row)] = strip;
        QLineEdit* edit = m_controls.CreateNumericEdit(this, nullptr, r.editId, kChildStyle);
        // The edit is bound to the address of its element in m_values. ReadAllBindings writes
        // there and RefreshBinding shows what is there, so the elements must not move while the
        // bindings exist.
        if (!edit || !m_controls.BindDouble(this, &m_values[std::size_t(row)], r.editId, 0, 0,
                                            r.resolution, r.displayFactor, kFcsFitValueMinimum,
                                            kFcsFitValueMaximum, 1, 10))
            return false;
        m_edits[std::size_t(row)] = edit;
    }
    m_startEdit = m_controls.CreateNumericEdit(this, nullptr, C::kStartChannel, kChildStyle);
    m_endEdit = m_controls.CreateNumericEdit(this, nullptr, C::kEndChannel, kChildStyle);
    // The channels are counted from 1. The default maximum holds only until OnCurveChanged sets
    // the range to the number of points of the shown curve.
    return m_startEdit && m_endEdit &&
           m_controls.BindLong(this, &m_startChannel, C::kStartChannel, 0, 0, 1, 1, 1,
                               kFcsFitChannelDefaultMaximum, 1, 10) &&
           m_controls.BindLong(this, &m_endChannel, C::kEndChannel, 0, 0, 1, 1, 1,
                               kFcsFitChannelDefaultMaximum, 1, 10);
}

// ---- the curve ----

bool CFcsFitParametersView::IsShownCurveValid() const {
    // Tests that the remembered group index still has a data set, since the container can change
    // after m_gi was stored.
    CFcsDataContainer* data = Data();
    return data && m_gi >= 0 && data->GetDataSetIndex(m_gi) >= 0;
}

// The record may be used only when this returns true. True also means that Data() was not null,
// which StoreControls and Calculate rely on when they dereference it to write the record back.
bool CFcsFitParametersView::ReadShownDesign(FcsFitParameters& record) const {
    CFcsDataContainer* data = Data();
    return data && m_gi >= 0 && ReadDesignFitRecord(*data, m_gi, m_repeat, record);
}

// Stores the controls first, while m_gi and m_repeat still name the previous curve; afterwards the
// typed values would go into the new curve's record. When the container names no valid curve, the
// former one stays shown.
void CFcsFitParametersView::OnCurveChanged() {
    StoreControls();
    CFcsDataContainer* data = Data();
    std::int32_t gi = -1, repeat = 0;
    if (data && data->GetContainerPair(gi, repeat) && gi >= 0 && data->GetDataSetIndex(gi) >= 0) {
        m_gi = gi;
        m_repeat = repeat;
        std::vector<double> values, lags;
        // At least 1, so that a curve without points gives the channel range 1 to 1 and not the
        // inverted range 1 to 0.
        const std::int32_t points =
            std::max(1, GetCorrelationPoints(*data, gi, repeat, values, lags));
        m_form.SetChannelMaximum(points);
        (void)m_controls.SetBindingRange(this, C::kStartChannel, 1, points);
        (void)m_controls.SetBindingRange(this, C::kEndChannel, 1, points);
    }
    UpdateControls();
    update();
}

// Carries the curve's design record through m_form into the controls. Without a record it returns
// early and the controls keep what they show. Anything typed and not yet stored is replaced, so
// callers that want to keep it call StoreControls first.
void CFcsFitParametersView::UpdateControls() {
    FcsFitParameters record;
    if (!ReadShownDesign(record))
        return;
    m_form.Load(record, record.CorrelationChannelB > 0);
    // Only a record with FitState 1 can be written out. The method button also needs the
    // document's permission: a fitted curve in a document that does not allow it can go to the
    // table but not to the method.
    const bool fitted = record.FitState == 1;
    CFcsDocument* document = Document();
    (void)m_actions->EnableButton(std::int32_t(C::kWriteToTable), fitted);
    (void)m_actions->EnableButton(std::int32_t(C::kWriteToMethod),
                                  fitted && document && document->IsWriteToMethodAllowed());
    ShowFormInControls();
}

// The opposite way to UpdateControls: controls into m_form, then into the record. The current
// record is read first, so that the form is stored into the curve's own data and not into a blank
// record. Without a record nothing is read from the controls or written.
void CFcsFitParametersView::StoreControls() {
    FcsFitParameters record;
    if (!ReadShownDesign(record))
        return;
    ReadControlsIntoForm();
    m_form.Store(record);
    (void)WriteDesignFitRecord(*Data(), m_gi, m_repeat, record);
}

// Sets m_updating so that a value change reported while the bindings are read does not enter
// OnValueEdited, which would store and read again. The flag is simply cleared afterwards, not
// restored, so this must not be called from a stretch of code that still needs it set.
void CFcsFitParametersView::ReadControlsIntoForm() {
    // What was typed but not yet confirmed counts too.
    m_updating = true;
    (void)m_controls.ReadAllBindings(this);
    m_updating = false;
    // Tested from three downwards, with one component as the fallback when neither of the others
    // is checked.
    if (m_components->IsChecked(std::int32_t(C::kThreeComponents)))
        m_form.SetComponents(3);
    else if (m_components->IsChecked(std::int32_t(C::kTwoComponents)))
        m_form.SetComponents(2);
    else
        m_form.SetComponents(1);
    m_form.SetTriplet(m_triplet->IsChecked(std::int32_t(C::kTriplet)) != 0);
    m_form.SetStartChannel(m_startChannel);
    m_form.SetEndChannel(m_endChannel);
    for (int row = 0; row < kFcsFitRowCount; ++row) {
        m_form.SetValue(row, m_values[std::size_t(row)]);
        const int index =
            m_typeStrips[std::size_t(row)]->GetPopupSelectedIndex(std::int32_t(TypeButton(row)));
        // An index that is neither item, such as the -1 selected for a row without a choice,
        // becomes None.
        m_form.SetChoice(row, index == int(kFreeItem)  ? FcsFitChoice::Free
                              : index == int(kFixItem) ? FcsFitChoice::Fix
                                                       : FcsFitChoice::None);
    }
}

// Puts m_form into the controls under m_updating, so that refreshing an edit does not count as an
// edit by the user. The bound variables are set before RefreshBinding, which shows their content;
// in the other order the old number would stay visible.
void CFcsFitParametersView::ShowFormInControls() {
    m_updating = true;
    const std::int32_t n = m_form.Components();
    (void)m_components->SetCheck(std::int32_t(C::kOneComponent), n == 1);
    (void)m_components->SetCheck(std::int32_t(C::kTwoComponents), n == 2);
    (void)m_components->SetCheck(std::int32_t(C::kThreeComponents), n == 3);
    (void)m_triplet->SetCheck(std::int32_t(C::kTriplet), m_form.Triplet());
    m_startChannel = m_form.StartChannel();
    m_endChannel = m_form.EndChannel();
    (void)m_controls.RefreshBinding(this, C::kStartChannel);
    (void)m_controls.RefreshBinding(this, C::kEndChannel);
    const auto& rows = FcsFitParameterRows();
    for (int row = 0; row < kFcsFitRowCount; ++row) {
        const auto button = std::int32_t(TypeButton(row));
        CKyrToolbarControl* strip = m_typeStrips[std::size_t(row)];
        // The choice's numeric value is used directly as the popup index, so Free and Fix must
        // keep the values of kFreeItem and kFixItem, 0 and 1. None has no item and is shown as no
        // selection with the start label.
        const FcsFitChoice choice = m_form.Choice(row);
        if (choice == FcsFitChoice::None) {
            (void)strip->SelectPopupItemByIndex(button, -1);
            (void)strip->SetButtonTextId(button, StringId::kFcsFitStartLabel);
        } else {
            (void)strip->SelectPopupItemByIndex(button, static_cast<int>(choice));
        }
        // The type button and the edit of a row are enabled together, by the form's rule for the
        // current settings.
        const bool enabled = m_form.IsRowEnabled(row);
        (void)strip->EnableButton(button, enabled);
        strip->update();
        m_values[std::size_t(row)] = m_form.Value(row);
        (void)m_controls.RefreshBinding(this, rows[std::size_t(row)].editId);
        m_edits[std::size_t(row)]->setEnabled(enabled);
    }
    m_components->update();
    m_triplet->update();
    m_actions->update();
    m_updating = false;
    update();
}

// Reached when a bound edit has a new value. Channel edits go to OnFitRangeEdited. For a parameter
// the whole form is stored and loaded again, so that the controls and the write buttons follow the
// record.
void CFcsFitParametersView::OnValueEdited(unsigned editId) {
    if (m_updating)
        return;
    if (editId == C::kStartChannel || editId == C::kEndChannel) {
        OnFitRangeEdited();
        return;
    }
    if (!IsValueEdit(editId))
        return;
    StoreControls();
    UpdateControls();
    // The diagrams show the model of the edited values at once.
    (void)PostCommandToParent(std::int32_t(C::kDesignFitChanged));
}

// Writes only the two range limits to the container, not the whole record. The form counts
// channels from 1 and the container from 0, so start channel 5 is stored as 4. The numbers are
// taken back from m_form after being set, so that the form's idea of the range is what gets
// stored.
void CFcsFitParametersView::OnFitRangeEdited() {
    CFcsDataContainer* data = Data();
    if (!data || !IsShownCurveValid())
        return;
    m_form.SetStartChannel(m_startChannel);
    m_form.SetEndChannel(m_endChannel);
    (void)data->SetDesignSkipStart(m_gi, m_repeat, m_form.StartChannel() - 1);
    (void)data->SetDesignSkipEnd(m_gi, m_repeat, m_form.EndChannel() - 1);
    (void)PostCommandToParent(std::int32_t(C::kFitRangeChanged));
}

// Loads the record without storing the controls first; storing would write the values from before
// the fit over its result. The diagrams are told only when the record says FitState 1.
void CFcsFitParametersView::OnFitFinished() {
    UpdateControls();
    update();
    FcsFitParameters record;
    if (ReadShownDesign(record) && record.FitState == 1)
        (void)PostCommandToParent(std::int32_t(C::kDesignFitChanged));
}

// ---- the buttons ----

bool CFcsFitParametersView::CopyAll() {
    // Unconfirmed input is copied too, but only m_form takes it; the curve's record is not
    // written.
    ReadControlsIntoForm();
    QApplication::clipboard()->setText(QString::fromStdString(m_form.CopyAllText()));
    return true;
}

// Reads the controls first, so that parameters the text does not contain keep their present
// values. The form must be shown before StoreControls, because that reads the controls back into
// m_form and would otherwise replace the pasted values with the old ones.
bool CFcsFitParametersView::Paste() {
    const QString text = QApplication::clipboard()->text();
    // Bounded before it is converted: the clipboard holds whatever another program put there.
    if (text.isEmpty() || std::size_t(text.size()) > kFcsPasteTextLimit)
        return false;
    ReadControlsIntoForm();
    const FcsFitPasteResult result = m_form.Paste(text.toStdString());
    ShowFormInControls();
    StoreControls();
    UpdateControls();
    // False means the text was not taken completely; what was taken has already been stored.
    return result.complete;
}

// Writes the form's values into the design record before Evaluate, which is given only the curve's
// position and not the values. The controls are not refreshed here; that happens in OnFitFinished.
// Returns false without a document or a record.
bool CFcsFitParametersView::Calculate() {
    CFcsDocument* document = Document();
    FcsFitParameters record;
    if (!document || !ReadShownDesign(record))
        return false;
    ReadControlsIntoForm();
    m_form.StoreValues(record);
    (void)WriteDesignFitRecord(*Data(), m_gi, m_repeat, record);
    return document->Evaluate(m_gi, m_repeat);
}

// Stores the controls first, so that the table gets what is on the screen, and reports the changed
// row only after the write succeeded.
bool CFcsFitParametersView::WriteToTable() {
    CFcsDataContainer* data = Data();
    if (!data || !IsShownCurveValid())
        return false;
    StoreControls();
    if (!WriteDesignFitToTable(*data, m_gi, m_repeat))
        return false;
    (void)PostCommandToParent(std::int32_t(C::kTableRowChanged));
    return true;
}

// A missing document is reported as an internal error here, while Calculate just returns false.
bool CFcsFitParametersView::WriteToMethod() {
    CFcsDocument* document = Document();
    if (!document) {
        (void)ReportInternalError(ErrorCode::kBoxOk | StringId::kFcsFitViewWithoutDocument);
        return false;
    }
    StoreControls();
    // The curve is checked before the document is asked, so the method is left alone when no valid
    // curve is shown.
    return IsShownCurveValid() && document->ApplyFitSettingsToMethod(m_gi, m_repeat);
}

// The result says whether the id belongs to the form, not whether the action succeeded: a failed
// Calculate or an incomplete Paste still returns true.
bool CFcsFitParametersView::HandleFormCommand(std::uint32_t id) {
    switch (id) {
    case C::kCopyAll:
        return CopyAll();
    case C::kPaste:
        (void)Paste();
        return true;
    case C::kCalculate:
        (void)Calculate();
        return true;
    case C::kWriteToMethod:
        (void)WriteToMethod();
        return true;
    case C::kWriteToTable:
        (void)WriteToTable();
        return true;
    case C::kOneComponent:
    case C::kTwoComponents:
    case C::kThreeComponents:
    case C::kTriplet:
        // The id itself is not used: StoreControls reads the new setting from the strips' own
        // check marks. UpdateControls then enables the rows that go with it.
        StoreControls();
        UpdateControls();
        (void)PostCommandToParent(std::int32_t(C::kDesignFitChanged));
        return true;
    default:
        // The range is half open: kFirstType + kFcsFitRowCount is no longer a type button. The
        // chosen item is read from the row's popup by StoreControls.
        if (id >= C::kFirstType && id < C::kFirstType + kFcsFitRowCount) {
            StoreControls();
            UpdateControls();
            (void)PostCommandToParent(std::int32_t(C::kDesignFitChanged));
            return true;
        }
        return false;
    }
}

// The bindings see each command first, since they decide when an edit's value is confirmed.
// Whatever they leave over from an edit stops here and does not reach the button commands.
bool CFcsFitParametersView::routeCommand(unsigned id, int notification, QWidget*) {
    if (m_controls.OnBoundEditCommand(this, id, notification))
        return true;
    // The edits' other notifications change nothing: their values count once confirmed.
    if (IsValueEdit(id) || id == C::kStartChannel || id == C::kEndChannel)
        return false;
    return HandleFormCommand(id);
}

void CFcsFitParametersView::onBoundScroll(QWidget* control, bool) {
    (void)m_controls.OnScroll(this, control);
}

bool CFcsFitParametersView::onStepKeyMessage(unsigned editId, int code) {
    return m_controls.OnStepKey(this, editId, code);
}

// ---- CFcsView ----

void CFcsFitParametersView::UpdateContents() {
    OnCurveChanged();
}

void CFcsFitParametersView::OnCommand(std::uint32_t command) {
    switch (command) {
    case C::kCurveChanged:
        OnCurveChanged();
        break;
    case C::kFitRangeChanged:
        // Only loads. The new range is already in the container, as after a marker drag in the fit
        // diagram, and storing first would put the form's old channels back.
        UpdateControls();
        break;
    case C::kFitFinished:
        OnFitFinished();
        break;
    case C::kWriteToMethodChanged:
        // Stores before loading, so that typed values survive the refresh that sets the method
        // button anew.
        StoreControls();
        UpdateControls();
        break;
    default:
        break;
    }
    // The base class gets every command, including those handled above.
    CFcsView::OnCommand(command);
}

// CalcLayout's size contains only the left and top margins, so the right and bottom ones are added
// here: a content width of 400 gives 410 there and 420 here. With place false the passed width and
// height are not used.
std::optional<ControlSize> CFcsFitParametersView::GetPreferredSize() {
    const QSize content = CalcLayout(0, 0, false);
    return ControlSize{content.width() + kMargin, content.height() + kMargin};
}

// ---- layout and painting ----

QSize CFcsFitParametersView::CalcLayout(int width, int height, bool place) {
    // Measures the form from the font, the texts and the strips and returns the size it needs.
    // With place true it also spreads it over the given size, moves the strips and edits, and
    // stores the rectangles in which paintEvent draws the labels.
    const QFontMetrics metrics(font());
    const QSize edit(metrics.horizontalAdvance(QStringLiteral("100000000.0000")) + 8,
                     metrics.height() + 6);
    const auto textSize = [&](const QString& text) {
        return QSize(metrics.horizontalAdvance(text) + 4, metrics.height() + 4);
    };
    const auto& rows = FcsFitParameterRows();
    // One label width serves all rows, so that the buttons, edits and units line up in columns.
    int labelWidth = textSize(Text(StringId::kFcsFitStartChannelLabel)).width();
    labelWidth = std::max(labelWidth, textSize(Text(StringId::kFcsFitEndChannelLabel)).width());
    labelWidth = std::max(labelWidth, textSize(Text(StringId::kFcsFitCorrelationLabel)).width());
    int unitWidth = 0;
    for (const FcsFitParameterRow& r : rows) {
        labelWidth = std::max(labelWidth, textSize(Text(r.label)).width());
        unitWidth = std::max(unitWidth, textSize(Text(r.unit)).width());
    }
    // The first row stands for all, because each type strip is built with the same button and
    // popup texts.
    const QSize typeButton = StripSize(m_typeStrips[0]);
    const int rowHeight = std::max({edit.height(), typeButton.height(), metrics.height() + 4});
    const QSize clipboard = StripSize(m_clipboard);
    const QSize actions = StripSize(m_actions);
    const QSize components = StripSize(m_components);
    const QSize triplet = StripSize(m_triplet);
    const QSize stateBox(20 * metrics.averageCharWidth() + 4, 3 * metrics.height() + 4);
    const QSize stateLabel = textSize(Text(StringId::kFcsFitStateLabel));
    const QSize componentsLabel = textSize(Text(StringId::kFcsFitComponentsLabel));

    const int columnsWidth = labelWidth + typeButton.width() + edit.width() + unitWidth;
    const int contentWidth =
        std::max({columnsWidth + 3 * kGap, clipboard.width(), actions.width(),
                  stateLabel.width() + kGap + stateBox.width(),
                  componentsLabel.width() + kGap + components.width() + kGap + triplet.width()});
    // The four bands are clipboard, actions, state and components; the last two are the channel
    // rows. There is one gap fewer than bands: with 10 parameter rows, 16 bands have 15 gaps.
    const int bands = 4 + kFcsFitRowCount + 2;
    const int contentHeight =
        clipboard.height() + actions.height() + std::max(stateLabel.height(), stateBox.height()) +
        std::max({componentsLabel.height(), components.height(), triplet.height()}) +
        (kFcsFitRowCount + 2) * rowHeight + (bands - 1) * kGap;
    const QSize needed(kMargin + contentWidth, kMargin + contentHeight);
    if (!place)
        return needed;

    // Extra room widens the gaps between the columns and between the rows.
    const int columnGap = kGap + std::max(0, (width - needed.width() - 20) / 3);
    // Only room beyond the needed size plus 20 is shared out, in whole pixels. With 16 bands, a
    // needed height of 400 and a height of 450, each gap grows by 30 / 15 = 2, from 4 to 6. In a
    // smaller pane the gaps stay at 4 and the form runs past the edge.
    const int rowGap = kGap + std::max(0, (height - needed.height() - 20) / (bands - 1));
    // Accepts a null strip, because a resize can come before CreateControls has made the controls;
    // placeEdit does the same for the edits.
    const auto placeStrip = [](CKyrToolbarControl* strip, const QRect& r) {
        if (strip)
            (void)strip->SetWindowRect(r, !r.isEmpty());
    };
    const auto placeEdit = [](QLineEdit* e, const QRect& r) {
        if (!e)
            return;
        e->setGeometry(r);
        e->setVisible(!r.isEmpty());
    };
    int y = kMargin;
    placeStrip(m_clipboard, QRect(QPoint(kMargin, y), clipboard));
    y += clipboard.height() + rowGap;
    placeStrip(m_actions, QRect(QPoint(kMargin, y), actions));
    y += actions.height() + rowGap;
    // The labels and the state box are not widgets, so their places are kept for paintEvent.
    m_stateLabel = QRect(QPoint(kMargin, y), stateLabel);
    m_stateBox = QRect(QPoint(kMargin + labelWidth + columnGap, y), stateBox);
    y += std::max(stateLabel.height(), stateBox.height()) + rowGap;
    m_componentsLabel = QRect(QPoint(kMargin, y), componentsLabel);
    // The component buttons start in the same column as the type buttons of the rows below.
    const int componentsX = kMargin + labelWidth + columnGap;
    placeStrip(m_components, QRect(QPoint(componentsX, y), components));
    placeStrip(m_triplet, QRect(QPoint(componentsX + components.width() + columnGap, y), triplet));
    y += std::max({componentsLabel.height(), components.height(), triplet.height()}) + rowGap;
    const int buttonX = kMargin + labelWidth + columnGap;
    const int editX = buttonX + typeButton.width() + columnGap;
    const int unitX = editX + edit.width() + columnGap;
    for (int row = 0; row < kFcsFitRowCount; ++row) {
        m_labelRects[std::size_t(row)] = QRect(kMargin, y, labelWidth, rowHeight);
        placeStrip(m_typeStrips[std::size_t(row)], QRect(QPoint(buttonX, y), typeButton));
        placeEdit(m_edits[std::size_t(row)], QRect(QPoint(editX, y), edit));
        m_unitRects[std::size_t(row)] = QRect(unitX, y, unitWidth, rowHeight);
        y += rowHeight + rowGap;
    }
    // The channel rows have neither a type button nor a unit, but their edits stay in the edit
    // column.
    m_startLabel = QRect(kMargin, y, labelWidth, rowHeight);
    placeEdit(m_startEdit, QRect(QPoint(editX, y), edit));
    y += rowHeight + rowGap;
    m_endLabel = QRect(kMargin, y, labelWidth, rowHeight);
    placeEdit(m_endEdit, QRect(QPoint(editX, y), edit));
    return needed;
}

// Places everything anew, then repaints, since the drawn labels have moved with the controls.
void CFcsFitParametersView::resizeEvent(QResizeEvent* e) {
    CFcsView::resizeEvent(e);
    (void)CalcLayout(width(), height(), true);
    update();
}

void CFcsFitParametersView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor face = platform::GetSysColor(platform::SysColor::BtnFace);
    painter.fillRect(rect(), face);
    painter.setPen(platform::GetSysColor(platform::SysColor::BtnText));
    const auto label = [&](const QRect& r, const QString& text) {
        painter.drawText(r, Qt::AlignCenter, text);
    };
    const auto& rows = FcsFitParameterRows();
    for (int row = 0; row < kFcsFitRowCount; ++row) {
        // The particles row takes its label from the form, which can change it with the settings;
        // the other rows use the fixed label of the table.
        const std::uint32_t id =
            row == kFcsFitParticlesRow ? m_form.ParticlesLabel() : rows[std::size_t(row)].label;
        label(m_labelRects[std::size_t(row)], Text(id));
        label(m_unitRects[std::size_t(row)], Text(rows[std::size_t(row)].unit));
    }
    label(m_startLabel, Text(StringId::kFcsFitStartChannelLabel));
    label(m_endLabel, Text(StringId::kFcsFitEndChannelLabel));
    label(m_stateLabel, Text(StringId::kFcsFitStateLabel));
    label(m_componentsLabel, Text(StringId::kFcsFitComponentsLabel));
    // The box is empty until the first layout has placed it.
    if (m_stateBox.isEmpty())
        return;
    // The state box: sunken, two inner frames in the face colour, the design record's state.
    painter.setPen(platform::GetSysColor(platform::SysColor::BtnShadow));
    painter.drawLine(m_stateBox.topLeft(), m_stateBox.topRight());
    painter.drawLine(m_stateBox.topLeft(), m_stateBox.bottomLeft());
    painter.setPen(platform::GetSysColor(platform::SysColor::BtnHighlight));
    painter.drawLine(m_stateBox.bottomLeft(), m_stateBox.bottomRight());
    painter.drawLine(m_stateBox.topRight(), m_stateBox.bottomRight());
    painter.setPen(face);
    // With a one pixel pen drawRect reaches one pixel beyond the rectangle's width and height,
    // hence -2 on the right for an inset of 1. In a box 100 wide the frames run from 1 to 98 and
    // from 2 to 97.
    painter.drawRect(m_stateBox.adjusted(1, 1, -2, -2));
    painter.drawRect(m_stateBox.adjusted(2, 2, -3, -3));
    FcsFitParameters record;
    // Read from the record at each paint, so update() is enough to show a new state. Without a
    // record the box shows a blank.
    const QString state = ReadShownDesign(record)
                              ? QString::fromUtf8(record.FitStateString.GetString())
                              : QStringLiteral(" ");
    painter.setPen(platform::GetSysColor(platform::SysColor::BtnText));
    painter.drawText(m_stateBox.adjusted(3, 3, -3, -3), Qt::AlignLeft | Qt::TextWordWrap, state);
}

// The view pointer is cleared first and set only after the controls were made, so the caller never
// sees a half-built form. On failure the view is deleted here.
bool CreateFitParametersPane(CFcsFitParametersView*& view, CFcsView& parent) {
    view = nullptr;
    auto* made = new CFcsFitParametersView(parent);
    if (!made->CreateControls()) {
        delete made;
        return false;
    }
    view = made;
    return true;
}

} // namespace ostra
