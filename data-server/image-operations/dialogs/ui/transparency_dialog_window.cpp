// The window of the projection, depth-coding and stereo-image dialogs.
#include <data-server/image-operations/dialogs/ui/transparency_dialog_window.h>

#include <data-server/core/error_report.h>
#include <data-server/image-operations/dialogs/depth_coding_dialog.h>
#include <data-server/image-operations/dialogs/projection_dialog.h>
#include <data-server/image-operations/dialogs/stereo_image_dialog.h>
#include <data-server/image-operations/dialogs/ui/calculation_form.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/owner_draw_button.h>

#include <QButtonGroup>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>

#include <array>
#include <cmath>
#include <string>

namespace ostra {

namespace {

using T = CTransparencyDialog;
using A = CAngleSeriesDialog;
using P = CProjectionDialog;
using D = CDepthCodingDialog;
using S = CStereoImageDialog;
using calculation_form::kTab;
using calculation_form::kVisible;
namespace Id = calculation_form::Id;

// "Unable to initialize the dialog box."
constexpr ErrorCodeWord kInitFailed = 0x1200701F;
// Height of the tab control in template units; DescribeForm derives the group box and the rows
// below from it. The lowest row of any page is the stereo page's time edit, which ends at 122 + 1
// + 13 = 136, so 14 units remain for the tabs themselves.
constexpr int kTabHeight = 150;
// The "&Transparency" page is the second.
constexpr int kTransparencyPageIndex = 1;
// Both indices rely on the order of dialog.Pages(), since the constructor adds the panels in that
// order: the operation page has to come first and the transparency page second.
constexpr int kOperationPageIndex = 0;
// The fields right of the rows' labels, which have room for their texts in the program's fonts.
constexpr int kSeriesLeft = 94;

// A page: its controls at positions relative to the page, below the tabs.
class Page {
public:
    explicit Page(const char* caption) { m_form.t.title = caption; }
    void Add(const char* windowClass, const std::string& title, unsigned id, int x, int y, int cx,
             int cy, std::uint32_t style) {
        // The form does the placing; the coordinates pass through unchanged.
        m_form.Add(windowClass, title, id, x, y, cx, cy, style);
    }
    // A label, a slider, an edit and a unit (none when `unit` is 0) in one row.
    void AddSliderRow(const char* label, unsigned labelId, unsigned slider, unsigned edit,
                      unsigned unit, int y) {
        using namespace platform;
        // The columns run 6 to 86 for the label, 88 to 188 for the slider, 190 to 222 for the edit
        // and 224 to 232 for the unit. The row therefore ends left of the curve button, which
        // starts at 236.
        Add(kStaticClass, label, labelId, 6, y + 2, 80, 10, kVisible);
        Add(kTrackbarClass, "", slider, 88, y, 100, 14, kTab);
        Add(kEditClass, "", edit, 190, y + 1, 32, 13, kTab);
        if (unit != 0)
            Add(kStaticClass, "%", unit, 224, y + 3, 8, 10, kVisible);
    }
    // A label, an edit with its spin and a unit (none when `unit` is 0) in one row.
    void AddSpinRow(const char* label, unsigned labelId, unsigned edit, unsigned spin,
                    unsigned unit, int y) {
        using namespace platform;
        Add(kStaticClass, label, labelId, 6, y + 2, 86, 10, kVisible);
        // The spin touches the right edge of the edit: the edit covers 94 to 130, the spin 130 to
        // 140, and the unit starts at 142.
        Add(kEditClass, "", edit, kSeriesLeft, y, 36, 13, kTab);
        Add(kUpDownClass, "", spin, kSeriesLeft + 36, y, 10, 13, kVisible);
        // The two bytes are the UTF-8 form of the degree sign, so the string has to be read as
        // UTF-8.
        if (unit != 0)
            Add(kStaticClass, "\xC2\xB0", unit, kSeriesLeft + 48, y + 2, 8, 10, kVisible);
    }
    // The number buttons below the number row and the difference row with its buttons.
    void AddSeriesRows(unsigned firstUnit, int y) {
        using namespace platform;
        // kNumbers and kNumberButtons are parallel arrays: button i shows and later chooses number
        // i. Each button is 22 wide in a slot of 24, so the third one starts at 94 + 48 = 142.
        for (std::size_t i = 0; i < A::kNumberButtons.size(); ++i)
            Add(kButtonClass, std::to_string(A::kNumbers[i]), A::kNumberButtons[i],
                kSeriesLeft + int(i) * 24, y, 22, 13, kTab);
        // The block takes 47 units from y: numbers at y, the difference row at y + 18, its buttons
        // from y + 34 to y + 47. With y = 52 it ends at 99, clear of the time row at 106.
        AddSpinRow("&Difference Angle :", A::kDifferenceLabel, A::kDifferenceEdit,
                   A::kDifferenceSpin, firstUnit, y + 18);
        // The cast to int keeps the captions short: std::to_string on a double of 45 would give
        // "45.000000" instead of "45".
        for (std::size_t i = 0; i < A::kDifferenceButtons.size(); ++i)
            Add(kButtonClass, std::to_string(int(A::kDifferences[i])), A::kDifferenceButtons[i],
                kSeriesLeft + int(i) * 24, y + 34, 22, 13, kTab);
        // Panorama takes the fourth slot, at 94 + 72 = 166, which leaves room for three difference
        // buttons; a fourth entry in kDifferences would lie under it.
        Add(kButtonClass, "Panorama", A::kPanoramaButton, kSeriesLeft + 3 * 24, y + 34, 46, 13,
            kTab);
    }
    // The check box has no caption of its own because the label at the left names it; the slider
    // and edit for the time index share its row.
    void AddSingleTime(int y) {
        using namespace platform;
        Add(kStaticClass, "Single Time Index :", T::kSingleTimeLabel, 6, y + 2, 86, 10, kVisible);
        Add(kButtonClass, "", T::kSingleTimeCheck, kSeriesLeft, y + 2, 10, 10,
            kTab | BS_AUTOCHECKBOX);
        Add(kTrackbarClass, "", T::kTimeIndexSlider, kSeriesLeft + 12, y, 104, 14, kTab);
        Add(kEditClass, "", T::kTimeIndexEdit, kSeriesLeft + 118, y + 1, 30, 13, kTab);
    }
    // The wheel covers 266 to 366 across and 4 to 96 down, to the right of the angle rows, whose
    // widest part, the Panorama button, ends at 212.
    void AddWheel() {
        Add(platform::kButtonClass, "", A::kWheelButton, 266, 4, 100, 92,
            kVisible | platform::BS_OWNERDRAW);
    }
    // The reference points into this Page. The builders in RegisterPages return it from lambdas
    // with a deduced return type, so the template is copied out before the local Page is
    // destroyed.
    platform::DialogTemplate& Template() { return m_form.t; }

private:
    calculation_form::Form m_form{""};
};

// Registers the four pages whichever dialog is being opened. FormId calls it before the window
// exists, so the page ids are known by the time the constructor adds its panels.
void RegisterPages() {
    using namespace platform;
    calculation_form::RegisterOnce(P::kProjectionPage, [] {
        Page page("Pro&jection");
        page.Add(kStaticClass, "Turning Axis :", 9031, 6, 6, 74, 10, kVisible);
        const char* axes[3] = {"&X", "&Y", "&Z"};
        // WS_GROUP goes on the first radio only, as the mark where a group begins. That the radios
        // exclude each other at run time is arranged separately in GroupRadios.
        for (std::size_t i = 0; i < 3; ++i)
            page.Add(kButtonClass, axes[i], P::kAxisRadios[i], 82 + int(i) * 28, 5, 26, 10,
                     kTab | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0));
        page.AddSpinRow("&First Angle :", 9021, P::kFirstAngleEdit, P::kFirstAngleSpin, 9027, 20);
        // The number is a count, so its unit is 0 and no degree sign is added.
        page.AddSpinRow("&Number Projections :", P::kNumberLabel, P::kNumberEdit, P::kNumberSpin, 0,
                        36);
        page.AddSeriesRows(9029, 52);
        page.AddSingleTime(106);
        page.AddWheel();
        return page.Template();
    });
    calculation_form::RegisterOnce(T::kTransparencyPage, [] {
        Page page("&Transparency");
        page.Add(kStaticClass, "Mode :", 9036, 6, 6, 40, 10, kVisible);
        struct Mode {
            unsigned id;
            const char* caption;
            int left, width;
        };
        // Each radio starts 2 units after the previous one ends: 48 + 60 + 2 = 110 and 110 + 72 +
        // 2 = 184. A longer caption means moving the ones after it.
        const Mode modes[3] = {{T::kMaximumRadio, "Ma&ximum", 48, 60},
                               {T::kTransparentRadio, "Tra&nsparent", 110, 72},
                               {T::kKeepMaximumRadio, "&Keep Maximum", 184, 84}};
        for (std::size_t i = 0; i < 3; ++i)
            page.Add(kButtonClass, modes[i].caption, modes[i].id, modes[i].left, 5, modes[i].width,
                     10, kTab | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0));
        page.AddSliderRow("&Threshold :", 9051, T::kThresholdSlider, T::kThresholdEdit, 9055, 24);
        page.AddSliderRow("&Ramp :", 9053, T::kRampSlider, T::kRampEdit, 9056, 42);
        page.AddSliderRow("&Maximum Opacity :", 9054, T::kOpacitySlider, T::kOpacityEdit, 9057, 60);
        // Brightness has no percent sign: unlike the three rows above, which are bound to 0 to 1,
        // it is bound to a factor from 0.2 to 5.
        page.AddSliderRow("&Brightness :", T::kBrightnessLabel, T::kBrightnessSlider,
                          T::kBrightnessEdit, 0, 78);
        // The curve spans the height of the four slider rows, from 24 down to 78 + 14 = 92.
        page.Add(kButtonClass, "", T::kCurveButton, 236, 24, 130, 68, kVisible | BS_OWNERDRAW);
        return page.Template();
    });
    calculation_form::RegisterOnce(D::kDepthCodingPage, [] {
        Page page("&Depth Coding");
        page.Add(kStaticClass, "Mode :", 9081, 6, 6, 40, 10, kVisible);
        page.Add(kButtonClass, "&Front View", D::kFrontViewRadio, 48, 5, 60, 10,
                 kTab | BS_AUTORADIOBUTTON | WS_GROUP);
        page.Add(kButtonClass, "&Rear View", D::kRearViewRadio, 110, 5, 60, 10,
                 kTab | BS_AUTORADIOBUTTON);
        page.AddSliderRow("Thre&shold :", 9073, D::kThresholdSlider, D::kThresholdEdit, 9078, 24);
        page.AddSliderRow("Co&ntrast :", 9075, D::kContrastSlider, D::kContrastEdit, 0, 42);
        page.AddSliderRow("&Brightness :", 9074, D::kDepthBrightnessSlider, D::kDepthBrightnessEdit,
                          9080, 60);
        page.Add(kStaticClass, "Display :", 9400, 6, 82, 40, 10, kVisible);
        page.Add(kButtonClass, "Scale Bar", D::kScaleBarCheck, 48, 81, 60, 10,
                 kTab | BS_AUTOCHECKBOX);
        page.AddSingleTime(106);
        return page.Template();
    });
    calculation_form::RegisterOnce(S::kStereoPage, [] {
        Page page("Pro&jection");
        page.Add(kStaticClass, "Mode :", 9035, 6, 6, 40, 10, kVisible);
        page.Add(kButtonClass, "&Red / Green  Image", S::kAnaglyphRadio, 48, 5, 100, 10,
                 kTab | BS_AUTORADIOBUTTON | WS_GROUP);
        page.Add(kButtonClass, "&Split Images", S::kSplitRadio, 150, 5, 64, 10,
                 kTab | BS_AUTORADIOBUTTON);
        page.AddSpinRow("&Basic Angle :", 9086, S::kBasicAngleEdit, S::kBasicAngleSpin, 0, 20);
        page.AddSpinRow("Right &Left Angle :", 9169, S::kRightLeftEdit, S::kRightLeftSpin, 0, 36);
        // The additional right-left angle row pushes everything from here on 16 units below its
        // place on the projection page: the series rows start at 68 instead of 52 and the time row
        // at 122 instead of 106.
        page.AddSpinRow("&Number Images :", S::kNumberLabel, S::kNumberEdit, S::kNumberSpin, 0, 52);
        page.AddSeriesRows(0, 68);
        page.AddSingleTime(122);
        page.AddWheel();
        return page.Template();
    });
}

