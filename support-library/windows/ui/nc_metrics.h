// cNCMetrics: the metrics of window frames and menus and the fonts of captions, menus, status
// bars, message boxes and icon titles, as the library's popup menus draw with them (a private
// class: clients never create it). The metrics come from the style (title bar, scroll bar,
// frame, the menu font's line height with the menu margins; widths as heights), the fonts from
// the platform's: 1, 5 and 6 the general font, 2 the title font, 3 the smallest readable one, 4
// the menu font. Font handles are ids of the handle table (windows/ui/gdi.h): the cached ones
// belong to the object until ClearUp, GetMetrics or its end; bold and smaller ones to the
// caller.
#pragma once

#include <support-library/windows/log_font.h>

#include <array>
#include <cstdint>

class QFont;

namespace calivox {

enum eCNMFont : std::int32_t {
    ecnmIconTitleFont = 1,
    ecnmCaptionFont = 2,
    ecnmSmallCaptionFont = 3,
    ecnmMenuFont = 4,
    ecnmStatusFont = 5,
    ecnmMessageFont = 6,
};

class cNCMetrics {
public:
    cNCMetrics() = default;
    cNCMetrics(const cNCMetrics&) = delete;
    cNCMetrics& operator=(const cNCMetrics&) = delete;
    ~cNCMetrics();

    bool GetMetrics();
    // 9 for a kind outside 1 to 6.
    std::int32_t FontHandle(std::int32_t kind);
    // From an all-zero record for a kind outside 1 to 6.
    std::int32_t BoldenedFontHandle(std::int32_t kind) const;
    std::int32_t SmallerFontHandle(std::int32_t kind) const;
    void ClearUp();

    std::int32_t CaptionHeight() const { return m_captionHeight; }
    std::int32_t CaptionWIdth() const { return m_captionHeight; }
    std::int32_t MenuHeight() const { return m_menuHeight; }
    std::int32_t MenuWidth() const { return m_menuHeight; }
    std::int32_t ScrollHeight() const { return m_scrollSize; }
    std::int32_t ScrollWidth() const { return m_scrollSize; }
    std::int32_t SMCaptionHeight() const { return m_smallCaptionHeight; }
    std::int32_t SMCaptionWIdth() const { return m_smallCaptionHeight; }
    std::int32_t BorderWidth() const { return m_borderWidth; }

    // The record of a kind, for tests that give it a weight or height of their own.
    LogFont& record(std::int32_t kind) { return m_records.at(static_cast<std::size_t>(kind) - 1); }

private:
    LogFont recordOf(std::int32_t kind) const;

    std::array<LogFont, 6> m_records{};
    std::array<std::int32_t, 6> m_fonts{};
    std::int32_t m_captionHeight = 0;
    std::int32_t m_smallCaptionHeight = 0;
    std::int32_t m_menuHeight = 0;
    std::int32_t m_scrollSize = 0;
    std::int32_t m_borderWidth = 0;
};

// A Qt font as Windows describes it, its height in pixels at `logPixelsY`.
LogFont logFontOf(const QFont& font, int logPixelsY);

} // namespace calivox
