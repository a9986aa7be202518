// CDevelopMeasPage: the analysis procedure page's window (template 177): bleach and measure
// time, repeat count, kinetics, and where a test measurement runs (the carrier's map or the list
// of positions picked in a scanning image). It draws CDevelopMeas and feeds it the person's
// changes.
// User-interface thread only.
#pragma once

#include <correlation-module/develop_meas.h>
#include <correlation-module/ui/dialog_control_parent.h>

#include <platform/automation/unknown.h>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace platform {
class PackOptionButton;
}
namespace tabulon {
class CTableControl;
}

namespace fluctor {

class CDevelopMapArea;

class CDevelopMeasPage final : public CDevelopControlParent {
    Q_OBJECT
public:
    CDevelopMeasPage(CMethodDevelopFrame& frame, CDevelopMeas& model, QWidget* parent = nullptr);
    ~CDevelopMeasPage() override;

    void TakeValues() override;
    void Refresh() override;
    CDevelopMeas& Model() const { return m_model; }
    QWidget* MapArea() const;

protected:
    void BuildControls() override;

private:
    CDevelopMeas& m_model;
    platform::ComPtr<tabulon::CTableControl> m_table;
    CDevelopMapArea* m_map = nullptr;
    QLineEdit* m_bleach = nullptr;
    QLineEdit* m_measure = nullptr;
    QLineEdit* m_repeats = nullptr;
    QCheckBox* m_kinetics = nullptr;
    QLineEdit* m_duration = nullptr;
    QLineEdit* m_number = nullptr;
    QComboBox* m_shape = nullptr;
    QLabel* m_carrier = nullptr;
    QCheckBox* m_kyr = nullptr;
    QLabel* m_chamber = nullptr;
    QLabel* m_mouseChamber = nullptr;
    platform::PackOptionButton* m_pick = nullptr;
};

} // namespace fluctor
