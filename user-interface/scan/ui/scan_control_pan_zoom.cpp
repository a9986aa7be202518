// The Scan Control form's zoom, rotation and offset frame: the zoom and rotation sliders with
// their buttons, the offset arrows, and the pan/zoom display that draws the scan line or field
// and takes drags.
#include <user-interface/scan/ui/scan_control.h>
#include <user-interface/scan/ui/scan_control_p.h>

#include <user-interface/scan/pan_zoom_geometry.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace kyr710 {
namespace {

using internal::Refreshing;
using internal::Silently;
using kyr7vba::IOstraRecording;
using Scancontrol = kyr7vba::IMavikScancontrol;

// Builds the zoom, rotation and offset controls and carries each user action into the recording
// object, which holds the values the widgets show. Zoom handlers write the recording, let
// DisplayZoom correct it and read it back, then have CalculatePanZoomDisplay read it again and
// redraw the probe lines; offset arrows and drags go from the write straight to the redraw.
// m_refreshing is the shared guard: while it is above zero, the sliders' valueChanged signals do
// not write to the recording. A failed automation call ends a handler inside Silently, and steps
// already done stay done.
constexpr int kPanZoomSide = 1545;
constexpr int kArrowSide = 450;
enum class Arrow { Up, Down, Left, Right, Centre };

// The picture of an offset button: a dark triangle pointing its way, a dot for the centre.
QPixmap ArrowPicture(Arrow arrow) {
    QPixmap picture(16, 16);
    // A new QPixmap has undefined content, so it is cleared before the shape is painted on it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without this the painter's default pen would add a black outline around the grey shape.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x20, 0x20, 0x20));
    switch (arrow) {
    case Arrow::Up:
        // Pixel y grows downwards, so the tip at y = 2 is the upper end.
        painter.drawPolygon(QPolygon({{8, 2}, {14, 13}, {2, 13}}));
        break;
    case Arrow::Down:
        painter.drawPolygon(QPolygon({{8, 14}, {14, 3}, {2, 3}}));
        break;
    case Arrow::Left:
        painter.drawPolygon(QPolygon({{2, 8}, {13, 2}, {13, 14}}));
        break;
    case Arrow::Right:
        painter.drawPolygon(QPolygon({{14, 8}, {3, 2}, {3, 14}}));
        break;
    case Arrow::Centre:
        painter.drawEllipse(QPoint(8, 8), 4, 4);
        break;
    }
    return picture;
}

// Compares the mode's name with the names the ScanFkt gives for its mode constants. A name that
// matches none of the four yields None, and CalculatePanZoomDisplay then reads no sample or line
// counts.
ProbeKind ProbeKindOf(ScanFkt& scanFkt, const std::string& mode) {
    if (mode == scanFkt.ModeName(scan_mode::kLine) || mode == scanFkt.ModeName(scan_mode::kZScan))
        return ProbeKind::Line;
    if (mode == scanFkt.ModeName(scan_mode::kFrame) || mode == scanFkt.ModeName(scan_mode::kStack))
        return ProbeKind::Field;
    return ProbeKind::None;
}

int Twips(double units) {
    // Rounds to the nearest whole twip with halves away from zero, so 772.5 gives 773, where a
    // plain cast would give 772.
    return static_cast<int>(std::lround(units));
}

} // namespace

// ---- layout ---------------------------------------------------------------------------------

