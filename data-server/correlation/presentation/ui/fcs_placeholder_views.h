// The views of the positions (cut, carrier, kinetics, diagrams): plain white views that leave
// the bars as they are. Their view select buttons are hidden, so only their commands reach them.
#pragma once

#include <data-server/correlation/presentation/ui/fcs_view.h>

namespace ostra {

template <FcsViewType Type>
class CFcsPlaceholderView final : public CFcsView {
public:
    CFcsPlaceholderView(CFcsWindowManager& manager, QWidget* parent)
        : CFcsView(Type, manager, parent) {
        setObjectName(QStringLiteral("fcsView%1").arg(int(Type)));
    }
};

using CFcsCutView = CFcsPlaceholderView<eFcsViewCut>;
using CFcsCarrierView = CFcsPlaceholderView<eFcsViewCarrier>;
using CFcsKineticsView = CFcsPlaceholderView<eFcsViewKinetics>;
using CFcsDiagramsView = CFcsPlaceholderView<eFcsViewDiagrams>;

} // namespace ostra
