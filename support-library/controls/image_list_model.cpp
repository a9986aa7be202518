// The image list's key table and its adds, removes and exchanges.
#include <support-library/controls/image_list_model.h>

#include <support-library/core/arguments.h>
#include <support-library/core/errors.h>
#include <support-library/interface/calivox_errors.h>

#include <platform/base/vb.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace calivox {

namespace {

// Keeps a table of text keys in step with the images of an ImageStore, entry i belonging to image
// i. Callers name an image by number or by key; ItemIndex turns either into a zero-based position,
// using numericKey to tell the two apart, and the members that add, remove or exchange images then
// change the store and the table together. storeKey guards the uniqueness of keys, and fitKeyTable
// brings the table back to the store's count. Create has to succeed before images can be added.
constexpr const char* kWhere = "cImageList";

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A signed decimal ("12", " -3 ", "+2.5"), nothing else.
std::optional<double> decimalOf(std::string_view text) {
    // from_chars takes no leading plus sign, so one is dropped by hand; the check after it refuses
    // a second one, as in "++2".
    std::string_view number = trimmed(text);
    if (!number.empty() && number.front() == '+')
        number.remove_prefix(1);
    if (number.empty() || number.front() == '+')
        return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::fixed);
    // The whole text has to be consumed: "12a" and "1e5" stop early and count as keys, not
    // numbers. from_chars also accepts "inf" and "nan", which the finite test turns away.
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::int32_t> numericKey(const platform::Variant& key) {
    if (key.isMissing())
        return std::nullopt;
    if (key.type() == platform::VarType::Bstr) {
        const auto value = decimalOf(key.stringValue());
        if (!value)
            return std::nullopt;
        // Half rounds to even, so "2.5" names position 2 and "3.5" position 4. The range test has
        // to come before the cast, because converting a double that does not fit is undefined.
        const double rounded = platform::vb::bankersRound(*value);
        if (rounded < std::numeric_limits<std::int32_t>::min() ||
            rounded > std::numeric_limits<std::int32_t>::max())
            raiseRunTimeError(runtime_error::kOverflow);
        return static_cast<std::int32_t>(rounded);
    }
    if (key.isObject())
        return std::nullopt;
    return toLong(key); // Empty reads as 0
}

void ImageListModel::subscriptError() {
    raiseRunTimeError(runtime_error::kSubscript, kWhere);
}

bool ImageListModel::Create() {
    // The old list and its keys go first, so after a failed creation the model has no list at all.
    // The size and depth setters only store their values; they take effect here.
    Destroy();
    const std::int32_t handle =
        m_store.create(m_cx, m_cy, m_depth | ILC_MASK, kInitialImages, kGrowImages);
    if (handle == 0 || handle == -1)
        return false;
    m_handle = handle;
    return true;
}

void ImageListModel::Destroy() {
    if (m_handle != 0) {
        m_store.destroy();
        m_handle = 0;
    }
    m_keys.clear();
}

std::int16_t ImageListModel::ImageCount() const {
    if (m_handle == 0)
        return 0;
    const int count = m_store.count();
    if (count > std::numeric_limits<std::int16_t>::max())
        raiseRunTimeError(runtime_error::kOverflow);
    return static_cast<std::int16_t>(count);
}

std::int32_t ImageListModel::ItemIndex(const platform::Variant& key) const {
    if (const auto n = numericKey(key)) {
        // A number outside 1 to the count raises at once and is never tried as a key. Without a
        // list the count is 0, so every number fails here.
        if (*n >= 1 && *n <= ImageCount())
            return *n - 1;
        subscriptError();
    }
    if (key.type() == platform::VarType::Bstr && !isBlank(key.stringValue())) {
        const auto found = std::ranges::find(m_keys, key.stringValue());
        if (found != m_keys.end())
            return static_cast<std::int32_t>(found - m_keys.begin());
    }
    subscriptError();
}

// Cuts or extends the table to the store's count; entries added at the end are blank keys.
void ImageListModel::fitKeyTable() {
    if (m_handle != 0)
        m_keys.resize(static_cast<std::size_t>(m_store.count()));
}

void ImageListModel::storeKey(int position, const platform::Variant& key) {
    if (m_handle == 0)
        return;
    // A missing or empty key becomes blank text, which skips the duplicate search and clears the
    // entry.
    const std::string text = key.isMissing() || key.isEmpty() ? std::string() : toText(key);
    if (m_keys.size() < static_cast<std::size_t>(position) + 1)
        m_keys.resize(static_cast<std::size_t>(position) + 1);
    if (!isBlank(text)) {
        // The image's own entry is left out of the search, so giving an image the key it already
        // has is no conflict.
        for (std::size_t i = 0; i < m_keys.size(); ++i)
            if (i != static_cast<std::size_t>(position) && !isBlank(m_keys[i]) && m_keys[i] == text)
                return; // refused: the image keeps a blank key
    }
    m_keys[static_cast<std::size_t>(position)] = text;
}

bool ImageListModel::AddFromHandle(std::int32_t hImg, std::int32_t typ,
                                   const platform::Variant& key, std::int32_t bgClr,
                                   const platform::Variant& keyAfter) {
    if (m_handle == 0 || hImg == 0)
        return false;
    const int before = m_store.count();
    const std::optional<std::int32_t> afterNumber = numericKey(keyAfter);
    // An unset keyAfter, a position of 0 or an empty list means append. A text key has no number,
    // and an empty optional compares unequal to 0, so it counts as an insert.
    const bool insert = !keyAfter.isMissing() && before > 0 && afterNumber != 0;
    // Resolved before the store is touched: an unknown keyAfter raises 9 and no image has been
    // added.
    const int at = insert ? ItemIndex(keyAfter) : 0;
    int first = -1;
    switch (typ) {
    case IMG_BITMAP:
        first = m_store.addMasked(hImg, bgClr == kNoColour ? m_store.cornerColour(hImg) : bgClr);
        break;
    case IMG_ICON:
    case IMG_CURSOR:
        first = m_store.addIcon(hImg);
        break;
    default:
        break;
    }
    if (first >= 0 && insert) {
        // The table needs entries for the new images before the swaps below index them.
        fitKeyTable();
        // A bitmap strip can add several images in one call, so the size of the block is measured,
        // not assumed to be 1.
        const int added = m_store.count() - before;
        // The new block moves from the end to `at`, one exchange at a time.
        for (int i = before - 1; i >= at; --i) {
            // Each pass carries one old image past the whole block, with its key. With A, B, C in
            // the list, X and Y added and `at` 1, the first pass gives A, B, X, Y, C and the
            // second A, X, Y, B, C; the block keeps its own order.
            for (int j = i; j < i + added; ++j) {
                (void)m_store.copy(j + 1, j, true);
                std::swap(m_keys[static_cast<std::size_t>(j)],
                          m_keys[static_cast<std::size_t>(j) + 1]);
            }
        }
    }
    // Only the first image of a block gets the key; the others stay blank.
    if (first >= 0)
        storeKey(insert ? at : first, key);
    fitKeyTable();
    return first >= 0;
}

void ImageListModel::RemoveImage(const platform::Variant& key) {
    if (m_handle == 0)
        return;
    const std::int32_t p = ItemIndex(key);
    if (!m_store.remove(p))
        return;
    // Erasing moves the later keys down one place, as the store's positions do. This waits for the
    // store to succeed, so a refused removal leaves the keys alone.
    if (static_cast<std::size_t>(p) < m_keys.size())
        m_keys.erase(m_keys.begin() + p);
    fitKeyTable();
}

bool ImageListModel::KeyExists(const std::string& key) {
    if (ImageCount() == 0 || isBlank(key))
        return false;
    if (m_keys.size() != static_cast<std::size_t>(m_store.count()))
        fitKeyTable();
    // Compares texts only: "7" is looked for as a key here, while ItemIndex reads it as the
    // seventh position.
    return std::ranges::find(m_keys, key) != m_keys.end();
}

std::string ImageListModel::ItemKey(std::int32_t index) const {
    if (index < 1 || index > ImageCount())
        subscriptError();
    return m_keys[static_cast<std::size_t>(index) - 1];
}

void ImageListModel::SetItemKey(std::int32_t index, const platform::Variant& key) {
    if (index < 1 || index > ImageCount())
        subscriptError();
    storeKey(index - 1, key);
}

void ImageListModel::SwapOrCopyImage(const platform::Variant& source,
                                     const platform::Variant& destination, bool swap) {
    if (m_handle == 0)
        return;
    // Both ends are resolved before anything moves, so a bad source or destination raises 9 with
    // the list unchanged.
    const std::int32_t s = ItemIndex(source);
    const std::int32_t d = ItemIndex(destination);
    (void)m_store.copy(s, d, swap);
    std::swap(m_keys[static_cast<std::size_t>(s)], m_keys[static_cast<std::size_t>(d)]);
}

} // namespace calivox
