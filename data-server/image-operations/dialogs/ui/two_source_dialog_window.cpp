// The two-source calculation dialogs' window.
#include <data-server/image-operations/dialogs/ui/two_source_dialog_window.h>

#include <data-server/image-operations/dialogs/ui/calculation_form.h>

#include <platform/ui/dialog_template.h>

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>
#include <string>
#include <string_view>
#include <variant>

namespace ostra {

namespace {

// A formula row: texts and the coefficient edits (by their index in Coefficients()) in turn.
using FormulaToken = std::variant<const char*, int>;
using FormulaRow = std::vector<FormulaToken>;

// Picks the texts and edits to draw by the dialog's class, then by its operation. An int in a row
// is an index into the dialog's Coefficients(), so both orders must change together: the ratio
// rows use 0 to 13, an arithmetic row 0 to 3. A dialog that is not a ratio is cast unchecked to
// CArithmeticDialog. The ratio rows stand in the order of kTypeRadios, because DescribeForm pairs
// them by position.
std::vector<FormulaRow> FormulaRows(const CTwoSourceDialog& dialog) {
    if (dynamic_cast<const COfflineRatioDialog*>(&dialog)) {
        return {
            {"( Source 1 *", 0, "- Source 2 *", 1, ") /", 2, "+", 3},
            {"( Source 1 +", 4, ") / ( Source 2 +", 5, ") *", 6, "+", 7},
            {"( Source 1 - Source 2 *", 8, "+", 9, ") / ( Source 1 + Source 2 *", 10, "+", 11,
             ") *", 12, "+", 13},
        };
    }
    switch (static_cast<const CArithmeticDialog&>(dialog).Row.operation) {
    case ArithmeticOperation::Add:
        return {{"( Source 1 *", 0, "+ Source 2 *", 1, ") /", 2, "+", 3}};
    case ArithmeticOperation::Subtract:
        return {{"( Source 1 *", 0, "- Source 2 *", 1, ") /", 2, "+", 3}};
    case ArithmeticOperation::Multiply:
        return {{"( Source 1 +", 0, ") * ( Source 2 +", 1, ") /", 2, "+", 3}};
    case ArithmeticOperation::Divide:
        return {{"( Source 1 +", 0, ") / ( Source 2 +", 1, ") *", 2, "+", 3}};
    }
    return {};
}

platform::DialogTemplate DescribeForm(CTwoSourceDialog& dialog, bool modeless) {
    using namespace platform;
    using calculation_form::kTab;
    using calculation_form::kVisible;
    const bool ratio = dynamic_cast<const COfflineRatioDialog*>(&dialog) != nullptr;
    calculation_form::Form form(dialog.Title());
    int widest = 0; // the right end of the widest formula row
    int y = form.AddRecordingGroups(dialog);

    // The formula: radios at the left of the ratio's rows, texts and edits in turn.
    const std::vector<FormulaRow> rows = FormulaRows(dialog);
    const std::vector<CoefficientEdit> edits = dialog.Coefficients();
    const int formulaTop = y;
    // Twenty units a row plus twelve for the frame: 32 for one arithmetic row, 72 for the ratio's
    // three.
    const int groupHeight = int(rows.size()) * 20 + 12;
    form.Add(kStaticClass, modeless ? std::string(" ") + dialog.Title() : std::string(), 9543, 4, y,
             calculation_form::kGroupWidth, groupHeight, WS_CHILD);
    y += 8;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        int x = 10;
        if (ratio) {
            // WS_GROUP on the first radio only makes the rows one group, so checking one radio
            // clears the others.
            form.Add(kButtonClass, "", COfflineRatioDialog::kTypeRadios[r], x, y + 2, 12, 10,
                     kTab | BS_AUTORADIOBUTTON | (r == 0 ? WS_GROUP : 0));
            x += 14;
        }
        for (const FormulaToken& token : rows[r]) {
            if (const auto* text = std::get_if<const char*>(&token)) {
                // Three units a character, or what the text takes in the program's font when
                // that is more (a horizontal unit is a quarter of six pixels).
                const int pixels =
                    QFontMetrics(QApplication::font()).horizontalAdvance(QString::fromUtf8(*text));
                // "( Source 1 *" has 12 characters and so asks for 42 units; if the font needs 70
                // pixels, (70 + 8) * 4 / 6 = 52 wins and the next edit does not cover the text.
                const int width =
                    std::max(int(std::string_view(*text).size()) * 3 + 6, (pixels + 8) * 4 / 6);
                form.Add(kStaticClass, *text, unsigned(-1), x, y + 3, width, 10, kVisible);
                x += width;
            } else {
                form.Add(kEditClass, "", edits[std::size_t(std::get<int>(token))].editId, x, y + 1,
                         30, 13, kTab);
                x += 33;
            }
        }
        widest = std::max(widest, x);
        y += 20;
    }
    y = formulaTop + groupHeight + 4;
    // Where the lower buttons start: a modeless form has 52 more units above them. The widening
    // loop below uses this to tell which items move.
    const int buttonsTop = y + (modeless ? 52 : 0);
    form.AddPreviewAndButtons(y, modeless, true, true);
    // A formula wider than the form widens the form; the right column moves along.
    platform::DialogTemplate& t = form.t;
    // With the widest row ending at 300 and a form 290 wide, extra is 18; a row that fits leaves
    // it 0 and the loop moves nothing. Formula items keep their place, since their x already
    // follows from the texts.
    const int extra = std::max(0, widest + 8 - t.cx);
    t.cx += extra;
    for (platform::DialogItem& item : t.items) {
        if (item.cx == calculation_form::kGroupWidth && item.x == 4)
            item.cx += extra; // the group frames
        else if (item.x >= 192 && (item.y < formulaTop || item.y >= buttonsTop))
            item.x += extra; // the channels, picks and new buttons, and the buttons below
    }
    return t;
}

int FormId(CTwoSourceDialog& dialog, bool modeless) {
    // The two layouts differ in caption and preview, hence an id for each. The lambda refers to
    // this function's arguments and must not outlive the call.
    return calculation_form::RegisterOnce(modeless ? dialog.ModelessTemplateId
                                                   : dialog.ModalTemplateId,
                                          [&] { return DescribeForm(dialog, modeless); });
}

} // namespace

