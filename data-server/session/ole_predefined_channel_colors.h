// COlePredefinedChannelColors: the automation object over a session's predefined channel colours
// (IOstra.PredefinedChannelColors). Every member goes through its channel-colour pipe, whose peer
// is the colour table; it keeps the data server loaded while it exists.
//
// Lifetime: the table makes one, keeps it and hands out references; when the table goes it calls
// Detach. A client may hold the object longer: from then on every member fails with
// CO_E_OBJNOTCONNECTED. User-interface thread only.
#pragma once

#include <data-server/core/app_lock.h>
#include <data-server/core/ostra_export.h>
#include <data-server/interface/pipes/pipes.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>

namespace ostra {

class OSTRA_EXPORT COlePredefinedChannelColors final
    : public platform::DispatchObject<COlePredefinedChannelColors> {
public:
    explicit COlePredefinedChannelColors(CChannelColorPipe& table);

    static const platform::DispatchMap& dispatchMap();

    void Detach();
    bool IsAttached() { return m_pipe.GetPeer() != nullptr; }

    std::int32_t Count();
    std::int32_t GetValue(std::int32_t index);
    void PutValue(std::int32_t index, std::int32_t color);
    std::int32_t AddNew(std::int32_t color);
    std::int16_t Remove(std::int32_t index);
    void ColorDialogBox();

private:
    // The pipe, or a not-connected failure of the call once the table is gone.
    CChannelColorPipe& Pipe();

    CChannelColorPipe m_pipe;
    CAppLock m_lock;
};

} // namespace ostra
