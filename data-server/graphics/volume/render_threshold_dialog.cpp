// The "Threshold" dialog's thresholds, channels and arrangement.
#include <data-server/graphics/volume/render_threshold_dialog.h>

#include <data-server/core/profile.h>

#include <algorithm>
#include <new>
#include <numeric>
#include <string>

namespace ostra {

namespace {

namespace Id = RenderThresholdControlId;
// Keeps the dialog's per-channel thresholds in step with the profile and works out where its
// channel buttons and frame go. LoadThresholds has to run first, as it sizes the array the other
// methods index. ShowCurrent derives the displayed value from the array, while OnValueChanged goes
// the other way and writes the displayed value back to the array and the profile.
constexpr int kThresholdDecimals = 4;
constexpr std::int32_t kLastChannel = 8;
constexpr int kFrameMargin = 6; // the frame's bottom below its last control

// Keys count from 1: channel 0 is stored as "Threshold1".
std::string ThresholdKey(std::int32_t channel) {
    return "Threshold" + std::to_string(channel + 1);
}

} // namespace

ThresholdArrangement ArrangeThresholdControls(const ThresholdMeasures& m, std::int32_t channels) {
    ThresholdArrangement out;
    const std::vector<DefineRect> places = PlaceChannelButtons(
        m.buttonRow.left, m.buttonRow.top, m.buttonRow.width, m.buttonRow.height, channels);
    // The last place belongs to "All": three places give two channel buttons and then "All".
    for (std::size_t i = 0; i < places.size(); ++i)
        out.buttons.emplace_back(i + 1 < places.size() ? Id::kChannelButtons[i] : Id::kAllChannels,
                                 places[i]);
    const int last = places.empty() ? m.close.bottom() : places.back().bottom();
    out.frame = m.frame;
    // A top of 10 and a last bottom of 100 give 100 + 6 - 10 = 96. Without buttons, the Close
    // button's bottom stands in.
    out.frame.height = last + kFrameMargin - m.frame.top;
    // The frame's top distance is added again as the margin below the lower of frame and Close
    // button.
    out.dialogHeight = std::max(out.frame.bottom(), m.close.bottom()) + m.frame.top;
    return out;
}

bool CRenderThresholdDialog::LoadThresholds(std::int32_t channels) {
    m_thresholds.clear();
    m_thresholds.shrink_to_fit();
    const std::int32_t n = std::max<std::int32_t>(0, channels);
    try {
        m_thresholds.resize(std::size_t(n));
    } catch (const std::bad_alloc&) {
        m_thresholds.clear();
        return false;
    } catch (const std::length_error&) {
        m_thresholds.clear();
        return false;
    }
    for (std::int32_t i = 0; i < n; ++i)
        m_thresholds[std::size_t(i)] =
            GetProfileDouble(kSection, ThresholdKey(i).c_str(), kDefaultThreshold, 0.0, 1.0);
    m_currentChannel = GetProfileLong(kSection, kCurrentChannelKey, -1, -1, kLastChannel);
    // A channel saved for a recording with more channels falls back to the first: 5 with three
    // channels becomes 0. The value -1 passes through.
    if (m_currentChannel >= n)
        m_currentChannel = 0;
    ShowCurrent();
    return true;
}

double CRenderThresholdDialog::GetThreshold(std::int32_t channel) const {
    if (channel < 0 || channel >= ChannelCount())
        return kDefaultThreshold;
    return m_thresholds[std::size_t(channel)];
}

void CRenderThresholdDialog::ShowCurrent() {
    // With "All", thresholds 0.2 and 0.4 show as 0.3; the mean is for display and leaves the
    // stored values alone.
    if (m_thresholds.empty())
        m_current = kDefaultThreshold;
    else if (m_currentChannel < 0)
        m_current = std::accumulate(m_thresholds.begin(), m_thresholds.end(), 0.0) /
                    double(m_thresholds.size());
    else
        m_current = GetThreshold(m_currentChannel);
    RefreshWindow();
}

void CRenderThresholdDialog::OnValueChanged() {
    // The controls write through the pointer from CurrentThreshold, so the range is enforced here
    // before anything is stored.
    m_current = std::clamp(m_current, 0.0, 1.0);
    const std::int32_t n = ChannelCount();
    if (n > 0) {
        for (std::int32_t i = 0; i < n; ++i) {
            if (m_currentChannel >= 0 && i != m_currentChannel)
                continue;
            m_thresholds[std::size_t(i)] = m_current;
            (void)WriteProfileDouble(kSection, ThresholdKey(i).c_str(), m_current,
                                     kThresholdDecimals);
        }
    }
    NotifyOwner();
}

void CRenderThresholdDialog::SelectChannel(std::int32_t channel) {
    m_currentChannel = channel < 0 ? -1 : std::min(channel, kLastChannel - 1);
    // The table serves only as proof that a recording is attached; its contents are not used.
    CChannelDisplayTable* table = nullptr;
    if (!m_imagePipe.GetChannelDisplayTable(table) || !table)
        return; // no recording to take the channel from: nothing shown, stored or told
    (void)WriteProfileLong(kSection, kCurrentChannelKey, m_currentChannel);
    ShowCurrent();
    NotifyOwner();
}

} // namespace ostra
