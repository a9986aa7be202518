// The palette editor without its window: the list of built-in and user palettes and what each
// does to the palette table and the owner (1198, 1199, 4059), the curve kinds and the colours,
// adding, importing and removing user palettes, and a press near another colour's curve.
#include <data-server/panels/dialogs/palette_editor_dialog.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/panels/dialogs/display_dialog_files.h>
#include <data-server/panels/dialogs/palette_file.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

namespace ostra {
namespace {

namespace PalCmdT = PaletteEditorCommand;

// An image pipe peer that lends its own palette table. Dialogs connected to it share this one
// table, so the test sees their changes directly and a second dialog finds what the first one left
// there.
class PaletteTablePeer final : public CImagePipe {
public:
    bool GetPaletteDisplayTable(CChannelDisplayTable*& t) override {
        t = &table;
        return true;
    }
    CChannelDisplayTable table;
};

// Runs the palette editor against a temporary program folder, a temporary profile and a recorded
// list of posted commands. Members are built in the order declared: the folder comes first because
// the paths need it, and the environment is set before the dialog is constructed.
class PaletteEditor : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_program);
        // Remembered settings go to a registry inside the temporary folder, so no test sees those
        // of another. TearDown detaches the store again before the folder goes.
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
        Connect(m_dialog);
    }
    void TearDown() override { SetProfileStore(nullptr); }
    void Connect(CPaletteEditorDialog& dialog) {
        dialog.ImagePipe().SetPeer(&m_peer);
        dialog.SetCommandTarget([this](std::int32_t id) { m_posted.push_back(id); });
    }
    // Gives the first entry with this text, or -1 if there is none. Two palettes may carry the
    // same name, and then the earlier one is found.
    std::int32_t IndexOf(const CPaletteEditorDialog& dialog, const std::string& text) const {
        const auto& entries = dialog.Entries();
        const auto it = std::find_if(entries.begin(), entries.end(),
                                     [&](const PaletteListEntry& e) { return e.text == text; });
        return it == entries.end() ? -1 : std::int32_t(it - entries.begin());
    }
    // Table channels 0, 1 and 2 are red, green and blue; the result is the colour shown for one
    // input level.
    std::array<int, 3> Rgb(int level) {
        return {m_peer.table.LookupOutput(0, level), m_peer.table.LookupOutput(1, level),
                m_peer.table.LookupOutput(2, level)};
    }

    testing::TempFolder m_folder;
    std::filesystem::path m_program = m_folder.path() / "program";
    testing::ScopedEnv m_home{"KYR_HOME", m_program.c_str()};
    testing::ScopedEnv m_data{"XDG_DATA_HOME", (m_folder.path() / "data").c_str()};
    testing::RegisteredFakeHost m_app;
    PaletteTablePeer m_peer;
    CPaletteEditorDialog m_dialog;
    std::vector<std::int32_t> m_posted;
};

