// The camera set-up choice over the grabbers' catalogue: the grabber list, a stored camera the
// driver does not have, the first channel for an empty one, and picking along the three lists.
#include <data-server/image-operations/camera/camera_catalogue.h>
#include <data-server/image-operations/camera/camera_drivers.h>
#include <data-server/image-operations/camera/camera_setup_choice.h>
#include <data-server/image-operations/camera/simulated_frame_grabber.h>

#include <data-server/core/safe_string.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ostra {
namespace {

using Names = std::vector<std::string>;

// Two drivers with cameras and channels of their own.
class TableCatalogue final : public ICameraCatalogue {
public:
    bool GetDriverName(std::int32_t index, CSafeString& name) override {
        return Entry(Names{"Board A", "Board B"}, index, name);
    }
    // Looks the driver up with find, so an unknown name gives false and adds no entry to the map.
    bool GetCameraNameOf(const char* driver, std::int32_t index, CSafeString& name) override {
        const auto it = m_cameras.find(driver);
        return it != m_cameras.end() && Entry(it->second, index, name);
    }
    // The driver is ignored: no camera name occurs under both boards, so the camera alone
    // identifies its channels.
    bool GetChannelNameOf(const char*, const char* camera, std::int32_t index,
                          CSafeString& name) override {
        const auto it = m_channels.find(camera);
        return it != m_channels.end() && Entry(it->second, index, name);
    }

private:
    // Gives false for an index outside the list and leaves name untouched. The negative test comes
    // first because the cast would turn -1 into a huge position.
    static bool Entry(const Names& names, std::int32_t index, CSafeString& name) {
        return index >= 0 && std::size_t(index) < names.size() &&
               name.Assign(names[std::size_t(index)].c_str());
    }
    std::map<std::string, Names> m_cameras{{"Board A", {"Cam 1", "Cam 2"}}, {"Board B", {"Cam 9"}}};
    std::map<std::string, Names> m_channels{{"Cam 1", {"Channel 0", "Channel 1"}},
                                            {"Cam 2", {"Channel 0"}},
                                            {"Cam 9", {"Channel 3", "Channel 4"}}};
};

// Each selection is a position in its own list: "Channel 4" is the second channel of "Cam 9",
// hence 1.
TEST(CameraSetupChoiceTest, StoredNamesSelectTheirEntries) {
    TableCatalogue catalogue;
    CCameraSetupChoice choice(catalogue);
    ASSERT_TRUE(choice.Fill("Board B", "Cam 9", "Channel 4"));
    EXPECT_EQ(choice.Grabbers().items, (Names{"Board A", "Board B"}));
    EXPECT_EQ(choice.Grabbers().selected, 1);
    EXPECT_EQ(choice.Cameras().items, Names{"Cam 9"});
    EXPECT_EQ(choice.Cameras().selected, 0);
    EXPECT_EQ(choice.Channels().selected, 1);
}

// "Cam 9" does exist in the table, but under "Board B", so it counts as unknown for "Board A".
// Fill succeeds all the same; only the selection stays open.
TEST(CameraSetupChoiceTest, UnknownCameraLeavesNoSelectionAndNoChannelsUntilPicked) {
    TableCatalogue catalogue;
    CCameraSetupChoice choice(catalogue);
    ASSERT_TRUE(choice.Fill("Board A", "Cam 9", "Channel 1"));
    EXPECT_EQ(choice.Cameras().items, (Names{"Cam 1", "Cam 2"}));
    EXPECT_EQ(choice.Cameras().selected, CCameraSetupChoice::kNoSelection);
    EXPECT_TRUE(choice.Channels().items.empty());

    choice.SelectCamera(0);
    EXPECT_EQ(choice.CameraName(), "Cam 1");
    EXPECT_EQ(choice.Channels().items, (Names{"Channel 0", "Channel 1"}));
    // The channel name given to Fill outlives the failed camera match: "Channel 1" is looked up
    // again in the list of the camera picked later and found at position 1.
    EXPECT_EQ(choice.Channels().selected, 1);
}

// An empty stored channel differs from an unknown camera: the first entry is selected, and
// ChannelName returns that entry's name instead of the empty one passed in.
TEST(CameraSetupChoiceTest, EmptyChannelSelectsTheFirstAndGivesItBack) {
    TableCatalogue catalogue;
    CCameraSetupChoice choice(catalogue);
    ASSERT_TRUE(choice.Fill("Board A", "Cam 1", ""));
    EXPECT_EQ(choice.Channels().selected, 0);
    EXPECT_EQ(choice.ChannelName(), "Channel 0");
}

TEST(CameraSetupChoiceTest, PickingAGrabberRefillsCamerasAndChannels) {
    TableCatalogue catalogue;
    CCameraSetupChoice choice(catalogue);
    // An unknown grabber is no failure either; it leaves the first list unselected and the camera
    // list empty.
    ASSERT_TRUE(choice.Fill("None", "", ""));
    EXPECT_EQ(choice.Grabbers().selected, CCameraSetupChoice::kNoSelection);
    EXPECT_TRUE(choice.Cameras().items.empty());
    choice.SelectGrabber(1);
    EXPECT_EQ(choice.GrabberName(), "Board B");
    EXPECT_EQ(choice.Cameras().items, Names{"Cam 9"});
    choice.SelectCamera(0);
    // "Cam 9" has two channels, so 1 is the last valid position and 7 lies outside. The name read
    // afterwards must still be the one picked here.
    choice.SelectChannel(1);
    choice.SelectChannel(7); // outside the list: ignored
    EXPECT_EQ(choice.ChannelName(), "Channel 4");
}

TEST(CameraSetupChoiceTest, GrabberListCatalogueNamesTheOfflineDrivers) {
    // Declared before the catalogue and the choice, so it is destroyed after them and the
    // collected grabber pointers stay valid throughout.
    CCameraDrivers drivers(true);
    std::vector<CFrameGrabber*> grabbers;
    for (std::int32_t i = 0; i < drivers.GetDriverCount(); ++i)
        grabbers.push_back(drivers.GetDriver(i));
    CGrabberListCatalogue catalogue(grabbers);
    CCameraSetupChoice choice(catalogue);
    ASSERT_TRUE(choice.Fill(CSimulatedFrameGrabber::kDeviceName, "", ""));
    ASSERT_EQ(choice.Grabbers().items.size(), 4U);
    EXPECT_EQ(choice.Grabbers().items.back(), CSimulatedFrameGrabber::kDeviceName);
    // The simulated grabber comes last of the four, so its position is 3.
    EXPECT_EQ(choice.Grabbers().selected, 3);
    ASSERT_FALSE(choice.Cameras().items.empty());
    // No camera name was stored, so one is picked by hand. The empty channel name then selects
    // that camera's first channel.
    choice.SelectCamera(0);
    EXPECT_FALSE(choice.Channels().items.empty());
    EXPECT_EQ(choice.Channels().selected, 0);
}

} // namespace
} // namespace ostra
