// CChannelColorSelectModel: what the channel colour control knows of the recording it shows, apart
// from its window: the number of channel rows, and each channel's colour, name and the mono switch,
// read from and written to the recording's channel colour table through the image pipe. The
// channels bar and the views use it; the control's window (CChannelColorSelectCtrl) derives from
// it and repaints when the mono switch changes.
#pragma once

#include <data-server/interface/pipes/pipes.h>

#include <cstdint>
#include <string>

namespace ostra {

class CChannelColorTable;

class CChannelColorSelectModel {
public:
    CChannelColorSelectModel() = default;
    virtual ~CChannelColorSelectModel() = default;
    CChannelColorSelectModel(const CChannelColorSelectModel&) = delete;
    CChannelColorSelectModel& operator=(const CChannelColorSelectModel&) = delete;

    // The predefined colours (peer set by the bar) and the recording's image (peer set by the
    // bar: its image pipe).
    CChannelColorPipe& ColorListPipe() { return m_colorListPipe; }
    CImagePipe& ContainerPipe() { return m_containerPipe; }

    // The number of channel rows; no repaint.
    void SetChannelCount(int channels) { m_channels = channels < 0 ? 0 : channels; }
    int ChannelCount() const { return m_channels; }
    // The channel's colour from the colour table; 0 when the table cannot be reached.
    std::uint32_t GetChannelColor(int channel);
    // Writes the colour and has the image drawn with it; 0 when the table refuses it.
    int SetChannelColor(int channel, std::uint32_t color);
    bool GetChannelName(std::string& name, int channel);
    bool IsMono();
    void SetMono(bool mono);

protected:
    // The colour table of the recording; null when the pipe reaches none.
    CChannelColorTable* Table();
    // The mono switch was set (the window repaints).
    virtual void OnMonoChanged() {}

    CChannelColorPipe m_colorListPipe;
    CImagePipe m_containerPipe;
    int m_channels = 0;
};

} // namespace ostra
