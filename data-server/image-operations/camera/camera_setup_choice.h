// CCameraSetupChoice: the choice of frame grabber, camera and channel that the camera set-up
// dialog shows, without the dialog: three lists filled from a catalogue, each with its
// selection, and the three chosen names.
//
// The grabbers list every driver; the cameras those of the selected grabber; the channels those
// of the selected camera. A name that is not in its list leaves that list without a selection
// (and the lists after it empty); an empty channel name selects the first channel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ostra {

class ICameraCatalogue;

class CCameraSetupChoice {
public:
    static constexpr std::int32_t kNoSelection = -1;
    // Lists grow up to this many entries; a catalogue that never says "no more" stops there.
    static constexpr std::int32_t kMostEntries = 4096;

    struct List {
        std::vector<std::string> items;
        std::int32_t selected = kNoSelection;
    };

    explicit CCameraSetupChoice(ICameraCatalogue& catalogue) : m_catalogue(catalogue) {}

    // Takes the three names and fills the three lists from them. False when memory runs out.
    bool Fill(const std::string& grabber, const std::string& camera, const std::string& channel);

    // What a person picks; an index outside its list is ignored.
    void SelectGrabber(std::int32_t index);
    void SelectCamera(std::int32_t index);
    void SelectChannel(std::int32_t index);

    const List& Grabbers() const { return m_grabbers; }
    const List& Cameras() const { return m_cameras; }
    const List& Channels() const { return m_channels; }
    const std::string& GrabberName() const { return m_grabberName; }
    const std::string& CameraName() const { return m_cameraName; }
    const std::string& ChannelName() const { return m_channelName; }

private:
    void fillGrabbers();
    void fillCameras();
    void fillChannels();

    ICameraCatalogue& m_catalogue;
    List m_grabbers;
    List m_cameras;
    List m_channels;
    std::string m_grabberName;
    std::string m_cameraName;
    std::string m_channelName;
};

} // namespace ostra
