// COrthoDialogBarWindow: the orthogonal-sections bar's window: the labels, sliders and fields of
// x, y and z bound to the bar's values, the Select, Dist. and Mark strip, and the distance
// read-out drawn while Dist. is down.
#pragma once

#include <data-server/panels/bars/ortho_dialog_bar.h>
#include <data-server/panels/bars/ui/bar_value_columns.h>
#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>

#include <array>

namespace ostra {

class COrthoDialogBarWindow final : public CDialogBarWithPipesWindow {
public:
    explicit COrthoDialogBarWindow(COrthoDialogBar& bar);

    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    const std::vector<BarValueColumn>& Columns() const { return m_columns; }
    // How often the read-out was drawn (a repaint of the bar draws it once).
    int DistancePaints() const { return m_distancePaints; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void OnStateChanged() override;

private:
    // Shows the value and range of each axis in `axes` (bit 0 x, 1 y, 2 z) in its field and
    // slider.
    void ShowAxes(unsigned axes);

    COrthoDialogBar& m_bar;
    std::vector<BarValueColumn> m_columns;
    // The ranges the bindings were given, and the distance last drawn.
    std::array<std::pair<std::int32_t, std::int32_t>, 3> m_ranges{};
    int m_redrawsSeen = 0;
    int m_distancePaints = 0;
};

} // namespace ostra
