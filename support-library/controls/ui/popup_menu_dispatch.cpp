// cPopupMenu's members bound to their rows (IcPopupMenu).
#include <support-library/controls/ui/popup_menu.h>

#include <support-library/core/arguments.h>

namespace calivox {

namespace {

// Turns an optional automation argument into std::optional: nullopt when the caller left it out,
// otherwise the value put through `convert`. Keeping the two apart matters because 0, False and an
// empty text are all values a caller may really pass, so none of them can stand for "not given".
template <class T, class Convert>
std::optional<T> given(const platform::Variant& value, Convert convert) {
    // This test has to come before `convert`, which would otherwise be handed the missing-argument
    // marker as if it were a value.
    if (value.isMissing())
        return std::nullopt;
    return convert(value);
}

} // namespace

// Ties each row of IcPopupMenu to a lambda that takes the object as `m`, then the row's arguments.
// The lambdas are written inside a member function, so they may reach the private fields directly;
// rows that need more than a field go through the public methods or the model. In bindProperty the
// reader comes first and the writer second, and nullptr stands for the one a member lacks: Count
// and hMenu have no writer, ImageList and BackgroundPicture no reader.
const platform::DispatchMap& cPopupMenu::dispatchMap() {
    using M = cPopupMenu;
    using R = IcPopupMenu;
    using platform::bind;
    using platform::bindProperty;
    using platform::Variant;
    using Object = platform::ComPtr<platform::IDispatch>;
    using I = std::int32_t;
    // Built once, on the first call, and then shared by all cPopupMenu objects. For that reason
    // the lambdas capture nothing: the object must come in through `m`, since anything captured
    // would belong to the first call only.
    static const platform::DispatchMap map(
        R::kName, R::kRows,
        {bindProperty<R::Count>([](M& m) { return m.m_model.Count(); }, nullptr),
         bindProperty<R::Tag>([](M& m) { return m.m_tag; },
                              [](M& m, const std::string& tag) { m.m_tag = tag; }),
         bindProperty<R::hWndOwner>([](M& m) { return m.m_hwndOwner; },
                                    [](M& m, I hwnd) { m.SetHWndOwner(hwnd); }),
         bindProperty<R::ImageList>(nullptr,
                                    [](M& m, const Variant& list) { m.SetImageList(list); }),
         bindProperty<R::GradientHighlight>([](M& m) { return m.m_gradient; },
                                            [](M& m, bool on) { m.m_gradient = on; }),
         bindProperty<R::HeaderStyle>(
             [](M& m) {
                 // The style is kept as a bool, so a read gives one of two constants and not the
                 // number written: after 5 is put, the flag is true and ecnmHeaderSeparator is
                 // read back. Only 0 selects the caption bar.
                 return m.m_headerSeparator ? I{ecnmHeaderSeparator} : I{ecnmHeaderCaptionBar};
             },
             [](M& m, I style) { m.m_headerSeparator = style != 0; }),
         bindProperty<R::HighlightCheckedItems>(
             [](M& m) { return m.m_highlightChecked; },
             [](M& m, bool on) { m.SetHighlightCheckedItems(on); }),
         bindProperty<R::TickIconIndex>([](M& m) { return m.m_tickIcon; },
                                        [](M& m, I icon) { m.m_tickIcon = icon; }),
         bindProperty<R::OptionIconIndex>([](M& m) { return m.m_optionIcon; },
                                          [](M& m, I icon) { m.m_optionIcon = icon; }),
         bindProperty<R::BackgroundPicture>(
             nullptr, [](M& m, const Object& picture) { m.SetBackgroundPicture(picture); }),
         bindProperty<R::Caption>(
             [](M& m, I i) { return m.m_model.Caption(i); },
             [](M& m, I i, const std::string& caption) { m.m_model.SetCaption(i, caption); }),
         bindProperty<R::ItemKey>(
             [](M& m, I i) { return m.m_model.ItemKey(i); },
             [](M& m, I i, const std::string& key) { m.m_model.SetItemKey(i, key); }),
         bindProperty<R::itemData>([](M& m, I i) { return m.m_model.ItemData(i); },
                                   [](M& m, I i, I data) { m.m_model.SetItemData(i, data); }),
         bindProperty<R::ItemIcon>([](M& m, I i) { return m.m_model.ItemIcon(i); },
                                   [](M& m, I i, I icon) { m.m_model.SetItemIcon(i, icon); }),
         bindProperty<R::ItemParentIndex>([](M& m, I i) { return m.m_model.ItemParentIndex(i); },
                                          nullptr),
         bindProperty<R::Checked>([](M& m, I i) { return m.m_model.Checked(i); },
                                  [](M& m, I i, bool on) { m.m_model.SetChecked(i, on); }),
         bindProperty<R::RadioCheck>([](M& m, I i) { return m.m_model.RadioCheck(i); },
                                     [](M& m, I i, bool on) { m.m_model.SetRadioCheck(i, on); }),
         bindProperty<R::Enabled>([](M& m, I i) { return m.m_model.Enabled(i); },
                                  [](M& m, I i, bool on) { m.m_model.SetEnabled(i, on); }),
         bindProperty<R::Header>([](M& m, I i) { return m.m_model.Header(i); },
                                 [](M& m, I i, bool on) { m.m_model.SetHeader(i, on); }),
         bindProperty<R::OwnerDraw>([](M& m, I i) { return m.m_model.OwnerDraw(i); },
                                    [](M& m, I i, bool on) { m.m_model.SetOwnerDraw(i, on); }),
         bindProperty<R::Default>([](M& m, I i) { return m.m_model.Default(i); },
                                  [](M& m, I i, bool on) { m.m_model.SetDefault(i, on); }),
         bindProperty<R::IDForItem>([](M& m, I i) { return m.m_model.IDForItem(i); }, nullptr),
         bindProperty<R::hMenu>([](M& m, I i) { return m.m_model.hMenu(i); }, nullptr),
         bindProperty<R::MenuItemHeight>([](M& m, I i) { return m.m_model.MenuItemHeight(i); },
                                         nullptr),
         bindProperty<R::MenuItemWidth>([](M& m, I i) { return m.m_model.MenuItemWidth(i); },
                                        nullptr),
         bindProperty<R::ItemForID>([](M& m, I id) { return m.m_model.ItemForID(id); }, nullptr),
         bindProperty<R::IndexForKey>(
             [](M& m, const std::string& key) { return m.m_model.IndexForKey(key); }, nullptr),
         bind<R::AddItem>([](M& m, const std::string& caption, const std::string& help, I data,
                             I parent, I icon, bool checked, bool enabled, const std::string& key) {
             // Hooking comes before the model is touched, so it does not depend on whether the add
             // succeeds.
             m.ensureHooked();
             // data, parent and icon are all 32-bit integers in a row, so the compiler would not
             // notice two of them exchanged. Keep this order in step with both the row and the
             // model's AddItem.
             return m.m_model.AddItem(caption, help, data, parent, icon, checked, enabled, key);
         }),
         bind<R::InsertItem>([](M& m, const std::string& caption, const Variant& before,
                                const std::string& help, I data, I icon, bool checked, bool enabled,
                                const std::string& key) {
             // There is no parent argument here, unlike AddItem: the place is given by `before`
             // alone. It is handed on as the Variant it came in, which leaves its reading to the
             // model.
             return m.m_model.InsertItem(caption, before, help, data, icon, checked, enabled, key);
         }),
         bind<R::ReplaceItem>([](M& m, const Variant& key, const Variant& caption,
                                 const Variant& help, const Variant& data, const Variant& icon,
                                 const Variant& checked, const Variant& enabled) {
             // Collects the change before the item is touched. Fields whose argument was left out
             // stay nullopt: a call that gives only the caption "Open" and the data 0 fills
             // `caption` and `itemData`, the latter with a real 0, and leaves the other four
             // empty.
             PopupMenuModel::Replacement change;
             change.caption = given<std::string>(caption, toText);
             change.helpText = given<std::string>(help, toText);
             change.itemData = given<I>(data, toLong);
             change.iconIndex = given<I>(icon, toLong);
             // For the two flags, given-as-False and left-out differ: False yields an optional
             // that holds false, which still tests true in a condition. Code reading the change
             // must look at the held value as well as at its presence.
             change.checked = given<bool>(checked, toBoolean);
             change.enabled = given<bool>(enabled, toBoolean);
             // All conversions are done by now, so one that throws leaves the item as it was.
             m.m_model.ReplaceItem(key, change);
             // The caller gets 0 for any replacement that returns; it is neither an index nor an
             // identifier.
             return I{0};
         }),
         bind<R::RemoveItem>([](M& m, const Variant& key) { m.m_model.RemoveItem(key); }),
         bind<R::ClearSubMenusOfItem>(
             [](M& m, const Variant& key) { return m.m_model.ClearSubMenusOfItem(key); }),
         bind<R::Clear>([](M& m) { m.m_model.Clear(); }),
         bind<R::GroupToggle>([](M& m, I index, bool) { m.m_model.GroupToggle(index); }),
         bind<R::ShowPopupMenu>([](M& m, I left, I top, I el, I et, I er, I eb, bool keepLeft) {
             // el, et, er and eb are the left, top, right and bottom edges of the rectangle to
             // keep clear of, not a position with a width and height.
             return m.ShowPopupMenu(left, top, el, et, er, eb, keepLeft);
         }),
         bind<R::ShowPopupMenuAtIndex>(
             [](M& m, I left, I top, I el, I et, I er, I eb, bool keepLeft, I index) {
                 // The index stands last in this row, but before keepLeft in ShowPopupAbsolute.
                 // Integers and bools convert to each other silently, so a swap of the two would
                 // still compile.
                 return m.ShowPopupMenuAtIndex(left, top, el, et, er, eb, keepLeft, index);
             }),
         bind<R::ShowPopupAbsolute>([](M& m, I left, I top, I index, bool keepLeft) {
             return m.ShowPopupAbsolute(left, top, index, keepLeft);
         }),
         bind<R::CreateSubClass>([](M& m, I hwnd) { m.CreateSubClass(hwnd); }),
         bind<R::DestroySubClass>([](M& m) { m.DestroySubClass(); }),
         bind<R::AcceleratorPress>(
             [](M& m, I key, I mask) { return m.AcceleratorPress(key, mask); }),
         bind<R::EmulateMenuClick>([](M& m, I id) { m.EmulateMenuClick(id); }),
         bind<R::Store>([](M& m, const std::string& key) { m.m_stored.Store(m.m_model, key); }),
         bind<R::Restore>([](M& m, const std::string& key) { m.m_stored.Restore(m.m_model, key); }),
         bind<R::StoreToFile>([](M& m, I file, const std::string& name) {
             // Only m_stored takes part, not the model: what goes to the file is what Store has
             // put there, so items changed after the last Store are not in it. The caller receives
             // an empty Variant.
             m.m_stored.StoreToFile(file, name);
             return Variant();
         }),
         bind<R::RestoreFromFile>([](M& m, I file, const std::string& name) {
             // Here the model is passed as well, because restoring fills the live menu from the
             // stream; the result goes back wrapped in a Variant.
             return Variant(m.m_stored.RestoreFromFile(m.m_model, file, name));
         }),
         bind<R::ClearBackgroundPicture>([](M& m) { m.ClearBackgroundPicture(); })});
    // Handing out a reference is sound because the static map outlives the call.
    return map;
}

} // namespace calivox
