// The automation document of the pinhole adjustment library.
#include <pinhole/library/tolven_doc.h>

#include <platform/base/version.h>

#include <atomic>

namespace tolven {

namespace {
std::atomic<long> g_liveDocuments{0};
} // namespace

CTolvenDoc::CTolvenDoc() {
    g_liveDocuments.fetch_add(1);
}

CTolvenDoc::~CTolvenDoc() {
    g_liveDocuments.fetch_sub(1);
}

long CTolvenDoc::LiveCount() {
    return g_liveDocuments.load();
}

const platform::DispatchMap& CTolvenDoc::dispatchMap() {
    static const platform::DispatchMap map(
        "ITolven", ITolven::kRows,
        {
            platform::bind<ITolven::AdjustPinhole>(&CTolvenDoc::AdjustPinhole),
            platform::bind<ITolven::ErrorStatus>(&CTolvenDoc::ErrorStatus),
            platform::bind<ITolven::CancelAdjust>(&CTolvenDoc::CancelAdjust),
            platform::bind<ITolven::GetVersion>(&CTolvenDoc::GetVersion),
            platform::bind<ITolven::AdjustPinholeFast>(&CTolvenDoc::AdjustPinholeFast),
        });
    return map;
}

std::int16_t CTolvenDoc::AdjustPinhole(std::int32_t channel,
                                       platform::ComPtr<platform::IDispatch> /*ostra*/) {
    m_lChannel = channel;
    return 0;
}

std::int16_t CTolvenDoc::AdjustPinholeFast(std::int32_t channel,
                                           platform::ComPtr<platform::IDispatch> ostra) {
    m_bFast = true;
    return AdjustPinhole(channel, std::move(ostra));
}

std::string CTolvenDoc::GetVersion() const {
    return platform::suiteVersion();
}

} // namespace tolven
