// The table control's classes and its automation interfaces: ITable, one row per member (DISPIDs
// 1 to 46 and the stock Enabled), and the event interface _ITableEvents. The control serves these
// rows and its clients (the correlation module's table wrapper) call by them.
//
// Every member answers an HRESULT: S_OK, or a failure with the system text of its code as the
// error description. Colours are OLE_COLOR values carried as 32-bit integers (0x00BBGGRR, or a
// system colour 0x800000nn, which a put turns into its RGB value). Flags are 0 (false) or any
// other value (true). Lines and columns count from 0.
#pragma once

#include <platform/automation/member_info.h>

#include <array>

namespace tabulon {

// This ProgID is the readable name by which a client can look up the class id below in the
// registry; the trailing 1 is its version part. Clients and saved containers may hold these
// strings and ids, so changing one cuts off whoever stored the old value.
inline constexpr const char* kTableProgId = "Tabulon.Table.1";
inline constexpr const char* kTableClassId = "{3484B1AC-CD77-11D2-8BB9-00C04FA9E953}";
inline constexpr const char* kTableName = "Table Class";
// The class id names the object to create, while this id names the interface asked of it. COM
// treats a published interface as fixed, so renumbering or retyping a member under the same id
// breaks clients built against the earlier set.
inline constexpr const char* kITableInterfaceId = "{3484B1AB-CD77-11D2-8BB9-00C04FA9E953}";
// A client that wants the events connects its sink under this id, not under the id of ITable.
inline constexpr const char* kTableEventsInterfaceId = "{3484B1AD-CD77-11D2-8BB9-00C04FA9E953}";
inline constexpr const char* kTableLibraryId = "{3484B19F-CD77-11D2-8BB9-00C04FA9E953}";
// The property page has a ProgID and class id of its own, so it is a COM class separate from the
// control.
inline constexpr const char* kTablePageProgId = "Tabulon.TablePPG.1";
inline constexpr const char* kTablePageClassId = "{64DBA444-D0B1-11D2-8BBB-00C04FA9E953}";
inline constexpr const char* kTablePageName = "TablePPG Class";

// The arrays InsertLine and AppendLine take and GetRow fills are one-dimensional BSTR SafeArrays
// holding at least nFieldSize elements.
struct ITable {
    using V = platform::VarType;
    // A row gives the DISPID, the name, the kind, the value type and, for methods, the parameters
    // in call order. A late-bound client turns the name into the DISPID and then calls by that
    // number, so a number once given must not pass to another member. A get and a put share one
    // DISPID and are told apart by the invoke flags.
    static constexpr platform::MemberInfo NumberOfRows{1, "NumberOfRows", platform::kProperty,
                                                       V::I4};
    static constexpr platform::MemberInfo FieldHeight{2, "FieldHeight", platform::kProperty, V::I4};
    // Red is the lowest byte: pure red is 0x000000FF (255) and pure blue 0x00FF0000 (16711680). A
    // system colour has the top bit set and so is negative as a signed 32-bit integer: 0x8000000F
    // arrives as -2147483633. A sign check must therefore not be used to refuse a colour.
    static constexpr platform::MemberInfo TitleColor{3, "TitleColor", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo LineColor{4, "LineColor", platform::kProperty, V::I4};
    // The flags of this interface travel as I4, not as Bool. A client that passes an automation
    // TRUE sends -1, which counts as true like any other value but 0, so test a flag against 0 and
    // never against 1.
    static constexpr platform::MemberInfo ShowOnlyUsedLines{5, "ShowOnlyUsedLines",
                                                            platform::kProperty, V::I4};
    static constexpr platform::MemberInfo AutomaticHeight{6, "AutomaticHeight", platform::kProperty,
                                                          V::I4};
    // In the store, CTableData::SetColumns throws away the lines when the count differs and keeps
    // them when it is the same: going from 3 to 4 columns with 10 lines leaves none. Set the
    // columns before filling the table, since with 0 columns the store's InsertLine answers S_OK
    // and keeps nothing.
    static constexpr platform::MemberInfo NumberOfColumns{7, "NumberOfColumns", platform::kProperty,
                                                          V::I4};
    // V::Empty means that a method has no return value: results come back through out parameters
    // and failures through the HRESULT. The row comes before the column, and the first cell is 0,
    // 0.
    static constexpr platform::MemberInfo SetFocus{
        8,
        "SetFocus",
        platform::kMethod,
        V::Empty,
        {platform::param("nRow", V::I4), platform::param("nColumn", V::I4)}};
    static constexpr platform::MemberInfo HighlightLine{
        9, "HighlightLine", platform::kMethod, V::Empty, {platform::param("nRow", V::I4)}};
    // This addresses one field, while EnableColumn and EnableRow take a single coordinate. All
    // three arguments are I4, so a call with row and column swapped is not caught by the types.
    static constexpr platform::MemberInfo EnableField{10,
                                                      "EnableField",
                                                      platform::kMethod,
                                                      V::Empty,
                                                      {platform::param("nRow", V::I4),
                                                       platform::param("nColumn", V::I4),
                                                       platform::param("bEnable", V::I4)}};
    // One value without a column; SetTitleTextColor and GetTitleTextColor are the members that
    // take a column.
    static constexpr platform::MemberInfo TitleTextColor{11, "TitleTextColor", platform::kProperty,
                                                         V::I4};
    static constexpr platform::MemberInfo BackColor{12, "BackColor", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Editable{13, "Editable", platform::kProperty, V::I4};
    // This stands last in kPersistedProperties, behind FieldHeight, AutomaticHeight and TextFont,
    // so a load has already put those back when it reaches this one. Keep that order if the list
    // is changed.
    static constexpr platform::MemberInfo HeightFromTextFont{14, "HeightFromTextFont",
                                                             platform::kProperty, V::I4};
    // The text is an in parameter, so by the COM rules the caller keeps ownership of the BSTR and
    // frees it; the control has to copy what it wants to keep.
    static constexpr platform::MemberInfo SetTitleText{
        15,
        "SetTitleText",
        platform::kMethod,
        V::Empty,
        {platform::param("nColumn", V::I4), platform::param("szText", V::Bstr)}};
    // The value is an object, so a get gives the caller a reference that it must release. As the
    // font handed out is a copy, changing it does not change the table until it is put back;
    // likewise, changing an object after a put has read it has no effect on the table.
    static constexpr platform::MemberInfo TextFont{16, "TextFont", platform::kProperty,
                                                   V::Dispatch};
    static constexpr platform::MemberInfo AutomaticWidth{17, "AutomaticWidth", platform::kProperty,
                                                         V::I4};
    static constexpr platform::MemberInfo FieldWidth{18, "FieldWidth", platform::kProperty, V::I4};
    // Takes the index first and the width second. Both are I4, so swapped arguments pass the type
    // check.
    static constexpr platform::MemberInfo SetColumnWidth{
        19,
        "SetColumnWidth",
        platform::kMethod,
        V::Empty,
        {platform::param("nIndex", V::I4), platform::param("nWidth", V::I4)}};
    // The store knows nothing of this setting: TableField has no such flag, and
    // CTableData::SetFieldText takes letters as readily as digits.
    static constexpr platform::MemberInfo SetNumericalInput{
        20,
        "SetNumericalInput",
        platform::kMethod,
        V::Empty,
        {platform::param("nColumn", V::I4), platform::param("bSet", V::I4)}};
    static constexpr platform::MemberInfo TitleAsButtons{21, "TitleAsButtons", platform::kProperty,
                                                         V::I4};
    static constexpr platform::MemberInfo TextColor{22, "TextColor", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Scrollable{23, "Scrollable", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo LineSelectable{24, "LineSelectable", platform::kProperty,
                                                         V::I4};
    static constexpr platform::MemberInfo DrawTableLines{25, "DrawTableLines", platform::kProperty,
                                                         V::I4};
    static constexpr platform::MemberInfo BarColor{26, "BarColor", platform::kProperty, V::I4};
    // The texts travel as a Variant that holds the array, with nFieldSize as the count. The
    // store's InsertLine accepts an index from 0 to the number of used lines and a count equal to
    // the number of columns. With 5 used lines and 3 columns, index 5 appends, index 6 is refused,
    // and so is a count of 2 or 4.
    static constexpr platform::MemberInfo InsertLine{27,
                                                     "InsertLine",
                                                     platform::kMethod,
                                                     V::Empty,
                                                     {platform::param("nIndex", V::I4),
                                                      platform::param("szText", V::Variant),
                                                      platform::param("nFieldSize", V::I4)}};
    // In the store the lines behind the deleted one move up by one, so delete several lines from
    // the highest index down. Deleting 2 and then 5 would hit the line that was 6 before.
    static constexpr platform::MemberInfo DeleteLine{
        28, "DeleteLine", platform::kMethod, V::Empty, {platform::param("nIndex", V::I4)}};
    // The store refuses a text longer than kMaxTextLength. A text equal to the present one is a
    // success that changes nothing, and a new text that equals a list entry also moves the field's
    // selection to that entry.
    static constexpr platform::MemberInfo SetCellText{29,
                                                      "SetCellText",
                                                      platform::kMethod,
                                                      V::Empty,
                                                      {platform::param("nLine", V::I4),
                                                       platform::param("nColumn", V::I4),
                                                       platform::param("szText", V::Bstr)}};
    // The caller brings the array and this call fills it, so the array must exist beforehand.
    // CTableData::GetRowTexts accepts a count below the number of columns but still hands back the
    // texts of all columns, so code that copies them into the array has to stop at nFieldSize.
    static constexpr platform::MemberInfo GetRow{30,
                                                 "GetRow",
                                                 platform::kMethod,
                                                 V::Empty,
                                                 {platform::param("nLine", V::I4),
                                                  platform::outParam("ppszText", V::Variant),
                                                  platform::param("nFieldSize", V::I4)}};
    // By the COM rules the BSTR given back belongs to the caller, who frees it. The store tells a
    // field without a text from one with an empty text, but a null BSTR and an empty one mean the
    // same by convention.
    static constexpr platform::MemberInfo GetCell{31,
                                                  "GetCell",
                                                  platform::kMethod,
                                                  V::Empty,
                                                  {platform::param("nRow", V::I4),
                                                   platform::param("nColumn", V::I4),
                                                   platform::outParam("szText", V::Bstr)}};
    static constexpr platform::MemberInfo GetSelectedLine{
        32, "GetSelectedLine", platform::kMethod, V::Empty, {platform::outParam("pnLine", V::I4)}};
    // The store appends by inserting at the number of used lines, so the same count and length
    // rules hold as for InsertLine. The array is the first argument here but the second one there,
    // which matters to clients that pass arguments by position.
    static constexpr platform::MemberInfo AppendLine{
        33,
        "AppendLine",
        platform::kMethod,
        V::Empty,
        {platform::param("pszText", V::Variant), platform::param("nFieldSize", V::I4)}};
    // Counts the lines that hold data. With 5 used lines the valid line indices run from 0 to 4,
    // and 5 is good only as the place for an insertion.
    static constexpr platform::MemberInfo GetNumberOfUsedLines{
        34,
        "GetNumberOfUsedLines",
        platform::kMethod,
        V::Empty,
        {platform::outParam("pnLines", V::I4)}};
    // The store has no flag for a whole column or row, only one per field, and the fields of a
    // newly inserted line start there as enabled.
    static constexpr platform::MemberInfo EnableColumn{
        35,
        "EnableColumn",
        platform::kMethod,
        V::Empty,
        {platform::param("nColumn", V::I4), platform::param("bEnable", V::I4)}};
    static constexpr platform::MemberInfo EnableRow{
        36,
        "EnableRow",
        platform::kMethod,
        V::Empty,
        {platform::param("nRow", V::I4), platform::param("bEnable", V::I4)}};
    // In the store this is a plain flag on the field: clearing it leaves the list entries and the
    // selection in place, so setting it again brings the same list back.
    static constexpr platform::MemberInfo CellAsComboBox{37,
                                                         "CellAsComboBox",
                                                         platform::kMethod,
                                                         V::Empty,
                                                         {platform::param("nRow", V::I4),
                                                          platform::param("nColumn", V::I4),
                                                          platform::param("bCombo", V::I4)}};
    // The store takes up to 1000 entries per field, each of up to 1024 characters, and adds a new
    // one at the end. It does not ask whether the field is marked as a list, so the entries may be
    // added before or after CellAsComboBox.
    static constexpr platform::MemberInfo AddComboBoxString{38,
                                                            "AddComboBoxString",
                                                            platform::kMethod,
                                                            V::Empty,
                                                            {platform::param("nLine", V::I4),
                                                             platform::param("nColumn", V::I4),
                                                             platform::param("szText", V::Bstr)}};
    // Later entries move down by one: after entry 1 of A, B, C is deleted, index 1 names C.
    // Indices a client has kept must be adjusted.
    static constexpr platform::MemberInfo DeleteComboBoxString{39,
                                                               "DeleteComboBoxString",
                                                               platform::kMethod,
                                                               V::Empty,
                                                               {platform::param("nLine", V::I4),
                                                                platform::param("nColumn", V::I4),
                                                                platform::param("nIndex", V::I4)}};
    // The store also makes the chosen entry the text of the field. It answers E_INVALIDARG for a
    // cell outside the table but E_FAIL for an index that names no entry.
    static constexpr platform::MemberInfo SetCurSel{40,
                                                    "SetCurSel",
                                                    platform::kMethod,
                                                    V::Empty,
                                                    {platform::param("nLine", V::I4),
                                                     platform::param("nColumn", V::I4),
                                                     platform::param("nIndex", V::I4)}};
    // The store drops the lines but keeps the number of columns, so new lines can be inserted
    // straight away.
    static constexpr platform::MemberInfo DeleteAllLines{41, "DeleteAllLines", platform::kMethod,
                                                         V::Empty};
    // Read-only and enabled are separate flags in the store, and setting one leaves the other as
    // it was. Neither stops CTableData::SetFieldText, so a program can still write to a read-only
    // field there.
    static constexpr platform::MemberInfo SetFieldReadOnly{42,
                                                           "SetFieldReadOnly",
                                                           platform::kMethod,
                                                           V::Empty,
                                                           {platform::param("nRow", V::I4),
                                                            platform::param("nColumn", V::I4),
                                                            platform::param("bValue", V::I4)}};
    static constexpr platform::MemberInfo SetLineReadOnly{
        43,
        "SetLineReadOnly",
        platform::kMethod,
        V::Empty,
        {platform::param("nLine", V::I4), platform::param("bValue", V::I4)}};
    static constexpr platform::MemberInfo SetColumnReadOnly{
        44,
        "SetColumnReadOnly",
        platform::kMethod,
        V::Empty,
        {platform::param("nColumn", V::I4), platform::param("bValue", V::I4)}};
    static constexpr platform::MemberInfo SetTitleTextColor{
        45,
        "SetTitleTextColor",
        platform::kMethod,
        V::Empty,
        {platform::param("nColumn", V::I4), platform::param("color", V::I4)}};
    // The property rows of this interface carry no parameters, so a value that depends on a column
    // is served by a pair of methods, with the result in an out parameter.
    static constexpr platform::MemberInfo GetTitleTextColor{
        46,
        "GetTitleTextColor",
        platform::kMethod,
        V::Empty,
        {platform::param("nColumn", V::I4), platform::outParam("color", V::I4)}};
    // The number is the stock DISPID that containers know for this property, outside the control's
    // own range. It is the one row typed Bool, where true is -1, and it is not among the persisted
    // properties.
    static constexpr platform::MemberInfo Enabled{-514, "Enabled", platform::kProperty, V::Bool};

    // The rows stand in DISPID order, so members 1 to 46 sit at their number minus one:
    // InsertLine, 27, is at position 26. Enabled closes the list at position 46. A new member
    // needs its row here and a larger array size; a size larger than the list would leave null
    // pointers at the end.
    static constexpr std::array<const platform::MemberInfo*, 47> kRows{&NumberOfRows,
                                                                       &FieldHeight,
                                                                       &TitleColor,
                                                                       &LineColor,
                                                                       &ShowOnlyUsedLines,
                                                                       &AutomaticHeight,
                                                                       &NumberOfColumns,
                                                                       &SetFocus,
                                                                       &HighlightLine,
                                                                       &EnableField,
                                                                       &TitleTextColor,
                                                                       &BackColor,
                                                                       &Editable,
                                                                       &HeightFromTextFont,
                                                                       &SetTitleText,
                                                                       &TextFont,
                                                                       &AutomaticWidth,
                                                                       &FieldWidth,
                                                                       &SetColumnWidth,
                                                                       &SetNumericalInput,
                                                                       &TitleAsButtons,
                                                                       &TextColor,
                                                                       &Scrollable,
                                                                       &LineSelectable,
                                                                       &DrawTableLines,
                                                                       &BarColor,
                                                                       &InsertLine,
                                                                       &DeleteLine,
                                                                       &SetCellText,
                                                                       &GetRow,
                                                                       &GetCell,
                                                                       &GetSelectedLine,
                                                                       &AppendLine,
                                                                       &GetNumberOfUsedLines,
                                                                       &EnableColumn,
                                                                       &EnableRow,
                                                                       &CellAsComboBox,
                                                                       &AddComboBoxString,
                                                                       &DeleteComboBoxString,
                                                                       &SetCurSel,
                                                                       &DeleteAllLines,
                                                                       &SetFieldReadOnly,
                                                                       &SetLineReadOnly,
                                                                       &SetColumnReadOnly,
                                                                       &SetTitleTextColor,
                                                                       &GetTitleTextColor,
                                                                       &Enabled};
};

// The events, fired to every connected sink with DISPATCH_METHOD and 32-bit integer arguments.
struct ITableEvents {
    using V = platform::VarType;
    // Events are numbered apart from ITable, so 1 here does not clash with NumberOfRows. They
    // return nothing, so a sink cannot answer through them.
    static constexpr platform::MemberInfo ReturnPressed{
        1, "ReturnPressed", platform::kMethod, V::Empty, {platform::param("nSelectedLine", V::I4)}};
    // Only the position is sent; a sink that wants the text has to ask for it, for example with
    // GetCell.
    static constexpr platform::MemberInfo EditKillFocus{
        2,
        "EditKillFocus",
        platform::kMethod,
        V::Empty,
        {platform::param("nLine", V::I4), platform::param("nColumn", V::I4)}};
    // Automation passes arguments in reverse order, so a sink finds nNewIndex at position 0 of the
    // argument array and nLine at position 2.
    static constexpr platform::MemberInfo ComboSelChanged{3,
                                                          "ComboSelChanged",
                                                          platform::kMethod,
                                                          V::Empty,
                                                          {platform::param("nLine", V::I4),
                                                           platform::param("nColumn", V::I4),
                                                           platform::param("nNewIndex", V::I4)}};

    // Listed by DISPID, as in ITable: an event's position is its number minus one.
    static constexpr std::array<const platform::MemberInfo*, 3> kRows{
        &ReturnPressed, &EditKillFocus, &ComboSelChanged};
};

// The font object TextFont takes and gives is the stock font object (platform/ui/font_object.h,
// IFontDisp): a put reads its properties from whatever object it is given; a get hands out a copy
// of the font.

// The persisted properties in the order a load puts them back (NumberOfRows and NumberOfColumns
// first, so that every load ends with an empty table).
inline constexpr std::array<const platform::MemberInfo*, 20> kPersistedProperties{
    &ITable::NumberOfRows,    &ITable::FieldHeight,       &ITable::TitleColor,
    &ITable::LineColor,       &ITable::ShowOnlyUsedLines, &ITable::AutomaticHeight,
    &ITable::NumberOfColumns, &ITable::TitleTextColor,    &ITable::BackColor,
    &ITable::Editable,        &ITable::TextFont,          &ITable::AutomaticWidth,
    &ITable::FieldWidth,      &ITable::TitleAsButtons,    &ITable::TextColor,
    &ITable::Scrollable,      &ITable::LineSelectable,    &ITable::DrawTableLines,
    &ITable::BarColor,        &ITable::HeightFromTextFont};

} // namespace tabulon
