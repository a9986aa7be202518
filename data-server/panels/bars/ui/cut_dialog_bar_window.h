// CCutDialogBarWindow: the cut bar's window: the labels, sliders and fields of x, y, z, pitch and
// yaw bound to the bar's values (a centre's slider position is its value - 1, an angle's the
// negated value), the Mid and 0 buttons under them, Reset All, Trilinear Interpolation and the
// orientation picture of the plane in the stack, which follows every value.
#pragma once

#include <data-server/panels/bars/cut_dialog_bar.h>
#include <data-server/panels/bars/ui/bar_value_columns.h>
#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>
#include <data-server/ui/numeric_binding.h>

#include <array>
#include <utility>

namespace ostra {

class CCutDisplayWindow;

class CCutDialogBarWindow final : public CDialogBarWithPipesWindow {
public:
    explicit CCutDialogBarWindow(CCutDialogBar& bar);

    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    const std::vector<BarValueColumn>& Columns() const { return m_columns; }
    CCutDisplayWindow* OrientationWindow() const { return m_orientation; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void OnStateChanged() override;

private:
    // Slider positions of the bar's values.
    class SliderMapping final : public PositionMapping {
    public:
        double PositionToValue(unsigned controlId, double position) const override {
            return CCutDialogBar::SliderValue(std::int32_t(controlId), position);
        }
        double ValueToPosition(unsigned controlId, double value) const override {
            return CCutDialogBar::SliderPosition(std::int32_t(controlId), value);
        }
    };

    CCutDialogBar& m_bar;
    SliderMapping m_mapping;
    std::vector<BarValueColumn> m_columns;
    CCutDisplayWindow* m_orientation = nullptr;
    // The centre's ranges the bindings were given.
    std::array<std::pair<std::int32_t, std::int32_t>, 3> m_ranges{};
};

} // namespace ostra
