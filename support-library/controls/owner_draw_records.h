// The records of owner-drawn entries that WM_MEASUREITEM and WM_DRAWITEM carry: the message's
// lParam is the record's id in the library's handle table (kind Record) for the length of the
// message. Fields as Windows lays them out; rectangles in the pixels of the paint's context.
#pragma once

#include <cstdint>

namespace calivox {

struct MeasureItemStruct {
    std::int32_t CtlType = 0; // ODT_MENU 1 for a menu entry
    std::int32_t CtlID = 0;
    std::int32_t itemID = 0; // the entry's identifier
    std::int32_t itemWidth = 0;
    std::int32_t itemHeight = 0;
    std::int32_t itemData = 0;
};

struct DrawItemStruct {
    std::int32_t CtlType = 0;
    std::int32_t CtlID = 0;
    std::int32_t itemID = 0;
    std::int32_t itemAction = 0; // ODA_DRAWENTIRE 1, ODA_SELECT 2
    std::int32_t itemState = 0;  // ODS_SELECTED 1, ODS_GRAYED 2, ODS_DISABLED 4, ODS_CHECKED 8
    std::int32_t hwndItem = 0;   // the menu's handle
    std::int32_t hDC = 0;        // the paint in progress
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t itemData = 0;
};

} // namespace calivox
