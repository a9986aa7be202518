// The read-only laser-line panel.
#include <user-interface/scan/ui/user_mavik_aom.h>

#include <user-interface/scan/ui/form_refresh.h>
#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/late_call.h>

#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/base/vb.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/twips.h>

namespace kyr710 {
namespace {

using kyr7vba::IOstraIlluminationChannel;
using kyr7vba::IOstraTrack;
using V = platform::Variant;

// The lines that fit the panel's design height.
constexpr int kLines = 6;
constexpr int kLineHeight = 255;
constexpr std::int32_t kLaserEvent = 7;
constexpr std::int32_t kServerPropertyEvent = 33;

} // namespace

UserMavikAom::UserMavikAom(QWidget* parent) : QWidget(parent) {
    setObjectName("User_MavikAOM");
    for (int i = 0; i < kLines; ++i) {
        auto* line = new platform::Label(this);
        platform::placeTwips(*line, 0, i * kLineHeight, 3600, kLineHeight);
        m_lines.push_back(line);
    }
}

void UserMavikAom::Init(const Object& track) {
    m_on = false;
    if (!track)
        return;
    m_track = track;
    ShowLines();
}

void UserMavikAom::SetVisible(bool on) {
    m_on = on;
    for (platform::Label* line : m_lines)
        line->setVisible(on);
    if (on)
        ShowLines();
}

void UserMavikAom::Update(const FullEvent& event) {
    if (!m_on)
        return;
    const bool aotf = event.objectName == "AotfPower" || event.objectName == "AotfAcquire";
    if (event.code == kLaserEvent || (event.code == kServerPropertyEvent && aotf))
        ShowLines();
}

void UserMavikAom::ShowLines() {
    for (platform::Label* line : m_lines)
        line->setCaption({});
    EndsSilently([&] {
        const std::int32_t count = Call<IOstraTrack::IlluminationChannelCount>(m_track);
        for (std::int32_t i = 0; i < count && i < kLines; ++i) {
            V found(std::int16_t{0});
            const Object channel =
                Call<IOstraTrack::IlluminationObjectByIndex>(m_track, i, V::byRef(found));
            if (!found.toBool().valueOr(false))
                continue;
            const std::string text =
                std::to_string(Call<IOstraIlluminationChannel::Wavelength>(channel)) + " nm   " +
                platform::vb::Format(Call<IOstraIlluminationChannel::Power>(channel), "0.0") +
                " %" + (Call<IOstraIlluminationChannel::Acquire>(channel) ? "   on" : "   off");
            m_lines[static_cast<std::size_t>(i)]->setCaption(QString::fromStdString(text));
        }
    });
}

std::vector<std::string> UserMavikAom::Lines() const {
    std::vector<std::string> shown;
    for (const platform::Label* line : m_lines)
        if (!line->caption().isEmpty())
            shown.push_back(line->caption().toStdString());
    return shown;
}

} // namespace kyr710
