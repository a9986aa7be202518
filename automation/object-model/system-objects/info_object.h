// Info: the automation object that says what kind of system this is and which versions run.
// The facts read when the root was initialised answer without a call; the members that ask the
// instrument go through the root's login link and answer 0 or the empty text while it is
// unbound.
#pragma once

#include <automation/interface/kyr7_info_rows.h>
#include <automation/object-model/common/kyr_interface.h>
#include <automation/object-model/system-objects/root_services.h>

#include <cstdint>
#include <memory>
#include <string>

namespace kyr7vba {

class Info : public CKyrInterface<Info> {
public:
    Info() : CKyrInterface("Info") {}
    static const platform::DispatchMap& dispatchMap();

    // A null root is refused.
    bool SetRoot(std::shared_ptr<const IRootServices> root);

    // Counts the login's photomultipliers into normal, monitor and transmission ones; all 0
    // before login. Always true.
    bool NumberOfPmtsInSystem(std::int32_t& normal, std::int32_t& monitor,
                              std::int32_t& transmission) const;
    std::string StandType() const;
    std::string StandSubType() const;
    // The slider's light-path state and kind; 0 for all while logged out.
    std::int16_t GetSystemState(std::int32_t& state, std::int32_t& kind) const;

    const CSystemFacts& Facts() const;
    const CKyrMavik& Link() const;

protected:
    void Cleanup() override { m_root.reset(); }

private:
    std::shared_ptr<const IRootServices> m_root;
};

} // namespace kyr7vba
