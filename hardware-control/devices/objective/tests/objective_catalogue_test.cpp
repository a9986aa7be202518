// The objective catalogue, the revolver's favourite objectives and the focus steps and
// parfocal corrections per turret position: edits round-trip through the database and the
// caches spare the stand repeated questions.
#include <hardware-control/devices/firmware_parameter/firmware_parameters_coll.h>
#include <hardware-control/devices/objective/objective_revolver.h>
#include <hardware-control/devices/objective/potential_obj_ole.h>
#include <hardware-control/devices/objective/revolver_focus.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/objective_revolver_interface.h>
#include <hardware-control/interface/potential_objective_interface.h>
#include <hardware-control/testing/device_test_root.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/clock.h>
#include <platform/database/database.h>

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace mavik {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using ObjectiveCatalogueCommon = FamilyCommonRows<kPotentialObjIds>;

// One firmware parameter of the stand, with its range; logs every write.
class FakeParameter : public CFirmwareParametersColl {
public:
    FakeParameter(std::int32_t minimum, std::int32_t maximum, std::int32_t value)
        : CFirmwareParametersColl("FakeParameter"), minimum(minimum), maximum(maximum),
          value(value) {}
    bool WriteValue(std::int32_t v) override {
        // Logged before the failure check, so a refused write still counts as an attempt, while
        // the stored value stays as it was.
        writes.push_back(v);
        if (failWrites)
            return false;
        value = v;
        return true;
    }
    bool ReadValue(std::int32_t& v) override {
        // Counting the reads lets a test tell an answer from the revolver's cache (count
        // unchanged) from a question to the stand.
        ++reads;
        v = value;
        return true;
    }
    std::int32_t ReadMaxValue() override { return maximum; }
    std::int32_t ReadMinValue() override { return minimum; }

    std::int32_t minimum, maximum, value;
    std::vector<std::int32_t> writes;
    int reads = 0;
    bool failWrites = false;
};

// Being a CKyrObject lets it be registered under the name the revolver looks up. It is never busy
// and accepts each move at once, so no test has to wait for the focus.
class FakeFocusMode : public CKyrObject, public IRevolverFocus {
public:
    FakeFocusMode() : CKyrObject("FakeFocusMode") {}
    bool WorkPosition(bool) override { return true; }
    bool IsBusy() override { return false; }
    bool SetFocusMode(std::int16_t m, std::int16_t type) override {
        // Only a call for the parfocal mode type changes the stored mode; other types are accepted
        // without effect. A test that finds mode changed therefore knows that the right type was
        // passed.
        if (type == kParfocalMode)
            mode = m;
        return true;
    }
    bool GetFocusMode(std::int16_t& m, std::int16_t) override {
        m = mode;
        return true;
    }
    std::int16_t mode = 0;
};

class RevolverDataTest : public ::testing::Test {
protected:
    // The turret at address 4 answers that it is present, has 5 positions and stands at position
    // 2. The answers must be in place before Boot, which is why they are scripted here.
    void SetUp() override {
        can.Script("Cr4,0\r", {"PH1"});
        can.Script("Cr4,2\r", {"PH5"});
        can.Script("Cr4,1\r", {"PH2"});
    }
    // Each call builds a new revolver collection over the same database and parameters, so a
    // second call plays the next program start. A failed assertion leaves this helper only, not
    // the test that called it.
    void Boot() {
        revolvers = platform::makeCom<CObjRevOle>();
        root.AddCollection(CObjRevColl::kTable, revolvers);
        ASSERT_TRUE(revolvers->CreateObjects());
    }
    // Boot must have run: the looked-up object is dereferenced without a check.
    CObjectivRevolver& Revolver() {
        return *dynamic_cast<CObjectivRevolver*>(root.FindObject(CObjRevColl::kTable, "OBJREV"));
    }
    ComPtr<IDispatch> Dispatch() { return ComPtr<IDispatch>(&Revolver()); }
    FakeParameter& Parameter(const std::string& name, std::int32_t minimum, std::int32_t maximum,
                             std::int32_t value) {
        // The root gets a plain pointer, while the kept list holds a reference that makes the
        // returned object outlive the call. Tests register a parameter before the Boot that is
        // meant to find it.
        auto parameter = platform::makeCom<FakeParameter>(minimum, maximum, value);
        kept.push_back(parameter);
        root.AddObject(CFirmwareParametersColl::kTable, name, parameter.get());
        return *parameter;
    }
    // The rows of a table's column, in row order.
    std::vector<std::string> Column(const std::string& table, const std::string& column) {
        std::vector<std::string> values;
        // A NULL cell comes back as an empty string, so "" in an expected list also stands for
        // NULL. A failed query gives an empty list, which the size checks of the callers notice.
        auto rows = root.database->query("SELECT [" + column + "] FROM [" + table + "];");
        if (rows)
            for (const auto& row : *rows)
                values.push_back(row.empty() ? "" : row[0].toText().valueOr(""));
        return values;
    }

    // Declared first because the link below is made by it during construction; being first, it is
    // also destroyed last, after the revolver and the parameters.
    test_support::DeviceTestRoot root;
    test_support::FakeDeviceLink& can = root.AddLink("CANH", hwtype::kCanBusMk1);
    ComPtr<CObjRevOle> revolvers;
    std::vector<ComPtr<FakeParameter>> kept;
};

// ---- favourites ----

TEST_F(RevolverDataTest, FavouritesAreAddedAndDeletedInTheTableAndTheListAtOnce) {
    Boot();
    auto revolver = Dispatch();
    using I = IObjRev;
    // The fallback of valueOr is chosen to differ from the expected value throughout these tests,
    // here 0 against 4, so that a failed automation call cannot pass for a right answer.
    EXPECT_EQ(platform::call<I::lGetSoldObjectivesCount>(revolver).valueOr(0), 4);
    auto first = platform::call<I::pSoldObjectiveByIndex>(revolver, 0).valueOr(nullptr);
    ASSERT_TRUE(first);
    EXPECT_EQ(platform::call<ISalesObjectivOle::strName>(first).valueOr(""), "Plan 10x/0.30");
    EXPECT_EQ(platform::call<ISalesObjectivOle::lFocusSteps>(first).valueOr(0), 1);
    // Indexes start at 0: with 4 favourites the last is 3, and 4 answers no object instead of
    // failing the test with an error.
    EXPECT_FALSE(platform::call<I::pSoldObjectiveByIndex>(revolver, 4).valueOr(nullptr));

    // Already a favourite: nothing written.
    EXPECT_EQ(
        platform::call<I::bAddSoldObjectiveByPotentialID>(revolver, std::string("OBJ-0010-030"))
            .valueOr(-1),
        0);
    // The table is counted as well as the answer, since an answer of 0 alone would not show a
    // duplicate row that had been left behind.
    EXPECT_EQ(Column("Favourite Objective Lenses", "ID Potential").size(), 4u);
    // Not in the catalogue: it could never be shown, so nothing stays written.
    EXPECT_EQ(platform::call<I::bAddSoldObjectiveByPotentialID>(revolver, std::string("NOPE"))
                  .valueOr(-1),
              0);
    EXPECT_EQ(Column("Favourite Objective Lenses", "ID Potential").size(), 4u);
    EXPECT_EQ(platform::call<I::lGetSoldObjectivesCount>(revolver).valueOr(0), 4);

    EXPECT_EQ(
        platform::call<I::bAddSoldObjectiveByPotentialID>(revolver, std::string("OBJ-0005-015"))
            .valueOr(0),
        1);
    EXPECT_EQ(platform::call<I::lGetSoldObjectivesCount>(revolver).valueOr(0), 5);
    // A new favourite goes to the end of the list, so the fifth one has index 4.
    auto added = platform::call<I::pSoldObjectiveByIndex>(revolver, 4).valueOr(nullptr);
    ASSERT_TRUE(added);
    EXPECT_EQ(platform::call<ISalesObjectivOle::strSummary>(added).valueOr(""), "Plan 5x/0.15");
    EXPECT_DOUBLE_EQ(platform::call<ISalesObjectivOle::dMagnification>(added).valueOr(0.0), 5.0);

    // Deleted: gone from the table and from the list at once.
    EXPECT_EQ(
        platform::call<I::bDelSoldObjectiveByPotentialID>(revolver, std::string("OBJ-0040-120"))
            .valueOr(0),
        1);
    EXPECT_EQ(platform::call<I::lGetSoldObjectivesCount>(revolver).valueOr(0), 4);
    // The remaining rows keep their order and the added one is last. The row with number "0"
    // belongs to the table's starting contents and must survive the deletion of its neighbour.
    EXPECT_EQ(Column("Favourite Objective Lenses", "ID Potential"),
              (std::vector<std::string>{"OBJ-0010-030", "OBJ-0063-140", "0", "OBJ-0005-015"}));
    // Deleting the same number again finds no row and answers 0; the fallback of -1 tells this
    // refusal from a call that failed.
    EXPECT_EQ(
        platform::call<I::bDelSoldObjectiveByPotentialID>(revolver, std::string("OBJ-0040-120"))
            .valueOr(-1),
        0);

    // A reboot reads the same list back.
    ASSERT_TRUE(Revolver().RebootRevolver());
    EXPECT_EQ(platform::call<I::lGetSoldObjectivesCount>(revolver).valueOr(0), 4);
    auto last = platform::call<I::pSoldObjectiveByIndex>(revolver, 3).valueOr(nullptr);
    EXPECT_EQ(platform::call<ISalesObjectivOle::strIDPotential>(last).valueOr(""), "OBJ-0005-015");
}

TEST_F(RevolverDataTest, AFavouriteSetOnAPositionIsTheObjectiveThereAfterAReboot) {
    Boot();
    auto revolver = Dispatch();
    auto favourite =
        platform::call<IObjRev::pSoldObjectiveByIndex>(revolver, 1).valueOr(nullptr); // 40x W
    ASSERT_TRUE(favourite);
    // The turret has 5 positions, so no row matches position 9 and the favourite is refused before
    // anything is written.
    EXPECT_EQ(platform::call<ISalesObjectivOle::bSetOnPosition>(favourite, 9).valueOr(-1), 0);
    EXPECT_EQ(platform::call<ISalesObjectivOle::bSetOnPosition>(favourite, 1).valueOr(0), 1);
    // The mounted list changes with the next reboot only.
    auto atOne = platform::call<IObjRev::pObjectiveByPosition>(revolver, 1).valueOr(nullptr);
    EXPECT_EQ(platform::call<IObjective::strName>(atOne).valueOr(""), "Plan 10x/0.30");
    ASSERT_TRUE(Revolver().RebootRevolver());
    // Asked for again, because the pointer taken before the reboot belongs to the objectives read
    // before the favourite was stored.
    atOne = platform::call<IObjRev::pObjectiveByPosition>(revolver, 1).valueOr(nullptr);
    EXPECT_EQ(platform::call<IObjective::strName>(atOne).valueOr(""), "Apo 40x/1.20 W");
    EXPECT_EQ(platform::call<IObjective::strIDPotential>(atOne).valueOr(""), "OBJ-0040-120");
    EXPECT_DOUBLE_EQ(platform::call<IObjective::dAperture>(atOne).valueOr(0.0), 1.2);
}

// A write the database refuses part-way (its fourth column) leaves the row as it was and fails.
TEST_F(RevolverDataTest, AFavouriteThatCannotBeWrittenInFullLeavesThePositionsRowWhole) {
    Boot();
    auto revolver = Dispatch();
    const auto rowAtOne = [&] {
        // The column order matters to the checks below: index 1 is the catalogue number. The
        // position is picked by its column, not by its place in the table.
        auto rows = root.database->query(
            "SELECT [ID Available], [ID Potential], [Magnification], [Numerical Aperture] FROM "
            "[Available Objective Lenses] WHERE [Revolver Position] = 1;");
        std::vector<std::string> row;
        if (rows && !rows->empty())
            for (const auto& value : rows->front())
                row.push_back(value.toText().valueOr(""));
        return row;
    };
    const std::vector<std::string> before = rowAtOne();
    // Without this check a failing query would give two empty rows that compare equal, and the
    // index into the row further down would be out of range.
    ASSERT_EQ(before.size(), 4u);
    // The trigger fires only when the aperture really changes, so the writes of name, catalogue
    // number and magnification succeed first and the fourth one aborts. That is the case in which
    // a rollback has something to undo.
    ASSERT_TRUE(root.database->execute(
        "CREATE TRIGGER refuse_aperture BEFORE UPDATE ON [Available Objective Lenses] "
        "WHEN NEW.[Numerical Aperture] IS NOT OLD.[Numerical Aperture] "
        "BEGIN SELECT RAISE(ABORT, 'the aperture is locked'); END;"));
    auto favourite =
        platform::call<IObjRev::pSoldObjectiveByIndex>(revolver, 1).valueOr(nullptr); // 40x W
    ASSERT_TRUE(favourite);
    EXPECT_EQ(platform::call<ISalesObjectivOle::bSetOnPosition>(favourite, 1).valueOr(-1), 0);
    EXPECT_EQ(rowAtOne(), before);
    // The reboot builds the mounted objectives from the row again, so the next check shows that
    // the revolver also sees the old objective and not a mixture of two.
    ASSERT_TRUE(Revolver().RebootRevolver());
    auto atOne = platform::call<IObjRev::pObjectiveByPosition>(revolver, 1).valueOr(nullptr);
    EXPECT_EQ(platform::call<IObjective::strIDPotential>(atOne).valueOr(""), before[1]);

    // Writable again: the same call stores the whole favourite.
    ASSERT_TRUE(root.database->execute("DROP TRIGGER refuse_aperture;"));
    EXPECT_EQ(platform::call<ISalesObjectivOle::bSetOnPosition>(favourite, 1).valueOr(0), 1);
    EXPECT_EQ(rowAtOne()[1], "OBJ-0040-120");
}

// ---- focus steps and parfocal correction ----

TEST_F(RevolverDataTest, ParfocalCorrectionsKeepTheirSignInASeparateParameter) {
    // The value parameter starts at 0 and cannot hold a negative number, so a correction of -15 is
    // sent as magnitude 15 with sign 1. Both logs are checked because either write alone would
    // give a wrong correction.
    FakeParameter& value = Parameter("Parfocal Value 2", 0, 1000, 0);
    FakeParameter& sign = Parameter("Parfocal Sign 2", 0, 1, 0);
    Boot();
    auto revolver = Dispatch();
    using I = IObjRev;
    EXPECT_EQ(platform::call<I::bSetParfocalCorrByPosition>(revolver, 2, -15).valueOr(0), 1);
    EXPECT_EQ(value.writes, std::vector<std::int32_t>{15});
    EXPECT_EQ(sign.writes, std::vector<std::int32_t>{1});
    // Passed by reference as the output argument: the call's own result only says whether it
    // worked, and the correction arrives in this variant.
    Variant read(std::int32_t{0});
    EXPECT_EQ(
        platform::call<I::bGetParfocalCorrByPosition>(revolver, 2, Variant::byRef(read)).valueOr(0),
        1);
    EXPECT_EQ(read.toI4().valueOr(0), -15);
    EXPECT_EQ(value.reads, 0); // from the cache
    // The cached value again: nothing sent.
    EXPECT_EQ(platform::call<I::bSetParfocalCorrByPosition>(revolver, 2, -15).valueOr(0), 1);
    EXPECT_EQ(value.writes.size(), 1u);
    // The most negative long has no magnitude the value parameter could hold: refused before
    // anything is written, and the cached correction stays.
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    // The magnitude of -2147483648 would be 2147483648, one more than the largest long. The
    // automation call answers this with an overflow error instead of a 0, while the direct method
    // below answers false.
    auto refused = platform::call<I::bSetParfocalCorrByPosition>(revolver, 2, lowest);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, platform::DISP_E_OVERFLOW);
    EXPECT_FALSE(Revolver().WriteParfocalByPosition(2, lowest));
    EXPECT_EQ(value.writes.size(), 1u);
    EXPECT_EQ(sign.writes.size(), 1u);
    // Read after both refusals: the correction is still -15, so neither of them touched the cache.
    std::int32_t cached = 0;
    EXPECT_TRUE(Revolver().ReadParfocalByPosition(2, cached));
    EXPECT_EQ(cached, -15);

    // A failed write forgets the cache, so the next read asks the stand.
    value.failWrites = true;
    EXPECT_EQ(platform::call<I::bSetParfocalCorrByPosition>(revolver, 2, 40).valueOr(-1), 0);
    value.failWrites = false;
    EXPECT_EQ(
        platform::call<I::bGetParfocalCorrByPosition>(revolver, 2, Variant::byRef(read)).valueOr(0),
        1);
    // The count goes from 0 to 1, which shows that the cache was dropped. Had the refused 40
    // stayed cached, this read would have been answered without the stand.
    EXPECT_EQ(value.reads, 1);
    // Without parameters for a position every operation fails.
    EXPECT_EQ(platform::call<I::bGetParfocalCorrByPosition>(revolver, 3, Variant::byRef(read))
                  .valueOr(-1),
              0);
    EXPECT_EQ(platform::call<I::bSetParfocalCorrByPosition>(revolver, 3, 4).valueOr(-1), 0);
}