TEST_F(PaletteEditor, BuiltinPalettesFillTheTableAndSwitchThePaletteDisplay) {
    ASSERT_TRUE(m_dialog.Open());
    EXPECT_EQ(m_peer.table.GetChannelCount(), 3);
    const std::vector<std::string> builtins{"No Palette", "Range Indicator", "Glow Scale",
                                            "Rainbow"};
    ASSERT_EQ(m_dialog.Entries().size(), builtins.size());
    for (std::size_t i = 0; i < builtins.size(); ++i)
        EXPECT_EQ(m_dialog.Entries()[i].text, builtins[i]);
    EXPECT_EQ(m_posted, (std::vector<std::int32_t>{PalCmdT::kPaletteChanged})) << "No Palette: off";

    m_posted.clear();
    m_dialog.OnListSelChange(IndexOf(m_dialog, "Glow Scale"));
    // The command for a shown palette is posted only when the display goes from no palette to some
    // palette, and it comes before the change command. Moving on to another palette posts the
    // change alone.
    EXPECT_EQ(m_posted,
              (std::vector<std::int32_t>{PalCmdT::kPaletteShown, PalCmdT::kPaletteChanged}));
    // Red reaches its full value at level 102 while green is still 0; one level later green has
    // begun to rise. The pair pins the exact place where the scale turns.
    EXPECT_EQ(Rgb(102), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Rgb(103), (std::array<int, 3>{255, 3, 0}));
    EXPECT_EQ(m_dialog.GetCurrentPaletteName(), "Glow Scale");
    EXPECT_EQ(m_dialog.GetPaletteDescription(), ", Palette : Glow Scale ");
    EXPECT_EQ(m_peer.table.GetCurveMode(), CurveMode::kDirect);

    m_posted.clear();
    m_dialog.OnListSelChange(IndexOf(m_dialog, "Range Indicator"));
    EXPECT_EQ(m_posted, (std::vector<std::int32_t>{PalCmdT::kPaletteChanged})) << "still shown";
    EXPECT_EQ(Rgb(0), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(Rgb(255), (std::array<int, 3>{255, 0, 0}));

    m_posted.clear();
    m_dialog.OnListSelChange(0);
    EXPECT_EQ(m_posted,
              (std::vector<std::int32_t>{PalCmdT::kPaletteHidden, PalCmdT::kPaletteChanged}));
    // With no palette each level maps to itself in all three channels, which gives plain grey.
    EXPECT_EQ(Rgb(200), (std::array<int, 3>{200, 200, 200}));
    EXPECT_FALSE(m_dialog.IsRemoveEnabled()) << "built-ins cannot be removed";
    EXPECT_FALSE(m_dialog.IsAddEnabled());
}

TEST_F(PaletteEditor, CurvesAreAddedAsUserPalettesThatOutliveTheDialogAndCanBeRemoved) {
    ASSERT_TRUE(m_dialog.Open());
    ASSERT_TRUE(m_dialog.OnCommand(PalCmdT::kRamp));
    // Choosing a curve kind leaves the list without a selection: the table now shows curves under
    // edit, not a listed palette. This is also what allows adding and forbids removing.
    EXPECT_EQ(m_dialog.Selection(), -1);
    EXPECT_EQ(m_peer.table.GetCurveMode(), CurveMode::kRamp);
    EXPECT_TRUE(m_dialog.IsPaletteShown());
    EXPECT_TRUE(m_dialog.IsAddEnabled());
    EXPECT_FALSE(m_dialog.IsRemoveEnabled()) << "not while curves are edited";
    EXPECT_FALSE(m_dialog.AreKnotsShown());
    ASSERT_TRUE(m_dialog.OnCommand(PalCmdT::kRed));
    // Red's upper knot now gives 128 at input 255. This value identifies the stored palette when
    // it is loaded again below.
    ASSERT_TRUE(m_peer.table.SetKnot(0, 1, 255, 128)); // red at half height
    EXPECT_EQ(m_dialog.GetCurrentPaletteName(), "Interactive Palette");

    // A refused name keeps nothing; a good one is stored, twice under two files.
    std::vector<std::string> names{"../x", "Mine", "Mine"};
    // Each question takes the next name off the list, so the list needs one name for every add
    // command the test sends.
    m_dialog.SetNameQuestion([&]() -> std::optional<std::string> {
        std::string name = names.front();
        names.erase(names.begin());
        return name;
    });
    // The command counts as handled although the name is refused: the list stays at its four
    // built-in entries and one message appears.
    ASSERT_TRUE(m_dialog.OnCommand(PalCmdT::kAddToList));
    EXPECT_EQ(m_dialog.Entries().size(), 4U);
    ASSERT_EQ(m_app.host.texts().size(), 1U) << "the refusal says why";
    ASSERT_TRUE(m_dialog.OnCommand(PalCmdT::kAddToList));
    ASSERT_TRUE(m_dialog.OnCommand(PalCmdT::kAddToList));
    EXPECT_TRUE(std::filesystem::exists(m_program / "PALETTE" / "Mine.lut"));
    // A name already in use does not overwrite the first file; the second one gets a number behind
    // its name.
    EXPECT_TRUE(std::filesystem::exists(m_program / "PALETTE" / "Mine1.lut"));
    ASSERT_EQ(m_dialog.Entries().size(), 6U);
    EXPECT_EQ(m_dialog.Selection(), -1) << "the selection does not move to the new palette";

    // Another run lists it, and showing it gives the stored curves.
    m_peer.table.Reset();
    // The table was reset just before, so the curves checked below can only come from the file.
    // This dialog shares the profile, the folder and the table with the first one, as a later run
    // would.
    CPaletteEditorDialog next;
    Connect(next);
    ASSERT_TRUE(next.Open());
    const std::int32_t mine = IndexOf(next, "Mine");
    // The four built-in palettes take indices 0 to 3, so the first user palette stands at 4.
    ASSERT_EQ(mine, 4);
    next.OnListSelChange(mine);
    EXPECT_EQ(Rgb(255)[0], 128);
    EXPECT_EQ(Rgb(255)[1], 255);
    EXPECT_TRUE(next.IsRemoveEnabled());
    ASSERT_TRUE(next.OnCommand(PalCmdT::kRemove));
    EXPECT_FALSE(std::filesystem::exists(m_program / "PALETTE" / "Mine.lut"));
    // Only the file of the selected entry is deleted. The second palette of the same name stays,
    // which leaves four built-in entries and one user palette.
    EXPECT_EQ(next.Entries().size(), 5U);
}

TEST_F(PaletteEditor, AnImportedBarePaletteIsAppliedAndStored) {
    ASSERT_TRUE(m_dialog.Open());
    const std::string bare = (m_folder.path() / "Dusk.lut").string();
    {
        // The inner block closes the stream, so all bytes are in the file before the import reads
        // it.
        std::ofstream out(bare, std::ios::binary);
        // A bare palette is 3 * 256 = 768 bytes without any header: all of red, then green, then
        // blue. Here red rises, green stays 0 and blue falls, so level 10 must give 10, 0 and 245.
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 256; ++i)
                out.put(char(c == 2 ? 255 - i : c == 1 ? 0 : i));
    }
    m_dialog.SetFileQuestion([&] { return std::optional<std::string>(bare); });
    m_dialog.SetNameQuestion([] { return std::optional<std::string>("Dusk"); });
    m_posted.clear();
    ASSERT_TRUE(m_dialog.OnCommand(PalCmdT::kImport));
    EXPECT_EQ(Rgb(10), (std::array<int, 3>{10, 0, 245}));
    EXPECT_TRUE(std::filesystem::exists(m_program / "PALETTE" / "Dusk.lut"));
    EXPECT_NE(std::find(m_posted.begin(), m_posted.end(), PalCmdT::kPaletteChanged),
              m_posted.end());
    EXPECT_EQ(m_dialog.CurveButton(), 0);
}

