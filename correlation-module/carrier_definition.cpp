/*
 * Moves a sample carrier's grid between the dialog's millimetres and the metres of the method
 * database. FindCarrier makes a carrier the database's current one, and loading, overwriting and
 * deleting then work on that one, so the find has to succeed before them. Storing adds a carrier
 * when the find fails and then runs the same writes for both cases.
 */
#include <correlation-module/carrier_definition.h>

#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fcs_strings.h>

namespace fluctor {
namespace {

using Carrier = ostra::IOleFcsSampleCarrier;
using Database = ostra::IOleFcsMethodDatabase;
using Parameters = ostra::IOleFcsMeasureParameters;

} // namespace

CarrierDefinition LoadCarrierDefinition(CFcsDataServer& server, const std::string& name) {
    if (!FindCarrier(server, name))
        return {};
    const auto carrier = server.MethodDatabase().SampleCarrier().Driver();
    CarrierDefinition definition;
    definition.rows = carrier.Call<Carrier::Rows>();
    definition.columns = carrier.Call<Carrier::Columns>();
    // The database holds gaps in metres: 0.009 becomes 9 mm here, and StoreCarrierDefinition
    // divides by 1000 on the way back.
    definition.rowDistanceMm = carrier.Call<Carrier::RowGap>() * 1000.0;
    definition.columnDistanceMm = carrier.Call<Carrier::ColumnGap>() * 1000.0;
    return definition;
}

StoreOutcome StoreCarrierDefinition(CFcsDataServer& server, const std::string& name,
                                    const CarrierDefinition& definition) {
    const auto database = server.MethodDatabase().Driver();
    const auto carrier = server.MethodDatabase().SampleCarrier().Driver();
    StoreOutcome outcome = StoreOutcome::Changed;
    if (!FindCarrier(server, name)) {
        if (!database.Call<Database::SampleCarrierAdd>())
            return StoreOutcome::Failed;
        // The new carrier is the one written from here on; without its name a later FindCarrier
        // could not reach it.
        carrier.Put<Carrier::Name>(name);
        outcome = StoreOutcome::Added;
    }
    carrier.Put<Carrier::Rows>(definition.rows);
    carrier.Put<Carrier::Columns>(definition.columns);
    carrier.Put<Carrier::RowGap>(definition.rowDistanceMm / 1000.0);
    carrier.Put<Carrier::ColumnGap>(definition.columnDistanceMm / 1000.0);
    carrier.Put<Carrier::ReferencePositionX>(-1.0);
    carrier.Put<Carrier::ReferencePositionY>(-1.0);
    carrier.Put<Carrier::NumberSamplePositions>(std::int32_t{-1});
    return outcome;
}

SaveNameCheck CheckCarrierSaveName(CFcsDataServer& server, const std::string& typed) {
    const std::string name = TrimBlanks(typed);
    // Trimming comes first, so a name of nothing but blanks is refused as empty.
    if (name.empty() || name == "(new)")
        return {SaveNameCheck::Refused, name, std::string(FcsString(IDS_NO_CARRIER_NAME))};
    if (FindCarrier(server, name)) {
        const std::string stored =
            server.MethodDatabase().Driver().Call<Database::SampleCarrierName>();
        return {SaveNameCheck::AskOverwrite, name, FcsFormat(IDS_OVERWRITE_CARRIER, stored)};
    }
    return {SaveNameCheck::Accepted, name, {}};
}

bool FindCarrier(CFcsDataServer& server, const std::string& name) {
    return server.MethodDatabase().Driver().Call<Database::SampleCarrierMoveSilent>(name);
}

// Deletes the database's current carrier whatever the name says; the name is just compared with
// the measurement parameters' carrier. Callers find the carrier by the same name first.
bool DeleteFoundCarrier(CFcsDataServer& server, const std::string& name) {
    if (!server.MethodDatabase().Driver().Call<Database::SampleCarrierDelete>())
        return false;
    const auto current = server.MeasureParameters().SampleCarrier().Driver();
    if (current.Call<Carrier::Name>() == name)
        (void)server.MeasureParameters().Driver().Call<Parameters::SetSampleCarrier>(
            platform::ComPtr<platform::IDispatch>());
    return true;
}

} // namespace fluctor
