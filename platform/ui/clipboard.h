// The clipboard and drag-and-drop layer of the programs with windows, over Qt's clipboard.
//
// A program's private formats are registered by name under a MIME type and get a format number
// (0xC000 and above, stable within the process). Writing to the clipboard is a session, as the
// programs' copy commands expect: open it for a window, empty it, set one or more formats, close
// it; what was set goes to the system clipboard at the close, as one QMimeData. Data can be given
// as bytes or as a function that makes them only when a reader asks (rendered on demand).
//
// Drags run a QDrag of such data; the drop side offers copy while Ctrl is down and move
// otherwise. Data read from the clipboard or a drop come from other programs: readers bound
// their size.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QMimeData>
#include <QString>
#include <Qt>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QDropEvent;
class QWidget;

namespace platform {

// The format number of a private format; the same name always gets the same number and MIME
// type (the first registration's).
std::uint32_t RegisterClipboardFormat(const std::string& name, const QString& mimeType);
// The MIME type of a registered format; empty for an unknown number.
QString ClipboardFormatMimeType(std::uint32_t format);

// Clipboard data whose formats can be made on demand: each maker runs at most once, when a
// reader first asks for its format.
class CClipboardMimeData final : public QMimeData {
public:
    using Maker = std::function<QByteArray()>;

    void SetOnDemand(const QString& mimeType, Maker maker);
    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    mutable std::map<QString, Maker> m_makers; // emptied as each is made
};

// One session of writing to the clipboard. The default goes to Qt's clipboard; tests derive to
// see what was set or to refuse.
class CClipboard {
public:
    CClipboard() = default;
    virtual ~CClipboard();
    CClipboard(const CClipboard&) = delete;
    CClipboard& operator=(const CClipboard&) = delete;

    // False when the clipboard is open already or the program has none.
    virtual bool Open(QWidget* owner);
    // Forgets what was set in this session (and, at the close, what the clipboard held).
    bool Empty();
    // Each is false while the clipboard is not open or for empty data.
    bool SetImage(const QImage& image);
    bool SetData(const QString& mimeType, const QByteArray& data);
    bool SetData(std::uint32_t format, const QByteArray& data);
    bool SetOnDemand(const QString& mimeType, CClipboardMimeData::Maker maker);
    // Hands what was set to the system clipboard (when the session emptied it or set anything)
    // and ends the session.
    virtual void Close();
    bool IsOpen() const { return m_data != nullptr; }

    // The clipboard the programs' commands use: Qt's, unless a test put its own in place
    // (null puts Qt's back).
    static CClipboard& Current();
    static void SetCurrent(CClipboard* clipboard);

protected:
    // Where Close hands the data; Qt's clipboard by default.
    virtual void Publish(std::unique_ptr<QMimeData> data);

private:
    std::unique_ptr<CClipboardMimeData> m_data;
    bool m_changed = false;
};

// The bytes of `mimeType` on the system clipboard; none when it holds none or more than
// `maxBytes`.
std::optional<QByteArray> ReadClipboardData(const QString& mimeType, std::int64_t maxBytes);

// Whether the system clipboard holds `mimeType`.
bool ClipboardHolds(const QString& mimeType);
// A picture in `data` (Qt's image or a PNG); none when it holds none, when its bytes exceed
// `maxBytes` or when it cannot be read.
bool HoldsImage(const QMimeData& data);
std::optional<QImage> ImageOf(const QMimeData& data, std::int64_t maxBytes);
// The same for the system clipboard.
bool ClipboardHoldsImage();
std::optional<QImage> ReadClipboardImage(std::int64_t maxBytes);
// Calls `changed` on `context`'s thread whenever the system clipboard changes, until `context`
// is destroyed; false when the program has no clipboard.
bool WatchClipboard(QObject* context, std::function<void()> changed);

// The drop a target offers: copy while Ctrl is down, move otherwise, each only where the source
// allows it (else the other one, else none).
Qt::DropAction DropActionFor(Qt::KeyboardModifiers modifiers, Qt::DropActions allowed);
// A drop target's answer to a drag over it: accepted with DropActionFor when the data hold
// `mimeType`, else refused.
bool OfferDrop(QDropEvent* event, const QString& mimeType);

// Drags `data` from `source` with the allowed actions; returns the action the target took
// (Qt::IgnoreAction when none). Tests can run drags without a pointer through SetDragRunner.
Qt::DropAction StartDrag(QWidget* source, std::unique_ptr<QMimeData> data, Qt::DropActions allowed);
using DragRunner = std::function<Qt::DropAction(const QMimeData& data, Qt::DropActions allowed)>;
// Null puts the real drag back.
void SetDragRunner(DragRunner runner);

} // namespace platform
