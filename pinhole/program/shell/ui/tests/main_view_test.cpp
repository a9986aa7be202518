// The main view offscreen over a document in a sandbox of its own: the start-up without a
// database or servers and with only the beam paths missing, what a selected beam path shows,
// the history button's two modes, Select All / Unselect All, and the "On Exit" choice the
// engine gets when the window goes.
#include <pinhole/program/shell/ui/main_frame.h>
#include <pinhole/program/shell/ui/main_view.h>

#include <pinhole/program/controls/ui/cx_check_list.h>
#include <pinhole/program/controls/ui/cx_color_list.h>
#include <pinhole/program/controls/ui/cx_curve_plot.h>
#include <pinhole/program/controls/ui/cx_stat_ctrl.h>
#include <pinhole/program/controls/ui/cx_value_edit.h>
#include <pinhole/program/engine/tests/fake_servers.h>
#include <pinhole/program/shell/tests/history_test_support.h>

#include <hardware-control/testing/sandbox.h>

#include <platform/database/database.h>
#include <platform/registry/registry.h>
#include <platform/ui/noninteractive.h>

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace irisett {
namespace {

namespace fs = std::filesystem;

// A copy of one list row, so that a test can still compare it after the list was filled anew.
struct Line {
    std::string text;
    ColorRef colour;
};

std::vector<Line> Lines(const CXColorList& list) {
    std::vector<Line> lines;
    for (std::int32_t i = 0; i < list.Model().Count(); ++i)
        lines.push_back({list.Model().At(i).text, list.Model().At(i).colour});
    return lines;
}

// Text and colour must both match exactly. A line with the right text in another colour counts as
// missing, so a false result for kRed does not rule out the same text in navy.
bool Has(const CXColorList& list, const std::string& text, Colour colour) {
    for (const Line& line : Lines(list))
        if (line.text == text && line.colour == ColorRefOf(colour.r, colour.g, colour.b))
            return true;
    return false;
}

// The members are destroyed in reverse order: the document goes first, while the view, frame,
// clock and program state it was built over still exist, and the sandbox goes last. The view and
// the document share m_program, so a test can read there what the start-up set. Each test hands
// m_view to the frame itself before calling Make.
class MainViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setNonInteractive(true);
        platform::clearDialogLog();
        fs::create_directories(m_sandbox.root() / "proc");
    }
    // The document over the binding (none: the process's, which finds no server here).
    void Make(IServerBinding* binding) {
        // Only a document with a given binding runs on the manual clock; the other constructor
        // gets neither.
        m_doc = binding != nullptr ? std::make_unique<CDoc>(*m_view, m_program, *binding, m_clock)
                                   : std::make_unique<CDoc>(*m_view, m_program);
        // The process folder, empty here, and the view's link to the document are set before
        // OnNewDocument runs, so that it already finds both.
        m_doc->m_procRoot = m_sandbox.root() / "proc";
        m_view->SetDocument(*m_doc);
        ASSERT_TRUE(m_doc->OnNewDocument());
    }

    mavik::test_support::Sandbox m_sandbox;
    ProgramState m_program;
    platform::ManualClock m_clock;
    CMainFrame m_frame;
    CMainView* m_view = new CMainView(m_frame, m_program);
    std::unique_ptr<CDoc> m_doc;
};

TEST_F(MainViewTest, WithNeitherDatabaseNorServersTheStartIsRefusedInRed) {
    m_frame.SetView(m_view);
    Make(nullptr);
    m_view->OnStartup();
    const CXColorList& errors = m_view->ErrorList();
    // The texts are compared letter by letter, and two of the three have a blank before the colon
    // while the server's has none.
    EXPECT_TRUE(Has(errors, "Can't adjust : no database", kRed));
    EXPECT_TRUE(Has(errors, "Can't adjust: no server available", kRed));
    EXPECT_TRUE(Has(errors, "Can't adjust : no beam paths in registry", kRed));
    EXPECT_FALSE(m_view->StartButton().isEnabled());
    EXPECT_TRUE(m_program.g_bError);
    // The plot was set up before the servers were asked: one white curve of 512 points.
    ASSERT_NE(m_view->Curve(), nullptr);
    EXPECT_EQ(m_view->Curve()->Count(), 512);
    EXPECT_EQ(m_view->Curve()->Colour(), 0xFFFFFFu);
}

