// Making correlation frames.
#include <data-server/correlation/presentation/ui/qt_fcs_window_system.h>

#include <data-server/correlation/presentation/fcs_window_manager.h>
#include <data-server/correlation/presentation/ui/fcs_bar_pictures.h>
#include <data-server/correlation/presentation/ui/fcs_frame_host.h>
#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>

#include <QPointer>
#include <QWidget>

namespace ostra {

CQtFcsWindowSystem::CQtFcsWindowSystem(HostWindow hostWindow, MdiArea mdiArea)
    : m_hostWindow(std::move(hostWindow)), m_mdiArea(std::move(mdiArea)) {
    EnsureFcsBarPictures();
}

const IBarResources& CQtFcsWindowSystem::BarResources() const {
    return ProgramBarResources();
}

bool CQtFcsWindowSystem::CreateFrame(CFcsWindowManager& manager, FcsViewType type, bool hosted,
                                     const std::string& title, bool visible) {
    QWidget* host = hosted && m_hostWindow ? m_hostWindow() : nullptr;
    QMdiArea* area = !host && m_mdiArea ? m_mdiArea() : nullptr;
    auto* frameHost = new CFcsFrameHost(manager, host, area);
    QPointer<QWidget> outer = frameHost->Outer();
    frameHost->SetTitle(title);
    // Qt lays out only a window on the screen: a visible frame is shown before its views and
    // bars are made and it is placed.
    if (visible)
        outer->show();
    // The frame's client creation: the manager attaches it; a frame it refused goes.
    if (!manager.AttachFrame(frameHost, manager.Document(), type)) {
        delete outer.data();
        return false;
    }
    if (visible && outer)
        outer->repaint();
    return true;
}

CFcsDocument::WindowManagerFactory CQtFcsWindowSystem::ManagerFactory() {
    return [this](CFcsDocument& document) {
        return std::make_unique<CFcsWindowManager>(document, *this);
    };
}

CFcsFrameHost* FcsFrameHostOf(CFcsDocument& document) {
    auto* manager = dynamic_cast<CFcsWindowManager*>(&document.GetWindowManager());
    return manager ? dynamic_cast<CFcsFrameHost*>(manager->Frame()) : nullptr;
}

} // namespace ostra
