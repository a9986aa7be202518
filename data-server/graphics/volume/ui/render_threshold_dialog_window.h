// CRenderThresholdDialogWindow: the "Threshold" dialog of a 3-D window over
// CRenderThresholdDialog: the current channel's surface threshold on a slider, an edit and a
// spin (percent), and a button per channel with its name and a bar of its colour, and "All".
#pragma once

#include <data-server/graphics/volume/render_threshold_dialog.h>
#include <data-server/panels/dialogs/ui/display_dialog_window.h>

namespace ostra {

class CRenderThresholdDialogWindow final : public CDisplayDialogWindow {
public:
    CRenderThresholdDialogWindow(CRenderThresholdDialog& state, QWidget* owner);

    void RefreshDialogValues() override;
    const ThresholdArrangement& Arrangement() const { return m_arrangement; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    void OnBoundValuesEdited() override;

private:
    void Arrange();
    void PaintChannelButton(std::int32_t channel, QPainter& painter, const QRect& rect,
                            bool pressed, bool focused);

    CRenderThresholdDialog& m_state;
    double m_shown = 0.0;
    ThresholdMeasures m_measures; // as described, before any arrangement
    ThresholdArrangement m_arrangement;
};

} // namespace ostra
