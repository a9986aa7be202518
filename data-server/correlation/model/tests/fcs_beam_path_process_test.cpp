// A beam path of a hardware-bound method against the correlation controller of a separate mavik
// process on the offline instrument: what the method database holds and what a client puts
// through IID_IOleFcsBeamPath reads back from the controller's own members.
#include <data-server/correlation/model/fcs_beam_path.h>

#include "bound_fcs_method.h"

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/interface/ole_fcs_beam_path_interface.h>

#include <hardware-control/interface/fcs_controller_interface.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <platform/automation/dispatch_client.h>
#include <platform/database/database.h>
#include <platform/database/schema_registry.h>

#include <gtest/gtest.h>

#include <string>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using C = mavik::IFcsController;
using I = IOleFcsBeamPath;
using testing::BoundMethod;

// Each test gets a booted server process and a database of its own in a temporary folder. SetUp
// leaves the beam path and its method to the test, and TearDown takes down whatever of them
// exists.
class BeamPathProcessTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        m_document = startBootedServer(MAVIK_PROGRAM);
        ASSERT_TRUE(m_document);
        const ComPtr<IDispatch> hardware =
            platform::call<mavik::IMavik::pHardwareObjects>(m_document).valueOr(nullptr);
        // A failed call becomes a null pointer, which the assertion below turns into a failed
        // set-up, so the test body does not run without a controller.
        m_controller = platform::call<mavik::IHardware::pFcsController>(hardware).valueOr(nullptr);
        ASSERT_TRUE(m_controller) << "the offline instrument has a correlation unit";

        const std::string path = testing::pathIn(m_folder, "Methods.mdb");
        ASSERT_TRUE(platform::createDatabaseFromSchema(path, kFcsMethodDatabaseSchema));
        auto db = platform::Database::open(path, platform::OpenMode::ReadWrite);
        ASSERT_TRUE(db);
        // The values are in the database's units: 0.00004 is 40 um and 0.000000488 is 488 nm, both
        // in metres, and the acquire flag is stored as -1 for true. The second detector differs
        // from the first in its pinhole position and filter, so a mixed-up index would show.
        for (const char* sql :
             {"INSERT INTO [FcsBeamPath] VALUES ('488/FITC', 36378.70814814815)",
              "INSERT INTO [FcsDetectors] ([IDBeamPath], [DetectorName], "
              "[DetectorPinholeName], [DetectorPinholeDiameter], [DetectorPinholePositionX], "
              "[DetectorPinholePositionY], [DetectorPinholePositionZ], [DetectorFilterSet], "
              "[DetectorFilterName]) VALUES "
              "('488/FITC', ' ', 'FCS_PH1', 0.00004, 0, 0, 0, 'FCS_EF1', ' '), "
              "('488/FITC', 'FITC', 'FCS_PH2', 0.00004, 248, 250, 102, 'FCS_EF2', "
              "'BP 505-550')",
              "INSERT INTO [FcsAttenuators] ([IDBeamPath], [AttenuatorWavelength], "
              "[AttenuatorRelativePower], [AttenuatorAcquire]) VALUES "
              "('488/FITC', 0.000000488, 0.01, -1)",
              "INSERT INTO [FcsBeamSplitters] ([IDBeamPath], [BeamSplitterFilterSet], "
              "[BeamSplitterFilter]) VALUES ('488/FITC', 'FCS_MBS', 'HFT 488'), "
              "('488/FITC', 'FCS_DBS', 'Mirror')",
              "INSERT INTO [FcsCollimators] ([IDBeamPath], [CollimatorName], "
              "[CollimatorPosition]) VALUES ('488/FITC', 'FCS_COLL_VIS', 22)"})
            ASSERT_TRUE(db->execute(sql)) << sql;
        // The record access is opened after the rows are in, so the first load of the beam path
        // finds them.
        ASSERT_TRUE(m_source.OpenDatabase(path.c_str(), false));
    }

    // The order matters. The beam path holds a plain pointer to the method, so it lets go of its
    // owner before the method is destroyed. The references into the server process are released
    // before the base class does its own tear-down.
    void TearDown() override {
        // The path is still null when SetUp or the test stopped before making it.
        if (m_path)
            m_path->SetOwner(nullptr);
        m_path.reset();
        m_method.reset();
        m_controller.reset();
        m_document.reset();
        ServerProcessFixture::TearDown();
    }

    // A property of the controller as the hardware control program keeps it.
    Variant Held(const platform::MemberInfo& row, std::int32_t index) {
        // Asks the other process by member id, so the answer comes from what that process holds
        // and not from the beam path's lists. A failed call is recorded with the member's name and
        // gives an empty variant, which lets the test go on to the next member.
        auto value = platform::getProperty(m_controller, row.id, index);
        EXPECT_TRUE(value) << row.name << "(" << index << "): " << value.error().message;
        return value ? *value : Variant();
    }
    Variant Held(const platform::MemberInfo& row) {
        // The same for members without an index, such as the counts.
        auto value = platform::getProperty(m_controller, row.id);
        EXPECT_TRUE(value) << row.name << ": " << value.error().message;
        return value ? *value : Variant();
    }

    // Members are destroyed in reverse order, so the record access goes before the folder that
    // holds its database file.
    testing::RegisteredFakeHost m_host;
    testing::TempFolder m_folder;
    CDaoRecordAccess m_source;
    ComPtr<IDispatch> m_document;
    ComPtr<IDispatch> m_controller;
    std::unique_ptr<BoundMethod> m_method;
    ComPtr<CFcsBeamPath> m_path;
};

