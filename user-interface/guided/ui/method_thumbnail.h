// MethodThumbnail: the picture of a stored method, read from the method's database row and
// shown scaled into the control's frame; an empty frame when the row, its value or a picture in
// it is missing. It takes no clicks: a click on it goes to the control below, the standard
// method's button. User-interface thread only.
#pragma once

#include <QFrame>
#include <QImage>

#include <cstdint>
#include <string>

namespace kyr710 {

class MethodThumbnail final : public QFrame {
    Q_OBJECT
public:
    explicit MethodThumbnail(QWidget* parent = nullptr);

    // The picture in field `pictureField` of the row of `table` whose `keyField` is `key`, in
    // the database file `path`. False, the frame emptied, when there is none. Table and field
    // names are identifiers (letters, digits, "_").
    bool LoadPicture(const std::string& path, const std::string& table, const std::string& keyField,
                     std::int32_t key, const std::string& pictureField);
    void Clear();
    const QImage& Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

} // namespace kyr710
