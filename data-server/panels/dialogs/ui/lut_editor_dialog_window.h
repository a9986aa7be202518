// CLutEditorDialogWindow: the "Brightness and Contrast " dialog of an image window over
// CLutEditorDialog: brightness and contrast of the edited channel, the channel buttons, and in
// its long form ("More") the curve kinds, gamma, the knot count and the plot, in which a knot is
// dragged with the mouse held by the plot.
#pragma once

#include <data-server/panels/dialogs/lut_editor_dialog.h>
#include <data-server/panels/dialogs/ui/curve_editor_dialog_window.h>
#include <data-server/panels/dialogs/ui/lut_plot_image.h>

namespace ostra {

namespace LutEditorControlId {
inline constexpr int kTemplate = 4057;
inline constexpr unsigned kUpperPanel = 9540;
inline constexpr unsigned kBrightnessIcon = 7000;
inline constexpr unsigned kContrastIcon = 7001;
inline constexpr unsigned kLowerPanel = 9541;
inline constexpr unsigned kBrightnessSlider = 9628;
inline constexpr unsigned kBrightnessEdit = 9028;
inline constexpr unsigned kContrastSlider = 9629;
inline constexpr unsigned kContrastEdit = 9136;
inline constexpr unsigned kShapeLabel = 9151;
inline constexpr unsigned kResultLabel = 9153;
inline constexpr unsigned kPlotCorner = 9092;
inline constexpr unsigned kYAxisLabel = 9204;
inline constexpr unsigned kXAxisLabel = 9203;
inline constexpr unsigned kGammaLabel = 9140;
inline constexpr unsigned kGammaEdit = 9127;
inline constexpr unsigned kGammaSlider = 9630;
inline constexpr unsigned kKnotsLabel = 9138;
inline constexpr unsigned kKnotsEdit = 9117;
inline constexpr unsigned kKnotsSpin = 9350;
} // namespace LutEditorControlId

class CLutEditorDialogWindow final : public CCurveEditorDialogWindow {
public:
    CLutEditorDialogWindow(CLutEditorDialog& state, QWidget* owner);

    // The channel data changed: values, buttons and plot are shown anew.
    void RefreshDialogValues() override;
    // Shows and places the controls for the channel count and the table's More flag; false
    // without a window or table.
    bool Relayout();
    void RedrawPlot();
    CLutEditorDialog& State() { return m_state; }

    // A dragged knot shows the values anew.
    bool OnPlotPress(LutPoint at) override;
    void OnPlotDrag(LutPoint at) override;
    void OnPlotRelease() override;
    bool IsDraggingKnot() const override;

protected:
    bool OnInitDialog() override;
    bool RunDialogCommand(unsigned id) override;
    void OnBoundValuesEdited() override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What a channel button shows: the channel's name and colour from the document's colour
    // table (its own name and black without one); -1 is no colour.
    struct ChannelLook {
        QString name;
        std::int64_t colour;
    };
    ChannelLook ChannelButtonLook(std::int32_t channel) const;
    // The channel buttons with their names and colour bars, the curve buttons and Reset with
    // their bitmaps, each drawn pressed while held or while it is the chosen one; the
    // brightness and contrast icons.
    void ShowButtonPictures();
    void ReadState();
    void ShowButtonStates();
    LutPlotColours Colours() const;

    CLutEditorDialog& m_state;
    double m_brightness = 0.5;
    double m_contrast = 0.5;
    double m_gamma = 1.0;
    std::int32_t m_knots = 2;
};

} // namespace ostra
