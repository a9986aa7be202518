// Form 101 as a dialog description.
#include <pinhole/program/shell/ui/form_101.h>

#include <array>
#include <string>

namespace irisett {

namespace {

using platform::DialogItem;
using platform::WS_CHILD;
using platform::WS_TABSTOP;
using platform::WS_VISIBLE;

constexpr std::uint32_t kShown = WS_CHILD | WS_VISIBLE;
// A hidden control is created with its id all the same, so code can find it and show it later.
constexpr std::uint32_t kHidden = WS_CHILD;
// The right-hand column beside the plot pane.
constexpr int kLeft = 420;
// The column runs from 420 to 668 and leaves a margin of 4 to the form's width of 672.
constexpr int kWidth = 248;

// A style that is passed replaces the default and isn't added to it, so it has to bring WS_CHILD
// itself, and WS_VISIBLE if the control is to show.
DialogItem Item(const char* windowClass, const char* title, int id, int x, int y, int cx, int cy,
                std::uint32_t style = kShown) {
    DialogItem item;
    item.windowClass = windowClass;
    item.title = title;
    item.id = id;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.style = style;
    return item;
}

DialogItem Group(const char* title, int id, int y, int cy) {
    return Item("CXCaptionBox", title, id, kLeft, y, kWidth, cy);
}

// Labels share the id 0, so none of them can be looked up by id. A text that must change at run
// time needs an Item with its own id.
DialogItem Label(const char* title, int x, int y, int cx) {
    return Item(platform::kStaticClass, title, 0, x, y, cx, 9);
}

// These fields have no tab stop, so the Tab key passes them by.
DialogItem Edit(int id, int x, int y, int cx) {
    return Item("CXValueEdit", "", id, x, y, cx, 11);
}

// The type is one of the BS_ styles, added to a visible control with a tab stop. A hidden button
// has to be made with Item instead.
DialogItem Button(const char* title, int id, int x, int y, int cx, std::uint32_t type) {
    return Item(platform::kButtonClass, title, id, x, y, cx, 13, kShown | WS_TABSTOP | type);
}

// The positions are in dialog units from the form's corner, not from the group around a control.
// The groups are stacked with gaps of 2: the first ends at 4 + 30 = 34 and the next begins at 36.
// Making one taller means moving everything below it by hand, and the last one already ends at 392
// + 48 = 440, the form's full height.
platform::DialogTemplate Build() {
    using namespace form101;
    platform::DialogTemplate form;
    // DS_SETFONT says that the template names a font. None is set here, so the one that
    // DialogTemplate starts with applies.
    form.style = WS_CHILD | platform::DS_SETFONT;
    form.cx = 672;
    form.cy = 440;
    std::vector<DialogItem>& items = form.items;
    // Ends at 414, six units before the right-hand column.
    items.push_back(Item("CXCurvePlot", "", kPlotPane, 4, 4, 410, 436));

    items.push_back(Group("Active Beam Path", kActivePath, 4, 30));
    items.push_back(Edit(kCaptionLine, kLeft + 4, 19, kWidth - 8));

    items.push_back(Group("Available Beam Paths", kAvailablePaths, 36, 74));
    items.push_back(
        Item("CXCheckList", "", kBeamPaths, kLeft + 4, 51, kWidth - 8, 40, kShown | WS_TABSTOP));
    items.push_back(Button("S T A R T", kStartStop, kLeft + 4, 94, 80, platform::BS_DEFPUSHBUTTON));
    items.push_back(Button("Select All", kSelectAll, kLeft + 90, 94, 50, platform::BS_PUSHBUTTON));
    items.push_back(
        Button("Unselect All", kUnselectAll, kLeft + 144, 94, 50, platform::BS_PUSHBUTTON));
    // Made with Item because Button would force it to be visible. Its place at the end of the row
    // stays reserved: 198 + 46 = 244, the same inset of 4 as on the left.
    items.push_back(Item(platform::kButtonClass, "Remove Sel.", kRemoveSelected, kLeft + 198, 94,
                         46, 13, kHidden));

    // The channel grid: rows 1 to 4 under the column labels.
    items.push_back(Group("Active Detection Channels", kChannelGrid, 112, 74));
    // The three arrays go together by index, from 0 for "C" to 7 for "Key". Each width has to end
    // before the next column starts: HT covers 22 to 86, and NT1 begins at 88.
    constexpr std::array<int, 8> kColumnX{kLeft + 3,   kLeft + 10,  kLeft + 22,  kLeft + 88,
                                          kLeft + 120, kLeft + 152, kLeft + 184, kLeft + 224};
    constexpr std::array<int, 8> kColumnWidth{6, 11, 64, 30, 30, 30, 38, 20};
    constexpr std::array<const char*, 8> kColumns{"C",   "On",  "HT", "NT1",
                                                  "NT2", "NT3", "EF", "Key"};
    for (std::size_t c = 0; c < kColumns.size(); ++c)
        items.push_back(Label(kColumns[c], kColumnX[c], 127, kColumnWidth[c]));
    constexpr std::array<const char*, 4> kRows{"1", "2", "3", "4"};
    for (int row = 0; row < 4; ++row) {
        // Rows are 12 units apart for fields 11 high. The last one starts at 174 and ends at 185,
        // just inside the group, which ends at 186.
        const int y = 138 + 12 * row;
        // One unit lower than the fields, which centres a label 9 high beside a field 11 high.
        items.push_back(Label(kRows[static_cast<std::size_t>(row)], kColumnX[0], y + 1, 8));
        items.push_back(Item("CXStatCtrl", "", kOnFirst + row, kColumnX[1], y + 1, 12, 9));
        // The order has to match the columns from "HT" to "EF", since entry t goes into column t +
        // 2. Each id is the first of four in a row, one for each channel: NT1 in the third row is
        // 1042 + 2 = 1044. New ids mustn't fall into these runs.
        const std::array<int, 5> firsts{kHtFirst, kNt1First, kNt2First, kNt3First, kEfFirst};
        for (std::size_t t = 0; t < firsts.size(); ++t)
            items.push_back(Edit(firsts[t] + row, kColumnX[t + 2], y, kColumnWidth[t + 2]));
        items.push_back(Edit(kKeyFirst + row, kColumnX[7], y, kColumnWidth[7]));
    }

    // What the engine has set, and what the lasers do when the program ends.
    items.push_back(Group("Current Settings", kCurrentSettings, 188, 66));
    items.push_back(Label("Laser", kLeft + 4, 205, 22));
    items.push_back(Edit(kSettingLaser, kLeft + 28, 204, 78));
    items.push_back(Item("CXStatCtrl", "", kLaserState, kLeft + 110, 205, 12, 9));
    items.push_back(Label("EF", kLeft + 130, 205, 18));
    items.push_back(Edit(kSettingEf, kLeft + 150, 204, 92));
    items.push_back(Label("HT", kLeft + 4, 219, 22));
    items.push_back(Edit(kSettingHt, kLeft + 28, 218, 92));
    items.push_back(Label("NT1", kLeft + 130, 219, 18));
    items.push_back(Edit(kSettingNt1, kLeft + 150, 218, 92));
    items.push_back(Label("NT2", kLeft + 4, 233, 22));
    items.push_back(Edit(kSettingNt2, kLeft + 28, 232, 92));
    items.push_back(Label("NT3", kLeft + 130, 233, 18));
    items.push_back(Edit(kSettingNt3, kLeft + 150, 232, 92));
    items.push_back(Label("On Exit", kLeft + 4, 243, 30));
    // WS_GROUP starts the radio group here, and "Standby" joins it by following without that
    // style. The two have to stay next to each other in this order for one to switch the other
    // off. Neither is checked by the template.
    DialogItem off = Item(platform::kButtonClass, "Off", kExitOff, kLeft + 40, 242, 40, 10,
                          kShown | WS_TABSTOP | platform::WS_GROUP | platform::BS_AUTORADIOBUTTON);
    items.push_back(off);
    items.push_back(Item(platform::kButtonClass, "Standby", kExitStandby, kLeft + 84, 242, 50, 10,
                         kShown | WS_TABSTOP | platform::BS_AUTORADIOBUTTON));
    // Hidden, but with an id of its own, unlike the labels made by Label.
    items.push_back(Item(platform::kStaticClass, "Gain", kGain, kLeft + 150, 243, 40, 9, kHidden));

    items.push_back(Group("Adjustment History", kHistoryGroup, 256, 80));
    items.push_back(Label("Key", kLeft + 6, 271, 20));
    items.push_back(Label("Date", kLeft + 32, 271, 40));
    items.push_back(Label("X", kLeft + 88, 271, 14));
    items.push_back(Label("Y", kLeft + 106, 271, 14));
    items.push_back(
        Item("CXColorList", "", kHistoryList, kLeft + 4, 281, kWidth - 8, 38, kShown | WS_TABSTOP));
    items.push_back(
        Button("Only Newest Entries", kOnlyNewest, kLeft + 4, 321, 90, platform::BS_PUSHBUTTON));

    items.push_back(Group("Protocol", kProtocolGroup, 338, 52));
    // This list and the error list have no tab stop, unlike the history list above.
    items.push_back(Item("CXColorList", "", kProtocolList, kLeft + 4, 353, kWidth - 8, 34));
    items.push_back(Group("Errors", kErrorGroup, 392, 48));
    items.push_back(Item("CXColorList", "", kErrorList, kLeft + 4, 407, kWidth - 8, 30));
    return form;
}

} // namespace

// The form is built and registered once, on the first call, and the reference stays valid until
// the program ends. Code that looks the form up by kMainFormId has to come after such a call. The
// initialiser registers its local copy, because form itself isn't ready until the lambda has
// returned.
const platform::DialogTemplate& MainFormTemplate() {
    static const platform::DialogTemplate form = [] {
        platform::DialogTemplate built = Build();
        platform::registerDialogTemplate(kMainFormId, built);
        return built;
    }();
    return form;
}

} // namespace irisett
