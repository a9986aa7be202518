// The "Camera" window.
#include <data-server/image-operations/camera/ui/camera_dialog_window.h>

#include <data-server/core/error_report.h>
#include <data-server/image-operations/camera/camera_dialog_controls.h>
#include <data-server/image-operations/camera/frame_grabber.h>
#include <data-server/image-operations/camera/ui/camera_config_dialog.h>
#include <data-server/image-operations/camera/ui/camera_setup_dialog.h>
#include <data-server/ui/binding_host.h>
#include <data-server/ui/window_position.h>

#include <platform/ui/button_painters.h>
#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/owner_draw_button.h>
#include <platform/ui/ui_resources.h>

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <initializer_list>
#include <utility>

namespace ostra {

namespace {

namespace C = CameraControl;
namespace R = CameraRow;

constexpr ErrorCodeWord kCameraDialogWindowCannotInitialize =
    0x0400701F; // "Unable to initialize the dialog box."

QRect ToQRect(const LayoutRect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// The right and bottom edges are exclusive, so they are computed from the size. A rectangle at x
// 10 with width 20 gives right 30, where QRect::right() would give 29.
LayoutRect ToLayoutRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The template's value rows, each with its label text, in the order the description lists them.
struct DescribedRow {
    CameraValueRow row;
    const char* label;
};
constexpr DescribedRow kDescribedRows[] = {
    {R::kExposure, "Exposure Time :"},     {R::kInputGain, "Input Gain :"},
    {R::kSimStep, "SIM Step :"},           {R::kSimOffset, "SIM Offset :"},
    {R::kSimLinearity, "SIM Linearity :"}, {R::kBrightness, "Brightness :"},
    {R::kContrast, "Contrast :"},          {R::kHue, "Hue :"},
    {R::kSaturation, "Saturation :"},      {R::kRedBrightness, "R-Brightness :"},
    {R::kRedContrast, "R-Contrast :"},     {R::kGreenBrightness, "G-Brightness :"},
    {R::kGreenContrast, "G-Contrast :"},   {R::kBlueBrightness, "B-Brightness :"},
    {R::kBlueContrast, "B-Contrast :"},    {R::kMinLevel, "Minimum Level :"},
    {R::kMaxLevel, "Maximum Level :"},
};

// Builds the template from top to bottom, with y as the running top of the next row. These
// positions are a starting layout: ApplyLayout later moves, shows and hides the controls to suit
// the grabber.
void RegisterCameraTemplate() {
    using namespace platform;
    constexpr std::uint32_t hidden = WS_CHILD;
    constexpr std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    constexpr std::uint32_t tab = visible | WS_TABSTOP;
    DialogTemplate t;
    t.title = "Camera";
    t.faceName = "Helv";
    t.pointSize = 8;
    // The labels' column is wide enough for the longest label ("Maximum Level :") in the fonts
    // Linux offers for "Helv"; every control right of it lies kShift further right than the
    // description's grid.
    constexpr int kShift = 18;
    t.cx = 282 + kShift;
    // An id of 0 becomes -1, and OnInitDialog leaves items without a positive id out of the
    // description.
    auto add = [&](const char* cls, const char* title, unsigned id, int x, int y, int cx, int cy,
                   std::uint32_t style) {
        t.items.push_back({cls, title, id == 0 ? -1 : int(id), x, y, cx, cy, style, 0, {}});
    };
    constexpr int pitch = 13;
    // The slider's right end is fixed at 154 + kShift and its width follows from its left edge:
    // from 80 it is 92 wide, from 100 it is 72. A row whose slider id is 0 gets none. The label is
    // 8 high beside a 12 high edit, so it sits 2 lower to be centred.
    const auto valueRow = [&](const CameraValueRow& row, const char* label, int y, int labelWidth,
                              int sliderLeft) {
        add(kStaticClass, label, row.label, 8, y + 2, labelWidth, 8, visible);
        if (row.slider != 0)
            add(kTrackbarClass, "", row.slider, sliderLeft, y, 154 + kShift - sliderLeft, 12, tab);
        add(kEditClass, "", row.edit, 156 + kShift, y, 36, 12, tab);
        add(kUpDownClass, "", row.spin, 192 + kShift, y, 10, 12, visible);
    };
    // Layout placeholders first, so that the panels lie under everything.
    add(kStaticClass, "", C::kGroupBox, 4, 4, 206 + kShift, 0, hidden); // height set below
    add(kStaticClass, "", C::kTopPlaceholder, 214 + kShift, 4, 64, 18, hidden);
    int y = 8;
    add(kStaticClass, "Mode :", C::kModeLabel, 8, y + 2, 40, 8, visible);
    // The first radio button alone carries WS_GROUP and WS_TABSTOP. The two after it belong to its
    // group, so the three exclude one another and are one stop for the Tab key.
    add(kButtonClass, "Normal", C::kModeNormal, 50, y, 50, 12, tab | WS_GROUP | BS_AUTORADIOBUTTON);
    add(kButtonClass, "SIM", C::kModeSim, 102, y, 36, 12, visible | BS_AUTORADIOBUTTON);
    add(kButtonClass, "SIM Intensity", C::kModeSimIntensity, 140, y, 80, 12,
        visible | BS_AUTORADIOBUTTON);
    y += pitch;
    for (const DescribedRow& r : kDescribedRows) {
        // The gain row holds "Auto" between its label and a shorter slider.
        const bool gain = r.row.edit == R::kInputGain.edit;
        valueRow(r.row, r.label, y, gain ? 50 : 54 + kShift, gain ? 100 : 62 + kShift);
        if (gain)
            add(kButtonClass, "Auto", C::kAutoInputGain, 58, y, 40, 12,
                tab | WS_GROUP | BS_AUTOCHECKBOX);
        y += pitch;
    }
    add(kStaticClass, "Frame Size :", C::kFrameSizeLabel, 8, y + 2, 50 + kShift, 8, visible);
    // Paired by index with kFrameSizePresets, so the two must keep the same order, and the presets
    // must not outnumber these six captions.
    const char* captions[] = {"1024 x 1024", "512 x 512", "256 x 256",
                              "1280 x 1024", "640 x 512", "320 x 256"};
    // Fills two columns of three, going down the left one first. Index 4, "640 x 512", falls in
    // the right column at x 126 and one pitch (13) below the first row.
    for (std::size_t i = 0; i < kFrameSizePresets.size(); ++i)
        add(kButtonClass, captions[i], kFrameSizePresets[i], (i < 3 ? 62 : 108) + kShift,
            y + pitch * int(i % 3), 44, 12, tab);
    // X and Y stand to the right of the first two preset rows, so they share the presets' y and do
    // not advance it.
    for (int side = 0; side < 2; ++side) {
        const CameraValueRow& row = side == 0 ? R::kSizeX : R::kSizeY;
        const int top = y + side * pitch;
        add(kStaticClass, side == 0 ? "X :" : "Y :", row.label, 158 + kShift, top + 2, 12, 8,
            visible);
        add(kEditClass, "", row.edit, 170 + kShift, top, 26, 12, tab);
        add(kUpDownClass, "", row.spin, 196 + kShift, top, 8, 12, visible);
    }
    y += 3 * pitch;
    valueRow(R::kBinning, "Binning factor :", y, 54 + kShift, 62 + kShift);
    y += pitch;
    add(kStaticClass, "Offset :", C::kOffsetLabel, 8, y + 2, 50 + kShift, 8, visible);
    // The preview stays hidden for good: its rectangle marks where paintEvent draws and where the
    // mouse can drag.
    add(kButtonClass, "", C::kPreview, 62 + kShift, y, 92, 50, hidden | BS_OWNERDRAW);
    for (int side = 0; side < 2; ++side) {
        const CameraValueRow& row = side == 0 ? R::kOffsetX : R::kOffsetY;
        const int top = y + 6 + side * 26;
        add(kStaticClass, side == 0 ? "X :" : "Y :", row.label, 158 + kShift, top + 2, 12, 8,
            visible);
        // The offset sliders start hidden and disabled, but they exist so that the layout can
        // place them and the bindings can name them.
        add(kTrackbarClass, "", row.slider, 158 + kShift, top, 10, 12, hidden | WS_DISABLED);
        add(kEditClass, "", row.edit, 170 + kShift, top, 26, 12, tab);
        add(kUpDownClass, "", row.spin, 196 + kShift, top, 8, 12, visible);
    }
    y += 54;
    // The group box's height is known only now. It is patched through index 0, so the box must
    // remain the first item added. It starts at 4, so a height of y - 4 makes it end at y.
    t.items[0].cy = y - 4;
    t.cy = y + 4;

    add(kButtonClass, "Setup", C::kSetup, 216 + kShift, 6, 30, 14, tab);
    add(kButtonClass, "Config", C::kConfig, 246 + kShift, 6, 30, 14, tab);
    add(kButtonClass, "&Close", C::kClose, 214 + kShift, 26, 64, 14, tab | BS_DEFPUSHBUTTON);
    const std::pair<unsigned, const char*> grab[] = {{C::kNew, "New"},
                                                     {C::kSingle, "Single"},
                                                     {C::kStop, "Stop"},
                                                     {C::kContinuous, "Cont."},
                                                     {C::kExposeDark, "Exp.\n&Dark"},
                                                     {C::kExposeWhite, "Exp\n&White"}};
    int top = 40;
    for (const auto& [id, text] : grab) {
        // The two exposure buttons start hidden and disabled but still take their 14 units in the
        // column, which runs from 40 for "New" to 110 for the last.
        const bool shown = id != C::kExposeDark && id != C::kExposeWhite;
        add(kButtonClass, text, id, 214 + kShift, top, 64, 14,
            (shown ? tab : hidden | WS_DISABLED) | BS_OWNERDRAW);
        top += 14;
    }
    registerDialogTemplate(kCameraDialogTemplate, std::move(t));
}

// The grab buttons' pictures, 24 x 16: a camera, a stop square, a new page, a film strip.
QImage GrabPicture(int bitmapId) {
    QImage image(24, 16, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be cleared before drawing. An id without a
    // case below gives a fully transparent picture.
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Keeps the one-pixel outlines sharp at this small size.
    p.setRenderHint(QPainter::Antialiasing, false);
    switch (bitmapId) {
    case kSingleBitmap:
        p.setPen(Qt::black);
        p.setBrush(QColor(64, 64, 64));
        p.drawRect(3, 4, 17, 10);
        p.drawRect(7, 2, 6, 2);
        p.setBrush(QColor(160, 200, 255));
        p.drawEllipse(8, 6, 7, 7);
        break;
    case kStopBitmap:
        p.setPen(Qt::black);
        p.setBrush(QColor(200, 0, 0));
        p.drawRect(6, 2, 11, 11);
        break;
    case kNewBitmap:
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawPolygon(
            QPolygon({QPoint(6, 1), QPoint(14, 1), QPoint(18, 5), QPoint(18, 14), QPoint(6, 14)}));
        p.drawLine(14, 1, 14, 5);
        p.drawLine(14, 5, 18, 5);
        break;
    case kContinuousBitmap:
        p.setPen(Qt::black);
        p.setBrush(QColor(64, 64, 64));
        p.drawRect(2, 2, 19, 11);
        p.setBrush(QColor(160, 200, 255));
        p.drawRect(5, 4, 6, 7);
        p.drawRect(13, 4, 6, 7);
        break;
    default:
        break;
    }
    return image;
}

// Used twice, to register the pictures and to install the painters, so a button added here gets
// both.
constexpr std::pair<unsigned, int> kBitmapButtons[] = {{C::kSingle, kSingleBitmap},
                                                       {C::kStop, kStopBitmap},
                                                       {C::kNew, kNewBitmap},
                                                       {C::kContinuous, kContinuousBitmap}};

} // namespace

void RegisterCameraDialogResources() {
    static bool done = false;
    // The exchange tests and sets the flag in one step; every window constructed after the first
    // returns here.
    if (std::exchange(done, true))
        return;
    RegisterCameraTemplate();
    for (const auto& [id, bitmap] : kBitmapButtons)
        platform::registerBitmapResource(bitmap, GrabPicture(bitmap));
}

// What the model shows through the window.
class CCameraDialogWindow::Controls final : public ICameraDialogControls {
public:
    explicit Controls(CCameraDialogWindow& window) : m_w(window) {}
    void RefreshBinding(unsigned id) override { (void)m_w.RefreshBinding(id); }
    void SetBindingRange(unsigned id, double lo, double hi) override {
        (void)m_w.SetBindingRange(id, lo, hi);
    }
    void SetItemText(unsigned id, const std::string& text) override {
        (void)m_w.SetItemText(id, text.c_str());
    }
    void SetCheck(unsigned id, bool on) override { (void)m_w.SetCheck(id, on ? 1 : 0); }
    void EnableItem(unsigned id, bool on) override { (void)m_w.EnableItem(id, on); }
    // Asks for a repaint of the preview area and draws nothing itself; paintEvent fetches the
    // region from the model when the repaint comes.
    void RedrawPreview() override { m_w.update(ToQRect(m_w.PreviewRect())); }
    void LayoutForGrabber() override { m_w.ApplyLayout(); }

private:
    CCameraDialogWindow& m_w;
};

// The exposure slider and spin move by the driver's steps.
class CCameraDialogWindow::Mapping final : public PositionMapping {
public:
    // Holds a reference to the model, so the control manager must stop using this mapping before
    // the model is destroyed.
    explicit Mapping(const CCameraDialog& model) : m_model(model) {}
    // Only the exposure controls are converted; for the others the position is the value. This and
    // ValueToPosition must choose by the same test, or a control would jump when its value is
    // written back.
    double PositionToValue(unsigned id, double position) const override {
        return CCameraDialog::IsExposureControl(id) ? m_model.ExposurePositionToValue(position)
                                                    : position;
    }
    double ValueToPosition(unsigned id, double value) const override {
        return CCameraDialog::IsExposureControl(id) ? m_model.ExposureValueToPosition(value)
                                                    : value;
    }

private:
    const CCameraDialog& m_model;
};

// As the resources are registered inside the base initialiser, the template exists before the base
// constructor is given its id. The mapping dereferences m_model, so the model has to be
// initialised before it.
CCameraDialogWindow::CCameraDialogWindow(ICameraGrabCommands* commands, bool offlineInstrument,
                                         QWidget* owner)
    : CExtendedDialog((RegisterCameraDialogResources(), kCameraDialogTemplate), owner),
      m_model(std::make_unique<CCameraDialog>(commands, offlineInstrument)),
      m_controls(std::make_unique<Controls>(*this)),
      m_mapping(std::make_unique<Mapping>(*m_model)) {
    // The model, the mapping and the change handler are connected here, ahead of OnInitDialog,
    // where the controls are bound to the model's variables.
    m_model->SetControls(m_controls.get());
    controlManager().setPositionMapping(m_mapping.get());
    controlManager().SetBindingChangedHandler(
        [this](unsigned id) { m_model->OnBindingChanged(id); });
}

// The order counts: Shutdown still needs the model. The handler and the mapping are then cleared
// so that the control manager cannot reach a model that is gone, and the model loses its controls
// before it is destroyed, so its last work cannot touch the window.
CCameraDialogWindow::~CCameraDialogWindow() {
    Shutdown();
    controlManager().SetBindingChangedHandler({});
    controlManager().setPositionMapping(nullptr);
    m_model->SetControls(nullptr);
    m_model.reset(); // writes the profile values and lets the drivers go
}

bool CCameraDialogWindow::Open() {
    if (!CreateModeless())
        return false;
    show();
    raise();
    activateWindow();
    return true;
}

// May be called before the destructor, which calls it again; the flag makes the second call do
// nothing. Once set, the flag also blocks new preview drags and keeps closeEvent from calling
// m_closed.
void CCameraDialogWindow::Shutdown() {
    if (std::exchange(m_shutDown, true))
        return;
    // A mouse grab left in place would keep sending all mouse input to this window, so it is
    // released before the drag ends.
    if (m_capturing)
        releaseMouse();
    m_capturing = false;
    m_model->EndPreviewDrag();
    m_model->DetachCommands();
    SaveWindowPosition(this, kCameraProfileSection);
}

LayoutRect CCameraDialogWindow::PreviewRect() const {
    return ToLayoutRect(GetItemRect(C::kPreview));
}

// An id that the template does not hold gives an empty rectangle.
LayoutRect CCameraDialogWindow::DescribedRect(unsigned id) const {
    const auto it = m_description.find(id);
    return it == m_description.end() ? LayoutRect{} : it->second;
}

// Sets the window up in a fixed order: record the template's geometry, load the profile, create
// and select the driver, bind the controls, then fit ranges and layout to the grabber. The
// settings are sent to the grabber after its ranges are known, and the window position is restored
// last, when the height is settled.
bool CCameraDialogWindow::OnInitDialog() {
    if (!CExtendedDialog::OnInitDialog())
        return false;
    // Records where each control stood before any layout moved it. ApplyLayout works from this
    // record and not from current positions, so repeated layouts do not add up.
    if (const auto t = platform::LoadDialogTemplateCopy(kCameraDialogTemplate))
        for (const platform::DialogItem& item : t->items)
            if (item.id > 0)
                m_description[unsigned(item.id)] = ToLayoutRect(GetItemRect(unsigned(item.id)));
    m_describedHeight = height();
    CCameraDialog& m = *m_model;
    m.LoadProfile();
    // With no drivers the bindings are skipped too, and the window reports that it cannot start.
    bool ok = m.CreateDrivers();
    if (ok) {
        (void)m.SelectDriver();
        for (const CameraBinding& b : m.Bindings()) {
            // After the first binding that fails, the test on ok skips the rest. A binding with a
            // double variable is bound as double, any other through its long variable.
            ok = ok &&
                 (b.doubleVariable != nullptr
                      ? BindDoubleControl(b.doubleVariable, b.edit, b.slider, b.spin, b.resolution,
                                          b.factor, b.minimum, b.maximum, b.smallStep, b.largeStep)
                      : BindLongControl(b.longVariable, b.edit, b.slider, b.spin, b.resolution,
                                        b.factor, b.minimum, b.maximum, b.smallStep, b.largeStep));
        }
    }
    if (!ok) {
        (void)ReportError(kCameraDialogWindowCannotInitialize);
        return false;
    }
    (void)SetCheck(C::kAutoInputGain, m.Settings().AutoInputGain != 0 ? 1 : 0);
    // A button's distance from kModeNormal is the SimMode it stands for, so SimMode 0 checks
    // "Normal". The three ids must keep that spacing.
    for (unsigned id : {C::kModeNormal, C::kModeSim, C::kModeSimIntensity})
        (void)SetCheck(id, int(id - C::kModeNormal) == m.Settings().SimMode ? 1 : 0);
    ShowButtonBitmaps();
    (void)m.SyncRangesFromGrabber(m.CurrentGrabber());
    ApplyLayout();
    (void)m.ApplySettingsToGrabber(m.CurrentGrabber());
    (void)RestoreWindowPosition(this, kCameraProfileSection);
    return true;
}

// Gives the four picture buttons their painters; a control that is missing or of another class is
// skipped. The exposure buttons are not in the table and keep their text.
void CCameraDialogWindow::ShowButtonBitmaps() {
    for (const auto& [id, bitmap] : kBitmapButtons) {
        auto* button =
            qobject_cast<platform::OwnerDrawButton*>(platform::findControl(this, int(id)));
        if (button == nullptr)
            continue;
        // The painter runs long after this loop has ended, so it captures the bitmap id by value.
        button->setPainter([bitmap = bitmap](platform::OwnerDrawButton& self,
                                             const platform::OwnerDrawButton::DrawItem& item) {
            (void)platform::DrawButtonFace(&self, item.painter, item.rect, "", std::nullopt,
                                           nullptr, bitmap, 0, item.focused, item.pressed,
                                           platform::kButtonBorderEdge);
        });
    }
}

// Fits the window to the current grabber and to the automatic gain setting. With no grabber, or no
// layout for it, everything stays as it was.
void CCameraDialogWindow::ApplyLayout() {
    CFrameGrabber* g = m_model->CurrentGrabber();
    if (g == nullptr)
        return;
    const std::optional<CameraLayout> layout = LayoutForGrabber(
        GrabberCapabilities::Of(*g), m_model->Settings().AutoInputGain != 0, m_description);
    if (!layout)
        return;
    // The moves are collected and carried out together at EndDeferPositions, so every return has
    // to come before this line.
    BeginDeferPositions();
    // The preview, the group box and the top placeholder are moved like the others but never
    // shown. Their rectangles still matter: PreviewRect reads the preview's to draw and to follow
    // the mouse.
    for (const auto& [id, place] : layout->controls) {
        (void)MoveItem(id, ToQRect(place.rect));
        (void)ShowItem(id, place.visible && id != C::kPreview && id != C::kGroupBox &&
                               id != C::kTopPlaceholder);
        (void)EnableItem(id, place.enabled);
    }
    EndDeferPositions();
    // The change is added to the height recorded at the start, not to the present one. With 400
    // recorded and a change of -30 the window is 370 high however often this runs.
    resize(width(), m_describedHeight + layout->windowHeightChange);
    update();
}

// Clicks that open a dialog or close the window are handled here; other clicks go to the model
// along with the control's check state. Notifications that are not clicks go to the base class.
bool CCameraDialogWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    if (notification != BN_CLICKED)
        return CExtendedDialog::OnCommand(id, notification, control);
    switch (id) {
    case C::kSetup:
        RunSetup();
        return true;
    case C::kConfig:
        RunConfig();
        return true;
    // Both ids go through close(), so closeEvent decides how the window ends, as it does for the
    // title bar's close button.
    case kIdOk:
    case kIdCancel:
        close();
        return true;
    default:
        break;
    }
    return m_model->OnCommand(id, GetCheck(id) != 0);
}

// The setup dialog edits copies of the three names, so cancelling it leaves the model as it was.
void CCameraDialogWindow::RunSetup() {
    CCameraDialog& m = *m_model;
    CameraSetupNames names;
    if (!names.grabber.Assign(m.FrameGrabberName().View()) ||
        !names.camera.Assign(m.CameraName().View()) ||
        !names.channel.Assign(m.ChannelName().View()))
        return;
    CCameraSetupDialog setup(m, this);
    if (!setup.Run(names))
        return;
    if (!m.FrameGrabberName().Assign(names.grabber.View()) ||
        !m.CameraName().Assign(names.camera.View()) ||
        !m.ChannelName().Assign(names.channel.View()))
        return;
    // Runs after all three names are in place, so the model is not reconfigured on a mixture of
    // old and new ones.
    m.Reconfigure();
    update();
}

void CCameraDialogWindow::RunConfig() {
    CCameraDialog& m = *m_model;
    // The dialog gets a copy, and the live settings change only when Run returns true. On any
    // other way out the grabber is not reconfigured.
    CCameraConfiguration copy;
    if (!copy.CopyFrom(m.Settings()))
        return;
    copy.SimMode = m.Settings().SimMode;
    CCameraConfigDialog config(this);
    if (!config.Run(copy))
        return;
    if (!m.Settings().CopyFrom(copy))
        return;
    m.Reconfigure();
    update();
}

void CCameraDialogWindow::paintEvent(QPaintEvent* event) {
    CExtendedDialog::paintEvent(event);
    const LayoutRect r = PreviewRect();
    // The frame takes one pixel on each side, so a size of 2 or less leaves no inside to draw.
    // This also covers an empty preview rectangle.
    if (r.Width() <= 2 || r.Height() <= 2)
        return;
    // Drawn off screen and copied in one go, so the frame, the background and the region do not
    // flicker one after another during a drag.
    QPixmap picture(r.Width(), r.Height());
    {
        // The inner block ends this painter before the pixmap is drawn to the screen; a pixmap
        // should not be read while a painter is still active on it.
        QPainter p(&picture);
        p.fillRect(0, 0, r.Width(), r.Height(), Qt::black);
        p.fillRect(1, 1, r.Width() - 2, r.Height() - 2, palette().button());
        if (const std::optional<LayoutRect> region = m_model->PreviewRegion(r)) {
            p.setPen(QColor(255, 0, 0));
            p.setBrush(Qt::NoBrush);
            // The region comes in window coordinates while the pixmap starts at the preview's
            // corner. With the preview at left 100, a region at left 110 is drawn at 10.
            const QRect frame = ToQRect(*region).translated(-r.left, -r.top);
            // With a one-pixel pen drawRect covers one pixel more than the size given, so the size
            // is cut by one: a region 20 wide then covers exactly 20 pixels.
            p.drawRect(frame.adjusted(0, 0, -1, -1));
        }
    }
    QPainter screen(this);
    screen.drawPixmap(r.left, r.top, picture);
}

// A drag starts when the left button goes down, the window is not shut down and the model accepts
// the point. Otherwise the press goes to the base class.
void CCameraDialogWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && !m_shutDown &&
        m_model->BeginPreviewDrag(at.x(), at.y(), PreviewRect())) {
        // With the mouse grabbed, moves and the release still arrive here when the pointer leaves
        // the window. m_capturing records the grab so that it is released once, either on button
        // release or in Shutdown.
        grabMouse();
        m_capturing = true;
        event->accept();
        return;
    }
    CExtendedDialog::mousePressEvent(event);
}

void CCameraDialogWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The model answers whether the move was used for a drag; a move it does not use goes on to
    // the base class.
    if (m_model->DragPreviewTo(at.x(), at.y(), PreviewRect())) {
        event->accept();
        return;
    }
    CExtendedDialog::mouseMoveEvent(event);
}

void CCameraDialogWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_model->IsDragging()) {
        m_model->EndPreviewDrag();
        // Shutdown may already have released the mouse, in which case the flag is false and
        // nothing is released a second time.
        if (std::exchange(m_capturing, false))
            releaseMouse();
        event->accept();
        return;
    }
    CExtendedDialog::mouseReleaseEvent(event);
}

// When a close handler is set and the window is not shut down, the event is refused and the
// handler decides what becomes of the window. After Shutdown, or without a handler, the base class
// closes it as usual.
void CCameraDialogWindow::closeEvent(QCloseEvent* event) {
    if (!m_shutDown && m_closed) {
        event->ignore();
        // The session lets the window go once this handler is done.
        std::function<void()> closed = m_closed;
        // The call goes through the local copy, which stays alive even if the handler clears or
        // replaces m_closed. Nothing in the window is used afterwards.
        closed();
        return;
    }
    CExtendedDialog::closeEvent(event);
}

} // namespace ostra
