// The intensity read-out of an image window over a three-channel image whose third channel is
// shown black: each form of position and the values of the shown channels.
#include <data-server/views/voxel_intensity_text.h>

#include <data-server/display/channel_color_table.h>
#include <data-server/interface/pipes/pipes.h>
#include <data-server/panels/controls/channel_color_select_model.h>
#include <data-server/recording/image_container.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace ostra {
namespace {

// An 8-bit image of 3 channels, 2 planes of 40 lines of 20 samples, its colour table red, green,
// black with names "Ch1", "Ch2", "Ch3"; voxel (11, 33) of plane 1 holds 200, 17 and 99.
class ReadoutImage final : public CImagePipe {
public:
    // The container made here belongs to this object and is given up through Release in the
    // destructor. Copying is deleted below because two copies would release the same container
    // twice.
    ReadoutImage() : m_container(new CImageContainer) {
        const std::vector<std::int32_t> types(3, SampleType::k8Bit);
        EXPECT_TRUE(
            m_container->Allocate(3, 1, 2, 40, 20, types, AllocationKind::kCommitted, nullptr));
        const std::array<std::uint8_t, 3> values = {200, 17, 99};
        // Each channel's line is zero except at sample 11, so reading a neighbouring column of it
        // would print 0 instead of 200, 17 or 99.
        for (std::int64_t channel = 0; channel < 3; ++channel) {
            std::array<std::uint8_t, 20> line{};
            line[11] = values[static_cast<std::size_t>(channel)];
            EXPECT_TRUE(
                m_container->WriteLine(channel, 0, 1, 33, 20, SampleType::k8Bit, line.data()));
        }
        CChannelColorTable* table = m_container->GetChannelColorTable();
        // Red sits in the lowest byte of a colour value, so 0x0000FF is red. The zero colour given
        // to channel 2 is what hides it from the text.
        table->SetChannelColor(0, 0x0000FF);
        table->SetChannelColor(1, 0x00FF00);
        table->SetChannelColor(2, 0x000000);
        table->SetChannelName(0, "Ch1");
        table->SetChannelName(1, "Ch2");
        table->SetChannelName(2, "Ch3");
    }
    ~ReadoutImage() override { m_container->Release(); }
    ReadoutImage(const ReadoutImage&) = delete;
    ReadoutImage& operator=(const ReadoutImage&) = delete;

    // Hands out the container's own table, not a copy, so a colour changed through Container() is
    // changed for whoever reads the table through this pipe as well.
    bool GetChannelColorTable(CChannelColorTable*& table) override {
        table = m_container->GetChannelColorTable();
        return true;
    }
    CImageContainer& Container() { return *m_container; }

private:
    CImageContainer* m_container;
};

TEST(VoxelIntensityText, NamesThePositionAndTheShownChannelsValues) {
    ReadoutImage image;
    CChannelColorSelectModel channels;
    // The channel model reaches the colour table through this peer, which is a plain pointer to
    // the local image.
    channels.ContainerPipe().SetPeer(&image);
    // Column, line, plane and time count from 0 here and from 1 in the text, so this voxel reads
    // as 12, 34, 2 and 1.
    const VoxelAtTime voxel{11, 33, 1, 0};
    struct Case {
        IntensityPosition position;
        const char* text;
    };
    for (const Case c :
         {Case{IntensityPosition::kColumnLinePlane, ", Intensity (12,34,2) Ch1: 200 Ch2: 17"},
          Case{IntensityPosition::kColumnLine, ", Intensity (12,34) Ch1: 200 Ch2: 17"},
          Case{IntensityPosition::kColumnPlane, ", Intensity (12,2) Ch1: 200 Ch2: 17"},
          Case{IntensityPosition::kColumnLineTime, ", Intensity (12,34,1) Ch1: 200 Ch2: 17"},
          Case{IntensityPosition::kColumnLinePlaneTime, ", Intensity (12,34,2,1) Ch1: 200 Ch2: 17"},
          Case{IntensityPosition::kColumnTime, ", Intensity (12,1) Ch1: 200 Ch2: 17"}}) {
        EXPECT_EQ(VoxelIntensityText(image.Container(), channels, voxel, c.position), c.text);
    }
    // Only the table entry changes. The model is not reconnected, yet the next text has to include
    // the third channel.
    image.Container().GetChannelColorTable()->SetChannelColor(2, 0xFFFFFF);
    EXPECT_EQ(
        VoxelIntensityText(image.Container(), channels, voxel, IntensityPosition::kColumnLine),
        ", Intensity (12,34) Ch1: 200 Ch2: 17 Ch3: 99")
        << "shown in a colour";
    // Black again, so the channel could not appear by its colour. The last argument, the 0-based
    // channel 2, must select it alone and override the hiding.
    image.Container().GetChannelColorTable()->SetChannelColor(2, 0x000000);
    EXPECT_EQ(
        VoxelIntensityText(image.Container(), channels, voxel, IntensityPosition::kColumnLine, 2),
        ", Intensity (12,34) Ch3: 99")
        << "one channel's tile names it, black as it is";
    // Disconnects the pipe while both locals are still alive, so it keeps no pointer to the image.
    channels.ContainerPipe().SetPeer(nullptr);
}

TEST(VoxelIntensityText, WithoutAColourTableNoChannelIsShown) {
    ReadoutImage image;
    CChannelColorSelectModel channels;
    // No peer was set, so the model has no table to take colours or names from and only the
    // position remains. The omitted position argument must give the column, line and plane form.
    EXPECT_EQ(VoxelIntensityText(image.Container(), channels, {11, 33, 1, 0}),
              ", Intensity (12,34,2)");
}

} // namespace
} // namespace ostra
