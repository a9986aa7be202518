// The collection of focus drives, one per row of "Mavik Focus".
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <platform/base/clock.h>

#include <cstdint>

namespace mavik {

extern const FamilyDescriptor kFocusFamily;

// The focus operations that clients reach through IFocus and that the objective revolver,
// the stage, the fine z drive and the scan and correlation controllers call on the item
// ("Mavik Focus", "Focus"). Positions in µm (hardware positions, without the clients' zero
// offset), speeds in µm/s, end positions in motor steps.
class CFocusColl : public CKyrCollection {
public:
    static constexpr const char* kTable = TableOf(BootSlot::Focus);
    static constexpr const char* kItemName = "Focus";
    // On the collection object an operation reports "Base class should not be
    // called!!->CFocusColl::<operation>" with the plain name.
    static constexpr FamilyStubNaming kStubNaming{.suffix = ""};

    virtual bool IsZSectEnabled() { return true; }
    virtual bool IsZSectRunning() { return false; }
    MAVIK_FAMILY_OPERATION(bool, MoveToPosition, (double /*target*/, bool /*notify*/))
    MAVIK_FAMILY_OPERATION(bool, MoveToPosCorr, (double /*target*/))
    MAVIK_FAMILY_OPERATION(bool, GoWithSpeed, (double /*speed*/))
    MAVIK_FAMILY_OPERATION(bool, WorkPosition, (bool /*work*/))
    MAVIK_FAMILY_OPERATION(bool, ZeroPosition, ())
    MAVIK_FAMILY_OPERATION(bool, ZSectStartZdr,
                           (double /*offset*/, double /*step*/, double /*height*/))
    MAVIK_FAMILY_OPERATION(bool, ZSectStepZdr, ())
    MAVIK_FAMILY_OPERATION(bool, ZSectFinishZdr, ())
    MAVIK_FAMILY_OPERATION(bool, ZSectStartThread,
                           (double /*offset*/, double /*step*/, double /*height*/))
    MAVIK_FAMILY_OPERATION(bool, ZSectStepThread, ())
    MAVIK_FAMILY_OPERATION(bool, ZSectFinishThread, ())
    MAVIK_FAMILY_OPERATION(bool, MoveToPosCorrThread, (double /*value*/, bool /*absolute*/))
    // The move the revolver and the stage start before they turn or travel.
    MAVIK_FAMILY_OPERATION(bool, MoveToPositionThread, (double /*target*/))
    MAVIK_FAMILY_OPERATION(bool, IsBusy, ())
    // Mode types: 4 manual knob, 5 limits, 6 parfocal correction (Quintelo stand).
    MAVIK_FAMILY_OPERATION(bool, SetFocusMode, (std::int16_t /*mode*/, std::int16_t /*type*/))
    MAVIK_FAMILY_OPERATION(bool, GetFocusMode, (std::int16_t & mode, std::int16_t /*type*/), mode)
    MAVIK_FAMILY_OPERATION(std::int32_t, GetZStepMode, ())
    MAVIK_FAMILY_OPERATION(void, SetZStepMode, (std::int32_t /*mode*/))
    MAVIK_FAMILY_OPERATION(double, GetUpperLimit, ())
    MAVIK_FAMILY_OPERATION(double, GetLowerLimit, ())
    MAVIK_FAMILY_OPERATION(void, SetUpperLimit, (double /*limit*/))
    MAVIK_FAMILY_OPERATION(void, SetLowerLimit, (double /*limit*/))
    // The end in µm; `lower` false asks for the upper end, which no stand finds.
    MAVIK_FAMILY_OPERATION(bool, FindEndPos, (double& position, bool /*lower*/), position)
    MAVIK_FAMILY_OPERATION(bool, FindLowerEndStart, ())
    MAVIK_FAMILY_OPERATION(bool, FindUpperEndStart, ())
    MAVIK_FAMILY_OPERATION(void, FindEndAbort, ())
    MAVIK_FAMILY_OPERATION(bool, FindEndReady, ())
    MAVIK_FAMILY_OPERATION(bool, FindLowerEndPos, (double& position), position)
    MAVIK_FAMILY_OPERATION(bool, FindUpperEndPos, (double& position), position)
    MAVIK_FAMILY_OPERATION(double, CalcNearestSpeed, (double /*speed*/))
    MAVIK_FAMILY_OPERATION(double, ReadPosition, (bool /*fromHardware*/))
    MAVIK_FAMILY_OPERATION(double, ReadStep, ())
    MAVIK_FAMILY_OPERATION(double, GetRefractionCorr, ())
    MAVIK_FAMILY_OPERATION(void, SetRefractionCorr, (double /*factor*/))
    MAVIK_FAMILY_OPERATION(bool, GetConnectZdrToFocus, ())
    MAVIK_FAMILY_OPERATION(void, SetConnectZdrToFocus, (bool /*connect*/))
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadStepPosition, ())
    MAVIK_FAMILY_OPERATION(double, ReadMinStackStep, ())

    // "Control Manual": the stand has a focus knob, so the item is polled.
    bool IsManualChangeable() const { return m_manual; }

protected:
    explicit CFocusColl(const char* className) : CKyrCollection(className, kFocusFamily) {}

    bool m_manual = false;
};

} // namespace mavik
