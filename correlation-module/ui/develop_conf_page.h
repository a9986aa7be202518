// CDevelopConfPage: the instrumentation page's window (template 176): the method's texts, the
// beam path combo with the light path it draws, the correlation boxes, the pinhole sliders and
// the laser lines with their power sliders. It draws CDevelopConf and feeds it the person's
// changes, which the page writes at once into the current measurement parameters.
// User-interface thread only.
#pragma once

#include <correlation-module/develop_conf.h>
#include <correlation-module/ui/dialog_control_parent.h>
#include <correlation-module/ui/fcs_sliders.h>

#include <platform/ui/pack_slider.h>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace fluctor {

class CBeamPathDrawing;

class CDevelopConfPage final : public CDevelopControlParent {
    Q_OBJECT
public:
    CDevelopConfPage(CMethodDevelopFrame& frame, CDevelopConf& model, QWidget* parent = nullptr);

    void TakeValues() override;
    void Refresh() override;
    CDevelopConf& Model() const { return m_model; }
    const CBSlider& PinholeSlider(int channel) const {
        return m_pinhole[static_cast<std::size_t>(channel)];
    }

protected:
    void BuildControls() override;

private:
    CDevelopConf& m_model;
    QComboBox* m_beamPath = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_category = nullptr;
    QLineEdit* m_comment = nullptr;
    CBeamPathDrawing* m_drawing = nullptr;
    std::array<QCheckBox*, 3> m_correlation{};
    std::array<QCheckBox*, 2> m_laser{};
    std::array<CPowerSlider, 2> m_power;
    std::array<CBSlider, 2> m_pinhole;
};

} // namespace fluctor
