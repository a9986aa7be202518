// The integrators: ranges and corrections from the integration time, the frozen range, the
// mode bits and trigger level they send, calibration data, reboot and IIntegrator.
#include <hardware-control/devices/dac/dac_ole.h>
#include <hardware-control/devices/dio/dio_ole.h>
#include <hardware-control/devices/integrator/integrator.h>
#include <hardware-control/devices/integrator/integrator_ole.h>
#include <hardware-control/testing/signal_bench.h>

#include <platform/automation/dispatch_client.h>

#include <platform/database/database.h>

#include <gmock/gmock.h>

#include <cmath>
#include <vector>

namespace mavik {
namespace {

using platform::ComPtr;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The model instrument's rows (Integrator1 on DIO401 and DAC330, a = 3.6, 9.92, 32.6, 97.68,
// b = 0), with s0 = 0.8 and three more integrators.
constexpr const char* kIntegratorRows =
    "UPDATE \"Mavik Integrators\" SET \"s0\" = 0.8 WHERE \"ID Available\" = 'Integrator1';"
    "INSERT INTO \"Mavik Integrators\" (\"ID Available\", \"Kind\", \"Status\", \"Control DIO\", "
    "\"Control DAC\", \"Default Mode\", \"Trigger Value\", \"a0\", \"a1\", \"a2\", \"a3\", \"b0\", "
    "\"b1\", \"b2\", \"b3\", \"s0\") VALUES "
    "('IntegratorM', 'Integrator', 'connected', 'DIO402', 'DAC331', 8, 0.5, 3.6, 9.92, 32.6, "
    "97.68, 0, 0, 0, 0, 0.8),"
    "('NoShortTime', 'Integrator', 'connected', 'DIO403', 'DAC332', 8, 0.5, 3.6, 9.92, 32.6, "
    "97.68, 0, 0, 0, 0, 0.0),"
    "('Broken', 'Integrator', 'connected', 'NoSuchPort', 'DAC333', 8, 0.5, 3.6, 9.92, 32.6, "
    "97.68, 0, 0, 0, 0, 0.0)";

// Boots DACs, DIOs and integrators on the signal bench and checks both the state the integrators
// report and the command lines that reach the signal processor. Each test calls Boot() itself, so
// it can change the rows first.
class IntegratorTest : public test_support::SignalBench {
protected:
    // The rows have to be in the table before Boot(), because CreateObjects() builds the
    // integrators from them.
    void SetUp() override { root.Sql(kIntegratorRows); }
    void TearDown() override {
        // The integrators go first because they hold references to the ports and DACs. A pointer
        // is null if the test ended or Boot() gave up before creating that family.
        for (auto* family :
             {static_cast<CKyrObject*>(integrators.get()), static_cast<CKyrObject*>(dios.get()),
              static_cast<CKyrObject*>(dacs.get())})
            if (family)
                family->DeleteCollection();
    }

    void Boot() {
        dacs = platform::makeCom<CDACOle>();
        ASSERT_TRUE(dacs->CreateObjects());
        // The DAC and DIO collections are registered under their table names before the
        // integrators are created, since each integrator row names its port and DAC and looks for
        // them during its own start.
        root.AddCollection(CDACsColl::kTable, dacs.get());
        dios = platform::makeCom<CDIOOle>();
        ASSERT_TRUE(dios->CreateObjects());
        root.AddCollection(CDIOsColl::kTable, dios.get());
        // Drops the commands of the DAC and DIO start, so that the first line a test sees comes
        // from the integrators.
        dsp.Clear();
        integrators = platform::makeCom<CIntegratorOle>();
        ASSERT_TRUE(integrators->CreateObjects());
    }
    CIntegrator* integrator(std::string_view name = "Integrator1") {
        CKyrObject* object = nullptr;
        // Gives null both for a name the collection does not know and for an object that is not a
        // CIntegrator.
        return integrators->ReturnObject(name, object) ? dynamic_cast<CIntegrator*>(object)
                                                       : nullptr;
    }
    ComPtr<platform::IDispatch> dispatch(std::string_view name = "Integrator1") {
        return ComPtr<platform::IDispatch>(integrator(name));
    }
    std::int32_t mode(std::string_view name = "Integrator1") {
        std::int32_t value = 0;
        // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT; a
        // failed read marks the test as failed and the helper returns what it has.
        EXPECT_TRUE(integrator(name)->ReadMode(value));
        return value;
    }
    double correction(std::string_view name = "Integrator1") {
        double value = 0.0;
        EXPECT_TRUE(integrator(name)->ReadGainCorrection(value));
        return value;
    }