// The offline stand forgets what it was given when the program ends: the position's row keeps
// the step factor as the client gave it, and the next boot hands it to the stand again (mirrored
// on the Quintelo stand). A real stand keeps its own.
TEST_F(RevolverDataTest, TheOfflineStandsStepFactorsOutliveTheProgramInThePositionsRows) {
    struct Case {
        bool quintelo;
        std::int32_t factor;
        std::int32_t device; // what the stand holds, in the range 1 to 100
    };
    // The Quintelo stand counts the other way round within its range: minimum plus maximum minus
    // factor, here 1 + 100 - 30 = 71. The other stand takes 40 as it is.
    for (const Case c : {Case{false, 40, 40}, Case{true, 30, 71}}) {
        SCOPED_TRACE(c.quintelo ? "Quintelo" : "other stand");
        // The second case runs on the same database, so the factor stored by the first one has to
        // be removed before its boot can be expected to write nothing.
        root.Sql(R"sql(UPDATE "Available Objective Lenses" SET "Focus Speed" = NULL)sql");
        root.offline = true;
        root.information.quintelo = c.quintelo;
        if (c.quintelo)
            can.Script("Eb\r", {"P0"});
        FakeParameter& stand = Parameter("Wheel Factor 2", 1, 100, 50);
        Boot();
        EXPECT_TRUE(stand.writes.empty()); // nothing stored yet: the stand keeps its default
        EXPECT_EQ(
            platform::call<IObjRev::bSetFocusStepsByPosition>(Dispatch(), 2, c.factor).valueOr(0),
            1);
        // Only the second row, that of position 2, is filled. It holds the client's factor, 30 on
        // the Quintelo stand and not the mirrored 71, since the boot does the mirroring again.
        EXPECT_EQ(Column("Available Objective Lenses", "Focus Speed"),
                  (std::vector<std::string>{"", std::to_string(c.factor), "", "", ""}));

        // The next program: the stand is at its default again until the revolver boots.
        stand.value = 50;
        // The log is emptied so that the next check sees only what the boot itself sends, not the
        // client's earlier write.
        stand.writes.clear();
        Boot();
        EXPECT_EQ(stand.writes, std::vector<std::int32_t>{c.device});
        Variant read(std::int32_t{0});
        EXPECT_EQ(
            platform::call<IObjRev::bGetFocusStepsByPosition>(Dispatch(), 2, Variant::byRef(read))
                .valueOr(0),
            1);
        // The client gets back the factor it gave on both stands; for the mirrored one that is 1 +
        // 100 - 71 = 30.
        EXPECT_EQ(read.toI4().valueOr(0), c.factor);
    }

    // An offline database made before the rows kept a focus speed: the boot adds the column,
    // quietly, and the next boot finds what was written.
    root.Sql(R"sql(ALTER TABLE "Available Objective Lenses" DROP COLUMN "Focus Speed")sql");
    // Back to a stand that does not mirror, so 60 is expected at the parameter as it is; mirrored
    // it would be 41. The reports are emptied next, so that any left afterwards come from the
    // boot.
    root.information.quintelo = false;
    root.clearReports();
    FakeParameter& old = Parameter("Wheel Factor 4", 1, 100, 50);
    Boot();
    EXPECT_EQ(root.reports(), std::vector<std::string>{});
    EXPECT_EQ(platform::call<IObjRev::bSetFocusStepsByPosition>(Dispatch(), 4, 60).valueOr(0), 1);
    old.writes.clear();
    Boot();
    EXPECT_EQ(old.writes, std::vector<std::int32_t>{60});

    // A real stand: nothing is written into the rows, and a boot leaves its factors alone.
    root.offline = false;
    root.information.quintelo = false;
    FakeParameter& real = Parameter("Wheel Factor 3", 1, 100, 50);
    Boot();
    EXPECT_EQ(platform::call<IObjRev::bSetFocusStepsByPosition>(Dispatch(), 3, 20).valueOr(0), 1);
    // Index 2 is the row of position 3. The write of 20 was accepted, so an empty cell shows that
    // it went to the stand alone.
    EXPECT_EQ(Column("Available Objective Lenses", "Focus Speed")[2], "");
    // A factor is put into the row by hand, so that a boot which wrongly passed stored factors on
    // to a real stand would show up as a write.
    root.Sql(
        R"sql(UPDATE "Available Objective Lenses" SET "Focus Speed" = 90 WHERE "Revolver Position" = 3)sql");
    real.writes.clear();
    Boot();
    EXPECT_TRUE(real.writes.empty());
}

