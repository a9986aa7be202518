// The filter tables read with table recordsets and written record by record.
#include <tools/filter/filter_tables.h>

#include <tools/filter/run_time_error.h>

#include <platform/base/strings.h>
#include <platform/database/jet_errors.h>

namespace filterdb {
namespace {

platform::Value ValueOf(const Text& text) {
    return text ? platform::Value(*text) : platform::Value();
}

Text AsText(const platform::Value& value) {
    if (value.isNull())
        return std::nullopt;
    return orRaise(value.toText());
}

// A transaction that is rolled back unless it was committed.
class Transaction {
public:
    explicit Transaction(platform::Database& database) : m_database(database) {
        orRaise(m_database.beginTransaction());
    }
    ~Transaction() {
        if (!m_done)
            (void)m_database.rollbackTransaction();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        orRaise(m_database.commitTransaction());
        m_done = true;
    }

private:
    platform::Database& m_database;
    bool m_done = false;
};

} // namespace

std::vector<std::pair<std::int64_t, std::vector<Text>>>
FilterTables::ReadTable(std::string_view tableName,
                        std::initializer_list<std::string_view> fields) const {
    auto records = orRaise(m_database.openRecordset(tableName, platform::RecordsetType::Table));
    std::vector<int> columns;
    for (std::string_view name : fields)
        columns.push_back(orRaise(records.fieldIndex(name)));
    std::vector<std::pair<std::int64_t, std::vector<Text>>> rows;
    rows.reserve(static_cast<std::size_t>(records.recordCount()));
    for (; !records.eof(); orRaise(records.moveNext())) {
        std::vector<Text> values;
        values.reserve(columns.size());
        for (int column : columns)
            values.push_back(AsText(orRaise(records.value(column))));
        rows.emplace_back(orRaise(records.bookmark()).key, std::move(values));
    }
    return rows;
}

Text FilterTables::FirstRecordText(std::string_view tableName, std::string_view fieldName) const {
    auto records = orRaise(m_database.openRecordset(tableName, platform::RecordsetType::Table));
    const int column = orRaise(records.fieldIndex(fieldName));
    if (records.eof())
        throw RunTimeError(platform::kJetNoCurrentRecord,
                           std::string(platform::jetErrorText(platform::kJetNoCurrentRecord)));
    return AsText(orRaise(records.value(column)));
}

std::vector<WheelRecord> FilterTables::Wheels() const {
    std::vector<WheelRecord> wheels;
    for (auto& [record, values] : ReadTable(table::kWheels, {field::kAvailable, field::kStatus}))
        wheels.push_back({std::move(values[0]), std::move(values[1])});
    return wheels;
}

std::vector<PlacementRecord> FilterTables::Placements() const {
    std::vector<PlacementRecord> placements;
    for (auto& [record, values] :
         ReadTable(table::kPlacements, {field::kAvailable, field::kPotential, field::kPosition}))
        placements.push_back(
            {record, std::move(values[0]), std::move(values[1]), std::move(values[2])});
    return placements;
}

std::vector<CatalogueRecord> FilterTables::Catalogue() const {
    std::vector<CatalogueRecord> catalogue;
    for (auto& [record, values] : ReadTable(
             table::kCatalogue, {field::kPotential, field::kType, field::kCode, field::kSummary}))
        catalogue.push_back({std::move(values[0]), std::move(values[1]), std::move(values[2]),
                             std::move(values[3])});
    return catalogue;
}

std::optional<Text> FilterTables::CatalogueType(const std::string& id) const {
    // The database compares without regard to case: the query narrows, the code decides.
    auto found = orRaise(m_database.openRecordset(
        "SELECT [ID Potential], [Type] FROM [Potential Filters] WHERE [ID Potential] = ?",
        platform::RecordsetType::Snapshot, {id}));
    for (; !found.eof(); orRaise(found.moveNext())) {
        if (AsText(orRaise(found.value(0))) == id)
            return AsText(orRaise(found.value(1)));
    }
    return std::nullopt;
}

std::vector<std::optional<Text>>
FilterTables::CatalogueCodes(const std::vector<std::string>& ids) const {
    std::vector<std::optional<Text>> codes(ids.size());
    if (ids.empty())
        return codes;
    std::string sql = "SELECT [ID Potential], [Halmo Code No] FROM [Potential Filters] WHERE "
                      "[ID Potential] IN (";
    std::vector<platform::Value> params;
    for (const std::string& id : ids) {
        sql += params.empty() ? "?" : ", ?";
        params.emplace_back(id);
    }
    sql += ") ORDER BY rowid";
    // The database compares without regard to case: the query narrows, the code decides.
    for (const auto& row : orRaise(m_database.query(sql, params))) {
        const Text id = AsText(row[0]);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (!codes[i] && id == ids[i])
                codes[i] = AsText(row[1]);
        }
    }
    return codes;
}

std::vector<FavouriteRecord> FilterTables::Favourites() const {
    std::vector<FavouriteRecord> favourites;
    for (auto& [record, values] : ReadTable(table::kFavourites, {field::kPotential, field::kType}))
        favourites.push_back({std::move(values[0]), std::move(values[1])});
    return favourites;
}