void ScanControl::BuildZoomFrame(platform::PackFrame& frame) {
    auto* zoomLabel = new platform::Label(&frame, "Zoom");
    platform::placeTwips(*zoomLabel, 120, 320, 700, 255);
    SlZoom = new platform::PackSlider(&frame);
    // Range and steps are set before the signals are connected, so setting up the slider cannot
    // reach OnZoomChosen.
    SlZoom->setMin(kZoomMin);
    SlZoom->setMax(kZoomMax);
    SlZoom->setSmallStep(1);
    SlZoom->setResolution(0.1);
    SlZoom->setLargeStep(2);
    platform::placeTwips(*SlZoom, 900, 260, 2400, 360);
    // Scrolling just recolours the value; the write to the recording waits for valueChanged.
    connect(SlZoom, &platform::PackSlider::scrolled, this, [this] { MarkHighZoom(); });
    connect(SlZoom, &platform::PackSlider::valueChanged, this, [this] {
        MarkHighZoom();
        // DisplayZoom also moves this slider. Without the test its setValue would come back as a
        // user choice and start OnZoomChosen, and with it DisplayZoom, again from inside the
        // refresh.
        if (m_refreshing == 0)
            OnZoomChosen();
    });
    connect(AddButton(&frame, "Cmd1to1", "1", {3420, 270, 420, 330}),
            &platform::PackButton::clicked, this, [this] {
                Silently([&] {
                    // Looked up on each click instead of captured while building, so the button
                    // acts on the recording the shell state holds at that moment.
                    const Object& recording = m_forms.Functions().State().recording;
                    Put<IOstraRecording::ZoomX>(recording, 1.0);
                    Put<IOstraRecording::ZoomY>(recording, 1.0);
                    DisplayZoom();
                    // DisplayZoom moves the slider under the guard, so OnZoomChosen does not run
                    // and the redraw has to be asked for here.
                    CalculatePanZoomDisplay();
                });
            });

    LRotation = new platform::Label(&frame, "Rotation");
    platform::placeTwips(*LRotation, 120, 780, 780, 255);
    SlRotation = new platform::PackSlider(&frame);
    SlRotation->setMin(-180);
    SlRotation->setMax(180);
    SlRotation->setSmallStep(5);
    SlRotation->setResolution(1);
    SlRotation->setLargeStep(45);
    platform::placeTwips(*SlRotation, 900, 720, 2400, 360);
    connect(SlRotation, &platform::PackSlider::valueChanged, this, [this] {
        if (m_refreshing == 0)
            OnRotationChosen();
    });
    connect(AddButton(&frame, "CmdZeroRotation", "0", {3420, 730, 420, 330}),
            &platform::PackButton::clicked, this, [this] {
                Silently([&] {
                    {
                        // The guard lives for this block alone. Without it setValue would run
                        // OnRotationChosen, which would write and redraw once more before the two
                        // lines below do it.
                        const Refreshing refreshing(m_refreshing);
                        SlRotation->setValue(0);
                    }
                    Put<IOstraRecording::Rotation>(m_forms.Functions().State().recording, 0.0);
                    CalculatePanZoomDisplay();
                });
            });

    auto* offsetLabel = new platform::Label(&frame, "Offset");
    platform::placeTwips(*offsetLabel, 120, 1260, 700, 255);
    // dx and dy are directions, not distances: OnOffset multiplies them by the step it works out
    // from the recording.
    struct OffsetButton {
        const char* name;
        Arrow arrow;
        int left;
        int top;
        double dx;
        double dy;
    };
    // The buttons form a cross of touching cells, kArrowSide apart: 1050, 1500, 1950 across and
    // 1380, 1830, 2280 down. Moving one means keeping that pitch, or neighbours overlap.
    const OffsetButton buttons[] = {
        {"CmdOffsTop", Arrow::Up, 1500, 1380, 0, -1},
        {"CmdOffsDown", Arrow::Down, 1500, 2280, 0, 1},
        {"CmdOffsLeft", Arrow::Left, 1050, 1830, -1, 0},
        {"CmdOffsRight", Arrow::Right, 1950, 1830, 1, 0},
        {"CmdOffsCenter", Arrow::Centre, 1500, 1830, 0, 0},
    };
    for (const OffsetButton& b : buttons) {
        platform::PackButton* button =
            AddButton(&frame, b.name, "", {b.left, b.top, kArrowSide, kArrowSide});
        button->setPicture(ArrowPicture(b.arrow));
        const bool centre = b.arrow == Arrow::Centre;
        // Everything is captured by value because the table and b are gone by the time a click
        // arrives. The centre's zeros are not used as a direction; its flag leads to
        // OnOffsetCenter.
        connect(button, &platform::PackButton::clicked, this, [this, centre, dx = b.dx, dy = b.dy] {
            if (centre)
                OnOffsetCenter();
            else
                OnOffset(dx, dy);
        });
    }

    PanZoomFrame = new platform::PackFrame(&frame);
    PanZoomFrame->setObjectName("PanZoomFrame");
    platform::placeTwips(*PanZoomFrame, 3480, 1200, kPanZoomSide, kPanZoomSide);
    m_controls["PanZoomFrame"] = PanZoomFrame;
    // The lines are made once, hidden, and reused for every drawing. CalculatePanZoomDisplay walks
    // the same indices 0 to 3, so both loops must keep the same count.
    for (int i = 0; i < 4; ++i) {
        auto* line = new platform::Line(PanZoomFrame);
        line->setBorderColor(kProbeRed);
        line->hide();
        LineProbe.add(i, line);
    }
    // Press, move and release share one method, told apart by kind 0, 1 and 2. The first two event
    // arguments are ignored.
    connect(PanZoomFrame, &platform::PackFrame::mouseDown, this,
            [this](int, int, int x, int y) { OnPanMouse(0, x, y); });
    connect(PanZoomFrame, &platform::PackFrame::mouseMove, this,
            [this](int, int, int x, int y) { OnPanMouse(1, x, y); });
    connect(PanZoomFrame, &platform::PackFrame::mouseUp, this,
            [this](int, int, int x, int y) { OnPanMouse(2, x, y); });

    LOffsetX = new platform::Label(&frame);
    platform::placeTwips(*LOffsetX, 120, 2850, 3300, 220);
    LOffsetY = new platform::Label(&frame);
    platform::placeTwips(*LOffsetY, 120, 3090, 3300, 220);
}