TEST_F(RevolverDataTest, TheQuinteloStandMirrorsTheStepFactorAndSwitchesParfocalityByFocusMode) {
    root.information.quintelo = true;
    FakeParameter& step = Parameter("Wheel Factor 1", 1, 100, 50);
    // The different range serves the range check below: of the minima 1 and 5 the larger is 5, of
    // the maxima 100 and 80 the larger is 100. One parameter alone would not show how the two are
    // combined.
    Parameter("Wheel Factor 2", 5, 80, 50);
    auto focus = platform::makeCom<FakeFocusMode>();
    root.AddObject(IRevolverFocus::kTable, IRevolverFocus::kName, focus.get());
    can.Script("Eb\r", {"P0"});
    Boot();
    auto revolver = Dispatch();
    using I = IObjRev;
    EXPECT_EQ(platform::call<I::bSetFocusStepsByPosition>(revolver, 1, 30).valueOr(0), 1);
    // With the range 1 to 100, factor 30 is sent as 101 - 30 = 71. The read that follows has to
    // give 30 again without asking the stand.
    EXPECT_EQ(step.writes, std::vector<std::int32_t>{71});
    Variant factor(std::int32_t{0});
    EXPECT_EQ(
        platform::call<I::bGetFocusStepsByPosition>(revolver, 1, Variant::byRef(factor)).valueOr(0),
        1);
    EXPECT_EQ(factor.toI4().valueOr(0), 30);
    EXPECT_EQ(step.reads, 0);
    // The largest minimum and the largest maximum.
    Variant lowest(std::int32_t{-1}), highest(std::int32_t{-1});
    ASSERT_TRUE(platform::call<I::GetFocusStepRange>(revolver, Variant::byRef(lowest),
                                                     Variant::byRef(highest)));
    EXPECT_EQ(lowest.toI4().valueOr(-1), 5);
    EXPECT_EQ(highest.toI4().valueOr(-1), 100);

    // Any non-zero value has to count as on: automation clients often pass -1 for true. The focus
    // drive gets 1, and the read below answers 1 as well.
    EXPECT_EQ(platform::call<I::bSetParfocalActivation>(revolver, std::int16_t{-1}).valueOr(0), 1);
    EXPECT_EQ(focus->mode, 1);
    Variant enabled(std::int16_t{0});
    EXPECT_EQ(
        platform::call<I::bGetParfocalActivation>(revolver, Variant::byRef(enabled)).valueOr(0), 1);
    EXPECT_EQ(enabled.toI4().valueOr(0), 1);
}

