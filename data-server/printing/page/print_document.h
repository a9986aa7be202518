// CPrintDocument: the document of a print window. It holds only its title and the session root
// that opened it; the sheet's items belong to the window's page view. Never saved or loaded and
// never modified.
#pragma once

#include <cstdint>
#include <string>

namespace ostra {

class COstraSessionRoot;

// The print windows' document template and its document string (window title, file type names
// and extension; no print file is ever written).
inline constexpr std::uint32_t kPrintDocumentTemplateId = 5006;
inline constexpr char kPrintDocumentString[] =
    "Ubex\nOstra\nOstra\nUbex Print(*.prn)\n.prn\nUbex Print File";

// Where the first print window's centre is kept while it is moved (screen pixels).
inline constexpr char kFirstPrintDocumentSection[] = "FirstPrintDocument";
inline constexpr char kPrintWindowCenterX[] = "WindowCenterX";
inline constexpr char kPrintWindowCenterY[] = "WindowCenterY";

class CPrintDocument {
public:
    CPrintDocument();
    CPrintDocument(const CPrintDocument&) = delete;
    CPrintDocument& operator=(const CPrintDocument&) = delete;

    const std::string& GetTitle() const { return m_title; }
    // Kept for the owner (not owned); nothing of the print window reads it.
    bool SetSessionRoot(COstraSessionRoot* root);
    COstraSessionRoot* GetSessionRoot() const { return m_root; }
    bool IsModified() const { return false; }

private:
    std::string m_title;
    COstraSessionRoot* m_root = nullptr;
};

} // namespace ostra
