// The clipboard sessions, private formats, on-demand data and drags over Qt's clipboard.
#include <platform/ui/clipboard.h>

#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QWidget>

#include <mutex>
#include <vector>

namespace platform {

namespace {

constexpr std::uint32_t kFirstPrivateFormat = 0xC000;

struct FormatTable {
    std::mutex lock;
    std::vector<std::pair<std::string, QString>> formats; // index = number - 0xC000
};

FormatTable& Formats() {
    static FormatTable table;
    return table;
}

CClipboard*& CurrentOverride() {
    static CClipboard* current = nullptr;
    return current;
}

DragRunner& Runner() {
    static DragRunner runner;
    return runner;
}

} // namespace

std::uint32_t RegisterClipboardFormat(const std::string& name, const QString& mimeType) {
    FormatTable& table = Formats();
    const std::lock_guard guard(table.lock);
    for (std::size_t i = 0; i < table.formats.size(); ++i)
        if (table.formats[i].first == name)
            return kFirstPrivateFormat + static_cast<std::uint32_t>(i);
    table.formats.emplace_back(name, mimeType);
    return kFirstPrivateFormat + static_cast<std::uint32_t>(table.formats.size() - 1);
}

QString ClipboardFormatMimeType(std::uint32_t format) {
    FormatTable& table = Formats();
    const std::lock_guard guard(table.lock);
    if (format < kFirstPrivateFormat || format - kFirstPrivateFormat >= table.formats.size())
        return {};
    return table.formats[format - kFirstPrivateFormat].second;
}

// ---- on-demand data ---------------------------------------------------------------------------

void CClipboardMimeData::SetOnDemand(const QString& mimeType, Maker maker) {
    m_makers[mimeType] = std::move(maker);
}

QStringList CClipboardMimeData::formats() const {
    QStringList all = QMimeData::formats();
    for (const auto& [mimeType, maker] : m_makers)
        if (!all.contains(mimeType))
            all.append(mimeType);
    return all;
}

bool CClipboardMimeData::hasFormat(const QString& mimeType) const {
    return m_makers.count(mimeType) != 0 || QMimeData::hasFormat(mimeType);
}

QVariant CClipboardMimeData::retrieveData(const QString& mimeType, QMetaType type) const {
    const auto maker = m_makers.find(mimeType);
    if (maker != m_makers.end()) {
        // Made once; the bytes are kept as ordinary data from then on.
        const QByteArray bytes = maker->second ? maker->second() : QByteArray();
        m_makers.erase(maker);
        const_cast<CClipboardMimeData*>(this)->setData(mimeType, bytes);
    }
    return QMimeData::retrieveData(mimeType, type);
}

// ---- the clipboard session --------------------------------------------------------------------

CClipboard::~CClipboard() = default;

bool CClipboard::Open(QWidget*) {
    if (IsOpen() || !QGuiApplication::clipboard())
        return false;
    m_data = std::make_unique<CClipboardMimeData>();
    m_changed = false;
    return true;
}

bool CClipboard::Empty() {
    if (!IsOpen())
        return false;
    m_data = std::make_unique<CClipboardMimeData>();
    m_changed = true;
    return true;
}

bool CClipboard::SetImage(const QImage& image) {
    if (!IsOpen() || image.isNull())
        return false;
    m_data->setImageData(image);
    m_changed = true;
    return true;
}

bool CClipboard::SetData(const QString& mimeType, const QByteArray& data) {
    if (!IsOpen() || mimeType.isEmpty() || data.isEmpty())
        return false;
    m_data->setData(mimeType, data);
    m_changed = true;
    return true;
}

bool CClipboard::SetData(std::uint32_t format, const QByteArray& data) {
    return SetData(ClipboardFormatMimeType(format), data);
}

bool CClipboard::SetOnDemand(const QString& mimeType, CClipboardMimeData::Maker maker) {
    if (!IsOpen() || mimeType.isEmpty() || !maker)
        return false;
    m_data->SetOnDemand(mimeType, std::move(maker));
    m_changed = true;
    return true;
}

void CClipboard::Close() {
    if (!IsOpen())
        return;
    std::unique_ptr<CClipboardMimeData> data = std::move(m_data);
    if (m_changed)
        Publish(std::move(data));
    m_changed = false;
}

void CClipboard::Publish(std::unique_ptr<QMimeData> data) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setMimeData(data.release()); // the clipboard owns it
}