TEST_F(RevolverDataTest, TheParfocalSwitchIsAFirmwareFlagElsewhere) {
    FakeParameter& flag = Parameter("Parfocal Enable Flag", 0, 255, 0);
    Boot();
    auto revolver = Dispatch();
    using I = IObjRev;
    EXPECT_EQ(platform::call<I::bSetParfocalActivation>(revolver, std::int16_t{1}).valueOr(0), 1);
    EXPECT_EQ(flag.writes, std::vector<std::int32_t>{255});
    // The stand may hold a flag other than the 255 that was written; 1 has to be read as switched
    // on too.
    flag.value = 1;
    Variant enabled(std::int16_t{0});
    EXPECT_EQ(
        platform::call<I::bGetParfocalActivation>(revolver, Variant::byRef(enabled)).valueOr(0), 1);
    EXPECT_EQ(enabled.toI4().valueOr(0), 1);
    // No step parameters at all: the range is 0 to 0.
    Variant lowest(std::int32_t{-1}), highest(std::int32_t{-1});
    ASSERT_TRUE(platform::call<I::GetFocusStepRange>(revolver, Variant::byRef(lowest),
                                                     Variant::byRef(highest)));
    EXPECT_EQ(lowest.toI4().valueOr(-1), 0);
    EXPECT_EQ(highest.toI4().valueOr(-1), 0);
}

