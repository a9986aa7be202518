// The "Channel Colors" editor window.
#include <data-server/session/ui/channel_colors_dialog.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/gdi_drawing.h>
#include <platform/ui/owner_draw_button.h>

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace ostra {
namespace {

// Lays out the dialog's controls and keeps them in step with one editor object, m_editor. Clicks
// on colour buttons, committed fields, spins and drags each become a call to the editor;
// ShowCurrentColor then copies the editor's colour into m_values, refreshes the bound fields and
// asks for a repaint of the previews. The paint methods read the editor and not m_values, so a
// value typed but not yet taken is never painted. OnInitDialog has to initialise the editor and
// bind the fields before the first of these refreshes.
constexpr int kButtonsPerRow = 7;
// One column for each hue from 0 to kHslMaxHue inclusive, hence the extra one.
constexpr int kFieldWidth = kHslMaxHue + 1;
constexpr int kFieldHeight = kHslMaxSaturation;
constexpr int kLevels = kHslMaxLuminosity;
constexpr int kTriangleHeight = 6;

struct FieldRange {
    std::int32_t maximum;
};
// Upper limits in the order of kColorEditIds, kColorSpinIds and the Value enum; the four are
// walked with one index, so a reordering has to be made in all of them.
constexpr std::array<FieldRange, 6> kFieldRanges{
    {{kHslMaxHue}, {kHslMaxSaturation}, {kHslMaxLuminosity}, {255}, {255}, {255}}};

// A ColorRef keeps red in its lowest byte, then green, then blue: 0x00FF00 is green and 0x0000FF
// is red, the reverse of the usual RRGGBB reading.
QColor ToQColor(ColorRef color) {
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// Inverse of ToQColor: 255, 255, 0 gives 0x00FFFF, which is yellow. Each part must lie in 0 to
// 255, because a larger one would spill into its neighbour's byte; the limits in kFieldRanges keep
// the bound fields within that.
ColorRef FromRgb(std::int32_t red, std::int32_t green, std::int32_t blue) {
    return ColorRef(red) | (ColorRef(green) << 8) | (ColorRef(blue) << 16);
}

platform::DialogTemplate ChannelColorsTemplate() {
    using namespace platform;
    DialogTemplate t;
    t.cx = 284;
    t.cy = 170;
    t.title = "Channel Colors";
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    const std::uint32_t button = visible | WS_TABSTOP;
    // The buttons fill rows of seven from the left. Button 9 falls in row 1, column 2, so it sits
    // at x = 7 + 2 * 16 = 39 and y = 7 + 14 = 21. The ids run on without a gap, which
    // IsColorButton and the index arithmetic in OnCommand depend on.
    for (int i = 0; i < kChannelColorButtons; ++i) {
        const int row = i / kButtonsPerRow;
        const int column = i % kButtonsPerRow;
        t.items.push_back({kButtonClass,
                           "",
                           int(kFirstColorButton) + i,
                           7 + column * 16,
                           7 + row * 14,
                           14,
                           12,
                           button | BS_OWNERDRAW,
                           0,
                           {}});
    }
    const char* labels[] = {"Hu&e:", "&Sat:", "&Lum:", "Re&d:", "&Green:", "Bl&ue:"};
    // Two columns of three: the first three fields at x 130, the others at x 200. Green, i = 4,
    // lands at x 200 and y = 100 + 1 * 16 = 116. The labels are indexed alongside the ids and so
    // follow the same order.
    for (std::size_t i = 0; i < kColorEditIds.size(); ++i) {
        const int x = i < 3 ? 130 : 200;
        const int y = 100 + int(i % 3) * 16;
        t.items.push_back({kStaticClass, labels[i], 0, x, y + 2, 26, 8, visible, 0, {}});
        t.items.push_back(
            {kEditClass, "", int(kColorEditIds[i]), x + 28, y, 24, 12, button, 0, {}});
        t.items.push_back(
            {kUpDownClass, "", int(kColorSpinIds[i]), x + 52, y, 9, 12, visible, 0, {}});
    }
    t.items.push_back({kButtonClass, "&Add ", int(kAddColorButton), 7, 67, 54, 14, button, 0, {}});
    t.items.push_back(
        {kButtonClass, "&Remove", int(kRemoveColorButton), 67, 67, 54, 14, button, 0, {}});
    t.items.push_back({kStaticClass, "", int(kColorField), 130, 7, 120, 86, visible, 0, {}});
    t.items.push_back({kStaticClass, "", int(kLuminosityBar), 256, 7, 8, 86, visible, 0, {}});
    t.items.push_back({kStaticClass, "", int(kColorSample), 7, 88, 54, 40, visible, 0, {}});
    t.items.push_back(
        {kButtonClass, "&Close", int(kIdOk), 222, 150, 54, 14, button | BS_DEFPUSHBUTTON, 0, {}});
    return t;
}

// The description is registered with the first dialog made.
int RegisteredChannelColorsTemplate() {
    // A function-local static runs its initialiser once, so later dialogs reuse the registration.
    // The constructor calls this while forming the argument of the base class, so the template is
    // registered before that class receives its id.
    static const int id = [] {
        platform::registerDialogTemplate(kChannelColorsTemplate, ChannelColorsTemplate());
        return kChannelColorsTemplate;
    }();
    return id;
}

// The colour field: each column a hue, each row from the bottom a saturation.
QImage MakeColorField() {
    QImage image(kFieldWidth, kFieldHeight, QImage::Format_RGB32);
    for (int row = 0; row < kFieldHeight; ++row) {
        for (int hue = 0; hue < kFieldWidth; ++hue) {
            // Row 0 is the top of the image and gets the highest saturation drawn, kFieldHeight -
            // 1; the last row gets 0, which is grey.
            const HslColor hsl{hue, kFieldHeight - 1 - row, kHslPureLuminosity};
            image.setPixelColor(hue, row, ToQColor(ColorFromHsl(hsl)));
        }
    }
    return image;
}

bool IsColorButton(unsigned id) {
    return id >= kFirstColorButton && id < kFirstColorButton + unsigned(kChannelColorButtons);
}

} // namespace

CChannelColorsDialog::CChannelColorsDialog(CChannelColorPipe& colors, QWidget* owner)
    : CExtendedDialog(RegisteredChannelColorsTemplate(), owner), m_editor(colors) {}

CChannelColorsDialog::~CChannelColorsDialog() = default;

bool CChannelColorsDialog::OnInitDialog() {
    CExtendedDialog::OnInitDialog();
    // The button count, the current colour and the button states below all come from the editor.
    // If it cannot start, the dialog ends with -1 before any of them is asked for.
    if (!m_editor.Initialise()) {
        EndDialog(-1);
        return false;
    }
    for (std::size_t i = 0; i < kColorEditIds.size(); ++i) {
        const double maximum = kFieldRanges[i].maximum;
        // The binding works on the elements of m_values themselves: ShowCurrentColor writes the
        // array and then calls RefreshBinding, and the edit handlers look for changes in it after
        // the base class has run.
        if (!BindLongControl(&m_values[i], kColorEditIds[i], 0, kColorSpinIds[i], 1.0, 1.0, 0.0,
                             maximum, 1.0, 1.0)) {
            EndDialog(-1);
            return false;
        }
    }
    for (std::int32_t i = 0; i < kChannelColorButtons; ++i) {
        auto* button = qobject_cast<platform::OwnerDrawButton*>(
            platform::findControl(this, int(kFirstColorButton) + i));
        if (!button)
            continue;
        // The index is captured by value because the painter runs long after this loop has ended;
        // `this` gives it the editor's state at the time of painting.
        button->setPainter([this, i](platform::OwnerDrawButton& control,
                                     const platform::OwnerDrawButton::DrawItem& item) {
            PaintColorButton(i, control, *item.painter, item.rect, item.focused);
        });
    }
    // These three are plain static controls with no drawing of their own for a colour, so
    // eventFilter catches their paint events and draws them from here.
    for (unsigned id : {kColorField, kLuminosityBar, kColorSample}) {
        if (QWidget* control = platform::findControl(this, int(id)))
            control->installEventFilter(this);
    }
    ShowCurrentColor();
    RedrawColorButtons();
    UpdateButtonStates();
    return true;
}

bool CChannelColorsDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    if (notification == BN_CLICKED && IsColorButton(id)) {
        // The id's distance from the first button is the colour's index: 9220 selects colour 5.
        // Selecting can change the current colour, so the fields and previews are refreshed as
        // well as the buttons.
        m_editor.SelectButton(std::int32_t(id - kFirstColorButton));
        ShowCurrentColor();
        RedrawColorButtons();
        UpdateButtonStates();
        return true;
    }
    if (notification == BN_CLICKED && (id == kAddColorButton || id == kRemoveColorButton)) {
        if (id == kAddColorButton)
            m_editor.Add();
        else
            m_editor.Remove();
        // Adding or removing changes how many buttons carry a colour, and with it whether another
        // Add or Remove is possible, so both refreshes are needed.
        RedrawColorButtons();
        UpdateButtonStates();
        return true;
    }
    return CExtendedDialog::OnCommand(id, notification, control);
}

bool CChannelColorsDialog::routeCommand(unsigned id, int notification, QWidget* control) {
    // The copy must be taken before the base class runs, since that call may move the typed text
    // into m_values. Comparing the two afterwards tells an accepted edit from a refused or
    // unchanged one.
    const auto before = m_values;
    const bool handled = CExtendedDialog::routeCommand(id, notification, control);
    if (notification == EN_KILLFOCUS)
        TakeEditedValue(id, before);
    return handled;
}

void CChannelColorsDialog::OnBoundVScroll(QWidget* control) {
    const auto before = m_values;
    CExtendedDialog::OnBoundVScroll(control);
    TakeEditedValue(unsigned(platform::controlId(control)), before);
}

void CChannelColorsDialog::OnBoundHScroll(QWidget* control) {
    const auto before = m_values;
    CExtendedDialog::OnBoundHScroll(control);
    TakeEditedValue(unsigned(platform::controlId(control)), before);
}

void CChannelColorsDialog::TakeEditedValue(unsigned controlId,
                                           const std::array<std::int32_t, 6>& before) {
    // The array's size stands for "not one of ours", so a focus loss in some other control falls
    // out at the check below. The edit field and its spin control lead to the same index.
    std::size_t field = kColorEditIds.size();
    for (std::size_t i = 0; i < kColorEditIds.size(); ++i) {
        if (kColorEditIds[i] == controlId || kColorSpinIds[i] == controlId)
            field = i;
    }
    // A refused entry leaves the colour alone: the conversions would round it.
    if (field == kColorEditIds.size() || m_values[field] == before[field])
        return;
    // Hue, Saturation and Luminosity come first in Value, so this comparison chooses the model.
    // Only the edited model's three values are passed on; the other three are stale at this point,
    // and ShowCurrentColor replaces them from the editor.
    if (field <= Luminosity)
        m_editor.SetHsl({m_values[Hue], m_values[Saturation], m_values[Luminosity]});
    else
        m_editor.SetColor(FromRgb(m_values[Red], m_values[Green], m_values[Blue]));
    ShowCurrentColor();
}

void CChannelColorsDialog::ShowCurrentColor() {
    const HslColor& hsl = m_editor.Hsl();
    const ColorRef color = m_editor.Color();
    // Filled in the order of Value, and before the loop below, because RefreshBinding shows what
    // the array holds. The colour is split with red lowest: 0x00FFFF becomes 255, 255, 0.
    m_values = {hsl.hue,
                hsl.saturation,
                hsl.luminosity,
                std::int32_t(color & 0xFF),
                std::int32_t((color >> 8) & 0xFF),
                std::int32_t((color >> 16) & 0xFF)};
    for (unsigned id : kColorEditIds)
        RefreshBinding(id);
    for (unsigned id : {kColorField, kLuminosityBar, kColorSample}) {
        if (QWidget* control = platform::findControl(this, int(id)))
            control->update();
    }
    update(LuminosityStrip());
}

void CChannelColorsDialog::UpdateButtonStates() {
    EnableItem(kAddColorButton, m_editor.CanAdd());
    EnableItem(kRemoveColorButton, m_editor.CanRemove());
}

void CChannelColorsDialog::RedrawColorButtons() {
    const std::int32_t shown = m_editor.ButtonCount();
    // Goes over all the button places and not just the ones in use, so that a button whose colour
    // has been removed is disabled and repainted empty.
    for (std::int32_t i = 0; i < kChannelColorButtons; ++i) {
        if (QWidget* button = platform::findControl(this, int(kFirstColorButton) + i)) {
            button->setEnabled(i < shown);
            button->update();
        }
    }
}

// A colour button from the outside in: a black frame while it has the focus, two 3-D frames
// (sunken for the selected colour), three frames in the face colour, a black frame, the colour.
void CChannelColorsDialog::PaintColorButton(std::int32_t button, platform::OwnerDrawButton&,
                                            QPainter& painter, const QRect& rect, bool focused) {
    using namespace platform;
    const QColor face = GetSysColor(SysColor::BtnFace);
    QRect r = rect;
    FillRectColor(painter, r, face);
    if (focused)
        FrameRectColor(painter, r, Qt::black);
    // The outermost pixel is given up with or without the focus, so the inner frames do not shift
    // when the focus moves. In all 1 + 2 + 3 + 1 = 7 pixels go on each side: a button of 28 by 24
    // shows its colour in 14 by 10.
    r.adjust(1, 1, -1, -1);
    const bool selected = button == m_editor.Selected();
    for (int i = 0; i < 2; ++i) {
        Draw3dRect(painter, r, selected);
        r.adjust(1, 1, -1, -1);
    }
    for (int i = 0; i < 3; ++i) {
        FrameRectColor(painter, r, face);
        r.adjust(1, 1, -1, -1);
    }
    // A place without a colour stops here as a blank raised button, and ButtonColor is not asked
    // for an index past the list.
    if (button >= m_editor.ButtonCount())
        return;
    FrameRectColor(painter, r, Qt::black);
    r.adjust(1, 1, -1, -1);
    FillRectColor(painter, r, ToQColor(m_editor.ButtonColor(button)));
}

void CChannelColorsDialog::PaintColorField(QWidget& field) {
    // The image does not depend on the current colour, so it is computed at the first paint and
    // afterwards only scaled to the control.
    if (m_fieldImage.isNull())
        m_fieldImage = MakeColorField();
    QPainter painter(&field);
    const QRect outer = field.rect();
    platform::DrawEdge(painter, outer, platform::Edge::Sunken);
    const QRect inner = outer.adjusted(2, 2, -2, -2);
    painter.drawImage(inner, m_fieldImage);
    if (m_drag == Drag::Luminosity)
        return;
    // A cross of four black bars around the current hue and saturation, leaving its centre.
    const HslColor& hsl = m_editor.Hsl();
    // Scales the hue to the control's width. The divisor is one more than the largest hue, so the
    // result stays left of the inner rectangle's end.
    const int x = inner.left() + hsl.hue * inner.width() / kFieldWidth;
    const int y = inner.bottom() - hsl.saturation * inner.height() / kFieldHeight;
    const QColor black(Qt::black);
    // Each bar is 7 long and 3 thick and starts 4 pixels from the centre: the upper one covers y -
    // 10 to y - 4, the lower one y + 4 to y + 10. The colour being picked stays visible between
    // them.
    platform::FillRectColor(painter, QRect(x - 1, y - 10, 3, 7), black);
    platform::FillRectColor(painter, QRect(x - 1, y + 4, 3, 7), black);
    platform::FillRectColor(painter, QRect(x - 10, y - 1, 7, 3), black);
    platform::FillRectColor(painter, QRect(x + 4, y - 1, 7, 3), black);
}

void CChannelColorsDialog::PaintLuminosityBar(QWidget& bar) {
    const HslColor& hsl = m_editor.Hsl();
    // One pixel wide and stretched over the bar. It is rebuilt at every paint because each level
    // depends on the current hue and saturation; the brightest level is at the top.
    QImage levels(1, kLevels, QImage::Format_RGB32);
    for (int row = 0; row < kLevels; ++row)
        levels.setPixelColor(0, row,
                             ToQColor(ColorFromHsl({hsl.hue, hsl.saturation, kLevels - 1 - row})));
    QPainter painter(&bar);
    painter.drawImage(bar.rect(), levels);
}

void CChannelColorsDialog::PaintSample(QWidget& sample) {
    QPainter painter(&sample);
    const QRect outer = sample.rect();
    platform::DrawEdge(painter, outer, platform::Edge::Sunken);
    platform::FillRectColor(painter, outer.adjusted(2, 2, -2, -2), ToQColor(m_editor.Color()));
}

bool CChannelColorsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        auto* control = qobject_cast<QWidget*>(watched);
        const int id = control ? platform::controlId(control) : 0;
        if (id == int(kColorField)) {
            PaintColorField(*control);
            // Returning true keeps the event from the control, whose own painting would otherwise
            // follow and cover this drawing.
            return true;
        }
        if (id == int(kLuminosityBar)) {
            PaintLuminosityBar(*control);
            return true;
        }
        if (id == int(kColorSample)) {
            PaintSample(*control);
            return true;
        }
    }
    return CExtendedDialog::eventFilter(watched, event);
}

