// CDevelopEvaluatePage: the result handling page's window (template 178): the table of fit start
// values (one column per correlation) and what is displayed, saved and printed after a
// measurement. It draws CDevelopEvaluate and hands it the table's cells before each check.
// User-interface thread only.
#pragma once

#include <correlation-module/develop_evaluate.h>
#include <correlation-module/fcs_position_table.h>
#include <correlation-module/ui/dialog_control_parent.h>

#include <platform/automation/unknown.h>

#include <array>

class QCheckBox;
class QRadioButton;

namespace tabulon {
class CTableControl;
}

namespace fluctor {

class CDevelopEvaluatePage final : public CDevelopControlParent {
    Q_OBJECT
public:
    CDevelopEvaluatePage(CMethodDevelopFrame& frame, CDevelopEvaluate& model,
                         QWidget* parent = nullptr);
    ~CDevelopEvaluatePage() override;

    void TakeValues() override;
    void Refresh() override;
    CDevelopEvaluate& Model() const { return m_model; }
    const CFitParameterTable& Table() const { return m_fit; }
    QWidget* TableWidget() const;
    // The table's focus on the cell the page refused last.
    void FocusRefusedCell() const;

protected:
    void BuildControls() override;

private:
    CDevelopEvaluate& m_model;
    platform::ComPtr<tabulon::CTableControl> m_table;
    CFitParameterTable m_fit;
    int m_columns = 0;
    std::array<QRadioButton*, 4> m_print{};
    std::array<QCheckBox*, 5> m_display{};
    std::array<QCheckBox*, 5> m_save{};
};

} // namespace fluctor
