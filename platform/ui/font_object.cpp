// The stock font object's properties and their reading from any object.
#include <platform/ui/font_object.h>

#include <platform/automation/dispatch_client.h>

#include <cmath>

namespace platform {

namespace {

bool isPointSize(double size) {
    return std::isfinite(size) && size > 0.0 && size <= 1000.0;
}

} // namespace

const DispatchMap& FontObject::dispatchMap() {
    static const DispatchMap map(
        "IFontDisp", IFontDisp::kRows,
        {
            bindProperty<IFontDisp::Name>(
                [](FontObject& f) { return f.m_font.family().toStdString(); },
                [](FontObject& f, const std::string& name) {
                    f.m_font.setFamily(QString::fromStdString(name));
                }),
            bindProperty<IFontDisp::Size>(
                [](FontObject& f) { return f.m_font.pointSizeF(); },
                [](FontObject& f, double size) {
                    if (!isPointSize(size)) {
                        throw DispatchException(E_INVALIDARG, systemMessageText(E_INVALIDARG));
                    }
                    f.m_font.setPointSizeF(size);
                }),
            bindProperty<IFontDisp::Bold>([](FontObject& f) { return f.m_font.bold(); },
                                          [](FontObject& f, bool on) { f.m_font.setBold(on); }),
            bindProperty<IFontDisp::Italic>([](FontObject& f) { return f.m_font.italic(); },
                                            [](FontObject& f, bool on) { f.m_font.setItalic(on); }),
            bindProperty<IFontDisp::Underline>(
                [](FontObject& f) { return f.m_font.underline(); },
                [](FontObject& f, bool on) { f.m_font.setUnderline(on); }),
            bindProperty<IFontDisp::Strikethrough>(
                [](FontObject& f) { return f.m_font.strikeOut(); },
                [](FontObject& f, bool on) { f.m_font.setStrikeOut(on); }),
            bindProperty<IFontDisp::Charset>(
                [](FontObject& f) { return f.m_charset; },
                [](FontObject& f, std::int16_t charset) { f.m_charset = charset; }),
        });
    return map;
}

std::optional<QFont> fontOfObject(const ComPtr<IDispatch>& object) {
    if (!object) {
        return std::nullopt;
    }
    auto read = [&](const MemberInfo& row) { return getProperty(object, row.id); };
    auto name = read(IFontDisp::Name);
    auto size = read(IFontDisp::Size);
    auto bold = read(IFontDisp::Bold);
    auto italic = read(IFontDisp::Italic);
    auto underline = read(IFontDisp::Underline);
    auto strike = read(IFontDisp::Strikethrough);
    if (!name || !size || !bold || !italic || !underline || !strike) {
        return std::nullopt;
    }
    auto family = name->toString();
    auto points = size->toR8();
    auto isBold = bold->toBool();
    auto isItalic = italic->toBool();
    auto isUnderlined = underline->toBool();
    auto isStruck = strike->toBool();
    if (!family || !points || !isBold || !isItalic || !isUnderlined || !isStruck ||
        !isPointSize(*points)) {
        return std::nullopt;
    }
    QFont font(QString::fromStdString(*family));
    font.setPointSizeF(*points);
    font.setBold(*isBold);
    font.setItalic(*isItalic);
    font.setUnderline(*isUnderlined);
    font.setStrikeOut(*isStruck);
    return font;
}

} // namespace platform
