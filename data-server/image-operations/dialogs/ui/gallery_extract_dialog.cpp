// The gallery's "Subset" dialog.
#include <data-server/image-operations/dialogs/ui/gallery_extract_dialog.h>

#include <data-server/core/error_report.h>
#include <data-server/ui/window_position.h>

#include <platform/ui/dialog_template.h>

#include <QMouseEvent>

#include <array>
#include <set>
#include <string>

namespace ostra {
namespace {

using Choice = GalleryExtractChoice;
using Block = GalleryExtractParameters;
using GalleryExtractDialogD = CGalleryExtractDialog;

// Builds the dialog's three templates in code, binds their rows to a working copy of the caller's
// parameters and keeps the start and end of each range consistent while the user edits. Run
// creates the working copy in m_choice, and the modal loop then passes through OnInitDialog, the
// edit handlers and done. A change can come from a bound control or from a gallery tile picked
// under mouse capture; both go through m_choice, and RefreshEnds then updates the edits that
// differ. m_seen holds the values last compared, so it has to be brought up to date after each
// round. The working copy must outlive the modal loop, because the controls are bound to its
// fields.
constexpr ErrorCodeWord kCannotInitialiseDialog = 0x1200701F;

// One row of a start, end or step: its caption, slider, edit, spin and "Click" button (0: none),
// the field it binds, and whether its range is the count of its dimension or the step range.
struct Row {
    const char* caption;
    unsigned slider, edit, spin, click;
    // A pointer to member lets one table serve whichever block is bound; OnInitDialog turns it
    // into an address with b.*field.
    std::int32_t Block::*field;
    bool step;
};

// Planes and time points use separate control ids, because template 4085 shows both groups at
// once. The click ids are shared between the tables, so only one pair may be placed per template.
constexpr std::array<Row, 3> kTimeRows{{
    {"&Start Time Index :", 1956, GalleryExtractDialogD::kStartTimeEdit, 1958, Choice::kClickFirst,
     &Block::FirstTime, false},
    {"&End Time Index :", 1976, GalleryExtractDialogD::kEndTimeEdit, 1961, Choice::kClickLast,
     &Block::LastTime, false},
    {"Every &n-th Index :", 1972, GalleryExtractDialogD::kTimeStepEdit, 1974, 0,
     &Block::EveryNthTime, true},
}};
constexpr std::array<Row, 3> kPlaneRows{{
    {"&Start Slice :", 1963, GalleryExtractDialogD::kStartSliceEdit, 1965, Choice::kClickFirst,
     &Block::FirstZ, false},
    {"&End Slice :", 1966, GalleryExtractDialogD::kEndSliceEdit, 1968, Choice::kClickLast,
     &Block::LastZ, false},
    {"Every &n-th Slice :", 1969, GalleryExtractDialogD::kSliceStepEdit, 1971, 0, &Block::EveryNthZ,
     true},
}};

constexpr const char* kForce8BitCaption = "Con&vert 12-bit to 8-bit";
constexpr const char* kCurrentZOnlyCaption = "&Use current z-slice only";
constexpr const char* kCurrentTimeOnlyCaption = "&Use current time index only";

// Lays the form out from top to bottom, with y as the running position, so the height follows from
// the rows present. For template 4083 the rows start at 8 and end at 62, the gap gives 66, the
// first check moves y to 80, "OK" lands at 98 and the height becomes 120.
platform::DialogTemplate Describe(int templateId) {
    using namespace platform;
    constexpr std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    constexpr std::uint32_t tab = visible | WS_TABSTOP;
    DialogTemplate t;
    t.title = "Subset";
    t.cx = 276;
    const auto add = [&](const char* windowClass, const std::string& title, unsigned id, int x,
                         int y, int cx, int cy, std::uint32_t style) {
        // Captions pass unsigned(-1), which becomes the id -1 here; no code looks them up again.
        t.items.push_back({windowClass, title, int(id), x, y, cx, cy, style, 0, {}});
    };
    const Choice::Rows rows = Choice::RowsOf(templateId);
    int y = 8;
    // In the gallery of both, one "Click" pair (beside the time rows) sets both dimensions.
    bool clicksPlaced = false;
    const auto addRows = [&](const std::array<Row, 3>& group) {
        for (const Row& r : group) {
            add(kStaticClass, r.caption, unsigned(-1), 6, y + 3, 72, 10, visible);
            add(kTrackbarClass, "", r.slider, 80, y, 108, 14, tab);
            add(kEditClass, "", r.edit, 190, y + 1, 28, 13, tab);
            add(kUpDownClass, "", r.spin, 218, y + 1, 10, 13, visible);
            if (r.click != 0 && !clicksPlaced)
                add(kButtonClass, "Click", r.click, 234, y, 36, 14, tab);
            y += 18;
        }
        // Set after the first group rather than after the first button, so that both "Click"
        // buttons of that group are placed and a second group gets none.
        clicksPlaced = true;
        y += 4;
    };
    if (rows.time)
        addRows(kTimeRows);
    if (rows.planes)
        addRows(kPlaneRows);
    if (templateId == Choice::kTimeTemplate)
        add(kButtonClass, kCurrentZOnlyCaption, GalleryExtractDialogD::kCurrentZOnly, 6, y, 160, 10,
            tab | BS_AUTOCHECKBOX);
    if (templateId == Choice::kPlaneTemplate)
        add(kButtonClass, kCurrentTimeOnlyCaption, GalleryExtractDialogD::kCurrentTimeOnly, 6, y,
            160, 10, tab | BS_AUTOCHECKBOX);
    // True when exactly one dimension is shown, which is when one of the two "current only" checks
    // was added above and needs its line.
    if (rows.time != rows.planes)
        y += 14;
    add(kButtonClass, kForce8BitCaption, GalleryExtractDialogD::kForce8Bit, 6, y, 160, 10,
        tab | BS_AUTOCHECKBOX);
    y += 18;
    add(kButtonClass, "OK", kIdOk, t.cx - 132, y, 60, 16, tab | BS_DEFPUSHBUTTON);
    add(kButtonClass, "Cancel", kIdCancel, t.cx - 66, y, 60, 16, tab);
    t.cy = y + 22;
    return t;
}

// The template registered on first use; 0 for an id that is none of the dialog's.
int Registered(int templateId) {
    // An unknown id gives no rows and therefore 0. The constructor passes that on, and
    // OnInitDialog refuses to run when the template id is 0.
    const Choice::Rows rows = Choice::RowsOf(templateId);
    if (!rows.time && !rows.planes)
        return 0;
    static std::set<int> registered;
    // insert reports true only for an id not yet in the set, so a second dialog on the same
    // template skips both the description and the registration.
    if (registered.insert(templateId).second)
        platform::registerDialogTemplate(templateId, Describe(templateId));
    return templateId;
}

} // namespace

CGalleryExtractDialog::CGalleryExtractDialog(int templateId, QWidget* parent)
    : CExtendedDialog(Registered(templateId), parent), m_templateId(templateId) {}

CGalleryExtractDialog::~CGalleryExtractDialog() {
    // A dialog destroyed while a "Click" capture runs must still give the mouse back.
    EndCapture();
}

const GalleryExtractParameters* CGalleryExtractDialog::Parameters() const {
    return m_choice ? &m_choice->Block : nullptr;
}

bool CGalleryExtractDialog::Run(GalleryExtractParameters& parameters, TileAt galleryView,
                                ParameterProfile& profile) {
    if (!galleryView)
        return false;
    m_tileAt = std::move(galleryView);
    // Has to exist before DoModal, since OnInitDialog cancels the dialog when there is no working
    // copy.
    m_choice.emplace(parameters);
    const bool ok = DoModal() == int(kIdOk);
    // Finish needs the result and the working copy, so it comes before the reset. It is called
    // after Cancel too.
    m_choice->Finish(ok, parameters, profile);
    m_choice.reset();
    return ok;
}

bool CGalleryExtractDialog::OnInitDialog() {
    const bool based = CExtendedDialog::OnInitDialog();
    if (!based || !m_choice || controlManager().templateId() == 0) {
        ReportError(kCannotInitialiseDialog);
        // Ending with Cancel makes Run return false, as it accepts nothing but kIdOk.
        EndDialog(int(kIdCancel));
        return false;
    }
    m_captureButton = 0;
    Block& b = m_choice->Block;
    const Choice::Rows rows = Choice::RowsOf(m_templateId);
    const auto bind = [&](const std::array<Row, 3>& group, Choice::Range count) {
        for (const Row& r : group) {
            // A step is not an index, so it takes its own range instead of the count of its
            // dimension.
            const Choice::Range range = r.step ? Choice::StepRange() : count;
            if (!BindLongControl(&(b.*r.field), r.edit, r.slider, r.spin, 1, 1, range.minimum,
                                 range.maximum, 1, 2))
                return false;
        }
        return true;
    };
    // Only groups the template contains are bound; binding a row whose controls do not exist is
    // thereby avoided.
    if ((rows.time && !bind(kTimeRows, m_choice->TimeRange())) ||
        (rows.planes && !bind(kPlaneRows, m_choice->PlaneRange()))) {
        ReportError(kCannotInitialiseDialog);
        EndDialog(int(kIdCancel));
        return false;
    }
    (void)SetCheck(kCurrentZOnly, b.ForceCurrentZ != 0 ? 1 : 0);
    (void)SetCheck(kCurrentTimeOnly, b.ForceCurrentTime != 0 ? 1 : 0);
    (void)SetCheck(kForce8Bit, b.Force8Bit != 0 ? 1 : 0);
    (void)ShowItem(kCurrentTimeOnly, m_choice->OffersCurrentTimeOnly());
    (void)ShowItem(kCurrentZOnly, m_choice->OffersCurrentPlaneOnly());
    // Taken after the binding, so that the first FollowEdits reports only what changed from here
    // on.
    m_seen = b;
    (void)RestoreWindowPosition(this, nullptr);
    return true;
}

bool CGalleryExtractDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    if (!m_choice)
        return CExtendedDialog::OnCommand(id, notification, control);
    Block& b = m_choice->Block;
    switch (id) {
    case kCurrentZOnly:
        b.ForceCurrentZ = GetCheck(id) != 0 ? 1 : 0;
        return true;
    case kCurrentTimeOnly:
        b.ForceCurrentTime = GetCheck(id) != 0 ? 1 : 0;
        return true;
    case kForce8Bit:
        b.Force8Bit = GetCheck(id) != 0 ? 1 : 0;
        return true;
    case Choice::kClickFirst:
    case Choice::kClickLast:
        m_captureButton = id;
        // The gallery lies outside this dialog, so without the grab the release over a tile would
        // not arrive in mouseReleaseEvent.
        grabMouse(Qt::CrossCursor);
        return true;
    default:
        return CExtendedDialog::OnCommand(id, notification, control);
    }
}