TEST_F(MainViewTest, WithOnlyTheBeamPathsMissingStartStaysEnabled) {
    test_support::FakeInstrument instrument;
    test_support::FakeBinding binding;
    binding.created_object = platform::ComPtr<platform::IDispatch>(instrument.ostra);
    const fs::path database = m_sandbox.home() / "Database" / "fixture.mdb";
    // Two tables with one row each are enough to keep the database from being the missing part. No
    // beam path is written to the registry, which leaves exactly that error to be expected.
    ASSERT_TRUE(platform::Database::create(
                    database,
                    "CREATE TABLE [Available FilterPlacement] ([ID Available] TEXT, [Position] "
                    "INTEGER, [ID Potential] TEXT, [Output Position] INTEGER);"
                    "CREATE TABLE [Available Systems] ([ID Available] TEXT, [A] TEXT, [B] TEXT, "
                    "[C] TEXT, [D] TEXT, [E] TEXT, [Channels] INTEGER);"
                    "INSERT INTO [Available FilterPlacement] VALUES ('HT', 1, 'HFT 488', 1);"
                    "INSERT INTO [Available Systems] VALUES ('KYR710', '', '', '', '', '', 4);")
                    .ok());
    auto key = platform::RegistryKey::open(platform::Hive::LocalMachine, kDatabaseKey, true);
    // The path has to be in the registry before Make and OnStartup. If the key could not be
    // opened, the && keeps setString from being called on it.
    ASSERT_TRUE(key.ok() && key->setString("Path", database.string()).ok());
    m_frame.SetView(m_view);
    Make(&binding);
    m_view->OnStartup();
    const CXColorList& protocol = m_view->ProtocolList();
    EXPECT_TRUE(Has(protocol, "Connected to Data Server", kNavy));
    EXPECT_TRUE(Has(protocol, "Connected to Hardware Server", kNavy));
    EXPECT_TRUE(Has(m_view->ErrorList(), "Can't adjust : no beam paths in registry", kRed));
    EXPECT_FALSE(Has(m_view->ErrorList(), "Can't adjust: no server available", kRed));
    // The missing beam paths alone do not disable Start, although the same red line appears in the
    // test above, where Start is disabled.
    EXPECT_TRUE(m_view->StartButton().isEnabled());
    EXPECT_FALSE(m_view->ExitOffButton().isChecked()) << "Standby after a connection";

    // Going with "Off" checked, the engine switches the lasers off at its end.
    m_view->ExitOffButton().setChecked(true);
    // OnDestroy is called directly, so the document and its engine are still there for the check
    // that follows. The button has to be checked before it, as this call passes the choice on.
    m_view->OnDestroy();
    EXPECT_TRUE(m_doc->Engine()->m_bLasersOffOnExit);
}