// Chooses by the dialog's run-time class; whatever is neither depth coding nor stereo counts as a
// projection. The result serves as both the form's title and the caption of the group box.
const char* TitleOf(const CTransparencyDialog& dialog) {
    if (dynamic_cast<const D*>(&dialog))
        return "Depth Coding";
    if (dynamic_cast<const S*>(&dialog))
        return "Stereo Images";
    return "Projection";
}

// Lays the form out from top to bottom, with y carrying the position at which the next block
// begins.
platform::DialogTemplate DescribeForm(const CTransparencyDialog& dialog, bool modeless) {
    using namespace platform;
    const char* title = TitleOf(dialog);
    calculation_form::Form form(title);
    int y = form.AddRecordingGroups(dialog) + 4;
    // The box is never looked up, so it gets the id -1. Its height of 164 is made up of 10 above
    // the tab control, 150 for the control and 4 below; y then advances by 168 to leave a gap of
    // 4.
    form.Add(kButtonClass, std::string(" ") + title, unsigned(-1), 4, y,
             calculation_form::kGroupWidth, kTabHeight + 14, kVisible | BS_GROUPBOX);
    form.Add(kTabControlClass, "", T::kTabControl, 8, y + 10, calculation_form::kGroupWidth - 8,
             kTabHeight, kTab);
    y += kTabHeight + 18;
    form.AddPreviewAndButtons(y, modeless, true, !modeless);
    // Projection and stereo dialogs step through angles instead of planes, so the plane label is
    // reworded and resized to 72 to 138 and the slider moved to 140 to 300. This works on the
    // finished items and so has to follow the calls that add them.
    if (!dynamic_cast<const D*>(&dialog)) {
        for (platform::DialogItem& item : form.t.items) {
            if (item.id == int(Id::kPlaneLabel)) {
                item.title = "Angle Number :";
                item.x = 72;
                item.cx = 66;
            } else if (item.id == int(Id::kPlaneSlider)) {
                item.x = 140;
                item.cx = 160;
            }
        }
    }
    return form.t;
}

