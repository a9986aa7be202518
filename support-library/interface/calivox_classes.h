// The classes of the Calivox library: ProgIDs ("Calivox." + class), class IDs, interface IDs
// and whether a client may create them. One row per class, spelled once; the library's
// registration, its DllGetClassObject and its clients derive from this table.
#pragma once

#include <array>
#include <string_view>

namespace calivox {

inline constexpr std::string_view kProgIdPrefix = "Calivox.";

struct ClassIdentity {
    const char* name;        // the class name, as the type library spells it
    const char* progId;      // "Calivox." + name
    const char* classId;     // the coclass
    const char* interfaceId; // its default interface
    bool creatable;          // served by CreateObject; else only the library makes instances
};

namespace classes {
// clang-format off
inline constexpr ClassIdentity cColl{"cColl", "Calivox.cColl",
    "{D5F1AA9E-093B-11D4-9E27-00105AAF428E}", "{5BA99050-0A1C-11D4-9E28-00105AAF428E}", true};
inline constexpr ClassIdentity cBitArray{"cBitArray", "Calivox.cBitArray",
    "{5BA9904F-0A1C-11D4-9E28-00105AAF428E}", "{5BA9904E-0A1C-11D4-9E28-00105AAF428E}", true};
inline constexpr ClassIdentity cStopWatch{"cStopWatch", "Calivox.cStopWatch",
    "{5BA9904B-0A1C-11D4-9E28-00105AAF428E}", "{5BA9904A-0A1C-11D4-9E28-00105AAF428E}", true};
inline constexpr ClassIdentity cObjDB{"cObjDB", "Calivox.cObjDB",
    "{5BA99035-0A1C-11D4-9E28-00105AAF428E}", "{5BA99034-0A1C-11D4-9E28-00105AAF428E}", true};
inline constexpr ClassIdentity cObjAdmin{"cObjAdmin", "Calivox.cObjAdmin",
    "{5BA9903F-0A1C-11D4-9E28-00105AAF428E}", "{5BA9903E-0A1C-11D4-9E28-00105AAF428E}", true};
inline constexpr ClassIdentity cObjRole{"cObjRole", "Calivox.cObjRole",
    "{5BA9903B-0A1C-11D4-9E28-00105AAF428E}", "{5BA9903A-0A1C-11D4-9E28-00105AAF428E}", false};
inline constexpr ClassIdentity gSubclass{"gSubclass", "Calivox.gSubclass",
    "{5BA98FC5-0A1C-11D4-9E28-00105AAF428E}", "{5BA98FC4-0A1C-11D4-9E28-00105AAF428E}", true};
inline constexpr ClassIdentity cImgList{"cImgList", "Calivox.cImgList",
    "{5BA98FCE-0A1C-11D4-9E28-00105AAF428E}", "{5BA98FCD-0A1C-11D4-9E28-00105AAF428E}", true};
inline constexpr ClassIdentity iSubclass{"iSubclass", "Calivox.iSubclass",
    "{5BA98FC2-0A1C-11D4-9E28-00105AAF428E}", "{5BA98FC1-0A1C-11D4-9E28-00105AAF428E}", true};
inline constexpr ClassIdentity cHeaderCtrl{"cHeaderCtrl", "Calivox.cHeaderCtrl",
    "{5BA9901E-0A1C-11D4-9E28-00105AAF428E}", "{5BA9901D-0A1C-11D4-9E28-00105AAF428E}", true};
inline constexpr ClassIdentity cWnd{"cWnd", "Calivox.cWnd",
    "{5BA9904D-0A1C-11D4-9E28-00105AAF428E}", "{5BA9904C-0A1C-11D4-9E28-00105AAF428E}", true};
inline constexpr ClassIdentity cPopupMenu{"cPopupMenu", "Calivox.cPopupMenu",
    "{5BA99027-0A1C-11D4-9E28-00105AAF428E}", "{5BA99026-0A1C-11D4-9E28-00105AAF428E}", true};
// The library's own class IDs where the type library gives none.
inline constexpr ClassIdentity cTimer{"cTimer", "Calivox.cTimer",
    "{7C3A5E10-4F21-4B8D-9A61-2E0C5D7B9A01}", "{7C3A5E11-4F21-4B8D-9A61-2E0C5D7B9A01}", true};
inline constexpr ClassIdentity cMemory{"cMemory", "Calivox.cMemory",
    "{7C3A5E12-4F21-4B8D-9A61-2E0C5D7B9A01}", "{7C3A5E13-4F21-4B8D-9A61-2E0C5D7B9A01}", true};
inline constexpr ClassIdentity cScrollBars{"cScrollBars", "Calivox.cScrollBars",
    "{7C3A5E14-4F21-4B8D-9A61-2E0C5D7B9A01}", "{7C3A5E15-4F21-4B8D-9A61-2E0C5D7B9A01}", true};
inline constexpr ClassIdentity cToolTip{"cToolTip", "Calivox.cToolTip",
    "{7C3A5E16-4F21-4B8D-9A61-2E0C5D7B9A01}", "{7C3A5E17-4F21-4B8D-9A61-2E0C5D7B9A01}", true};
inline constexpr ClassIdentity cStretchCtrls{"cStretchCtrls", "Calivox.cStretchCtrls",
    "{7C3A5E18-4F21-4B8D-9A61-2E0C5D7B9A01}", "{7C3A5E19-4F21-4B8D-9A61-2E0C5D7B9A01}", true};
// clang-format on
} // namespace classes

// The classes the library serves now, in registration order.
inline constexpr std::array<const ClassIdentity*, 16> kServedClasses{
    &classes::cColl,         &classes::cBitArray,   &classes::cStopWatch, &classes::cObjDB,
    &classes::cObjAdmin,     &classes::cMemory,     &classes::gSubclass,  &classes::iSubclass,
    &classes::cTimer,        &classes::cImgList,    &classes::cToolTip,   &classes::cWnd,
    &classes::cStretchCtrls, &classes::cHeaderCtrl, &classes::cPopupMenu, &classes::cScrollBars};

// The interfaces a client implements and the library never creates: CreateObject of their
// ProgIDs fails with 429, as for any unregistered name.
inline constexpr std::array<const char*, 4> kNeverCreatable{"iObj", "iObjFields", "iObjQuery",
                                                            "cObjRole"};

} // namespace calivox