    ComPtr<CDACOle> dacs;
    ComPtr<CDIOOle> dios;
    ComPtr<CIntegratorOle> integrators;
};

TEST_F(IntegratorTest, InitWritesTheTriggerLevelAndTheDefaultMode) {
    Boot();
    // DAC330 is group 3, channel 30: 0.5 V is 205; DIO401 already holds its default mode 8.
    const auto lines = dsp.Lines();
    ASSERT_FALSE(lines.empty());
    // The DAC counts follow from 409.5 per volt: 0.5 V is 204.75, rounded to 205.
    EXPECT_EQ(lines.front(), "cmd 26/0: 222 205 4095");
    EXPECT_EQ(integrator()->GetStatusText(), "connected");
    EXPECT_EQ(mode(), 8);

    // Its row names a port that does not exist. The object is still created and can be found by
    // name, but its writes fail.
    EXPECT_EQ(integrator("Broken")->GetStatusCode(), eStatusCodeInaccessible);
    EXPECT_TRUE(root.Reported("IsHwAccessible failed"));
    EXPECT_FALSE(integrator("Broken")->WriteMode(9));
    EXPECT_FALSE(integrator("Broken")->WriteIntegrationTime(5e-6));
    // 5 us lies in range 1, so the correction is 9.92 / 5 = 1.984 although the write above
    // returned false.
    EXPECT_NEAR(correction("Broken"), 1.984, 1e-9); // computed all the same
}

TEST_F(IntegratorTest, TheIntegrationTimeSelectsRangeModeAndCorrection) {
    Boot();
    // The times sit on and around the thresholds 3.3, 9.0 and 32.0 us. For example, 9.5 us exceeds
    // two of them, which gives range 2, mode 9 + 2 = 11 and the correction 32.6 / 9.5.
    const struct {
        double seconds;
        std::int32_t mode;
        double correction;
        const char* window;
    } cases[] = {
        {3.2e-6, 9, 3.6 / 3.2, "window 1 70"},
        {3.3e-6, 10, 9.92 / 3.3, "window 1 70"}, // 3.3000000000000003 us exceeds 3.3
        {5e-6, 10, 1.984, "window 1 70"},
        {9e-6, 10, 9.92 / 9.0, "window 1 70"}, // exactly 9.0: not exceeded
        {9.5e-6, 11, 32.6 / 9.5, "window 1 70"},
        {33e-6, 12, 97.68 / 33.0, "window 1 70"},
        {150e-6, 12, 97.68 / 150.0, "window 1 70"}, // from the requested time
        {0.5e-6, 4, 0.8, "window 0 90"},            // short time: s0
    };
    for (const auto& c : cases) {
        dsp.Clear();
        EXPECT_TRUE(integrator()->WriteIntegrationTime(c.seconds)) << c.seconds;
        EXPECT_EQ(mode(), c.mode) << c.seconds;
        EXPECT_NEAR(correction(), c.correction, 1e-9) << c.seconds;
        // The window first, then the low four mode bits to DIO401 (group 4, port 1).
        EXPECT_THAT(dsp.Lines(),
                    ElementsAre(c.window, "cmd 26/0: 257 " + std::to_string(c.mode & 0xF) + " 15"))
            << c.seconds;
        dsp.Clear();
        // The port sends nothing when it already holds the value. Without this reset the cases at
        // 3.3, 5 and 9 us, which share mode 10, would produce no port line after the first of
        // them.
        ASSERT_TRUE(integrator()->WriteMode(8)); // so that the next case sends its mode
    }
    EXPECT_TRUE(root.Reported("Integration Time too long"));
    // The stored time is cut to 100 us while the correction uses the requested 150 us: 97.68 / 150
    // = 0.6512, where the stored time would give 0.9768.
    ASSERT_TRUE(integrator()->WriteIntegrationTime(150e-6));
    double seconds = 0.0;
    EXPECT_TRUE(integrator()->ReadIntegrationTime(seconds));
    EXPECT_NEAR(seconds, 100e-6, 1e-18);
}

TEST_F(IntegratorTest, IntegratorMCountsItsModesOneLowerAndShortTimesWithoutS0AreUncorrected) {
    Boot();
    // 5 us exceeds one threshold, so this integrator uses 8 + 1 = 9 where the others use 10.
    ASSERT_TRUE(integrator("IntegratorM")->WriteIntegrationTime(5e-6));
    EXPECT_EQ(mode("IntegratorM"), 9);
    ASSERT_TRUE(integrator("IntegratorM")->WriteIntegrationTime(0.5e-6));
    EXPECT_EQ(mode("IntegratorM"), 3);

    // This row has s0 = 0, which counts as no short-time correction, so the factor is 1.0 and not
    // 0.
    ASSERT_TRUE(integrator("NoShortTime")->WriteIntegrationTime(0.5e-6));
    EXPECT_EQ(mode("NoShortTime"), 4);
    EXPECT_DOUBLE_EQ(correction("NoShortTime"), 1.0);
}

TEST_F(IntegratorTest, ARangeWithoutCoefficientsStaysUncorrected) {
    // The row is changed before Boot() because the coefficients are taken from it at the start; a
    // later change would need a reboot to be seen.
    root.Sql("UPDATE \"Mavik Integrators\" SET \"a1\" = 0, \"b1\" = 0, \"a2\" = 0, \"b2\" = 0.5 "
             "WHERE \"ID Available\" = 'NoShortTime'");
    Boot();
    ASSERT_TRUE(integrator("NoShortTime")->WriteIntegrationTime(5e-6)); // range 1: a1 = b1 = 0
    EXPECT_DOUBLE_EQ(correction("NoShortTime"), 1.0);
    // 20 us exceeds 3.3 and 9.0, hence range 2. A slope of 0 cannot be divided by, so the offset
    // of 0.5 does not count either and the correction stays 1.0.
    ASSERT_TRUE(integrator("NoShortTime")->WriteIntegrationTime(20e-6)); // range 2: slope 0
    EXPECT_DOUBLE_EQ(correction("NoShortTime"), 1.0);
}

TEST_F(IntegratorTest, ModeBit28FreezesTheRange) {
    Boot();
    ASSERT_TRUE(integrator()->WriteIntegrationTime(5e-6));
    dsp.Clear();
    // 0x1000000A is the freeze bit 28 plus mode 10, the mode that 5 us has just selected.
    ASSERT_TRUE(
        platform::putProperty(dispatch(), IIntegrator::lModeBits.id, std::int32_t{0x1000000A}));
    EXPECT_THAT(dsp.Lines(), IsEmpty()); // the port already holds 0xA
    // Unfrozen, 50 us would select range 3 and send mode 12. Frozen, the write still succeeds but
    // sends nothing and sets the correction to 1.0.
    ASSERT_TRUE(platform::putProperty(dispatch(), IIntegrator::dIntegrationTime.id, 50e-6));
    EXPECT_DOUBLE_EQ(correction(), 1.0);
    EXPECT_THAT(dsp.Lines(), IsEmpty());
    EXPECT_EQ(platform::getProperty(dispatch(), IIntegrator::lModeBits.id)->toI4().value(),
              0x1000000A);
    // The refused 50 us is not stored; the time still reads as the 5 us set before the freeze.
    EXPECT_NEAR(platform::getProperty(dispatch(), IIntegrator::dIntegrationTime.id)->toR8().value(),
                5e-6, 1e-18);
    // The freeze bit stays in the integrator's mode; the port receives the low four bits only.
    EXPECT_EQ(dynamic_cast<CDIOsColl*>(root.FindObject(CDIOsColl::kTable, "DIO401"))->GetDioValue(),
              0xA);
}

TEST_F(IntegratorTest, TheCountingTriggerGoesToTheDac) {
    Boot();
    dsp.Clear();
    ASSERT_TRUE(platform::putProperty(dispatch(), IIntegrator::dCountingTrigger.id, 2.0));
    // 2.0 V x 409.5 counts per volt = 819.
    EXPECT_THAT(dsp.Lines(), ElementsAre("cmd 26/0: 222 819 4095"));
    EXPECT_DOUBLE_EQ(
        platform::getProperty(dispatch(), IIntegrator::dCountingTrigger.id)->toR8().value(), 2.0);
}

TEST_F(IntegratorTest, CalibrationDataIsStoredInTheRowExceptS0) {
    Boot();
    // The arguments come in pairs of slope and offset for ranges 0 to 3, followed by s0. Here a1
    // is 2.0, b1 is 0.25 and s0 is 0.5.
    auto stored = platform::callMethod(dispatch(), IIntegrator::bStoreCallibrationData.id, 1.0, 0.5,
                                       2.0, 0.25, 3.0, 0.0, 4.0, 0.0, 0.5);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->toI4().value(), 1);

