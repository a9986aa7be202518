// The database windows of a session in a program with a display.
#include <data-server/module/session_database_windows.h>

#include <data-server/database/database_texts.h>
#include <data-server/database/document/ui/database_frame_window.h>
#include <data-server/files/dialogs/ui/extended_file_dialog.h>
#include <data-server/files/transfer/ui/file_copy_dialog.h>
#include <data-server/module/data_server_app.h>
#include <data-server/module/message_dialog_host.h>

#include <QPointer>
#include <QWidget>

#include <map>

namespace ostra {

namespace {

// Pairs of shown text and pattern parted by bars, with a double bar at the end.
constexpr const char* kDatabaseFilter = "Database Files (*.mdb) |*.mdb|All Files (*.*)|*.*||";

// Null when the host gave no window or Qt knows no widget for the handle; the database window then
// gets no owner.
QWidget* HostWindow() {
    const std::int32_t handle = CDataServerApp::Instance().GetHostParentWindow();
    return handle != 0 ? QWidget::find(static_cast<WId>(handle)) : nullptr;
}

platform::FileDialogOptions DatabaseDialogOptions(std::uint32_t caption) {
    platform::FileDialogOptions options;
    options.caption = DatabaseText(caption);
    options.filter = kDatabaseFilter;
    options.defaultSuffix = "mdb";
    options.centredOnFirstScreen = true;
    return options;
}

// Keeps the open frame of each document. The document pointer serves as a key and is not followed,
// and the QPointer turns null if a frame is deleted from elsewhere, so a later delete does
// nothing.
class CSessionDatabaseWindows final : public IDatabaseWindows {
public:
    ~CSessionDatabaseWindows() override {
        std::map<CDatabaseDocument*, QPointer<CDatabaseFrameWindow>> frames;
        // A frame's end erases its entry from m_frames. Emptying the map first keeps that erase
        // away from the map this loop walks.
        frames.swap(m_frames);
        for (auto& [document, frame] : frames)
            delete frame.data();
    }

    bool OpenWindow(CDatabaseDocument& document, std::function<bool()> othersOpen,
                    std::function<void()> closed) override {
        CDatabaseDocument* key = &document;
        CDatabaseFrameWindow::Links links;
        links.othersOpen = std::move(othersOpen);
        // Runs when the frame goes. The entry is removed before `closed`, because `closed` gives
        // up the document that is its key. After CloseWindow the entry is already gone and the
        // erase does nothing.
        links.destroyed = [this, key, closed = std::move(closed)] {
            m_frames.erase(key);
            if (closed)
                closed();
        };
        CDatabaseFrameWindow* frame = OpenDatabaseFrame(document, HostWindow(), std::move(links));
        // Nothing was entered in the map, so a failed window leaves no entry behind.
        if (!frame)
            return false;
        m_frames[key] = frame;
        return true;
    }

    // Does nothing for a document without a window, for example one whose window the user has
    // closed.
    void CloseWindow(CDatabaseDocument& document) override {
        const auto it = m_frames.find(&document);
        if (it == m_frames.end())
            return;
        // A copy of the pointer, since erasing the entry destroys the map's own. The entry goes
        // before the frame, so the frame's end cannot erase it a second time.
        QPointer<CDatabaseFrameWindow> frame = it->second;
        m_frames.erase(it);
        delete frame.data();
    }

    std::optional<std::string> ChooseDatabaseToOpen(COptionsStore* folders) override {
        return RunExtendedFileDialog(folders, FileDialogKind::Database, FileDialogMode::Open,
                                     DatabaseDialogOptions(DatabaseStringId::kOpenDatabaseCaption),
                                     GetHostActivePopup());
    }

    std::optional<std::string> ChooseDatabaseToCreate(COptionsStore* folders) override {
        // The Save mode lets the user name a file that does not exist yet; NewDatabase refuses a
        // name that is taken.
        return RunExtendedFileDialog(folders, FileDialogKind::Database, FileDialogMode::Save,
                                     DatabaseDialogOptions(DatabaseStringId::kNewDatabaseCaption),
                                     GetHostActivePopup());
    }

    FileCopier CopyWithProgress() override {
        // Captures nothing, so the copier may outlive this object. Each file gets a dialog of its
        // own, over the popup that is active when its copy begins.
        return [](const char* source, const char* destination, const char* text) {
            CFileCopyDialog dialog(GetHostActivePopup());
            return dialog.CopyFile(source, destination, text);
        };
    }

private:
    std::map<CDatabaseDocument*, QPointer<CDatabaseFrameWindow>> m_frames;
};

} // namespace

std::unique_ptr<IDatabaseWindows> MakeSessionDatabaseWindows() {
    return std::make_unique<CSessionDatabaseWindows>();
}

} // namespace ostra
