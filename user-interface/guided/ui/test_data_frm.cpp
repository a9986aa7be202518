// The recording-parameter viewer's window.
#include <user-interface/guided/ui/test_data_frm.h>

#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/arial_font.h>
#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/ole_color.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/twips.h>

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>

namespace kyr710 {
namespace {

// Shows recording parameters in disabled boxes, grouped by constant tables, with a selector in
// each group below the recording that picks the entry on display. The constructor turns the tables
// and FieldsOf into controls, filed by name in m_boxes and by enumerator in m_selectors.
// Activating or clicking the window runs Refresh, and picking an entry runs the model's Choose;
// both end in Render, which asks the model for each box's value by that same name. While
// m_rendering is above zero, list changes do not count as choices.
constexpr int kTestDataFrmWidth = 11715;
constexpr int kTestDataFrmHeight = 13350;
constexpr int kRow = 240;
constexpr int kCaptionWidth = 1320;
constexpr int kColumnGap = 60;

// Where each selector stands and the count box beside it.
struct SelectorPlace {
    ViewerSelector selector;
    const char* name;
    const char* countBox;
    ViewerGroup group;
};
// Needs an entry for each selector, because Render goes through all slots of m_selectors and uses
// the list in each. The group ties a selector to its place in kGroupPlaces.
constexpr SelectorPlace kSelectorPlaces[] = {
    {ViewerSelector::Tracks, "CbTracks", "EdTracks", ViewerGroup::Track},
    {ViewerSelector::Lasers, "LLaser", "EdLaserChannels", ViewerGroup::Laser},
    {ViewerSelector::Markers, "LMarkers", "EdMarkers", ViewerGroup::Marker},
    {ViewerSelector::Timers, "LTimers", "EdTimers", ViewerGroup::Timer},
    {ViewerSelector::Detection, "CbDChannels", "EdDChannels", ViewerGroup::Detection},
    {ViewerSelector::Illumination, "LLight", "EdLChannels", ViewerGroup::Illumination},
    {ViewerSelector::Splitters, "CbSplitter", "EdNSplitter", ViewerGroup::Splitter},
    {ViewerSelector::DataChannels, "CbDataCh", "EdDataCh", ViewerGroup::DataChannel},
};

// The groups below the recording: column left, first row, the selector above the fields.
struct GroupPlace {
    ViewerGroup group;
    int left;
    int top;
};
// 11715 / 3 = 3905, so the columns start at 60, 3905 and 7810.
constexpr int kThird = kTestDataFrmWidth / 3;
constexpr int kMiddleTop = 3300;
constexpr int kLowerTop = 8520;
// Each group named in kSelectorPlaces must have its place here, since the constructor uses the
// place it finds directly.
constexpr GroupPlace kGroupPlaces[] = {
    {ViewerGroup::Track, 60, kMiddleTop},
    {ViewerGroup::Laser, kThird, kMiddleTop},
    {ViewerGroup::Timer, 2 * kThird, kMiddleTop},
    {ViewerGroup::Marker, 2 * kThird, kMiddleTop + 2700},
    {ViewerGroup::Detection, 60, kLowerTop},
    {ViewerGroup::Illumination, kThird, kLowerTop},
    {ViewerGroup::Splitter, 2 * kThird, kLowerTop},
    {ViewerGroup::DataChannel, 2 * kThird, kLowerTop + 1500},
};

QFont SmallFont() {
    return Arial(7, false);
}

} // namespace

TestDataFrm::TestDataFrm(ShellForms& forms) : m_forms(forms), m_model(forms.Functions().State()) {
    setObjectName("TestDataFrm");
    setCaption("TestDataForm");
    setFont(SmallFont());
    setTwipsSize(kTestDataFrmWidth, kTestDataFrmHeight);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);

