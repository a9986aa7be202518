// The mean-of-line window (window type 19) and the intensity profile window (window type 13)
// until their own displays exist: the plain stand-in view with the window's bar docked beside it.
// Each pushes what its display pushes into its bar when it shows and on every update of the
// image (the channels with the image's sample types, the samples per line and the time points)
// and keeps every command of its bar, so that what the display would receive can be checked.
#pragma once

#include <data-server/recording/ui/bar_stand_in_views.h>

namespace ostra {

class CMeanOfLineStandInView final : public CBarStandInView {
public:
    static constexpr std::int32_t kWindowType = 19;
    explicit CMeanOfLineStandInView(QWidget* parent);
    void OnImageChanged() override;

private:
    void ShowBar(bool show) override { Bars().ShowMeanOfLineBar(show); }
    void PushToBar() override;
};

class CIntensityProfileStandInView final : public CBarStandInView {
public:
    static constexpr std::int32_t kWindowType = 13;
    explicit CIntensityProfileStandInView(QWidget* parent);
    void OnImageChanged() override;

private:
    void ShowBar(bool show) override { Bars().ShowIntensityProfileBar(show); }
    void PushToBar() override;
};

// Registers both views for their window types.
void RegisterLineBarStandInViews();

} // namespace ostra