// ---- the catalogue ----

class CatalogueTest : public RevolverDataTest {
protected:
    void BootCatalogue() {
        catalogue = platform::makeCom<CPotentialObjOle>();
        root.AddCollection(CPotentialObjColl::kTable, catalogue);
        ASSERT_TRUE(catalogue->CreateObjects());
        // Drops what was reported while the catalogue was built, so that a test's report checks
        // concern its own calls only.
        root.clearReports();
    }
    template <class... A>
    Variant ByName(const ComPtr<IDispatch>& object, const char* member, A&&... args) {
        // A failed call becomes an empty variant, so the failure shows in the caller's comparison,
        // where the fallback value takes over.
        auto result = platform::callByName(object, member, std::forward<A>(args)...);
        return result ? *result : Variant();
    }
    ComPtr<CPotentialObjOle> catalogue;
};

TEST_F(CatalogueTest, MembersAreFoundByNameAndEntriesByNumberOrSummary) {
    BootCatalogue();
    ComPtr<IDispatch> collection(catalogue.get());
    // Its type library lists no members: clients go by name, in any case.
    auto id = collection->GetIDsOfNames("DMAGNIFICATION");
    // The name is found although it is written in capitals; asserted first because the id is
    // dereferenced on the next line.
    ASSERT_TRUE(id);
    EXPECT_EQ(*id, 1);
    EXPECT_EQ(ByName(collection, "lCount").toI4().valueOr(0), 8);
    auto byNumber = ByName(collection, "pObjectiveByPotentialID", Variant("OBJ-0040-120"))
                        .toDispatch()
                        .valueOr(nullptr);
    ASSERT_TRUE(byNumber);
    EXPECT_EQ(ByName(byNumber, "strSummary").toString().valueOr(""), "Apo 40x/1.20 W");
    EXPECT_DOUBLE_EQ(ByName(byNumber, "dAperture").toR8().valueOr(0.0), 1.2);
    auto bySummary = ByName(collection, "pObjectiveByID", Variant("Plan 63x/1.40 Oil"))
                         .toDispatch()
                         .valueOr(nullptr);
    ASSERT_TRUE(bySummary);
    EXPECT_EQ(ByName(bySummary, "strName").toString().valueOr(""), "OBJ-0063-140");
    // The two lookups stay apart: this one goes by summary, so a catalogue number finds nothing,
    // although an entry with that number exists.
    EXPECT_FALSE(ByName(collection, "pObjectiveByID", Variant("OBJ-0063-140"))
                     .toDispatch()
                     .valueOr(nullptr));
}

