// A stored method's thumbnail, read through the data server's database layer.
#include <user-interface/guided/ui/method_thumbnail.h>

#include <user-interface/guided/ui/method_thumbnail_decoder.h>

#include <data-server/database/dao_record_access.h>

#include <QPainter>

#include <algorithm>
#include <cctype>
#include <vector>

namespace kyr710 {
namespace {

// The cast to unsigned char matters, since isalnum is undefined for negative values. "Recording_1"
// passes; an empty name or one with a bracket or space does not.
bool IsIdentifier(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_';
    });
}

} // namespace

MethodThumbnail::MethodThumbnail(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MethodThumbnail::Clear() {
    m_picture = QImage();
    update();
}

bool MethodThumbnail::LoadPicture(const std::string& path, const std::string& table,
                                  const std::string& keyField, std::int32_t key,
                                  const std::string& pictureField) {
    // Emptying first means that each early return below leaves an empty frame, not the previous
    // method's picture.
    Clear();
    if (path.empty() || !IsIdentifier(table) || !IsIdentifier(keyField) ||
        !IsIdentifier(pictureField))
        return false;
    ostra::CDaoRecordAccess records;
    if (!records.OpenDatabase(path.c_str(), true))
        return false;
    // Table and field names cannot be bound as parameters, so they go into the text and must pass
    // IsIdentifier above; the key is bound to the "?".
    const std::string sql =
        "SELECT [" + pictureField + "] FROM [" + table + "] WHERE [" + keyField + "] = ?";
    // The span passed to QueryBlob points at this local, so it has to be a named value that
    // outlives the call.
    const platform::Value keyValue(key);
    std::vector<std::uint8_t> value;
    if (!records.QueryBlob(value, sql.c_str(), std::span(&keyValue, 1)))
        return false;
    m_picture = DecodeMethodThumbnail(value);
    update();
    // A row that was found but whose value does not decode also gives false.
    return !m_picture.isNull();
}

void MethodThumbnail::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    const QRect inside = contentsRect().adjusted(2, 2, -2, -2);
    // Keeps the proportions: a 200 x 100 picture in a 96 x 96 space becomes 96 x 48 and is drawn
    // 24 pixels down, centred.
    const QSize size = m_picture.size().scaled(inside.size(), Qt::KeepAspectRatio);
    const QRect target(inside.left() + (inside.width() - size.width()) / 2,
                       inside.top() + (inside.height() - size.height()) / 2, size.width(),
                       size.height());
    painter.drawImage(target, m_picture);
}

} // namespace kyr710