// The test goes three ways in turn: loading the stored rows, single puts by a client, and sending
// the whole beam path again. After each it reads the controller in the other process.
TEST_F(BeamPathProcessTest, ABeamPathPutThroughItsDispatchReadsBackFromTheController) {
    m_method = std::make_unique<BoundMethod>(m_controller);
    m_path = platform::makeCom<CFcsBeamPath>();
    m_path->SetOwner(m_method.get());
    ASSERT_TRUE(m_path->Open(m_source));
    // The client sees the same object through its dispatch interface, so the member ids and
    // argument conversions are tested along with the beam path.
    const ComPtr<IDispatch> client(m_path);

    // The first access loads the stored beam path and sends it row by row.
    EXPECT_EQ(platform::getProperty(client, I::DetectorCount.id).valueOr({}),
              Variant(std::int32_t{2}));
    // The client's read just above caused the load. Read before it, the controller would not yet
    // have had this beam path.
    EXPECT_EQ(Held(C::DetectorCount), Variant(std::int32_t{2}));
    EXPECT_EQ(Held(C::DetectorPinholeName, 1), Variant("FCS_PH2"));
    // The database row was written with the whole number 248; the controller holds it as a
    // floating-point value.
    EXPECT_EQ(Held(C::DetectorPinholePositionX, 1), Variant(248.0));
    EXPECT_EQ(Held(C::BeamSplitterCount), Variant(std::int32_t{2}));
    EXPECT_EQ(Held(C::BeamSplitterFilter, 1), Variant("Mirror"));

    // A client's puts go to the database and the controller at once.
    const auto put = [&](const platform::MemberInfo& row, std::int32_t index, Variant value) {
        // Names the member in the message, because all indexed puts below fail on this one line.
        const platform::Status done = platform::putProperty(client, row.id, index, value);
        EXPECT_TRUE(done) << row.name << ": " << done.message();
    };
    put(I::DetectorPinholeDiameter, 1, Variant(70e-6));
    put(I::DetectorPinholePositionY, 1, Variant(247.0));
    put(I::DetectorPinholePositionZ, 1, Variant(100.0));
    put(I::DetectorFilterName, 1, Variant("BP 530-600"));
    put(I::BeamSplitterFilterName, 0, Variant("HFT 514"));
    put(I::AttenuatorWavelength, 0, Variant(514e-9));
    // The acquire flag is put as a number, and 0 turns off what the database row had turned on.
    put(I::AttenuatorAcquire, 0, Variant(std::int32_t{0}));
    put(I::CollimatorPosition, 0, Variant(std::int32_t{25}));
    // The stored beam path has one collimator, so index 1 does not exist until the count is raised
    // to 2. The name can be put after that and not before.
    ASSERT_TRUE(platform::putProperty(client, I::CollimatorCount.id, std::int32_t{2}));
    put(I::CollimatorName, 1, Variant("FCS_COLL_UV"));

    // The comparison is exact and not approximate: the value has to pass from the client to the
    // other process and back without rounding.
    EXPECT_EQ(Held(C::DetectorPinholeDiameter, 1), Variant(70e-6));
    EXPECT_EQ(Held(C::DetectorPinholePositionY, 1), Variant(247.0));
    EXPECT_EQ(Held(C::DetectorPinholePositionZ, 1), Variant(100.0));
    EXPECT_EQ(Held(C::DetectorFilterName, 1), Variant("BP 530-600"));
    EXPECT_EQ(Held(C::BeamSplitterFilter, 0), Variant("HFT 514"));
    EXPECT_EQ(Held(C::AttenuatorWavelength, 0), Variant(514e-9));
    // The flag is converted to a number before the comparison, so the test does not depend on the
    // type it comes back as. The fallback -9 keeps a failed conversion from passing as 0.
    EXPECT_EQ(Held(C::AttenuatorAqcuire, 0).toI4().valueOr(-9), 0);
    EXPECT_EQ(Held(C::CollimatorCount), Variant(std::int32_t{2}));
    EXPECT_EQ(Held(C::CollimatorPosition, 0), Variant(std::int32_t{25}));
    EXPECT_EQ(Held(C::CollimatorName, 1), Variant("FCS_COLL_UV"));

    // What the database holds now goes out whole again.
    ASSERT_TRUE(m_path->MoveTo(0));
    // The move drops the lists held in memory, so this 70 um comes from the database row and shows
    // that the put was stored.
    EXPECT_EQ(
        platform::getProperty(client, I::DetectorPinholeDiameter.id, std::int32_t{1}).valueOr({}),
        Variant(70e-6));
    EXPECT_TRUE(m_path->SendToController());
    // These are the values put above, not those inserted in SetUp, so a whole send made from the
    // old rows would fail here.
    EXPECT_EQ(Held(C::DetectorFilterName, 1), Variant("BP 530-600"));
    EXPECT_EQ(Held(C::CollimatorCount), Variant(std::int32_t{2}));
}

} // namespace
} // namespace ostra
