// The correlation method database object over the delivered database: its navigators, the
// method tables behind the method navigator, the beam path usage and the saving of settings.
#include <data-server/correlation/control/fcs_method_database.h>
#include <data-server/correlation/control/tests/fcs_method_database_fixture.h>

#include <data-server/interface/ole_fcs_method_database_interface.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace ostra {
namespace {

namespace fs = std::filesystem;
using platform::ComPtr;
using testing::MethodDatabaseObjectTest;
using testing::pathIn;
using P = IOleFcsMeasureParameters;
using Corr = CFcsCorrelationEntry;

// Answers handed to the fake host's answerNext before a save that will ask about overwriting.
constexpr int kYes = 6;
constexpr int kNo = 7;

// Finds the position of a field by its key, so that a test doesn't depend on the order of the
// schema. An unknown key marks the test as failed and yields 0, which lets the caller run on to
// its end.
template <class Entry>
std::size_t FieldOf(std::string_view key) {
    const auto& fields = FcsEntrySchema<Entry>::kFields;
    for (std::size_t f = 0; f < fields.size(); ++f)
        if (key == fields[f].key)
            return f;
    ADD_FAILURE() << "no field " << key;
    return 0;
}

class MethodDatabaseTest : public MethodDatabaseObjectTest {
protected:
    // The method navigator has to exist before a test starts, because Navigator() dereferences it
    // without a check.
    void SetUp() override {
        m_db = MakeDatabase();
        ASSERT_TRUE(m_db->EnsureMethodNavigator());
    }

    CFcsMeasureParameters& Navigator() { return *m_db->MethodNavigator(); }

    // Settings held in memory, as the current measurement settings are, with the beam path
    // `beamPath` of the database: correlations (channel A, channel B), pinholes by name (20 um
    // each), one laser and one attenuator power at 633 nm.
    ComPtr<CFcsMeasureParameters>
    Settings(const char* name, const char* beamPath,
             const std::vector<std::pair<int, int>>& correlations = {{1, 0}},
             const std::vector<const char*>& pinholes = {"FCS_PH1", "FCS_PH2"}) {
        // The object stands apart from the database: nothing is stored until a test passes it to
        // SaveMeasureParameters.
        auto method = platform::makeCom<CFcsMeasureParameters>();
        method->PutText(SettingIndex(P::MethodName), name);
        // An easily recognised value; the overwrite case looks for 99 in the table to prove that
        // the row came from here.
        method->PutReal(SettingIndex(P::MeasureTime), 99.0);
        // Each list gets its length before its entries are filled, so that the indexes used exist.
        method->PutEntryCount<Corr>(static_cast<std::int32_t>(correlations.size()));
        for (std::size_t i = 0; i < correlations.size(); ++i) {
            // Field 0 is channel A and field 1 is channel B.
            method->PutEntryInteger<Corr>(std::int32_t(i), 0, correlations[i].first);
            method->PutEntryInteger<Corr>(std::int32_t(i), 1, correlations[i].second);
        }
        method->PutEntryCount<CFcsLaserEntry>(1);
        method->PutEntryText<CFcsLaserEntry>(0, 0, "Red line");
        method->PutEntryCount<CFcsPinholeDiameterEntry>(std::int32_t(pinholes.size()));
        for (std::size_t i = 0; i < pinholes.size(); ++i) {
            method->PutEntryText<CFcsPinholeDiameterEntry>(std::int32_t(i), 0, pinholes[i]);
            method->PutEntryReal<CFcsPinholeDiameterEntry>(std::int32_t(i), 1, 20e-6);
        }
        method->PutEntryCount<CFcsAttenuatorPowerEntry>(1);
        // Only the wavelength is set. Whether this entry reaches the table depends on the beam
        // path: one without an attenuator at 633 nm causes it to be left out of the save.
        method->PutEntryReal<CFcsAttenuatorPowerEntry>(0, 0, 633e-9);
        // Building settings moves the database's own beam path navigator as a side effect, since
        // SetBeamPath is given whatever that navigator stands on. A test that needs another beam
        // path afterwards has to move again.
        EXPECT_TRUE(m_db->BeamPathMove(beamPath)) << beamPath;
        EXPECT_EQ(method->SetBeamPath(m_db->BeamPath()), platform::VARIANT_TRUE);
        return method;
    }