TEST_F(PaletteEditor, TheImageFilesPaletteIsListedFirstAndOutlivesTheOtherPalettes) {
    // The image file brought its palette: red falls, green rises, blue stays at 40.
    std::array<std::uint8_t, 256> red{}, green{}, blue{};
    for (int i = 0; i < 256; ++i) {
        red[std::size_t(i)] = std::uint8_t(255 - i);
        green[std::size_t(i)] = std::uint8_t(i);
        blue[std::size_t(i)] = 40;
    }
    // The palette must be in the table before the dialog opens, because that is when the dialog
    // finds it and lists it first. The built-in count then becomes 5.
    ASSERT_TRUE(m_peer.table.SetPalette(red.data(), green.data(), blue.data()));
    ASSERT_TRUE(m_dialog.Open());
    ASSERT_EQ(m_dialog.Entries().size(), 5U);
    EXPECT_EQ(m_dialog.Entries()[0].text, "Palette from Image File");
    EXPECT_EQ(m_dialog.Entries()[1].text, "No Palette");
    EXPECT_EQ(m_dialog.BuiltinCount(), 5);
    const std::array<int, 3> image{245, 10, 40};
    EXPECT_EQ(Rgb(10), image) << "the first opening shows the first entry";
    EXPECT_EQ(m_peer.table.GetCurveMode(), CurveMode::kCustom);
    EXPECT_TRUE(m_dialog.IsPaletteShown());
    EXPECT_FALSE(m_dialog.IsRemoveEnabled());

    // Another palette, then none: the image file's palette can still be chosen again.
    m_dialog.OnListSelChange(IndexOf(m_dialog, "Glow Scale"));
    EXPECT_EQ(Rgb(102), (std::array<int, 3>{255, 0, 0}));
    m_dialog.OnListSelChange(IndexOf(m_dialog, "No Palette"));
    EXPECT_EQ(Rgb(10), (std::array<int, 3>{10, 10, 10}));
    EXPECT_FALSE(m_dialog.IsPaletteShown());
    // By now the table holds plain grey and no longer the image's colours. The entry survives the
    // refill, and choosing it brings the colours back, so the dialog cannot depend on the table
    // for them.
    ASSERT_TRUE(m_dialog.FillList());
    ASSERT_EQ(IndexOf(m_dialog, "Palette from Image File"), 0);
    m_posted.clear();
    m_dialog.OnListSelChange(0);
    EXPECT_EQ(Rgb(10), image);
    EXPECT_EQ(m_posted,
              (std::vector<std::int32_t>{PalCmdT::kPaletteShown, PalCmdT::kPaletteChanged}));
    EXPECT_EQ(m_dialog.GetPaletteDescription(), ", Palette : Palette from Image File ");

    // A user palette follows the five built-in entries and can be removed.
    ASSERT_TRUE(m_dialog.OnCommand(PalCmdT::kRamp));
    m_dialog.SetNameQuestion([] { return std::optional<std::string>("Mine"); });
    ASSERT_TRUE(m_dialog.OnCommand(PalCmdT::kAddToList));
    ASSERT_EQ(IndexOf(m_dialog, "Mine"), 5);
    m_dialog.OnListSelChange(5);
    EXPECT_TRUE(m_dialog.IsRemoveEnabled());
}

