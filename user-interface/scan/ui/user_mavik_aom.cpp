// The excitation panel of a track.
#include <user-interface/scan/ui/user_mavik_aom.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/base/vb.h>
#include <platform/ui/twips.h>

namespace kyr710 {
namespace {

constexpr std::int32_t kLaserEvent = 7;
constexpr std::int32_t kServerPropertyEvent = 33;
constexpr int kLineHeight = 270;

} // namespace

User_MavikAOM::User_MavikAOM(QWidget* parent, ShellState& state) : QFrame(parent), m_state(state) {
    setObjectName("User_MavikAOM1");
}

void User_MavikAOM::Init(Object& track) {
    m_calls.emplace_back("Init");
    m_track = track;
    if (!m_track)
        return;
    // The panel refreshes on events only once the form switches it on again.
    m_on = false;
    Show();
}

void User_MavikAOM::SetVisible(bool visible) {
    m_calls.push_back(std::string("SetVisible(") + (visible ? "1" : "0") + ")");
    m_on = visible;
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        m_lines[i]->setVisible(visible && i < m_shown);
}

void User_MavikAOM::Update(const FullEvent& event) {
    if (!m_on)
        return;
    const bool laser = event.code == kLaserEvent;
    const bool aotf = event.code == kServerPropertyEvent &&
                      (event.objectName == "AotfPower" || event.objectName == "AotfAcquire");
    if (!laser && !aotf)
        return;
    m_calls.push_back("Update(" + std::to_string(event.code) + ")");
    Show();
}

std::vector<std::string> User_MavikAOM::Lines() const {
    std::vector<std::string> lines;
    for (const platform::Label* line : m_lines)
        lines.push_back(line->caption().toStdString());
    return lines;
}

void User_MavikAOM::Show() {
    using kyr7vba::IOstraIlluminationChannel;
    using kyr7vba::IOstraTrack;
    std::vector<std::string> texts;
    try {
        const std::int32_t count = Call<IOstraTrack::IlluminationChannelCount>(m_track);
        for (std::int32_t i = 0; i < count; ++i) {
            platform::Variant found(std::int16_t{0});
            const Object line = Call<IOstraTrack::IlluminationObjectByIndex>(
                m_track, i, platform::Variant::byRef(found));
            if (!found.toBool().valueOr(false))
                continue;
            texts.push_back(
                std::to_string(Call<IOstraIlluminationChannel::Wavelength>(line)) + " nm  " +
                (Call<IOstraIlluminationChannel::Acquire>(line) ? "on " : "off") + "  " +
                platform::vb::Format(Call<IOstraIlluminationChannel::Power>(line), "0.0") + " %");
        }
    } catch (const platform::DispatchException&) {
        // The lines read so far stay.
    }
    // The laser power is not shown with the Veltan laser module.
    bool powerShown = true;
    try {
        powerShown = !Call<kyr7vba::IKyr7Info::IsVeltanLaserModule>(m_state.kyr7Info);
    } catch (const platform::DispatchException&) {
    }
    while (m_lines.size() < texts.size()) {
        auto* label = new platform::Label(this);
        platform::placeTwips(*label, 120, 120 + static_cast<int>(m_lines.size()) * kLineHeight,
                             3600, 255);
        m_lines.push_back(label);
    }
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        std::string text = i < texts.size() ? texts[i] : std::string();
        if (!powerShown && text.size() > 12)
            text = text.substr(0, text.rfind("  "));
        m_lines[i]->setCaption(QString::fromStdString(text));
        m_lines[i]->setVisible(i < texts.size());
    }
    m_shown = texts.size();
}

} // namespace kyr710
