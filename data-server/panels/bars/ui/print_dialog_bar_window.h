// CPrintDialogBarWindow: the print bar's window: its button strip, the enlargement slider and the
// read-only field that shows the factor, both bound to the bar's enlargement and enabled while
// the preview has an image selected.
#pragma once

#include <data-server/panels/bars/print_dialog_bar.h>
#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>

class QLineEdit;
class QSlider;

namespace ostra {

class CPrintDialogBarWindow final : public CDialogBarWithPipesWindow {
public:
    explicit CPrintDialogBarWindow(CPrintDialogBar& bar);
    ~CPrintDialogBarWindow() override;

    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    QLineEdit* Field() const { return m_field; }
    QSlider* Slider() const { return m_slider; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void OnStateChanged() override;

private:
    // The slider's 40 positions are the quarters from 0.25 to 10; the field shows hundredths,
    // so that every quarter reads exactly.
    class QuarterSteps final : public PositionMapping {
    public:
        double PositionToValue(unsigned controlId, double position) const override;
        double ValueToPosition(unsigned controlId, double value) const override;
    };

    QuarterSteps m_steps;
    CPrintDialogBar& m_bar;
    QLineEdit* m_field = nullptr;
    QSlider* m_slider = nullptr;
};

} // namespace ostra
