// CCameraSetupChoice: the grabber, camera and channel lists and what is selected in them.
#include <data-server/image-operations/camera/camera_setup_choice.h>

#include <data-server/image-operations/camera/camera_catalogue.h>

#include <data-server/core/safe_string.h>

#include <algorithm>
#include <new>

namespace ostra {

namespace {

// The entries `next` gives for 0, 1, ... until it fails.
template <class Next>
std::vector<std::string> Entries(Next next) {
    // An entry's place in the list equals its catalogue index, which is why the first refusal ends
    // the list instead of skipping an entry.
    std::vector<std::string> items;
    for (std::int32_t index = 0; index < CCameraSetupChoice::kMostEntries; ++index) {
        CSafeString name;
        if (!next(index, name))
            break;
        items.emplace_back(name.View());
    }
    return items;
}

// The comparison is exact, and of several equal names the first one is found.
std::int32_t IndexOf(const std::vector<std::string>& items, const std::string& name) {
    const auto it = std::find(items.begin(), items.end(), name);
    return it == items.end() ? CCameraSetupChoice::kNoSelection
                             : static_cast<std::int32_t>(it - items.begin());
}

bool Within(const CCameraSetupChoice::List& list, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.items.size();
}

} // namespace

bool CCameraSetupChoice::Fill(const std::string& grabber, const std::string& camera,
                              const std::string& channel) {
    // The names are stored first because each fill function looks its own up, and the fills run in
    // this order because each reads the selection made by the one before. When memory runs out
    // nothing is rolled back: names and lists keep what they had reached.
    try {
        m_grabberName = grabber;
        m_cameraName = camera;
        m_channelName = channel;
        fillGrabbers();
        fillCameras();
        fillChannels();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void CCameraSetupChoice::fillGrabbers() {
    m_grabbers.items = Entries([&](std::int32_t index, CSafeString& name) {
        return m_catalogue.GetDriverName(index, name);
    });
    // A grabber that is not listed leaves the selection empty, but m_grabberName keeps the text.
    m_grabbers.selected = IndexOf(m_grabbers.items, m_grabberName);
}

void CCameraSetupChoice::fillCameras() {
    // Emptied before the test, so that no cameras of an earlier grabber remain when none is
    // selected now.
    m_cameras = {};
    if (m_grabbers.selected == kNoSelection)
        return;
    const std::string& grabber = m_grabbers.items[static_cast<std::size_t>(m_grabbers.selected)];
    m_cameras.items = Entries([&](std::int32_t index, CSafeString& name) {
        return m_catalogue.GetCameraNameOf(grabber.c_str(), index, name);
    });
    m_cameras.selected = IndexOf(m_cameras.items, m_cameraName);
}

void CCameraSetupChoice::fillChannels() {
    m_channels = {};
    if (m_grabbers.selected == kNoSelection || m_cameras.selected == kNoSelection)
        return;
    const std::string& grabber = m_grabbers.items[static_cast<std::size_t>(m_grabbers.selected)];
    const std::string& camera = m_cameras.items[static_cast<std::size_t>(m_cameras.selected)];
    m_channels.items = Entries([&](std::int32_t index, CSafeString& name) {
        return m_catalogue.GetChannelNameOf(grabber.c_str(), camera.c_str(), index, name);
    });
    // With channels "A" and "B", the name "B" selects 1; "C" selects nothing and stays in
    // m_channelName; an empty name selects 0 and becomes "A".
    if (!m_channelName.empty())
        m_channels.selected = IndexOf(m_channels.items, m_channelName);
    else if (!m_channels.items.empty()) {
        // What is shown selected is what the choice gives back.
        m_channels.selected = 0;
        m_channelName = m_channels.items.front();
    }
}

// The camera and channel names are carried over: a new grabber that lists the same camera keeps it
// selected, otherwise the camera is left unselected and the channel list empty.
void CCameraSetupChoice::SelectGrabber(std::int32_t index) {
    if (!Within(m_grabbers, index))
        return;
    m_grabbers.selected = index;
    m_grabberName = m_grabbers.items[static_cast<std::size_t>(index)];
    // The cameras must be filled first, since fillChannels reads the camera selection that this
    // call sets.
    fillCameras();
    fillChannels();
}

// The channel name is carried over in the same way, so it stays selected if the new camera has a
// channel of that name.
void CCameraSetupChoice::SelectCamera(std::int32_t index) {
    if (!Within(m_cameras, index))
        return;
    m_cameras.selected = index;
    m_cameraName = m_cameras.items[static_cast<std::size_t>(index)];
    fillChannels();
}

void CCameraSetupChoice::SelectChannel(std::int32_t index) {
    if (!Within(m_channels, index))
        return;
    m_channels.selected = index;
    m_channelName = m_channels.items[static_cast<std::size_t>(index)];
}

} // namespace ostra