// Returns the id of the form for this dialog, with separate ids for the modal and modeless forms
// because their buttons are laid out differently. The builder captures its arguments by reference,
// so it is valid only during this call.
int FormId(const CTransparencyDialog& dialog, bool modeless) {
    RegisterPages();
    return calculation_form::RegisterOnce(modeless ? dialog.ModelessTemplateId
                                                   : dialog.ModalTemplateId,
                                          [&] { return DescribeForm(dialog, modeless); });
}

// The dialog's background, a sunken frame and the window-coloured inside.
QImage ButtonFace(int w, int h) {
    const QPalette palette = QGuiApplication::palette();
    // A button that has no size yet still gives a 1 x 1 image; a QImage of zero width or height
    // would be null and could not be painted on.
    QImage face(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    face.fill(palette.color(QPalette::Window));
    QPainter painter(&face);
    // Dark at the top and left with light at the bottom and right makes the frame look sunken. The
    // light lines are drawn later and so own the two corners they share with the dark ones.
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(0, 0, w - 1, 0);
    painter.drawLine(0, 0, 0, h - 1);
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(0, h - 1, w - 1, h - 1);
    painter.drawLine(w - 1, 0, w - 1, h - 1);
    // Leaves the one-pixel frame intact: a 130 x 68 button gets a white field of 128 x 66.
    painter.fillRect(1, 1, w - 2, h - 2, Qt::white);
    return face;
}

// The radio groups of the pages: the radios of one dialog share one parent, so each group is
// made exclusive on its own, else checking an axis would clear the mode.
constexpr std::array<std::array<unsigned, 3>, 4> kRadioGroups = {{
    {T::kMaximumRadio, T::kTransparentRadio, T::kKeepMaximumRadio},
    {P::kAxisRadios[0], P::kAxisRadios[1], P::kAxisRadios[2]},
    {D::kFrontViewRadio, D::kRearViewRadio, 0},
    {S::kAnaglyphRadio, S::kSplitRadio, 0},
}};

// Runs over the groups of every dialog kind, though a window holds the radios of only some.
// Controls that are not found are skipped, so the unused groups and the 0 fillers cost nothing.
void GroupRadios(QWidget& window) {
    for (const auto& ids : kRadioGroups) {
        QButtonGroup* group = nullptr;
        for (unsigned id : ids) {
            auto* radio = qobject_cast<QRadioButton*>(platform::findControl(&window, int(id)));
            if (!radio)
                continue;
            // Created with the first radio found, so that a group absent from this window leaves
            // no empty object behind. The window is its parent and deletes it.
            if (!group)
                group = new QButtonGroup(&window);
            // Auto-exclusion acts among all radios with the same parent, which here would span
            // several groups. It is switched off before the QButtonGroup, exclusive by default,
            // takes over.
            radio->setAutoExclusive(false);
            group->addButton(radio);
        }
    }
}

} // namespace