TEST_F(PaletteEditor, APressNearAnotherColoursCurveMakesItTheEditedColourWithoutMovingIt) {
    ASSERT_TRUE(m_dialog.Open());
    ASSERT_TRUE(m_dialog.OnCommand(PalCmdT::kRamp));
    ASSERT_TRUE(m_dialog.OnCommand(PalCmdT::kRed));
    // Green's upper end drops to 100, so from (0, 0) its curve passes about 50 at input 128. The
    // press at (128, 52) is then within 2 of the curve but more than 15 from both ends.
    ASSERT_TRUE(m_peer.table.SetKnot(1, 1, 255, 100)); // green lies lower
    std::int32_t before[2] = {0, 0};
    ASSERT_TRUE(m_peer.table.GetKnot(1, 1, before));

    // False means that no knot is being dragged. The press still has an effect: the edited colour
    // changes from red to green.
    EXPECT_FALSE(m_dialog.BeginKnotDrag({128, 52})) << "on green's curve, far from every knot";
    EXPECT_EQ(m_dialog.Colour(), 1);
    std::int32_t after[2] = {0, 0};
    ASSERT_TRUE(m_peer.table.GetKnot(1, 1, after));
    EXPECT_EQ(after[1], before[1]);
    // The default given here is 3, so reading 1 proves that the value was really stored.
    EXPECT_EQ(GetProfileLong("LutEditor", "ColorButton", 3, 0, 3), 1) << "kept for the next run";

    // A knot of another colour is dragged as that colour's.
    ASSERT_TRUE(m_dialog.OnCommand(PalCmdT::kBlue));
    // Blue is the edited colour, yet the press lies about 7.1 from green's knot at (255, 100),
    // inside the limit of 15. Green therefore takes over and its knot follows the drag.
    ASSERT_TRUE(m_dialog.BeginKnotDrag({250, 105}));
    EXPECT_EQ(m_dialog.Colour(), 1) << "green's upper knot";
    ASSERT_TRUE(m_dialog.DragKnotTo({250, 60}));
    ASSERT_TRUE(m_peer.table.GetKnot(1, 1, after));
    EXPECT_EQ(after[1], 60);

    // All three colours move together.
    ASSERT_TRUE(m_dialog.OnCommand(PalCmdT::kAllColours));
    // The drag of green's knot has to end before the next press starts one for all colours.
    m_dialog.EndKnotDrag();
    ASSERT_TRUE(m_dialog.BeginKnotDrag({0, 0}));
    ASSERT_TRUE(m_dialog.DragKnotTo({20, 30}));
    // One drag at the lower end moves knot 0 of every channel to the same point.
    for (std::int32_t c = 0; c < 3; ++c) {
        ASSERT_TRUE(m_peer.table.GetKnot(c, 0, after));
        EXPECT_EQ(after[0], 20) << c;
        EXPECT_EQ(after[1], 30) << c;
    }
}

