// CCameraConfigDialog: "Camera Configurations", where the camera window's settings are stored
// under a name, a stored configuration is applied, or one is deleted. The configurations are
// the ".ccf" files of the CAMERA folder (CCameraConfigurationList).
#pragma once

#include <data-server/image-operations/camera/camera_configuration.h>
#include <data-server/image-operations/camera/camera_configuration_list.h>

#include <data-server/ui/extended_dialog.h>

namespace ostra {

constexpr int kCameraConfigTemplate = 4095;
constexpr unsigned kConfigurationNameCombo = 1913;
constexpr unsigned kApplyConfigurationButton = 1917;
constexpr unsigned kStoreConfigurationButton = 1918;
constexpr unsigned kDeleteConfigurationButton = 1919;

class CCameraConfigDialog : public CExtendedDialog {
    Q_OBJECT
public:
    explicit CCameraConfigDialog(QWidget* owner = nullptr);

    // Starts from a copy of `configuration`; "Apply" ends the dialog with the configuration
    // chosen copied into it (true). "Close", or "Delete" that removed a configuration, gives
    // false and leaves it.
    bool Run(CCameraConfiguration& configuration);

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

    const CCameraConfigurationList& List() const { return m_list; }

private:
    bool LoadList();
    std::string TypedName() const;

    CCameraConfiguration m_settings;
    CCameraConfigurationList m_list;
};

} // namespace ostra