// FormId runs while the base is being constructed, before m_rendering and m_angles are set, so the
// helpers take the dialog as an argument. For depth coding the cast gives null, and m_angles then
// tells the rest of the class that there is no wheel.
CTransparencyDialogWindow::CTransparencyDialogWindow(CTransparencyDialog& dialog, bool modeless,
                                                     QWidget* owner)
    : CCalculationDialogWindow(dialog, FormId(dialog, modeless), modeless, owner),
      m_rendering(dialog), m_angles(dynamic_cast<CAngleSeriesDialog*>(&dialog)) {
    for (int page : dialog.Pages())
        (void)AddTemplatePanel(T::kTabControl, page);
}

bool CTransparencyDialogWindow::OnInitDialog() {
    if (CCalculationDialogWindow::OnInitDialog())
        return true;
    EndDialog(-1);
    return false;
}

bool CTransparencyDialogWindow::BindParameters() {
    CTransparencyDialog& d = m_rendering;
    // Comes first, so that the dialog has set itself up before TransparencyBlock is dereferenced.
    // The bindings are given the addresses of the block's fields, and later refreshes name only
    // the edit, so the block must stay where it is while the window is in use.
    d.OnInitDialog();
    TransparencyParameters& t = *d.TransparencyBlock;
    GroupRadios(*this);
    // After the value come the ids of its edit, slider and spin, with 0 for a control the row does
    // not have. The chain stops at the first binding that fails, leaving the later ones unbound,
    // and the failure becomes the result of this method.
    bool bound =
        BindDoubleControl(&t.Treshold, T::kThresholdEdit, T::kThresholdSlider, 0, 0.01, 100, 0, 1,
                          0.01, 0.1) &&
        BindDoubleControl(&t.Ramp, T::kRampEdit, T::kRampSlider, 0, 0.01, 100, 0, 1, 0.01, 0.1) &&
        BindDoubleControl(&t.MaximumLevel, T::kOpacityEdit, T::kOpacitySlider, 0, 0.01, 100, 0, 1,
                          0.01, 0.1) &&
        BindDoubleControl(&t.Brightness, T::kBrightnessEdit, T::kBrightnessSlider, 0, 0.1, 1, 0.2,
                          5.0, 0.1, 1.0);
    (void)SetCheck(d.ModeRadio(), 1);
    m_curve =
        qobject_cast<platform::OwnerDrawButton*>(platform::findControl(this, int(T::kCurveButton)));
    // A missing wheel is normal without an angle series, so m_wheel stays null there; the check
    // below demands a wheel only when m_angles is set.
    m_wheel = m_angles ? qobject_cast<platform::OwnerDrawButton*>(
                             platform::findControl(this, int(A::kWheelButton)))
                       : nullptr;
    for (platform::OwnerDrawButton* button : {m_curve, m_wheel}) {
        if (button) {
            // From here on the buttons' events pass through eventFilter first, which is how
            // dragging reaches the models.
            button->installEventFilter(this);
            button->setFocusPolicy(Qt::NoFocus);
        }
    }
    // The operation page is bound only if everything before it succeeded. The two redraws below
    // run either way, as they do nothing for a null button.
    bound = bound && m_curve && (!m_angles || m_wheel) && BindOperationPage();
    RedrawCurve();
    RedrawWheel();
    return bound;
}

