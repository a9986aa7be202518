// The stage and focus window and the layout of its pages.
#include <automation/macro-host/dialogs/ui/stage_focus_dialog.h>

#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/macro-host/dialogs/ui/focus_page.h>
#include <automation/macro-host/dialogs/ui/stage_page.h>
#include <automation/object-model/data-server-objects/kyr_root.h>
#include <automation/object-model/hardware-objects/mavik_helpers.h>

#include <platform/ui/dialog_template.h>

#include <QCloseEvent>

#include <QPushButton>
#include <algorithm>

namespace kyr7vba {

namespace {

using K = ControlKind;

// The placeholder marks where the page column starts; the template's height below it is the
// margin kept under the last page, where "&Close" sits.
constexpr int kTemplateHeight = 400;
// The final false creates the placeholder, "Start" and "Stop" hidden. The y values of the buttons
// are provisional: LayOutPages() moves them once the heights of the pages are known.
constexpr ControlSpec kStageFocusDialogControls[] = {
    {kStagePlaceholderId, K::KyrFrame, "", 0, 0, 240, 380, false},
    {kTileStartId, K::KyrButton, "Start", kStageButtonColumnX, 0, kStageButtonWidth, 14, false},
    {kTileStopId, K::KyrButton, "Stop", kStageButtonColumnX, 18, kStageButtonWidth, 14, false},
    {kStageCloseId, K::KyrButton, "&Close", kStageButtonColumnX, 383, kStageButtonWidth, 14},
};

// What the instrument has, as the pages' models see it.
struct Devices {
    bool focusOrZdr = false;
    bool stage = false;
};

// Finds out what is there by attaching short-lived wrappers to the hardware and asking whether
// each one found an item. Without a scan setup the hardware pointer is null. The root is held
// until the end because that raw pointer was obtained from it.
Devices DevicesOf(const IDialogServices& services) {
    const std::shared_ptr<IKyrRoot> root = services.ScanSetup();
    const CDispatchDriver<HardwareFace>* hardware = root ? root->GetHardware() : nullptr;
    CMavikFocus focus;
    CMavikZdr zdr;
    CMavikStage stage;
    (void)focus.Attach(hardware);
    (void)zdr.Attach(hardware);
    (void)stage.Attach(hardware);
    return {focus.HasCurrentItem() || zdr.HasCurrentItem(), stage.HasCurrentItem()};
}

} // namespace

// Makes the fixed controls but no pages; those come with OnInitDialog(). The tile page may
// therefore be missing when "Start" or "Stop" is handled, and both handlers test for it.
CStageFocusDialog::CStageFocusDialog(const IDialogServices& services, QWidget* owner)
    : CKyrModelessDialog(owner), m_services(services) {
    setWindowTitle(kStageFocusCaption);
    CreateControls(*this, 240, kTemplateHeight, kStageFocusDialogControls);
    connect(Control<QPushButton>(*this, kStageCloseId), &QPushButton::clicked, this,
            [this] { hide(); });
    connect(Control<QPushButton>(*this, kTileStartId), &QPushButton::clicked, this, [this] {
        if (m_tile)
            m_tile->StartTileScan();
    });
    connect(Control<QPushButton>(*this, kTileStopId), &QPushButton::clicked, this, [this] {
        if (m_tile)
            m_tile->StopTileScan();
    });
}

CStageFocusDialog::~CStageFocusDialog() {
    // Done here because, once this destructor has finished, the page pointers and the enrolment
    // are gone and a virtual call from the base no longer reaches this class's OnDestroy().
    DestroyOnce();
}

// Without the application object it gives up before anything is enrolled or any page is made.
bool CStageFocusDialog::OnInitDialog() {
    CKyr7VbaApp* application = m_services.Application();
    if (application == nullptr)
        return false;
    CKyrModelessDialog::OnInitDialog();
    (void)m_enrolment.Open(application);
    LayOutPages();
    return true;
}

template <class Page>
bool CStageFocusDialog::MadeOnce(QPointer<Page>& page) {
    // The pointer is set after Create() has succeeded, and a page that fails is deleted at once,
    // so a later call tries again. A QPointer also turns null when its page is destroyed
    // elsewhere, and the page is then made anew.
    if (!page) {
        auto* made = new Page(m_services, this);
        if (made->Create())
            page = made;
        else
            delete made;
    }
    return !page.isNull();
}

// Works down the column with y, which after each placed page is that page's last pixel row, and
// finally fits the window to where y ended.
void CStageFocusDialog::LayOutPages() {
    const Devices devices = DevicesOf(m_services);
    const QRect placeholder = Control<QWidget>(*this, kStagePlaceholderId)->geometry();
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1: a window 400 high
    // with a placeholder on rows 0 to 379 leaves a margin of 20.
    const int margin = height() - placeholder.bottom() - 1;
    int y = placeholder.top();
    const auto place = [&](QWidget& page) {
        page.move(placeholder.left(), y);
        page.show();
        y += page.height() - 1; // each page overlaps the one above by a pixel
    };
    if (devices.focusOrZdr && MadeOnce(m_focus))
        place(*m_focus);
    auto* start = Control<QWidget>(*this, kTileStartId);
    auto* stop = Control<QWidget>(*this, kTileStopId);
    // The tile scan page depends on this result: if the stage page could not be made, the tile
    // page is not tried either.
    const bool stage = devices.stage && MadeOnce(m_stage);
    if (stage)
        place(*m_stage);
    if (stage && MadeOnce(m_tile)) {
        const int top = y;
        start->move(start->x(), top);
        // Leaves a quarter of a button's height between the two: with both 14 pixels high, "Stop"
        // begins 14 + 3 = 17 pixels below "Start".
        stop->move(stop->x(), top + stop->height() + start->height() / 4);
        m_tile->move(placeholder.left(), top);
        m_tile->show();
        // Either the page or "Stop" may reach further down, so the lower last row counts. A page
        // 25 high ends at top + 24, "Stop" from the example above at top + 30, and y becomes top +
        // 30.
        y = std::max(top + m_tile->height() - 1, stop->geometry().bottom());
        start->show();
        stop->show();
        // The tile page starts at the left edge of the same rows and could otherwise cover the
        // buttons.
        start->raise();
        stop->raise();
    } else {
        start->hide();
        stop->hide();
    }

    // One page 280 high from row 0 leaves y at 279; with a margin of 20 the window becomes 300
    // high. A "&Close" of 14 then stands at 280 + (20 - 14) / 2 = 283, centred in the margin.
    const int bottom = y + 1 + margin;
    auto* close = Control<QWidget>(*this, kStageCloseId);
    close->move(close->x(), bottom - margin + (margin - close->height()) / 2);
    close->raise();
    setFixedSize(width(), bottom);
}

// The enrolment ends before the pages go. Deleting a page resets its QPointer, so a hide event
// that arrives afterwards finds no tile page and passes nothing on.
void CStageFocusDialog::OnDestroy() {
    m_enrolment.Close();
    delete m_focus.data();
    delete m_stage.data();
    delete m_tile.data();
}

void CStageFocusDialog::closeEvent(QCloseEvent* event) {
    // Unless destruction was asked for, the close is refused and turned into hiding, which keeps
    // the pages and their state for the next showing.
    if (!DestroyRequested()) {
        event->ignore();
        hide();
        return;
    }
    CKyrModelessDialog::closeEvent(event);
}

// Escape in a Qt dialog arrives here; it hides the window just as "&Close" does.
void CStageFocusDialog::reject() {
    hide();
}

void CStageFocusDialog::showEvent(QShowEvent* event) {
    CKyrModelessDialog::showEvent(event);
    if (m_tile)
        m_tile->DialogShown(true);
}

void CStageFocusDialog::hideEvent(QHideEvent* event) {
    CKyrModelessDialog::hideEvent(event);
    if (m_tile)
        m_tile->DialogShown(false);
}

} // namespace kyr7vba
