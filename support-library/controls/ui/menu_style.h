// The style of a popup menu's QMenus: an entry's size request becomes WM_MEASUREITEM and its
// paint WM_DRAWITEM, sent to the menu's owner window with the records of
// controls/owner_draw_records.h, so that the popup menu (as the owner's subclassing client)
// measures and draws it; an entry nobody answers for is measured and drawn as the base style
// does. The entry is found by the unique icon of its action (QtMenuTree gives every action one).
#pragma once

#include <QProxyStyle>

namespace calivox {

class cPopupMenu;

class MenuStyle : public QProxyStyle {
public:
    explicit MenuStyle(cPopupMenu& menu);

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
};

} // namespace calivox