bool CTransparencyDialogWindow::BindOperationPage() {
    // At least 1, so that the range of the time index, which starts at 1, is never reversed when
    // the source reports no times.
    const double times = std::max(m_rendering.SourceTimeCount(), 1);
    bool bound = true;
    if (auto* p = dynamic_cast<P*>(&m_rendering)) {
        ProjectionParameters& b = p->Projection;
        // The angles accept a full turn in both directions, and the number of angles runs from 1
        // to kMaximumNumber.
        bound = BindDoubleControl(&b.FirstAngle, P::kFirstAngleEdit, 0, P::kFirstAngleSpin, 1, 1,
                                  -360, 360, 1, 10) &&
                BindDoubleControl(&b.DifferenceAngle, A::kDifferenceEdit, 0, A::kDifferenceSpin, 1,
                                  1, -360, 360, 1, 10) &&
                BindLongControl(&b.NumberAngles, P::kNumberEdit, 0, P::kNumberSpin, 1, 1, 1,
                                A::kMaximumNumber, 1, 10) &&
                BindLongControl(&b.TimeIndex, T::kTimeIndexEdit, T::kTimeIndexSlider, 0, 1, 1, 1,
                                times, 1, 10);
        // An AxisRadio of 0 means there is no radio to check, so none is touched.
        if (p->AxisRadio() != 0)
            (void)SetCheck(p->AxisRadio(), 1);
        (void)SetCheck(T::kSingleTimeCheck, b.SingleTimeIndex != 0);
    } else if (auto* s = dynamic_cast<S*>(&m_rendering)) {
        StereoParameters& b = s->Stereo;
        bound = BindDoubleControl(&b.BasicAngle, S::kBasicAngleEdit, 0, S::kBasicAngleSpin, 1, 1,
                                  -360, 360, 1, 10) &&
                BindDoubleControl(&b.RightLeftAngle, S::kRightLeftEdit, 0, S::kRightLeftSpin, 1, 1,
                                  -360, 360, 1, 10) &&
                BindDoubleControl(&b.DifferenceAngle, A::kDifferenceEdit, 0, A::kDifferenceSpin, 1,
                                  1, -360, 360, 1, 10) &&
                BindLongControl(&b.NumberAngles, S::kNumberEdit, 0, S::kNumberSpin, 1, 1, 1,
                                A::kMaximumNumber, 1, 10) &&
                BindLongControl(&b.TimeIndex, T::kTimeIndexEdit, T::kTimeIndexSlider, 0, 1, 1, 1,
                                times, 1, 10);
        (void)SetCheck(T::kSingleTimeCheck, b.SingleTimeIndex != 0);
        (void)SetCheck(b.Splitted != 0 ? S::kSplitRadio : S::kAnaglyphRadio, 1);
    } else if (auto* d = dynamic_cast<D*>(&m_rendering)) {
        DepthCodingParameters& b = d->DepthCoding;
        bound = BindDoubleControl(&b.Threshold, D::kThresholdEdit, D::kThresholdSlider, 0, 0.01,
                                  100, 0, 1, 0.01, 0.1) &&
                BindDoubleControl(&b.Contrast, D::kContrastEdit, D::kContrastSlider, 0, 0.01, 100,
                                  0, 10, 0.1, 1.0) &&
                BindDoubleControl(&b.DepthBrightness, D::kDepthBrightnessEdit,
                                  D::kDepthBrightnessSlider, 0, 0.01, 100, 0, 1, 0.01, 0.1) &&
                BindLongControl(&b.TimeIndex, T::kTimeIndexEdit, T::kTimeIndexSlider, 0, 1, 1, 1,
                                times, 1, 10);
        (void)SetCheck(b.RearView != 0 ? D::kRearViewRadio : D::kFrontViewRadio, 1);
        (void)SetCheck(D::kScaleBarCheck, b.ScaleBar != 0);
        (void)SetCheck(T::kSingleTimeCheck, b.SingleTimeIndex != 0);
    }
    return bound;
}

