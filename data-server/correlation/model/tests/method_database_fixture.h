// A temporary correlation method database made from the compiled-in schema, the record access
// that holds it open (as the navigator's does), rows written and read straight through the
// database layer, independent of the classes under test, and a fake application that records
// every message box.
#pragma once

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/correlation/model/fcs_method_tables.h>
#include <data-server/database/dao_record_access.h>

#include <platform/database/database.h>
#include <platform/database/schema_registry.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace ostra::testing {

// Each test gets its own database file: SetUp creates it and leaves m_source open on it for the
// whole test, while the helpers below reach the same file through short-lived connections of their
// own. A row added by a helper therefore has not passed through m_source, and a check made with
// Rows or Texts does not depend on it either.
class MethodDatabaseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = pathIn(m_folder, "Methods.mdb");
        // The file has to exist before m_source can open it. A failed ASSERT in SetUp also makes
        // GoogleTest skip the test body, so no test runs on a half-made database.
        ASSERT_TRUE(platform::createDatabaseFromSchema(m_path, kFcsMethodDatabaseSchema));
        ASSERT_TRUE(m_source.OpenDatabase(m_path.c_str(), false));
    }

    // Opens a new connection on each call. The callers here use it as a temporary, so it is
    // destroyed at the end of their statement. EXPECT is used because ASSERT needs a function that
    // returns void.
    platform::Database Raw() {
        auto db = platform::Database::open(m_path, platform::OpenMode::ReadWrite);
        EXPECT_TRUE(db) << db.error().message;
        return std::move(*db);
    }

    // A failing ASSERT returns from this helper only; the calling test runs on with the failure
    // recorded. The same holds for the Add helpers, which all go through here.
    void Execute(const char* sql, std::initializer_list<platform::Value> params = {}) {
        auto done = Raw().execute(sql, params);
        ASSERT_TRUE(done) << sql << ": " << done.error().message;
    }

    // A failed query records a test failure and yields no rows, so the empty result alone does not
    // tell it from a query that matched nothing.
    std::vector<std::vector<platform::Value>>
    Rows(const char* sql, std::initializer_list<platform::Value> params = {}) {
        auto rows = Raw().query(sql, params);
        EXPECT_TRUE(rows) << sql << ": " << rows.error().message;
        return rows ? *rows : std::vector<std::vector<platform::Value>>{};
    }

    // The texts of the first column, in row order.
    std::vector<std::string> Texts(const char* sql,
                                   std::initializer_list<platform::Value> params = {}) {
        std::vector<std::string> texts;
        // A value with no text form becomes "<null>", which keeps one entry per row. The at(0)
        // throws if a row has no columns.
        for (const auto& row : Rows(sql, params))
            texts.push_back(row.at(0).toText().valueOr("<null>"));
        return texts;
    }

    void AddBeamPath(const char* name, double pinholeAdjustment = 36378.5) {
        // Value::date passes the number as a date value, not as a plain double. Columns not named
        // here are left to the schema.
        Execute("INSERT INTO [FcsBeamPath] ([IDBeamPath], [PinholeAdjustment]) VALUES (?, ?)",
                {name, platform::Value::date(pinholeAdjustment)});
    }

    void AddDetector(const char* beamPath, const char* name, const char* pinhole, double diameter,
                     double x, double y, double z, const char* filterSet, const char* filter) {
        // Values bind to the question marks by position, so the nine entries must keep the order
        // of the column list.
        Execute("INSERT INTO [FcsDetectors] ([IDBeamPath], [DetectorName], [DetectorPinholeName], "
                "[DetectorPinholeDiameter], [DetectorPinholePositionX], "
                "[DetectorPinholePositionY], [DetectorPinholePositionZ], [DetectorFilterSet], "
                "[DetectorFilterName]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {beamPath, name, pinhole, diameter, x, y, z, filterSet, filter});
    }

    void AddAttenuator(const char* beamPath, double wavelength, double relativePower,
                       bool acquire) {
        Execute("INSERT INTO [FcsAttenuators] ([IDBeamPath], [AttenuatorWavelength], "
                "[AttenuatorRelativePower], [AttenuatorAcquire]) VALUES (?, ?, ?, ?)",
                {beamPath, wavelength, relativePower, platform::Value::yesNo(acquire)});
    }

    void AddBeamSplitter(const char* beamPath, const char* filterSet, const char* filter) {
        Execute("INSERT INTO [FcsBeamSplitters] ([IDBeamPath], [BeamSplitterFilterSet], "
                "[BeamSplitterFilter]) VALUES (?, ?, ?)",
                {beamPath, filterSet, filter});
    }

    void AddCollimator(const char* beamPath, const char* name, std::int32_t position) {
        Execute("INSERT INTO [FcsCollimators] ([IDBeamPath], [CollimatorName], "
                "[CollimatorPosition]) VALUES (?, ?, ?)",
                {beamPath, name, position});
    }

    void AddMethod(const char* name, const char* beamPath) {
        Execute("INSERT INTO [FcsMethods] ([IDMethodName], [IDBeamPath]) VALUES (?, ?)",
                {name, beamPath});
    }

    // The texts of the message boxes shown so far, and the last one.
    std::vector<std::string> Boxes() const { return m_host.host.texts(); }
    std::string LastBox() const {
        const auto texts = Boxes();
        return texts.empty() ? "<none>" : texts.back();
    }

    // Members are destroyed in reverse order: m_source goes before m_folder, which holds its
    // database file, and m_host goes last, so it outlives both.
    RegisteredFakeHost m_host;
    TempFolder m_folder;
    std::string m_path;
    CDaoRecordAccess m_source;
};

} // namespace ostra::testing
