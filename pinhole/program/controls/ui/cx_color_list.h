// CXColorList: a list of coloured lines (the protocol, error and history lists) over its model:
// every line 13 pixels high in its own colour, the horizontal extent the widest line's, the new
// line scrolled to the top. It scrolls as desktop lists do (wheel, arrows, Page Up/Down,
// Home/End, the scroll bars); a list with selection takes one line by click or key.
#pragma once

#include <pinhole/program/controls/color_list_model.h>
#include <pinhole/program/controls/ui/text_advances.h>

#include <QAbstractScrollArea>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace irisett {

class CXColorList : public QAbstractScrollArea {
public:
    explicit CXColorList(std::int32_t scrollMode = 0,
                         CXColorListModel::Selection selection = CXColorListModel::Selection::None,
                         QWidget* parent = nullptr);

    std::int32_t AddLine(const QString& text, ColorRef colour);
    // The same for a UTF-8 text. A text of printable ASCII takes its width from the font's
    // table of advances (TextAdvances), any other is measured once and its width kept until the
    // font changes: a list filled again and again (the history) lays no line out twice.
    std::int32_t AddUtf8Line(std::string utf8, ColorRef colour);
    // Room for this many lines, before many are added.
    void Reserve(std::int32_t lines) { m_model.Reserve(lines); }
    std::int32_t InsertLine(std::int32_t index, const QString& text, ColorRef colour);
    bool DeleteLine(std::int32_t index);
    std::int32_t ReplaceLine(const QString& text);
    void Clear();
    // Drawing off while many lines change; on again redraws.
    void SetRedraw(bool on);
    void SetTopIndex(std::int32_t index);
    void Select(std::int32_t index);

    const CXColorListModel& Model() const { return m_model; }
    // A line's width: its text and one average character in the list's font.
    std::int32_t LineWidth(const QString& text) const;
    int VisibleLines() const;
    std::function<void(std::int32_t line)> onSelectionChanged;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void Synchronise();

    CXColorListModel m_model;
    // The widths of texts added by their UTF-8 bytes, in the present font.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_map<std::string, std::int32_t, TextHash, std::equal_to<>> m_widths;
    // The present font's table and average character width, taken at the first UTF-8 line.
    std::shared_ptr<TextAdvances> m_advances;
    std::int32_t m_averageCharWidth = 0;
    bool m_redraw = true;
    bool m_synchronising = false;
};

} // namespace irisett
