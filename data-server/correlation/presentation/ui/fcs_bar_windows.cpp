// The correlation and table bar windows.
#include <data-server/correlation/presentation/ui/fcs_bar_windows.h>

#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/kyr_toolbar_popup.h>
#include <data-server/ui/ui_texts.h>

#include <QCheckBox>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <vector>

namespace ostra {

namespace {

// Gives two dialog bars their Qt controls, while settings and layout stay in a separate state
// object for each. Create makes the check boxes, measures them and the label texts, hands the
// measures to the state and has the size sent again; the resize handlers then place the boxes and
// the paint handlers draw the labels, both from the state's Layout. Input runs the other way: a
// handler collects the checks or colours and stores them in the state, and the check box handlers
// then post a command. The boxes take no keyboard focus, so a click leaves it where it was.
QCheckBox* NewCheckBox(QWidget* parent, std::int32_t labelId, bool checked) {
    auto* box = new QCheckBox(QString::fromStdString(LoadUiText(unsigned(labelId))), parent);
    box->setChecked(checked);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// Uses the size hint because the boxes are measured before they have been placed, when their
// actual size says nothing yet.
ControlSize SizeOf(const QWidget* widget) {
    const QSize hint = widget->sizeHint();
    return {hint.width(), hint.height()};
}

// Width and height are compared separately, so the result may equal neither input: 60 x 16 and 40
// x 20 give 60 x 20, which holds both.
ControlSize Largest(ControlSize a, ControlSize b) {
    return {std::max(a.width, b.width), std::max(a.height, b.height)};
}

} // namespace

// ---- the correlation bar ----

CFcsCorrelationBarWindow::CFcsCorrelationBarWindow(CFcsCorrelationDialogBar& state)
    : CDialogBarWithPipesWindow(state), m_bar(state) {}

// Returns false if the base can't be created or a label can't be measured, in which case the state
// gets no measures. Boxes made up to then are children of this window and go with it. The state is
// held by reference and must outlive the window.
bool CFcsCorrelationBarWindow::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    if (!CDialogBarWithPipesWindow::Create(parent, style, barId))
        return false;
    FcsCorrelationBarMeasures measures;
    const auto& switches = CFcsCorrelationDialogBar::LetteringSwitches();
    for (int i = 0; i < kFcsLetteringCount; ++i) {
        // One index serves the switch table, the FcsLettering value and m_checks, so their orders
        // must agree.
        m_checks[std::size_t(i)] = NewCheckBox(this, switches[std::size_t(i)].labelId,
                                               m_bar.GetLettering(FcsLettering(i)) != 0);
        // clicked fires for the user's action but not for setChecked, so setting a box from code
        // posts no command.
        connect(m_checks[std::size_t(i)], &QCheckBox::clicked, this,
                [this] { OnLetteringClicked(); });
        measures.checkBox = Largest(measures.checkBox, SizeOf(m_checks[std::size_t(i)]));
    }
    const std::array<std::int32_t, 3> labelIds{CFcsCorrelationDialogBar::kTitleId,
                                               CFcsCorrelationDialogBar::kDiagramsLabelId,
                                               CFcsCorrelationDialogBar::kLegendLabelId};
    for (std::size_t i = 0; i < labelIds.size(); ++i) {
        // The text is kept in a member because paintEvent draws it again on each repaint.
        m_labels[i] = LoadUiText(unsigned(labelIds[i]));
        if (!MeasureLabel(m_labels[i], measures.labels[i]))
            return false;
    }
    // The measures go in before the size is sent again, so that the layout used for placing the
    // boxes can take them into account.
    m_bar.SetMeasures(measures);
    ResendSize();
    return true;
}

// Reads every box, not just the clicked one, and stores the result before posting, so whoever
// handles the command finds the new settings in the state.
void CFcsCorrelationBarWindow::OnLetteringClicked() {
    std::array<bool, kFcsLetteringCount> checks{};
    for (std::size_t i = 0; i < checks.size(); ++i)
        checks[i] = m_checks[i]->isChecked();
    m_bar.OnLetteringChecks(checks);
    m_bar.PostCommand(FcsCorrelationBarControl::kLettering);
}

void CFcsCorrelationBarWindow::resizeEvent(QResizeEvent* event) {
    CDialogBarWithPipesWindow::resizeEvent(event);
    // A resize may come before Create has made the boxes, hence the test for null.
    for (std::size_t i = 0; i < m_checks.size(); ++i)
        if (m_checks[i])
            PlaceControl(m_checks[i], m_bar.Layout().checks[i]);
}

void CFcsCorrelationBarWindow::paintEvent(QPaintEvent* event) {
    CDialogBarWithPipesWindow::paintEvent(event); // the face and the title "Correlation"
    QPainter painter(this);
    // Label 0 is the title, which the base has painted already; these two go on top of the face it
    // drew.
    DrawLabel(painter, m_labels[1], m_bar.Layout().labels[1]);
    DrawLabel(painter, m_labels[2], m_bar.Layout().labels[2]);
}

// ---- the table bar ----

CFcsTableBarWindow::CFcsTableBarWindow(CFcsTableDialogBar& state)
    : CDialogBarWithPipesWindow(state), m_bar(state) {}

// Fills one strip's colour popup and shows the stored choice on its button. A missing strip or a
// refused popup setting returns false and makes Create fail.
bool CFcsTableBarWindow::FillPicker(int picker) {
    CKyrToolbarControl* strip = StripWindow(picker);
    if (!strip)
        return false;
    // The strips share this id, so a picker is known by its strip index and not by its command.
    constexpr std::int32_t id = FcsTableBarControl::kColor;
    for (std::int32_t color : CFcsTableDialogBar::Swatches())
        if (!strip->AddPopupColorItem(id, id, CFcsTableDialogBar::kSwatchWidth,
                                      CFcsTableDialogBar::kSwatchHeight, color, false))
            return false;
    if (!strip->SetPopupColumns(id, 4) || !strip->SetPopupLayout(id, 4, 5, false) ||
        !strip->SetPopupUpdatesBitmap(id, true))
        return false;
    // The button shows the stored colour's swatch.
    const std::int32_t stored = m_bar.GetColor(picker);
    (void)strip->SelectPopupItemByValue(id, stored);
    // Popup items were added in the order of Swatches, so a position there is also the item index:
    // the third swatch is item 2. A stored colour that isn't in the list leaves the button's
    // picture alone and doesn't count as a failure.
    const auto& swatches = CFcsTableDialogBar::Swatches();
    const auto at = std::find(swatches.begin(), swatches.end(), stored);
    if (at != swatches.end())
        if (CKyrToolbarPopup* popup = strip->GetPopup(id))
            (void)strip->SetButtonBitmap(id, popup->CopyItemBitmap(int(at - swatches.begin())));
    return true;
}

bool CFcsTableBarWindow::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    if (!CDialogBarWithPipesWindow::Create(parent, style, barId))
        return false;
    // The pickers are filled before the strips are measured below, so whatever the items change in
    // a strip's size is counted.
    for (int picker = 0; picker < kFcsColorPickers; ++picker)
        if (!FillPicker(picker))
            return false;
    FcsTableBarMeasures measures;
    const auto& columns = CFcsTableDialogBar::Columns();
    for (int i = 0; i < kColumnCount; ++i) {
        const FcsProfileSwitch& entry = columns[std::size_t(i)];
        QCheckBox* box = NewCheckBox(this, entry.labelId, m_bar.IsColumnShown(FcsColumn(i)) != 0);
        m_columns[std::size_t(i)] = box;
        // The command is copied into the handler because entry is a reference local to the loop.
        // Columns with the same controlId form a group and share one command.
        connect(box, &QCheckBox::clicked, this,
                [this, command = entry.controlId] { OnGroupClicked(command); });
        measures.checkBox = Largest(measures.checkBox, SizeOf(box));
    }
    const FcsProfileSwitch& order = CFcsTableDialogBar::OrderSwitch();
    // The order box belongs to no column group: it has its own handler, which passes on a single
    // check and posts its own command.
    m_order = NewCheckBox(this, order.labelId, m_bar.IsOrderByCorrelation() != 0);
    connect(m_order, &QCheckBox::clicked, this, [this] {
        m_bar.OnOrderCheck(m_order->isChecked());
        m_bar.PostCommand(FcsTableBarControl::kOrder);
    });
    measures.checkBox = Largest(measures.checkBox, SizeOf(m_order));
    const std::array<std::int32_t, 3> titleIds{CFcsTableDialogBar::kTitleId,
                                               CFcsTableDialogBar::kColumnsLabelId,
                                               CFcsTableDialogBar::kColorsLabelId};
    for (std::size_t i = 0; i < titleIds.size(); ++i) {
        m_titles[i] = LoadUiText(unsigned(titleIds[i]));
        if (!MeasureLabel(m_titles[i], measures.titles[i]))
            return false;
    }
    // Both the single sizes and their maximum are kept. Labels follow the order of Pickers, and
    // paintEvent relies on the same index.
    for (std::size_t i = 0; i < m_colorLabels.size(); ++i) {
        m_colorLabels[i] = LoadUiText(unsigned(CFcsTableDialogBar::Pickers()[i].labelId));
        if (!MeasureLabel(m_colorLabels[i], measures.colorLabels[i]))
            return false;
        measures.colorLabel = Largest(measures.colorLabel, measures.colorLabels[i]);
    }
    // A strip that can't report its size is passed over, whereas a label that can't be measured
    // ends Create.
    for (int s = 0; s < StripWindowCount(); ++s) {
        QRect size;
        if (StripWindow(s)->CalcLayoutSize(size))
            measures.strip = Largest(measures.strip, {size.width(), size.height()});
    }
    m_bar.SetMeasures(measures);
    ResendSize();
    return true;
}