// ---- zoom and rotation ----------------------------------------------------------------------

void ScanControl::DisplayZoom() {
    // The guard is a counter, so the nested one in DisplayRotation takes it from 1 to 2 and back
    // without ending this one. A failed call leaves through here to the caller's Silently, and the
    // destructor still lowers the count.
    const Refreshing refreshing(m_refreshing);
    const Object& recording = m_forms.Functions().State().recording;
    const double zoom = Call<IOstraRecording::ZoomX>(recording);
    // The test looks at X; when X is out of range, both axes take its clamped value.
    if (ClampZoom(zoom) != zoom) {
        Put<IOstraRecording::ZoomX>(recording, ClampZoom(zoom));
        Put<IOstraRecording::ZoomY>(recording, ClampZoom(zoom));
    }
    // Read again after the correction, so the slider shows what the recording now holds.
    const double zoomX = Call<IOstraRecording::ZoomX>(recording);
    SlZoom->setValue(zoomX);
    const bool allowed = RotationAllowed(zoomX, Call<IOstraRecording::ZoomY>(recording));
    if (!allowed) {
        // The recording is reset as well as the slider, so no rotation stays in force behind a
        // disabled control. The test spares a write when it is already zero.
        if (Call<IOstraRecording::Rotation>(recording) != 0)
            Put<IOstraRecording::Rotation>(recording, 0.0);
        SlRotation->setValue(0);
    }
    SlRotation->setEnabled(allowed);
    LRotation->setEnabled(allowed);
    // Comes after the reset, since it takes the slider's value from the recording.
    DisplayRotation();
}

void ScanControl::DisplayRotation() {
    const Refreshing refreshing(m_refreshing);
    const Object& recording = m_forms.Functions().State().recording;
    SlRotation->setValue(Call<IOstraRecording::Rotation>(recording));
    // Worked out anew here, so the method also holds when it is called without DisplayZoom.
    const bool allowed = RotationAllowed(Call<IOstraRecording::ZoomX>(recording),
                                         Call<IOstraRecording::ZoomY>(recording));
    if (!allowed) {
        if (Call<IOstraRecording::Rotation>(recording) != 0)
            Put<IOstraRecording::Rotation>(recording, 0.0);
        SlRotation->setValue(0);
    }
    SlRotation->setEnabled(allowed);
    LRotation->setEnabled(allowed);
}