    // Four columns of (11715 - 1500) / 4 = 2553 twips end at 60 + 4 * 2553 = 10272. That leaves
    // the right edge free for the Close button, which starts at 10335.
    BuildGroup(ViewerGroup::Recording, 60, 120, 4, (kTestDataFrmWidth - 1500) / 4);
    for (const int top : {kMiddleTop - 120, kLowerTop - 120}) {
        auto* rule = new QFrame(this);
        rule->setFrameShape(QFrame::HLine);
        platform::placeTwips(*rule, 60, top, kTestDataFrmWidth - 120, 30);
    }
    for (const SelectorPlace& place : kSelectorPlaces) {
        const GroupPlace* group = nullptr;
        for (const GroupPlace& candidate : kGroupPlaces)
            if (candidate.group == place.group)
                group = &candidate;
        BuildSelector(place.selector, place.name, place.countBox, group->left, group->top);
        // The fields start 240 + 60 = 300 twips below the group's top, clear of the selector's
        // row.
        BuildGroup(place.group, group->left, group->top + kRow + 60, 1, kThird - 120);
    }
    ShColorRef = new platform::Label(this);
    ShColorRef->setObjectName("ShColorRef");
    // 240 twips are 16 pixels at 96 dpi, so a radius of 7 makes the square swatch nearly round. It
    // shows a colour and no text, so Render sets it apart from the boxes.
    ShColorRef->setStyleSheet("border-radius: 7px;");
    platform::placeTwips(*ShColorRef, kTestDataFrmWidth - 420, kLowerTop + 1500 + 3 * kRow, 240,
                         240);
    // Built by hand because it is two rows high and does not fit BuildGroup's grid. Filing it in
    // m_boxes is what makes Render fill it like the others.
    auto* formula = new platform::TextBox(this);
    formula->setObjectName("EdDCExpression");
    formula->setEnabled(false);
    platform::placeTwips(*formula, 2 * kThird, kLowerTop + 1500 + 7 * kRow, kThird - 120, 2 * kRow);
    m_boxes["EdDCExpression"] = formula;

    CmdClose = new platform::PackButton(this);
    CmdClose->setObjectName("CmdClose");
    CmdClose->setCaption("Close");
    platform::placeTwips(*CmdClose, kTestDataFrmWidth - 1380, 120, 1260, 360);
    // The position is saved before unloading, as onUnload only clears the open flag.
    connect(CmdClose, &platform::PackButton::clicked, this, [this] {
        hide();
        SaveFormPosition(*this, m_forms.Functions().State());
        (void)unload();
    });
}

void TestDataFrm::BuildGroup(ViewerGroup group, int left, int top, int columns, int columnWidth) {
    const auto fields = FieldsOf(group);
    // Rounds up, and the grid is filled column by column. Ten fields in four columns give (10 + 3)
    // / 4 = 3 rows, and field 7 lands in column 7 / 3 = 2, row 7 % 3 = 1. With no fields rows is
    // 0, but the loop that divides by it does not run.
    const std::size_t rows =
        (fields.size() + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const ViewerField& field = fields[i];
        const int x = left + static_cast<int>(i / rows) * columnWidth;
        const int y = top + static_cast<int>(i % rows) * kRow;
        auto* caption = new platform::Label(this, field.caption);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setFont(SmallFont());
        platform::placeTwips(*caption, x, y, kCaptionWidth, kRow - 15);
        QWidget* box = nullptr;
        if (field.format == FieldFormat::Check)
            box = new platform::CheckBox(this);
        else
            box = new platform::TextBox(this);
        box->setObjectName(field.control);
        box->setEnabled(false);
        box->setFont(SmallFont());
        // The box takes what the caption and two gaps leave: 2553 - 1320 - 120 = 1113 twips in the
        // recording group, 3785 - 1440 = 2345 in the others.
        platform::placeTwips(*box, x + kCaptionWidth + kColumnGap, y,
                             columnWidth - kCaptionWidth - 2 * kColumnGap, kRow - 15);
        // The name is the key under which Render asks the model for the value, so it must be
        // unique: a second box of the same name would replace the first here, and the first would
        // no longer be updated.
        m_boxes[field.control] = box;
    }
}

