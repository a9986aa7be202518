// CCurveEditorDialogWindow: the window of a display dialog that edits the curves of a display
// table in a plot (the lookup-table editor and the palette editor). It owns the plot, in which
// a knot is dragged with the mouse held by the plot, shows the curve buttons with their bitmaps
// and runs the dialog's commands; the derived window says what a drag does to its dialog.
#pragma once

#include <data-server/panels/dialogs/lut_editor_layout.h>
#include <data-server/panels/dialogs/ui/display_dialog_window.h>

#include <QImage>
#include <QWidget>

#include <span>
#include <utility>

namespace ostra {

class CCurveEditorDialogWindow;

// The plot: its picture drawn off screen and copied; a press on a knot grabs the mouse until
// the button is let go.
class CCurvePlotWidget final : public QWidget {
public:
    CCurvePlotWidget(CCurveEditorDialogWindow& window, QWidget* parent);
    const QImage& Picture() const { return m_picture; }
    QImage& Picture() { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CCurveEditorDialogWindow& m_window;
    QImage m_picture;
    bool m_grabbed = false;
};

class CCurveEditorDialogWindow : public CDisplayDialogWindow {
public:
    CCurvePlotWidget* Plot() const { return m_plot; }

    // The plot's mouse in table units: a press grabs the knot there (true) or none; a move with
    // the button held drags the grabbed knot; the release ends the drag.
    virtual bool OnPlotPress(LutPoint at) = 0;
    virtual void OnPlotDrag(LutPoint at) = 0;
    virtual void OnPlotRelease() = 0;
    virtual bool IsDraggingKnot() const = 0;

protected:
    CCurveEditorDialogWindow(int templateId, CDisplayDialog& state, QWidget* owner);

    void CreatePlot();
    // Each button of `buttons` shows its bitmap and stays down while it is the chosen curve;
    // `reset` is pressed only while held.
    void ShowCurveButtonPictures(std::span<const std::pair<unsigned, int>> buttons, unsigned reset);
    // Shows the plot's picture, drawn anew, at the top-left corner of control `corner`.
    void ShowPlotAt(unsigned corner);
    // A command the dialog carries out is followed by its values shown anew; Cancel and the
    // others go to the display dialog window.
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    // Carries out command `id` of the dialog; false when it is not the dialog's.
    virtual bool RunDialogCommand(unsigned id) = 0;
    // After command `id` and the values shown anew.
    virtual void AfterDialogCommand(unsigned) {}

private:
    CCurvePlotWidget* m_plot = nullptr;
};

} // namespace ostra
