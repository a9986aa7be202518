// CProfileTableView: the table pane of the profile display: the distance along the profile line
// and the intensity of every shown channel, one row per sample, from the same profiles as the
// diagram. Hidden until the bar's Show Table; "Copy Table" puts its text on the clipboard, "Save
// Table" writes it into a ".txt" file. While the pane is hidden it only keeps the line, the slice
// and the changes it was told of, and builds the table when it is shown or its text is asked for.
//
// User-interface thread only; a rebuild holds the document lock.
#pragma once

#include <data-server/analysis/profile_line.h>
#include <data-server/analysis/ui/analysis_table_view.h>

namespace ostra {

class CProfileTableView final : public AnalysisTableView {
public:
    explicit CProfileTableView(QWidget* parent);

    // A new line; the table is rebuilt (errors shown) and redrawn at once.
    void SetLine(const ProfileLine& line);
    // After colour, table and data changes: rebuilt quietly.
    void Refresh();
    // After a change of time point or plane: rebuilt (errors shown) and redrawn at once.
    void OnSliceChanged();
    const ProfileLine& Line() const { return m_line; }
    // Whether a change waits for the pane to be shown.
    bool IsBuildPending() const { return m_pending; }
    // Commands 1284 and 1285, with the table built first.
    void CopyTable();
    void SaveTable();

protected:
    bool BuildColumns(CTableRenderer& table, bool quiet) override;
    void showEvent(QShowEvent* e) override;

private:
    // Rebuilds at once when shown, else when the pane is next shown or asked for its text.
    void Rebuild(bool quiet);
    void BuildPending();

    ProfileLine m_line;
    bool m_pending = false;
    bool m_pendingQuiet = true;
};

} // namespace ostra