bool CGalleryExtractDialog::routeCommand(unsigned id, int notification, QWidget* control) {
    const bool handled = CExtendedDialog::routeCommand(id, notification, control);
    // The base class runs first because it writes the edited value into the bound field; only then
    // does a comparison with m_seen show the change. The scroll and step key handlers below keep
    // the same order.
    FollowEdits();
    return handled;
}

void CGalleryExtractDialog::onBoundScroll(QWidget* control, bool vertical) {
    CExtendedDialog::onBoundScroll(control, vertical);
    FollowEdits();
}

bool CGalleryExtractDialog::onStepKeyMessage(unsigned editId, int code) {
    const bool handled = CExtendedDialog::onStepKeyMessage(editId, code);
    FollowEdits();
    return handled;
}

void CGalleryExtractDialog::FollowEdits() {
    // Notices can arrive while no working copy exists, and RefreshEnds dereferences m_choice
    // without a check.
    if (!m_choice)
        return;
    Block& b = m_choice->Block;
    // Each setter keeps its range in order by moving the other end.
    if (b.FirstTime != m_seen.FirstTime)
        m_choice->SetFirstTime(b.FirstTime);
    if (b.LastTime != m_seen.LastTime)
        m_choice->SetLastTime(b.LastTime);
    if (b.FirstZ != m_seen.FirstZ)
        m_choice->SetFirstZ(b.FirstZ);
    if (b.LastZ != m_seen.LastZ)
        m_choice->SetLastZ(b.LastZ);
    RefreshEnds();
}