// The form is described while the base's arguments are evaluated, before m_twoSource is set, so
// FormId works from the parameter.
CTwoSourceDialogWindow::CTwoSourceDialogWindow(CTwoSourceDialog& dialog, bool modeless,
                                               QWidget* owner)
    : CCalculationDialogWindow(dialog, FormId(dialog, modeless), modeless, owner),
      m_twoSource(dialog) {}

// After the first edit that fails to bind, the && skips the remaining ones, but the ratio's radio
// is still checked. Block.Type serves directly as an index into kTypeRadios.
bool CTwoSourceDialogWindow::BindParameters() {
    bool bound = true;
    for (const CoefficientEdit& edit : m_twoSource.Coefficients())
        bound =
            bound && BindDoubleControl(edit.value, edit.editId, 0, 0, 0.01, 1, -4096, 4096, 1, 10);
    if (auto* ratio = dynamic_cast<COfflineRatioDialog*>(&m_twoSource))
        (void)SetCheck(COfflineRatioDialog::kTypeRadios[std::size_t(ratio->Block.Type)], 1);
    return bound;
}

// Returns copies in the order of Coefficients(), so a position here means the same coefficient as
// in FormulaRows.
std::vector<double> CTwoSourceDialogWindow::ParameterValues() const {
    std::vector<double> values;
    for (const CoefficientEdit& edit : m_twoSource.Coefficients())
        values.push_back(*edit.value);
    return values;
}

// The position of the radio is the formula's type: the second radio sets type 1. Ids of other
// controls, and every id in an arithmetic dialog, return false as not handled here.
bool CTwoSourceDialogWindow::OnParameterCommand(unsigned id) {
    auto* ratio = dynamic_cast<COfflineRatioDialog*>(&m_twoSource);
    if (!ratio)
        return false;
    const auto& radios = COfflineRatioDialog::kTypeRadios;
    const auto* r = std::find(radios.begin(), radios.end(), id);
    if (r == radios.end())
        return false;
    ratio->SetType(std::int32_t(r - radios.begin()));
    ShowPreviewControls();
    return true;
}

} // namespace ostra
