// The drawing pane's tool cache: every pen, brush and font it is asked for is made once per
// description and kept until the pane goes. A pen is found by colour and width, a brush by
// colour, a font by face (letter case aside), size, weight and direction.
#pragma once

#include <pinhole/program/controls/colorref.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace irisett {

enum class PaneToolKind : std::uint8_t { Brush = 1, Pen = 2, Font = 3 };

struct PaneToolKey {
    PaneToolKind kind = PaneToolKind::Pen;
    ColorRef colour = 0;
    std::int32_t width = 1;
    std::string face; // lower case
    std::int32_t pointSize = 0;
    bool bold = false;
    bool horizontal = true;
    friend bool operator==(const PaneToolKey&, const PaneToolKey&) = default;
};

PaneToolKey PenKey(ColorRef colour, std::int32_t width);
PaneToolKey BrushKey(ColorRef colour);
PaneToolKey FontKey(std::string_view face, std::int32_t pointSize, bool bold, bool horizontal);

// The tools of one kind of object (a Qt pen, brush or font), each made by `make` the first time
// its description is asked for; a description whose `make` fails is asked again next time.
template <class Tool>
class PaneToolCache {
public:
    using Make = std::function<std::optional<Tool>(const PaneToolKey&)>;
    explicit PaneToolCache(Make make) : m_make(std::move(make)) {}

    const Tool* Get(const PaneToolKey& key) {
        for (const auto& [cached, tool] : m_tools)
            if (cached == key)
                return &tool;
        std::optional<Tool> made = m_make(key);
        if (!made)
            return nullptr;
        ++m_created;
        m_tools.emplace_back(key, std::move(*made));
        return &m_tools.back().second;
    }
    std::int32_t Created() const { return m_created; }

private:
    Make m_make;
    std::deque<std::pair<PaneToolKey, Tool>> m_tools; // kept in place: Get hands out pointers
    std::int32_t m_created = 0;
};

} // namespace irisett
