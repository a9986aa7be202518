// CFcsStandInView: the view of a correlation window's view type until that type's own view
// exists. It does what every view of the window does: it keeps the status bar up to date from
// the document's first background operation on the frame's 100 ms tick, turns the view select
// bar's commands into view switches, asks the document's operation to stop on the status bar's
// Stop, shows the bars its type shows and asks for its type's size. Its client area is white
// with the view's name.
#pragma once

#include <data-server/correlation/presentation/fcs_presentation_windows.h>

#include <QWidget>

#include <atomic>
#include <functional>
#include <vector>

namespace ostra {

class CFcsStandInView final : public QWidget, public IFcsView {
public:
    static constexpr std::int32_t kTickTimer = 3627;

    CFcsStandInView(FcsViewType type, CFcsWindowManager& manager, QWidget* parent);

    FcsViewType ViewType() const override { return m_type; }
    void OnEnter() override;
    void OnLeave() override;
    void EnterAndUpdate() override { OnEnter(); }
    std::int32_t OnOperationUpdate(CFcsOperation* operation) override;
    std::optional<ControlSize> GetPreferredSize() override;
    void OnCommand(std::uint32_t command) override;

    // The frame's tick: the status bar shows the document's first operation.
    void OnTick();
    // Every command the view received, in order; `observer` sees each as it arrives.
    const std::vector<std::uint32_t>& Commands() const { return m_commands; }
    void SetCommandObserver(std::function<void(std::uint32_t)> observer) {
        m_observer = std::move(observer);
    }
    int OperationUpdates() const { return m_operationUpdates; }
    // Operation updates that reached any stand-in view on another thread than the
    // user-interface thread's (a worker must post them): a fault whenever it is not 0.
    static int OffThreadUpdates() { return s_offThreadUpdates.load(); }
    QString Name() const;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void UpdateViewSelectBar();
    void ShowTableBar(bool show);
    std::int32_t CommonBarLength();

    FcsViewType m_type;
    CFcsWindowManager& m_manager;
    std::vector<std::uint32_t> m_commands;
    std::function<void(std::uint32_t)> m_observer;
    int m_operationUpdates = 0;
    static inline std::atomic<int> s_offThreadUpdates{0};
};

} // namespace ostra
