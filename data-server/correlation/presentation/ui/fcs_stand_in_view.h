// CFcsStandInView: the view of a correlation window's view type until that type's own view
// exists (the coincidence view and the report preview). It shows the bars its type shows and
// asks for its type's size; everything else is the view base's. Its client area is white with
// the view's name.
#pragma once

#include <data-server/correlation/presentation/ui/fcs_view.h>

namespace ostra {

class CFcsStandInView final : public CFcsView {
public:
    CFcsStandInView(FcsViewType type, CFcsWindowManager& manager, QWidget* parent);

    void OnEnter() override;
    void OnLeave() override;
    std::optional<ControlSize> GetPreferredSize() override;
    QString Name() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace ostra
