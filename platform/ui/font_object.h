// The stock font object: a Qt font behind the standard font properties (IFontDisp, by their
// usual DISPIDs), which controls hand out and take (a table's TextFont, a form's Font) and which
// code reads back from any object that has them, its own or a client's. A get of a control's font
// hands out a copy; a put reads the properties of whatever object it is given.
#pragma once

#include <platform/automation/dispatch_map.h>

#include <QFont>

#include <array>
#include <cstdint>
#include <optional>

namespace platform {

struct IFontDisp {
    using V = VarType;
    static constexpr MemberInfo Name{0, "Name", kProperty, V::Bstr};
    static constexpr MemberInfo Size{2, "Size", kProperty, V::R8};
    static constexpr MemberInfo Bold{3, "Bold", kProperty, V::Bool};
    static constexpr MemberInfo Italic{4, "Italic", kProperty, V::Bool};
    static constexpr MemberInfo Underline{5, "Underline", kProperty, V::Bool};
    static constexpr MemberInfo Strikethrough{6, "Strikethrough", kProperty, V::Bool};
    static constexpr MemberInfo Charset{8, "Charset", kProperty, V::I2};

    static constexpr std::array<const MemberInfo*, 7> kRows{
        &Name, &Size, &Bold, &Italic, &Underline, &Strikethrough, &Charset};
};

class FontObject : public DispatchObject<FontObject> {
public:
    // The Windows character set a font object starts with (ANSI).
    static constexpr std::int16_t kDefaultCharset = 0;

    explicit FontObject(QFont font, std::int16_t charset = kDefaultCharset)
        : m_font(std::move(font)), m_charset(charset) {}
    static const DispatchMap& dispatchMap();

    const QFont& Font() const { return m_font; }
    QFont& Font() { return m_font; }
    // Kept for the code that reads it (a font's LOGFONT); Qt picks glyphs by the text itself.
    std::int16_t Charset() const { return m_charset; }

private:
    QFont m_font;
    std::int16_t m_charset;
};

// The font a font object describes, read through its stock properties (Charset is not needed);
// none when one cannot be read or the size is not a sane point size.
std::optional<QFont> fontOfObject(const ComPtr<IDispatch>& object);

} // namespace platform