TEST_F(CatalogueTest, EditsRoundTripThroughTheDatabase) {
    BootCatalogue();
    ComPtr<IDispatch> collection(catalogue.get());
    using I = IPotentialObjOle;
    EXPECT_EQ(platform::call<I::bAddObjective>(collection, std::string("USER-1")).valueOr(0), 1);
    // New rows start with their numbers at 0: nothing to report when they are read.
    EXPECT_FALSE(root.Reported("is Empty"));
    // A number already in the catalogue and an empty number are both refused with 0. The row count
    // after the deletion at the end would reveal a duplicate.
    EXPECT_EQ(platform::call<I::bAddObjective>(collection, std::string("USER-1")).valueOr(-1), 0);
    EXPECT_EQ(platform::call<I::bAddObjective>(collection, std::string("")).valueOr(-1), 0);
    auto entry = platform::call<I::pObjectiveByPotentialID>(collection, std::string("USER-1"))
                     .valueOr(nullptr);
    ASSERT_TRUE(entry);
    EXPECT_DOUBLE_EQ(platform::call<I::dMagnification>(entry).valueOr(-1.0), 0.0);
    ASSERT_TRUE(platform::put<I::dMagnification>(entry, 25.0));
    ASSERT_TRUE(platform::put<I::strSummary>(entry, std::string("Water 25x")));
    ASSERT_TRUE(platform::put<I::bCustomerAdded>(entry, std::int16_t{-1}));

    // Read back after the catalogue was read again from the table.
    root.clearEvents();
    // Asked of an entry, not of the collection, yet the whole catalogue is read again. The events
    // were emptied just before, so the single one expected below is from this reboot.
    EXPECT_EQ(platform::call<ObjectiveCatalogueCommon::bReboot>(entry).valueOr(0), 1);
    const auto events = root.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, 20);
    EXPECT_EQ(events[0].name, "POTENTIALOBJ");
    EXPECT_EQ(events[0].value, 0);
    // The event carries the new number of entries: the 8 from the start and the added one.
    EXPECT_EQ(events[0].data.toI4().valueOr(0), 9);
    // Looked up by the new summary after the reload, so finding it already proves that the summary
    // was stored. The customer flag was put as -1 and is answered as 1.
    auto reread =
        platform::call<I::pObjectiveByID>(collection, std::string("Water 25x")).valueOr(nullptr);
    ASSERT_TRUE(reread);
    EXPECT_DOUBLE_EQ(platform::call<I::dMagnification>(reread).valueOr(0.0), 25.0);
    EXPECT_EQ(platform::call<I::bCustomerAdded>(reread).valueOr(0), 1);

    // Catalogue edits show in the mounted objectives' view once they are read again.
    ASSERT_TRUE(platform::put<I::dImmersionRefraction>(
        platform::call<I::pObjectiveByPotentialID>(collection, std::string("OBJ-0020-050"))
            .valueOr(nullptr),
        1.47));
    // The revolver is booted only after the edit, so the objective mounted at position 2 is read
    // with the new refraction of 1.47.
    Boot();
    auto mounted = platform::call<IObjRev::pObjectiveByPosition>(Dispatch(), 2).valueOr(nullptr);
    EXPECT_DOUBLE_EQ(platform::call<IObjective::dImmersionRefraction>(mounted).valueOr(0.0), 1.47);

    // The entry must be gone from both the list and the table, which are counted separately; a
    // second deletion finds nothing and answers 0.
    EXPECT_EQ(platform::call<I::bDeleteObjective>(collection, std::string("USER-1")).valueOr(0), 1);
    EXPECT_EQ(platform::call<ObjectiveCatalogueCommon::lCount>(collection).valueOr(0), 8);
    EXPECT_EQ(Column("Potential Objective Lenses", "ID Potential").size(), 8u);
    EXPECT_EQ(platform::call<I::bDeleteObjective>(collection, std::string("USER-1")).valueOr(-1),
              0);
}

