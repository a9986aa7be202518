// The brightness and contrast interpolation dialog's window.
#include <data-server/image-operations/dialogs/ui/interpolate_cb_dialog_window.h>

#include <data-server/image-operations/dialogs/ui/calculation_form.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>

#include <QAbstractButton>
#include <QColor>

#include <algorithm>
#include <string>

namespace ostra {

namespace {

using InterpolateCbDialogWindowD = CInterpolateCbDialog;
using calculation_form::kTab;
using calculation_form::kVisible;

// The edits of one row, its slider and spin, and the label.
struct ValueRow {
    const char* label;
    // The edit's id also names the whole binding later: SetBindingRange and RefreshBinding are
    // given only that id.
    unsigned edit, slider, spin;
};
// The order within each table matters: row 0 is bound as a whole number, rows 1 and 2 as
// brightness and contrast. BindParameters picks them by index.
constexpr ValueRow kStartRows[3] = {
    {"&Start Image:", InterpolateCbDialogWindowD::kStartImageEdit, 9045, 9126},
    {"Brightness :", InterpolateCbDialogWindowD::kStartBrightnessEdit, 9046, 9128},
    {"Contrast :", InterpolateCbDialogWindowD::kStartContrastEdit, 9048, 9130}};
constexpr ValueRow kEndRows[3] = {
    {"&End Image:", InterpolateCbDialogWindowD::kEndImageEdit, 9049, 9131},
    {"Brightness :", InterpolateCbDialogWindowD::kEndBrightnessEdit, 9050, 9132},
    {"Contrast :", InterpolateCbDialogWindowD::kEndContrastEdit, 9052, 9134}};

// Describes the form from top to bottom, with y carried from one block to the next. The recording
// groups come first and their returned height fixes where everything else starts.
platform::DialogTemplate InterpolateCbDialogWindowDescribeForm(const CInterpolateCbDialog& dialog) {
    using namespace platform;
    calculation_form::Form form("Interpolate Brightness and Contrast");
    int y = form.AddRecordingGroups(dialog) + 10;
    // Adds one group of three rows and its jump button. Rows lie 17 apart from y + 12, so the
    // third slider spans y + 46 to y + 60 inside the 66 high box; the step of 70 leaves a gap of 4
    // before the next group.
    const auto addRows = [&](const char* title, const ValueRow(&rows)[3], unsigned jump,
                             const char* jumpText) {
        form.Add(kButtonClass, title, unsigned(-1), 4, y, calculation_form::kGroupWidth, 66,
                 kVisible | BS_GROUPBOX);
        for (int r = 0; r < 3; ++r) {
            const ValueRow& row = rows[r];
            const int ry = y + 12 + r * 17;
            form.Add(kStaticClass, row.label, unsigned(-1), 10, ry + 2, 60, 10, kVisible);
            form.Add(kTrackbarClass, "", row.slider, 72, ry, 200, 14, kTab);
            form.Add(kEditClass, "", row.edit, 276, ry + 1, 34, 13, kTab);
            form.Add(kUpDownClass, "", row.spin, 310, ry + 1, 10, 13, kVisible);
        }
        form.Add(kButtonClass, jumpText, jump, 326, y + 12, 54, 14, kTab);
        y += 70;
    };
    addRows("Start", kStartRows, InterpolateCbDialogWindowD::kFirstButton, "First");
    addRows("End", kEndRows, InterpolateCbDialogWindowD::kLastButton, "Last");
    // One name for each entry of kChannelButtons, in the same order, with "All" last;
    // BindParameters relies on the last button being the right-hand one.
    const char* names[9] = {"Ch 1", "Ch 2", "Ch 3", "Ch 4", "Ch 5", "Ch 6", "Ch 7", "Ch 8", "All"};
    // These places are only the starting layout. The first button's left edge and the last one's
    // right edge become the limits within which ShowChannelButtons later spreads the visible
    // buttons. Button 8 starts at 10 + 8 * 41 = 338 and ends at 377.
    for (std::size_t i = 0; i < InterpolateCbDialogWindowD::kChannelButtons.size(); ++i)
        form.Add(kButtonClass, names[i], InterpolateCbDialogWindowD::kChannelButtons[i],
                 10 + int(i) * 41, y, 39, 14, kTab | BS_PUSHLIKE | BS_AUTOCHECKBOX);
    y += 20;
    form.Add(kButtonClass, "Overwrite Source Images", InterpolateCbDialogWindowD::kOverwriteCheck,
             10, y, 200, 10, kTab | BS_AUTOCHECKBOX);
    form.Add(kButtonClass,
             "Ignore Images less than \"Start Image\" and greater than \"End Image\" ",
             InterpolateCbDialogWindowD::kIgnoreOutsideCheck, 10, y + 14, 370, 10,
             kTab | BS_AUTOCHECKBOX);
    y += 30;
    // Keeps the top of the preview group, from which the "Start" and "End" buttons beside it are
    // placed.
    const int previewTop = y;
    form.AddPreviewAndButtons(y, true, true, false);
    form.Add(kButtonClass, "Start", InterpolateCbDialogWindowD::kPreviewStartButton, 348,
             previewTop + 8, 34, 13, kTab);
    form.Add(kButtonClass, "End", InterpolateCbDialogWindowD::kPreviewEndButton, 348,
             previewTop + 26, 34, 13, kTab);
    return form.t;
}

// Runs while the base class is being constructed, before m_interpolate is set, and so takes the
// dialog as an argument.
int InterpolateCbDialogWindowFormId(const CInterpolateCbDialog& dialog) {
    return calculation_form::RegisterOnce(InterpolateCbDialogWindowD::kTemplate, [&] {
        return InterpolateCbDialogWindowDescribeForm(dialog);
    });
}

// Builds the style sheet for one channel button. Without a colour the face and text stay those of
// the palette.
QString FaceStyle(const InterpolateCbDialogWindowD::ChannelButton& button) {
    QString style = "QPushButton { border: 2px outset palette(mid); padding: 1px; ";
    if (button.color) {
        // Red is in the lowest byte: 0x000000FF gives the face (255, 0, 0). Its lightness is about
        // 127, not above 140, so its text is white; a pale face gets black text.
        const std::uint32_t c = *button.color; // 0x00BBGGRR
        const QColor face(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
        const QColor text = face.lightness() > 140 ? Qt::black : Qt::white;
        style += QString("background-color: %1; color: %2; ").arg(face.name(), text.name());
    }
    // Closes the rule opened at the top. The checked rule changes only border and weight, so a
    // pressed button keeps its channel's colour.
    style += "} QPushButton:checked { border: 3px inset palette(dark); font-weight: bold; }";
    return style;
}

} // namespace

// Passes true for modeless; unlike the channel shift window, this one has no modal form.
CInterpolateCbDialogWindow::CInterpolateCbDialogWindow(CInterpolateCbDialog& dialog, QWidget* owner)
    : CCalculationDialogWindow(dialog, InterpolateCbDialogWindowFormId(dialog), true, owner),
      m_interpolate(dialog) {}

bool CInterpolateCbDialogWindow::BindParameters() {
    InterpolateCbDialogWindowD& d = m_interpolate;
    // Every channel is processed: the source's channel box is not offered.
    (void)ShowAndEnableItem(calculation_form::Id::kChannelBoxes[0], false);
    (void)ShowAndEnableItem(calculation_form::Id::kChannelLabels[0], false);
    // The range of -10000 to 10000 is provisional; ShowPreviewControls replaces it with the
    // dialog's StartRange and EndRange.
    bool bound = BindLongControl(&d.StartImage, kStartRows[0].edit, kStartRows[0].slider,
                                 kStartRows[0].spin, 1, 1, -10000, 10000, 1, 10) &&
                 BindLongControl(&d.EndImage, kEndRows[0].edit, kEndRows[0].slider,
                                 kEndRows[0].spin, 1, 1, -10000, 10000, 1, 10);
    // The two arrays run in parallel: values[i] is edited by rows[i], so they must be changed
    // together.
    double* values[4] = {&d.StartBrightness, &d.StartContrast, &d.EndBrightness, &d.EndContrast};
    const ValueRow* rows[4] = {&kStartRows[1], &kStartRows[2], &kEndRows[1], &kEndRows[2]};
    // Once a binding has failed, the && skips those that remain, and the failure is what the
    // method returns.
    for (std::size_t i = 0; i < 4; ++i)
        bound = bound && BindDoubleControl(values[i], rows[i]->edit, rows[i]->slider, rows[i]->spin,
                                           0.01, 100, 0, 1, 0.01, 0.1);
    (void)SetCheck(InterpolateCbDialogWindowD::kOverwriteCheck,
                   d.Interpolate.Overwrite != 0 ? 1 : 0);
    (void)SetCheck(InterpolateCbDialogWindowD::kIgnoreOutsideCheck,
                   d.Interpolate.IgnoreOutside != 0 ? 1 : 0);
    // Measured here because ShowChannelButtons moves the buttons; measuring after that would take
    // the shifted places as limits.
    const QRect first = GetItemRect(InterpolateCbDialogWindowD::kChannelButtons.front());
    const QRect all = GetItemRect(InterpolateCbDialogWindowD::kChannelButtons.back());
    m_buttonsLeft = first.left();
    // QRect::right() is the last pixel inside, so 1 is added to get the edge: left 300 and width
    // 50 give right() 349 and the edge 350.
    m_buttonsRight = all.right() + 1;
    return bound;
}

// The order of the six values is a contract: OnBoundValuesChanged and ShowPreviewControls use them
// by index. A 32-bit image number fits a double exactly, so comparing it and casting it back lose
// nothing.
std::array<double, 6> CInterpolateCbDialogWindow::Shown() const {
    const InterpolateCbDialogWindowD& d = m_interpolate;
    return {double(d.StartImage), double(d.EndImage), d.StartBrightness,
            d.StartContrast,      d.EndBrightness,    d.EndContrast};
}

std::vector<double> CInterpolateCbDialogWindow::ParameterValues() const {
    const auto shown = Shown();
    return {shown.begin(), shown.end()};
}

// Finds out which bound value changed by comparing with m_shown, then hands it to the dialog's
// setter so that the dialog's own rules apply to it. If the end image went from 20 to 15, now[1]
// differs and SetEndImage(15) is called. The first difference in index order decides; with none,
// the notice concerns a control of the base class.
void CInterpolateCbDialogWindow::OnBoundValuesChanged() {
    InterpolateCbDialogWindowD& d = m_interpolate;
    const std::array<double, 6> now = Shown();
    if (now[0] != m_shown[0])
        d.SetStartImage(d.StartImage);
    else if (now[1] != m_shown[1])
        d.SetEndImage(d.EndImage);
    else if (now[2] != m_shown[2])
        d.SetValue(InterpolateCbDialogWindowD::kStartBrightnessEdit, d.StartBrightness);
    else if (now[3] != m_shown[3])
        d.SetValue(InterpolateCbDialogWindowD::kStartContrastEdit, d.StartContrast);
    else if (now[4] != m_shown[4])
        d.SetValue(InterpolateCbDialogWindowD::kEndBrightnessEdit, d.EndBrightness);
    else if (now[5] != m_shown[5])
        d.SetValue(InterpolateCbDialogWindowD::kEndContrastEdit, d.EndContrast);
    else
        CCalculationDialogWindow::OnBoundValuesChanged(); // the preview plane or time point
}

// Returns false for an id that is not handled here, without refreshing anything. A handled command
// changes the dialog object first and then shows its state again.
bool CInterpolateCbDialogWindow::OnParameterCommand(unsigned id) {
    InterpolateCbDialogWindowD& d = m_interpolate;
    const auto& buttons = InterpolateCbDialogWindowD::kChannelButtons;
    if (const auto* b = std::find(buttons.begin(), buttons.end(), id); b != buttons.end()) {
        // The position in the array is the channel, counted from 0: "Ch 3" gives 2. "All" stands
        // behind the channel buttons and is translated to kAllChannels.
        const auto index = std::int32_t(b - buttons.begin());
        d.ChooseChannel(index < InterpolateCbDialogWindowD::kButtonChannels
                            ? index
                            : InterpolateCbDialogWindowD::kAllChannels);
    } else {
        switch (id) {
        case InterpolateCbDialogWindowD::kFirstButton:
            d.First();
            break;
        case InterpolateCbDialogWindowD::kLastButton:
            d.Last();
            break;
        case InterpolateCbDialogWindowD::kPreviewStartButton:
            d.PreviewStart();
            break;
        case InterpolateCbDialogWindowD::kPreviewEndButton:
            d.PreviewEnd();
            break;
        case InterpolateCbDialogWindowD::kOverwriteCheck:
            // The box is an automatic check box and has already switched itself, so its present
            // state is the new value.
            d.SetOverwrite(GetCheck(InterpolateCbDialogWindowD::kOverwriteCheck) != 0);
            break;
        case InterpolateCbDialogWindowD::kIgnoreOutsideCheck:
            d.SetIgnoreOutside(GetCheck(InterpolateCbDialogWindowD::kIgnoreOutsideCheck) != 0);
            break;
        default:
            return false;
        }
    }
    // A channel button also toggles itself when clicked, so clicking the chosen one would release
    // it. The refresh sets the pressed state from the dialog's layout again.
    ShowPreviewControls();
    return true;
}

// Brings the controls in line with the dialog object: first the base class, then the ranges, the
// six edits, the preview buttons and the channel buttons.
void CInterpolateCbDialogWindow::ShowPreviewControls() {
    CCalculationDialogWindow::ShowPreviewControls();
    InterpolateCbDialogWindowD& d = m_interpolate;
    // A new range shows its value at once, and the controls' notices of that read back what
    // the other edits still show: the dialog's values are put back before all are shown.
    const std::array<double, 6> values = Shown();
    (void)SetBindingRange(InterpolateCbDialogWindowD::kStartImageEdit, d.StartRange.minimum,
                          d.StartRange.maximum);
    (void)SetBindingRange(InterpolateCbDialogWindowD::kEndImageEdit, d.EndRange.minimum,
                          d.EndRange.maximum);
    // values was filled from these same fields, so the casts back to whole numbers are exact.
    d.StartImage = std::int32_t(values[0]);
    d.EndImage = std::int32_t(values[1]);
    d.StartBrightness = values[2];
    d.StartContrast = values[3];
    d.EndBrightness = values[4];
    d.EndContrast = values[5];
    // Runs only when all six fields are restored, so that no edit is filled from a value read back
    // too early.
    for (const auto* rows : {&kStartRows, &kEndRows})
        for (const ValueRow& row : *rows)
            (void)RefreshBinding(row.edit);
    const bool planeButtons = d.PreviewPlaneButtonsShown();
    (void)ShowAndEnableItem(InterpolateCbDialogWindowD::kPreviewStartButton, planeButtons);
    (void)ShowAndEnableItem(InterpolateCbDialogWindowD::kPreviewEndButton, planeButtons);
    ShowChannelButtons();
    // Taken last, as the baseline for the next notice. Left out, OnBoundValuesChanged would go on
    // finding a difference that has already been dealt with.
    m_shown = Shown();
}

void CInterpolateCbDialogWindow::ShowChannelButtons() {
    // The dialog object decides which buttons appear and where; this method only applies that to
    // the controls, within the pixel limits measured in BindParameters.
    const std::vector<InterpolateCbDialogWindowD::ChannelButton> layout =
        m_interpolate.LayoutChannelButtons(m_buttonsLeft, m_buttonsRight);
    // Goes over the ids rather than the layout, so that a button missing from the layout gets
    // hidden.
    for (unsigned id : InterpolateCbDialogWindowD::kChannelButtons) {
        const auto placed = std::find_if(
            layout.begin(), layout.end(),
            [&](const InterpolateCbDialogWindowD::ChannelButton& b) { return b.id == id; });
        (void)ShowAndEnableItem(id, placed != layout.end());
        if (placed == layout.end())
            continue;
        auto* button = qobject_cast<QAbstractButton*>(platform::findControl(this, int(id)));
        if (!button)
            continue;
        // Only the horizontal place comes from the layout; top and height stay as they are. The
        // button is 2 pixels narrower than its slot: a slot at 100 of width 40 gives a button of
        // width 38, leaving a gap before the next.
        const QRect r = GetItemRect(id);
        (void)MoveItem(id, QRect(placed->left, r.top(), placed->width - 2, r.height()));
        button->setStyleSheet(FaceStyle(*placed));
        // Set from the layout and not from the click, so the pressed state follows the dialog's
        // chosen channel.
        button->setChecked(placed->pressed);
    }
}

} // namespace ostra
