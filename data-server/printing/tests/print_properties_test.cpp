// Print settings: their presets' sections and keys, the profile round trip with its limits, and
// the context menu with its editors (a scripted stand-in for the windows).
#include <data-server/printing/print_properties.h>
#include <data-server/printing/print_property_editors.h>
#include <data-server/printing/print_property_presets.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ostra {
namespace {

// Answers the menu with `choice` and every editor with `accept`, after applying the edit.
class ScriptedEditors : public IPrintPropertyEditors {
public:
    std::int32_t TrackMenu(QWidget*, std::int32_t, std::int32_t, std::string_view setName,
                           std::span<const PrintPropertyMenuItem> items) override {
        // Copies the items, because the span refers to a vector that ends with ShowContextMenu().
        menus.push_back(std::vector<PrintPropertyMenuItem>(items.begin(), items.end()));
        menuSet = std::string(setName);
        return choice;
    }
    // Changes the factor even when it then refuses, as do the other two editors. A cancelled case
    // thus shows that the set handed out a copy and not its own value.
    bool EditFactor(QWidget*, PrintFactorKind kind, double& factor) override {
        opened.push_back(kind == PrintFactorKind::kFont ? "font factor" : "line factor");
        factor = 2.5;
        return accept;
    }
    bool EditColor(QWidget*, std::uint32_t& color) override {
        opened.push_back("colour");
        color = 0x00FF00;
        return accept;
    }
    bool EditFont(QWidget*, LOGFONT& font) override {
        opened.push_back("font");
        SetFaceName(font, "Edited Face");
        font.lfWeight = 700;
        return accept;
    }

    // 0 stands for a menu closed without a choice, so a test that sets nothing opens no editor.
    std::int32_t choice = 0;
    bool accept = true;
    std::vector<std::vector<PrintPropertyMenuItem>> menus;
    std::string menuSet;
    // The editors opened, in order; a test that runs several cases clears it between them.
    std::vector<std::string> opened;
};

// Gives each test an empty profile in a temporary folder, so values saved by one test are not seen
// by another.
class PrintPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override { SetProfileStore(m_store); }
    // Detaches the store from the profile functions before the members, and with them the folder,
    // are destroyed.
    void TearDown() override { SetProfileStore(nullptr); }

    // The value names stored in a section, without their contents. A section that cannot be opened
    // gives an empty set, so tests can treat "nothing saved" like any other result.
    std::set<std::string> Keys(const std::string& section) const {
        auto key =
            platform::RegistryKey::open(m_store, platform::Hive::CurrentUser,
                                        std::string(ProfileRootKey()) + "\\" + section, false);
        if (!key.ok())
            return {};
        auto names = key.value().valueNames();
        return names.ok() ? std::set<std::string>(names.value().begin(), names.value().end())
                          : std::set<std::string>{};
    }

    // The order of the members matters. The store is built on the folder's path and the
    // registration refers to m_editors, so each must follow what it uses; destruction then runs
    // the other way round.
    testing::TempFolder m_folder;
    std::shared_ptr<platform::RegistryStore> m_store =
        std::make_shared<platform::RegistryStore>(m_folder.path() / "registry");
    testing::RegisteredFakeHost m_app;
    ScriptedEditors m_editors;
    CPrintPropertyEditorsRegistration m_registration{m_editors};
};

// What a font slot writes when its label's text is "Font": the text with each of the seven
// suffixes.
const std::set<std::string> kFontKeys = {"FontHeight", "FontWidth",   "FontWeight",
                                         "FontItalic", "FontCharset", "FontPitchAndFamily",
                                         "FontFace"};

