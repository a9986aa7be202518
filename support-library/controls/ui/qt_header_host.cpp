// The header control's host over Qt.
#include <support-library/controls/ui/qt_header_host.h>

#include <support-library/controls/ui/header_view.h>
#include <support-library/controls/ui/qt_image_store.h>
#include <support-library/interface/windows_rows.h>
#include <support-library/windows/ui/gdi.h>
#include <support-library/windows/ui/subclass.h>
#include <support-library/windows/ui/window_handles.h>

#include <platform/ui/twips.h>

#include <QWidget>

namespace calivox {

namespace {

// Holds no fields of its own: handles are looked up again on each call, so a window or image list
// that has gone is noticed at the next use.
class QtHeaderHost : public HeaderHost {
public:
    // Gives null when `parent` names no widget, so callers must test the result before using it.
    std::unique_ptr<HeaderWindow> create(std::int32_t parent, std::int32_t style,
                                         const GdiRect& rect) override {
        QWidget* widget = widgetOf(parent);
        if (widget == nullptr)
            return nullptr;
        auto* view = new HeaderView(widget, style, rect);
        // Visibility is set explicitly from the style bit, as Qt leaves a child hidden when it is
        // added to a parent already on screen.
        view->setVisible((style & WS_VISIBLE) != 0);
        return std::make_unique<QtHeaderWindow>(view);
    }

    // The origin is always 0,0: a widget of 200 by 100 gives {0, 0, 200, 100}. An unknown window
    // gives an empty rectangle.
    GdiRect clientRect(std::int32_t hwnd) override {
        const QWidget* widget = widgetOf(hwnd);
        if (widget == nullptr)
            return {};
        return GdiRect{0, 0, widget->width(), widget->height()};
    }

    void attachMessage(const platform::ComPtr<platform::IUnknown>& client, std::int32_t hwnd,
                       std::int32_t msg) override {
        mSubclass::AttachMessage(client, hwnd, msg);
    }

    void detachMessage(const platform::IUnknown* client, std::int32_t hwnd,
                       std::int32_t msg) override {
        mSubclass::DetachMessage(client, hwnd, msg);
    }

    int imageCount(std::int32_t imageList) override {
        // The shared pointer keeps the list alive while it is counted; a handle that names no list
        // counts as 0.
        const auto store = imageStoreOf(imageList);
        return store ? store->count() : 0;
    }

    int logPixelsY(std::int32_t hdc) override { return mWinAPI::LogPixelsY(hdc); }

    std::int32_t createFont(const LogFont& logFont) override {
        return mWinAPI::CreateFontIndirect(logFont);
    }

    // A fixed scale, the same on both axes: 1440 twips to the inch at 15 per pixel means 96 pixels
    // to the inch.
    double twipsPerPixelX() const override { return platform::kTwipsPerPixel; }
    double twipsPerPixelY() const override { return platform::kTwipsPerPixel; }
};

} // namespace

// One host serves all callers, made on first use.
std::shared_ptr<HeaderHost> qtHeaderHost() {
    static const auto host = std::make_shared<QtHeaderHost>();
    return host;
}

} // namespace calivox
