// A table screen without a window: a fixed client area, and a record of beeps, focus moves and
// the events.
#pragma once

#include "table-control/table_screen.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tabulon::fakes {

struct FakeTableScreen final : ITableScreen, ITableListener {
    TableRect area{0, 0, 400, 221};
    int textHeight = 13;
    int beeps = 0;
    int fieldsChanged = 0;
    bool focusOnTable = false;
    std::pair<int, int> focused{-1, -1};
    CaretPlacement caret = CaretPlacement::Keep;
    std::map<std::pair<int, int>, FieldCaret> carets;
    std::vector<std::string> events;

    bool HasWindow() const override { return true; }
    TableRect ClientArea() const override { return area; }
    int TextHeight() const override { return textHeight; }
    void Beep() override { ++beeps; }
    void Invalidate(const TableRect*) override {}
    void FieldsChanged() override { ++fieldsChanged; }
    void FocusField(int row, int column, CaretPlacement placement, const FieldCaret&) override {
        focused = {row, column};
        caret = placement;
        focusOnTable = false;
    }
    void FocusTable() override { focusOnTable = true; }
    FieldCaret CaretOf(int row, int column) const override {
        auto it = carets.find({row, column});
        return it == carets.end() ? FieldCaret{} : it->second;
    }

    void ReturnPressed(int line) override { events.push_back("return " + std::to_string(line)); }
    void EditKillFocus(int line, int column) override {
        events.push_back("killfocus " + std::to_string(line) + " " + std::to_string(column));
    }
    void ComboSelChanged(int line, int column, int index) override {
        events.push_back("combo " + std::to_string(line) + " " + std::to_string(column) + " " +
                         std::to_string(index));
    }
};

} // namespace tabulon::fakes
