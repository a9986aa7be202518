// COleOptions: the automation object a session hands out as its Options member. Every member
// reads or writes one option of the session's options store (or picks one value of a
// three-valued option); Apply has the session apply the options to its open windows. The object
// stores nothing itself.
//
// Lifetime: the session root makes one, keeps it and hands out references; when the session
// ends it calls Detach. A client may hold the object longer: from then on every member fails
// with CO_E_OBJNOTCONNECTED and a message, and nothing reaches the gone store or session.
// User-interface thread only (calls from other processes arrive there).
#pragma once

#include <data-server/core/ostra_export.h>
#include <data-server/interface/ole_options_interface.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>
#include <memory>
#include <string>

namespace ostra {

class COptionsStore;

// What the options object asks of its session.
class IOptionsSession {
public:
    // Applies the current options to every open recording document and window.
    virtual void ApplyOptions() = 0;

protected:
    // Never destroyed through this interface; virtual so that every session class is sound to
    // destroy through its own bases.
    virtual ~IOptionsSession() = default;
};

class OSTRA_EXPORT COleOptions final : public platform::DispatchObject<COleOptions> {
public:
    // `keepLoaded` is held while the object lives (the session passes its library lock).
    COleOptions(COptionsStore& store, IOptionsSession& session,
                std::shared_ptr<void> keepLoaded = {});

    static const platform::DispatchMap& dispatchMap();
    // Also resolves the alias of DISPID 53.
    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override;

    // The session is ending: the object lets go of the store and the session.
    void Detach();
    bool IsAttached() const { return m_store != nullptr; }

    // Members with bodies of their own.
    std::int16_t GetUseAutosaveName();
    void PutUseAutosaveName(std::int16_t value);
    std::int16_t GetReuseEnabled();
    void PutReuseEnabled(std::int16_t value);
    std::int16_t GetCropEnabled();
    void PutCropEnabled(std::int16_t value);
    void Apply();

    // The store, or a not-connected failure of the call when the session has ended.
    COptionsStore& Store();

private:
    COptionsStore* m_store;
    IOptionsSession* m_session;
    std::shared_ptr<void> m_keepLoaded;
};

} // namespace ostra
