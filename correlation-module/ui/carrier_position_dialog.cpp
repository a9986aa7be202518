/*
 * Connects the controls of the carrier position window to a model that holds the state and does
 * the work. User actions run through one guarded path that calls the model, shows a failure and
 * then redraws the controls from the model's view, so the controls hold no state of their own that
 * matters. The controls are built in the constructor, but the model exists only from OnInitDialog
 * on and only with a data server; until then the handlers do nothing. Ending runs once, whether
 * through done() or the destructor, and closes the model and stops the camera.
 */
#include <correlation-module/ui/carrier_position_dialog.h>

#include <correlation-module/fcs_doc.h>
#include <correlation-module/ui/camera_dialog.h>
#include <correlation-module/ui/carrier_map_painter.h>
#include <correlation-module/ui/fcs_camera_control.h>
#include <correlation-module/ui/fcs_dialog_controls.h>

#include <platform/automation/dispatch.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace fluctor {

// The drawing area 1090: paints the model's map; mouse events pass through to the frame 1117,
// which hands them to the model.
class CCarrierMapArea final : public QWidget {
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 240;

    explicit CCarrierMapArea(QWidget* parent) : QWidget(parent) {
        setFixedSize(kWidth, kHeight);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void Show(const CCarrierMap* map) {
        // The map is borrowed, not owned: it lives in the dialog's model and has to outlast the
        // painting. While it is null the area paints nothing.
        m_map = map;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!m_map)
            return;
        QPainter painter(this);
        PaintCarrierMap(painter, *m_map);
    }

private:
    const CCarrierMap* m_map = nullptr;
};

namespace {

constexpr const char* kReuseCaption = "Reuse ";
constexpr int kCarrierPositionDialogCloseButtonId = 1;

} // namespace

CCarrierPositionDlg::CCarrierPositionDlg(std::shared_ptr<CFluctorProfile> profile, QWidget* parent)
    : CFcsModuleDialog(kCarrierPositionTemplate, std::move(profile), parent),
      m_cameraControl(platform::makeCom<CFcsCameraControl>()) {
    setWindowTitle(tr("Carrier Position"));
    Build();
}

// The common path for actions on the model. Without a model the action is not run, so actions may
// dereference m_model unchecked. Refresh follows a failure shown by RunShowingFailure as well,
// which brings the controls back to what the model really holds.
template <class Action>
void CCarrierPositionDlg::Guarded(Action&& action) {
    if (!m_model)
        return;
    RunShowingFailure(*this, std::forward<Action>(action));
    Refresh();
}

CCarrierPositionDlg::~CCarrierPositionDlg() {
    // Does nothing if done() has already ended the dialog. It must come before the detaching,
    // since it still stops the live picture through m_camera.
    Ended();
    m_camera.Attach(nullptr);
}

