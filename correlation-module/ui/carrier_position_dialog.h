// CCarrierPositionDlg (template 198, "Carrier Position"): puts the sample carrier on the stage
// into a known place. The person chooses a carrier (combo 1003), sees its chamber map, sends the
// stage to a chamber with a click on the map, orientates the carrier ("Orien- tation" 1155, the
// sliders 1152 and 1153 while it is down), steps the focus, stores and reuses a focus height and
// looks at the sample through the camera ("Zoom" opens CCameraDlg). "Close" makes the carrier the
// current measurement parameters' and keeps the focus height in the profile. The rules are
// CCarrierPositionModel's; this window draws them and feeds them clicks and stage events.
// User-interface thread only.
#pragma once

#include <correlation-module/carrier_position_model.h>
#include <correlation-module/ui/fcs_camera.h>
#include <correlation-module/ui/fcs_camera_control.h>
#include <correlation-module/ui/fcs_module_dialog.h>
#include <correlation-module/ui/fcs_sliders.h>

#include <platform/ui/pack_slider.h>

#include <memory>

class QPushButton;

namespace fluctor {

class CFcsCameraControl;
class CCarrierMapArea;

inline constexpr int kCarrierPositionTemplate = 198;

// Control ids of template 198 that the window and its tests use.
enum CarrierPositionControl : int {
    kCarrierMapAreaId = 1090,
    kChamberUnderMouseId = 1091,
    kPositionXTextId = 1092,
    kCurrentChamberId = 1093,
    kPositionYTextId = 1094,
    kFocusTextId = 1097,
    kCarrierMapFrameId = 1117,
    kPositionXLabelId = 1150,
    kPositionYLabelId = 1151,
    kPositionXSliderId = 1152,
    kPositionYSliderId = 1153,
    kOrientationTextId = 1154,
    kOrientationButtonId = 1155,
    kStoreFocusId = 1158,
    kReuseFocusId = 1159,
    kFocusUpId = 1160,
    kFocusDownId = 1162,
    kFocusWorkId = 1163,
    kFocusLoadId = 1164,
    kCarrierCameraId = 1166,
    kZoomButtonId = 1169,
    kCurrentStagePositionId = 1184,
    kLaserButtonId = 1069,
};

class CCarrierPositionDlg final : public CFcsModuleDialog {
    Q_OBJECT
public:
    explicit CCarrierPositionDlg(std::shared_ptr<CFluctorProfile> profile,
                                 QWidget* parent = nullptr);
    ~CCarrierPositionDlg() override;

    CCarrierPositionModel* Model() const { return m_model.get(); }
    CCarrierMapArea* MapArea() const { return m_mapArea; }
    // Where a chamber's centre lies in the map frame's pixels (what a click there hits).
    QPoint ChamberPoint(int index) const;
    QWidget* MapFrame() const { return Control(kCarrierMapFrameId); }
    CFcsCameraControl* CameraControl() const { return m_cameraControl.get(); }

    void OnModulePropertyEvent(std::int32_t event, const std::string& objectName,
                               std::int32_t property, const platform::Variant* value) override;

    // The window's controls from the model.
    void Refresh();
    void OnCarrierChanged();
    void OnOrientation();
    void OnZoom();

protected:
    void OnInitDialog() override;
    void done(int result) override;

private:
    void Build();
    void OnSlider(StageAxis axis, bool set);
    void Ended();
    // Runs an action of the person or the hardware; a failing data server call is shown, never
    // thrown on.
    template <class Action>
    void Guarded(Action&& action);

    std::unique_ptr<CCarrierPositionModel> m_model;
    CCarrierMapArea* m_mapArea = nullptr;
    CPositionSlider m_sliderX;
    CPositionSlider m_sliderY;
    platform::ComPtr<CFcsCameraControl> m_cameraControl;
    CCamera m_camera;
    bool m_cameraActive = false;
    bool m_ended = false;
};

} // namespace fluctor