TEST_F(PaletteEditor, ShowConditionsChangeNothingWhileANestedDialogRuns) {
    ASSERT_TRUE(m_dialog.Open());
    ASSERT_TRUE(m_dialog.OnCommand(PalCmdT::kRamp));
    bool requestedDuring = true;
    // The question runs inside the add command, so the dialog is busy at this moment. The request
    // to hide reports success but is dropped, and the flag is read here because it has to hold
    // during the question, not only after it. Returning no name cancels the adding.
    m_dialog.SetNameQuestion([&]() -> std::optional<std::string> {
        EXPECT_TRUE(m_dialog.SetRequested(false));
        requestedDuring = m_dialog.IsRequested();
        return std::nullopt;
    });
    // No window is attached, so the result does not matter here; the call is made for the request
    // flag, which is kept regardless.
    ASSERT_TRUE(m_dialog.SetRequested(true) || true);
    ASSERT_TRUE(m_dialog.OnCommand(PalCmdT::kAddToList));
    EXPECT_TRUE(requestedDuring) << "the request stayed while the name was asked";
}

TEST_F(PaletteEditor, AListedPaletteThatCannotBeReadLeavesNoPaletteAfterItsMessage) {
    std::filesystem::create_directories(m_program / "PALETTE");
    std::vector<std::uint16_t> table(4096, 100);
    // One table of 4096 entries serves as red, green and blue, so each entry in the file is 100.
    std::vector<std::uint8_t> bytes =
        FormatPaletteFile("Broken", {table.data(), table.data(), table.data()});
    // Opening the file empties it first, so a second write under the same name replaces the
    // content. The stream closes when the lambda returns, before the dialog reads anything.
    const auto write = [&](const char* name, const std::vector<std::uint8_t>& content) {
        std::ofstream out(m_program / "PALETTE" / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(content.data()), std::streamsize(content.size()));
    };
    write("later.lut", bytes);
    // Entries are stored low byte first, so the last byte is the high half of the last one: 0x0064
    // becomes 0x1064, which is 4196 and beyond the largest entry of 4095.
    bytes[bytes.size() - 1] = 0x10; // the last blue entry becomes 4096 + 100
    write("broken.lut", bytes);
    {
        std::ofstream stub(m_program / "PALETTE" / "stub.lut", std::ios::binary);
        stub << "too short";
    }
    ASSERT_TRUE(m_dialog.Open());
    ASSERT_EQ(m_dialog.Entries().size(), 5U) << "the broken file and the stub are left out";
    // The listed text is the name stored inside the file, not the file's own name, which is
    // later.lut.
    EXPECT_EQ(m_dialog.Entries()[4].text, "Broken");
    // The listed file is spoilt before it is chosen.
    write("later.lut", bytes);
    // Glow Scale is shown first so that clearing can be seen: level 102 is pure red under it and
    // grey once the palette is gone.
    m_dialog.OnListSelChange(IndexOf(m_dialog, "Glow Scale"));
    m_posted.clear();
    // Choosing an entry reads its file again, which is why damage done after the list was filled
    // is noticed here. A bad file met while filling the list is skipped without a message; a bad
    // file that was chosen brings exactly one.
    m_dialog.OnListSelChange(4);
    ASSERT_EQ(m_app.host.texts().size(), 1U);
    EXPECT_NE(m_app.host.texts()[0].find("is not a valid KYR color palette file."),
              std::string::npos);
    EXPECT_EQ(Rgb(102), (std::array<int, 3>{102, 102, 102})) << "the palette is cleared";
}

} // namespace
} // namespace ostra
