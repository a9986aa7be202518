// CHistogramTableView: the table of the histogram display, the frequencies of every displayed
// channel side by side by intensity (channel 0 when no channel has a colour). It takes the
// frequencies the display counted; a channel the display did not count, and every channel at the
// first update, it counts itself at the slice bar's position. "Copy Table" puts the text on the
// clipboard, "Save Table" writes it into a ".txt" file. While the pane is hidden it keeps the
// frequencies it was handed and builds the table when it is shown or its text is asked for.
//
// User-interface thread only; the rebuild holds the document lock.
#pragma once

#include <data-server/analysis/ui/analysis_table_view.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostra {

class CHistogramTableView : public AnalysisTableView {
public:
    // Per channel its frequencies, or none to be counted by the pane.
    using ChannelBins = std::vector<std::optional<std::vector<std::int32_t>>>;

    explicit CHistogramTableView(QWidget* parent);

    // Rebuilds the table from the display's frequencies at (plane, time) and draws it at once;
    // a hidden pane only keeps them.
    bool SetHistograms(ChannelBins bins, std::int32_t plane, std::int32_t time);
    // Commands 1217 and 1218, with the frequencies last handed to the pane.
    void CopyTable();
    void SaveTable();
    // Whether frequencies wait for the pane to be shown.
    bool IsBuildPending() const { return m_pending; }

protected:
    bool BuildColumns(CTableRenderer& table, bool quiet) override;
    void showEvent(QShowEvent* e) override;

private:
    // Builds the table from what was handed to the pane while it was hidden.
    bool BuildPending();

    ChannelBins m_given;
    bool m_pending = false;
    std::int32_t m_plane = -1; // -1: the slice bar's
    std::int32_t m_time = -1;
};

} // namespace ostra
