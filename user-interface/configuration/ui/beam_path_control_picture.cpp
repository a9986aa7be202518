// "Configuration Control" below its track list: the beam-path diagram with its pop-up menus, and
// the ratio frame, drawn from the drawing model and handing it their clicks.
#include <user-interface/configuration/ui/beam_path_control.h>

#include <user-interface/scan/ui/form_controls.h>
#include <user-interface/scan/ui/form_refresh.h>

#include <platform/ui/twips.h>

#include <algorithm>

#include <QCursor>
#include <QEvent>
#include <QFocusEvent>
#include <QMenu>

namespace kyr710 {
namespace {

using platform::placeTwips;
using namespace ratio_geometry;

// These widths and the offset are in twips, like the list places. kTextBelow sets a label 30 twips
// lower than the top of the list in its row.
constexpr int kRatioLabelWidth = 720;
constexpr int kRatioNameWidth = 500;
constexpr int kTextBelow = 30;

// The parent widget owns the list, so nothing here deletes it. Both columns and both rows share
// one size, and the given name becomes the object name.
platform::ComboBox* NewList(QWidget* parent, const char* name, int left, int top) {
    auto* list = new platform::ComboBox(parent);
    list->setObjectName(name);
    placeTwips(*list, left, top, kListWidth, kListHeight);
    return list;
}

// A menu item shows its caption as it stands: an ampersand is no mnemonic.
QString MenuText(const std::string& caption) {
    // Qt draws a doubled ampersand as a single one and underlines nothing: "A & B" goes in as "A
    // && B" and shows as "A & B".
    return QString::fromStdString(caption).replace('&', "&&");
}

} // namespace

// ---- the ratio frame ------------------------------------------------------------------------

void BeamPathControl::BuildRatioFrame() {
    // Both lists of the first channel come first, then both of the second, so list i belongs to
    // channel i / 2 and an odd i is a "Source 2". For row 1 the loop fills entries 2 and 3.
    // RatioLists returns this same order.
    const char* names[kRatioListCount] = {"CbRatioSrc1_A", "CbRatioSrc2_A", "CbRatioSrc1_B",
                                          "CbRatioSrc2_B"};
    platform::ComboBox* lists[kRatioListCount] = {};
    for (int row = 0; row < kRatioChannelCount; ++row) {
        const int top = kRowTop[row];
        (void)NewLabel(RatioFrame, "Source 1", kSource1Label, top + kTextBelow, kRatioLabelWidth);
        lists[2 * row] = NewList(RatioFrame, names[2 * row], kSource1List, top);
        (void)NewLabel(RatioFrame, "Source 2", kSource2Label, top + kTextBelow, kRatioLabelWidth);
        lists[2 * row + 1] = NewList(RatioFrame, names[2 * row + 1], kSource2List, top);
        // The circle starts kCircleAbove over the row's top, so adding half its size gives the
        // height of its centre. The line runs level at that height, from 60 twips right of the
        // second list to the circle's left edge.
        const int centre = top - kCircleAbove + kCircleSize / 2;
        auto* line = new platform::Line(RatioFrame);
        line->setObjectName(row == 0 ? "Line1" : "Line4");
        line->setBorderColor(kEmissionYellow);
        line->setBorderWidth(3);
        line->setTwipsPoints(kSource2List + kListWidth + 60, centre, kCircleLeft, centre);
        auto* circle = new platform::Shape(RatioFrame);
        circle->setObjectName(row == 0 ? "PRatio1" : "PRatio2");
        circle->setKind(platform::Shape::Kind::Circle);
        circle->setFillStyle(platform::Shape::FillStyle::Solid);
        circle->setFillColor(kDetectorGrey);
        placeTwips(*circle, kCircleLeft, top - kCircleAbove, kCircleSize, kCircleSize);
        // This label covers the same square as the circle and takes its clicks. It is created
        // after the circle, so Qt stacks it above. It starts disabled until RenderRatioFrame sets
        // it from the model.
        auto* area = new platform::Label(RatioFrame);
        area->setObjectName(row == 0 ? "PicRatio1" : "PicRatio2");
        area->setEnabled(false);
        placeTwips(*area, kCircleLeft, top - kCircleAbove, kCircleSize, kCircleSize);
        (void)NewLabel(RatioFrame, row == 0 ? "R1" : "R2", kNameLeft, top + kTextBelow,
                       kRatioNameWidth);
        (row == 0 ? PRatio1 : PRatio2) = circle;
        (row == 0 ? PicRatio1 : PicRatio2) = area;
    }
    CbRatioSrc1_A = lists[0];
    CbRatioSrc2_A = lists[1];
    CbRatioSrc1_B = lists[2];
    CbRatioSrc2_B = lists[3];
    // The filter sends the lists' focus events through eventFilter, which needs them to notice
    // that a list was left.
    for (platform::ComboBox* list : lists)
        list->installEventFilter(this);
}

// The order is a contract: WireRatioFrame casts a position in this array to RatioList, and
// RenderRatioFrame uses the same position to index the model's Lists(). Swapping two entries would
// store and show the sources under the wrong list.
std::array<platform::ComboBox*, kRatioListCount> BeamPathControl::RatioLists() const {
    return {CbRatioSrc1_A, CbRatioSrc2_A, CbRatioSrc1_B, CbRatioSrc2_B};
}

void BeamPathControl::WireRatioFrame() {
    const auto lists = RatioLists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        platform::ComboBox* list = lists[i];
        // Only a person's choice: the lists' selections from code store nothing.
        connect(list, &QComboBox::activated, this, [this, list, i](int index) {
            // eventFilter tests the same member, so neither a choice nor a loss of focus reaches
            // the model while it is nonzero.
            if (m_rendering != 0)
                return;
            // The model gets the entry's text, not its row. The text is copied before Act runs, so
            // the choice does not depend on what the list holds by then.
            const std::string text = list->itemText(index).toStdString();
            Act([&] { m_picture->Ratio().ChooseSource(static_cast<RatioList>(i), text); });
        });
    }
    // Origin() is evaluated inside the handler, at the click, so a window moved since the wiring
    // still passes its current place.
    const platform::Label* areas[kRatioChannelCount] = {PicRatio1, PicRatio2};
    for (int index = 0; index < kRatioChannelCount; ++index)
        connect(areas[index], &platform::Label::clicked, this,
                [this, index] { Act([&] { m_picture->Ratio().ClickColor(index, Origin()); }); });
}

