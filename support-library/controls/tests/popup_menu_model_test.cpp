// The popup menu's item store on a menu tree that records its calls: caption parsing, command
// identifiers, lookups, removal of sub-trees, radio groups, insertion into sub-menus, errors.
#include <support-library/controls/popup_menu_model.h>
#include <support-library/interface/calivox_errors.h>
#include <support-library/testing/expect_error.h>
#include <support-library/testing/recording_menu_tree.h>

#include <gtest/gtest.h>

namespace calivox {
namespace {

using testing::raisedBy;
using testing::RecordingMenuTree;

// Raised for an index or parent the store does not have. Lookups such as IndexForKey and IDForItem
// answer 0 instead.
constexpr std::int32_t kSubscript = runTimeErrorCode(runtime_error::kSubscript);

struct CaptionCase {
    const char* caption;
    const char* shown;
    const char* shortcut;
    // A sum of bits: 1 for Shift, 2 for Ctrl and 4 for Alt.
    std::int16_t shift;
    // The Windows virtual key code. Letters use their upper-case character, so O is 79, and
    // function keys count on from F1 at 112, so F4 is 115 and F12 is 123.
    std::int16_t key;
    bool header;
    bool barBreak;
    // The letter after the ampersand in upper case, for accented letters too, or empty when
    // nothing follows the mark.
    const char* accessKey;
};

TEST(PopupMenuCaption, CaptionsSplitIntoTextShortcutMarksAndAccessKey) {
    // The tab separates the shortcut, whose outer blanks are trimmed. A leading dash makes a
    // header and is dropped, a trailing bar asks for a bar break, and a doubled bar stands for one
    // bar in the text. The lower-case ctrl gives no shift bit, yet the key after the plus is still
    // found.
    const CaptionCase cases[] = {
        {"Open\tCtrl+O", "Open", "Ctrl+O", 2, 79, false, false, ""},
        {"Save all\tShift+F12", "Save all", "Shift+F12", 1, 123, false, false, ""},
        {"x\tctrl+O", "x", "ctrl+O", 0, 79, false, false, ""}, // names are case-sensitive
        {"Quit\tAlt+F4", "Quit", "Alt+F4", 4, 115, false, false, ""},
        {"Remove\tDel", "Remove", "Del", 0, 46, false, false, ""},
        {"Back\t Page Up ", "Back", "Page Up", 0, 33, false, false, ""},
        {"-Colours", "Colours", "", 0, 0, true, false, ""},
        {"Tools|", "Tools", "", 0, 0, false, true, ""},
        {"a||b", "a|b", "", 0, 0, false, false, ""},
        {"&File", "&File", "", 0, 0, false, false, "F"},
        {"a&", "a&", "", 0, 0, false, false, ""},
        {"&\xC3\xA9t\xC3\xA9", "&\xC3\xA9t\xC3\xA9", "", 0, 0, false, false, "\xC3\x89"},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.caption);
        // A new record for each case keeps marks set by one caption from showing up in the next.
        MenuItemRecord item;
        parseItemCaption(item, c.caption, false);
        // The raw caption keeps the tab, dashes and bars that the shown caption loses.
        EXPECT_EQ(item.RawCaption, c.caption);
        EXPECT_EQ(item.Caption, c.shown);
        EXPECT_EQ(item.ShortcutText, c.shortcut);
        EXPECT_EQ(item.ShortcutShift, c.shift);
        EXPECT_EQ(item.ShortcutKey, c.key);
        EXPECT_EQ(item.Header != 0, c.header);
        EXPECT_EQ(item.MenuBarBreak != 0, c.barBreak);
        EXPECT_EQ(item.AccessKey, c.accessKey);
    }
}

class PopupMenuStore : public ::testing::Test {
protected:
    RecordingMenuTree tree;
    // Holds on to the tree declared above it, so the two must stay in this order.
    PopupMenuModel menu{tree};
    void SetUp() override { menu.setStandardHeight(22); }
};

TEST_F(PopupMenuStore, SeparatorsAndHeadersGetTheirHeightsAndSeparatorEntries) {
    const auto separator = menu.AddItem("-");
    const auto header = menu.AddItem("-Colours");
    const auto plain = menu.AddItem("Red");
    EXPECT_EQ(menu.Caption(separator), "-");
    // A dash alone is a separator and keeps its caption, whereas a dash with text behind it is a
    // header, loses the dash and gets 22 * 3 / 4 = 16.
    EXPECT_EQ(menu.MenuItemHeight(separator), 6);
    EXPECT_EQ(menu.Caption(header), "Colours");
    EXPECT_EQ(menu.MenuItemHeight(header), 22 * 3 / 4);
    EXPECT_EQ(menu.MenuItemHeight(plain), 22);
    const auto& entries = tree.menus.at(menu.rootMenu());
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_NE(entries[0].flags & menu_flag::MF_SEPARATOR, 0U);
    EXPECT_NE(entries[1].flags & menu_flag::MF_SEPARATOR, 0U);
    EXPECT_NE(entries[1].flags & menu_flag::MF_DISABLED, 0U); // a header cannot be chosen
    // Tested for equality, so a plain item must carry no other flag; enabled and unchecked are the
    // absence of bits.
    EXPECT_EQ(entries[2].flags, menu_flag::MF_OWNERDRAW);
    // The answer comes from the tree entry's disabled flag. The item's own enabled word can still
    // be true, as the stream's header record shows.
    EXPECT_FALSE(menu.Enabled(header));
}

TEST_F(PopupMenuStore, IdentifiersCountFrom2049AndTheNextFollowsTheLargestLeft) {
    EXPECT_EQ(menu.IDForItem(menu.AddItem("a")), 2049);
    EXPECT_EQ(menu.IDForItem(menu.AddItem("b")), 2050);
    EXPECT_EQ(menu.IDForItem(menu.AddItem("c")), 2051);
    // The number is an index, and it takes away the item with 2051. The largest identifier left is
    // 2050, so the next item gets 2051 again: an identifier can be reused and does not name one
    // item for good.
    menu.RemoveItem(platform::Variant(3));
    EXPECT_EQ(menu.IDForItem(menu.AddItem("d")), 2051);
    // Positions outside 1 to Count give 0 here and raise nothing.
    EXPECT_EQ(menu.IDForItem(0), 0);
    EXPECT_EQ(menu.IDForItem(5), 0);
    menu.Clear();
    EXPECT_EQ(menu.IDForItem(menu.AddItem("again")), 2049);
}

TEST_F(PopupMenuStore, KeysThatReadAsNumbersAreIndicesAndAbsentKeysGiveZero) {
    menu.AddItem("a", "", 0, 0, -1, false, true, "7");
    menu.AddItem("b", "", 0, 0, -1, false, true, "x");
    menu.AddItem("c", "", 0, 0, -1, false, true, "3");
    EXPECT_EQ(menu.IndexForKey("3"), 3);
    // The first item has the key "7", but text that reads as a number is tried as a position, so
    // that key never finds its item.
    EXPECT_EQ(menu.IndexForKey("7"), 0); // position 7 does not exist
    EXPECT_EQ(menu.IndexForKey("x"), 2);
    EXPECT_EQ(menu.IndexForKey("X"), 0);
    EXPECT_EQ(menu.IndexForKey("absent"), 0);
    EXPECT_EQ(menu.ItemForID(2050), 2);
    EXPECT_EQ(menu.ItemForID(1), 0);
}

TEST_F(PopupMenuStore, RemovingTheOnlyItemEmptiesTheStoreAndItsRoot) {
    menu.AddItem("only");
    const auto root = menu.rootMenu();
    menu.RemoveItem(platform::Variant("1"));
    EXPECT_EQ(menu.Count(), 0);
    // Removing the last item also destroys the root menu. The next AddItem makes a new one, so a
    // root handle kept across the removal is stale.
    EXPECT_EQ(tree.menus.count(root), 0U);
    menu.AddItem("next");
    EXPECT_EQ(menu.Count(), 1);
    EXPECT_NE(menu.rootMenu(), 0);
}

TEST_F(PopupMenuStore, RemovingASubMenuParentRemovesItsSubtreeAndMovesLaterIndices) {
    menu.AddItem("File");                                  // 1
    const auto recent = menu.AddItem("Recent");            // 2
    menu.AddItem("a.kvb", "", 0, recent);                  // 3
    const auto more = menu.AddItem("More", "", 0, recent); // 4
    menu.AddItem("deep", "", 0, more);                     // 5
    const auto tools = menu.AddItem("Tools");              // 6
    menu.AddItem("Options", "", 0, tools);                 // 7
    // The handles have to be read before the removal, because afterwards index 2 belongs to Tools
    // and index 4 to nothing.
    const auto recentMenu = menu.IDForItem(recent);
    const auto moreMenu = menu.IDForItem(more);
    ASSERT_EQ(tree.menuItemCount(recentMenu), 2);
    ASSERT_EQ(menu.createdSubMenus().size(), 3U);

    // Items 2 to 5 go, the nested one included. Tools moves from 6 to 2 and Options from 7 to 3,
    // and the parent index stored in Options has to move with them, from 6 to 2.
    menu.RemoveItem(platform::Variant(recent));

    EXPECT_EQ(menu.Count(), 3);
    EXPECT_EQ(menu.Caption(2), "Tools");
    EXPECT_EQ(menu.Caption(3), "Options");
    EXPECT_EQ(menu.ItemParentIndex(3), 2);
    EXPECT_EQ(tree.menus.count(recentMenu), 0U);
    EXPECT_EQ(tree.menus.count(moreMenu), 0U);
    EXPECT_EQ(menu.createdSubMenus().size(), 1U);
    // The root must list File and Tools alone. For Tools the identifier is its sub-menu's handle,
    // because an entry with a sub-menu is listed under that handle.
    EXPECT_EQ(tree.ids(menu.rootMenu()),
              (std::vector<std::int32_t>{menu.IDForItem(1), menu.IDForItem(2)}));
}

TEST_F(PopupMenuStore, EnabledAndCheckedAreReadFromTheEntry) {
    const auto i = menu.AddItem("Print");
    menu.SetEnabled(i, false);
    EXPECT_FALSE(menu.Enabled(i));
    menu.SetEnabled(i, true);
    EXPECT_TRUE(menu.Enabled(i));
    menu.SetChecked(i, true);
    EXPECT_TRUE(menu.Checked(i));
    // A change behind the store's back is what the next read reports.
    tree.menus.at(menu.rootMenu())[0].flags &= ~menu_flag::MF_CHECKED;
    EXPECT_FALSE(menu.Checked(i));
}

TEST_F(PopupMenuStore, GroupToggleClearsRadioMarksUpToTheNearestSeparatorOrHeader) {
    const auto outside = menu.AddItem("outside");
    menu.AddItem("-");
    const auto a = menu.AddItem("a");
    const auto b = menu.AddItem("b");
    const auto c = menu.AddItem("c");
    menu.AddItem("-Next");
    const auto after = menu.AddItem("after");
    for (const auto i : {outside, a, b, c, after})
        menu.SetRadioCheck(i, true);
    // The item now has a radio mark and a check mark, so the toggle has something to replace.
    menu.SetChecked(b, true);

    // The search runs from b in both directions, stopping at the separator before a and at the
    // header after c. That clears a and c and leaves the marks of the items beyond.
    menu.GroupToggle(b);

    EXPECT_TRUE(menu.RadioCheck(b));
    EXPECT_FALSE(menu.Checked(b)); // a radio mark replaces the check mark
    EXPECT_FALSE(menu.RadioCheck(a));
    EXPECT_FALSE(menu.RadioCheck(c));
    EXPECT_TRUE(menu.RadioCheck(outside));
    EXPECT_TRUE(menu.RadioCheck(after));
    menu.GroupToggle(99); // nothing
    EXPECT_FALSE(menu.RadioCheck(0));
}

TEST_F(PopupMenuStore, InsertBeforeASubMenuItemLandsInThatSubMenu) {
    const auto parent = menu.AddItem("Recent");
    const auto first = menu.AddItem("one", "", 0, parent);
    menu.AddItem("two", "", 0, parent);
    const auto inserted = menu.InsertItem("zero", platform::Variant(first));
    // The new item is appended to the store as number 4 although it is shown first. Existing
    // indices therefore stay valid, and the order on screen has to be read from the tree.
    ASSERT_EQ(inserted, 4);
    EXPECT_EQ(menu.ItemParentIndex(inserted), parent);
    EXPECT_EQ(menu.hMenu(inserted), menu.IDForItem(parent));
    EXPECT_EQ(tree.ids(menu.IDForItem(parent)).front(), menu.IDForItem(inserted));
    // An unknown position gives 0 and adds nothing.
    EXPECT_EQ(menu.InsertItem("none", platform::Variant("missing")), 0);
    EXPECT_EQ(menu.Count(), 4);
}

TEST_F(PopupMenuStore, ReplacingAnItemKeepsItsPlaceAndSubMenu) {
    menu.AddItem("a");
    const auto parent = menu.AddItem("Recent");
    menu.AddItem("child", "", 0, parent);
    menu.AddItem("z");
    const auto sub = menu.IDForItem(parent);
    PopupMenuModel::Replacement change;
    // Just the caption is set, and the item keeps its place in the root and its sub-menu.
    change.caption = "Recent files\tCtrl+R";
    menu.ReplaceItem(platform::Variant(parent), change);
    EXPECT_EQ(menu.Caption(parent), "Recent files");
    EXPECT_EQ(menu.item(parent).ShortcutKey, 'R');
    EXPECT_EQ(tree.ids(menu.rootMenu())[1], sub);
    EXPECT_EQ(tree.entryByCommand(menu.rootMenu(), sub)->subMenu, sub);
}

TEST_F(PopupMenuStore, BadIndicesFailWith9AndChangeNothing) {
    menu.AddItem("a");
    // The parent is checked before the item is added, so the count stays at 1.
    EXPECT_EQ(raisedBy([&] { menu.AddItem("child", "", 0, 99); }).code, kSubscript);
    EXPECT_EQ(menu.Count(), 1);
    EXPECT_EQ(raisedBy([&] { (void)menu.Caption(0); }).code, kSubscript);
    EXPECT_EQ(raisedBy([&] { menu.SetItemData(2, 1); }).code, kSubscript);
    EXPECT_EQ(raisedBy([&] { (void)menu.RadioCheck(2); }).code, kSubscript);
}

TEST_F(PopupMenuStore, ClashingSubMenuHandlesAreRetriedAndAllClashingLeavesNoEntry) {
    const auto parent = menu.AddItem("p"); // 2049
    menu.AddItem("q");                     // 2050
    // An entry with a sub-menu is found by the sub-menu's handle, so a handle equal to a command
    // identifier would make two items answer to one number. 2049 and 2050 are taken by p and q,
    // and 77 is the first that can be kept.
    tree.handlesToGive = {2049, 2050, 77};
    menu.AddItem("child", "", 0, parent);
    EXPECT_EQ(menu.IDForItem(parent), 77);
    EXPECT_EQ(tree.menus.count(2049), 0U); // the clashing ones were destroyed
    EXPECT_EQ(tree.menus.count(2050), 0U);

    const auto other = menu.AddItem("r");
    // One first attempt plus the retries, all clashing, use up every try. The child is then stored
    // with its parent index but without a menu, and the parent keeps its command identifier.
    tree.handlesToGive.assign(PopupMenuModel::kSubMenuRetries + 1, 2049);
    const auto orphan = menu.AddItem("orphan", "", 0, other);
    EXPECT_EQ(menu.hMenu(orphan), 0);
    EXPECT_EQ(menu.ItemParentIndex(orphan), other);
    EXPECT_EQ(menu.IDForItem(other), menu.item(other).CommandId);
    // One call for the root, three until 77 was accepted and 101 that all clashed.
    EXPECT_EQ(tree.count("CreatePopupMenu"), 1 + 3 + 101);
}

TEST_F(PopupMenuStore, ClearingSubMenusOfAnItemKeepsTheItemAndItsEmptyMenu) {
    const auto parent = menu.AddItem("Recent");
    menu.AddItem("one", "", 0, parent);
    menu.AddItem("two", "", 0, parent);
    menu.AddItem("after");
    const auto sub = menu.IDForItem(parent);
    // The result is the index of the item, or 0 when the key finds none. The two children go, and
    // the handle read before stays in use with no entries.
    EXPECT_EQ(menu.ClearSubMenusOfItem(platform::Variant("1")), 1);
    EXPECT_EQ(menu.Count(), 2);
    EXPECT_EQ(tree.menuItemCount(sub), 0);
    EXPECT_EQ(menu.ClearSubMenusOfItem(platform::Variant("nothing")), 0);
}

TEST_F(PopupMenuStore, ClearDestroysEveryMenuItMade) {
    const auto parent = menu.AddItem("Recent");
    menu.AddItem("one", "", 0, parent);
    menu.Clear();
    EXPECT_TRUE(tree.menus.empty());
    EXPECT_EQ(menu.Count(), 0);
    // NextId holds the last number given out, so 2048 means that the next item gets 2049.
    EXPECT_EQ(menu.NextId(), 2048);
}

} // namespace
} // namespace calivox
