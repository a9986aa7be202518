// CMavikSystem: the binding of the hardware control program's system information (versions,
// configuration and the facts about the instrument: stand, scanning and correlation units).
// Every getter answers the empty text or 0 while unbound.
#pragma once

#include <automation/object-model/client-wrappers/mavik_faces.h>
#include <automation/object-model/common/kyr_base.h>

#include <utility>

namespace kyr7vba {

class CMavikSystem : public CKyrBase {
public:
    CMavikSystem() { Reset(); }
    ~CMavikSystem() override { Release(); }

    void Reset() override;
    // Forgets the IHardware wrapper it was attached through.
    void ClearState();

    bool Attach(const CDispatchDriver<HardwareFace>* hardware);
    void Release();

    // One ISystemInfo member (strSystemVersion, bIsKYR, strFirmwareVersion(unit) and so on).
    template <const platform::MemberInfo& Row, class... A>
    platform::ResultOf<Row> Get(A&&... args) const {
        if (!m_bound)
            return platform::ResultOf<Row>();
        return m_systemInfo.template Call<Row>(std::forward<A>(args)...);
    }

private:
    CDispatchDriver<HardwareFace> m_source;
    CDispatchDriver<SystemInfoFace> m_systemInfo;
};

} // namespace kyr7vba
