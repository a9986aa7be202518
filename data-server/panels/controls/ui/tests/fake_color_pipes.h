// The far ends the colour controls reach through their pipes in tests: a list of predefined
// colours that counts its editor runs, and an image with a channel colour table.
#pragma once

#include <data-server/display/channel_color_table.h>
#include <data-server/interface/pipes/pipes.h>
#include <data-server/recording/image_container.h>

#include <cstdint>
#include <vector>

namespace ostra::testing {

class FakeColorList final : public CChannelColorPipe {
public:
    // Black, red, green, blue, white, as the predefined list starts.
    std::vector<ColorRef> colors{0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
    int editorRuns = 0;

    bool GetColorCount(std::int32_t& count) override {
        count = std::int32_t(colors.size());
        return true;
    }
    bool GetColor(std::int32_t index, ColorRef& color) override {
        if (index < 0 || index >= std::int32_t(colors.size()))
            return false;
        color = colors[std::size_t(index)];
        return true;
    }
    bool EditColorsDialog() override {
        ++editorRuns;
        return true;
    }
};

// A container with its colour table: red, green, black.
class FakeImage final : public CImagePipe {
public:
    FakeImage() : m_container(new CImageContainer) {
        CChannelColorTable* table = m_container->GetChannelColorTable();
        table->SetChannelColor(0, 0x0000FF);
        table->SetChannelColor(1, 0x00FF00);
        table->SetChannelColor(2, 0x000000);
        table->SetChannelName(0, "Ch1");
        table->SetChannelName(1, "DAPI");
        table->SetChannelName(2, "FITC-long");
    }
    ~FakeImage() override { m_container->Release(); }
    FakeImage(const FakeImage&) = delete;
    FakeImage& operator=(const FakeImage&) = delete;

    bool GetChannelColorTable(CChannelColorTable*& table) override {
        table = m_container->GetChannelColorTable();
        return true;
    }
    bool GetImageContainer(CImageContainer*& container) override {
        container = m_container;
        return true;
    }
    CChannelColorTable& Table() { return *m_container->GetChannelColorTable(); }
    CImageContainer& Container() { return *m_container; }

private:
    CImageContainer* m_container;
};

} // namespace ostra::testing
