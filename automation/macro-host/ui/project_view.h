// CKyr7VbaView: the window of a macro project inside the host's MDI area, a scroll area painted
// with the dialog background that holds the controls of the project (the pack's button,
// slider, frame, static text, radio and option button). In normal mode the controls work and
// their events run the project's `<Name>_Click` and `<Name>_Change`; in design mode a layer
// above them shows each item's tracker (a hatched border and handles of 6 pixels around the
// selected one) and takes the mouse: a press selects, a drag moves or resizes, a double click
// opens the item's procedure, the right button opens the context menu with Delete, Show Property
// Window and View Code.
#pragma once

#include <automation/macro-host/project_view_model.h>

#include <platform/base/result.h>

#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;

namespace platform {
class PrintSurface;
}

namespace kyr7vba {

class CProjectDesignLayer;

class CKyr7VbaView final : public QScrollArea {
public:
    // `runMode`: the application's run mode, read once; the view starts in the other state and
    // follows the document at its first update.
    CKyr7VbaView(platform::ComPtr<CKyr7VbaDoc> document, bool runMode, QWidget* parent = nullptr);
    ~CKyr7VbaView() override;
    CKyr7VbaView(const CKyr7VbaView&) = delete;
    CKyr7VbaView& operator=(const CKyr7VbaView&) = delete;

    CProjectViewModel& Model() { return m_model; }
    // The widget of an item; null for an index out of range.
    QWidget* ItemWidget(std::size_t item) const;
    QWidget* Canvas() const { return widget(); }
    QAction* Action(std::int32_t id) const;
    // The context menu with its entries enabled as they are now (the caller shows it).
    std::unique_ptr<QMenu> ContextMenu();
    // Runs a command of the view: the model's, Insert New Object (which asks for the kind) and
    // Print (to the default printer).
    bool RunCommand(std::int32_t id);
    // Adds a control of that kind at the point (design mode only).
    bool InsertObject(ControlItemKind kind, QPoint at);
    // The view without trackers on one page, scaled down to fit when larger.
    platform::Status Print(platform::PrintSurface& surface);
    // Called when the view has followed its project into the other mode.
    void SetModeChanged(std::function<void()> changed) { m_modeChanged = std::move(changed); }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Brings the widgets in line with the document's items and the mode.
    void Sync();
    QWidget* MakeControl(std::size_t index, const ControlItem& item);

    CProjectViewModel m_model;
    std::vector<QPointer<QWidget>> m_controls;
    std::vector<ControlItemKind> m_kinds;
    CProjectDesignLayer* m_layer = nullptr;
    std::map<std::int32_t, QAction*> m_actions;
    QPoint m_insertAt{8, 8};
    std::function<void()> m_modeChanged;
    std::optional<bool> m_shownDesign;
};

} // namespace kyr7vba