// A column the database refuses, or a number that is not finite, is not stored: the entry keeps
// answering what its row holds, which is how a client learns of it.
TEST_F(CatalogueTest, AFieldThatIsNotStoredKeepsAnsweringItsRowsValue) {
    BootCatalogue();
    ComPtr<IDispatch> collection(catalogue.get());
    using I = IPotentialObjOle;
    auto entry = platform::call<I::pObjectiveByPotentialID>(collection, std::string("OBJ-0040-120"))
                     .valueOr(nullptr);
    ASSERT_TRUE(entry);
    const double before = platform::call<I::dAperture>(entry).valueOr(0.0);
    // The result of the put is ignored on purpose: what matters is the value the entry answers
    // afterwards, which has to be the one read before.
    for (const double hostile :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        (void)platform::put<I::dAperture>(entry, hostile);
    EXPECT_DOUBLE_EQ(platform::call<I::dAperture>(entry).valueOr(0.0), before);
    // This trigger refuses every update of the table, whatever the column, so the number and the
    // text edit below both meet it.
    ASSERT_TRUE(root.database->execute(
        "CREATE TRIGGER refuse_edits BEFORE UPDATE ON [Potential Objective Lenses] "
        "BEGIN SELECT RAISE(ABORT, 'the catalogue is locked'); END;"));
    (void)platform::put<I::dAperture>(entry, 0.25);
    EXPECT_DOUBLE_EQ(platform::call<I::dAperture>(entry).valueOr(0.0), before);
    (void)platform::put<I::strSummary>(entry, std::string("Renamed"));
    EXPECT_EQ(platform::call<I::strSummary>(entry).valueOr(""), "Apo 40x/1.20 W");
    // Index 2 is the row of the entry under test. Checking the table besides the entry shows that
    // field and row still agree.
    EXPECT_EQ(Column("Potential Objective Lenses", "Summary")[2], "Apo 40x/1.20 W");
}

TEST_F(CatalogueTest, FieldsOnTheCollectionObjectAreTheMisuseStub) {
    BootCatalogue();
    ComPtr<IDispatch> collection(catalogue.get());
    // The put itself succeeds; the misuse shows only as a report. The value is not kept, so the
    // read afterwards gives 0 and not 3.
    ASSERT_TRUE(platform::put<IPotentialObjOle::dMagnification>(collection, 3.0));
    EXPECT_TRUE(
        root.Reported("Base class should not be called!!->CPotentialObjColl::WriteMagnification"));
    EXPECT_DOUBLE_EQ(platform::call<IPotentialObjOle::dMagnification>(collection).valueOr(-1.0),
                     0.0);
}

TEST_F(CatalogueTest, AnEntryKeptAfterTheCatalogueWasDeletedChangesNothing) {
    BootCatalogue();
    auto entry = platform::call<ObjectiveCatalogueCommon::pItem>(ComPtr<IDispatch>(catalogue.get()),
                                                                 Variant(std::int32_t{0}))
                     .valueOr(nullptr);
    ASSERT_TRUE(entry);
    // The test still holds a reference, so the entry outlives its collection and can be called.
    // Its requests to add or reboot then answer 0.
    catalogue->DeleteCollection();
    EXPECT_EQ(
        platform::call<IPotentialObjOle::bAddObjective>(entry, std::string("LATE")).valueOr(-1), 0);
    EXPECT_EQ(platform::call<ObjectiveCatalogueCommon::bReboot>(entry).valueOr(-1), 0);
    // Still the 8 rows from the start: "LATE" was not added, and emptying the collection deleted
    // objects, not rows.
    EXPECT_EQ(Column("Potential Objective Lenses", "ID Potential").size(), 8u);
}

} // namespace
} // namespace mavik
