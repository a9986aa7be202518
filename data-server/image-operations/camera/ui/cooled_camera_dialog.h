// CCooledCameraDialog: the cooled camera's modeless "Camera" dialog (template 4079). It edits a
// parameter set (frame size, binning, display levels, exposure on a stepped slider, adaptor
// magnification), keeps the named sets of the CAMERA folder (Apply, Store, Delete), toggles the
// dark and light reference buttons (drawn pressed while set) and asks the session commands for
// grabs and the camera's set-up.
//
// A change of the frame size, the binning or the exposure releases a pressed "Exp\n&Light": a
// light reference taken with other settings no longer fits.
// User-interface thread.
#pragma once

#include <data-server/image-operations/camera/cooled_camera_dialog_model.h>
#include <data-server/image-operations/camera/cooled_camera_parameters.h>

#include <data-server/ui/extended_dialog.h>
#include <data-server/ui/numeric_binding.h>

#include <string>

namespace ostra {

constexpr int kCooledCameraDialogTemplate = 4079;

class CCooledCameraDialog : public CExtendedDialog, private PositionMapping {
    Q_OBJECT
public:
    // The parameters at their defaults (the adaptor magnification from the profile), no list.
    CCooledCameraDialog();
    // The list goes first; then the parameters write the adaptor magnification to the profile.
    ~CCooledCameraDialog() override;

    // Remembers `commands` (null: false) and shows the window, made modeless on the first call,
    // brought to the top on later ones. False when the window could not be made (reported).
    bool Show(ICooledCameraCommands* commands);
    // Before the session lets the window go: it stops talking to the session's commands (the
    // grabs are the session's, which stops them itself).
    void Shutdown() { m_commands = nullptr; }

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

    CCooledCameraParameters& Parameters() { return m_parameters; }
    const CCooledCameraParameterList& List() const { return m_list; }
    // The parameter set's name as typed or chosen in the combo box.
    std::string TypedName() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // PositionMapping: the exposure slider runs over ExposureTimeTable's positions.
    double PositionToValue(unsigned controlId, double position) const override;
    double ValueToPosition(unsigned controlId, double value) const override;

    bool bindControls();
    bool fillList();
    void refreshBindings();
    void onValueChanged(unsigned editId);
    void redrawReferenceButtons();

    CCooledCameraParameters m_parameters; // declared before the list: outlives it
    CCooledCameraParameterList m_list;
    ICooledCameraCommands* m_commands = nullptr; // not owned; the commands outlive the dialog
};

} // namespace ostra
