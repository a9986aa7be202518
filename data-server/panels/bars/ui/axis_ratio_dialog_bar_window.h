// CAspectRatioDialogBarWindow: the window of the x:z and x:t aspect-ratio bars: the title (the
// x:z bar's only), the two-line caption, the ratio slider over the 41 table ratios, the "1 : 1"
// strip and the ratio field. Field and slider are bound to the bar's ratio in hundredths; the
// slider's positions go through the table (its midpoints for a typed ratio). A change reaches the
// frame as the field's command.
#pragma once

#include <data-server/panels/bars/axis_ratio_dialog_bars.h>
#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>

class QLineEdit;
class QSlider;

namespace ostra {

class CAspectRatioDialogBarWindow final : public CDialogBarWithPipesWindow {
public:
    explicit CAspectRatioDialogBarWindow(CAspectRatioDialogBar& bar);
    ~CAspectRatioDialogBarWindow() override;

    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    // A ratio typed outside 0.01 ... 10 is refused with the binding's message, also one within a
    // step of the range that the binding would round onto it.
    bool routeCommand(unsigned id, int notification, QWidget* control) override;
    QLineEdit* Field() const { return m_field; }
    QSlider* Slider() const { return m_slider; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void OnStateChanged() override;

private:
    bool RefuseRatioOutsideRange();

    class RatioSteps final : public PositionMapping {
    public:
        double PositionToValue(unsigned controlId, double position) const override;
        double ValueToPosition(unsigned controlId, double value) const override;
    };

    RatioSteps m_steps;
    CAspectRatioDialogBar& m_bar;
    QLineEdit* m_field = nullptr;
    QSlider* m_slider = nullptr;
};

} // namespace ostra