void CGalleryExtractDialog::RefreshEnds() {
    const Block& b = m_choice->Block;
    const std::pair<std::int32_t Block::*, unsigned> ends[] = {
        {&Block::FirstTime, kStartTimeEdit},
        {&Block::LastTime, kEndTimeEdit},
        {&Block::FirstZ, kStartSliceEdit},
        {&Block::LastZ, kEndSliceEdit},
    };
    const Choice::Rows rows = Choice::RowsOf(m_templateId);
    for (const auto& [field, edit] : ends) {
        const bool time = field == &Block::FirstTime || field == &Block::LastTime;
        // Both dimensions are compared, but an edit is refreshed only if the template has its
        // group.
        if (b.*field != m_seen.*field && (time ? rows.time : rows.planes))
            (void)RefreshBinding(edit);
    }
    m_seen = b;
}

void CGalleryExtractDialog::EndCapture() {
    // Makes repeated calls harmless: done and the destructor both call this, and releaseMouse runs
    // only for a capture started here.
    if (m_captureButton == 0)
        return;
    m_captureButton = 0;
    releaseMouse();
}

void CGalleryExtractDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (m_captureButton == 0 || !m_choice) {
        CExtendedDialog::mouseReleaseEvent(event);
        return;
    }
    // Saved first, because EndCapture resets m_captureButton to 0.
    const unsigned button = m_captureButton;
    EndCapture();
    // The view expects screen coordinates. A release where there is no tile ends the capture and
    // changes nothing.
    if (const std::optional<Tile> tile = m_tileAt(event->globalPosition().toPoint()))
        if (m_choice->Pick(button, tile->time, tile->plane))
            RefreshEnds();
    event->accept();
}

void CGalleryExtractDialog::done(int result) {
    // Released before the dialog closes, so that no grab remains on a hidden window.
    EndCapture();
    SaveWindowPosition(this, nullptr); // kept under the window's title
    CExtendedDialog::done(result);
}

} // namespace ostra
