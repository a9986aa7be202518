// CDocuPicture: a recorded picture embedded in the documentation editor's text, with a screen
// image rendered from it once and rendered again after it was dropped.
#pragma once

#include <data-server/printing/documentation/docu_item.h>

#include <QImage>
#include <QPicture>

namespace ostra {

class CDocuPicture : public CDocuItem {
public:
    CDocuPicture() = default;

    // The picture's serialised bytes; nothing for an empty picture.
    std::optional<DocuContent> Save() const override;
    // Keeps a copy of recorded picture bytes and drops the screen image; false (and the picture
    // unchanged) for bytes that are not a recorded picture.
    bool Load(std::span<const std::uint8_t> content) override;
    bool IsPicture() const override { return true; }
    DocuItemKind Kind() const override { return kDocuPicture; }
    // The screen image (width x cell width by height x line height) copied into the item's
    // cells; the cells it leaves are white (black inverted).
    bool Draw(QPainter& painter, const QRect& update, const QRect& item, QSize cell,
              const QFont& font, bool inverse) override;
    // The recorded picture scaled into the rectangle.
    bool Print(QPainter& painter, QSize cell, const QRect& clip, const QRectF& item,
               int penWidth) const override;

    // A copy of the caller's picture; the caller's stays the caller's.
    bool SetPicture(const QPicture& picture);
    const QPicture& GetPicture() const { return m_picture; }

    // The picture played into an image of this size (white where it draws nothing), rendered on
    // the first request and after DropScreenImage or a change of size.
    const QImage& ScreenImage(QSize size);
    void DropScreenImage() { m_screen = QImage(); }
    bool HasScreenImage() const { return !m_screen.isNull(); }

private:
    QPicture m_picture;
    QImage m_screen;
};

} // namespace ostra
