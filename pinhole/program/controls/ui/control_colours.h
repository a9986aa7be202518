// The controls' colours on the screen: a COLORREF (0x00BBGGRR) as Qt's colour.
#pragma once

#include <pinhole/program/controls/colorref.h>

#include <QColor>

namespace irisett {

inline QColor ToQColor(ColorRef colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

} // namespace irisett