bool BeamPathControl::eventFilter(QObject* watched, QEvent* event) {
    // A list that loses the focus shows the stored source again; not for its own drop-down.
    if (event->type() == QEvent::FocusOut && m_rendering == 0 &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // The cast above relies on the event type having been tested first. Here the watched
        // object is compared with the four ratio lists, and any other object goes straight to the
        // base class. The base class also gets the event after LeaveList, and its result decides
        // whether the event goes on to the list.
        const auto lists = RatioLists();
        if (std::find(lists.begin(), lists.end(), watched) != lists.end())
            Act([&] { m_picture->Ratio().LeaveList(); });
    }
    return platform::Form::eventFilter(watched, event);
}

void BeamPathControl::RenderRatioFrame() {
    const RatioChannelsModel& ratio = m_picture->Ratio();
    const auto lists = RatioLists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        platform::ComboBox& list = *lists[i];
        const RatioSourceList& shown = ratio.Lists()[i];
        // The rows are compared first, and the list is refilled only when the count or some text
        // differs; the loop stops at the first difference. A list with unchanged entries keeps its
        // rows and just gets its selection and enabled state.
        bool same = list.listCount() == static_cast<int>(shown.entries.size());
        for (int n = 0; same && n < list.listCount(); ++n)
            same = list.list(n).toStdString() == shown.entries[static_cast<std::size_t>(n)];
        if (!same) {
            list.clearList();
            for (const std::string& entry : shown.entries)
                list.addListItem(QString::fromStdString(entry));
        }
        (void)list.setListIndex(shown.selected);
        list.setEnabled(shown.enabled);
    }
    platform::Shape* circles[kRatioChannelCount] = {PRatio1, PRatio2};
    platform::Label* areas[kRatioChannelCount] = {PicRatio1, PicRatio2};
    for (int index = 0; index < kRatioChannelCount; ++index) {
        const RatioCircle& circle = ratio.Circles()[static_cast<std::size_t>(index)];
        circles[index]->setFillColor(circle.fill);
        areas[index]->setEnabled(circle.enabled);
    }
}

// ---- the diagram ----------------------------------------------------------------------------

void BeamPathControl::RenderDiagram() {
    const int index = m_model.Layout().diagramIndex;
    platform::PackFrame& frame = *BeamFrame[index];
    const BeamPathDiagram& diagram = m_picture->Diagram();
    // Frame() is null until the first Build, so the first call builds. Later a new generation or
    // another frame forces a rebuild: if diagramIndex goes from 0 to 1 with the generation
    // unchanged, the widgets must still be made on the other frame. Otherwise the existing widgets
    // are just redrawn.
    if (m_picture->DiagramGeneration() != m_diagramGeneration || m_diagramView.Frame() != &frame) {
        m_diagramGeneration = m_picture->DiagramGeneration();
        m_diagramView.Build(frame, diagram,
                            [this](DiagramPart part, int element) { ClickDiagram(part, element); });
    } else {
        m_diagramView.Render(diagram);
    }
    frame.setCaption(QString::fromStdString(m_picture->DiagramCaption()));
}

WindowOrigin BeamPathControl::Origin() const {
    // This is the top-left corner of the widget's own area in screen pixels, not twips, and it
    // leaves out the title bar.
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y()};
}

void BeamPathControl::ClickDiagram(DiagramPart part, int index) {
    // The model handles the click first and may leave a menu pending. The menu opens after Act has
    // returned, because its exec runs a nested event loop that would otherwise run inside Act.
    Act([&] { m_picture->Click(part, index, Origin()); });
    OpenPendingMenu();
}

void BeamPathControl::OpenPendingMenu() {
    const PopupMenu kind = m_picture->TakePendingMenu();
    if (kind == PopupMenu::None)
        return;
    const bool splitter = kind == PopupMenu::BeamSplitter;
    QMenu menu(this);
    menu.setObjectName(splitter ? "MnuBeamsplitter" : "MnuFilterSet");
    menu.setTitle(splitter ? "BeamSplitter" : "FilterSet");
    menu.addAction("Cancel");
    menu.addSeparator();
    const MenuEntries& items = splitter ? m_picture->BeamItems() : m_picture->FilterItems();
    for (int x = 0; x < kMenuItems; ++x) {
        // An entry carries its position in the model's array, not its row in the menu. If item 0
        // is hidden and item 1 visible, the first entry under the separator carries 1.
        const MenuEntry& item = items[static_cast<std::size_t>(x)];
        if (item.visible)
            menu.addAction(MenuText(item.caption))->setData(x);
    }
    const QAction* chosen = menu.exec(QCursor::pos());
    // exec returns null when the menu is dismissed. "Cancel" was added without data, so its
    // invalid value ends here too, and neither reaches the model.
    if (chosen == nullptr || !chosen->data().isValid())
        return;
    const int x = chosen->data().toInt();
    Act([&] {
        if (splitter)
            m_picture->ChooseBeamItem(x);
        else
            m_picture->ChooseFilterItem(x);
    });
}

} // namespace kyr710
