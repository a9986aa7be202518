// The beam paths: configuration keys from the placement table, the splitter rules with their
// lines and colours, the reader of the stored settings (channels, laser wavelength, the list's
// lines with their dates) and the deletion of a stored beam path.
#include <pinhole/program/shell/doc.h>

#include <pinhole/program/shell/tests/history_test_support.h>
#include <pinhole/program/shell/tests/recording_doc_view.h>

#include <hardware-control/testing/sandbox.h>

#include <platform/base/answers.h>
#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <map>

namespace irisett {
namespace {

using test_support::RecordingDocView;

// The placement of the 4-channel rows: position = the list index + 1.
CPlacementTable FourChannelPlacement() {
    // The digits of the expected keys in these tests are positions in this table, so reordering a
    // list changes them. The same name can differ by wheel: Plate is 3 on NT1 but 1 on NT3, and
    // None is 4 on NT1 but 5 on NT3.
    CPlacementTable table;
    const std::map<Wheel, std::vector<std::string>> lists = {
        {Wheel::HT, {"HFT 488", "HFT 488/543", "HFT 633", "HFT UV"}},
        {Wheel::NT1, {"NFT 545", "NFT 635", "Plate", "None"}},
        {Wheel::NT2, {"NFT 600", "Mirror", "NFT 515", "None"}},
        {Wheel::NT3, {"Plate", "Mirror", "NFT 660", "NFT 570", "None"}},
    };
    for (const auto& [wheel, names] : lists)
        for (std::size_t i = 0; i < names.size(); ++i)
            (void)table.Set(wheel, static_cast<std::int32_t>(i + 1), names[i]);
    return table;
}

CBeamPath Path(const std::string& ht, const std::string& nt1, const std::string& nt2,
               const std::string& nt3, std::initializer_list<int> on = {1, 2, 3, 4}) {
    // Builds a path in memory, without the registry. The four splitter texts are set for all
    // channels alike, while the channels in the on list, numbered 1 to 4, are also switched on and
    // given an emission filter. The fixed name is what the rule test strips from its lines.
    CBeamPath path;
    path.m_strName = "Path A";
    path.SetAll(PathText::HT, ht);
    path.SetAll(PathText::NT1, nt1);
    path.SetAll(PathText::NT2, nt2);
    path.SetAll(PathText::NT3, nt3);
    for (const int channel : on) {
        path.m_bOn[static_cast<std::size_t>(channel - 1)] = true;
        path.Text(static_cast<std::size_t>(channel - 1), PathText::EF) = "BP 505-530";
    }
    return path;
}

class BeamPathTest : public ::testing::Test {
protected:
    // An engine of the channel count and edition (its database path is empty: none is opened).
    void System(std::int32_t channels, bool veltan = false) {
        // May be called again within a test to change the system: it reconnects, sets the channel
        // count and edition on the engine and puts in a fresh placement table. Tests that remove
        // the table must do so after this call.
        auto key = platform::RegistryKey::open(platform::Hive::LocalMachine, kDatabaseKey, true);
        ASSERT_TRUE(key.ok() && key->setString("Path", "").ok());
        (void)m_doc.ConnectDatabase();
        // The engine is what counts here; the result of ConnectDatabase is dropped.
        ASSERT_NE(m_doc.Engine(), nullptr);
        m_doc.Engine()->m_nChannels = channels;
        m_doc.Engine()->m_bVeltan = veltan;
        m_doc.m_pPlacement = std::make_unique<CPlacementTable>(FourChannelPlacement());
        // Forgets the lines told so far, so ErrorLines reports only what follows this call.
        m_view.report.lines.lines.clear();
    }