void CCarrierPositionDlg::Build() {
    auto* combo = new QComboBox(this);
    SetControlId(combo, kCarrierComboId);
    combo->setMinimumWidth(220);
    connect(combo, &QComboBox::activated, this, [this](int) { OnCarrierChanged(); });

    auto* frame = new platform::PackFrame(this);
    SetControlId(frame, kCarrierMapFrameId);
    auto* frameLayout = new QVBoxLayout(frame);
    m_mapArea = new CCarrierMapArea(frame);
    SetControlId(m_mapArea, kCarrierMapAreaId);
    frameLayout->addWidget(m_mapArea);
    // The frame reports positions in its own pixels, while the map's origin is the corner of the
    // area inside it. With the area at (9, 9), a press at (100, 50) becomes (91, 41) for the
    // model.
    const auto toMap = [this, frame](int x, int y) {
        return m_mapArea->mapFrom(frame, QPoint(x, y));
    };
    connect(frame, &platform::PackFrame::mouseMove, this, [this, toMap](int, int, int x, int y) {
        const QPoint p = toMap(x, y);
        Guarded([&] { m_model->MouseMove(p.x(), p.y()); });
    });
    connect(frame, &platform::PackFrame::mouseDown, this,
            [this, toMap](int button, int, int x, int y) {
                const QPoint p = toMap(x, y);
                Guarded([&] { m_model->MouseDown(button, p.x(), p.y()); });
            });

    auto* orientation = new QPushButton(tr("Orien-\ntation"), this);
    SetControlId(orientation, kOrientationButtonId);
    orientation->setCheckable(true);
    // A checkable button flips by itself when clicked. Refresh then sets it to the model's
    // orientation state, so it does not stay pressed if the model did not follow.
    connect(orientation, &QPushButton::clicked, this, [this](bool) { OnOrientation(); });

    auto* sliderX = new platform::PackSlider(this);
    SetControlId(sliderX, kPositionXSliderId);
    m_sliderX.Attach(sliderX);
    auto* sliderY = new platform::PackSlider(this);
    SetControlId(sliderY, kPositionYSliderId);
    sliderY->setOrientation(Qt::Vertical);
    m_sliderY.Attach(sliderY);
    // Scrolling passes false and only updates the shown position; the changed event passes true
    // and hands the value to the model.
    m_sliderX.Connect(CBSlider::kEventScrolling,
                      [this](ControlEventArgs) { OnSlider(StageAxis::X, false); });
    m_sliderX.Connect(CBSlider::kEventChanged,
                      [this](ControlEventArgs) { OnSlider(StageAxis::X, true); });
    m_sliderY.Connect(CBSlider::kEventScrolling,
                      [this](ControlEventArgs) { OnSlider(StageAxis::Y, false); });
    m_sliderY.Connect(CBSlider::kEventChanged,
                      [this](ControlEventArgs) { OnSlider(StageAxis::Y, true); });

    auto* instruction = MakeDialogText(
        this, kOrientationTextId,
        tr("Move the stage to the center of the marked chamber manually or by clicking the "
           "sliders.  Then press \"Orientation\" again to apply the new setting."));
    instruction->setWordWrap(true);
    instruction->setMaximumWidth(220);

    auto* stagePosition = new QGridLayout;
    stagePosition->addWidget(
        MakeDialogText(this, kCurrentStagePositionId, tr("Current Stage Position")), 0, 0, 1, 2);
    stagePosition->addWidget(MakeDialogText(this, kCurrentChamberId), 1, 0, 1, 2);
    stagePosition->addWidget(MakeDialogText(this, kChamberUnderMouseId), 2, 0, 1, 2);
    stagePosition->addWidget(MakeDialogText(this, kPositionXLabelId, tr("Position X")), 3, 0);
    stagePosition->addWidget(MakeDialogText(this, kPositionXTextId), 3, 1);
    stagePosition->addWidget(MakeDialogText(this, kPositionYLabelId, tr("Position Y")), 4, 0);
    stagePosition->addWidget(MakeDialogText(this, kPositionYTextId), 4, 1);
    stagePosition->addWidget(sliderX, 5, 0, 1, 2);
    stagePosition->addWidget(instruction, 6, 0, 1, 2);

    // The focus: its position in micrometres and the steps.
    auto* focus = new QGridLayout;
    focus->addWidget(new QLabel(tr("Focus [\xC2\xB5m]"), this), 0, 0);
    focus->addWidget(MakeDialogText(this, kFocusTextId), 0, 1);
    // Makes a button that runs one model method. Only the method pointer is captured, and m_model
    // is dereferenced inside Guarded when the button is clicked, so the buttons can be made before
    // the model exists.
    const auto button = [this](const QString& caption, int id,
                               void (CCarrierPositionModel::*act)()) {
        platform::PackButton* b = MakeButton(caption, id);
        connect(b, &QPushButton::clicked, this,
                [this, act] { Guarded([&] { ((*m_model).*act)(); }); });
        return b;
    };
    // The captions of the two step buttons and of the reuse button are placeholders; Refresh
    // replaces them with the labels from the model's view.
    focus->addWidget(button("+xxx", kFocusUpId, &CCarrierPositionModel::FocusUp), 1, 0);
    focus->addWidget(button("-xxx", kFocusDownId, &CCarrierPositionModel::FocusDown), 1, 1);
    focus->addWidget(button(tr("Store"), kStoreFocusId, &CCarrierPositionModel::StoreZ), 2, 0);
    focus->addWidget(button(kReuseCaption, kReuseFocusId, &CCarrierPositionModel::ReuseStoredZ), 2,
                     1);
    focus->addWidget(button(tr("Work"), kFocusWorkId, &CCarrierPositionModel::FocusToWork), 3, 0);
    focus->addWidget(button(tr("Load"), kFocusLoadId, &CCarrierPositionModel::FocusToLoad), 3, 1);

    QWidget* picture = m_cameraControl->Widget();
    SetControlId(picture, kCarrierCameraId);
    picture->setParent(this);
    m_camera.Attach(m_cameraControl);
    m_camera.Connect(CCamera::kEventError, [this](ControlEventArgs) {
        // Camera errors are shown only between the end of OnInitDialog and the end of Ended. One
        // raised while the live picture is first started stays silent, as the dialog also works
        // without a picture.
        if (m_cameraActive)
            ShowMessage(m_camera.ErrorDescription());
    });

    auto* top = new QHBoxLayout;
    auto* carrierLabel = new QLabel(tr("Sample &Carrier"), this);
    carrierLabel->setBuddy(combo);
    top->addWidget(carrierLabel);
    top->addWidget(combo, 1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(frame);
    middle->addWidget(sliderY);
    auto* side = new QVBoxLayout;
    side->addWidget(orientation);
    side->addLayout(stagePosition);
    side->addStretch(1);
    middle->addLayout(side);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(picture);
    auto* focusColumn = new QVBoxLayout;
    focusColumn->addLayout(focus);
    focusColumn->addStretch(1);
    bottom->addLayout(focusColumn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addLayout(bottom);
    layout->addLayout(
        MakeButtonRow({{tr("&Laser..."), kLaserButtonId,
                        [this] {
                            if (Document())
                                (void)Document()->Laser();
                        }},
                       {tr("&Zoom"), kZoomButtonId, [this] { OnZoom(); }}},
                      {tr("Close"), kCarrierPositionDialogCloseButtonId, [this] { accept(); }}));
}

void CCarrierPositionDlg::OnInitDialog() {
    // Without a data server no model is made, and the window stays open with its controls
    // inactive.
    if (!DataServer())
        return;
    m_model = std::make_unique<CCarrierPositionModel>(
        *DataServer(), [this](std::string_view text) { ShowMessage(text); });
    // The map is laid out once, which is enough because the area has a fixed size. The callback
    // ignores the changed rectangle and repaints the whole area.
    m_model->Map().Attach({0, 0, CCarrierMapArea::kWidth, CCarrierMapArea::kHeight}, {0, 0},
                          [this](const MapRect&, bool) { m_mapArea->update(); });
    m_mapArea->Show(&m_model->Map());
    m_sliderX.Setup(this, kPositionXTextId, kStageSpanXMm, +1);
    m_sliderY.Setup(this, kPositionYTextId, kStageSpanYMm, -1);
    // The order matters: the model is opened with the focus position kept in the profile, then the
    // combo is filled with the document's carrier as the wanted name. The name to load is read
    // back from the combo, so the model gets the carrier that is really selected there, even if it
    // differs from the document's.
    Guarded([&] {
        m_model->Open(ReadProfileDouble(std::string(kLastSettingsSection), std::string(kStoredZKey),
                                        kNoStoredZ, kStoredZMinimum, kStoredZMaximum));
        const std::string name = Document() ? Document()->GetCurrentCarrierName() : std::string();
        FillCarrierCombo(false, name);
        std::string chosen;
        GetComboText(kCarrierComboId, chosen);
        m_model->LoadCarrier(chosen);
    });
    BroadcastModuleEvent(eFcsCarrierPositionOpened, {});
    m_model->HoldStageAndMirror();
    try {
        m_camera.StartLive(CCamera::kLiveMode);
    } catch (const platform::DispatchException&) {
        // The dialog works without a picture.
    }
    // Set whether or not the live picture started, so later camera errors are reported in both
    // cases.
    m_cameraActive = true;
    Refresh();
}

void CCarrierPositionDlg::OnCarrierChanged() {
    if (!m_model)
        return;
    std::string name;
    GetComboText(kCarrierComboId, name);
    Guarded([&] { m_model->LoadCarrier(name); });
}

void CCarrierPositionDlg::OnOrientation() {
    Guarded([&] { m_model->ToggleOrientation(); });
}

void CCarrierPositionDlg::OnSlider(StageAxis axis, bool set) {
    // Refresh also writes to the sliders, so events that arrive while the model is updating are
    // not taken as the user's.
    if (!m_model || m_model->IsUpdating())
        return;
    CPositionSlider& slider = axis == StageAxis::X ? m_sliderX : m_sliderY;
    slider.ShowValue();
    // While the slider is being dragged only the text follows; the model, and with it the stage
    // position, is left alone until the value is set.
    if (!set)
        return;
    Guarded([&] { m_model->SliderSet(axis, slider.GetValue()); });
}

void CCarrierPositionDlg::OnZoom() {
    try {
        // The small picture is stopped before the large one starts in its own control, and is
        // started again once exec() returns. An exception skips the remaining steps: if stopping
        // fails, the zoom window does not open and the error is shown.
        m_camera.StopLive();
        CCameraDlg zoom;
        zoom.exec();
        m_camera.WindowShown();
        m_camera.StartLive(CCamera::kLiveMode);
    } catch (const platform::DispatchException& error) {
        ShowMessage(error.what());
    }
}

void CCarrierPositionDlg::OnModulePropertyEvent(std::int32_t, const std::string& objectName,
                                                std::int32_t property, const platform::Variant*) {
    // Property events can arrive while the dialog has no window; they are dropped then.
    if (HasWindow())
        Guarded([&] { m_model->OnPropertyEvent(objectName, property); });
}

// Gives the chamber's centre in the frame's pixels, the reverse of the conversion made for mouse
// events. A position from here can therefore be used as a mouse position on the frame. Without a
// model the result is (0, 0).
QPoint CCarrierPositionDlg::ChamberPoint(int index) const {
    if (!m_model)
        return {};
    const MapPoint centre = m_model->Map().ChamberCentrePixels(index);
    return m_mapArea->mapTo(MapFrame(), QPoint(centre.x, centre.y));
}

void CCarrierPositionDlg::Refresh() {
    if (!m_model)
        return;
    // One view is taken at the start and used for all controls, so that they agree with each
    // other.
    const CarrierPositionView view = m_model->View();
    const auto show = [this](int id, bool shown) {
        if (QWidget* control = Control(id))
            control->setVisible(shown);
    };
    const auto enable = [this](int id, bool enabled) {
        if (QWidget* control = Control(id))
            control->setEnabled(enabled);
    };
    for (const int id : {kCurrentChamberId, kCurrentStagePositionId, kChamberUnderMouseId})
        show(id, view.chamberTextsShown);
    for (const int id : {kPositionXSliderId, kPositionYSliderId, kOrientationTextId,
                         kPositionXLabelId, kPositionYLabelId, kPositionXTextId, kPositionYTextId})
        show(id, view.orientationControls);
    show(kCarrierMapAreaId, view.mapShown);
    show(kOrientationButtonId, view.orientationShown);
    if (auto* orientation = qobject_cast<QPushButton*>(Control(kOrientationButtonId)))
        orientation->setChecked(view.orientation);
    enable(kCarrierComboId, view.carrierComboEnabled);
    // Zoom has no flag of its own in the view: it is available exactly when the carrier can be
    // changed.
    enable(kZoomButtonId, view.carrierComboEnabled);
    for (const int id : {kFocusUpId, kFocusDownId, kStoreFocusId})
        enable(id, view.focusStepsEnabled);
    enable(kReuseFocusId, view.reuseEnabled);
    SetDialogText(Control(kCurrentChamberId), view.currentChamber);
    SetDialogText(Control(kChamberUnderMouseId), view.chamberUnderMouse);
    SetDialogText(Control(kFocusTextId), view.focusText);
    SetDialogText(Control(kFocusUpId), view.plusLabel);
    SetDialogText(Control(kFocusDownId), view.minusLabel);
    SetDialogText(Control(kReuseFocusId), view.reuseLabel);
    // The value is set before ShowValue, which writes the slider's position into its text.
    m_sliderX.SetValue(view.sliderX);
    m_sliderX.ShowValue();
    m_sliderY.SetValue(view.sliderY);
    m_sliderY.ShowValue();
    m_mapArea->update();
}

void CCarrierPositionDlg::done(int result) {
    // Only the accepted end, which the Close button gives, confirms the model's state and keeps
    // the focus position; rejecting, as with Escape, skips both. This has to happen before Ended,
    // which closes the model.
    if (result == QDialog::Accepted && m_model) {
        Guarded([&] { m_model->Ok(); });
        // A negative position is not written, so the profile keeps the value it had.
        if (m_model->StoredZ() >= 0)
            WriteProfileDouble(std::string(kLastSettingsSection), std::string(kStoredZKey),
                               m_model->StoredZ(), kStoredZDecimals);
    }
    Ended();
    CFcsModuleDialog::done(result);
}

void CCarrierPositionDlg::Ended() {
    // done() and the destructor both come here, so the flag keeps the closing broadcast and the
    // model's Close from happening twice. Without a model nothing was opened or announced, and
    // there is nothing to end.
    if (m_ended || !m_model)
        return;
    m_ended = true;
    // The drives are held again before the others hear of the end; the mirror goes back last.
    m_model->EndOrientation();
    BroadcastModuleEvent(eFcsCarrierPositionClosed, {});
    m_model->Close();
    // A failure to stop the picture is swallowed, because the dialog is closing and this also runs
    // from the destructor.
    try {
        m_camera.StopLive();
    } catch (const platform::DispatchException&) {
    }
    m_cameraActive = false;
}

} // namespace fluctor
