// The beam paths for real: a track configuration saved by the user interface's track store from
// the data server's live recording (the hardware control program on the offline instrument in a
// process of its own) into the sandbox's registry, read by the document against the staged
// simulated configuration database, whose placements Python's sqlite3 reads beside it.
#include <pinhole/program/shell/doc.h>

#include <pinhole/program/shell/tests/recording_doc_view.h>

#include <automation/object-model/data-server-objects/default_recording.h>
#include <automation/object-model/data-server-objects/ostra_track.h>
#include <automation/object-model/data-server-objects/recording_configurations.h>
#include <automation/object-model/data-server-objects/recording_walk.h>
#include <automation/object-model/data-server-objects/tests/live_recording_fixture.h>
#include <automation/object-model/tools/tools.h>

#include <platform/registry/registry.h>
#include <platform/testing/command_output.h>

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace irisett {
namespace {

namespace fs = std::filesystem;
using kyr7vba::CDispatchDriver;
using kyr7vba::OleBeamSplitterFace;
using kyr7vba::OleDetectionChannelFace;
using kyr7vba::TrackChildKind;

// Wheel and filter name to position, as Python's sqlite3 reads "Available FilterPlacement".
std::map<std::pair<std::string, std::string>, int> PythonPlacements(const fs::path& database) {
    // The placements come from a reader that shares no code with the document, so the expected
    // keys below don't depend on what they check.
    const std::string said = platform::testing::CommandOutput(
        "/usr/bin/python3 '" KYR_TEST_SOURCE_DIR
        "/pinhole/program/database/tests/reference/sqlite_rows.py' '" +
        database.string() + "' 'Available FilterPlacement'");
    std::map<std::pair<std::string, std::string>, int> positions;
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        // Drops everything up to the first colon of a cell. Without a colon find gives npos, npos
        // + 1 wraps to 0, and the cell stays whole.
        for (std::string cell; std::getline(row, cell, '\t');)
            cells.push_back(cell.substr(cell.find(':') + 1));
        // Cells 0, 1 and 2 are wheel, position and filter name. Shorter rows are skipped, and of
        // two rows with the same wheel and name emplace keeps the first.
        if (cells.size() >= 3)
            positions.emplace(std::pair{cells[0], cells[2]}, std::stoi(cells[1]));
    }
    return positions;
}

class BeamPathProcessTest : public kyr7vba::test_support::LiveRecordingFixture {
protected:
    void SetUp() override {
        LiveRecordingFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so this check keeps the
        // lines below from using clients and a sandbox that may not be there.
        if (HasFatalFailure())
            return;
        // The store the document's registry class reads: the sandbox's.
        m_store = std::make_shared<platform::RegistryStore>(m_sandbox.root() / "reg");
        // The track store's tools and the application share this one store, so what
        // SaveConfigurationSetting writes lands where the document later looks.
        m_tools = std::make_unique<kyr7vba::CTools>(m_store);
        ASSERT_TRUE(m_clients->app->InitInstance(m_store));
        ASSERT_TRUE(kyr7vba::ResetRecordData(m_root));
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, when the clients may be null. The application
        // is closed before the base fixture takes down what it runs on.
        if (m_clients)
            m_clients->app->ExitInstance();
        LiveRecordingFixture::TearDown();
    }

    // Lends the fixture's tools through a plain pointer, so a context must not be used after the
    // fixture is gone.
    kyr7vba::ConfigurationContext Context() {
        kyr7vba::ConfigurationContext context;
        context.root = m_root;
        context.registry = m_tools.get();
        return context;
    }

    // Declared before m_tools, so the tools built on it are destroyed first.
    std::shared_ptr<platform::RegistryStore> m_store;
    std::unique_ptr<kyr7vba::CTools> m_tools;
};

TEST_F(BeamPathProcessTest, ASavedTrackIsOneValidBeamPathKeyedByTheDatabasesPlacements) {
    kyr7vba::COstraTrack track;
    ASSERT_TRUE(track.Attach(m_root, m_recording.TrackWithOrder(0).GetDispatch()));
    // Channel 2 is expected to be on in the stored path, beside channel 1.
    ASSERT_TRUE(track.SwitchDetectionChannel(2, true, 255, 8));
    // Looks the splitter up among the track's children by name and sets its filter. NT3 is left
    // out below, as this instrument has no such wheel.
    const auto splitter = [&](const char* name, const char* filter) {
        CDispatchDriver<OleBeamSplitterFace>(
            kyr7vba::ItemNamed(track.Children(TrackChildKind::BeamSplitter), name))
            .Put<ostra::IOleBeamSplitter::IDPotentialFilter>(std::string(filter));
    };
    splitter("HT", "HFT 488/543");
    splitter("NT1", "NFT 635");
    splitter("NT2", "NFT 545");
    for (const char* channel : {"Ch1", "Ch2"})
        CDispatchDriver<OleDetectionChannelFace>(
            kyr7vba::ItemNamed(track.Children(TrackChildKind::DetectionChannel), channel))
            .Put<ostra::IOleDetectionChannel::IDPotentialFilter>(std::string("LP 560"));
    // The name given here is the one the document's beam path is found by.
    ASSERT_TRUE(kyr7vba::SaveConfigurationSetting(Context(), track, "Pinhole Check"));

    // The staged simulated database is the one the hardware program's key names.
    const fs::path database = m_sandbox.home() / "Database" / "System_Configurations_Simulated.mdb";
    fs::copy_file(fs::path(KYR_TEST_STAGE_DIR) / "Database" / "System_Configurations_Simulated.mdb",
                  database, fs::copy_options::overwrite_existing);
    // The key must name the copied file before ConnectDatabase runs, since that is how the
    // document finds its database.
    auto key = platform::RegistryKey::open(platform::Hive::LocalMachine, kDatabaseKey, true);
    ASSERT_TRUE(key.ok() && key->setString("Path", database.string()).ok());

    test_support::RecordingDocView view;
    ProgramState program;
    CDoc doc(view, program);
    // The order matters: the placements are read over the connection, and GetRegistryPack fails
    // without them.
    ASSERT_TRUE(doc.ConnectDatabase());
    ASSERT_TRUE(doc.ReadFilterPlacements());
    ASSERT_EQ(doc.Engine()->m_nChannels, 4);
    ASSERT_TRUE(doc.GetRegistryPack());

    // Points into the document's own list, so it holds only until the beam paths are read again or
    // deleted.
    const CBeamPath* path = nullptr;
    for (const auto& each : doc.BeamPaths())
        if (each->m_strName == "Pinhole Check")
            path = each.get();
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->m_bValid);
    // Channels count from 0 in the arrays and in Text, so index 1 is channel 2.
    EXPECT_TRUE(path->m_bOn[0]);
    EXPECT_TRUE(path->m_bOn[1]);
    EXPECT_EQ(path->Text(1, PathText::EF), "LP 560");

    const auto positions = PythonPlacements(database);
    // Answers 0 for a pair the database lacks; positions start at 1.
    const auto at = [&](const char* wheel, const char* filter) {
        const auto found = positions.find({wheel, filter});
        return found == positions.end() ? 0 : found->second;
    };
    // Stops here if a filter has no placement, so that the keys are not compared with a 0 where a
    // real position belongs.
    ASSERT_GT(at("HT", "HFT 488/543"), 0);
    ASSERT_GT(at("NT2", "NFT 545"), 0);
    // Channel 1 passes NT3 (no wheel on this instrument), channel 2 NT2.
    EXPECT_EQ(path->m_strKey[0],
              std::to_string(1000 + 10 * at("NT1", "NFT 635") + at("HT", "HFT 488/543")));
    // Thousands are the channel, hundreds NT2, tens NT1 and units HT: positions 3, 2 and 1 would
    // give 2321. Channel 1's key for the same positions is 1021, its hundreds digit staying 0
    // without an NT3 wheel.
    EXPECT_EQ(path->m_strKey[1],
              std::to_string(2000 + 100 * at("NT2", "NFT 545") + 10 * at("NT1", "NFT 635") +
                             at("HT", "HFT 488/543")));
    EXPECT_TRUE(path->m_bCheck[1]);
    // The checks on colour and tick run only when the line is met, so this flag makes an absent
    // line fail as well. The date reads "unknown" because no adjustment was recorded for the path.
    bool listed = false;
    for (const auto& line : view.beamPaths)
        if (line.text == "Pinhole Check\tunknown") {
            listed = true;
            EXPECT_EQ(line.colour, kValidPathColour);
            EXPECT_TRUE(line.checked);
        }
    EXPECT_TRUE(listed);
}

} // namespace
} // namespace irisett