    // A stored value of the beam path's subkey.
    void Store(const std::string& path, const std::string& sub, const std::string& name,
               const std::string& text) {
        // Opens the subkey below the path's own key, so storing one value is enough to make the
        // path exist for the reader. The type of the last argument picks the overload, hence the u
        // on the numbers passed.
        auto key =
            platform::RegistryKey::open(platform::Hive::CurrentUser,
                                        std::string(kSettingsKey) + "\\" + path + "\\" + sub, true);
        ASSERT_TRUE(key.ok() && key->setString(name, text).ok());
    }
    void Store(const std::string& path, const std::string& sub, const std::string& name,
               std::uint32_t value) {
        auto key =
            platform::RegistryKey::open(platform::Hive::CurrentUser,
                                        std::string(kSettingsKey) + "\\" + path + "\\" + sub, true);
        ASSERT_TRUE(key.ok() && key->setDword(name, value).ok());
    }
    void StoreSplitters(const std::string& path, const char* ht, const char* nt1, const char* nt2,
                        const char* nt3) {
        // A null filter leaves the subkey out altogether, which is a different case from a stored
        // empty text.
        for (const auto& [sub, filter] :
             {std::pair{"HT", ht}, {"NT1", nt1}, {"NT2", nt2}, {"NT3", nt3}})
            if (filter != nullptr)
                Store(path, sub, "Filter", filter);
    }

    // Keeps the order in which the lines were told, so tests can compare whole lists or ask for
    // the first line.
    std::vector<std::string> ErrorLines(Colour colour) const {
        std::vector<std::string> texts;
        for (const auto& line : m_view.Lines())
            if (line.list == LineList::Error && line.colour == colour)
                texts.push_back(line.text);
        return texts;
    }

