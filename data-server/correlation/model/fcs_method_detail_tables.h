// The four detail tables of a correlation method, written once per entry kind: the table, the
// list's place in the order the details load (lasers, correlations, pinhole diameters,
// attenuator powers) and the statement that gives one method's rows in list order, the method's
// name bound.
#pragma once

#include <data-server/correlation/model/fcs_entries.h>
#include <data-server/correlation/model/fcs_method_tables.h>

#include <cstddef>

namespace ostra {

inline constexpr std::size_t kFcsMethodDetailLists = 4;

template <class Entry>
struct FcsMethodDetail;

template <>
struct FcsMethodDetail<CFcsLaserEntry> {
    static constexpr FcsMethodTable kTable = FcsMethodTable::Lasers;
    static constexpr std::size_t kList = 0;
    static constexpr const char* kRows =
        "SELECT * FROM [FcsLasers] WHERE [IDMethodName] = ? ORDER BY [IDLaser]";
};

template <>
struct FcsMethodDetail<CFcsCorrelationEntry> {
    static constexpr FcsMethodTable kTable = FcsMethodTable::Correlations;
    static constexpr std::size_t kList = 1;
    static constexpr const char* kRows =
        "SELECT * FROM [FcsCorrelations] WHERE [IDMethodName] = ? ORDER BY [IDCorrelation]";
};

template <>
struct FcsMethodDetail<CFcsPinholeDiameterEntry> {
    static constexpr FcsMethodTable kTable = FcsMethodTable::PinholeDiameters;
    static constexpr std::size_t kList = 2;
    static constexpr const char* kRows = "SELECT * FROM [FcsPinholeDiameters] WHERE "
                                         "[IDMethodName] = ? ORDER BY [IDPinholeDiameter]";
};

template <>
struct FcsMethodDetail<CFcsAttenuatorPowerEntry> {
    static constexpr FcsMethodTable kTable = FcsMethodTable::AttenuatorPowers;
    static constexpr std::size_t kList = 3;
    static constexpr const char* kRows = "SELECT * FROM [FcsAttenuatorPowers] WHERE "
                                         "[IDMethodName] = ? ORDER BY [IDAttenuatorPower]";
};

} // namespace ostra
