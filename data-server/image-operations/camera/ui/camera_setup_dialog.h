// CCameraSetupDialog: "Camera Setup", where the frame grabber, its camera and the camera's
// channel are chosen from the catalogue of the camera window. OK hands the three names back.
#pragma once

#include <data-server/image-operations/camera/camera_setup_choice.h>

#include <data-server/core/safe_string.h>
#include <data-server/ui/extended_dialog.h>

namespace ostra {

class ICameraCatalogue;

constexpr int kCameraSetupTemplate = 4092;
constexpr unsigned kGrabberCombo = 2017;
constexpr unsigned kCameraCombo = 2018;
constexpr unsigned kChannelCombo = 9373;

// The three names the camera window keeps.
struct CameraSetupNames {
    CSafeString grabber;
    CSafeString camera;
    CSafeString channel;
};

class CCameraSetupDialog : public CExtendedDialog {
    Q_OBJECT
public:
    explicit CCameraSetupDialog(ICameraCatalogue& catalogue, QWidget* owner = nullptr);

    // Shows the names given; after OK they hold the choice and the result is true. Cancel, or a
    // name that cannot be copied, leaves them and gives false.
    bool Run(CameraSetupNames& names);

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

    const CCameraSetupChoice& Choice() const { return m_choice; }

private:
    void Show(unsigned id, const CCameraSetupChoice::List& list);
    void ShowAll();

    CCameraSetupChoice m_choice;
    CameraSetupNames m_names;
};

} // namespace ostra
