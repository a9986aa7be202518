// The stand-in panes of the result table and the fit parameters.
#include <data-server/correlation/presentation/ui/fcs_pending_pane.h>

#include <data-server/correlation/model/fcs_data_container.h>

#include <QKeyEvent>
#include <QPainter>

namespace ostra {

// The parent is both the source of the view type and manager and the Qt owner, so the pane is
// destroyed together with the view it sits in.
CFcsPendingPane::CFcsPendingPane(Role role, CFcsView& parent)
    : CFcsView(parent.ViewType(), parent.Manager(), &parent), m_role(role) {
    setObjectName(role == kResultTable ? QStringLiteral("fcsResultTable")
                                       : QStringLiteral("fcsFitParameters"));
}

void CFcsPendingPane::OnNewData() {
    constexpr std::int32_t kSelectionChanged = 1382;
    if (m_role != kResultTable)
        return;
    if (CFcsDataContainer* data = Data()) {
        std::int32_t current = -1, repeat = 0;
        (void)data->GetContainerPair(current, repeat);
        // The assignment inside SetContainerPair ends the loop: with states 0, 0, 1 and no current
        // curve, index 2 becomes current at repeat 0 and current < 0 no longer holds. A pair that
        // is already set skips the loop, so the user's curve stays.
        for (std::int32_t gi = 0, n = data->GetTotalNumberCorrelations(); current < 0 && gi < n;
             ++gi)
            if (data->GetCorrelationDataState(gi, 0) != 0)
                (void)data->SetContainerPair(current = gi, 0);
    }
    (void)PostCommandToParent(kSelectionChanged);
}

bool CFcsPendingPane::HandleKeyDown(QKeyEvent& event) {
    // The key is counted and accepted whatever it is, so Qt does not pass it on to the parent
    // widget.
    ++m_keyDowns;
    event.accept();
    return true;
}

void CFcsPendingPane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(160, 160, 160));
    painter.drawText(rect(), Qt::AlignCenter,
                     m_role == kResultTable ? QStringLiteral("Results")
                                            : QStringLiteral("Fit Parameters"));
}

} // namespace ostra
