// A correlation document whose frame stands in an MDI area of a main window, with a settings
// store of its own: what the benchmark and the demonstration program start from.
#pragma once

#include <data-server/correlation/model/fcs_document.h>
#include <data-server/correlation/presentation/fcs_window_manager.h>
#include <data-server/correlation/presentation/ui/fcs_frame_host.h>
#include <data-server/correlation/presentation/ui/qt_fcs_window_system.h>

#include <data-server/core/profile.h>

#include <platform/registry/registry.h>
#include <platform/sync/message_queue.h>

#include <QMainWindow>
#include <QMdiArea>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace ostra::testing {

class FcsFrameFixture {
public:
    // `settings`: the folder of the settings store (made when missing).
    explicit FcsFrameFixture(const std::filesystem::path& settings, QSize mainSize = {1400, 1000}) {
        std::filesystem::create_directories(settings);
        SetProfileStore(std::make_shared<platform::RegistryStore>(settings / "registry"));
        platform::uiQueue().attachToCurrentThread();
        main.setWindowTitle(QStringLiteral("Ostra"));
        main.resize(mainSize);
        main.setCentralWidget(area);
        main.show();
        document = std::make_unique<CFcsDocument>(system.ManagerFactory());
        document->SetTitle("Measure1");
    }
    ~FcsFrameFixture() {
        document.reset();
        SetProfileStore(nullptr);
    }
    FcsFrameFixture(const FcsFrameFixture&) = delete;
    FcsFrameFixture& operator=(const FcsFrameFixture&) = delete;

    bool Open() {
        return Manager().CreateWindowOfType(eFcsViewCorrelation, document.get(), false, true);
    }
    CFcsWindowManager& Manager() {
        return static_cast<CFcsWindowManager&>(document->GetWindowManager());
    }
    CFcsFrameHost* Host() { return FcsFrameHostOf(*document); }

    QMainWindow main;
    QMdiArea* area = new QMdiArea;
    CQtFcsWindowSystem system{[] { return nullptr; }, [this] { return area; }};
    std::unique_ptr<CFcsDocument> document;
};

} // namespace ostra::testing