// Saves each preset untouched and compares the complete set of names in its section, so a surplus
// key fails as well as a lacking one.
TEST_F(PrintPropertiesTest, EveryPresetSavesItsSlotsUnderItsSection) {
    struct Case {
        std::function<std::unique_ptr<CPrintProperties>()> make;
        const char* section;
        std::set<std::string> keys;
    };
    std::set<std::string> info = kFontKeys;
    info.insert("Color");
    // The names must match the label texts letter for letter, since those texts are the registry
    // keys.
    const Case cases[] = {
        {[] { return std::make_unique<CInfoPrintProperties>(); }, "InfoPrintProperties", info},
        {[] { return std::make_unique<CPseudo3dPrintProperties>(); },
         "Pseudo3DPrintProperties",
         {"Font enlargment", "Line width enlargment"}},
        {[] { return std::make_unique<CTopoDiagramPrintProperties>(); },
         "TopoDiagramPrintProperties",
         {"Font enlargment"}},
        {[] { return std::make_unique<CTopoImagePrintProperties>(); },
         "TopoDiagramPrintProperties",
         {"Font enlargment", "Scaling font enlargment", "Marker font enlargment",
          "Overlay font enlargment"}},
        {[] { return std::make_unique<CHistoDiagramPrintProperties>(); },
         "HistoDiagramPrintProperties",
         {"Font enlargment"}},
        {[] { return std::make_unique<CHistoScatterPrintProperties>(); },
         "HistoScatterPrintProperties",
         {"Font enlargment"}},
        {[] { return std::make_unique<CProfileDiagramPrintProperties>(); },
         "ProfileDiagramPrintProperties",
         {"Scaling font enlargment", "Marker font enlargment"}},
    };
    // In this order the two topography sets add up in their shared section.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        const std::unique_ptr<CPrintProperties> set = c.make();
        EXPECT_EQ(set->SectionName.View(), c.section);
        ASSERT_TRUE(set->Save());
        EXPECT_EQ(Keys(c.section), c.keys);
    }
    // The default 0 differs from the expected -16 and the limits leave room for it, so a missing
    // value cannot pass unnoticed.
    EXPECT_EQ(GetProfileLong("InfoPrintProperties", "FontHeight", 0, -100, 100), -16);
    CSafeString face;
    EXPECT_TRUE(GetProfileStringValue(face, "InfoPrintProperties", "FontFace"));
    EXPECT_EQ(face.View(), "Arial");
    CSafeString factor;
    EXPECT_TRUE(GetProfileStringValue(factor, "HistoDiagramPrintProperties", "Font enlargment"));
    // An untouched factor of 1.0, written with its five decimals.
    EXPECT_EQ(factor.View(), "1.00000");
}

// Height and width get different values, -21 and 9, so that exchanging them on the way would show.
// The font's other stored fields are changed from the preset too, except the pitch and family.
TEST_F(PrintPropertiesTest, ASavedSetLoadsBackWithHeightAndWidthApart) {
    CInfoPrintProperties saved;
    ASSERT_TRUE(saved.SetFont(0, -21, 9));
    saved.Fonts[0].lfWeight = 700;
    saved.Fonts[0].lfItalic = 1;
    // Above 127, so the value would come back changed if the byte were taken as signed.
    saved.Fonts[0].lfCharSet = 238;
    SetFaceName(saved.Fonts[0], "Caf\xC3\xA9 Sans"); // a Windows-1252 character
    saved.Colors[0] = 0x80FF0102;                    // above the long range's half
    ASSERT_TRUE(saved.Save());

    CInfoPrintProperties loaded;
    ASSERT_TRUE(loaded.Load());
    LOGFONT font;
    loaded.GetLogFont(0, font);
    EXPECT_EQ(font.lfHeight, -21);
    EXPECT_EQ(font.lfWidth, 9);
    // Compares the whole record, including fields that are not stored; those agree because both
    // sets start from the same preset.
    EXPECT_EQ(font, saved.Fonts[0]);
    EXPECT_EQ(FaceNameOf(font), "Caf\xC3\xA9 Sans");
    EXPECT_EQ(loaded.GetColor(0), 0x80FF0102u);
}

