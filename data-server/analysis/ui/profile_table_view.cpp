// The profile display's table pane.
#include <data-server/analysis/ui/profile_table_view.h>

#include <data-server/analysis/profile_links.h>
#include <data-server/analysis/ui/recording_view_profile.h>
#include <data-server/core/error_report.h>

namespace ostra {

// Fills the profile table, but puts the work off while nobody can see it. Changes go through
// Rebuild, which builds at once for a visible pane and otherwise sets a pending flag. Showing,
// copying or saving the table calls BuildPending first, which builds once however many changes
// have come in.
CProfileTableView::CProfileTableView(QWidget* parent)
    : AnalysisTableView(CRecordingViewProfile::kWindowType, parent) {}

void CProfileTableView::Rebuild(bool quiet) {
    // A hidden table follows a dragged line without computing it.
    if (!isVisible()) {
        // The waiting build stays quiet only if each change since the last build was quiet: a
        // quiet one followed by a loud one gives true && false, so errors are shown.
        m_pendingQuiet = m_pending ? m_pendingQuiet && quiet : quiet;
        m_pending = true;
        return;
    }
    m_pending = false;
    (void)RebuildTable(quiet);
    update();
    repaint();
}

void CProfileTableView::BuildPending() {
    if (!m_pending)
        return;
    m_pending = false;
    (void)RebuildTable(m_pendingQuiet);
}

void CProfileTableView::showEvent(QShowEvent* e) {
    AnalysisTableView::showEvent(e);
    BuildPending();
}

void CProfileTableView::SetLine(const ProfileLine& line) {
    m_line = line;
    Rebuild(false);
}

void CProfileTableView::Refresh() {
    Rebuild(true);
}

void CProfileTableView::OnSliceChanged() {
    Rebuild(false);
}

void CProfileTableView::CopyTable() {
    BuildPending();
    CopyTableToClipboard(*this);
}

void CProfileTableView::SaveTable() {
    BuildPending();
    SaveAnalysisTable();
}

bool CProfileTableView::BuildColumns(CTableRenderer& table, bool quiet) {
    CViewDocumentLinks& links = Links();
    if (!ProfileLinksReady(links)) {
        ReportError(QuietIf(quiet, kProfilePaneUnbound));
        return false;
    }
    // A line kind that is no profile leaves the table without columns and still counts as success.
    if (!IsProfileKind(m_line.kind))
        return true;
    const ProfileImage image = ReadProfileImage(links);
    // A kernel that fails leaves the table at the channels computed before it.
    const ShownProfiles profiles = ComputeShownProfiles(links, m_line, image);
    return AddProfileColumns(table, profiles.curves, profiles.step, ProfileFullScale(image),
                             image.vx, quiet);
}

} // namespace ostra
