// The collection of collimators, one per row of "Mavik Collimators", and the optimisation data
// they share.
#pragma once

#include <hardware-control/devices/collimator/collimator_optimisation_data.h>

#include <hardware-control/devices/objective/revolver_collimators.h>

#include <hardware-control/core/kyr_collection.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace mavik {

extern const FamilyDescriptor kCollimatorFamily;

// The optimisation data of the family, shared by the collection object and every collimator.
// Used on the user-interface thread only.
struct CollimatorFamilyData {
    std::vector<CollimatorOptimisationRecord> records;
    // The last load failed (or none has run).
    bool unavailable = true;
    // Relative to the program folder; a collimator row naming a file replaces it (the last
    // one read wins).
    std::string fileName = "bin/collim.bin";
    // Shows a warning of the optimisation ("Collimator Optimization"); the error log unless
    // set.
    std::function<void(const std::string& text)> warn;
};

// The collimator operations. On the collection object each reports its misuse with its own
// text ("_lValueDef (long v)") and answers 0; the reads and writes that share a name are told
// apart by their parameters (writes take their argument by value).
class CCollimColl : public CKyrCollection, public IRevolverCollimators {
public:
    static constexpr const char* kTable = TableOf(BootSlot::Collimators);
    static constexpr const char* kDefaultFile = "bin/collim.bin";

    MAVIK_FAMILY_OPERATION_TEXT(bool, _bReboot, (), "_bReboot ()")
    MAVIK_FAMILY_OPERATION_TEXT(bool, _bIsBusy, (), "_bIsBusy ()")
    MAVIK_FAMILY_OPERATION_TEXT(bool, _GetbPosition, (double& position), "_GetbPosition ()",
                                position)
    MAVIK_FAMILY_OPERATION_TEXT(bool, _GetbPosition, (double /*position*/), "_GetbPosition ()")
    MAVIK_FAMILY_OPERATION_TEXT(bool, _GetbValue, (std::int32_t /*value*/), "_GetbValue ()")
    MAVIK_FAMILY_OPERATION_TEXT(bool, _GetbValue, (std::int32_t & value), "_GetbValue ()", value)
    MAVIK_FAMILY_OPERATION_TEXT(std::int32_t, _lValueMax, (), "_lValueMax ()")
    MAVIK_FAMILY_OPERATION_TEXT(std::int32_t, _lValueMin, (), "_lValueMin ()")
    MAVIK_FAMILY_OPERATION_TEXT(std::int32_t, _lValueDef, (), "_lValueDef ()")
    MAVIK_FAMILY_OPERATION_TEXT(void, _lValueDef, (std::int32_t /*v*/), "_lValueDef (long v)")
    MAVIK_FAMILY_OPERATION_TEXT(void, _lValue, (std::int32_t /*v*/), "_lValue (long v)")
    MAVIK_FAMILY_OPERATION_TEXT(std::int32_t, _lValue, (), "_lValue ()")
    MAVIK_FAMILY_OPERATION_TEXT(double, _dPosition, (), "_dPosition ()")
    MAVIK_FAMILY_OPERATION_TEXT(void, _dPosition, (double /*p*/), "_dPosition (double p)")
    MAVIK_FAMILY_OPERATION_TEXT(bool, _bGoToOptimalPos, (bool /*movePinhole*/),
                                "_bGoToOptimalPos (BOOL bMovePH)")
    MAVIK_FAMILY_OPERATION_TEXT(void, _bOptimize, (bool /*o*/), "_bOptimize (BOOL o)")
    MAVIK_FAMILY_OPERATION_TEXT(bool, _bOptimize, (), "_bOptimize ()")
    MAVIK_FAMILY_OPERATION_TEXT(std::int32_t, _lValueOpt, (), "_lValueOpt")
    MAVIK_FAMILY_OPERATION_TEXT(std::int32_t, _lValuePH1Z, (), "_lValuePH1Z ()")
    MAVIK_FAMILY_OPERATION_TEXT(std::string, _ServoName, (), "_ServoName()")

    bool Reboot() override { return _bReboot(); }
    // Reloads the optimisation data, then reboots every collimator; true.
    bool RebootAll() override;
    // Without collimators true; else loads the optimisation data and starts every collimator:
    // true only when every one started.
    bool Init() override;

    // Reads the optimisation file into the family's records; false (and the family's data
    // unavailable) when it cannot be read or is not sound. The objective revolver reloads it
    // when it reboots.
    bool LoadOptimisationData();
    const std::shared_ptr<CollimatorFamilyData>& FamilyData() const { return m_data; }
    // Reads the optimisation data again (the objective revolver's objectives changed); the
    // family is marked unavailable when that fails.
    void ReloadOptimisationData() override;

    // Writes the status text of the item of that name into the "Status" column of the shared
    // recordset's current row; false without such an item.
    using CKyrObject::WriteFieldsToDatabase;
    bool WriteFieldsToDatabase(const std::string& name);

    static platform::ComPtr<CKyrCollection> MakeCollimator(CKyrCollection& family,
                                                           std::int32_t hardwareType);

protected:
    explicit CCollimColl(const char* className)
        : CKyrCollection(className, kCollimatorFamily),
          m_data(std::make_shared<CollimatorFamilyData>()) {}
    // A row without a name makes no collimator.
    bool SkipsNamelessRows() const override { return true; }

    std::shared_ptr<CollimatorFamilyData> m_data;
};

// Reloads the optimisation data of the current root's collimators (the objective revolver does
// when it reboots); false when there are none or the load failed.
bool ReloadCollimatorOptimisation();

} // namespace mavik
