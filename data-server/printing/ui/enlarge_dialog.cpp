// The two enlargement dialogs and their logarithmic slider.
#include <data-server/printing/ui/enlarge_dialog.h>

#include <data-server/core/error_report.h>

#include <platform/ui/dialog_template.h>

#include <cmath>

namespace ostra {
namespace {

// Two dialogs each edit one factor through an edit field and a slider with a logarithmic scale.
// Constructing one registers its template, passes the template id to the base class and gives the
// control manager the mapping. OnInitDialog then binds m_factor to both controls, and the binding
// calls the mapping to convert between slider positions and values. The binding counts in tenths
// while the two free functions take plain factors, so the mapping scales between them.
constexpr ErrorCodeWord kCannotInitialiseDialog = 0x1200701F;

// The binding's values: the factor in tenths, between 0.2 and 5.
constexpr double kResolution = 0.1;
constexpr double kMinimum = 0.2;
constexpr double kMaximum = 5.0;
constexpr double kSmallStep = 0.1;
constexpr double kLargeStep = 1.0;
// Ten slider positions per power of five.
constexpr double kBase = 5.0;
constexpr double kPositionsPerPower = 10.0;

// The binding hands the mapping the value times the slider scale, 1 / resolution.
constexpr double kSliderScale = 1.0 / kResolution;

void RegisterTemplate(int id, const char* caption, unsigned sliderId, int sliderWidth,
                      unsigned editId) {
    using namespace platform;
    // A template is registered once per id; later dialogs of the same kind find it and stop here.
    if (LoadDialogTemplateCopy(id))
        return;
    DialogTemplate t;
    // With a slider of 161 the edit field spans 171 to 203, the buttons 208 to 258, and the dialog
    // is 273 wide.
    t.cx = 20 + sliderWidth + 32 + 60;
    t.cy = 44;
    t.title = caption;
    const std::uint32_t tab = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    const int buttons = 15 + sliderWidth + 32;
    t.items = {
        {kTrackbarClass, "", int(sliderId), 5, 8, sliderWidth, 15, tab, 0, {}},
        {kEditClass, "", int(editId), 10 + sliderWidth, 8, 32, 14, tab, 0, {}},
        {kButtonClass, "&OK", int(kIdOk), buttons, 5, 50, 14, tab | BS_DEFPUSHBUTTON, 0, {}},
        {kButtonClass, "&Cancel", int(kIdCancel), buttons, 23, 50, 14, tab, 0, {}},
    };
    registerDialogTemplate(id, t);
}

int FontTemplate() {
    // Evaluated as an argument of the base constructor, so the template exists before the base
    // class receives its id.
    RegisterTemplate(kFontEnlargeTemplate, "Font Enlargment", kFontEnlargeSlider, 161,
                     kFontEnlargeEdit);
    return kFontEnlargeTemplate;
}

int LineTemplate() {
    RegisterTemplate(kLineEnlargeTemplate, "Linewidth Enlargment", kLineEnlargeSlider, 157,
                     kLineEnlargeEdit);
    return kLineEnlargeTemplate;
}

} // namespace

double EnlargeFactorOfPosition(double position) {
    // Position 5 gives 5^0.5, about 2.236.
    return std::pow(kBase, position / kPositionsPerPower);
}

double EnlargePositionOfFactor(double factor) {
    // The factor must be above zero, as the logarithm has no finite value there.
    return kPositionsPerPower * std::log(factor) / std::log(kBase);
}

double CEnlargeDialog::LogMapping::PositionToValue(unsigned controlId, double position) const {
    if (controlId != m_sliderId)
        return position;
    return EnlargeFactorOfPosition(position) * kSliderScale;
}

double CEnlargeDialog::LogMapping::ValueToPosition(unsigned controlId, double value) const {
    if (controlId != m_sliderId)
        return value;
    // The binding truncates the position: one that misses a whole position only by rounding
    // (0.2 gives -10.000000000000002) is taken as that position.
    const double position = EnlargePositionOfFactor(value / kSliderScale);
    // A factor of 2 gives about 4.307, far outside the tolerance, and is passed on unrounded.
    const double nearest = std::round(position);
    return std::fabs(position - nearest) < 1e-9 ? nearest : position;
}

CEnlargeDialog::CEnlargeDialog(int templateId, unsigned sliderId, unsigned editId, QWidget* owner)
    : CExtendedDialog(templateId, owner), m_mapping(sliderId), m_sliderId(sliderId),
      m_editId(editId) {
    // Set before OnInitDialog binds the controls, so the first slider position is already
    // logarithmic.
    controlManager().setPositionMapping(&m_mapping);
}

bool CEnlargeDialog::OnInitDialog() {
    if (!CExtendedDialog::OnInitDialog())
        return false;
    // The binding starts from the current m_factor, so SetFactor has to come before the dialog is
    // created.
    if (!BindDoubleControl(&m_factor, m_editId, m_sliderId, 0, kResolution, 1.0, kMinimum, kMaximum,
                           kSmallStep, kLargeStep)) {
        ReportError(kCannotInitialiseDialog);
        return false;
    }
    return true;
}

CFontEnlargeDialog::CFontEnlargeDialog(QWidget* owner)
    : CEnlargeDialog(FontTemplate(), kFontEnlargeSlider, kFontEnlargeEdit, owner) {}

CLineEnlargeDialog::CLineEnlargeDialog(QWidget* owner)
    : CEnlargeDialog(LineTemplate(), kLineEnlargeSlider, kLineEnlargeEdit, owner) {}

} // namespace ostra
