// Every read and write the filter program makes in the configuration database: the first record
// of "Available Systems" and "System Versions", the wheels of "Available FilterSets", the
// placements of "Available FilterPlacement", the catalogue "Potential Filters" and the
// favourites "Favourite Filters". Tables are read whole in their own (insertion) order and
// nothing is sorted. Text comparisons are the callers', in code and exact: the columns compare
// without regard to case in the database, the program never does.
//
// A failure raises a RunTimeError with the database's number (3078 no such table, 3265 no such
// field, 3021 no record, ...), which the caller traps or lets end the program.
#pragma once

#include <platform/database/database.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace filterdb {

// A text field: nullopt is Null, which differs from the empty text.
using Text = std::optional<std::string>;

namespace table {
inline constexpr std::string_view kSystems = "Available Systems";
inline constexpr std::string_view kVersions = "System Versions";
inline constexpr std::string_view kWheels = "Available FilterSets";
inline constexpr std::string_view kPlacements = "Available FilterPlacement";
inline constexpr std::string_view kCatalogue = "Potential Filters";
inline constexpr std::string_view kFavourites = "Favourite Filters";
} // namespace table

namespace field {
inline constexpr std::string_view kScanUnit = "ID Scan Unit";
inline constexpr std::string_view kFcsUnit = "ID FCS Unit";
inline constexpr std::string_view kConfiguration = "ID Configuration";
inline constexpr std::string_view kStand = "ID Stand";
inline constexpr std::string_view kVersionName = "Version Name";
inline constexpr std::string_view kAvailable = "ID Available";
inline constexpr std::string_view kStatus = "Status";
inline constexpr std::string_view kPosition = "Position";
inline constexpr std::string_view kPotential = "ID Potential";
inline constexpr std::string_view kType = "Type";
inline constexpr std::string_view kCode = "Halmo Code No";
inline constexpr std::string_view kSummary = "Summary";
inline constexpr std::string_view kLower = "Lower Wavelength";
inline constexpr std::string_view kCenter = "Center Wavelength";
inline constexpr std::string_view kUpper = "Upper Wavelength";
inline constexpr std::string_view kOpaque = "Opaque for";
inline constexpr std::string_view kCustomerAdded = "Customer Added";
inline constexpr std::string_view kProducer = "Producer";
} // namespace field

// The "Status" that takes a wheel out of use, compared exactly.
inline constexpr std::string_view kNotInUse = "Do not use";
// The catalogue's and the favourites' record for an empty position, and its favourite type.
inline constexpr std::string_view kNoFilter = "None";
inline constexpr std::string_view kNoFilterType = " ";

struct WheelRecord {
    Text name;   // "ID Available"
    Text status; // Null or anything but "Do not use": in use
    bool InUse() const { return !status || *status != kNotInUse; }
};

struct PlacementRecord {
    std::int64_t record = -1; // where it stands in the table (its bookmark)
    Text wheel;               // "ID Available"
    Text filter;              // "ID Potential"
    Text position;            // "Position", as text
};

struct CatalogueRecord {
    Text id;      // "ID Potential"
    Text type;    // "Type"
    Text code;    // "Halmo Code No", as text
    Text summary; // "Summary"
};

// A whole catalogue record as the new-filter form reads and writes it; numbers as text.
struct FilterRecord {
    Text id;
    Text code;
    Text summary;
    Text lower;
    Text center;
    Text upper;
    Text opaque;
    Text producer;
    Text type;
    bool customerAdded = false; // Null counts as false
};

// A new catalogue record: the wavelengths as whole numbers, none where the field stays Null.
struct NewFilterRecord {
    std::string id;
    std::string code;
    std::string summary;
    std::optional<std::int32_t> lower;
    std::optional<std::int32_t> center;
    std::optional<std::int32_t> upper;
    std::optional<std::int32_t> opaque;
    std::string producer;
    std::string type;
};

struct FavouriteRecord {
    Text id;
    Text type;
};

// One write of Store: the filter for the placement record it was read from.
struct PlacementWrite {
    std::int64_t record = -1;
    Text filter;
};

class FilterTables {
public:
    explicit FilterTables(platform::Database& database) : m_database(database) {}

    // One field of the first record of a table, as text.
    Text FirstRecordText(std::string_view tableName, std::string_view fieldName) const;

    std::vector<WheelRecord> Wheels() const;
    std::vector<PlacementRecord> Placements() const;
    std::vector<CatalogueRecord> Catalogue() const;
    // The "Type" of the first catalogue record whose "ID Potential" is exactly `id`, found by a
    // read-only query with `id` as its parameter; nullopt when there is none.
    std::optional<Text> CatalogueType(const std::string& id) const;

    // For each id, the "Halmo Code No" of the first catalogue record (in table order) whose
    // "ID Potential" is exactly that id, found by one read-only query with the ids as its
    // parameters; nullopt for an id the catalogue lacks.
    std::vector<std::optional<Text>> CatalogueCodes(const std::vector<std::string>& ids) const;

    // 3078 when the table does not exist.
    std::vector<FavouriteRecord> Favourites() const;
    // "Favourite Filters" with the text fields "ID Potential" and "Type" (no size) and its one
    // record "None" with the type " ".
    void CreateFavourites();
    // Appends the records in one transaction: all of them or, on failure, none.
    void AppendFavourites(const std::vector<FavouriteRecord>& favourites);

    // A catalogue without "Customer Added" gains it (yes/no) and "Producer" (text, no size).
    // True when the fields were added.
    bool EnsureCustomerFields();

    // Every catalogue record with all the fields the new-filter form knows; 3265 when the
    // catalogue has no "Customer Added" (or another of them).
    std::vector<FilterRecord> FilterRecords() const;
    // Appends the records, "Customer Added" true, in one transaction: all of them or, on
    // failure, none (and the error is raised).
    void AddCustomerFilters(const std::vector<NewFilterRecord>& filters);
    // Deletes the first record, in table order, whose "ID Potential" is exactly `id` from the
    // catalogue and from the favourites, in one transaction; a table without one is left as it
    // is.
    void RemoveCustomerFilter(const std::string& id);
    // Deletes the first favourite whose "ID Potential" is exactly `id`; true when there was one.
    bool RemoveFavourite(const std::string& id);

    // Writes every filter into its record in one transaction: on failure nothing is written
    // and the error is raised.
    void StorePlacements(const std::vector<PlacementWrite>& writes);

    platform::Database& Database() { return m_database; }

private:
    // Deletes the first record of the table whose "ID Potential" is exactly `id`.
    bool DeleteFirst(std::string_view tableName, const std::string& id);

    // Every record of a table with the given fields as text, each led by its bookmark.
    std::vector<std::pair<std::int64_t, std::vector<Text>>>
    ReadTable(std::string_view tableName, std::initializer_list<std::string_view> fields) const;

    platform::Database& m_database;
};

} // namespace filterdb