// The triangle of the luminosity bar lives in the strip of the bar's width to its right; it is
// the dialog's own drawing.
QRect CChannelColorsDialog::LuminosityStrip() const {
    const QRect bar = GetItemRect(kLuminosityBar);
    // Moving by the full width makes the strip start on the first pixel after the bar: a bar over
    // x 100 to 115 has its strip over 116 to 131.
    return bar.translated(bar.width(), 0);
}

void CChannelColorsDialog::paintEvent(QPaintEvent* event) {
    CExtendedDialog::paintEvent(event);
    const QRect bar = GetItemRect(kLuminosityBar);
    if (bar.isEmpty())
        return;
    const QRect strip = LuminosityStrip();
    // Luminosity 0 puts the tip on the bar's last row, and higher values move it up. With a bar
    // 172 high, half of kLevels lifts it by 86 pixels.
    const int y = bar.top() + bar.height() - 1 - m_editor.Hsl().luminosity * bar.height() / kLevels;
    const int half = kTriangleHeight / 2;
    const QPoint corners[] = {
        {strip.left() + 1, y}, {strip.right(), y - half}, {strip.right(), y + half}};
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawPolygon(corners, 3);
}

void CChannelColorsDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return CExtendedDialog::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    if (GetItemRect(kColorField).contains(at))
        m_drag = Drag::Field;
    else if (LuminosityStrip().contains(at))
        m_drag = Drag::Luminosity;
    else
        return CExtendedDialog::mousePressEvent(event);
    // With the mouse grabbed, moves and the release still arrive here when the pointer leaves the
    // field, the strip or the window. mouseReleaseEvent gives it back.
    grabMouse();
    DragTo(at);
}