void TestDataFrm::BuildSelector(ViewerSelector selector, const char* name, const char* countBox,
                                int left, int top) {
    auto* list = new platform::ComboBox(this);
    list->setObjectName(name);
    list->setFont(SmallFont());
    platform::setBackColor(*list, platform::oleFromColor(palette().color(QPalette::Highlight)));
    platform::placeTwips(*list, left + kCaptionWidth + kColumnGap, top, 1800, kRow);
    // The enumerator's number is the slot, and Render casts the slot back to the selector.
    m_selectors[static_cast<std::size_t>(selector)] = list;
    auto* count = new platform::TextBox(this);
    count->setObjectName(countBox);
    count->setEnabled(false);
    count->setFont(SmallFont());
    platform::placeTwips(*count, left + kCaptionWidth + 1920, top, 480, kRow);
    m_boxes[countBox] = count;
    connect(list, &platform::ComboBox::listIndexChanged, this, [this, selector](int entry) {
        // Render refills the lists and sets their index, which emits this signal too. Without the
        // test that would be taken for a choice and start another Render from inside the first.
        if (m_rendering != 0)
            return;
        (void)m_forms.Guarded([&] { m_model.Choose(selector, entry); });
        // Runs whether or not the choice succeeded, so the lists return to what the model holds.
        Render();
    });
}

// Gives null for an unknown name, so callers have to test the result.
QWidget* TestDataFrm::Box(const std::string& control) const {
    const auto it = m_boxes.find(control);
    return it == m_boxes.end() ? nullptr : it->second;
}

void TestDataFrm::onLoad() {
    SetFormIcon(*this);
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    RestoreFormPosition(*this, m_forms.Functions().State());
    m_forms.Functions().State().open.testDataFrm = true;
}

void TestDataFrm::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    m_forms.Functions().State().open.testDataFrm = false;
}

// The same event reports gaining and losing activation, and isActiveWindow tells which. Gaining it
// reads the values again; losing it saves the position, except when minimized or maximized, where
// the geometry is not the window's normal place.
void TestDataFrm::changeEvent(QEvent* event) {
    platform::Form::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        Refresh();
    else if (!isMinimized() && !isMaximized())
        SaveFormPosition(*this, m_forms.Functions().State());
}

// Lets the user update the values by clicking the window while it is already active and no
// activation event would come.
void TestDataFrm::mousePressEvent(QMouseEvent* event) {
    platform::Form::mousePressEvent(event);
    Refresh();
}

void TestDataFrm::Refresh() {
    (void)m_forms.Guarded([&] { m_model.Refresh(); });
    // Shows the model's state even if the guarded refresh failed.
    Render();
}

void TestDataFrm::Render() {
    // A counter and not a flag, so that a nested call would not lift the block before the outer
    // one is finished.
    ++m_rendering;
    // Only what changed is set again: an unchanged box or list keeps its text and layout.
    for (const auto& [control, box] : m_boxes) {
        const QString value = QString::fromStdString(m_model.Value(control));
        // The model supplies all values as text; a check box is ticked for exactly "True" and
        // cleared for anything else, the empty text included.
        if (auto* check = qobject_cast<platform::CheckBox*>(box)) {
            if (check->isChecked() != (value == "True"))
                check->setChecked(value == "True");
        } else if (auto* text = qobject_cast<platform::TextBox*>(box);
                   text && text->text() != value) {
            text->setText(value);
        }
    }
    for (std::size_t i = 0; i < m_selectors.size(); ++i) {
        const SelectorView& view = m_model.Selector(static_cast<ViewerSelector>(i));
        platform::ComboBox& list = *m_selectors[i];
        // The counts are compared first, so that the loop can use k for both lists without running
        // past the entries; it stops at the first difference.
        bool same = list.listCount() == static_cast<int>(view.entries.size());
        for (int k = 0; same && k < list.listCount(); ++k)
            same = list.list(k).toStdString() == view.entries[static_cast<std::size_t>(k)];
        if (!same) {
            // Clearing also loses the list's chosen entry, which is why the index is set after the
            // refill and not before.
            list.clearList();
            for (const std::string& entry : view.entries)
                list.addListItem(QString::fromStdString(entry));
        }
        // A negative choice means that nothing is chosen, and the list's index is then left as it
        // is.
        if (view.chosen >= 0 && list.listIndex() != view.chosen)
            (void)list.setListIndex(view.chosen);
    }
    platform::setBackColor(*ShColorRef, m_model.Swatch());
    --m_rendering;
}

} // namespace kyr710
