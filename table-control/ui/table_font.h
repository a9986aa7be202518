// The font object of the table's TextFont property: the stock font object of the Qt layer, under
// the table's own names.
#pragma once

#include <platform/ui/font_object.h>

namespace tabulon {

using CTableFont = platform::FontObject;
using IFontDisp = platform::IFontDisp;

// The font a font object describes, read through its stock properties (any object that has them,
// ours or a client's); none when a property cannot be read.
inline std::optional<QFont> FontOfObject(const platform::ComPtr<platform::IDispatch>& object) {
    return platform::fontOfObject(object);
}

} // namespace tabulon
