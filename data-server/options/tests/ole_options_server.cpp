// A session's options object served to another process over an inherited socket, for the
// cross-process tests: `ole_options_server <socket fd> <registry folder>`. The client asks for
// "OleOptions" (the session's object) and "EndSession" (the session ends: the object is
// detached, and handed out once more as a client that kept it would still hold it).
#include <data-server/options/ole_options.h>
#include <data-server/options/options_store.h>

#include <data-server/core/profile.h>

#include <platform/automation/hresult.h>
#include <platform/automation/remote/connection.h>
#include <platform/registry/registry.h>
#include <platform/sync/message_queue.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

class CountingSession : public ostra::IOptionsSession {
public:
    void ApplyOptions() override { ++applied; }
    int applied = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <socket fd> <registry folder>\n", argv[0]);
        return 2;
    }
    using namespace platform;
    uiQueue().attachToCurrentThread();
    remote::setUiSocketLoop(true);
    ostra::SetProfileStore(std::make_shared<RegistryStore>(argv[2]));
    auto store = std::make_unique<ostra::COptionsStore>();
    CountingSession session;
    ComPtr<ostra::COleOptions> options = makeCom<ostra::COleOptions>(*store, session);

    auto activate = [&](remote::MessageKind,
                        const std::string& name) -> Expected<ComPtr<IUnknown>> {
        if (name == ostra::kOleOptionsClassName)
            return ComPtr<IUnknown>(options);
        if (name == "EndSession") {
            options->Detach();
            store.reset();
            return ComPtr<IUnknown>(options);
        }
        return Error{REGDB_E_CLASSNOTREG, "no class " + name};
    };
    auto connection = remote::Connection::open(std::atoi(argv[1]), remote::Role::Server, activate);
    while (connection->isOpen())
        remote::runUiSocketStep(200);
    options.reset();
    ostra::SetProfileStore(nullptr);
    return 0;
}
