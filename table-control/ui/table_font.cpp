/*
 * Maps the stock font properties onto a QFont and turns an object with such properties back into a
 * QFont. dispatchMap ties each IFontDisp row to a getter and a setter on font_; FontOfObject reads
 * the same rows by id through IDispatch, so it depends on the properties alone and not on the
 * object's C++ type. Both hold the size to one range: finite, above 0 and at most 1000 points.
 */
#include "table-control/ui/table_font.h"

#include "table-control/interface/table_interface.h"

#include <platform/automation/dispatch_client.h>

#include <cmath>

namespace tabulon {

using platform::bindProperty;

const platform::DispatchMap& CTableFont::dispatchMap() {
    // Built on the first call and shared by all font objects, so the bindings take the object as
    // an argument.
    static const platform::DispatchMap map(
        "IFontDisp", IFontDisp::kRows,
        {
            bindProperty<IFontDisp::Name>(
                [](CTableFont& f) { return f.font_.family().toStdString(); },
                [](CTableFont& f, const std::string& name) {
                    f.font_.setFamily(QString::fromStdString(name));
                }),
            bindProperty<IFontDisp::Size>(
                [](CTableFont& f) { return f.font_.pointSizeF(); },
                [](CTableFont& f, double size) {
                    // NaN compares false with both limits, so it needs the finite test. 1000.0 is
                    // taken, 0.0 and 1000.5 are refused, and the throw leaves the old size in
                    // font_.
                    if (!std::isfinite(size) || size <= 0.0 || size > 1000.0) {
                        throw platform::DispatchException(
                            platform::E_INVALIDARG,
                            platform::systemMessageText(platform::E_INVALIDARG));
                    }
                    f.font_.setPointSizeF(size);
                }),
            bindProperty<IFontDisp::Bold>([](CTableFont& f) { return f.font_.bold(); },
                                          [](CTableFont& f, bool on) { f.font_.setBold(on); }),
            bindProperty<IFontDisp::Italic>([](CTableFont& f) { return f.font_.italic(); },
                                            [](CTableFont& f, bool on) { f.font_.setItalic(on); }),
            bindProperty<IFontDisp::Underline>(
                [](CTableFont& f) { return f.font_.underline(); },
                [](CTableFont& f, bool on) { f.font_.setUnderline(on); }),
            bindProperty<IFontDisp::Strikethrough>(
                [](CTableFont& f) { return f.font_.strikeOut(); },
                [](CTableFont& f, bool on) { f.font_.setStrikeOut(on); }),
        });
    return map;
}

std::optional<QFont> FontOfObject(const platform::ComPtr<platform::IDispatch>& object) {
    if (!object) {
        return std::nullopt;
    }
    auto read = [&](const platform::MemberInfo& row) {
        return platform::getProperty(object, row.id);
    };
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
    // A property that reads but does not convert counts as unreadable. The size is dereferenced
    // only once !points has been tested.
    if (!family || !points || !isBold || !isItalic || !isUnderlined || !isStruck ||
        !std::isfinite(*points) || *points <= 0.0 || *points > 1000.0) {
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

} // namespace tabulon
