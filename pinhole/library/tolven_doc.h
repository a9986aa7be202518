// CTolvenDoc: the automation document behind "Tolven.Document", served from the ITolven rows. A
// client creates one per adjustment of a detection channel's pinhole and releases it when the
// call has returned. Every document keeps the library loaded while it lives (LiveCount).
//
// The adjustment itself is not part of the library yet: AdjustPinhole and AdjustPinholeFast
// answer 0 (failure) and move nothing.
#pragma once

#include <pinhole/library/interface/tolven_interface.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>
#include <string>

namespace tolven {

class CTolvenDoc : public platform::DispatchObject<CTolvenDoc> {
public:
    CTolvenDoc();
    ~CTolvenDoc() override;

    static const platform::DispatchMap& dispatchMap();
    // Documents alive in the process.
    static long LiveCount();

    std::int16_t AdjustPinhole(std::int32_t channel, platform::ComPtr<platform::IDispatch> ostra);
    std::int16_t AdjustPinholeFast(std::int32_t channel,
                                   platform::ComPtr<platform::IDispatch> ostra);
    std::int16_t ErrorStatus() const { return m_nErrorStatus; }
    void CancelAdjust() { m_bCancel = true; }
    // The system's version, compiled in.
    std::string GetVersion() const;

private:
    std::int32_t m_lChannel = 1;
    std::int16_t m_nErrorStatus = error_status::kNone;
    bool m_bCancel = false;
    bool m_bFast = false;
};

} // namespace tolven
