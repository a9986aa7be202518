// CPaletteEditorDialogWindow: the "Color Palette" dialog of an image window over
// CPaletteEditorDialog: the palette list, the curve kinds with their plot (a knot dragged with
// the mouse held by the plot), the colour radios, the knot count, and Add to List, Remove and
// Import, which ask for a name ("Add Palette to List") or a file.
#pragma once

#include <data-server/panels/dialogs/palette_editor_dialog.h>
#include <data-server/panels/dialogs/ui/display_dialog_window.h>

#include <QImage>
#include <QWidget>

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

class CPaletteEditorDialogWindow;

class CPalettePlotWidget final : public QWidget {
public:
    CPalettePlotWidget(CPaletteEditorDialogWindow& window, QWidget* parent);
    QImage& Picture() { return m_picture; }
    const QImage& Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CPaletteEditorDialogWindow& m_window;
    QImage m_picture;
    bool m_grabbed = false;
};

class CPaletteEditorDialogWindow final : public CDisplayDialogWindow {
public:
    CPaletteEditorDialogWindow(CPaletteEditorDialog& state, QWidget* owner);

    void RefreshDialogValues() override;
    void RedrawPlot();
    CPaletteEditorDialog& State() { return m_state; }
    CPalettePlotWidget* Plot() const { return m_plot; }
    QListWidget* List() const;

protected:
    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    void OnBoundValuesEdited() override;

private:
    void ShowButtonPictures();
    void FillListControl();

    CPaletteEditorDialog& m_state;
    CPalettePlotWidget* m_plot = nullptr;
    std::int32_t m_knots = 5;
};

} // namespace ostra