// Writes the text straight into the profile, past the set's own formatting, and then loads it: one
// value above the limits, one below, one that is no number and one that is in range.
TEST_F(PrintPropertiesTest, StoredValuesAreClampedAndUnreadableOnesKeepTheDefault) {
    struct Case {
        const char* stored;
        double loaded;
    };
    for (const Case c :
         {Case{"500", 100}, Case{"0.001", 0.01}, Case{"abc", 1.0}, Case{"2.25", 2.25}}) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(
            WriteProfileStringValue("HistoDiagramPrintProperties", "Font enlargment", c.stored));
        // A new set for each case, so that the default kept for "abc" is the constructor's 1.0 and
        // not the factor loaded in the case before.
        CHistoDiagramPrintProperties set;
        ASSERT_TRUE(set.Load());
        EXPECT_DOUBLE_EQ(set.GetFontScale(0), c.loaded);
    }
    // A face longer than the record holds is cut to 31 bytes.
    ASSERT_TRUE(
        WriteProfileStringValue("InfoPrintProperties", "FontFace", std::string(40, 'F').c_str()));
    CInfoPrintProperties info;
    ASSERT_TRUE(info.Load());
    // Of the 40 characters stored, 31 fit the record.
    EXPECT_EQ(FaceNameOf(info.Fonts[0]), std::string(31, 'F'));
}

TEST_F(PrintPropertiesTest, SlotsOutsideTheTenGiveNeutralValues) {
    CInfoPrintProperties set;
    // Filled with values other than the neutral ones, so that a neutral answer must come from the
    // range check and not from a slot.
    set.FontScales.fill(3.0);
    set.LineScales.fill(3.0);
    set.Colors.fill(0xFF);
    // The nearest slots outside the range on either side.
    for (const std::int32_t slot : {-1, 10}) {
        EXPECT_EQ(set.GetFontScale(slot), 1.0);
        EXPECT_EQ(set.GetLineScale(slot), 1.0);
        EXPECT_EQ(set.GetColor(slot), 0u);
        LOGFONT font;
        // Makes the record differ from an empty one beforehand, which shows that GetLogFont()
        // clears it for a bad slot.
        font.lfHeight = 5;
        set.GetLogFont(slot, font);
        EXPECT_EQ(font, LOGFONT{});
        EXPECT_FALSE(set.SetFont(slot, 1, 1));
    }
}

TEST_F(PrintPropertiesTest, WithoutASectionNothingIsSavedOrLoaded) {
    CInfoPrintProperties set;
    // The preset has named its section already; emptying the name is what turns saving and loading
    // off.
    set.SectionName.Empty();
    EXPECT_FALSE(set.Save());
    EXPECT_FALSE(set.Load());
    auto root =
        platform::RegistryKey::open(m_store, platform::Hive::CurrentUser, ProfileRootKey(), false);
    // Holds when the root key cannot be opened and also when it exists without sections.
    EXPECT_FALSE(root.ok() && !root.value().subKeys().value().empty());
}

TEST_F(PrintPropertiesTest, ALabelWithoutTextFailsTheSaveAsLowMemory) {
    CHistoDiagramPrintProperties set;
    // Puts the failing label in slot 3. The preset's font factor is in slot 0, so the loop has
    // written it before LabelText() throws.
    set.LineScaleLabels[3] = 99999;
    EXPECT_FALSE(set.Save());
    // Compares the full list, so the failure must be reported exactly once.
    EXPECT_EQ(m_app.host.texts(), std::vector<std::string>{"System is low on memory."});
    // What came before the failing slot was written.
    EXPECT_EQ(Keys("HistoDiagramPrintProperties"), std::set<std::string>{"Font enlargment"});
}

// The labels are assigned in another order than the menu's and in scattered slots. The expected
// list therefore shows both rules: colours, fonts, font factors and line factors in turn, and slot
// order within a kind, where 743 in slot 1 precedes 744 in slot 4.
TEST_F(PrintPropertiesTest, TheMenuListsColoursFontsFontFactorsThenLineFactors) {
    CPrintProperties set;
    (void)set.SectionName.Assign("TestPrintProperties");
    set.LineScaleLabels[0] = 742;
    set.FontScaleLabels[4] = 744;
    set.FontScaleLabels[1] = 743;
    set.FontLabels[2] = 730;
    set.ColorLabels[9] = 729;
    // False, because the scripted choice is still 0; the menu itself was shown and recorded.
    EXPECT_FALSE(set.ShowContextMenu(nullptr, 10, 20));
    ASSERT_EQ(m_editors.menus.size(), 1u);
    std::vector<std::int32_t> ids;
    for (const PrintPropertyMenuItem& item : m_editors.menus[0])
        ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{729, 730, 743, 744, 742}));
    EXPECT_EQ(m_editors.menus[0][0].text, "Color");
    EXPECT_EQ(m_editors.menuSet, "TestPrintProperties");
    EXPECT_TRUE(m_editors.opened.empty()) << "nothing chosen, nothing opened";

    // Has a section but no labels, so the call returns before TrackMenu() and the count of menus
    // stays at 1.
    CPrintProperties unused;
    (void)unused.SectionName.Assign("TestPrintProperties");
    EXPECT_FALSE(unused.ShowContextMenu(nullptr, 10, 20));
    EXPECT_EQ(m_editors.menus.size(), 1u) << "a set without used slots shows no menu";
}

