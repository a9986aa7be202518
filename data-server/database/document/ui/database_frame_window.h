// The frame of a database window: the navigation bar at its top, the tool bar at its right
// edge, the status line at its bottom and the three views of the document between them, one
// shown at a time. A top-level window of its own (CDatabaseMdiChildWindow), or one owned by the
// host program's window (CDatabaseVbFrameWindow); both behave alike.
//
// The bars' commands arrive here as posted commands and go to the document; the document's
// signals bring the views and bars up to date. The first view shown places the window: centred
// on the stored centre and kept on the desktop; every move by the user stores its centre.
#pragma once

#include <data-server/database/document/database_document.h>
#include <data-server/ui/binding_host.h>

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QStackedWidget;

namespace ostra {

class CDatabaseDialogBar;
class CDataBaseFormView;
class CDataBaseGalleryView;
class CDataBaseListView;
class CDatabaseRecordsetDialogBar;
class CDatabaseViewStatusBar;
class IDatabasePictureReader;

class CDatabaseFrameWindow : public QMainWindow, public CommandReceiver {
public:
    // What the window asks of the program that opened it.
    struct Links {
        // Whether other database windows are open (asked when the window is placed).
        std::function<bool()> othersOpen;
        // The window goes (its document stays).
        std::function<void()> destroyed;
        // What the form's preview and the gallery's thumbnails are read with; null: the image
        // files.
        std::shared_ptr<IDatabasePictureReader> pictures;
    };

    ~CDatabaseFrameWindow() override;

    // Makes the views and bars and shows the form view, which places the window. False when a
    // bar could not be made (reported: "Can not build the toolbar for the new Window.").
    bool CreateViewsAndBars();
    // Shows the view of the type; the first one shown places and shows the window.
    bool SwitchView(DatabaseViewType type);

    CDatabaseDocument& Document() const { return m_document; }
    CDatabaseDialogBar* ToolBar() const { return m_toolBar; }
    CDatabaseRecordsetDialogBar* NavigationBar() const { return m_navigationBar; }
    CDatabaseViewStatusBar* StatusBar() const { return m_statusBar; }
    CDataBaseFormView* FormView() const { return m_formView; }
    CDataBaseGalleryView* GalleryView() const { return m_galleryView; }
    CDataBaseListView* ListView() const { return m_listView; }
    QWidget* CurrentView() const;

    // CommandReceiver: the bars' commands.
    int onCommand(unsigned id, int notification, QWidget* control) override;

protected:
    CDatabaseFrameWindow(CDatabaseDocument& document, QWidget* owner, Links links);

    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ConnectDocument();
    void ShowBars();
    void Place();
    void EditFilter();
    QWidget* ViewOf(DatabaseViewType type) const;

    CDatabaseDocument& m_document;
    Links m_links;
    QStackedWidget* m_views = nullptr;
    CDatabaseDialogBar* m_toolBar = nullptr;
    CDatabaseRecordsetDialogBar* m_navigationBar = nullptr;
    CDatabaseViewStatusBar* m_statusBar = nullptr;
    CDataBaseFormView* m_formView = nullptr;
    CDataBaseGalleryView* m_galleryView = nullptr;
    CDataBaseListView* m_listView = nullptr;
    DatabaseViewType m_shownType = DatabaseViewType::kNone;
    bool m_placing = false;
};

// A database window of its own.
class CDatabaseMdiChildWindow final : public CDatabaseFrameWindow {
public:
    CDatabaseMdiChildWindow(CDatabaseDocument& document, Links links);
};

// A database window owned by the host program's window.
class CDatabaseVbFrameWindow final : public CDatabaseFrameWindow {
public:
    CDatabaseVbFrameWindow(CDatabaseDocument& document, QWidget* hostWindow, Links links);
};

// The window of a document, owned by `hostWindow` when there is one: made, with its views and
// bars, placed and shown; it deletes itself when closed. Null when it could not be made
// (reported).
CDatabaseFrameWindow* OpenDatabaseFrame(CDatabaseDocument& document, QWidget* hostWindow,
                                        CDatabaseFrameWindow::Links links);

} // namespace ostra
