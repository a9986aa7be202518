// CQtFcsWindowSystem: makes the frames of correlation documents in the program with a display:
// hosted frames go into the host program's window, the others into the main frame's MDI area.
// CFcsWindowManagerFactory gives each new correlation document a window manager over it.
#pragma once

#include <data-server/correlation/model/fcs_document.h>
#include <data-server/correlation/presentation/fcs_presentation_windows.h>

#include <QPointer>

#include <functional>

class QMdiArea;
class QWidget;

namespace ostra {

class CFcsFrameHost;

class CQtFcsWindowSystem final : public IFcsWindowSystem {
public:
    // Where frames go; either may return null (a frame then stands alone).
    using HostWindow = std::function<QWidget*()>;
    using MdiArea = std::function<QMdiArea*()>;

    CQtFcsWindowSystem(HostWindow hostWindow, MdiArea mdiArea);

    const IBarResources& BarResources() const override;
    bool CreateFrame(CFcsWindowManager& manager, FcsViewType type, bool hosted,
                     const std::string& title, bool visible) override;

    // The window-manager factory of the correlation documents.
    CFcsDocument::WindowManagerFactory ManagerFactory();

private:
    HostWindow m_hostWindow;
    MdiArea m_mdiArea;
};

// The host of the frame that shows the document, null when it has none (for tests and tools).
CFcsFrameHost* FcsFrameHostOf(CFcsDocument& document);

} // namespace ostra
