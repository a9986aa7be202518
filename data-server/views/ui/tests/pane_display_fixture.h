// A test analysis display for the multi-pane view: the plain image view of the document's image
// beside a stacked diagram pane over a table pane, both plain panes of invented tiles in their
// own colours, and a clipboard that keeps what a copy published.
#pragma once

#include <data-server/views/ui/multi_pane_recording_view.h>
#include <data-server/views/ui/recording_image_view.h>

#include <platform/ui/clipboard.h>

#include <QMimeData>
#include <QPainter>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostra::test_support {

// A plain pane of invented tiles, drawn in its colour; it records what it was asked.
class ColourPane final : public CRecordingView {
public:
    ColourPane(QWidget* parent, QColor fill, std::int32_t tiles)
        : CRecordingView(4, parent), colour(fill), tileCount(tiles) {}

    std::optional<PrintTileInfo> GetPrintTile(std::int32_t tile, const ClipRect& page) override {
        if (tile < 0 || tile >= tileCount)
            return std::nullopt;
        pages.push_back(page);
        PrintTileInfo info;
        info.tile = {page.left, page.top, page.left + kSide, page.top + kSide};
        info.scaleX = static_cast<double>(RectWidth(page)) / kSide;
        info.scaleY = static_cast<double>(RectHeight(page)) / kSide;
        return info;
    }
    std::optional<ClipRect> GetBitmapTile(std::int32_t tile) override {
        if (tile < 0 || tile >= tileCount)
            return std::nullopt;
        return ClipRect{0, 0, kSide, kSide};
    }
    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double,
                   double) override {
        printed.push_back(tile);
        painter.fillRect(QRect(origin, QSize(kSide, kSide)), colour);
        return true;
    }
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override {
        drawnInto.push_back(rect);
        painter.fillRect(rect, colour);
        return true;
    }
    std::optional<std::string> AppendIntensityText() override { return readout; }

    static constexpr std::int32_t kSide = 10;
    QColor colour;
    std::int32_t tileCount;
    std::optional<std::string> readout;
    std::vector<ClipRect> pages;
    std::vector<std::int32_t> printed;
    std::vector<QRect> drawnInto;

protected:
    void OnDraw(QPainter& painter) override { painter.fillRect(rect(), colour); }
};

// The test display: the image pane left, the diagram over the table right.
class TestDisplay final : public CMultiPaneRecordingView {
public:
    using CMultiPaneRecordingView::CMultiPaneRecordingView;

    bool Create(IRecordingViewOwner* owner) override {
        if (!CMultiPaneRecordingView::Create(owner))
            return false;
        image = new CRecordingImageView(3, this);
        diagram = new ColourPane(this, Qt::red, 2);
        table = new ColourPane(this, Qt::blue, 1);
        for (CRecordingView* pane :
             {static_cast<CRecordingView*>(image), static_cast<CRecordingView*>(diagram),
              static_cast<CRecordingView*>(table)})
            if (!pane->Create(owner))
                return false;
        CPaneLayout& root = CreatePaneLayout();
        return root.SplitHorizontal(2, 0) && root.SplitVertical(2, 1, {1}) &&
               root.SetWindow(AddPane(image), 1, {0}) &&
               root.SetWindow(AddPane(diagram), 2, {1, 0}) &&
               root.SetWindow(AddPane(table), 2, {1, 1}) && root.SetVisible(true, 1, {0}) &&
               root.SetVisible(true, 2, {1, 0}) && root.SetVisible(true, 2, {1, 1});
    }
    CRecordingView* GetOverlayPane() override { return withOverlay ? image : nullptr; }

    CRecordingImageView* image = nullptr;
    ColourPane* diagram = nullptr;
    ColourPane* table = nullptr;
    bool withOverlay = true;
};

// The clipboard the commands see: it can refuse to open and keeps what the last session
// published.
class PanesClipboard final : public platform::CClipboard {
public:
    PanesClipboard() { SetCurrent(this); }
    ~PanesClipboard() override { SetCurrent(nullptr); }
    bool Open(QWidget* owner) override { return !refuse && CClipboard::Open(owner); }
    void Publish(std::unique_ptr<QMimeData> data) override { published = std::move(data); }
    bool refuse = false;
    std::unique_ptr<QMimeData> published;
};

} // namespace ostra::test_support