    CIntegrator* item = integrator();
    ASSERT_EQ(item->OpenObjectRecord("Integrator1"), 1);
    double a1 = 0.0, b1 = 0.0, s0 = 0.0;
    item->ReadDoubleField(a1, "a1");
    item->ReadDoubleField(b1, "b1");
    item->ReadDoubleField(s0, "s0");
    // The recordset is shared between the objects, so it is closed before anything else needs it.
    CKyrObject::CloseRecordset();
    EXPECT_DOUBLE_EQ(a1, 2.0);
    EXPECT_DOUBLE_EQ(b1, 0.25);
    // The row keeps the 0.8 from the fixture; the 0.5 that was passed changes just the value in
    // use, as the short time below shows.
    EXPECT_DOUBLE_EQ(s0, 0.8);

    // The new coefficients apply at once, s0 included.
    ASSERT_TRUE(item->WriteIntegrationTime(5e-6));
    EXPECT_NEAR(correction(), 1.0 / (5.0 / 2.0 + 0.25), 1e-12);
    ASSERT_TRUE(item->WriteIntegrationTime(0.5e-6));
    EXPECT_DOUBLE_EQ(correction(), 0.5);

    // A row that is gone is not an error.
    root.Sql("DELETE FROM \"Mavik Integrators\" WHERE \"ID Available\" = 'NoShortTime'");
    // Starting the Broken integrator has already left reports, which would hide whether this call
    // adds one.
    root.clearReports();
    auto again =
        platform::callMethod(dispatch("NoShortTime"), IIntegrator::bStoreCallibrationData.id, 1.0,
                             0.0, 1.0, 0.0, 1.0, 0.0, 1.0, 0.0, 1.0);
    EXPECT_EQ(again->toI4().value(), 1);
    EXPECT_THAT(root.reports(), IsEmpty());
}

// The row's a0...a3, b0...b3 of Integrator1, read back through the database layer.
std::vector<double> StoredCalibration(platform::Database& database) {
    // Reads past the integrator and its recordset, in the same slope and offset order as the
    // arguments of the store call, so the two lists can be compared directly.
    auto rows = database.query("SELECT [a0], [b0], [a1], [b1], [a2], [b2], [a3], [b3] FROM "
                               "[Mavik Integrators] WHERE [ID Available] = ?",
                               {platform::Value(std::string("Integrator1"))});
    EXPECT_TRUE(rows && rows->size() == 1);
    std::vector<double> values;
    if (rows && rows->size() == 1)
        for (const platform::Value& v : rows->front())
            values.push_back(v.rawReal());
    return values;
}

TEST_F(IntegratorTest, CalibrationDataIsStoredWhollyOrNotAtAll) {
    Boot();
    const std::vector<double> old = StoredCalibration(*root.database);
    ASSERT_EQ(old, (std::vector<double>{3.6, 0, 9.92, 0, 32.6, 0, 97.68, 0}));
    const auto store = [&](double k0) {
        auto stored = platform::callMethod(dispatch(), IIntegrator::bStoreCallibrationData.id, k0,
                                           0.5, 2.0, 0.25, 3.0, 0.125, 4.0, 0.0625, 0.5);
        // -1 stands for a dispatch call that failed outright, which keeps it apart from 0, the
        // integrator's own refusal.
        return stored ? stored->toI4().value() : -1;
    };

    // Values that are not numbers, as another process may send them.
    for (double bad : {NAN, INFINITY, -INFINITY}) {
        EXPECT_EQ(store(bad), 0);
        EXPECT_EQ(StoredCalibration(*root.database), old);
    }
    ASSERT_TRUE(integrator()->WriteIntegrationTime(5e-6));
    EXPECT_NEAR(correction(), 1.984, 1e-9); // the coefficients in use are the old ones too

    // The database refuses the write once the first columns have gone (b2 comes after a0 ... b1);
    // then the whole database is read-only.
    ASSERT_TRUE(root.database->execute(
        "CREATE TRIGGER [refuse b2] BEFORE UPDATE OF [b2] ON [Mavik Integrators] BEGIN "
        "SELECT RAISE(ABORT, 'attempt to write a readonly database'); END"));
    EXPECT_EQ(store(1.0), 0);
    EXPECT_EQ(StoredCalibration(*root.database), old);
    // Dropping the trigger is itself a write, so it must come before the database is made
    // read-only.
    ASSERT_TRUE(root.database->execute("DROP TRIGGER [refuse b2]"));
    root.Sql("PRAGMA query_only = 1");
    EXPECT_EQ(store(1.0), 0);
    EXPECT_EQ(StoredCalibration(*root.database), old);
    // Recomputes the correction from the coefficients in use. The refused set would give 1 / (5 /
    // 2 + 0.25) = 0.364 instead of 1.984.
    ASSERT_TRUE(integrator()->WriteIntegrationTime(5e-6));
    EXPECT_NEAR(correction(), 1.984, 1e-9);
    root.Sql("PRAGMA query_only = 0");

    // The same call now succeeds, so the earlier zeros came from the blocked database and not from
    // the values.
    EXPECT_EQ(store(1.0), 1);
    EXPECT_EQ(StoredCalibration(*root.database),
              (std::vector<double>{1.0, 0.5, 2.0, 0.25, 3.0, 0.125, 4.0, 0.0625}));
}

TEST_F(IntegratorTest, RebootRereadsTheRowButKeepsTimeAndCorrection) {
    Boot();
    ASSERT_TRUE(integrator()->WriteIntegrationTime(5e-6));
    root.Sql("UPDATE \"Mavik Integrators\" SET \"Default Mode\" = 11, \"a1\" = 5.0 "
             "WHERE \"ID Available\" = 'Integrator1'");
    EXPECT_EQ(platform::callMethod(dispatch(), kIntegratorIds.bReboot)->toI4().value(), 1);
    // The mode comes from the row's default, although the kept time of 5 us would select mode 10.
    EXPECT_EQ(mode(), 11);
    EXPECT_NEAR(correction(), 1.984, 1e-9);
    double seconds = 0.0;
    ASSERT_TRUE(integrator()->ReadIntegrationTime(seconds));
    EXPECT_NEAR(seconds, 5e-6, 1e-18);
    // The new a1 takes effect when a time is next written, even if it is the same time; until then
    // the old 1.984 stays.
    ASSERT_TRUE(integrator()->WriteIntegrationTime(5e-6));
    EXPECT_DOUBLE_EQ(correction(), 1.0); // 1 / (5 / 5)
}

TEST_F(IntegratorTest, TheCollectionAnswersIIntegrator) {
    Boot();
    ComPtr<platform::IDispatch> collection(integrators.get());
    // Three of the seven are the fixture's own rows, and Broken counts although its hardware is
    // not accessible.
    EXPECT_EQ(platform::callMethod(collection, kIntegratorIds.lCount)->toI4().value(), 7);
    EXPECT_NEAR(platform::callMethod(dispatch(), IIntegrator::dGainCorrection.id)->toR8().value(),
                1.0, 1e-12);
    // Reboot needs a single integrator's row, so the collection object reports misuse and answers
    // 0.
    EXPECT_EQ(platform::callMethod(collection, kIntegratorIds.bReboot)->toI4().value(), 0);
    EXPECT_TRUE(root.Reported("Base class should not be called!!->CIntegratorsColl::Reboot()"));
}

} // namespace
} // namespace mavik
