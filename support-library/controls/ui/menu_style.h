// The style of a popup menu's QMenus: an entry's size request becomes WM_MEASUREITEM and its
// paint WM_DRAWITEM, sent to the menu's owner window with the records of
// controls/owner_draw_records.h, so that the popup menu (as the owner's subclassing client)
// measures and draws it; an entry nobody answers for is measured and drawn as the base style
// does. The entry is found by the unique icon of its action (QtMenuTree gives every action one).
#pragma once

#include <QProxyStyle>

#include <cstdint>
#include <memory>

namespace calivox {

class cPopupMenu;
struct MeasureItemStruct;

class MenuStyle : public QProxyStyle {
public:
    explicit MenuStyle(cPopupMenu& menu);
    MenuStyle(const MenuStyle&) = delete;
    MenuStyle& operator=(const MenuStyle&) = delete;
    ~MenuStyle() override;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;

private:
    cPopupMenu& m_menu;
    // The WM_MEASUREITEM record and its handle, made once and filled for each entry (a menu
    // measures its entries by the hundred); a measure inside a measure gets a record of its own.
    mutable std::shared_ptr<MeasureItemStruct> m_measure;
    mutable std::int32_t m_measureHandle = 0;
    mutable bool m_measuring = false;
};

} // namespace calivox