void ScanControl::MarkHighZoom() {
    // The colour follows the slider, not the recording, so it is already right during a scroll,
    // before anything is written.
    SlZoom->setForeColor(ZoomTextColor(SlZoom->value()));
}

void ScanControl::OnZoomChosen() {
    Silently([&] {
        const Object& recording = m_forms.Functions().State().recording;
        const double zoom = SlZoom->value();
        // Each axis is compared by itself, so one that already has the chosen zoom is not written
        // again.
        if (Call<IOstraRecording::ZoomX>(recording) != zoom)
            Put<IOstraRecording::ZoomX>(recording, zoom);
        if (Call<IOstraRecording::ZoomY>(recording) != zoom)
            Put<IOstraRecording::ZoomY>(recording, zoom);
        MarkHighZoom();
        // Must run before the redraw: it may clamp the zoom and reset the rotation, and
        // CalculatePanZoomDisplay reads the rotation from the recording.
        DisplayZoom();
        CalculatePanZoomDisplay();
    });
}

void ScanControl::OnRotationChosen() {
    Silently([&] {
        const Object& recording = m_forms.Functions().State().recording;
        // Writes what the slider holds and relies on the display methods to disable the slider
        // while the zoom rules rotation out.
        if (Call<IOstraRecording::Rotation>(recording) != SlRotation->value())
            Put<IOstraRecording::Rotation>(recording, SlRotation->value());
        CalculatePanZoomDisplay();
    });
}

// ---- offsets --------------------------------------------------------------------------------

void ScanControl::OnOffset(double dx, double dy) {
    Silently([&] {
        const Object& recording = m_forms.Functions().State().recording;
        // One click moves by a step derived from the scan line's own spacing and sample count.
        // With a step of 2, the left arrow (dx = -1) takes Sample0X from 10 to 8, and dy = 0
        // leaves Sample0Y neither read nor written.
        const double step = OffsetStep(Call<IOstraRecording::SampleSpacing>(recording),
                                       Call<IOstraRecording::SamplesPerLine>(recording));
        if (dx != 0)
            Put<IOstraRecording::Sample0X>(recording,
                                           Call<IOstraRecording::Sample0X>(recording) + dx * step);
        if (dy != 0)
            Put<IOstraRecording::Sample0Y>(recording,
                                           Call<IOstraRecording::Sample0Y>(recording) + dy * step);
        CalculatePanZoomDisplay();
    });
}

void ScanControl::OnOffsetCenter() {
    Silently([&] {
        const Object& recording = m_forms.Functions().State().recording;
        Put<IOstraRecording::Sample0X>(recording, 0.0);
        Put<IOstraRecording::Sample0Y>(recording, 0.0);
        CalculatePanZoomDisplay();
    });
}

// Fills both sizes and reports whether both are positive. The callers here drop the result and
// hand the sizes to the geometry functions; a failed call reaches them as an exception.
bool ScanControl::FieldAtZoom1(double& maxW, double& maxH) {
    const Object& scancontrol = m_forms.Functions().State().proxy(HardwareProxy::Scancontrol);
    maxH = Call<Scancontrol::MaxScanfieldHeightZoom1>(scancontrol, std::int32_t{0});
    maxW = Call<Scancontrol::MaxScanfieldWidthZoom1>(scancontrol, std::int32_t{0});
    return maxW > 0 && maxH > 0;
}

