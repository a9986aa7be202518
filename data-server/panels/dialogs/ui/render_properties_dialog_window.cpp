// The render properties dialog's window.
#include <data-server/panels/dialogs/ui/render_properties_dialog_window.h>

#include <data-server/panels/dialogs/ui/color_bar_button.h>
#include <data-server/panels/dialogs/ui/colour_question.h>
#include <data-server/panels/dialogs/ui/name_entry_dialog.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/owner_draw_button.h>

#include <QListWidget>
#include <QSignalBlocker>

#include <cmath>

namespace ostra {

namespace {

namespace RpId = RenderPropertiesControlId;
namespace RpCmd = RenderPropertiesCommand;
using RP = CRenderProperties;

// Runs the rendering dialog from one table of value rows that drives the template, the bindings,
// the layout and the commands. Values travel from CRenderPropertiesDialog into m_values and on to
// the bound controls in RefreshDialogValues, and back through OnBoundValuesEdited when a control
// changes them. Distance sliders and spins use a logarithmic scale, which the window supplies as
// the control manager's position mapping. Bindings must exist before a refresh has any effect, and
// Relayout switches between the short form with the model list and the long form with all rows.
constexpr double kLogBase = 1.2;
constexpr double kLogOffset = 0.001;

// One value row: label, slider, edit, spin and (for colours) the colour button.
struct RenderRow {
    // The value also selects the row's slot in m_values, and kind indexes kRenderBindings, so a
    // new kind needs an entry there. A colourButton of 0 means that the row has no colour, and
    // colour is then -1.
    RP::Value value;
    unsigned label, slider, edit, spin, colourButton;
    const char* text;
    int labelY, sliderY;
    int kind;   // 0 strength, 1 light distance, 2 azimuth, 3 elongation, 4 view angle, 5 distance
    int colour; // RP::Colour, or -1
};
// The labelY column does more than place a label: IsMaterialRow and IsProjectionRow derive a row's
// group from it. Moving a label across 250 or 350 changes its group and with it the x positions
// chosen in RegisterRenderTemplate.
constexpr RenderRow kRenderRows[] = {
    {RP::kLightAmbient, 2070, 2071, 2072, 2073, 2121, "Ambient :", 115, 110, 0,
     RP::kLightAmbientColour},
    {RP::kLightDiffuse, 2074, 2075, 2076, 2077, 2122, "Diffuse :", 131, 127, 0,
     RP::kLightDiffuseColour},
    {RP::kLightSpecular, 2078, 2079, 2080, 2081, 2123, "Specular :", 146, 143, 0,
     RP::kLightSpecularColour},
    {RP::kLightDistance, 2083, 2087, 2088, 2089, 0, "Distance :", 176, 172, 1, -1},
    {RP::kLightAzimuth, 2085, 2090, 2091, 2092, 0, "Azimuth :", 192, 188, 2, -1},
    {RP::kLightElongation, 2086, 2093, 2094, 2095, 0, "Elongation :", 208, 205, 3, -1},
    {RP::kMaterialAmbient, 2097, 2098, 2099, 2100, 2096, "Ambient :", 258, 253, 0,
     RP::kMaterialAmbientColour},
    {RP::kMaterialDiffuse, 2101, 2102, 2103, 2104, 2109, "Diffuse :", 274, 270, 0,
     RP::kMaterialDiffuseColour},
    {RP::kMaterialSpecular, 2105, 2106, 2107, 2108, 2112, "Specular :", 290, 286, 0,
     RP::kMaterialSpecularColour},
    {RP::kMaterialEmission, 2110, 2113, 2114, 2131, 2119, "Emission :", 307, 304, 0,
     RP::kMaterialEmissionColour},
    {RP::kMaterialShininess, 2111, 2116, 2117, 2118, 2120, "Shininess :", 323, 320, 0,
     RP::kMaterialShininessColour},
    {RP::kProjectionAngle, 2084, 2125, 2126, 2127, 0, "View angle :", 372, 368, 4, -1},
    {RP::kProjectionDistance, 2124, 2128, 2129, 2130, 0, "Distance :", 387, 384, 5, -1},
};

// Limits and steps are in the stored unit; factor converts to the displayed one. Strengths are
// shown as percent (0.5 becomes 50) and angles, kept in radians, as degrees: the azimuth limit of
// pi / 2 reads 90 and a small step of pi / 180 is one degree.
struct RenderBinding {
    double resolution, factor, minimum, maximum, small, large;
};
// By row kind.
const RenderBinding kRenderBindings[] = {
    {0.01, 100, 0, 1, 0.01, 0.1},
    {0.1, 1, 0.1, 10, 0.01, 0.1},
    {0.01, 180 / M_PI, 0, M_PI / 2, M_PI / 180, M_PI / 18},
    {0.01, 180 / M_PI, -M_PI, M_PI, M_PI / 180, M_PI / 18},
    {0.01, 180 / M_PI, M_PI / 18, 4 * M_PI / 9, M_PI / 180, M_PI / 18},
    {0.1, 1, 0.5, 2, 0.01, 0.1},
};

// The slider and spin ids of the light distance and projection distance rows. Their edit fields,
// 2088 and 2129, are left out, so only positions are on the logarithmic scale. The ids must match
// kRenderRows.
bool IsLogarithmic(unsigned id) {
    return id == 2087 || id == 2089 || id == 2128 || id == 2130;
}

bool IsMaterialRow(const RenderRow& row) {
    return row.labelY >= 250 && row.labelY < 350;
}

bool IsProjectionRow(const RenderRow& row) {
    return row.labelY >= 350;
}

bool RegisterRenderTemplate() {
    using namespace platform;
    constexpr std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    constexpr std::uint32_t tab = visible | WS_TABSTOP;
    DialogTemplate t;
    t.cx = 288;
    t.cy = 417;
    t.title = "3D Rendering";
    auto add = [&](const char* cls, const char* title, unsigned id, int x, int y, int cx, int cy,
                   std::uint32_t style) {
        t.items.push_back({cls, title, int(id), x, y, cx, cy, style, 0, {}});
    };
    // The panels are group boxes with their captions; the last three belong to the long form.
    add(kButtonClass, " Shading Model List", RpId::kListPanel, 7, 6, 229, 79,
        visible | BS_GROUPBOX);
    add(kListBoxClass, "", RpCmd::kList, 15, 26, 212, 51, tab);
    // The three long-form panels are created hidden; Relayout shows them once define mode is on.
    add(kButtonClass, " Light", RpId::kLightPanel, 8, 93, 229, 135, WS_CHILD | BS_GROUPBOX);
    add(kButtonClass, " Material", RpId::kMaterialPanel, 8, 234, 229, 112, WS_CHILD | BS_GROUPBOX);
    add(kButtonClass, " Projection", RpId::kProjectionPanel, 8, 352, 229, 58,
        WS_CHILD | BS_GROUPBOX);
    add(kButtonClass, "&Close", 2, 246, 5, 35, 35, tab | BS_DEFPUSHBUTTON);
    // A check box that looks like a push button, so it can stay pressed while the long form is
    // open. RefreshDialogValues sets its check from the state.
    add(kButtonClass, "&Define", RpCmd::kDefine, 246, 47, 35, 33,
        tab | BS_AUTOCHECKBOX | BS_PUSHLIKE);
    add(kButtonClass, "A&dd to\nList", RpCmd::kAddToList, 246, 87, 35, 33, tab);
    add(kButtonClass, "R&emove", RpCmd::kRemove, 246, 126, 35, 33, tab);
    for (const RenderRow& r : kRenderRows) {
        const bool projection = IsProjectionRow(r);
        // Wider than the 37 units at 18 they once had, so that no label is shrunk to fit.
        add(kStaticClass, r.text, r.label, 12, r.labelY, 44, 11, visible);
        add(kTrackbarClass, "", r.slider, IsMaterialRow(r) ? 56 : 57, r.sliderY, 101, 15, tab);
        add(kEditClass, "", r.edit, projection ? 163 : 164, r.sliderY + 1, 28, 12, tab);
        add(kUpDownClass, "", r.spin, projection ? 195 : 196, r.sliderY, 11, 16, visible);
        if (r.colourButton != 0)
            add(kButtonClass, "", r.colourButton, 211, r.sliderY, 19, 16, tab | BS_OWNERDRAW);
    }
    registerDialogTemplate(RpId::kTemplate, std::move(t));
    return true;
}

int RenderTemplateId() {
    // The template is registered once, on the first call, before the base class receives its id.
    static const bool registered = RegisterRenderTemplate();
    (void)registered;
    return RpId::kTemplate;
}

} // namespace

CRenderPropertiesDialogWindow::CRenderPropertiesDialogWindow(CRenderPropertiesDialog& state,
                                                             QWidget* owner)
    : CDisplayDialogWindow(RenderTemplateId(), state, owner), m_state(state) {
    // Set before OnInitDialog binds anything, so the distance rows are already on their own scale
    // when they get their first positions.
    controlManager().setPositionMapping(this);
    // The callbacks use this window as the parent of the question dialogs and hold it by plain
    // pointer; they are valid only during its lifetime.
    m_state.SetNameQuestion([this]() -> std::optional<std::string> {
        CShadingModelNameDialog dialog(this);
        if (dialog.DoModal() != int(kIdOk))
            return std::nullopt;
        return dialog.Name();
    });
    m_state.SetColourQuestion([this](std::uint32_t initial, CustomColours& customs) {
        return AskColourWithCustoms(this, initial, customs);
    });
}

double CRenderPropertiesDialogWindow::PositionToValue(unsigned controlId, double position) const {
    // Equal slider steps multiply the distance instead of adding to it: position 0 gives about 1
    // and position 10 about 6.19.
    if (IsLogarithmic(controlId))
        return std::pow(kLogBase, position) + kLogOffset;
    return PositionMapping::PositionToValue(controlId, position);
}

double CRenderPropertiesDialogWindow::ValueToPosition(unsigned controlId, double value) const {
    // The lower bound of 1e-9 keeps the logarithm finite for zero or negative input. Light
    // distances from 0.1 to 10 cover positions from about -12.6 to 12.6, which puts distance 1 in
    // the middle.
    if (IsLogarithmic(controlId))
        return std::log(std::max(value, 1e-9)) / std::log(kLogBase) + kLogOffset;
    return PositionMapping::ValueToPosition(controlId, value);
}

QListWidget* CRenderPropertiesDialogWindow::List() const {
    return ListControl(RpCmd::kList);
}

bool CRenderPropertiesDialogWindow::OnInitDialog() {
    if (!CExtendedDialog::OnInitDialog())
        return false;
    // Has to succeed first, as the loop below reads the opened state's properties.
    if (!m_state.Open())
        return false;
    const RefreshScope scope(*this);
    for (const RenderRow& r : kRenderRows) {
        // The slot is filled before binding so that the controls start with the current value. The
        // binding is given the slot's address, so the elements of m_values have to stay where they
        // are.
        m_values[r.value] = m_state.Properties().GetValue(r.value);
        const RenderBinding& b = kRenderBindings[r.kind];
        if (!BindDoubleControl(&m_values[r.value], r.edit, r.slider, r.spin, b.resolution, b.factor,
                               b.minimum, b.maximum, b.small, b.large))
            return false;
        // Also keeps the colour value -1 from being turned into an RP::Colour below.
        if (r.colourButton == 0)
            continue;
        auto* button = qobject_cast<platform::OwnerDrawButton*>(
            platform::findControl(this, int(r.colourButton)));
        // Null if the control is missing or is not an owner-drawn button; the dialog then fails to
        // initialise.
        if (!button)
            return false;
        const auto colour = RP::Colour(r.colour);
        // The colour index is captured by value because the loop variable is gone when painting
        // happens. The colour itself is looked up at each paint, so a repaint is enough to show a
        // change.
        button->setPainter([this, colour](platform::OwnerDrawButton& self,
                                          const platform::OwnerDrawButton::DrawItem& item) {
            (void)DrawColorBarButton(*item.painter, self, item.rect,
                                     m_state.Properties().GetColour(colour), QString(),
                                     item.pressed, item.focused);
        });
    }
    // The user's choice, not the current row: a list without a selection gets the focus at the
    // first showing too, which would otherwise replace the kept values by the default model's.
    if (!ConnectListChoice(RpCmd::kList, [this](int row) { m_state.OnListSelChange(row); }))
        return false;
    // Comes after the loop because a refresh is skipped as long as no binding exists.
    RefreshDialogValues();
    CDisplayDialog& base = m_state;
    base.PlaceBesideOwner();
    return true;
}

void CRenderPropertiesDialogWindow::FillListControl() {
    QListWidget* list = List();
    if (!list)
        return;
    // Rebuilding the list moves its current row; blocked signals keep that from looking like a
    // choice.
    const QSignalBlocker blocker(list);
    list->clear();
    for (const RP& model : m_state.Models())
        list->addItem(QString::fromStdString(model.GetName()));
    // Clearing dropped the selection, so it is restored from the state; -1 leaves no current row.
    list->setCurrentRow(m_state.Selection());
}

void CRenderPropertiesDialogWindow::RefreshDialogValues() {
    if (controlManager().bindingCount() == 0)
        return;
    const RefreshScope scope(*this);
    FillListControl();
    for (const RenderRow& r : kRenderRows) {
        // Copying into the slot first makes it equal to the state, so the binding's refresh is not
        // reported as an edit by OnBoundValuesEdited.
        m_values[r.value] = m_state.Properties().GetValue(r.value);
        (void)RefreshBinding(r.edit);
    }
    (void)EnableItem(RpCmd::kRemove, m_state.IsRemoveEnabled());
    (void)SetCheck(RpCmd::kDefine, m_state.IsDefineMode() ? 1 : 0);
    Relayout();
    update();
}

// Applies the short or long form from IsDefineMode alone, so it can be called repeatedly. It only
// shows, hides and moves controls and sets the height; the values are left alone.
void CRenderPropertiesDialogWindow::Relayout() {
    const bool define = m_state.IsDefineMode();
    for (unsigned id : {RpId::kLightPanel, RpId::kMaterialPanel, RpId::kProjectionPanel})
        (void)ShowItem(id, define);
    for (const RenderRow& r : kRenderRows) {
        for (unsigned id : {r.label, r.slider, r.edit, r.spin})
            (void)ShowItem(id, define);
        // The button with id RpId::kMaterialShininessColour stays hidden even in the long form.
        if (r.colourButton != 0)
            (void)ShowItem(r.colourButton,
                           define && r.colourButton != RpId::kMaterialShininessColour);
    }
    // Add and Remove stand below Define in the long form, at the gap Define keeps to the edge.
    const QRect defineRect = GetItemRect(RpCmd::kDefine);
    // Measured from Define's actual rectangle, so the spacing follows the scaled dialog. With
    // Define at top 80, 60 high, and a gap of 10, Add goes to 150 and Remove to 220.
    const int gap = width() - (defineRect.left() + defineRect.width());
    QRect below = defineRect.translated(0, defineRect.height() + gap);
    for (unsigned id : {unsigned(RpCmd::kAddToList), unsigned(RpCmd::kRemove)}) {
        (void)ShowItem(id, define);
        (void)MoveItem(id, below);
        below.translate(0, defineRect.height() + gap);
    }
    const QRect list = GetItemRect(RpId::kListPanel);
    // The window ends below the last visible panel, with the list panel's top margin repeated at
    // the bottom. In template units that is 352 + 58 + 6 = 416 for the long form and 6 + 79 + 6 =
    // 91 for the short one.
    const QRect last = GetItemRect(define ? RpId::kProjectionPanel : RpId::kListPanel);
    setFixedHeight(last.top() + last.height() + list.top());
}

bool CRenderPropertiesDialogWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    for (const RenderRow& r : kRenderRows) {
        if (r.colourButton == id) {
            (void)m_state.PickColour(RP::Colour(r.colour));
            // Raised whatever PickColour returned, so a cancelled colour question brings the
            // window back to the front too.
            RaiseDialogWindow();
            return true;
        }
    }
    switch (id) {
    case RpCmd::kDefine:
        m_state.ToggleDefine();
        return true;
    case RpCmd::kAddToList:
        (void)m_state.AddModel();
        RaiseDialogWindow();
        return true;
    case RpCmd::kRemove:
        (void)m_state.Remove();
        return true;
    default:
        // Other ids, Close among them, are left to the base class.
        return CDisplayDialogWindow::OnCommand(id, notification, control);
    }
}

void CRenderPropertiesDialogWindow::OnBoundValuesEdited() {
    bool changed = false;
    for (const RenderRow& r : kRenderRows) {
        // Exact comparison works because a refresh copies the state's value into the slot
        // unchanged; a difference therefore comes from a control.
        if (m_values[r.value] == m_state.Properties().GetValue(r.value))
            continue;
        m_state.Properties().SetValue(r.value, m_values[r.value]);
        changed = true;
    }
    // The state is notified once, after all changed values have been written, so it never acts on
    // a half-updated set; without a change it hears nothing.
    if (changed)
        m_state.OnValuesEdited();
}

} // namespace ostra
