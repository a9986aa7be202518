// The stand-in view of a correlation window.
#include <data-server/correlation/presentation/ui/fcs_stand_in_view.h>

#include <data-server/correlation/presentation/fcs_view_rules.h>
#include <data-server/correlation/presentation/fcs_window_manager.h>

#include <QPainter>

#include <algorithm>
#include <array>

namespace ostra {

CFcsStandInView::CFcsStandInView(FcsViewType type, CFcsWindowManager& manager, QWidget* parent)
    : CFcsView(type, manager, parent) {
    setObjectName(QStringLiteral("fcsView%1").arg(int(type)));
}

QString CFcsStandInView::Name() const {
    // Indexed by the number of the view type, so the order must follow the enum: entry 9 is the
    // preview. The access is not range checked, so a type beyond 10 needs an entry here first.
    static constexpr std::array<const char*, 11> kNames{
        "",        "",         "Correlation", "Fit",     "Coincidence",         "Cut",
        "Carrier", "Kinetics", "Diagrams",    "Preview", "Documentation Editor"};
    return QString::fromLatin1(kNames[std::size_t(ViewType())]);
}

void CFcsStandInView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(128, 128, 128));
    painter.drawText(rect(), Qt::AlignCenter, Name());
}

std::optional<ControlSize> CFcsStandInView::GetPreferredSize() {
    const std::int32_t bars = GetCommonBarLength();
    // Without a default case, a type that is not listed ends at nullopt and states no size. Where
    // the bar length takes part it is a lower limit: with bars of 350 the correlation view asks
    // for 400 by 350, the preview for 300 by 400.
    switch (ViewType()) {
    case eFcsViewCorrelation:
    case eFcsViewFit:
        return ControlSize{400, std::max(300, bars)};
    case eFcsViewDocumentationEditor:
    case eFcsViewPreview:
        return ControlSize{300, std::max(400, bars)};
    case eFcsViewCoincidence:
        return ControlSize{240, 180};
    case eFcsViewCut:
    case eFcsViewCarrier:
    case eFcsViewKinetics:
    case eFcsViewDiagrams:
        return ControlSize{0, bars};
    }
    return std::nullopt;
}

void CFcsStandInView::OnEnter() {
    const FcsViewType type = ViewType();
    const bool report = type == eFcsViewPreview || type == eFcsViewDocumentationEditor;
    // The first and third arguments are opposites, so a report type and a curve type do not get
    // the same set of bars.
    EnterWithBars(report, type == eFcsViewCorrelation, !report, ViewButtonOf(type));
}

void CFcsStandInView::OnLeave() {
    // The correlation type is the only one that asked for this bar on entering, so the others have
    // nothing to take back.
    if (ViewType() == eFcsViewCorrelation)
        (void)ShowCorrelationBar(false);
}

} // namespace ostra
