// A session's options object served to another process over an inherited socket, for the
// cross-process tests: `ole_options_server <socket fd> <registry folder>`. The client asks for
// "OleOptions" (the session's object) and "EndSession" (the session ends: the object is
// detached, and handed out once more as a client that kept it would still hold it).
#include <data-server/options/ole_options.h>
#include <data-server/options/options_store.h>

#include <data-server/options/tests/served_process.h>

#include <platform/automation/hresult.h>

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
    using namespace platform;
    ostra::testing::ServingProcess serving(argc, argv);
    if (!serving.IsReady())
        return 2;
    auto store = std::make_unique<ostra::COptionsStore>();
    CountingSession session;
    ComPtr<ostra::COleOptions> options = makeCom<ostra::COleOptions>(*store, session);

    serving.ServeUntilClosed(
        [&](remote::MessageKind, const std::string& name) -> Expected<ComPtr<IUnknown>> {
            if (name == ostra::kOleOptionsClassName)
                return ComPtr<IUnknown>(options);
            if (name == "EndSession") {
                options->Detach();
                store.reset();
                return ComPtr<IUnknown>(options);
            }
            return Error{REGDB_E_CLASSNOTREG, "no class " + name};
        });
    options.reset();
    return 0;
}
