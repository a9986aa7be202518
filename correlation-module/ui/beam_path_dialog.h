// CBeamPathDlg (template 138, "Beam Path Definition"): defines the beam paths of the method
// database on a drawing of the light path — the main beam splitter, the dichroic splitter, the
// emission filters and channel names, and the laser lines (one check box per line of the
// device, at most 7). "Save..." (1001) checks the selection, asks for the name
// (CSaveBeamPathDlg) and stores the beam path, not adjusted; "Delete" (1002) deletes the
// selected one unless methods use it. Broadcasts 500, 501 and 502 with the beam path's name.
// User-interface thread only.
#pragma once

#include <correlation-module/beam_path_definition.h>
#include <correlation-module/ui/fcs_module_dialog.h>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace fluctor {

class CBeamPathDrawing;

inline constexpr int kBeamPathTemplate = 138;
inline constexpr int kAdjustmentDateId = 1147;
inline constexpr int kLaserFrameId = 1016;
inline constexpr int kChannel1NameId = 1014;
inline constexpr int kChannel2NameId = 1013;
inline constexpr int kFirstLaserLabelId = 1033;
inline constexpr int kChannelNameMaxLength = 20;
// The laser frame's height with room for all seven lines.
inline constexpr int kLaserFrameFullHeight = 7 * 26;

class CBeamPathDlg final : public CFcsModuleDialog {
    Q_OBJECT
public:
    explicit CBeamPathDlg(std::shared_ptr<CFluctorProfile> profile, QWidget* parent = nullptr);

    void OnSave();
    void OnDelete();
    void LoadSelection();

    // The controls' values as a selection, and back.
    BeamPathSelection TakeSelection() const;
    void ShowSelection(const BeamPathSelection& selection);

    CBeamPathDrawing* Drawing() const { return m_drawing; }
    QComboBox* Combo() const { return m_combo; }
    QGroupBox* LaserFrame() const { return m_laserFrame; }
    QCheckBox* LaserBox(int line) const { return m_laserBoxes[static_cast<std::size_t>(line)]; }
    const BeamPathDevice& Device() const { return m_device; }

protected:
    // Reads what it shows from the connection.
    void OnInitDialog() override;

private:
    void ShowDichroicPaths();

    BeamPathDevice m_device;
    QComboBox* m_combo;
    QLabel* m_adjustment;
    CBeamPathDrawing* m_drawing;
    QLineEdit* m_channel1;
    QLineEdit* m_channel2;
    QLabel* m_channel2Label;
    QGroupBox* m_laserFrame;
    std::array<QCheckBox*, kMaxLaserLines> m_laserBoxes{};
    std::array<QLabel*, kMaxLaserLines> m_laserLabels{};
};

} // namespace fluctor
