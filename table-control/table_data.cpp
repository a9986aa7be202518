/*
 * Keeps the lines as a vector of slots in which the first used_ slots hold fields and the rest are
 * empty spares, added and given back in blocks. Inserting and deleting lines checks the arguments,
 * changes the slots, corrects the selected and active line and then tells the observer. Without an
 * observer these calls end in E_FAIL although the change is made, so SetObserver belongs before
 * them. Calls on a single field go through Field, which holds the bounds check.
 */
#include "table-control/table_data.h"

#include <algorithm>
#include <new>

namespace tabulon {

using platform::E_FAIL;
using platform::E_INVALIDARG;
using platform::E_OUTOFMEMORY;
using platform::S_OK;

namespace {

// Counts the bytes of the string, so a character stored in several bytes counts several times.
// 64000 passes, 64001 does not.
bool TextFits(const std::string& text) {
    return text.size() <= static_cast<std::size_t>(CTableData::kMaxTextLength);
}

} // namespace

// A success code other than S_OK also becomes E_FAIL.
HResult CTableData::Notify(HResult viewResult) const {
    return viewResult == S_OK ? S_OK : E_FAIL;
}

HResult CTableData::SetColumns(int columns) {
    if (columns == columns_) {
        return S_OK;
    }
    if (columns < 0) {
        return E_INVALIDARG;
    }
    // Both vectors are built before either member is replaced, so a failed allocation leaves the
    // old lines and count untouched. The observer is not told of this change.
    try {
        std::vector<std::vector<TableField>> fresh(kLineBlock);
        std::vector<const std::string*> buffer(static_cast<std::size_t>(columns), nullptr);
        lines_ = std::move(fresh);
        rowBuffer_ = std::move(buffer);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    columns_ = columns;
    used_ = 0;
    selectedLine_ = -1;
    activeLine_ = -1;
    return S_OK;
}

HResult CTableData::InsertLine(int index, const std::string* texts, int count) {
    if (texts == nullptr || count < 0 || index < 0 || index > used_ || count != columns_) {
        return E_INVALIDARG;
    }
    // Without columns there is nothing to store: the call succeeds, but no line is counted and the
    // observer hears nothing.
    if (columns_ == 0) {
        return S_OK;
    }
    if (!std::all_of(texts, texts + count, TextFits)) {
        return E_INVALIDARG;
    }
    try {
        // The new line is built first, so that a failed allocation leaves the store as it was.
        std::vector<TableField> line(static_cast<std::size_t>(columns_));
        for (int column = 0; column < columns_; ++column) {
            line[static_cast<std::size_t>(column)].text = texts[column];
        }
        // With 256 lines in 256 slots this grows to 512. It must come before the iterators below
        // are taken, since a resize can invalidate them.
        if (used_ == Capacity()) {
            lines_.resize(lines_.size() + kLineBlock);
        }
        // The free slot at the end moves up to `index`; the lines from there move down one.
        auto first = lines_.begin() + index;
        auto freeSlot = lines_.begin() + used_;
        // For index 1 and used lines A B C D, the slots A B C D _ become A _ B C D.
        std::rotate(first, freeSlot, freeSlot + 1);
        *first = std::move(line);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    ++used_;
    if (selectedLine_ >= index) {
        ++selectedLine_;
        if (activeLine_ >= 0) {
            ++activeLine_;
        }
    }
    if (observer_ == nullptr) {
        return E_FAIL;
    }
    return Notify(observer_->AfterLineInserted(index, used_));
}

HResult CTableData::DeleteLine(int index) {
    if (index < 0 || index >= used_) {
        return E_INVALIDARG;
    }
    auto slot = lines_.begin() + index;
    slot->clear();
    // The emptied slot goes behind the last used line, where it serves as a spare: A _ C D becomes
    // A C D _.
    std::rotate(slot, slot + 1, lines_.begin() + used_);
    --used_;
    // With 512 slots a block is given back once fewer than 206 lines (512 - 256 - 50) are used.
    // The first condition keeps the last block.
    if (Capacity() >= 2 * kLineBlock && used_ < Capacity() - kLineBlock - kShrinkSlack) {
        lines_.resize(lines_.size() - kLineBlock);
        lines_.shrink_to_fit();
    }
    if (index == selectedLine_) {
        selectedLine_ = -1;
        activeLine_ = -1;
    } else if (index < selectedLine_) {
        --selectedLine_;
        if (activeLine_ > 0) {
            --activeLine_;
        }
    }
    if (observer_ == nullptr) {
        return E_FAIL;
    }
    return Notify(observer_->AfterLineDeleted(index, used_));
}

HResult CTableData::DeleteAllLines() {
    if (columns_ > 0) {
        // Slots past the first block need no clearing because the resize removes them: of 300
        // lines, 0 to 255 are cleared and 256 to 299 cut off.
        for (int line = 0; line < std::min(used_, kLineBlock); ++line) {
            lines_[static_cast<std::size_t>(line)].clear();
        }
        lines_.resize(kLineBlock);
        lines_.shrink_to_fit();
    }
    used_ = 0;
    activeLine_ = -1;
    selectedLine_ = -1;
    if (observer_ == nullptr) {
        return E_FAIL;
    }
    return Notify(observer_->AfterAllLinesDeleted());
}

const TableField* CTableData::Field(int line, int column) const {
    // Checks against used_, not the capacity, because a spare slot has no fields to index.
    if (line < 0 || line >= used_ || column < 0 || column >= columns_) {
        return nullptr;
    }
    return &lines_[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)];
}

TableField* CTableData::MutableField(int line, int column) {
    // Casting const away is allowed here because this method is not const, so the object can be
    // changed.
    return const_cast<TableField*>(static_cast<const CTableData*>(this)->Field(line, column));
}

HResult CTableData::SetFieldText(int line, int column, const std::string* text, bool refresh) {
    TableField* field = MutableField(line, column);
    if (field == nullptr || text == nullptr || !TextFits(*text)) {
        return E_INVALIDARG;
    }
    // A field with no text differs from an empty text, so storing an empty one there counts as a
    // change.
    if (field->text == *text) {
        return S_OK;
    }
    try {
        field->text = *text;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    // The first equal entry wins; without a match the selection stays as it was.
    auto equal = std::find(field->entries.begin(), field->entries.end(), *text);
    if (equal != field->entries.end()) {
        field->selection = static_cast<int>(equal - field->entries.begin());
    }
    if (refresh && observer_ != nullptr) {
        observer_->RefreshField(line, column);
    }
    return S_OK;
}

HResult CTableData::GetFieldText(int line, int column,
                                 std::optional<std::string_view>* text) const {
    const TableField* field = Field(line, column);
    if (field == nullptr || text == nullptr) {
        return E_INVALIDARG;
    }
    *text = field->text ? std::optional<std::string_view>(*field->text) : std::nullopt;
    return S_OK;
}

HResult CTableData::GetRowTexts(int line, int count, std::span<const std::string* const>* row) {
    if (line < 0 || line >= used_ || count < 0 || count > columns_ || row == nullptr) {
        return E_INVALIDARG;
    }
    const auto& fields = lines_[static_cast<std::size_t>(line)];
    for (int column = 0; column < columns_; ++column) {
        const auto& text = fields[static_cast<std::size_t>(column)].text;
        // The pointers refer to the stored strings, so use the row before the next call of this
        // method or any change to the store.
        rowBuffer_[static_cast<std::size_t>(column)] = text ? &*text : nullptr;
    }
    *row = std::span<const std::string* const>(rowBuffer_);
    return S_OK;
}

HResult CTableData::AddListEntry(int line, int column, const std::string* text) {
    TableField* field = MutableField(line, column);
    if (field == nullptr || text == nullptr ||
        text->size() > static_cast<std::size_t>(kMaxEntryLength) ||
        field->entries.size() >= static_cast<std::size_t>(kMaxEntries)) {
        return E_INVALIDARG;
    }
    try {
        field->entries.insert(field->entries.begin() + field->nextEntrySlot, *text);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    ++field->nextEntrySlot;
    return S_OK;
}

HResult CTableData::DeleteListEntry(int line, int column, int index) {
    TableField* field = MutableField(line, column);
    if (field == nullptr || index < 0 || index >= static_cast<int>(field->entries.size())) {
        return E_INVALIDARG;
    }
    field->entries.erase(field->entries.begin() + index);
    // Together with the increment in AddListEntry this keeps the slot equal to the number of
    // entries, so additions land at the end.
    if (index < field->nextEntrySlot) {
        --field->nextEntrySlot;
    }
    return S_OK;
}

HResult CTableData::GetListEntry(int line, int column, int index, std::string* entry) const {
    const TableField* field = Field(line, column);
    if (field == nullptr || entry == nullptr || index < 0 ||
        index >= static_cast<int>(field->entries.size())) {
        return E_INVALIDARG;
    }
    *entry = field->entries[static_cast<std::size_t>(index)];
    return S_OK;
}

HResult CTableData::SetSelection(int line, int column, int index) {
    TableField* field = MutableField(line, column);
    if (field == nullptr) {
        return E_INVALIDARG;
    }
    if (index < 0 || index >= static_cast<int>(field->entries.size())) {
        return E_FAIL;
    }
    field->selection = index;
    // The entry becomes the text, which hands the selection to an equal entry earlier in the list.
    const std::string entry = field->entries[static_cast<std::size_t>(index)];
    // With entries a, b, b and text a, index 2 ends as selection 1. The observer is not asked to
    // refresh the field.
    return SetFieldText(line, column, &entry, false);
}

HResult CTableData::SetEnabled(int line, int column, bool enabled) {
    TableField* field = MutableField(line, column);
    if (field == nullptr) {
        return E_INVALIDARG;
    }
    // Only the flag is stored; the observer is not told.
    field->enabled = enabled;
    return S_OK;
}

HResult CTableData::SetReadOnly(int line, int column, bool readOnly) {
    TableField* field = MutableField(line, column);
    if (field == nullptr) {
        return E_INVALIDARG;
    }
    field->readOnly = readOnly;
    return S_OK;
}

HResult CTableData::SetList(int line, int column, bool list) {
    TableField* field = MutableField(line, column);
    if (field == nullptr) {
        return E_INVALIDARG;
    }
    field->list = list;
    return S_OK;
}

} // namespace tabulon