    // Declared first so that the time zone and the sandbox are in place before the document is
    // built and stay until it is destroyed. The view and the program state precede m_doc for the
    // same reason, as it is constructed from them.
    test_support::PinnedTimeZone m_tz;
    mavik::test_support::Sandbox m_sandbox;
    RecordingDocView m_view;
    ProgramState m_program;
    CDoc m_doc{m_view, m_program};
};

TEST_F(BeamPathTest, KeysArePlacementPositionsAsTheSystemCountsThem) {
    struct Row {
        std::int32_t channels;
        bool veltan;
        const char *ht, *nt1, *nt2, *nt3;
        std::array<const char*, 4> keys;
    };
    // With 4 channels the hundreds digit is NT3 for channels 1 and 4 and NT2 for channels 2 and 3:
    // NFT 570 is 4 and NFT 515 is 3, hence 1421 and 2321. With 1 channel it is 2 although NFT 600
    // and Plate are both at 1, so the stored NT2 and NT3 don't count. On Veltan HT's position 3
    // fills all three lower digits, and the leading 1 stays for every channel.
    const Row rows[] = {
        {2, false, "HFT 633", "NFT 635", "Mirror", "", {"1223", "2223", "3223", "4223"}},
        {4, false, "HFT 488", "NFT 635", "NFT 515", "NFT 570", {"1421", "2321", "3321", "4421"}},
        {1, false, "HFT 488", "NFT 545", "NFT 600", "Plate", {"1211", "2211", "3211", "4211"}},
        {4, true, "HFT 633", "NFT 635", "", "", {"1333", "1333", "1333", "1333"}},
        // "Not Used" and an empty text add nothing and are not looked up.
        {4, false, "HFT 488", "NFT 545", kNotUsed, "", {"1011", "2011", "3011", "4011"}},
    };
    for (const Row& row : rows) {
        System(row.channels, row.veltan);
        CBeamPath path = Path(row.ht, row.nt1, row.nt2, row.nt3);
        for (std::int32_t c = 0; c < 4; ++c) {
            m_doc.ComputeChannelKey(path, c);
            EXPECT_EQ(path.m_strKey[static_cast<std::size_t>(c)],
                      row.keys[static_cast<std::size_t>(c)])
                << row.channels << " channels, channel " << c + 1;
        }
        // The flags are checked for all four splitters, including empty ones and those a channel's
        // key doesn't use.
        for (std::size_t c = 0; c < 4; ++c)
            for (std::size_t t = 0; t < 4; ++t)
                EXPECT_TRUE(path.m_bFound[c][t]) << "every named splitter was found";
    }

    // A name the placement lacks: a 0 digit and its found flag cleared (but not on Veltan).
    System(4);
    // Index 1 is channel 2: NT2's 3 and HT's 1 stay in their places around the 0 for NT1, giving
    // 2301.
    CBeamPath unknown = Path("HFT 488", "NFT 999", "NFT 515", "NFT 570");
    m_doc.ComputeChannelKey(unknown, 1);
    EXPECT_EQ(unknown.m_strKey[1], "2301");
    EXPECT_FALSE(unknown.Found(1, PathText::NT1));
    EXPECT_TRUE(unknown.Found(1, PathText::HT));
    // Names compare with their case.
    EXPECT_EQ(m_doc.FindPlacementIndex(Path("hft 488", "", "", ""), 0, 0), 0);
    // The last name in HT's list, so the search must go through to position 4.
    EXPECT_EQ(m_doc.FindPlacementIndex(Path("HFT UV", "", "", ""), 0, 0), 4);
    System(4, true);
    // The unknown HT gives 0 in all three lower digits, but its found flag stays set.
    CBeamPath veltan = Path("HFT 999", "", "", "");
    m_doc.ComputeChannelKey(veltan, 0);
    EXPECT_EQ(veltan.m_strKey[0], "1000");
    EXPECT_TRUE(veltan.Found(0, PathText::HT));
}

TEST_F(BeamPathTest, TheSplitterRulesTellTheirLinesAndDecideWhichChannelsPass) {
    // One case of the rules: the path, the exact lines expected in each colour and the channels
    // that should pass. Purple lines go with a channel that fails, a grey line is a hint and
    // leaves it passing.
    struct Row {
        const char* what;
        CBeamPath path;
        std::vector<std::string> purple; // after the path's name
        std::vector<std::string> grey;
        std::array<bool, 4> check;
    };
    // Not const, because CheckSplitters writes its results into the path it is given.
    std::vector<Row> rows;
    // Channel 1 is judged by NT1 and NT3 together; the NFT 515 on NT2 raises no line.
    rows.push_back({"NT1 None needs NT3 None",
                    Path("HFT 488", "None", "NFT 515", "Plate", {1}),
                    {", C1 : if NT1 = 'None' than NT3 must be 'None' too"},
                    {},
                    {false, false, false, false}});
    rows.push_back({"two plates are allowed, with a hint",
                    Path("HFT 488", "Plate", "NFT 515", "Plate", {1}),
                    {},
                    {", C1 : for NT1 = 'Plate' and NT3 = 'Plate' better NT1 = 'None' and NT3 = "
                     "'None' (efficiency)"},
                    {true, false, false, false}});
    // One wrong pair breaks two rules, and both lines are expected, in this order.
    rows.push_back({"a splitter before a mirror",
                    Path("HFT 488", "NFT 545", "NFT 515", "Mirror", {1}),
                    {", C1 : NT3 can't be 'Mirror'",
                     ", C1 : if NT1 = 'Splitter' than NT3 must be 'Splitter' or 'Plate'"},
                    {},
                    {false, false, false, false}});
    // The same Plate on NT1 that channel 1 may have, in the case above, is refused for channel 2.
    rows.push_back({"channel 2 behind a plate",
                    Path("HFT 488", "Plate", "NFT 515", "NFT 570", {2}),
                    {", C2 : NT1 can't be 'Plate'"},
                    {},
                    {false, false, false, false}});
    rows.push_back({"channel 3 behind a mirror",
                    Path("HFT 488", "NFT 545", "Mirror", "NFT 570", {3}),
                    {", C3 : NT2 can't be 'Mirror'"},
                    {},
                    {false, false, false, false}});
    rows.push_back({"channel 4 behind nothing",
                    Path("HFT 488", "NFT 545", "NFT 515", "None", {4}),
                    {", C4 : NT3 can't be 'None'"},
                    {},
                    {false, false, false, false}});
    // Channels 2 and 3 are off, so they stay unchecked and tell no lines, although their splitters
    // are fine.
    rows.push_back({"one passing channel makes the path valid",
                    Path("HFT 488", "NFT 545", "NFT 515", "NFT 570", {1, 4}),
                    {},
                    {},
                    {true, false, false, true}});
    for (Row& row : rows) {
        System(4);
        // CheckSplitters answers true as soon as one channel passes, so the expected result
        // follows from the row's flags.
        const bool anyPasses = row.check != std::array<bool, 4>{};
        ASSERT_EQ(m_doc.CheckSplitters(row.path), anyPasses) << row.what;
        std::vector<std::string> purple, grey;
        // Cuts off the six characters of the path's name, leaving the text as the rows give it.
        for (const std::string& line : ErrorLines(kPurple))
            purple.push_back(line.substr(std::string("Path A").size()));
        for (const std::string& line : ErrorLines(kGrey))
            grey.push_back(line.substr(std::string("Path A").size()));
        // Whole lists are compared, so an unexpected extra line fails as much as a missing one.
        EXPECT_EQ(purple, row.purple) << row.what;
        EXPECT_EQ(grey, row.grey) << row.what;
        for (std::size_t c = 0; c < 4; ++c)
            EXPECT_EQ(row.path.m_bCheck[c], row.check[c]) << row.what << ", channel " << c + 1;
    }
}

TEST_F(BeamPathTest, AMissingMainSplitterBecomesUnknownAndNoChannelPasses) {
    System(4);
    // Channel 1's other splitters satisfy the rules, so the missing HT alone makes the path fail.
    CBeamPath path = Path("", "NFT 545", "NFT 515", "NFT 570", {1});
    EXPECT_FALSE(m_doc.CheckSplitters(path));
    EXPECT_EQ(path.Text(0, PathText::HT), "???");
    EXPECT_FALSE(path.Found(0, PathText::HT));
    const std::vector<std::string> purple = ErrorLines(kPurple);
    ASSERT_FALSE(purple.empty());
    // The line about HT must come before any others that the check tells.
    EXPECT_EQ(purple[0], "Path A : for HT no registry entry found");
    // The channels' unused splitters.
    EXPECT_EQ(path.Text(0, PathText::NT2), kNotUsed);

    // The Veltan edition passes channels 1 and 2 whatever their secondary splitters say.
    System(1, true);
    // Mirrors everywhere would break the rules of the other edition. Only channel 1 is switched
    // on, yet channel 2 is expected to be checked too.
    CBeamPath veltan = Path("HFT 488", "Mirror", "Mirror", "Mirror", {1});
    EXPECT_TRUE(m_doc.CheckSplitters(veltan));
    EXPECT_EQ(veltan.Text(0, PathText::NT1), kNotUsed);
    EXPECT_EQ(veltan.Text(1, PathText::NT3), kNotUsed);
    EXPECT_TRUE(veltan.m_bCheck[1]);
}

TEST_F(BeamPathTest, TheReaderTakesChannelsLaserLinesAndDatesFromTheStoredSettings) {
    System(4);
    // "Two": channel 1 by its DCh key, channel 2 by the old Pmt key; lines 488 and 633 on (the
    // user interface stores -1), 543 off.
    StoreSplitters("Two", "HFT 488", "NFT 635", "NFT 515", "NFT 570");
    // Having a Filter1 value is what switches a channel on; nothing is stored for channels 3 and
    // 4, so they stay off.
    Store("Two", "DCh1", "Filter1", "BP 505-530");
    Store("Two", "Pmt2", "Filter1", "LP 560");
    Store("Two", "ICh1", "OnOff", 0xFFFFFFFFu);
    Store("Two", "ICh1", "WaveLength", 488u);
    // Any value but 0 means on, so 1 counts like the -1 of the line before.
    Store("Two", "ICh2", "OnOff", 1u);
    Store("Two", "ICh2", "WaveLength", 633u);
    // If this line were counted, 543 would be the nearest to 560 and the wavelength expected below
    // would not be 488.
    Store("Two", "ICh3", "OnOff", 0u);
    Store("Two", "ICh3", "WaveLength", 543u);
    // "Bad": channel 1 behind a mirror.
    StoreSplitters("Bad", "HFT 488", "Mirror", "NFT 515", "Mirror");
    Store("Bad", "DCh1", "Filter1", "BP 505-530");
    // One adjustment of channel 1's key of "Two".
    m_doc.m_strHardwareFolder = (m_sandbox.home() / "").string();
    // The entry carries 1421, the key that channel 1 of "Two" gets from HFT 488, NFT 635 and NFT
    // 570. This match is what gives the path its date in the list.
    CChannelEntry entry = test_support::Adjusted(0, 1421, 14, 10, 30, 0.5, "ok");
    ASSERT_TRUE(m_doc.AddHistoryEntry(entry));

    // An invalid path doesn't make the call fail; it is kept and listed in its own colour.
    ASSERT_TRUE(m_doc.GetRegistryPack());
    ASSERT_EQ(m_doc.BeamPaths().size(), 2u);
    // Found by name, since the test doesn't rely on the order in which the registry gives the
    // subkeys.
    const CBeamPath* two = nullptr;
    for (const auto& path : m_doc.BeamPaths())
        if (path->m_strName == "Two")
            two = path.get();
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->m_bOn, (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(two->Text(1, PathText::EF), "LP 560");
    EXPECT_EQ(two->m_strKey[0], "1421");
    EXPECT_EQ(two->m_strKey[1], "2321");
    // A channel that is off gets no key at all, not one with zeros.
    EXPECT_EQ(two->m_strKey[2], "");
    // The average 560 is 72 from 488 and 73 from 633.
    EXPECT_EQ(m_doc.m_nWavelength, 488);

    ASSERT_EQ(m_view.beamPaths.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // The view's lines stand in the same order as BeamPaths(), so one index serves both.
        // DeleteBeamPath depends on that when it takes the selected line.
        const auto& line = m_view.beamPaths[i];
        const bool isTwo = m_doc.BeamPaths()[i]->m_strName == "Two";
        EXPECT_EQ(line.text, isTwo ? "Two\t14.05.1999" : "Bad\tunknown");
        EXPECT_EQ(line.colour, isTwo ? kValidPathColour : kInvalidPathColour);
        EXPECT_EQ(line.checked, isTwo);
    }
    EXPECT_EQ(m_view.laserWavelength, 633);
    EXPECT_EQ(m_view.selected, 0);
    EXPECT_TRUE(m_view.redraw);
    EXPECT_EQ(m_view.panes.back(), "Ready for Adjustment");
    EXPECT_TRUE(m_view.Has(LineList::Protocol, "Load Beam Paths from Registry", kNavy));
    EXPECT_TRUE(m_view.Has(LineList::Protocol, "Check Beam Paths", kNavy));
}

TEST_F(BeamPathTest, ATwoChannelSystemHasAMirrorForNT2AndNoLineNoWavelength) {
    System(2);
    // Neither NT2 nor NT3 gets a subkey here, and the two are then treated differently.
    StoreSplitters("Mini", "HFT 633", "NFT 635", nullptr, nullptr);
    Store("Mini", "DCh1", "Filter1", "");
    ASSERT_TRUE(m_doc.GetRegistryPack());
    const CBeamPath& path = *m_doc.BeamPaths()[0];
    EXPECT_EQ(path.Text(3, PathText::NT2), "Mirror");
    // The hundreds digit is Mirror's position 2 on NT2, which was filled in rather than stored;
    // NFT 635 gives the next 2 and HFT 633 the 3.
    EXPECT_EQ(path.m_strKey[0], "1223") << "an empty emission filter still switches it on";
    // With no laser line stored there is nothing to average, and the wavelength stays 0.
    EXPECT_EQ(m_doc.m_nWavelength, 0);
    // NT2 raises no line because this system supplies its Mirror; NT3 is reported as absent.
    EXPECT_EQ(ErrorLines(kMaroon),
              (std::vector<std::string>{"Mini: for NT3 no registry entry found"}));
}

TEST_F(BeamPathTest, WithoutPlacementsOrSettingsThereAreNoBeamPaths) {
    System(4);
    // Must follow System, which puts a table in. The settings key is absent as well, so this also
    // shows that the placements are asked for first.
    m_doc.m_pPlacement.reset();
    EXPECT_FALSE(m_doc.GetRegistryPack());
    EXPECT_TRUE(m_view.Has(LineList::Error, "Can't adjust : No Filter Data", kMaroon));
    // With the table back, the next call gets as far as the settings key, which this test never
    // stores.
    m_doc.m_pPlacement = std::make_unique<CPlacementTable>(FourChannelPlacement());
    EXPECT_FALSE(m_doc.GetRegistryPack());
    EXPECT_TRUE(
        m_view.Has(LineList::Error, "Can't adjust : Settings Key in Registry not found", kMaroon));
}

TEST_F(BeamPathTest, DeletingAsksFirstAndRemovesTheWholeStoredTree) {
    System(4);
    StoreSplitters("Gone", "HFT 488", "NFT 635", "NFT 515", "NFT 570");
    Store("Gone", "DCh1", "Filter1", "BP 505-530");
    // A neighbour with the same splitters, to show that the deletion stays within the one tree.
    StoreSplitters("Kept", "HFT 488", "NFT 635", "NFT 515", "NFT 570");
    ASSERT_TRUE(m_doc.GetRegistryPack());
    // Asks the registry itself rather than the document's list, so a path dropped only from memory
    // would still be noticed.
    const auto exists = [](const std::string& name) {
        return platform::RegistryKey::open(platform::Hive::CurrentUser,
                                           std::string(kSettingsKey) + "\\" + name, false)
            .ok();
    };

    // -1 stands for no selection: the user gets a message, and nothing is deleted.
    m_view.selected = -1;
    m_doc.DeleteBeamPath();
    ASSERT_EQ(m_view.boxes.size(), 1u);
    EXPECT_EQ(m_view.boxes[0].text, "No Beam Path Selected");

    // The order of the two paths is not assumed; with just two, the one sought is at 1 if it is
    // not at 0.
    std::int32_t gone = m_doc.BeamPaths()[0]->m_strName == "Gone" ? 0 : 1;
    m_view.selected = gone;
    // Answering No must leave the stored tree as it was, though the question has been shown.
    m_view.answer = platform::IDNO;
    m_doc.DeleteBeamPath();
    EXPECT_EQ(m_view.boxes.back().text, "Beam path Gone shall be deleted.\n\nAre you sure ?");
    EXPECT_EQ(m_view.boxes.back().type,
              static_cast<unsigned>(platform::MB_YESNO | platform::MB_ICONERROR));
    EXPECT_TRUE(exists("Gone"));

    m_view.answer = platform::IDYES;
    m_doc.DeleteBeamPath();
    EXPECT_FALSE(exists("Gone"));
    // The subkeys must go too, not just the path's own key.
    EXPECT_FALSE(exists("Gone\\HT"));
    EXPECT_TRUE(exists("Kept"));
    // The document's list and the view's list must both follow the deletion, without the test
    // reading the registry again.
    ASSERT_EQ(m_doc.BeamPaths().size(), 1u);
    EXPECT_EQ(m_doc.BeamPaths()[0]->m_strName, "Kept");
    ASSERT_EQ(m_view.beamPaths.size(), 1u);
    // Compares just the name and the tab, leaving the date column open.
    EXPECT_EQ(m_view.beamPaths[0].text.substr(0, 5), "Kept\t");
    EXPECT_TRUE(m_view.Has(LineList::Protocol, "Beam Path Gone deleted from Registry", kBlue));
}

} // namespace
} // namespace irisett
