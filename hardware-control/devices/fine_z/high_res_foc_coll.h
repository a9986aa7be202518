// The collection of fine z drives, one per row of "Mavik ZDR".
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <cstdint>

namespace mavik {

extern const FamilyDescriptor kFineZFamily;

// The fine z drive operations, which clients reach through IHighResFoc and the stage, the
// focus drive and the scan controller call on the item ("Mavik ZDR", "ZDR"). Lengths in µm,
// calibration values in mm. On the collection object each reports that it was not
// overridden, apart from the two section queries.
class CHighResFocColl : public CKyrCollection {
public:
    static constexpr const char* kTable = TableOf(BootSlot::FineZ);

    virtual bool IsZSectEnable() { return true; }
    virtual bool IsZSectActive() { return false; }
    MAVIK_FAMILY_OPERATION(bool, IsBusy, ())
    MAVIK_FAMILY_OPERATION(bool, ZSectStart,
                           (double /*position*/, double /*step*/, double /*height*/))
    MAVIK_FAMILY_OPERATION(bool, ZSectStep, ())
    MAVIK_FAMILY_OPERATION(bool, ZSectFinish, ())
    MAVIK_FAMILY_OPERATION(bool, MoveToPosition, (double /*position*/))
    // -1 the lower end of the linear window, 1 its upper end, anything else 0.0.
    MAVIK_FAMILY_OPERATION(bool, PriorityPosition, (std::int32_t /*index*/))
    MAVIK_FAMILY_OPERATION(double, ReadPosition, ())
    MAVIK_FAMILY_OPERATION(double, ReadStep, (bool /*zoom*/))
    MAVIK_FAMILY_OPERATION(double, GetStep, ())
    MAVIK_FAMILY_OPERATION(bool, SetStep, (double /*step*/))
    MAVIK_FAMILY_OPERATION(double, MinPosition, ())
    MAVIK_FAMILY_OPERATION(double, MaxPosition, ())
    MAVIK_FAMILY_OPERATION(double, MinCalibrate, ())
    MAVIK_FAMILY_OPERATION(double, MaxCalibrate, ())
    MAVIK_FAMILY_OPERATION(bool, IsManuellCalibratable, ())
    MAVIK_FAMILY_OPERATION(bool, RealizeFocusZdrLeveling, ())
    MAVIK_FAMILY_OPERATION(double, GetCalibrate, ())
    MAVIK_FAMILY_OPERATION(double, MaxRange, ())
    // The stage's window of x calibration values (mm); either output may be null.
    MAVIK_FAMILY_OPERATION(bool, GetZdrBorders, (double* /*lower*/, double* /*upper*/))
    MAVIK_FAMILY_OPERATION(bool, SetCalibrateFromStage, (double /*millimetres*/))
    MAVIK_FAMILY_OPERATION(void, SetStageNull, (double /*millimetres*/))

protected:
    explicit CHighResFocColl(const char* className) : CKyrCollection(className, kFineZFamily) {}

    bool m_manual = false;
};

} // namespace mavik
