// The tables of the correlation method database that the method objects bind to, written once:
// their names, key columns and the statements that open them. Statements are built from this
// list only, never from a caller's text; the values a statement needs are bound.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ostra {

// The name of the compiled-in empty method database (see schemas/fcs_method_database.sql), and
// of the content a new method database is given (schemas/fcs_method_database_delivered.sql).
inline constexpr const char* kFcsMethodDatabaseSchema = "FcsMethodDatabase";
inline constexpr const char* kFcsMethodDatabaseContent = "FcsMethodDatabaseContent";

enum class FcsMethodTable : std::uint8_t {
    BeamPath,
    Detectors,
    Attenuators,
    BeamSplitters,
    Collimators,
    SampleCarriers,
    Methods,
    Correlations,
    Lasers,
    PinholeDiameters,
    AttenuatorPowers,
};

struct FcsMethodTableInfo {
    FcsMethodTable table;
    const char* name;
    // The text column that names a record (the table's primary key); for a detail table, the
    // column that names the record it belongs to.
    const char* keyColumn;
    // Every record: "SELECT * FROM [<name>];".
    const char* selectAll;
    // A detail table's automatic key, which orders the rows of one owner; null for a main table.
    const char* rowKey;
};

inline constexpr std::array<FcsMethodTableInfo, 11> kFcsMethodTables{{
    {FcsMethodTable::BeamPath, "FcsBeamPath", "IDBeamPath", "SELECT * FROM [FcsBeamPath];",
     nullptr},
    {FcsMethodTable::Detectors, "FcsDetectors", "IDBeamPath", "SELECT * FROM [FcsDetectors];",
     "IDDetector"},
    {FcsMethodTable::Attenuators, "FcsAttenuators", "IDBeamPath", "SELECT * FROM [FcsAttenuators];",
     "IDAttenuator"},
    {FcsMethodTable::BeamSplitters, "FcsBeamSplitters", "IDBeamPath",
     "SELECT * FROM [FcsBeamSplitters];", "IDBeamSplitter"},
    {FcsMethodTable::Collimators, "FcsCollimators", "IDBeamPath", "SELECT * FROM [FcsCollimators];",
     "IDCollimator"},
    {FcsMethodTable::SampleCarriers, "FcsSampleCarriers", "IDSampleCarrier",
     "SELECT * FROM [FcsSampleCarriers];", nullptr},
    {FcsMethodTable::Methods, "FcsMethods", "IDMethodName", "SELECT * FROM [FcsMethods];", nullptr},
    {FcsMethodTable::Correlations, "FcsCorrelations", "IDMethodName",
     "SELECT * FROM [FcsCorrelations];", "IDCorrelation"},
    {FcsMethodTable::Lasers, "FcsLasers", "IDMethodName", "SELECT * FROM [FcsLasers];", "IDLaser"},
    {FcsMethodTable::PinholeDiameters, "FcsPinholeDiameters", "IDMethodName",
     "SELECT * FROM [FcsPinholeDiameters];", "IDPinholeDiameter"},
    {FcsMethodTable::AttenuatorPowers, "FcsAttenuatorPowers", "IDMethodName",
     "SELECT * FROM [FcsAttenuatorPowers];", "IDAttenuatorPower"},
}};

constexpr bool TablesInEnumOrder() {
    for (std::size_t i = 0; i < kFcsMethodTables.size(); ++i)
        if (static_cast<std::size_t>(kFcsMethodTables[i].table) != i)
            return false;
    return true;
}
static_assert(TablesInEnumOrder(), "the table list is indexed by FcsMethodTable");

constexpr const FcsMethodTableInfo& InfoOf(FcsMethodTable table) {
    return kFcsMethodTables[static_cast<std::size_t>(table)];
}

} // namespace ostra
