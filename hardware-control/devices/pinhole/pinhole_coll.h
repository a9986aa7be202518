// The collection of confocal pinholes, one per row of "Mavik Pinholes".
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <cstdint>
#include <string>

namespace mavik {

extern const FamilyDescriptor kPinholeFamily;

// The pinhole operations. Values are servo device values, positions the servos' calibrated
// positions, diameters µm and wavelengths nm.
class CPinholeColl : public CKyrCollection {
public:
    static constexpr const char* kTable = TableOf(BootSlot::Pinholes);
    // On the collection object every operation reports
    // "Base class should not be called!!->CPinholeColl::Function not overloaded".
    static constexpr FamilyStubNaming kStubNaming{.fixedText = "Function not overloaded"};

    // Init of every pinhole of the family; true.
    virtual bool ReinitAll();
    // The family's reboot of every item is a fresh Init (no servo reboot).
    bool RebootAll() override { return ReinitAll(); }

    MAVIK_FAMILY_OPERATION(bool, IsBusy, ())
    MAVIK_FAMILY_OPERATION(bool, IsDiameterBusy, ())
    MAVIK_FAMILY_OPERATION(bool, MoveToStoredPosition, ())
    MAVIK_FAMILY_OPERATION(bool, StoreCurrentPosition, ())
    MAVIK_FAMILY_OPERATION(double, AiryUnits, (std::int32_t /*wavelength*/, double /*diameter*/))
    MAVIK_FAMILY_OPERATION(double, ZResolution,
                           (std::int32_t /*excitation*/, std::int32_t /*emission*/,
                            double /*diameter*/))
    // The configuration's focal lengths (mm) of the pinhole lens and the scan lens.
    MAVIK_FAMILY_OPERATION(double, ReadPinholeLens, ())
    MAVIK_FAMILY_OPERATION(double, ReadScanLens, ())
    MAVIK_FAMILY_OPERATION(double, ReadMinDiameter, ())
    MAVIK_FAMILY_OPERATION(double, ReadMaxDiameter, ())
    MAVIK_FAMILY_OPERATION(bool, WriteDiameter, (double /*diameter*/))
    MAVIK_FAMILY_OPERATION(bool, ReadDiameter, (double& diameter), diameter)
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadMaxValue, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadMinValue, ())
    MAVIK_FAMILY_OPERATION(bool, WriteValue, (std::int32_t /*value*/))
    MAVIK_FAMILY_OPERATION(bool, ReadValue, (std::int32_t & value), value)
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadMaxXValue, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadMinXValue, ())
    MAVIK_FAMILY_OPERATION(bool, WriteXValue, (std::int32_t /*value*/))
    MAVIK_FAMILY_OPERATION(bool, ReadXValue, (std::int32_t & value), value)
    MAVIK_FAMILY_OPERATION(double, ReadMaxXPosition, ())
    MAVIK_FAMILY_OPERATION(double, ReadMinXPosition, ())
    MAVIK_FAMILY_OPERATION(bool, WriteXPosition, (double /*position*/))
    MAVIK_FAMILY_OPERATION(bool, ReadXPosition, (double& position), position)
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadMaxYValue, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadMinYValue, ())
    MAVIK_FAMILY_OPERATION(bool, WriteYValue, (std::int32_t /*value*/))
    MAVIK_FAMILY_OPERATION(bool, ReadYValue, (std::int32_t & value), value)
    MAVIK_FAMILY_OPERATION(double, ReadMaxYPosition, ())
    MAVIK_FAMILY_OPERATION(double, ReadMinYPosition, ())
    MAVIK_FAMILY_OPERATION(bool, WriteYPosition, (double /*position*/))
    MAVIK_FAMILY_OPERATION(bool, ReadYPosition, (double& position), position)
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadMaxZValue, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadMinZValue, ())
    MAVIK_FAMILY_OPERATION(bool, WriteZValue, (std::int32_t /*value*/))
    MAVIK_FAMILY_OPERATION(bool, ReadZValue, (std::int32_t & value), value)
    MAVIK_FAMILY_OPERATION(double, ReadMaxZPosition, ())
    MAVIK_FAMILY_OPERATION(double, ReadMinZPosition, ())
    MAVIK_FAMILY_OPERATION(bool, WriteZPosition, (double /*position*/))
    MAVIK_FAMILY_OPERATION(bool, ReadZPosition, (double& position), position)
    // Whether the stored-position file has a line for the combination named by four
    // (filter set, filter) pairs.
    MAVIK_FAMILY_OPERATION(bool, IsPinholeAdjusted,
                           (const std::string& /*r1*/, const std::string& /*f1*/,
                            const std::string& /*r2*/, const std::string& /*f2*/,
                            const std::string& /*r3*/, const std::string& /*f3*/,
                            const std::string& /*r4*/, const std::string& /*f4*/))

    // Writes the status text of the item of that name into the "Status" column of the shared
    // recordset's current row; false without such an item.
    using CKyrObject::WriteFieldsToDatabase;
    bool WriteFieldsToDatabase(const std::string& name);

    // The name clients see: "PH1" for every pinhole of a Veltan system.
    virtual std::string GetPublicName() const { return GetName(); }
    std::int32_t GetPinholeType() const { return m_hardwareType; }

protected:
    explicit CPinholeColl(const char* className) : CKyrCollection(className, kPinholeFamily) {}
    // A row without a name makes no pinhole.
    bool SkipsNamelessRows() const override { return true; }
    void ReportEmptyTable() override;
};

} // namespace mavik