// Lists the numeric values the edits are bound to: the four of the transparency page, then those
// of the operation page, which makes eight for projection and depth coding and nine for stereo.
// Modes, axes and check boxes are left out; they arrive through OnParameterCommand.
std::vector<double> CTransparencyDialogWindow::ParameterValues() const {
    const TransparencyParameters& t = *m_rendering.TransparencyBlock;
    std::vector<double> values{t.Treshold, t.Ramp, t.MaximumLevel, t.Brightness};
    if (const auto* p = dynamic_cast<const P*>(&m_rendering)) {
        const ProjectionParameters& b = p->Projection;
        values.insert(values.end(), {b.FirstAngle, b.DifferenceAngle, double(b.NumberAngles),
                                     double(b.TimeIndex)});
    } else if (const auto* s = dynamic_cast<const S*>(&m_rendering)) {
        const StereoParameters& b = s->Stereo;
        values.insert(values.end(), {b.BasicAngle, b.RightLeftAngle, b.DifferenceAngle,
                                     double(b.NumberAngles), double(b.TimeIndex)});
    } else if (const auto* d = dynamic_cast<const D*>(&m_rendering)) {
        const DepthCodingParameters& b = d->DepthCoding;
        values.insert(values.end(),
                      {b.Threshold, b.Contrast, b.DepthBrightness, double(b.TimeIndex)});
    }
    return values;
}

void CTransparencyDialogWindow::OnBoundValuesChanged() {
    // The model is told first, because the curve and the wheel are drawn from its state.
    m_rendering.OnValuesChanged();
    RedrawCurve();
    RedrawWheel();
}

// Returns true for an id it has dealt with. Each case changes the model first and then calls
// ShowPreviewControls, which reads the visible and enabled states back from the model.
bool CTransparencyDialogWindow::OnParameterCommand(unsigned id) {
    CTransparencyDialog& d = m_rendering;
    switch (id) {
    case T::kMaximumRadio:
    case T::kTransparentRadio:
    case T::kKeepMaximumRadio:
        d.ChooseMode(id);
        ShowPreviewControls();
        return true;
    case T::kSingleTimeCheck:
        d.SetSingleTimeIndex(GetCheck(id) != 0);
        ShowPreviewControls();
        return true;
    case T::kCurveButton:
    case A::kWheelButton:
        return true; // the mouse edits them, a click does nothing
    default:
        return OnOperationCommand(id);
    }
}

