// A frame for views in tests: a plain widget that remembers which view was made active.
#pragma once

#include <data-server/views/ui/view_frame.h>

#include <QWidget>

namespace ostra::test_support {

class FakeViewFrame final : public QWidget, public IViewFrame {
public:
    void SetActiveView(QWidget* view, bool) override { active = view; }
    QWidget* GetActiveView() const override { return active; }
    QWidget* OuterWindow() override { return this; }
    QWidget* active = nullptr;
};

} // namespace ostra::test_support
