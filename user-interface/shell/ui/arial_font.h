#pragma once
// The face the start-up and information windows write their texts in.
#include <QFont>

namespace kyr710 {

inline QFont Arial(double points, bool bold) {
    QFont font("Arial");
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace kyr710
