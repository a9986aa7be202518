// CHistogramTableView: the table of the histogram display, the frequencies of every displayed
// channel side by side by intensity (channel 0 when no channel has a colour). It takes the
// frequencies the display counted; a channel the display did not count, and every channel at the
// first update, it counts itself at the slice bar's position. "Copy Table" puts the text on the
// clipboard, "Save Table" writes it into a ".txt" file.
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

    // Rebuilds the table from the display's frequencies at (plane, time) and draws it at once.
    bool SetHistograms(ChannelBins bins, std::int32_t plane, std::int32_t time);
    // Commands 1217 and 1218.
    void CopyTable() { CopyTableToClipboard(*this); }
    void SaveTable() { SaveAnalysisTable(); }

protected:
    bool BuildColumns(CTableRenderer& table, bool quiet) override;

private:
    ChannelBins m_given;
    std::int32_t m_plane = -1; // -1: the slice bar's
    std::int32_t m_time = -1;
};

} // namespace ostra
