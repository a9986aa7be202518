// CPaletteEditorDialogWindow: the "Color Palette" dialog of an image window over
// CPaletteEditorDialog: the palette list, the curve kinds with their plot (a knot dragged with
// the mouse held by the plot), the colour radios, the knot count, and Add to List, Remove and
// Import, which ask for a name ("Add Palette to List") or a file.
#pragma once

#include <data-server/panels/dialogs/palette_editor_dialog.h>
#include <data-server/panels/dialogs/ui/curve_editor_dialog_window.h>

class QListWidget;

namespace ostra {

namespace PaletteEditorControlId {
inline constexpr int kTemplate = 4059;
inline constexpr unsigned kListPanel = 9540;
inline constexpr unsigned kEditPanel = 9541;
inline constexpr unsigned kPlotCorner = 9092;
inline constexpr unsigned kKnotsLabel = 9138;
inline constexpr unsigned kKnotsEdit = 9117;
inline constexpr unsigned kKnotsSpin = 9350;
} // namespace PaletteEditorControlId

class CPaletteEditorDialogWindow final : public CCurveEditorDialogWindow {
public:
    CPaletteEditorDialogWindow(CPaletteEditorDialog& state, QWidget* owner);

    void RefreshDialogValues() override;
    void RedrawPlot();
    CPaletteEditorDialog& State() { return m_state; }
    QListWidget* List() const;

    // A press shows the values anew, with the knot it grabbed.
    bool OnPlotPress(LutPoint at) override;
    void OnPlotDrag(LutPoint at) override;
    void OnPlotRelease() override;
    bool IsDraggingKnot() const override;

protected:
    bool OnInitDialog() override;
    bool RunDialogCommand(unsigned id) override;
    // Add to List and Import bring the window back to the front after their questions.
    void AfterDialogCommand(unsigned id) override;
    void OnBoundValuesEdited() override;

private:
    void FillListControl();

    CPaletteEditorDialog& m_state;
    std::int32_t m_knots = 5;
};

} // namespace ostra