void ScanControl::OnPanMouse(int kind, int x, int y) {
    // Mouse positions arrive in pixels, while the frame's size below is in twips; both must share
    // one unit before DragOffset compares them.
    const double fx = platform::pixelsToTwips(x);
    const double fy = platform::pixelsToTwips(y);
    // A press records the starting point and changes no offset.
    if (kind == 0) {
        m_panLastX = fx;
        m_panLastY = fy;
        m_panDragging = true;
        return;
    }
    if (kind == 1 && !m_panDragging)
        return;
    Silently([&] {
        double maxW = 0;
        double maxH = 0;
        (void)FieldAtZoom1(maxW, maxH);
        const QRect frame = platform::twipsGeometry(*PanZoomFrame);
        // Measures from the previous event, not from the press, because each change is added to
        // the recording at once. A press at 300 twips followed by moves to 330 and 345 passes 30
        // and then 15.
        const std::optional<OffsetChange> change =
            DragOffset(frame.width(), frame.height(), maxW, maxH, fx - m_panLastX, fy - m_panLastY);
        if (change) {
            const Object& recording = m_forms.Functions().State().recording;
            if (change->dx != 0)
                Put<IOstraRecording::Sample0X>(
                    recording, Call<IOstraRecording::Sample0X>(recording) + change->dx);
            if (change->dy != 0)
                Put<IOstraRecording::Sample0Y>(
                    recording, Call<IOstraRecording::Sample0Y>(recording) + change->dy);
        }
        CalculatePanZoomDisplay();
        // Reached when the calls above succeed. After a failure the old point stays, and the next
        // event measures from it.
        m_panLastX = fx;
        m_panLastY = fy;
    });
    // Stands outside Silently, so a release ends the drag even when a call failed.
    if (kind == 2)
        m_panDragging = false;
}

// ---- the pan/zoom display -------------------------------------------------------------------

void ScanControl::CalculatePanZoomDisplay() {
    // All lines are hidden first because the loop at the end only shows lines; one left from the
    // last drawing would otherwise stay visible.
    for (int i = 0; i < 4; ++i)
        LineProbe[i]->hide();
    PanZoomDisplay display;
    // Has its own handler instead of Silently: a failed read must not end the method but become
    // the invalid display, so that the captions and the beep still follow.
    try {
        ShellState& state = m_forms.Functions().State();
        const Object& recording = state.recording;
        PanZoomInput in;
        const QRect frame = platform::twipsGeometry(*PanZoomFrame);
        in.frameWidth = frame.width();
        in.frameHeight = frame.height();
        (void)FieldAtZoom1(in.maxW, in.maxH);
        in.sample0X = Call<IOstraRecording::Sample0X>(recording);
        in.sample0Y = Call<IOstraRecording::Sample0Y>(recording);
        in.rotation = Call<IOstraRecording::Rotation>(recording);
        in.kind = ProbeKindOf(m_scanFkt, m_scanFkt.ScanMode());
        in.fastXYPending = state.scan.panZoomPending;
        // The reads grow with the probe: a line needs samples and their spacing, a field also
        // lines and theirs. What is not read keeps the defaults of PanZoomInput.
        if (in.kind != ProbeKind::None) {
            in.samplesPerLine = Call<IOstraRecording::SamplesPerLine>(recording);
            in.sampleSpacing = Call<IOstraRecording::SampleSpacing>(recording);
        }
        if (in.kind == ProbeKind::Field) {
            in.linesPerFrame = Call<IOstraRecording::LinesPerFrame>(recording);
            in.lineSpacing = Call<IOstraRecording::LineSpacing>(recording);
        }
        display = CalculatePanZoom(in);
    } catch (const platform::DispatchException&) {
        display = InvalidPanZoom();
    }
    // Covers both a failed call and input the geometry rejects. The captions are set in either
    // case, so no old offsets remain.
    if (!display.valid)
        m_forms.Functions().ToolsModule().BeepIfEnabled();
    LOffsetX->setCaption(QString::fromStdString(display.offsetX));
    LOffsetY->setCaption(QString::fromStdString(display.offsetY));
    for (int i = 0; i < 4; ++i) {
        const ProbeLine& probe = display.lines[static_cast<std::size_t>(i)];
        if (!probe.visible)
            continue;
        platform::Line* line = LineProbe[i];
        line->setBorderColor(probe.color);
        line->setTwipsPoints(Twips(probe.x1), Twips(probe.y1), Twips(probe.x2), Twips(probe.y2));
        line->show();
    }
}

void ScanControl::CropSelect() {
    Silently([&] {
        // Comes first because it may correct the zoom and rotation before the drawing reads the
        // recording. All three share one Silently, so a failure here skips the other two.
        DisplayZoom();
        CalculatePanZoomDisplay();
        AdjustPixelTime();
    });
}

} // namespace kyr710
