// CRenderPropertiesDialogWindow: the "3D Rendering" dialog of an image window over
// CRenderPropertiesDialog: the list of shading models and, in its long form ("Define"), a row of
// label, slider, edit and spin for each light, material and projection value, with a colour
// button for the light and material colours. The two distance sliders are logarithmic: equal
// steps multiply the distance by 1.2.
#pragma once

#include <data-server/panels/dialogs/render_properties_dialog.h>
#include <data-server/panels/dialogs/ui/display_dialog_window.h>
#include <data-server/ui/numeric_binding.h>

#include <array>

class QListWidget;

namespace ostra {

namespace RenderPropertiesControlId {
inline constexpr int kTemplate = 4098;
inline constexpr unsigned kListPanel = 9540;
inline constexpr unsigned kLightPanel = 9541;
inline constexpr unsigned kMaterialPanel = 9542;
inline constexpr unsigned kProjectionPanel = 9543;
inline constexpr unsigned kLightDistanceSlider = 2087;
inline constexpr unsigned kLightDistanceEdit = 2088;
inline constexpr unsigned kLightAzimuthSlider = 2090;
inline constexpr unsigned kLightAzimuthEdit = 2091;
inline constexpr unsigned kLightAmbientSlider = 2071;
inline constexpr unsigned kMaterialDiffuseColour = 2109;
inline constexpr unsigned kMaterialShininessColour = 2120;
} // namespace RenderPropertiesControlId

class CRenderPropertiesDialogWindow final : public CDisplayDialogWindow, public PositionMapping {
public:
    CRenderPropertiesDialogWindow(CRenderPropertiesDialog& state, QWidget* owner);

    void RefreshDialogValues() override;
    QListWidget* List() const;

    // The logarithmic distance sliders; every other control maps linearly.
    double PositionToValue(unsigned controlId, double position) const override;
    double ValueToPosition(unsigned controlId, double value) const override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    void OnBoundValuesEdited() override;

private:
    void Relayout();
    void FillListControl();

    CRenderPropertiesDialog& m_state;
    std::array<double, CRenderProperties::kValueCount> m_values{};
};

} // namespace ostra
