// Button sets, icons and answers of message boxes, with the numbers both MFC and VB callers use.
#pragma once

namespace platform {

// Button sets (the low four bits of a box's type).
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_TYPEMASK = 0xF;
// Icons.
constexpr unsigned MB_ICONHAND = 0x10;
constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
constexpr unsigned MB_ICONERROR = MB_ICONHAND;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr unsigned MB_ICONASTERISK = 0x40;
constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr unsigned MB_ICONMASK = 0xF0;
// Default button: the first unless one of these says otherwise.
constexpr unsigned MB_DEFBUTTON1 = 0x000;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;
constexpr unsigned MB_DEFMASK = 0xF00;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The same values under the names forms use.
constexpr unsigned vbOKOnly = MB_OK;
constexpr unsigned vbOKCancel = MB_OKCANCEL;
constexpr unsigned vbAbortRetryIgnore = MB_ABORTRETRYIGNORE;
constexpr unsigned vbYesNoCancel = MB_YESNOCANCEL;
constexpr unsigned vbYesNo = MB_YESNO;
constexpr unsigned vbRetryCancel = MB_RETRYCANCEL;
constexpr unsigned vbCritical = MB_ICONHAND;
constexpr unsigned vbQuestion = MB_ICONQUESTION;
constexpr unsigned vbExclamation = MB_ICONEXCLAMATION;
constexpr unsigned vbInformation = MB_ICONASTERISK;
constexpr unsigned vbDefaultButton1 = MB_DEFBUTTON1;
constexpr unsigned vbDefaultButton2 = MB_DEFBUTTON2;
constexpr unsigned vbDefaultButton3 = MB_DEFBUTTON3;
constexpr int vbOK = IDOK;
constexpr int vbCancel = IDCANCEL;
constexpr int vbAbort = IDABORT;
constexpr int vbRetry = IDRETRY;
constexpr int vbIgnore = IDIGNORE;
constexpr int vbYes = IDYES;
constexpr int vbNo = IDNO;

} // namespace platform