void FilterTables::CreateFavourites() {
    platform::TableDef definition;
    definition.name = table::kFavourites;
    definition.fields = {{std::string(field::kPotential), platform::ValueType::Text, 0, false},
                         {std::string(field::kType), platform::ValueType::Text, 0, false}};
    orRaise(m_database.createTable(definition));
    AppendFavourites({{std::string(kNoFilter), std::string(kNoFilterType)}});
}

void FilterTables::AppendFavourites(const std::vector<FavouriteRecord>& favourites) {
    if (favourites.empty())
        return;
    Transaction transaction(m_database);
    auto records =
        orRaise(m_database.openRecordset(table::kFavourites, platform::RecordsetType::Table));
    for (const FavouriteRecord& favourite : favourites) {
        orRaise(records.addNew());
        orRaise(records.setValue(field::kPotential, ValueOf(favourite.id)));
        orRaise(records.setValue(field::kType, ValueOf(favourite.type)));
        orRaise(records.update());
    }
    records.close();
    transaction.Commit();
}

bool FilterTables::EnsureCustomerFields() {
    const auto fields = orRaise(m_database.fields(table::kCatalogue));
    auto has = [&fields](std::string_view name) {
        for (const platform::FieldInfo& info : fields) {
            if (platform::equalsNoCase(info.name, name))
                return true;
        }
        return false;
    };
    if (has(field::kCustomerAdded))
        return false;
    orRaise(m_database.createField(table::kCatalogue, {std::string(field::kCustomerAdded),
                                                       platform::ValueType::YesNo, 0, false}));
    if (!has(field::kProducer))
        orRaise(m_database.createField(table::kCatalogue, {std::string(field::kProducer),
                                                           platform::ValueType::Text, 0, false}));
    return true;
}

std::vector<FilterRecord> FilterTables::FilterRecords() const {
    std::vector<FilterRecord> records;
    for (auto& [record, v] :
         ReadTable(table::kCatalogue, {field::kPotential, field::kCode, field::kSummary,
                                       field::kLower, field::kCenter, field::kUpper, field::kOpaque,
                                       field::kProducer, field::kType, field::kCustomerAdded})) {
        // A yes/no reads as "True" or "False"; a number other than 0 counts as true.
        const Text& added = v[9];
        const bool customer = added && *added != "False" && *added != "0";
        records.push_back({std::move(v[0]), std::move(v[1]), std::move(v[2]), std::move(v[3]),
                           std::move(v[4]), std::move(v[5]), std::move(v[6]), std::move(v[7]),
                           std::move(v[8]), customer});
    }
    return records;
}

void FilterTables::AddCustomerFilters(const std::vector<NewFilterRecord>& filters) {
    if (filters.empty())
        return;
    auto number = [](const std::optional<std::int32_t>& value) {
        return value ? platform::Value(*value) : platform::Value();
    };
    Transaction transaction(m_database);
    auto records =
        orRaise(m_database.openRecordset(table::kCatalogue, platform::RecordsetType::Table));
    for (const NewFilterRecord& filter : filters) {
        orRaise(records.addNew());
        orRaise(records.setValue(field::kPotential, platform::Value(filter.id)));
        orRaise(records.setValue(field::kCode, platform::Value(filter.code)));
        orRaise(records.setValue(field::kSummary, platform::Value(filter.summary)));
        orRaise(records.setValue(field::kLower, number(filter.lower)));
        orRaise(records.setValue(field::kCenter, number(filter.center)));
        orRaise(records.setValue(field::kUpper, number(filter.upper)));
        orRaise(records.setValue(field::kOpaque, number(filter.opaque)));
        orRaise(records.setValue(field::kCustomerAdded, platform::Value::yesNo(true)));
        orRaise(records.setValue(field::kProducer, platform::Value(filter.producer)));
        orRaise(records.setValue(field::kType, platform::Value(filter.type)));
        orRaise(records.update());
    }
    records.close();
    transaction.Commit();
}

bool FilterTables::DeleteFirst(std::string_view tableName, const std::string& id) {
    auto records = orRaise(m_database.openRecordset(tableName, platform::RecordsetType::Table));
    const int column = orRaise(records.fieldIndex(field::kPotential));
    for (; !records.eof(); orRaise(records.moveNext())) {
        if (AsText(orRaise(records.value(column))) == id) {
            orRaise(records.deleteRecord());
            return true;
        }
    }
    return false;
}

void FilterTables::RemoveCustomerFilter(const std::string& id) {
    Transaction transaction(m_database);
    DeleteFirst(table::kCatalogue, id);
    DeleteFirst(table::kFavourites, id);
    transaction.Commit();
}

bool FilterTables::RemoveFavourite(const std::string& id) {
    return DeleteFirst(table::kFavourites, id);
}

void FilterTables::StorePlacements(const std::vector<PlacementWrite>& writes) {
    if (writes.empty())
        return;
    Transaction transaction(m_database);
    auto placements =
        orRaise(m_database.openRecordset(table::kPlacements, platform::RecordsetType::Table));
    for (const PlacementWrite& write : writes) {
        orRaise(placements.setBookmark(platform::Bookmark{write.record}));
        orRaise(placements.edit());
        orRaise(placements.setValue(field::kPotential, ValueOf(write.filter)));
        orRaise(placements.update());
    }
    placements.close();
    transaction.Commit();
}

} // namespace filterdb
