// Records dragged between database windows, as every database view handles them: the drop a
// view offers (copy with Ctrl down, move without, nothing for other data), the drop itself, and
// dragging records out of a view.
#pragma once

#include <QMimeData>
#include <Qt>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

class QDropEvent;
class QWidget;

namespace ostra {

class CDatabaseDocument;

// The data of a drag of these records of the database at `path`.
std::unique_ptr<QMimeData> MakeRecordMimeData(const std::string& path,
                                              std::span<const std::int32_t> ids);
// The drop a view offers for the data under these keys.
Qt::DropAction RecordDropAction(const QMimeData* data, Qt::KeyboardModifiers modifiers);
// Hands the dropped block to the document (a move deletes the source records once all were
// copied); false when nothing was taken.
bool DropRecordsOn(CDatabaseDocument& document, const QMimeData* data, Qt::DropAction action);
// A view's answer to a drag over it or a drop on it: the action it offers is set and the event
// accepted, or it is refused (other data, or records dragged inside the view itself). The drop
// hands the records to the document.
void OfferRecordDrop(const QWidget* view, QDropEvent* event);
void TakeRecordDrop(const QWidget* view, CDatabaseDocument& document, QDropEvent* event);
// Drags the document's records at these indices out of `view`, offering copy and move.
void StartRecordDrag(QWidget* view, CDatabaseDocument& document,
                     std::span<const std::int32_t> indices);

} // namespace ostra
