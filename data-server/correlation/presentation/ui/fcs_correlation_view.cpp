// The correlation view.
#include <data-server/correlation/presentation/ui/fcs_correlation_view.h>

#include <data-server/correlation/presentation/fcs_pane_layouts.h>
#include <data-server/correlation/presentation/fcs_window_manager.h>
#include <data-server/correlation/presentation/ui/fcs_diagram_view.h>
#include <data-server/correlation/presentation/ui/fcs_pending_pane.h>
#include <data-server/correlation/presentation/ui/fcs_table_view.h>

#include <algorithm>

namespace ostra {

using namespace FcsCorrelationBarControl;

// Puts four diagrams and the result table into one layout and lets the correlation bar's toggles
// decide which of them are visible. Entering the view, a toggle command, SetDiagrams and a content
// update lead to the panes the bar asks for, mostly through ApplyPaneVisibility, which reads the
// bar afresh each time. The view stores no toggle state of its own, so the bar has to exist before
// any visibility can be applied. The pane pointers are valid only between a successful CreatePanes
// and the next rebuild.
CFcsCorrelationView::CFcsCorrelationView(CFcsWindowManager& manager, QWidget* parent)
    : CFcsMultiPaneView(eFcsViewCorrelation, manager, parent) {
    setObjectName(QStringLiteral("fcsView2"));
}

bool CFcsCorrelationView::CreatePanes() {
    DestroyPanes();
    m_countRate = m_correlation = m_pulseDensity = m_countRateHistogram = nullptr;
    m_table = nullptr;
    // Undoes a half-finished build. Panes made but not yet added to the layout are still children
    // of this view, so they are looked up and deleted after DestroyPanes.
    const auto fail = [this] {
        DestroyPanes();
        // A copy of the list, because deleting a child takes it out of children() while the loop
        // is still running.
        const QObjectList made = children();
        for (QObject* child : made)
            if (auto* pane = dynamic_cast<CFcsView*>(child))
                delete pane;
        m_countRate = m_correlation = m_pulseDensity = m_countRateHistogram = nullptr;
        m_table = nullptr;
        return false;
    };
    // The chain stops at the first pane that cannot be made; the pointers of the later ones are
    // still null from the reset above.
    if (!CreateCountRateDiagramPane(m_countRate, *this) ||
        !CreateCorrelationDiagramPane(m_correlation, *this) ||
        !CreatePulseDensityDiagramPane(m_pulseDensity, *this) ||
        !CreateCountRateHistogramDiagramPane(m_countRateHistogram, *this))
        return fail();
    m_table = new CFcsTableView(*this);
    // Braced initialisers run from left to right, so the panes are added in exactly this order.
    FcsCorrelationPanes panes{AddPane(m_countRate), AddPane(m_correlation), AddPane(m_pulseDensity),
                              AddPane(m_countRateHistogram), AddPane(m_table)};
    if (!BuildCorrelationLayout(Layout(), panes))
        return fail();
    return true;
}

bool CFcsCorrelationView::ApplyPaneVisibility() {
    const CFcsCorrelationDialogBar* bar = Manager().CorrelationBar();
    if (!bar)
        return false;
    const bool shown = ApplyCorrelationVisibility(Layout(), *bar);
    LayoutPanes(); // repaints the view and its panes once the switch or toggle is done
    return shown;
}

void CFcsCorrelationView::SavePaneProportions() {
    SaveCorrelationShares(Layout());
}

bool CFcsCorrelationView::OnDiagramToggle() {
    return ApplyPaneVisibility();
}

bool CFcsCorrelationView::SetDiagrams(bool countRate, bool correlationCurve,
                                      bool countRateHistogram, bool pulseDensityHistogram) {
    // Without a bar there is nowhere to keep the toggles, so nothing changes. Otherwise all four
    // are stored before the single layout pass, which spares the user the intermediate
    // arrangements.
    CFcsCorrelationDialogBar* bar = Manager().CorrelationBar();
    if (!bar)
        return false;
    bar->SetDiagramShown(kCountRateDiagram, countRate);
    bar->SetDiagramShown(kCorrelationCurve, correlationCurve);
    bar->SetDiagramShown(kPulseDensityHistogram, countRateHistogram);
    bar->SetDiagramShown(kCountRateHistogram, pulseDensityHistogram);
    return ApplyPaneVisibility();
}

bool CFcsCorrelationView::HandleOwnCommand(std::int32_t command) {
    // The range test needs the four toggle commands to be consecutive, with these two at the ends.
    // The command counts as handled even when the visibility could not be applied.
    if (command >= kCountRateDiagram && command <= kCountRateHistogram) {
        (void)OnDiagramToggle();
        return true;
    }
    return CFcsMultiPaneView::HandleOwnCommand(command);
}

void CFcsCorrelationView::OnEnter() {
    EnterWithBars(false, true, true, FcsViewSelectButton::kCorrelation);
}

void CFcsCorrelationView::OnLeave() {
    (void)ShowCorrelationBar(false);
}

void CFcsCorrelationView::UpdateContents() {
    CFcsMultiPaneView::UpdateContents();
    (void)ApplyPaneVisibility();
}

bool CFcsCorrelationView::HandleKeyDown(QKeyEvent& event) {
    // Keys go to the table only while its pane reports itself as a real table; otherwise false
    // tells the caller that the key was not used.
    if (m_table && m_table->IsTablePane())
        return m_table->HandleKeyDown(event);
    return false;
}

std::optional<ControlSize> CFcsCorrelationView::GetPreferredSize() {
    // The floor is 400 by 300, with the height raised to the length of the common bar. With a bar
    // length of 350 and a layout that needs 520 by 280, the result is 520 by 350.
    ControlSize size{400, std::max(300, GetCommonBarLength())};
    // At least the room every shown diagram asks for under its share: a narrow share would cut
    // a diagram's axes off.
    const auto wants = [](CFcsView* pane) {
        // A pane that is missing or states no wish contributes an empty size. The table is always
        // entered that way, so only the diagrams drive the layout's demand.
        const std::optional<ControlSize> wanted = pane ? pane->GetPreferredSize() : std::nullopt;
        return wanted.value_or(ControlSize{});
    };
    FcsCorrelationPaneSizes panes{wants(m_countRate), wants(m_correlation), wants(m_pulseDensity),
                                  wants(m_countRateHistogram), ControlSize{}};
    // The panes the bar's toggles show, also before the view has laid them out.
    if (const CFcsCorrelationDialogBar* bar = Manager().CorrelationBar())
        (void)ApplyCorrelationVisibility(Layout(), *bar);
    const ControlSize needed = CorrelationLayoutSize(Layout(), panes);
    size.width = std::max(size.width, needed.width);
    size.height = std::max(size.height, needed.height);
    return size;
}

} // namespace ostra
