// Dragged records of the database views.
#include <data-server/database/document/ui/database_record_drag.h>

#include <data-server/database/document/database_document.h>
#include <data-server/database/document/record_drop_block.h>

#include <QDrag>
#include <QDropEvent>
#include <QWidget>

#include <vector>

namespace ostra {

// Carries records between database windows as one block of bytes in a drag's mime data. The
// source's path and the record ids are packed on the way out, and the receiving document gets the
// block as it came. One rule chooses between copy, move and refusal, both while the drag hovers
// and when it is dropped. An empty block gives null, and then no drag starts.
std::unique_ptr<QMimeData> MakeRecordMimeData(const std::string& path,
                                              std::span<const std::int32_t> ids) {
    const std::vector<std::uint8_t> block = MakeRecordDropBlock(path.c_str(), ids);
    if (block.empty())
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    data->setData(kDatabaseRecordMimeType,
                  QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size())));
    return data;
}

Qt::DropAction RecordDropAction(const QMimeData* data, Qt::KeyboardModifiers modifiers) {
    if (!data || !data->hasFormat(kDatabaseRecordMimeType))
        return Qt::IgnoreAction;
    return (modifiers & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
}

bool DropRecordsOn(CDatabaseDocument& document, const QMimeData* data, Qt::DropAction action) {
    if (!data || !data->hasFormat(kDatabaseRecordMimeType))
        return false;
    const QByteArray bytes = data->data(kDatabaseRecordMimeType);
    // The span only points into `bytes`, so that local has to live until DropRecords returns.
    const std::span<const std::uint8_t> block(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              std::size_t(bytes.size()));
    return document.DropRecords(block, action == Qt::MoveAction);
}

namespace {
Qt::DropAction DropActionOn(const QWidget* view, const QDropEvent* event) {
    // The source of a drag is the widget its QDrag was made with, which is the view in
    // StartRecordDrag; this is how a view knows its own records.
    if (event->source() == view)
        return Qt::IgnoreAction;
    return RecordDropAction(event->mimeData(), event->modifiers());
}
} // namespace

void OfferRecordDrop(const QWidget* view, QDropEvent* event) {
    const Qt::DropAction action = DropActionOn(view, event);
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void TakeRecordDrop(const QWidget* view, CDatabaseDocument& document, QDropEvent* event) {
    const Qt::DropAction action = DropActionOn(view, event);
    OfferRecordDrop(view, event);
    if (action != Qt::IgnoreAction)
        (void)DropRecordsOn(document, event->mimeData(), action);
}

void StartRecordDrag(QWidget* view, CDatabaseDocument& document,
                     std::span<const std::int32_t> indices) {
    std::vector<std::int32_t> ids;
    for (std::int32_t index : indices) {
        const std::int32_t id = document.GetRecordIdAt(index);
        // An id of -1 is left out: indices giving 7, -1 and 9 drag records 7 and 9.
        if (id != -1)
            ids.push_back(id);
    }
    std::unique_ptr<QMimeData> data = MakeRecordMimeData(document.GetPath(), ids);
    if (ids.empty() || !data)
        return;
    auto* drag = new QDrag(view);
    // The drag takes ownership of the mime data, hence the release.
    drag->setMimeData(data.release());
    (void)drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

} // namespace ostra
