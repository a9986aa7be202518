// CHistogramStandInView: the histogram window (window type 14) until its own display exists: the
// plain stand-in view with the histogram bar docked beside it. Like the display it steers the bar
// (the step at the first update, the tools and the channel buttons at each update of the image)
// and it keeps every command of the bar with the bar's values when the command arrived, so that
// what the display would read can be checked.
#pragma once

#include <data-server/recording/ui/recording_stand_in_view.h>

#include <cstdint>
#include <vector>

namespace ostra {

class CHistogramDialogBar;

class CHistogramStandInView final : public CRecordingStandInView {
public:
    static constexpr std::int32_t kWindowType = 14;

    // One command of the bar and what the view read from the bar when it came.
    struct BarCommand {
        std::int32_t id = 0;
        std::int32_t step = 0;
        std::int32_t thresholdLow = 0;
        std::int32_t thresholdHigh = 0;
        std::int32_t channel = 0;
    };

    explicit CHistogramStandInView(QWidget* parent);

    void OnInitialUpdate() override;
    void OnImageChanged() override;
    void ShowDisplayBars() override;
    void HideDisplayBars() override;
    bool OnCommand(std::int32_t id, std::int32_t notification) override;

    // Hands a measurement to the bar, as the area-measure pane does after measuring.
    void SetAreaResults(double area, double deviation, double mean);
    const std::vector<BarCommand>& BarCommands() const { return m_commands; }

private:
    CHistogramDialogBar* Bar() const;

    std::vector<BarCommand> m_commands;
};

// Registers the view for its window type.
void RegisterHistogramStandInView();

} // namespace ostra
