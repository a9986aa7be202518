// The pinhole panel of the channel page.
#include <user-interface/scan/ui/ch_pinhole.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/ostra_item_object_rows.h>

#include <platform/base/vb.h>
#include <platform/ui/twips.h>

namespace kyr710 {

ChPinhole::ChPinhole(QWidget* parent) : QFrame(parent) {
    setObjectName("ChPinhole");
    setFrameShape(QFrame::StyledPanel);
    auto* caption = new platform::Label(this, "Pinhole");
    platform::placeTwips(*caption, 120, 120, 1200, 255);
    m_diameter = new platform::Label(this);
    platform::placeTwips(*m_diameter, 1400, 120, 2400, 255);
}

void ChPinhole::Init(Object& track, Object& detectionChannel) {
    m_calls.emplace_back("Init");
    m_track = track;
    m_detectionChannel = detectionChannel;
    Show();
}

void ChPinhole::Update() {
    m_calls.emplace_back("Update");
    Show();
}

void ChPinhole::Show() {
    try {
        const double diameter =
            Call<kyr7vba::IOstraDetectionChannel::PinholeDiameter>(m_detectionChannel);
        m_diameter->setCaption(
            QString::fromStdString(platform::vb::Format(diameter, "0.00") + " \u00b5m"));
    } catch (const platform::DispatchException&) {
        m_diameter->setCaption("");
    }
}

} // namespace kyr710