    // Rows of every method table, to show that nothing was written.
    std::vector<std::string> Everything() {
        // Each line starts with its table's name, so a row can't be taken for one of another
        // table, and a null reads differently from an empty text. Comparing two such lists shows a
        // changed value as well as an added or lost row.
        std::vector<std::string> all;
        for (const char* table : {"FcsMethods", "FcsCorrelations", "FcsLasers",
                                  "FcsPinholeDiameters", "FcsAttenuatorPowers"}) {
            for (const auto& row : Rows((std::string("SELECT * FROM [") + table + "]").c_str())) {
                std::string line = table;
                for (const auto& value : row)
                    line += "|" + value.toText().valueOr("<null>");
                all.push_back(line);
            }
        }
        return all;
    }

    // The method name is bound as a parameter, so names with a quote work too. A failed query
    // gives -1, which no expected count equals.
    std::int64_t Count(const char* table, const char* method) {
        const auto rows = Rows(
            (std::string("SELECT count(*) FROM [") + table + "] WHERE [IDMethodName] = ?").c_str(),
            {method});
        return rows.empty() ? -1 : rows[0][0].toLong().valueOr(-1);
    }

    ComPtr<CFcsMethodDatabase> m_db;
};

TEST_F(MethodDatabaseTest, TheDeliveredCy5MethodLoadsItsCorrelationsAndEveryRowHasTheFitDefaults) {
    ASSERT_TRUE(m_db->MethodMove("Autocorr Cy5"));
    EXPECT_EQ(m_db->MethodBeamPathName(), "633/Cy5");
    EXPECT_EQ(m_db->GetMethodText(P::MethodCategory), "Demonstrations");
    ASSERT_EQ(Navigator().GetEntryCount<Corr>(), 3);
    // Only the first correlation has a channel other than 0, and it is the only one that
    // CountActiveCorrelations reports below.
    const int channels[3][2] = {{1, 0}, {0, 0}, {0, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Navigator().GetEntryInteger<Corr>(i, 0), channels[i][0]) << i;
        EXPECT_EQ(Navigator().GetEntryInteger<Corr>(i, 1), channels[i][1]) << i;
    }
    EXPECT_EQ(Navigator().CountActiveCorrelations(), 1);
    EXPECT_EQ(Navigator().GetEntryText<CFcsLaserEntry>(0, 0), "HeNe2");
    EXPECT_DOUBLE_EQ(Navigator().GetEntryReal<CFcsPinholeDiameterEntry>(0, 1), 70e-6);
    EXPECT_DOUBLE_EQ(Navigator().GetEntryReal<CFcsAttenuatorPowerEntry>(0, 0), 633e-9);

    const auto rows =
        Rows("SELECT [FitNumberComponents], [FitStructureParam], [FitSkipStartChannels], "
             "[FitSkipEndChannels], [FitDiffusionTime1Type], [FitDiffusionTime2Type], "
             "[FitDiffusionTime3Type], [FitFraction1Type], [FitFraction2Type], [FitFraction3Type], "
             "[FitNumberParticlesType], [FitStructureParamType], [FitTripletFractionType], "
             "[FitTripletLifetimeType] FROM [FcsCorrelations]");
    // This covers the correlations of all delivered methods, not just the three of the method
    // loaded above.
    ASSERT_EQ(rows.size(), 9U);
    for (const auto& row : rows) {
        EXPECT_EQ(row[0].toDouble().valueOr(-1), 1);
        EXPECT_EQ(row[1].toDouble().valueOr(-1), 1);
        EXPECT_EQ(row[2].toDouble().valueOr(-1), 6);
        EXPECT_EQ(row[3].toDouble().valueOr(-1), 0);
        // Columns 4 to 13 are the ten type columns, which share the value 1. The fallback of -1
        // makes a value that can't be read as a number fail the comparison.
        for (std::size_t type = 4; type < row.size(); ++type)
            EXPECT_EQ(row[type].toDouble().valueOr(-1), 1) << type;
    }
}

// The method tables behind the method navigator, each case on a fresh delivered database.
TEST_F(MethodDatabaseTest, MethodTables) {
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    // The lambdas refer to the fixture by reference and run only in the loop at the end, so they
    // see the database object that the loop has just made and not the one from SetUp.
    const Case cases[] = {
        {"a name with a single quote saves and loads",
         [&] {
             // Two correlations are saved first so that the overwrite further down, which has one,
             // can show that no old row stays behind.
             ASSERT_TRUE(m_db->SaveMeasureParameters(
                 Settings("Brian's FCS", "633/Cy5", {{1, 0}, {2, 1}}).get()));
             // The name is looked up in lower case, yet the text read back keeps the spelling it
             // was saved with.
             ASSERT_TRUE(m_db->MethodMove("brian's fcs"));
             EXPECT_EQ(m_db->GetMethodText(P::MethodName), "Brian's FCS");
             ASSERT_EQ(Navigator().GetEntryCount<Corr>(), 2);
             EXPECT_EQ(Navigator().GetEntryInteger<Corr>(1, 0), 2);
             EXPECT_EQ(Navigator().GetEntryInteger<Corr>(1, 1), 1);
             // The name is taken now, so the next save asks. The answer has to be queued before
             // the call, since the question comes up inside it.
             m_host.host.answerNext(kYes);
             EXPECT_TRUE(m_db->SaveMeasureParameters(Settings("Brian's FCS", "633/Cy5").get()));
             EXPECT_EQ(Count("FcsCorrelations", "Brian's FCS"), 1);
         }},
        {"saving over an existing method answered No writes nothing",
         [&] {
             const auto before = Everything();
             m_host.host.answerNext(kNo);
             // The lower-case name collides with the stored one, so names are compared without
             // regard to case. The message shows the name as the caller gave it.
             EXPECT_FALSE(m_db->SaveMeasureParameters(Settings("autocorr cy5", "514/Rh6G").get()));
             ASSERT_FALSE(Boxes().empty());
             EXPECT_EQ(Boxes().back(),
                       "Method autocorr cy5 already exists!\nDo you want to overwrite it?");
             EXPECT_EQ(Everything(), before);
         }},
        {"saving over an existing method answered Yes replaces the row and every detail",
         [&] {
             m_host.host.answerNext(kYes);
             ASSERT_TRUE(m_db->SaveMeasureParameters(Settings("Autocorr Cy5", "514/Rh6G").get()));
             EXPECT_EQ(Texts("SELECT [MeasureTime] FROM [FcsMethods] WHERE [IDMethodName] = ?",
                             {"Autocorr Cy5"}),
                       std::vector<std::string>{"99"});
             EXPECT_EQ(Texts("SELECT [IDBeamPath] FROM [FcsMethods] WHERE [IDMethodName] = ?",
                             {"Autocorr Cy5"}),
                       std::vector<std::string>{"514/Rh6G"});
             // The delivered method has three correlations and the new settings have one, so any
             // other count would mean that old details survived or new ones were lost.
             EXPECT_EQ(Count("FcsCorrelations", "Autocorr Cy5"), 1);
             EXPECT_EQ(Texts("SELECT [LaserName] FROM [FcsLasers] WHERE [IDMethodName] = ?",
                             {"Autocorr Cy5"}),
                       std::vector<std::string>{"Red line"});
             EXPECT_EQ(Count("FcsPinholeDiameters", "Autocorr Cy5"), 2);
             // The beam path 514/Rh6G has no attenuator at 633 nm.
             EXPECT_EQ(Count("FcsAttenuatorPowers", "Autocorr Cy5"), 0);
         }},
        {"only the pinholes of the beam path's detectors are stored",
         [&] {
             // This beam path has a single detector with pinhole FCS_PH1. The settings bring
             // FCS_PH1 and FCS_PH2, and the second one has no detector to belong to.
             Execute("INSERT INTO [FcsBeamPath] ([IDBeamPath]) VALUES ('One pinhole')");
             Execute("INSERT INTO [FcsDetectors] ([IDBeamPath], [DetectorPinholeName]) VALUES "
                     "('One pinhole', 'FCS_PH1')");
             ASSERT_TRUE(m_db->SaveMeasureParameters(Settings("Single", "One pinhole").get()));
             EXPECT_EQ(Texts("SELECT [PinholeName] FROM [FcsPinholeDiameters] WHERE "
                             "[IDMethodName] = ?",
                             {"Single"}),
                       std::vector<std::string>{"FCS_PH1"});
         }},
        {"the correlation count resizes the rows; a new row loads with the column defaults",
         [&] {
             ASSERT_TRUE(m_db->SaveMeasureParameters(Settings("Resized", "633/Cy5").get()));
             ASSERT_TRUE(m_db->MethodMove("Resized"));
             // Changing the count on the navigator writes to the table at once; the query below
             // reads through a connection of its own and already finds the second row.
             Navigator().PutEntryCount<Corr>(2);
             // Channel A, number of components and skipped start channels joined in one text:
             // "1,0,6" is the saved row and "0,0,6" the new one, made up of column defaults alone.
             EXPECT_EQ(Texts("SELECT [CorrelationChannelA] || ',' || [FitNumberComponents] || "
                             "',' || [FitSkipStartChannels] FROM [FcsCorrelations] WHERE "
                             "[IDMethodName] = ? ORDER BY [IDCorrelation]",
                             {"Resized"}),
                       (std::vector<std::string>{"1,0,6", "0,0,6"}));
             ASSERT_EQ(Navigator().GetEntryCount<Corr>(), 2);
             // Entry 1 is the new row. Its fields are read by kind, and the skipped start channels
             // are the only default that isn't 0, so a field that loads anything else is named in
             // the failure.
             for (std::size_t f = 0; f < FcsEntrySchema<Corr>::kFields.size(); ++f) {
                 const auto& field = FcsEntrySchema<Corr>::kFields[f];
                 const double value = field.kind == FcsFieldKind::Real
                                          ? Navigator().GetEntryReal<Corr>(1, f)
                                          : Navigator().GetEntryInteger<Corr>(1, f);
                 EXPECT_EQ(value, f == FieldOf<Corr>("FitSkipStartChannels") ? 6 : 0) << field.key;
             }
             Navigator().PutEntryCount<Corr>(0);
             EXPECT_EQ(Count("FcsCorrelations", "Resized"), 0);
             EXPECT_EQ(Navigator().GetEntryCount<Corr>(), 0);
         }},
        {"an entry's field set on the navigator is written to its row",
         [&] {
             ASSERT_TRUE(m_db->MethodMove("Autocorr Cy5"));
             // Entry 1, field 1 is the diameter of the second pinhole. The first one must stay at
             // 70e-6, which shows that the write reaches its own row only.
             Navigator().PutEntryReal<CFcsPinholeDiameterEntry>(1, 1, 55e-6);
             Navigator().PutEntryText<CFcsLaserEntry>(0, 0, "Renamed line");
             const auto diameters = Rows("SELECT [PinholeDiameter] FROM [FcsPinholeDiameters] "
                                         "WHERE [IDMethodName] = ? ORDER BY [IDPinholeDiameter]",
                                         {"Autocorr Cy5"});
             ASSERT_EQ(diameters.size(), 2U);
             EXPECT_DOUBLE_EQ(diameters[0][0].toDouble().valueOr(0), 70e-6);
             EXPECT_DOUBLE_EQ(diameters[1][0].toDouble().valueOr(0), 55e-6);
             EXPECT_EQ(Texts("SELECT [LaserName] FROM [FcsLasers] WHERE [IDMethodName] = ?",
                             {"Autocorr Cy5"}),
                       std::vector<std::string>{"Renamed line"});
         }},
        {"renaming the method renames its detail rows",
         [&] {
             ASSERT_TRUE(m_db->MethodMove("Autocorr Cy5"));
             // The method name is the key that the detail tables refer to, so writing it must
             // carry the rows of all four tables along. Otherwise the renamed method would load
             // without details.
             Navigator().PutText(SettingIndex(P::MethodName), "Cy5 renamed");
             EXPECT_EQ(Count("FcsCorrelations", "Cy5 renamed"), 3);
             EXPECT_EQ(Count("FcsLasers", "Cy5 renamed"), 1);
             EXPECT_EQ(Count("FcsPinholeDiameters", "Cy5 renamed"), 2);
             EXPECT_EQ(Count("FcsAttenuatorPowers", "Cy5 renamed"), 1);
             EXPECT_EQ(Count("FcsCorrelations", "Autocorr Cy5"), 0);
         }},
        {"a method without details loads four empty lists",
         [&] {
             Execute("INSERT INTO [FcsMethods] ([IDMethodName], [IDBeamPath]) VALUES "
                     "('Bare', '633/Cy5')");
             // The method navigator was opened before this row was inserted behind its back, so
             // the object is made again to find it.
             Reopen(m_db);
             ASSERT_TRUE(m_db->MethodMove("Bare"));
             // Finding no detail rows counts as a successful load, not as an error.
             EXPECT_TRUE(Navigator().LoadDetails());
             EXPECT_EQ(Navigator().GetEntryCount<Corr>(), 0);
             EXPECT_EQ(Navigator().GetEntryCount<CFcsLaserEntry>(), 0);
             EXPECT_EQ(Navigator().GetEntryCount<CFcsPinholeDiameterEntry>(), 0);
             EXPECT_EQ(Navigator().GetEntryCount<CFcsAttenuatorPowerEntry>(), 0);
         }},
        {"a text too long for its column fails the save and writes nothing",
         [&] {
             // The first name is new and the second exists, so the failure is tried both for an
             // insert and for an overwrite.
             for (const char* name : {"Too long", "Autocorr Cy5"}) {
                 SCOPED_TRACE(name);
                 const auto before = Everything();
                 auto settings = Settings(name, "633/Cy5", {{1, 0}, {2, 0}});
                 // The column holds 50 characters: 51 must fail, and the same text with 50 is
                 // saved at the end of this case.
                 settings->PutText(SettingIndex(P::AutoSaveDirectory), std::string(51, 'd'));
                 m_host.host.answerNext(kYes);
                 EXPECT_FALSE(m_db->SaveMeasureParameters(settings.get()));
                 ASSERT_FALSE(Boxes().empty());
                 EXPECT_EQ(Boxes().back(),
                           "Unable to write to recordset \"FcsMethods\" in database!\nRead only?");
                 // For the existing method this means that its old row and details survive,
                 // although the overwrite had been agreed to.
                 EXPECT_EQ(Everything(), before);
             }
             auto fits = Settings("Fits", "633/Cy5");
             fits->PutText(SettingIndex(P::AutoSaveDirectory), std::string(50, 'd'));
             EXPECT_TRUE(m_db->SaveMeasureParameters(fits.get()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The object is let go before its folder is deleted, so that it doesn't hold on to the old
        // file. The new object then finds no file and makes the delivered content afresh.
        m_db = nullptr;
        fs::remove_all(pathIn(m_folder, "program"));
        m_db = MakeDatabase();
        ASSERT_TRUE(m_db->EnsureMethodNavigator());
        // A failed ASSERT inside a case returns from that lambda only, so the remaining cases
        // still run.
        c.run();
    }
}

TEST_F(MethodDatabaseTest, MovingByNameIgnoresCaseAndReadsABarAsI) {
    ASSERT_TRUE(m_db->MethodMove("AUTOCORR CY5"));
    EXPECT_EQ(m_db->GetMethodText(P::MethodName), "Autocorr Cy5");
    ASSERT_TRUE(m_db->MethodMove("Autocorr Rhodam|ne 6G"));
    EXPECT_EQ(m_db->GetMethodText(P::MethodName), "Autocorr Rhodamine 6G");

    // Not found: FALSE, no message, the navigator where it was; the silent member alike.
    for (const platform::MemberInfo* row :
         {&IOleFcsMethodDatabase::MethodMove, &IOleFcsMethodDatabase::MethodMoveSilent}) {
        std::vector<platform::Variant> args{platform::Variant(std::string("No such method"))};
        platform::Variant result;
        // The member is called by its id, as an automation client would do. The call itself
        // succeeds; that nothing was found is told by the returned value alone.
        ASSERT_TRUE(m_db->Invoke(row->id, platform::InvokeKind::Method, args, &result).ok());
        // A result that is missing or isn't a boolean reads as true here and so fails the check.
        EXPECT_EQ(result.toBool().valueOr(true), false) << row->name;
        EXPECT_EQ(m_db->GetMethodText(P::MethodName), "Autocorr Rhodamine 6G");
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MethodDatabaseTest, AddingTwiceGivesNewEntryAndThenTheDatedEntry) {
    ASSERT_TRUE(m_db->MethodAdd());
    EXPECT_EQ(m_db->GetMethodText(P::MethodName), "New Entry");
    ASSERT_TRUE(m_db->MethodAdd());
    // The time of the call isn't known beforehand, so only the form is checked: a date, a comma
    // with a space on both sides, and a twelve-hour time.
    EXPECT_TRUE(
        std::regex_match(m_db->GetMethodText(P::MethodName),
                         std::regex(R"(New Entry \d\d/\d\d/\d{4} , \d\d:\d\d:\d\d (AM|PM))")))
        << m_db->GetMethodText(P::MethodName);
    // Three delivered methods and the two added ones.
    EXPECT_EQ(m_db->GetMethodCount(), 5);
}

TEST_F(MethodDatabaseTest, ABeamPathInUseIsNotDeletedAndTheUserIsToldByWhich) {
    ASSERT_TRUE(m_db->BeamPathMove("633/Cy5"));
    EXPECT_FALSE(m_db->BeamPathDelete());
    ASSERT_FALSE(Boxes().empty());
    // One user gives the singular "Method"; the three users further down give "Methods" and one
    // name per line.
    EXPECT_EQ(Boxes().back(), "The Beam path\n633/Cy5\nis used in Method\nAutocorr Cy5\nand "
                              "can therefore not be deleted or modified.");

    // The object stays open during this insert and isn't made again, so the methods in the message
    // must be looked up in the database when the deletion is asked for.
    Execute("INSERT INTO [FcsMethods] ([IDMethodName], [IDBeamPath]) VALUES ('Rh A', "
            "'514/Rh6G'), ('Rh B', '514/Rh6G')");
    ASSERT_TRUE(m_db->BeamPathMove("514/Rh6G"));
    EXPECT_FALSE(m_db->BeamPathDelete());
    EXPECT_EQ(Boxes().back(), "The Beam path\n514/Rh6G\nis used in Methods\nAutocorr Rhodamine "
                              "6G\nRh A\nRh B\nand can therefore not be deleted or modified.");
    // Both refusals left the five delivered beam paths in place.
    EXPECT_EQ(m_db->GetBeamPathCount(), 5);
    EXPECT_EQ(m_db->ListMethodsUsingTheBeamPath(), "Autocorr Rhodamine 6G\nRh A\nRh B");

    // Unused: deleted.
    ASSERT_TRUE(m_db->BeamPathMove("458/BP 475-525"));
    EXPECT_FALSE(m_db->IsBeamPathUsed(false));
    EXPECT_TRUE(m_db->BeamPathDelete());
    EXPECT_EQ(m_db->GetBeamPathCount(), 4);
}

TEST_F(MethodDatabaseTest, ABeamPathNamedWithAQuoteFindsItsMethods) {
    // A doubled quote inside an SQL literal stands for one, so the stored name is O'Neil.
    Execute("INSERT INTO [FcsBeamPath] ([IDBeamPath]) VALUES ('O''Neil')");
    Execute("INSERT INTO [FcsMethods] ([IDMethodName], [IDBeamPath]) VALUES ('Quoted', "
            "'O''Neil')");
    ASSERT_TRUE(m_db->BeamPathMove("O'Neil"));
    // The name has to reach the query bound or escaped; put in as it is, its quote would end the
    // literal early and the lookup would fail.
    EXPECT_EQ(m_db->ListMethodsUsingTheBeamPath(), "Quoted");
    EXPECT_TRUE(m_db->IsBeamPathUsed(false));
}

TEST_F(MethodDatabaseTest, DeletingABeamPathThroughItsNavigatorDeletesItsMethods) {
    ASSERT_TRUE(m_db->BeamPathMove("633/Cy5"));
    // Going straight to the navigator passes by the check for use that makes BeamPathDelete refuse
    // this same beam path. The method that used it goes too, along with its correlations.
    ASSERT_TRUE(m_db->BeamPathNavigator()->DeleteCurrent());
    EXPECT_EQ(Texts("SELECT [IDMethodName] FROM [FcsMethods] ORDER BY 1"),
              (std::vector<std::string>{"Autocorr Rhodamine 6G", "Cross Correlation RhGreen/Cy5"}));
    EXPECT_EQ(Count("FcsCorrelations", "Autocorr Cy5"), 0);
}

// This test uses the base fixture because the SetUp of MethodDatabaseTest would already have
// opened the database.
TEST_F(MethodDatabaseObjectTest, BeforeTheDatabaseIsOpenABeamPathCountsAsUsed) {
    auto db = MakeDatabase();
    EXPECT_EQ(db->GetLastDatabaseError(), 0);
    // Without an open database the use can't be looked up, so the answer is the cautious one,
    // together with a message.
    EXPECT_TRUE(db->IsBeamPathInUse());
    EXPECT_EQ(Boxes(), std::vector<std::string>{"The Methods Database is not open."});
    EXPECT_EQ(db->ListMethodsUsingTheBeamPath(), "");
    // None of the calls so far has created the file. Asking for the method count is what opens the
    // database, making the file with its three methods on the way.
    EXPECT_FALSE(fs::exists(ProgramFile()));
    EXPECT_EQ(db->GetMethodCount(), 3);
    EXPECT_EQ(db->GetLastDatabaseError(), 0);
    auto id = db->GetIDsOfNames("ListMethodsUsingTheBeamPath");
    ASSERT_TRUE(id);
    // The number is checked as well as the name, because automation clients may bind to a member
    // by its id.
    EXPECT_EQ(*id, 30);
}

} // namespace
} // namespace ostra

namespace ostra {
namespace {

class CarrierOwner final : public IFcsMethodDatabaseOwner {
public:
    // The caller gets a plain pointer while current keeps the carrier alive; clearing current
    // makes the owner report none.
    CFcsSampleCarrier* GetCurrentSampleCarrier() override { return current.get(); }
    platform::ComPtr<CFcsSampleCarrier> current = platform::makeCom<CFcsSampleCarrier>();
};

TEST_F(MethodDatabaseTest, TheCarriersInUseAreTheOwnersThenTheMethodNavigatorsWithoutGaps) {
    CarrierOwner owner;
    m_db->SetOwner(&owner);
    EXPECT_EQ(m_db->GetCarrierInUse(0), owner.current.get());
    // The method navigator has no carrier to offer until GetSampleCarrierObject is called on it
    // below, so the list ends after the owner's.
    EXPECT_EQ(m_db->GetCarrierInUse(1), nullptr);
    CFcsSampleCarrier* held = Navigator().GetSampleCarrierObject();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(m_db->GetCarrierInUse(1), held);
    owner.current = nullptr;
    // With the owner's carrier gone, the navigator's moves up from index 1 to 0. A caller can
    // therefore count up from 0 and stop at the first null without missing a carrier.
    EXPECT_EQ(m_db->GetCarrierInUse(0), held);
    EXPECT_EQ(m_db->GetCarrierInUse(1), nullptr);
    EXPECT_EQ(m_db->GetCarrierInUse(-1), nullptr);
    // The database object belongs to the fixture and outlives the local owner, so the pointer is
    // withdrawn before the owner goes out of scope.
    m_db->SetOwner(nullptr);
}

} // namespace
} // namespace ostra