// Collects the checks of the clicked group in table order. If columns 0 and 3 carry the command,
// checks[0] is column 0 and checks[1] is column 3, so the receiver must count the group's columns
// in that same order.
void CFcsTableBarWindow::OnGroupClicked(std::int32_t command) {
    const auto& columns = CFcsTableDialogBar::Columns();
    std::vector<bool> checks;
    for (int i = 0; i < kColumnCount; ++i)
        if (columns[std::size_t(i)].controlId == command)
            checks.push_back(m_columns[std::size_t(i)]->isChecked());
    m_bar.OnColumnGroupChecks(command, checks);
    m_bar.PostCommand(command);
}

bool CFcsTableBarWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    if (std::int32_t(id) != FcsTableBarControl::kColor)
        return CDialogBarWithPipesWindow::OnCommand(id, notification, control);
    // The id doesn't tell which strip was used, so the choice of each picker is read and all are
    // stored together.
    std::array<std::int32_t, kFcsColorPickers> colors{};
    for (int picker = 0; picker < kFcsColorPickers; ++picker)
        colors[std::size_t(picker)] = StripWindow(picker)->GetPopupSelectedValue(id);
    m_bar.OnColorsChosen(colors);
    // True marks the command as handled; the base doesn't see it, and nothing is posted here.
    return true;
}

void CFcsTableBarWindow::resizeEvent(QResizeEvent* event) {
    CDialogBarWithPipesWindow::resizeEvent(event);
    const FcsTableBarLayout& layout = m_bar.Layout();
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i])
            PlaceControl(m_columns[i], layout.columns[i]);
    // The order box is made after the columns, so it needs its own test for a resize that comes
    // early.
    if (m_order)
        PlaceControl(m_order, layout.order);
}

void CFcsTableBarWindow::paintEvent(QPaintEvent* event) {
    CDialogBarWithPipesWindow::paintEvent(event); // the face and the title "Table"
    QPainter painter(this);
    const FcsTableBarLayout& layout = m_bar.Layout();
    DrawLabel(painter, m_titles[1], layout.titles[1]);
    DrawLabel(painter, m_titles[2], layout.titles[2]);
    // Each colour label is drawn at the layout place with its own index, the one under which it
    // was measured in Create.
    for (std::size_t i = 0; i < m_colorLabels.size(); ++i)
        DrawLabel(painter, m_colorLabels[i], layout.colorLabels[i]);
}

} // namespace ostra
