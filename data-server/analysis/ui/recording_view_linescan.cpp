// The line-scan display: its panes, its commands, its bars and its refresh.
#include <data-server/analysis/ui/recording_view_linescan.h>

#include <data-server/analysis/histogram_links.h>
#include <data-server/analysis/profile_diagram.h>
#include <data-server/analysis/ui/display_registration.h>
#include <data-server/analysis/ui/linescan_diagram_view.h>
#include <data-server/analysis/ui/linescan_table_view.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/linscan_diagram_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/views/ui/svg_picture.h>

#include <QPainter>

#include <algorithm>

namespace ostra {

namespace {

namespace Lin = LinscanDiagramButton;

// Rows below the root split, from top to bottom. They address a pane in the layout calls and must
// stay below kRowCount.
constexpr std::int32_t kRecordingViewLinescanDiagramRow = 0;
constexpr std::int32_t kRecordingViewLinescanTableRow = 1;
constexpr std::int32_t kRowCount = 2;
constexpr double kCopyFactor = 12.0;
constexpr std::int32_t kCopyEnlargement = 10;

} // namespace

// Searched by OnCommand before the base class gets an id. A command listed here no longer reaches
// the base class by itself, which is why OnChannelColours and OnTablesChanged call it explicitly.
const DisplayCommand<CRecordingViewLinescan> CRecordingViewLinescan::kCommands[] = {
    {Lin::kShowTable, &CRecordingViewLinescan::OnShowTable},
    {Lin::kCopyTable, &CRecordingViewLinescan::OnCopyTable},
    {Lin::kSaveTable, &CRecordingViewLinescan::OnSaveTable},
    {Lin::kMarker1, &CRecordingViewLinescan::OnViewMode},
    {Lin::kMarker2, &CRecordingViewLinescan::OnViewMode},
    {Lin::kDiagramZoom, &CRecordingViewLinescan::OnViewMode},
    {Lin::kAutoZoom, &CRecordingViewLinescan::OnAutozoom},
    {RecordingViewCommand::kChannelColors, &CRecordingViewLinescan::OnChannelColours},
    {SliceBarControl::kTimeSlider, &CRecordingViewLinescan::OnSlice},
    {SliceBarControl::kPlaneSlider, &CRecordingViewLinescan::OnSlice},
    {ViewCommand::kLutTablesChanged, &CRecordingViewLinescan::OnTablesChanged},
};

void RegisterLinescanView() {
    RegisterDisplay<CRecordingViewLinescan>(CRecordingViewFactory::Instance());
}

CRecordingViewLinescan::CRecordingViewLinescan(QWidget* parent)
    : CMultiPaneRecordingView(kWindowType, parent) {}

CRecordingViewLinescan::~CRecordingViewLinescan() = default;

CLinscanDiagramDialogBar* CRecordingViewLinescan::Bar() {
    return Links().Refs().linscanDiagramBar;
}

// Null before Create and after a failed Create. The member is a QPointer, so it also becomes null
// when the widget is deleted elsewhere.
CLinescanDiagramView* CRecordingViewLinescan::DiagramPane() const {
    return m_diagram;
}

CLinescanTableView* CRecordingViewLinescan::TablePane() const {
    return m_table;
}

// ---- creation ----

void CRecordingViewLinescan::DestroyPanes() {
    // Deleting a null pointer does nothing, so this works at whatever pane Create stopped.
    delete m_diagram.data();
    delete m_table.data();
    m_diagram = nullptr;
    m_table = nullptr;
    // Starts a new layout, since the one filled by Create held the panes just deleted.
    CreatePaneLayout();
}

bool CRecordingViewLinescan::Create(IRecordingViewOwner* owner) {
    if (!CMultiPaneRecordingView::Create(owner))
        return false;
    CPaneLayout& root = CreatePaneLayout();
    // Brings one pane into its row: the pane is created and gets its initial update before the
    // layout receives it. The first step that fails ends the work, and the caller then removes all
    // panes.
    const auto place = [&](CRecordingView* pane, std::int32_t row, bool shown) {
        if (!pane->Create(owner))
            return false;
        pane->OnInitialUpdate();
        return root.SetWindow(AddPane(pane), 1, {row}) && root.SetVisible(shown, 1, {row});
    };
    bool ok = root.SplitVertical(kRowCount, 0);
    if (ok) {
        // Stored in the member before it is placed, so that DestroyPanes finds the pane if placing
        // it fails.
        m_diagram = new CLinescanDiagramView(this);
        ok = place(m_diagram, kRecordingViewLinescanDiagramRow, true);
    }
    if (ok) {
        m_table = new CLinescanTableView(this);
        ok = place(m_table, kRecordingViewLinescanTableRow, false);
    }
    if (!ok)
        DestroyPanes();
    return ok;
}

// ---- commands ----

void CRecordingViewLinescan::RefreshPanes() {
    if (m_diagram) {
        (void)m_diagram->BuildDiagram(false, false, false);
        // Painted again whether or not the diagram could be built, so an old picture does not stay
        // on the screen.
        m_diagram->update();
    }
    if (m_table) {
        (void)m_table->BuildTable(true);
        // repaint() paints at once, while the diagram's update() waits for the event loop and
        // merges several requests into one.
        m_table->repaint();
    }
}

void CRecordingViewLinescan::OnShowTable(std::int32_t) {
    CPaneLayout* layout = PaneLayout();
    const CLinscanDiagramDialogBar* bar = Bar();
    if (!layout || !bar)
        return;
    (void)layout->SetVisible(bar->IsShowTableChecked() != 0, 1, {kRecordingViewLinescanTableRow});
    // Changing the visibility does not move the panes by itself here; the layout is applied in
    // this step.
    LayoutPanes();
    update();
}

void CRecordingViewLinescan::OnCopyTable(std::int32_t) {
    if (m_table)
        CopyTableToClipboard(*m_table);
}

void CRecordingViewLinescan::OnSaveTable(std::int32_t) {
    if (m_table)
        m_table->SaveAnalysisTable();
}

void CRecordingViewLinescan::OnViewMode(std::int32_t id) {
    // Whatever id is neither of the two markers selects zooming; from the command table that is
    // kDiagramZoom.
    if (m_diagram)
        m_diagram->SetViewMode(id == Lin::kMarker1   ? ProfileMarkerMode::kMarker1
                               : id == Lin::kMarker2 ? ProfileMarkerMode::kMarker2
                                                     : ProfileMarkerMode::kZoom);
}

void CRecordingViewLinescan::OnAutozoom(std::int32_t) {
    if (m_diagram)
        m_diagram->Autozoom();
}

void CRecordingViewLinescan::OnChannelColours(std::int32_t id) {
    (void)CMultiPaneRecordingView::OnCommand(id, 0);
    // Follows the base class's handling, so that the panes are rebuilt with the state it leaves.
    RefreshPanes();
}

void CRecordingViewLinescan::OnSlice(std::int32_t) {
    // The slice bar's time point differs from the one shown: both panes show it.
    const std::int32_t time = SliceBarPosition(Links()).time;
    // Moving the plane slider alone leaves the time as it is and returns here, which saves a
    // rebuild. If the bar stands at 5, the diagram at 5 and the table at 4, both are rebuilt. A
    // missing pane also leads to the refresh, which tests each pane itself.
    if (m_diagram && m_diagram->TimeIndex() == time && m_table && m_table->TimeIndex() == time)
        return;
    RefreshPanes();
}

void CRecordingViewLinescan::OnTablesChanged(std::int32_t id) {
    (void)CMultiPaneRecordingView::OnCommand(id, 0);
    RefreshPanes();
}

bool CRecordingViewLinescan::OnCommand(std::int32_t id, std::int32_t notification) {
    if (RunDisplayCommand(*this, kCommands, id))
        return true;
    return CMultiPaneRecordingView::OnCommand(id, notification);
}

// ---- the view family ----

void CRecordingViewLinescan::OnScanProgress(const void* scanJob) {
    if (!CheckThread() || !FollowsScans())
        return;
    // A null scanJob stands for no running scan: the bar then allows the table again, and the
    // panes receive the same null.
    CMultiPaneRecordingView::OnScanProgress(scanJob);
    // The table can be copied and saved once no scan writes into it.
    if (CLinscanDiagramDialogBar* bar = Bar(); bar && bar->IsTableAllowed() != !scanJob)
        bar->SetTableAllowed(!scanJob);
    if (m_diagram)
        m_diagram->OnScanProgress(scanJob);
    if (m_table)
        m_table->OnScanProgress(scanJob);
}

void CRecordingViewLinescan::OnSwitchComplete() {
    CMultiPaneRecordingView::OnSwitchComplete();
    // The panes are rebuilt for the image now shown before the bars are set from it.
    RefreshPanes();
    RefreshDisplayState();
}

void CRecordingViewLinescan::OnImageChanged() {
    CMultiPaneRecordingView::OnImageChanged();
    RefreshPanes();
}

void CRecordingViewLinescan::RefreshDisplayState() {
    const bool writing = GetCurrentOperation() != nullptr;
    CMultiPaneRecordingView::RefreshDisplayState();
    // For a mean of ROIs the bars stay as the base class has set them.
    if (Links().ImageInfo().IsMeanOfRois())
        return;
    Bars().EnableLutDialog(true);
    Bars().EnablePaletteDialog(false);
    Bars().EnableAnimateDialog(false);
    // The table should be allowed exactly when nothing is writing, so equal values mean that the
    // bar is out of step. The bar is called only in that case.
    if (CLinscanDiagramDialogBar* bar = Bar(); bar && bar->IsTableAllowed() == writing)
        bar->SetTableAllowed(!writing);
    if (CSliceDialogBar* slice = Links().Refs().sliceBar) {
        // The sliders count from 1, and the upper end is at least 1: a count of 0 gives the range
        // 1 to 1 instead of one that ends before it starts.
        slice->SetTimeRange(1, std::max(GetTimeCount(), 1));
        slice->SetPlaneRange(1, std::max(GetPlaneSliderCount(), 1));
    }
    // Called directly, as if the bars had sent the commands. The first takes the table's
    // visibility from the bar's check, the second rebuilds both panes.
    OnShowTable(Lin::kShowTable);
    OnChannelColours(RecordingViewCommand::kChannelColors);
}

// Besides returning a size this sets the row proportions in the layout, so GetContentRect, which
// calls it, changes them too.
QSize CRecordingViewLinescan::PreferredSize() {
    CPaneLayout* layout = PaneLayout();
    if (!layout || !m_diagram || !m_table)
        return CMultiPaneRecordingView::PreferredSize();
    // 400 by 300 stands in when the diagram cannot name a size.
    const QSize diagram = m_diagram->GetPreferredDiagramSize().value_or(QSize(400, 300));
    const QSize table = AnalysisTableExtent(m_table, QSize(0, 0));
    // Preset with the default, because the result of GetBarSize is not checked.
    std::int32_t bar = CPaneLayout::kDefaultBarSize;
    (void)layout->GetBarSize(bar, 1, {kRecordingViewLinescanDiagramRow});
    (void)layout->SetProportion(std::max(diagram.height(), 1), 1,
                                {kRecordingViewLinescanDiagramRow});
    (void)layout->SetProportion(std::max(table.height(), 1), 1, {kRecordingViewLinescanTableRow});
    // The panes are stacked, so the widths compete and the heights add up. A diagram of 600 by
    // 300, a table of 450 by 200 and a bar of 6 give 600 by 506. The table's height is added
    // without asking whether it is shown.
    return {std::max(diagram.width(), table.width()), diagram.height() + table.height() + bar};
}

bool CRecordingViewLinescan::GetContentRect(ClipRect& content) {
    // Tested here as well, because PreferredSize would otherwise answer with the base class's
    // size, which does not describe these panes.
    if (!m_diagram || !m_table || !PaneLayout())
        return false;
    const QSize size = PreferredSize();
    content = {0, 0, size.width(), size.height()};
    return !size.isEmpty();
}

// ---- print, pictures and the clipboard ----

std::optional<PrintTileInfo> CRecordingViewLinescan::GetPrintTile(std::int32_t part,
                                                                  const ClipRect& page) {
    // The display has one part, number 0. Other numbers give nothing, which also holds for
    // GetBitmapTile and PrintTile below.
    if (!m_diagram || part != 0)
        return std::nullopt;
    return m_diagram->GetPrintTile(0, page);
}

std::optional<ClipRect> CRecordingViewLinescan::GetBitmapTile(std::int32_t part) {
    if (!m_diagram || part != 0)
        return std::nullopt;
    return m_diagram->GetBitmapTile(0);
}

bool CRecordingViewLinescan::PrintTile(QPainter& painter, std::int32_t part, const QPoint& origin,
                                       double scaleX, double scaleY) {
    if (!m_diagram || part != 0)
        return false;
    return m_diagram->PrintTile(painter, 0, origin, scaleX, scaleY);
}

bool CRecordingViewLinescan::DrawIntoDC(QPainter& painter, const QRect& rect) {
    return m_diagram && m_diagram->DrawIntoDC(painter, rect);
}

void CRecordingViewLinescan::CopyViewToClipboard() {
    if (!m_diagram)
        return;
    // Held until the picture is on the clipboard, so the document cannot change while it is drawn.
    // The path to UnlockDocument must stay free of returns.
    LockDocument();
    // Each side is taken as at least 1, so a pane without extent still gives a picture of 10 by
    // 10.
    const QRect drawing(0, 0, std::max(m_diagram->width(), 1) * kCopyEnlargement,
                        std::max(m_diagram->height(), 1) * kCopyEnlargement);
    SvgPictureFrame frame;
    frame.drawing = drawing;
    // One drawing unit is a hundredth of a millimetre. A pane of 400 by 300 pixels is drawn as
    // 4000 by 3000 units and becomes 40 by 30 mm.
    frame.hundredthsMm = drawing.size();
    PutPictureOnClipboard(DrawSvgPicture(frame, [&](QPainter& painter) {
        return m_diagram->DrawPicture(painter, drawing, kCopyFactor);
    }));
    UnlockDocument();
}

} // namespace ostra
