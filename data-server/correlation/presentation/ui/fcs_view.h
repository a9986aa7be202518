// CFcsView: every view and pane of a correlation window. It reaches the bars, the document and
// its data through the window manager, keeps the status bar and the view select bar up to date
// on the frame's 100 ms tick, turns the view select bar's commands into view switches and the
// status bar's Stop into a stop request, and declares the hooks through which the manager, the
// operations and the other panes talk to a view. A pane posts its commands to its container
// view (PostCommandToParent), which passes them to every pane.
//
// User-interface thread only: the manager posts what the operations' workers report.
#pragma once

#include <data-server/correlation/presentation/fcs_presentation_windows.h>

#include <QWidget>

#include <atomic>
#include <functional>

class QKeyEvent;
class QPainter;

namespace ostra {

class CFcsDataContainer;
class CFcsDocument;
class CFcsMultiPaneView;
class CFcsWindowManager;

class CFcsView : public QWidget, public IFcsView {
public:
    CFcsView(FcsViewType type, CFcsWindowManager& manager, QWidget* parent);
    ~CFcsView() override;

    FcsViewType ViewType() const override { return m_type; }
    void EnterAndUpdate() override;
    void OnNewData() override { OnEnter(); }
    std::int32_t OnOperationUpdate(CFcsOperation* operation) override;
    // (0, common bar length): the view leaves the frame's width alone.
    std::optional<ControlSize> GetPreferredSize() override;
    void OnCommand(std::uint32_t command) override;

    // Once, right after the view was made: the frame's menu goes, the view select bar and the
    // status bar are brought up to date.
    virtual void OnInitialUpdate();
    // Key presses and releases; false: not taken.
    virtual bool HandleKeyDown(QKeyEvent& event);
    virtual bool HandleKeyUp(QKeyEvent& event);
    // Whether the view draws itself into pictures and prints.
    virtual bool CanRenderToDC() const { return false; }
    // Into `rect` at the enlargements (negative: the screen).
    virtual bool RenderToDC(QPainter& painter, const QRect& rect, double fontScale,
                            double lineScale);
    // The result table's pane (it takes the container's key presses).
    virtual bool IsTablePane() const { return false; }

    void OnTick();
    void UpdateViewSelectBar();
    std::int32_t GetResultCount();
    CFcsOperation* GetCurrentOperation(bool purge);
    std::int32_t GetCommonBarLength();
    bool ShowViewSelectBar(bool show);
    bool ShowCorrelationBar(bool show);
    bool ShowPrintBar(bool show);
    // Shown only with `show` while the view select bar's "Columns" is on.
    bool ShowTableBar(bool show);
    bool CheckViewButton(std::int32_t command);
    // What a view's OnEnter does, in the order the frame resizes for: the view select bar brought
    // up to date, the print bar, the view select bar shown, the correlation bar, the table bar
    // (as "Columns" says) and the view's button on.
    void EnterWithBars(bool print, bool correlation, bool table, std::int32_t button);
    // Queues the command to the container view (the parent widget).
    bool PostCommandToParent(std::int32_t command);

    CFcsWindowManager& Manager() const { return m_manager; }
    CFcsDocument* Document() const;
    // The document's data, null without a document.
    CFcsDataContainer* Data() const;
    bool IsInitialised() const { return m_initialised; }

    // Sees every command the view receives, after the view handled it.
    void SetCommandObserver(std::function<void(std::uint32_t)> observer) {
        m_observer = std::move(observer);
    }
    int OperationUpdates() const { return m_operationUpdates; }
    // Operation updates that reached a view on another thread than the user-interface thread's
    // (a worker must post them): a fault whenever it is not 0.
    static int OffThreadUpdates() { return s_offThreadUpdates.load(); }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    // The view's own commands (the base: switches, Stop, Columns, Save, Export, Info); true when
    // it handled one.
    virtual bool HandleOwnCommand(std::int32_t command);
    void NotifyObserver(std::uint32_t command);
    CFcsMultiPaneView* Container() const;

private:
    FcsViewType m_type;
    CFcsWindowManager& m_manager;
    std::function<void(std::uint32_t)> m_observer;
    int m_operationUpdates = 0;
    bool m_initialised = false;
    static inline std::atomic<int> s_offThreadUpdates{0};
};

} // namespace ostra
