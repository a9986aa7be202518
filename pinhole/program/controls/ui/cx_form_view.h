// CXFormView: the base of the program's form: its background is a texture tiled from the top
// left, under labels, group headers and buttons that let it show through; value fields keep
// their own colours. Tool tips name the point under the pointer when switched on.
#pragma once

#include <QImage>
#include <QWidget>

namespace irisett {

class CXFormView : public QWidget {
public:
    // The texture is the bitmap resource of the id (the program's 133).
    explicit CXFormView(int bitmapId, QWidget* parent = nullptr);

    void EnableTips(bool on) { m_tips = on; }
    bool TipsEnabled() const { return m_tips; }
    QSize TileSize() const { return m_tile.size(); }
    // The tile copies the last paint made.
    int LastTileCopies() const { return m_lastCopies; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QImage m_tile;
    bool m_tips = false;
    int m_lastCopies = 0;
};

} // namespace irisett