TEST_F(PrintPropertiesTest, AChosenSlotIsEditedAndSavedOnlyWhenAccepted) {
    struct Case {
        std::int32_t choice;
        const char* editor;
        const char* key;
    };
    const Case cases[] = {
        {729, "colour", "Color"},
        {730, "font", "FontFace"},
        {741, "font factor", "Font enlargment"},
        {742, "line factor", "Line width enlargment"},
    };
    // Builds the same set for each case and for rereading. Each kind of value uses a different
    // slot, 0 to 3, so an edit that landed in the wrong slot would be noticed.
    const auto makeSet = [] {
        CPrintProperties set;
        (void)set.SectionName.Assign("EditedPrintProperties");
        set.ColorLabels[0] = 729;
        set.FontLabels[1] = 730;
        set.FontScaleLabels[2] = 741;
        set.LineScaleLabels[3] = 742;
        return set;
    };
    // Compares the values alone; section and labels are the same in all sets from makeSet().
    const auto sameValues = [](const CPrintProperties& a, const CPrintProperties& b) {
        return a.Colors == b.Colors && a.Fonts == b.Fonts && a.FontScales == b.FontScales &&
               a.LineScales == b.LineScales;
    };
    // Cancelled first, so that the profile is still empty for them.
    for (const bool accept : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.editor) + (accept ? " accepted" : " cancelled"));
            CPrintProperties set = makeSet();
            // Taken before the menu runs, as the state that a cancelled edit must leave.
            const CPrintProperties before = set;
            m_editors.opened.clear();
            m_editors.choice = c.choice;
            m_editors.accept = accept;
            EXPECT_EQ(set.ShowContextMenu(nullptr, 0, 0), accept);
            EXPECT_EQ(m_editors.opened, std::vector<std::string>{c.editor});
            // With a cancelled edit nothing is saved, so the key is absent; an accepted one writes
            // all used slots, the edited one among them.
            EXPECT_EQ(Keys("EditedPrintProperties").count(c.key), accept ? 1u : 0u);
            EXPECT_EQ(sameValues(set, before), !accept);
            CPrintProperties reread = makeSet();
            ASSERT_TRUE(reread.Load());
            // Each accepted save rewrites all four slots, so edits of the case before do not
            // linger in the profile. Exact comparison works because the edited factor 2.5 survives
            // being written as "2.50000". After a cancelled edit the profile is empty, and the
            // load keeps the starting values.
            EXPECT_TRUE(sameValues(reread, accept ? set : before));
        }
}

// One id stands in three lists, and the choice must go to the font factor although the menu lists
// the colour first.
TEST_F(PrintPropertiesTest, AnIdInSeveralListsOpensTheFontFactorEditorFirst) {
    CPrintProperties set;
    (void)set.SectionName.Assign("SharedIdPrintProperties");
    set.LineScaleLabels[0] = 741;
    set.ColorLabels[0] = 741;
    set.FontScaleLabels[5] = 741;
    m_editors.choice = 741;
    EXPECT_TRUE(set.ShowContextMenu(nullptr, 0, 0));
    EXPECT_EQ(m_editors.opened, std::vector<std::string>{"font factor"});
    // The edit reaches slot 5, where the label is; the line factor with the same label keeps its
    // 1.0.
    EXPECT_EQ(set.FontScales[5], 2.5);
    EXPECT_EQ(set.LineScales[0], 1.0);
}

} // namespace
} // namespace ostra
