// The collection of focus drives, one per row of "Mavik Focus".
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <platform/base/clock.h>

#include <cstdint>

namespace mavik {

extern const FamilyDescriptor kFocusFamily;

// One focus operation: on the collection object it reports "Base class should not be
// called!!->CFocusColl::<operation>" (the plain name) and answers 0, its outputs cleared.
#define MAVIK_FOCUS_OPERATION(Result, Name, Params, ...)                                           \
    virtual Result Name Params {                                                                   \
        return FamilyOperationStub<Result>(#Name __VA_OPT__(, ) __VA_ARGS__);                      \
    }

// The focus operations that clients reach through IFocus and that the objective revolver,
// the stage, the fine z drive and the scan and correlation controllers call on the item
// ("Mavik Focus", "Focus"). Positions in µm (hardware positions, without the clients' zero
// offset), speeds in µm/s, end positions in motor steps.
class CFocusColl : public CKyrCollection {
public:
    static constexpr const char* kTable = TableOf(BootSlot::Focus);
    static constexpr const char* kItemName = "Focus";

    virtual bool IsZSectEnabled() { return true; }
    virtual bool IsZSectRunning() { return false; }
    MAVIK_FOCUS_OPERATION(bool, MoveToPosition, (double /*target*/, bool /*notify*/))
    MAVIK_FOCUS_OPERATION(bool, MoveToPosCorr, (double /*target*/))
    MAVIK_FOCUS_OPERATION(bool, GoWithSpeed, (double /*speed*/))
    MAVIK_FOCUS_OPERATION(bool, WorkPosition, (bool /*work*/))
    MAVIK_FOCUS_OPERATION(bool, ZeroPosition, ())
    MAVIK_FOCUS_OPERATION(bool, ZSectStartZdr,
                          (double /*offset*/, double /*step*/, double /*height*/))
    MAVIK_FOCUS_OPERATION(bool, ZSectStepZdr, ())
    MAVIK_FOCUS_OPERATION(bool, ZSectFinishZdr, ())
    MAVIK_FOCUS_OPERATION(bool, ZSectStartThread,
                          (double /*offset*/, double /*step*/, double /*height*/))
    MAVIK_FOCUS_OPERATION(bool, ZSectStepThread, ())
    MAVIK_FOCUS_OPERATION(bool, ZSectFinishThread, ())
    MAVIK_FOCUS_OPERATION(bool, MoveToPosCorrThread, (double /*value*/, bool /*absolute*/))
    // The move the revolver and the stage start before they turn or travel.
    MAVIK_FOCUS_OPERATION(bool, MoveToPositionThread, (double /*target*/))
    MAVIK_FOCUS_OPERATION(bool, IsBusy, ())
    // Mode types: 4 manual knob, 5 limits, 6 parfocal correction (Quintelo stand).
    MAVIK_FOCUS_OPERATION(bool, SetFocusMode, (std::int16_t /*mode*/, std::int16_t /*type*/))
    MAVIK_FOCUS_OPERATION(bool, GetFocusMode, (std::int16_t & mode, std::int16_t /*type*/), mode)
    MAVIK_FOCUS_OPERATION(std::int32_t, GetZStepMode, ())
    MAVIK_FOCUS_OPERATION(void, SetZStepMode, (std::int32_t /*mode*/))
    MAVIK_FOCUS_OPERATION(double, GetUpperLimit, ())
    MAVIK_FOCUS_OPERATION(double, GetLowerLimit, ())
    MAVIK_FOCUS_OPERATION(void, SetUpperLimit, (double /*limit*/))
    MAVIK_FOCUS_OPERATION(void, SetLowerLimit, (double /*limit*/))
    // The end in µm; `lower` false asks for the upper end, which no stand finds.
    MAVIK_FOCUS_OPERATION(bool, FindEndPos, (double& position, bool /*lower*/), position)
    MAVIK_FOCUS_OPERATION(bool, FindLowerEndStart, ())
    MAVIK_FOCUS_OPERATION(bool, FindUpperEndStart, ())
    MAVIK_FOCUS_OPERATION(void, FindEndAbort, ())
    MAVIK_FOCUS_OPERATION(bool, FindEndReady, ())
    MAVIK_FOCUS_OPERATION(bool, FindLowerEndPos, (double& position), position)
    MAVIK_FOCUS_OPERATION(bool, FindUpperEndPos, (double& position), position)
    MAVIK_FOCUS_OPERATION(double, CalcNearestSpeed, (double /*speed*/))
    MAVIK_FOCUS_OPERATION(double, ReadPosition, (bool /*fromHardware*/))
    MAVIK_FOCUS_OPERATION(double, ReadStep, ())
    MAVIK_FOCUS_OPERATION(double, GetRefractionCorr, ())
    MAVIK_FOCUS_OPERATION(void, SetRefractionCorr, (double /*factor*/))
    MAVIK_FOCUS_OPERATION(bool, GetConnectZdrToFocus, ())
    MAVIK_FOCUS_OPERATION(void, SetConnectZdrToFocus, (bool /*connect*/))
    MAVIK_FOCUS_OPERATION(std::int32_t, ReadStepPosition, ())
    MAVIK_FOCUS_OPERATION(double, ReadMinStackStep, ())

    // "Control Manual": the stand has a focus knob, so the item is polled.
    bool IsManualChangeable() const { return m_manual; }

    // The clock of the items' waits and time-outs; items take the collection's clock when
    // they are made. Not owned; the system clock unless set.
    void SetClock(platform::Clock* clock) { m_clock = clock; }
    static platform::ComPtr<CKyrCollection> MakeFocus(CKyrCollection& family,
                                                      std::int32_t hardwareType);

protected:
    explicit CFocusColl(const char* className) : CKyrCollection(className, kFocusFamily) {}

    bool m_manual = false;
    platform::Clock* m_clock = &platform::systemClock();
};

} // namespace mavik
