// The database window's frame: its views, bars, commands and placement.
#include <data-server/database/document/ui/database_frame_window.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/database/database_texts.h>
#include <data-server/database/document/database_pictures.h>
#include <data-server/database/document/database_window_layout.h>
#include <data-server/database/document/ui/database_dialog_bar.h>
#include <data-server/database/document/ui/database_form_view.h>
#include <data-server/database/document/ui/database_gallery_view.h>
#include <data-server/database/document/ui/database_list_view.h>
#include <data-server/database/document/ui/database_recordset_dialog_bar.h>
#include <data-server/database/document/ui/database_view_status_bar.h>
#include <data-server/database/ui/database_filter_dialog.h>

#include <QApplication>
#include <QGridLayout>
#include <QMoveEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>

namespace ostra {

namespace {

namespace Cmd = DatabaseCommand;

// One word carries the message box's button, the error class and the id of the text.
constexpr ErrorCodeWord kCannotBuildToolbar =
    ErrorCode::kBoxOk | ErrorCode::kSystemResources | StringId::kCannotBuildToolbar;
// The class library's ids of the view commands, which the bars' own ids stand beside.
constexpr unsigned kFormAlias = 59430;
constexpr unsigned kGalleryAlias = 59431;
constexpr unsigned kTableAlias = 59432;

// The right and bottom edges are exclusive: x 100 with width 200 gives 300. QRect::right() would
// give 299, and a width taken from the difference would be one short.
FrameRect ToFrameRect(const QRect& r) {
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

// The wait cursor while a command runs.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore. The
    // destructor does this on every way out, and copying is forbidden because a copy would restore
    // a second time.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

// Qt::Window makes this a window of its own even when it has an owner. The views are not made here
// but in CreateViewsAndBars, which can fail and report it.
CDatabaseFrameWindow::CDatabaseFrameWindow(CDatabaseDocument& document, QWidget* owner, Links links)
    : QMainWindow(owner, Qt::Window), m_document(document), m_links(std::move(links)) {
    // Closing the window deletes it, so pointers to the frame are valid only until then; the
    // `destroyed` link tells its holder.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(document.title());
}

CDatabaseFrameWindow::~CDatabaseFrameWindow() {
    // The views go before the document can tell them anything more.
    QObject::disconnect(&m_document, nullptr, this, nullptr);
    // Deleted here and not left to QMainWindow's destructor, which runs when this class's members
    // are already gone. This also stops the form's preview thread before the `destroyed` link is
    // called.
    delete m_views;
    m_views = nullptr;
    if (m_links.destroyed)
        m_links.destroyed();
}

// Has no owner, so its life does not depend on another window.
CDatabaseMdiChildWindow::CDatabaseMdiChildWindow(CDatabaseDocument& document, Links links)
    : CDatabaseFrameWindow(document, nullptr, std::move(links)) {}

// The host window is the owner, and Qt deletes this window along with it.
CDatabaseVbFrameWindow::CDatabaseVbFrameWindow(CDatabaseDocument& document, QWidget* hostWindow,
                                               Links links)
    : CDatabaseFrameWindow(document, hostWindow, std::move(links)) {}

// Second step of construction, to be called once before the frame is used. It makes the views and
// bars, connects the document, fills everything and then shows the window. On false the frame is
// of no use and OpenDatabaseFrame deletes it.
bool CDatabaseFrameWindow::CreateViewsAndBars() {
    auto* client = new QWidget(this);
    auto* grid = new QGridLayout(client);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    setCentralWidget(client);

    m_views = new QStackedWidget(client);
    // The form and the gallery share one reader: the one given in the links or, if there is none,
    // one that reads image files.
    const std::shared_ptr<IDatabasePictureReader> pictures =
        m_links.pictures ? m_links.pictures : MakeImageFilePictureReader();
    m_formView = new CDataBaseFormView(m_document, pictures, m_views);
    m_galleryView = new CDataBaseGalleryView(m_document, pictures, m_views);
    m_listView = new CDataBaseListView(m_document, m_views);
    for (QWidget* view : {static_cast<QWidget*>(m_formView), static_cast<QWidget*>(m_galleryView),
                          static_cast<QWidget*>(m_listView)})
        m_views->addWidget(view);

    m_toolBar = new CDatabaseDialogBar;
    m_navigationBar = new CDatabaseRecordsetDialogBar;
    m_statusBar = new CDatabaseViewStatusBar(client);
    if (!m_toolBar->Create(this) || !m_navigationBar->Create(this)) {
        ReportError(kCannotBuildToolbar);
        // The document is not connected yet, so no signal can reach the views deleted here.
        // Clearing m_views keeps the destructor from deleting them again.
        delete m_views;
        m_views = nullptr;
        m_formView = nullptr;
        m_galleryView = nullptr;
        m_listView = nullptr;
        return false;
    }
    // The bars keep a fixed thickness, so a change of the window's size goes to the views.
    m_toolBar->setFixedWidth(m_toolBar->CalcLayoutSize(0, 0).width());
    m_navigationBar->setFixedHeight(m_navigationBar->Layout(0).height);
    m_statusBar->setFixedHeight(m_statusBar->sizeHint().height());
    // The navigation and status bars span both columns, above and below; the views and the tool
    // bar share the row between.
    grid->addWidget(m_navigationBar, 0, 0, 1, 2);
    grid->addWidget(m_views, 1, 0);
    grid->addWidget(m_toolBar, 1, 1);
    grid->addWidget(m_statusBar, 2, 0, 1, 2);

    ConnectDocument();
    // An empty record set has no current record, so the form is told -1 and shows blank.
    m_formView->ShowRecord(m_document.GetRecordCount() > 0 ? m_document.GetCurrentIndex() : -1);
    m_galleryView->ResetGallery();
    m_listView->RebuildList();
    ShowBars();
    // Comes last because the first switch also places and shows the window, which by then has its
    // content and final size hint.
    return SwitchView(DatabaseViewType::kForm);
}

// Keeps the views and bars in step with the document. View changes also arrive this way: onCommand
// hands the view commands to the document, and viewTypeChanged makes the switch.
void CDatabaseFrameWindow::ConnectDocument() {
    CDatabaseDocument* document = &m_document;
    QObject::connect(document, &CDatabaseDocument::viewTypeChanged, this,
                     [this](int type) { (void)SwitchView(DatabaseViewType(type)); });
    QObject::connect(document, &CDatabaseDocument::recordSetChanged, this, [this] {
        // ResetRecord and not ShowRecord: after a requery the index may be the same while the
        // record's data differ, and ShowRecord would then do nothing.
        m_formView->ResetRecord();
        m_galleryView->ResetGallery();
        m_listView->RebuildList();
    });
    // Rebuilds only the gallery and the list; the form keeps its record and any text being edited.
    QObject::connect(document, &CDatabaseDocument::rebuildRequested, this, [this] {
        m_galleryView->ResetGallery();
        m_listView->RebuildList();
    });
    QObject::connect(document, &CDatabaseDocument::currentRecordChanged, this, [this](int index) {
        m_formView->ShowRecord(m_document.GetRecordCount() > 0 ? index : -1);
        m_galleryView->SetCurrentCell(index);
        m_listView->SetCurrentRow(index);
    });
    // The bars show the selection's size; the list shows the selection.
    QObject::connect(document, &CDatabaseDocument::barsChanged, this, [this] {
        ShowBars();
        m_listView->update();
        m_galleryView->update();
    });
    QObject::connect(document, &platform::Document::titleChanged, this,
                     [this](const QString& title) { setWindowTitle(title); });
}

// Sets the bars entirely from the document's state, so it can be called at any time after the bars
// are created.
void CDatabaseFrameWindow::ShowBars() {
    m_toolBar->ShowStates(m_document);
    const DatabaseNavigation& navigation = m_document.Navigation();
    m_navigationBar->SetFormMode(navigation.formMode);
    m_navigationBar->SetRecordCount(navigation.count);
    m_navigationBar->SetPosition(navigation.CurrentIndex());
    const auto& sizes = m_document.StatusSizes();
    for (int i = 0; i < 4; ++i)
        m_statusBar->SetField(i, sizes[std::size_t(i)]);
}

QWidget* CDatabaseFrameWindow::ViewOf(DatabaseViewType type) const {
    switch (type) {
    case DatabaseViewType::kGallery:
        return m_galleryView;
    case DatabaseViewType::kTable:
        return m_listView;
    case DatabaseViewType::kForm:
        return m_formView;
    case DatabaseViewType::kNone:
        return nullptr;
    }
    // Reached for a number outside the enumeration, which the cast from viewTypeChanged's int lets
    // through. SwitchView refuses it like kNone.
    return nullptr;
}

QWidget* CDatabaseFrameWindow::CurrentView() const {
    return ViewOf(m_shownType);
}

// Returns true also when the view is already shown; for a type without a view it returns false and
// changes nothing.
bool CDatabaseFrameWindow::SwitchView(DatabaseViewType type) {
    if (type == m_shownType)
        return true;
    QWidget* view = ViewOf(type);
    if (!view || !m_views)
        return false;
    // Must be read before m_shownType is overwritten: only the first switch places the window.
    const bool first = m_shownType == DatabaseViewType::kNone;
    m_views->setCurrentWidget(view);
    m_shownType = type;
    m_navigationBar->SetFormMode(type == DatabaseViewType::kForm);
    if (first)
        Place();
    view->setFocus();
    return true;
}

// Sizes, places and shows the window for the first time. m_placing is set throughout, so that
// moveEvent does not store these moves as if the user had made them.
void CDatabaseFrameWindow::Place() {
    m_placing = true;
    // Polished and laid out while hidden, the window has the size it will show with.
    ensurePolished();
    if (layout())
        layout()->activate();
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // The area of all screens together, or 1024 by 768 if there is none. For 1920 by 1080 the size
    // limit below comes to 1728 by 972.
    const QRect desktop = screen ? screen->virtualGeometry() : QRect(0, 0, 1024, 768);
    // The form is large: on a small desktop the window opens no larger than nine tenths of it.
    resize(sizeHint().expandedTo(minimumSizeHint()).boundedTo(desktop.size() * 9 / 10));
    const bool others = m_links.othersOpen && m_links.othersOpen();
    const int caption = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // The window's rectangle includes its frame, which is known only once it is shown: the
    // second pass places it again with the frame.
    for (int pass = 0; pass < 2; ++pass) {
        const FrameRect placed = PlaceOpenedDatabaseWindow(ToFrameRect(frameGeometry()), others,
                                                           caption, ToFrameRect(desktop));
        // For a top-level window, move() sets the corner of the frame, the same corner that
        // frameGeometry() gave to the placement.
        move(placed.left, placed.top);
        show();
    }
    StoreOpenedDatabaseWindowCentre(ToFrameRect(frameGeometry()));
    m_placing = false;
}

// Stores a new centre only for a real move of the visible window, not for those made by Place.
void CDatabaseFrameWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (!m_placing && isVisible() && event->pos() != event->oldPos())
        StoreMovedDatabaseWindowCentre(ToFrameRect(frameGeometry()));
}

// The event comes both when the window gains and when it loses activation; only the gain makes
// this database the active one.
void CDatabaseFrameWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_document.MakeActiveDatabase();
}

// Edits a copy of the conditions held by the dialog, so Cancel leaves the document's filter alone.
// If the editor cannot take the present filter, the dialog does not open.
void CDatabaseFrameWindow::EditFilter() {
    CDatabaseFilterDialog dialog(this);
    if (!dialog.m_editor.SetConditions(m_document.GetRecordFilter()))
        return;
    if (dialog.DoModal() == int(kIdOk))
        (void)m_document.SetRecordFilter(dialog.m_editor.GetConditions());
}

// Returns 1 for a command that was handled and 0 otherwise. Only the filter dialog and the
// navigation position are handled here, as they need the window or its bar; the rest goes to the
// document.
int CDatabaseFrameWindow::onCommand(unsigned id, int, QWidget*) {
    const WaitCursor wait;
    switch (id) {
    case kFormAlias:
        return m_document.OnCommand(Cmd::kForm) ? 1 : 0;
    case kGalleryAlias:
        return m_document.OnCommand(Cmd::kGallery) ? 1 : 0;
    case kTableAlias:
        return m_document.OnCommand(Cmd::kTable) ? 1 : 0;
    // The edit and the slider stand for one position, so both commands read it back from the bar.
    case unsigned(Cmd::kPositionEdit):
    case unsigned(Cmd::kPositionSlider):
        m_document.SetNavigationPosition(m_navigationBar->Position());
        return 1;
    case unsigned(Cmd::kEditFilter):
        EditFilter();
        return 1;
    default:
        return m_document.OnCommand(int(id)) ? 1 : 0;
    }
}

// Makes the frame that fits the caller: one owned by the host window if there is one, otherwise
// one that stands alone. The result deletes itself when closed, so the caller must not delete it
// after that.
CDatabaseFrameWindow* OpenDatabaseFrame(CDatabaseDocument& document, QWidget* hostWindow,
                                        CDatabaseFrameWindow::Links links) {
    CDatabaseFrameWindow* frame =
        hostWindow ? static_cast<CDatabaseFrameWindow*>(
                         new CDatabaseVbFrameWindow(document, hostWindow, std::move(links)))
                   : new CDatabaseMdiChildWindow(document, std::move(links));
    if (!frame->CreateViewsAndBars()) {
        // The destructor calls the `destroyed` link here too, so the caller gets that call before
        // it sees the null result.
        delete frame;
        return nullptr;
    }
    return frame;
}

} // namespace ostra