CClipboard& CClipboard::Current() {
    static CClipboard system;
    CClipboard* override = CurrentOverride();
    return override ? *override : system;
}

void CClipboard::SetCurrent(CClipboard* clipboard) {
    CurrentOverride() = clipboard;
}

std::optional<QByteArray> ReadClipboardData(const QString& mimeType, std::int64_t maxBytes) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasFormat(mimeType))
        return std::nullopt;
    QByteArray bytes = data->data(mimeType);
    if (bytes.size() > maxBytes)
        return std::nullopt;
    return bytes;
}

namespace {

constexpr char kPngMimeType[] = "image/png";
constexpr char kQtImageMimeType[] = "application/x-qt-image";

const QMimeData* ClipboardMimeData() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

} // namespace

bool ClipboardHolds(const QString& mimeType) {
    const QMimeData* data = ClipboardMimeData();
    return data && data->hasFormat(mimeType);
}

bool HoldsImage(const QMimeData& data) {
    return data.hasImage() || data.hasFormat(QString::fromLatin1(kPngMimeType));
}

std::optional<QImage> ImageOf(const QMimeData& data, std::int64_t maxBytes) {
    const QString png = QString::fromLatin1(kPngMimeType);
    QImage image;
    if (data.hasFormat(png)) {
        const QByteArray bytes = data.data(png);
        if (bytes.size() > maxBytes || !image.loadFromData(bytes, "PNG"))
            return std::nullopt;
    } else if (data.hasFormat(QString::fromLatin1(kQtImageMimeType)) || data.hasImage()) {
        image = qvariant_cast<QImage>(data.imageData());
        if (image.sizeInBytes() > maxBytes)
            return std::nullopt;
    }
    if (image.isNull())
        return std::nullopt;
    return image;
}

bool ClipboardHoldsImage() {
    const QMimeData* data = ClipboardMimeData();
    return data && HoldsImage(*data);
}

std::optional<QImage> ReadClipboardImage(std::int64_t maxBytes) {
    const QMimeData* data = ClipboardMimeData();
    return data ? ImageOf(*data, maxBytes) : std::nullopt;
}

bool WatchClipboard(QObject* context, std::function<void()> changed) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || !context || !changed)
        return false;
    QObject::connect(clipboard, &QClipboard::dataChanged, context, std::move(changed));
    return true;
}

// ---- drag and drop ----------------------------------------------------------------------------

Qt::DropAction DropActionFor(Qt::KeyboardModifiers modifiers, Qt::DropActions allowed) {
    const Qt::DropAction wanted =
        modifiers.testFlag(Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
    const Qt::DropAction other = wanted == Qt::CopyAction ? Qt::MoveAction : Qt::CopyAction;
    if (allowed.testFlag(wanted))
        return wanted;
    return allowed.testFlag(other) ? other : Qt::IgnoreAction;
}

bool OfferDrop(QDropEvent* event, const QString& mimeType) {
    const QMimeData* data = event->mimeData();
    const Qt::DropAction action = data && data->hasFormat(mimeType)
                                      ? DropActionFor(event->modifiers(), event->possibleActions())
                                      : Qt::IgnoreAction;
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return false;
    }
    event->setDropAction(action);
    event->accept();
    return true;
}

Qt::DropAction StartDrag(QWidget* source, std::unique_ptr<QMimeData> data,
                         Qt::DropActions allowed) {
    if (!data)
        return Qt::IgnoreAction;
    if (const DragRunner& runner = Runner())
        return runner(*data, allowed);
    auto* drag = new QDrag(source);
    drag->setMimeData(data.release()); // the drag owns it, and frees it with itself
    const Qt::DropAction action = drag->exec(allowed);
    drag->deleteLater();
    return action;
}

void SetDragRunner(DragRunner runner) {
    Runner() = std::move(runner);
}

} // namespace platform