bool CTransparencyDialogWindow::OnOperationCommand(unsigned id) {
    // The buttons common to projection and stereo are tried first, then the controls peculiar to
    // each dialog. An id that matches nothing falls through to false.
    if (m_angles) {
        A& a = *m_angles;
        for (std::size_t i = 0; i < A::kNumberButtons.size(); ++i) {
            if (A::kNumberButtons[i] == id) {
                // The position of the id in kNumberButtons selects the entry of kNumbers, so the
                // two arrays must keep the same length and order; the difference buttons below
                // work likewise.
                a.ChooseNumber(A::kNumbers[i]);
                ShowAngles();
                return true;
            }
        }
        for (std::size_t i = 0; i < A::kDifferenceButtons.size(); ++i) {
            if (A::kDifferenceButtons[i] == id) {
                a.ChooseDifference(A::kDifferences[i]);
                ShowAngles();
                return true;
            }
        }
        if (id == A::kPanoramaButton) {
            a.Panorama();
            ShowAngles();
            return true;
        }
    }
    if (auto* p = dynamic_cast<P*>(&m_rendering)) {
        for (unsigned radio : P::kAxisRadios) {
            if (radio == id) {
                p->ChooseAxis(id);
                return true;
            }
        }
    } else if (auto* s = dynamic_cast<S*>(&m_rendering)) {
        if (id == S::kAnaglyphRadio || id == S::kSplitRadio) {
            s->SetSplitted(id == S::kSplitRadio);
            // Also asks the stereo dialog again whether the first channel box is to be shown.
            ShowPreviewControls();
            return true;
        }
    } else if (auto* d = dynamic_cast<D*>(&m_rendering)) {
        if (id == D::kFrontViewRadio || id == D::kRearViewRadio) {
            d->SetRearView(id == D::kRearViewRadio);
            return true;
        }
        if (id == D::kScaleBarCheck) {
            d->SetScaleBar(GetCheck(id) != 0);
            return true;
        }
    }
    return false;
}

void CTransparencyDialogWindow::ShowAngles() {
    // A button changes the model behind the bindings, so the edits are refreshed by hand. The
    // second entry of NumberControls() is used as the id of the number edit, which differs between
    // projection and stereo.
    for (unsigned edit : {A::kDifferenceEdit, m_angles->NumberControls()[1]})
        (void)RefreshBinding(edit);
    // Follows the refresh, so that the values just shown are the ones marked as seen.
    MarkBoundValuesSeen();
    ShowPreviewControls();
}

void CTransparencyDialogWindow::ShowPreviewControls() {
    // The base goes first; the steps below then adjust what it has set, such as the stereo
    // dialog's channel box.
    CCalculationDialogWindow::ShowPreviewControls();
    CTransparencyDialog& d = m_rendering;
    const double times = std::max(d.SourceTimeCount(), 1);
    double lo = 0, hi = 0;
    // The number of times can change after binding. If the range is 1 to 1 and the source now has
    // 12 times, hi differs from 12, so the range becomes 1 to 12 and the edit is refreshed. An
    // unchanged range is left alone, and so is its edit.
    if (GetBindingRange(T::kTimeIndexEdit, lo, hi) && (lo != 1 || hi != times)) {
        (void)SetBindingRange(T::kTimeIndexEdit, 1, times);
        (void)RefreshBinding(T::kTimeIndexEdit);
    }
    // The model decides for each control whether it is shown and enabled; the window merely
    // applies the list.
    for (const T::ControlState& state : d.PageControls()) {
        (void)SetTabPageControlVisible(T::kTabControl, state.id, state.shown);
        (void)SetTabPageControlEnabled(T::kTabControl, state.id, state.enabled);
    }
    (void)RefreshTabPage(T::kTabControl);
    (void)SetCheck(T::kSingleTimeCheck, d.IsSingleTimeIndex() ? 1 : 0);
    if (const auto* s = dynamic_cast<const S*>(&d)) {
        for (unsigned id : {Id::kChannelBoxes[0], Id::kChannelLabels[0]})
            (void)ShowAndEnableItem(id, s->ChannelBoxShown());
    }
    RedrawCurve();
    RedrawWheel();
}

QImage CTransparencyDialogWindow::RenderCurve(const CTransparencyDialog& dialog, int w, int h) {
    QImage face = ButtonFace(w, h);
    // With no curve to show, the button keeps its empty framed face.
    if (!dialog.CurveShown())
        return face;
    QPainter painter(&face);
    painter.setPen(QPen(Qt::black, 1));
    const auto points = COpacityCurve::Polyline(*dialog.TransparencyBlock, w, h);
    // Joins each point to the one before it, so n points give n - 1 lines, and an empty or
    // single-point list draws nothing.
    for (std::size_t i = 1; i < points.size(); ++i)
        painter.drawLine(QPointF(points[i - 1].x, points[i - 1].y),
                         QPointF(points[i].x, points[i].y));
    return face;
}

QImage CTransparencyDialogWindow::RenderWheel(const CAngleSeriesDialog& dialog, int w, int h) {
    QImage face = ButtonFace(w, h);
    QPainter painter(&face);
    // Dividing by 2.0 keeps the half pixel for odd sizes: a width of 101 puts the centre at 50.5.
    // The spoke ends are offsets from this centre, not positions on the button.
    const QPointF centre(w / 2.0, h / 2.0);
    for (const CAngleWheel::Spoke& spoke : dialog.Spokes(w, h)) {
        painter.setPen(QPen(QColor(spoke.colour.red, spoke.colour.green, spoke.colour.blue), 1));
        painter.drawLine(centre, centre + QPointF(spoke.endX, spoke.endY));
    }
    return face;
}