TEST_F(MainViewTest, ASelectedBeamPathShowsItsCaptionTitleAndGrid) {
    m_frame.SetView(m_view);
    Make(nullptr);
    for (const char* name : {"FITC", "Three Off"}) {
        auto path = std::make_unique<CBeamPath>();
        path->m_strName = name;
        path->SetAll(PathText::HT, "HFT 488");
        path->SetAll(PathText::NT1, "NFT 545");
        path->SetAll(PathText::NT2, "NFT 635");
        path->SetAll(PathText::NT3, "Not Used");
        path->SetAll(PathText::EF, "LP 560");
        for (auto& found : path->m_bFound)
            found.fill(true);
        for (std::size_t c = 0; c < 4; ++c) {
            // Channel index 2 is off in "Three Off" alone; the other seven channels of the two
            // paths are on.
            path->m_bOn[c] = c != 2 || std::string(name) == "FITC";
            // The keys are 1111, 2111, 3111 and 4111 for c = 0 to 3, so the grid's row 2 has to
            // show 3111.
            path->m_strKey[c] = std::to_string(1111 + 1000 * c);
        }
        // Path and line are added in pairs, so line i of the view stands for path i of the
        // document. After the move `path` is null, and the later change goes through BeamPaths().
        m_doc->BeamPaths().push_back(std::move(path));
        m_view->AddBeamPathLine(std::string(name) + "\tunknown", kValidPathColour, true);
    }
    // The first index is the channel and the second the text. The one text not found lies in the
    // channel that is off, so the checks below can tell the two effects apart.
    m_doc->BeamPaths()[1]->m_bFound[2][static_cast<std::size_t>(PathText::NT1)] = false;

    m_view->SelectBeamPathLine(0);
    EXPECT_EQ(m_view->CaptionLine().text(), "Path FITC");
    EXPECT_EQ(m_frame.windowTitle(), QString(kFrameTitle) + " - Selected Beam Path [ FITC ] ");
    EXPECT_EQ(m_view->GridText(2, 1).text(), "NFT 545");
    EXPECT_EQ(m_view->GridKey(2).text(), "3111");

    m_view->SelectBeamPathLine(1);
    EXPECT_EQ(m_view->CaptionLine().text(), "Path Three Off");
    EXPECT_EQ(m_view->OnLamp(2).GetState(), 0);
    EXPECT_EQ(m_view->OnLamp(1).GetState(), 1);
    // The path still holds its texts and key for the channel that is off; the grid shows them
    // empty.
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(m_view->GridText(2, column).text(), "") << column;
    EXPECT_EQ(m_view->GridKey(2).text(), "");
    // The colour mode follows m_bFound even where the text is blank: NT1 of channel 2 was set to
    // false and gives 0, while HT beside it is found and gives 1.
    EXPECT_EQ(m_view->GridText(2, 1).ColorMode(), 0) << "a text not found stays red";
    EXPECT_EQ(m_view->GridText(2, 0).ColorMode(), 1);

    // No selection: the caption empties, the grid keeps what it showed.
    m_view->SelectBeamPathLine(-1);
    EXPECT_EQ(m_view->CaptionLine().text(), "");
    EXPECT_EQ(m_view->GridText(1, 0).text(), "HFT 488");

    // Both calls act on the check marks, which do not depend on the selection: no line is selected
    // at this point. Unselecting comes first, so that Select All has marks to set.
    m_view->OnUnselectAll();
    EXPECT_FALSE(m_view->IsBeamPathLineChecked(0) || m_view->IsBeamPathLineChecked(1));
    m_view->OnSelectAll();
    EXPECT_TRUE(m_view->IsBeamPathLineChecked(0) && m_view->IsBeamPathLineChecked(1));
}

TEST_F(MainViewTest, TheHistoryButtonNamesTheModeItsNextPressShows) {
    m_frame.SetView(m_view);
    Make(nullptr);
    // Appending an empty path component leaves a separator at the end, the same form the folder
    // has when "/" is added to it by hand.
    m_doc->m_strHardwareFolder = (m_sandbox.home() / "").string();
    // Both entries have the key 1421 and differ in the day, 14 and 15, so the list of newest
    // entries has to drop exactly one of them.
    ASSERT_TRUE(m_doc->AddHistoryEntry(test_support::Adjusted(0, 1421, 14, 10, 30, 0.5, "ok")));
    ASSERT_TRUE(
        m_doc->AddHistoryEntry(test_support::Adjusted(0, 1421, 15, 10, 30, 0.2, "Ratio too low")));
    // Starting with "Only Newest Entries" on the button: every entry.
    EXPECT_EQ(m_view->OnlyNewestButton().text(), "Only Newest Entries");
    // No fill is requested here: adding the entries to the document has already brought them into
    // the view's list.
    const std::vector<Line> all = Lines(m_view->HistoryLines());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].text, "1421  14.05.1999  120  7    ok");
    EXPECT_EQ(all[0].colour, ColorRefOf(0, 128, 0));
    EXPECT_EQ(all[1].colour, ColorRefOf(255, 0, 0));
    m_view->OnOnlyNewest();
    EXPECT_EQ(m_view->OnlyNewestButton().text(), "All Entries");
    const std::vector<Line> newest = Lines(m_view->HistoryLines());
    // The later entry wins although its adjustment failed; the earlier "ok" does not take its
    // place.
    ASSERT_EQ(newest.size(), 1u);
    EXPECT_EQ(newest[0].text, "1421  15.05.1999  120  7    Ratio too low");
    m_view->OnOnlyNewest();
    EXPECT_EQ(m_view->OnlyNewestButton().text(), "Only Newest Entries");
    // Both entries are back, so the shorter list only hid the older one and did not remove it from
    // the document.
    EXPECT_EQ(Lines(m_view->HistoryLines()).size(), 2u);
}

} // namespace
} // namespace irisett
