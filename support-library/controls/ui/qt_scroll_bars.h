// The scroll bars of this process's widgets for cScrollBars: a QAbstractScrollArea's own two
// bars, or two QScrollBars the library places along any other widget's right and bottom edges.
// Each bar keeps its SCROLLINFO values; Qt's range is derived from them (maximum = max - page +
// 1, page step = page). A bar never moves itself: each action of a person (arrow, page, drag,
// release) becomes WM_HSCROLL or WM_VSCROLL with its code through window subclassing, whose
// client (cScrollBars) moves it by writing the position.
#pragma once

#include <support-library/controls/scroll_bars.h>

class QScrollBar;
class QWidget;

namespace calivox {

class QtScrollBars : public ScrollBarService {
public:
    void attach(const platform::ComPtr<platform::IUnknown>& client, std::int32_t hwnd,
                std::int32_t msg) override;
    void detach(const platform::IUnknown* client, std::int32_t hwnd, std::int32_t msg) override;
    void initializeFlat(std::int32_t hwnd) override;
    void uninitializeFlat(std::int32_t hwnd) override;
    void setStyleProperty(std::int32_t hwnd, std::int32_t property, std::int32_t style) override;
    void showBar(std::int32_t hwnd, std::int32_t bar, bool show) override;
    void enableBar(std::int32_t hwnd, std::int32_t bar, std::int32_t flags) override;
    ScrollInfo readInfo(std::int32_t hwnd, std::int32_t bar, std::uint32_t mask) override;
    ScrollInfo writeInfo(std::int32_t hwnd, std::int32_t bar, const ScrollInfo& info) override;

    // The Qt bar of a window (0 horizontal, else vertical), made when missing; null for a handle
    // that names no widget.
    static QScrollBar* barOf(std::int32_t hwnd, std::int32_t bar);
};

// Makes Qt's bars the service of new cScrollBars objects.
void useQtScrollBars();

} // namespace calivox