void CTransparencyDialogWindow::RedrawCurve() {
    if (m_curve)
        m_curve->setFace(RenderCurve(m_rendering, m_curve->width(), m_curve->height()));
}

void CTransparencyDialogWindow::RedrawWheel() {
    // m_wheel is set only when m_angles is, so a non-null wheel guarantees that the dereference is
    // valid.
    if (m_wheel)
        m_wheel->setFace(RenderWheel(*m_angles, m_wheel->width(), m_wheel->height()));
}

bool CTransparencyDialogWindow::IsPageCurrent(int page) const {
    return GetCurrentTabPage(T::kTabControl) == page;
}

bool CTransparencyDialogWindow::eventFilter(QObject* watched, QEvent* event) {
    // The null test guards OnCurveMouse, which reads the button's size. Events the drag handling
    // does not use return false and go on to the tests below.
    if (watched == m_curve && m_curve && OnCurveMouse(event))
        return true;
    if (watched == m_wheel && m_wheel && OnWheelMouse(event))
        return true;
    // The faces are images made for one size, so a resize needs new ones. The event is not
    // consumed but still reaches the base.
    if ((watched == m_curve || watched == m_wheel) && event->type() == QEvent::Resize) {
        RedrawCurve();
        RedrawWheel();
    }
    return CCalculationDialogWindow::eventFilter(watched, event);
}

// Shared drag handling for the curve and the wheel. Mouse events are consumed here, so the button
// itself never sees a press and does not turn it into a click.
bool CTransparencyDialogWindow::OnButtonDrag(QEvent* event, const ButtonDrag& drag) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends a double-click in place of the second press, so treating it as a press lets a quick
    // second drag begin normally.
    case QEvent::MouseButtonDblClick:
        drag.press(*static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove:
        // While dragging, only the listed edits and the one button are updated, and only if the
        // model reports a change. The wider ShowPreviewControls waits for the release.
        if (drag.move(static_cast<QMouseEvent*>(event)->position())) {
            for (unsigned edit : drag.edits)
                (void)RefreshBinding(edit);
            MarkBoundValuesSeen();
            (this->*drag.redraw)();
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (drag.release()) {
            MarkBoundValuesSeen();
            ShowPreviewControls();
        }
        return true;
    // Swallowed because the right button is used for dragging on the wheel; a context menu would
    // get in the way.
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

bool CTransparencyDialogWindow::OnCurveMouse(QEvent* event) {
    CTransparencyDialog& d = m_rendering;
    // Worked out afresh for each event, so the hit area follows the button's present size.
    const COpacityCurve::Area area = COpacityCurve::MouseArea(m_curve->width(), m_curve->height());
    return OnButtonDrag(event,
                        {[&](const QMouseEvent& mouse) {
                             const QPoint at = mouse.position().toPoint();
                             // The page is tested at the press only. Moves and releases are always
                             // passed on, and the model's return value decides whether anything is
                             // updated.
                             if (IsPageCurrent(kTransparencyPageIndex))
                                 (void)d.PressCurve(area, at.x(), at.y());
                         },
                         [&](QPointF at) { return d.MoveCurve(area, int(at.x()), int(at.y())); },
                         [&] { return d.ReleaseCurve(); },
                         {T::kRampEdit, T::kOpacityEdit, T::kThresholdEdit},
                         &CTransparencyDialogWindow::RedrawCurve});
}

bool CTransparencyDialogWindow::OnWheelMouse(QEvent* event) {
    // Reached only with a non-null m_wheel, which implies that m_angles is set.
    A& a = *m_angles;
    const int w = m_wheel->width(), h = m_wheel->height();
    return OnButtonDrag(event, {[&](const QMouseEvent& mouse) {
                                    const bool right = mouse.button() == Qt::RightButton;
                                    // The right button turns to the wheel on either page, while
                                    // every other button does so only on the operation page.
                                    if (right || IsPageCurrent(kOperationPageIndex))
                                        (void)a.PressWheel(right, w, h, mouse.position().x(),
                                                           mouse.position().y());
                                },
                                [&](QPointF at) { return a.MoveWheel(w, h, at.x(), at.y()); },
                                [&] { return a.ReleaseWheel(); },
                                {a.FirstAngleEdit(), A::kDifferenceEdit},
                                &CTransparencyDialogWindow::RedrawWheel});
}

} // namespace ostra
