// CRenderThresholdDialog: the state of the "Threshold" dialog of a 3-D window: one surface
// threshold per channel, a fraction 0 ... 1 of the intensity range, kept in the profile section
// "3D" ("Threshold1" ... with 4 decimals, and "CurrentChannel"). The view copies them into its
// render parameters as the channels' surface thresholds and renders again on 1494, posted after
// every change of a threshold or of the current channel. The channel buttons (-1: "All", whose
// value is the mean and whose change sets every channel) need the recording's display table,
// reached through the image pipe.
//
// Invariants:
//  1. Thresholds() holds one value per channel of the last LoadThresholds, each in 0 ... 1.
//  2. The current channel is -1 or below the channel count (or 0 with no channels).
#pragma once

#include <data-server/graphics/volume/render_dialog_geometry.h>
#include <data-server/interface/pipes/pipes.h>
#include <data-server/panels/dialogs/display_dialog.h>

#include <array>
#include <cstdint>
#include <vector>

namespace ostra {

namespace RenderThresholdControlId {
inline constexpr int kTemplate = 4109;
inline constexpr std::int32_t kThresholdChanged = 1494;
inline constexpr unsigned kSlider = 2129;
inline constexpr unsigned kEdit = 2130;
inline constexpr unsigned kSpin = 2131;
inline constexpr unsigned kFrame = 9540;
inline constexpr unsigned kClose = 2;
inline constexpr unsigned kAllChannels = 2140;
// "Ch 1" ... "Ch 8".
inline constexpr std::array<unsigned, 8> kChannelButtons{2132, 2133, 2134, 2135,
                                                         2136, 2137, 2138, 2139};
} // namespace RenderThresholdControlId

// Where the window's channel buttons and frame go.
struct ThresholdMeasures {
    DefineRect frame;     // as described, its top and sides kept
    DefineRect buttonRow; // left, top and width of the buttons' row; height of one button
    DefineRect close;
};
struct ThresholdArrangement {
    std::vector<std::pair<unsigned, DefineRect>> buttons; // the shown channel buttons and "All"
    DefineRect frame;
    int dialogHeight = 0;
};
ThresholdArrangement ArrangeThresholdControls(const ThresholdMeasures& measures,
                                              std::int32_t channels);

class CRenderThresholdDialog final : public CDisplayDialog {
public:
    static constexpr const char* kSection = "3D";
    static constexpr const char* kCurrentChannelKey = "CurrentChannel";
    static constexpr double kDefaultThreshold = 0.2;

    CImagePipe& ImagePipe() { return m_imagePipe; }

    // The thresholds of `channels` channels and the current channel from the profile; false
    // (no thresholds) when memory runs out.
    bool LoadThresholds(std::int32_t channels);
    // The channel's threshold, 0.2 outside the array.
    double GetThreshold(std::int32_t channel) const;
    std::int32_t ChannelCount() const { return std::int32_t(m_thresholds.size()); }
    std::int32_t CurrentChannel() const { return m_currentChannel; }

    // The value the slider, edit and spin show.
    double* CurrentThreshold() { return &m_current; }
    // The user changed it: stored for the current channel (every channel for "All") and
    // written, then the view is told, also with no channels.
    void OnValueChanged();
    // Channel button `channel` (0 ... 7), -1 for "All".
    void SelectChannel(std::int32_t channel);

    void NotifyOwner() { PostToOwner(RenderThresholdControlId::kThresholdChanged); }

private:
    void ShowCurrent();

    CImagePipe m_imagePipe;
    std::vector<double> m_thresholds;
    double m_current = kDefaultThreshold;
    std::int32_t m_currentChannel = -1;
};

} // namespace ostra
