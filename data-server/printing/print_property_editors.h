// What the print settings need of windows: the context menu of a set's slots and one editor per
// kind of value. The program registers its Qt implementation; tests register their own. Every
// call is made on the UI thread.
#pragma once

#include <data-server/printing/logfont.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class QWidget;

namespace ostra {

struct PrintPropertyMenuItem {
    std::int32_t id = 0; // the slot's label id, the item's command id
    std::string text;    // the label's text
};

enum class PrintFactorKind { kFont, kLine };

class IPrintPropertyEditors {
public:
    virtual ~IPrintPropertyEditors() = default;

    // Shows the items as a popup menu at the screen point for `owner` and returns the chosen
    // item's id, 0 when none was chosen. `setName` names the set (its registry section).
    virtual std::int32_t TrackMenu(QWidget* owner, std::int32_t screenX, std::int32_t screenY,
                                   std::string_view setName,
                                   std::span<const PrintPropertyMenuItem> items) = 0;
    // Each runs its dialog modally on the value, which it replaces only on OK (true).
    virtual bool EditFactor(QWidget* owner, PrintFactorKind kind, double& factor) = 0;
    virtual bool EditColor(QWidget* owner, std::uint32_t& color) = 0;
    virtual bool EditFont(QWidget* owner, LOGFONT& font) = 0;
};

// The registered editors; null while none are.
IPrintPropertyEditors* RegisteredPrintPropertyEditors();

// Makes `editors` the print settings' editors while this object lives; the one registered
// before comes back when it ends.
class CPrintPropertyEditorsRegistration {
public:
    explicit CPrintPropertyEditorsRegistration(IPrintPropertyEditors& editors);
    ~CPrintPropertyEditorsRegistration();
    CPrintPropertyEditorsRegistration(const CPrintPropertyEditorsRegistration&) = delete;
    CPrintPropertyEditorsRegistration& operator=(const CPrintPropertyEditorsRegistration&) = delete;

private:
    IPrintPropertyEditors* m_previous;
};

} // namespace ostra