void CChannelColorsDialog::mouseMoveEvent(QMouseEvent* event) {
    if (m_drag == Drag::None)
        return CExtendedDialog::mouseMoveEvent(event);
    DragTo(event->position().toPoint());
}

void CChannelColorsDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (m_drag == Drag::None)
        return CExtendedDialog::mouseReleaseEvent(event);
    // The last position is taken while m_drag still names the target, since DragTo picks the
    // component by it. The refresh after the reset lets the field paint its cross again, which
    // PaintColorField leaves out during a luminosity drag.
    DragTo(event->position().toPoint());
    m_drag = Drag::None;
    releaseMouse();
    ShowCurrentColor();
}

void CChannelColorsDialog::DragTo(const QPoint& position) {
    // Starts from the current colour, so the components this drag does not touch are kept. LevelAt
    // receives top plus height, one past the last row; QRect::bottom() would be one less.
    HslColor hsl = m_editor.Hsl();
    if (m_drag == Drag::Field) {
        const QRect field = GetItemRect(kColorField);
        hsl.hue = CChannelColorEditor::HueAt(position.x(), field.left(), field.width());
        hsl.saturation = CChannelColorEditor::LevelAt(position.y(), field.top() + field.height(),
                                                      field.height());
    } else if (m_drag == Drag::Luminosity) {
        const QRect bar = GetItemRect(kLuminosityBar);
        hsl.luminosity =
            CChannelColorEditor::LevelAt(position.y(), bar.top() + bar.height(), bar.height());
    }
    m_editor.SetHsl(hsl);
    ShowCurrentColor();
    update(LuminosityStrip());
}

} // namespace ostra
