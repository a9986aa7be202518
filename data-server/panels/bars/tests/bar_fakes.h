// Fakes the bar tests share: the frame that records a bar's commands, an image whose colour table
// the bars read, and resources that have every bitmap and text.
#pragma once

#include <data-server/display/channel_color_table.h>
#include <data-server/interface/pipes/pipes.h>
#include <data-server/panels/bars/dialog_bar_with_pipes.h>

#include <cstdint>
#include <vector>

namespace ostra {

// The commands a bar posts to its frame.
struct Posted {
    explicit Posted(CDialogBarWithPipes& bar) {
        bar.SetCommandTarget([this](std::int32_t id) { ids.push_back(id); });
    }
    std::vector<std::int32_t> ids;
};

// Every bitmap and text a bar asks for is there.
class EveryBarResource final : public IBarResources {
public:
    bool HasBitmap(std::int32_t) const override { return true; }
    bool HasText(std::int32_t) const override { return true; }
};

class TableImage final : public CImagePipe {
public:
    bool GetChannelColorTable(CChannelColorTable*& t) override {
        t = &table;
        return true;
    }
    CChannelColorTable table;
};

} // namespace ostra
