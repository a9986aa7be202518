// The dispatch interfaces of the object store: the object table (_cObjDB), the role and result
// set (_cObjRole), the persistent object contract a client implements (iObj, iObjFields,
// iObjQuery) and the property bag that holds a stored state. One row per member, in interface
// order, with the type library's DISPIDs; arguments arrive by value.
#pragma once

#include <platform/automation/member_info.h>

#include <array>

namespace calivox {

namespace interface_ids {
inline constexpr const char* kIObj = "{5BA99036-0A1C-11D4-9E28-00105AAF428E}";
inline constexpr const char* kIObjClass = "{5BA99037-0A1C-11D4-9E28-00105AAF428E}";
inline constexpr const char* kIObjFields = "{5BA99044-0A1C-11D4-9E28-00105AAF428E}";
inline constexpr const char* kIObjFieldsClass = "{5BA99045-0A1C-11D4-9E28-00105AAF428E}";
inline constexpr const char* kIObjQuery = "{5BA99046-0A1C-11D4-9E28-00105AAF428E}";
inline constexpr const char* kIObjQueryClass = "{5BA99047-0A1C-11D4-9E28-00105AAF428E}";
} // namespace interface_ids

struct IcObjDB {
    using V = platform::VarType;
    static constexpr const char* kName = "_cObjDB";
    static constexpr platform::MemberInfo Connect{0x60030000,
                                                  "Connect",
                                                  platform::kMethod,
                                                  V::Empty,
                                                  {platform::param("connectionString", V::Bstr)}};
    static constexpr platform::MemberInfo Disconnect{0x60030001, "Disconnect", platform::kMethod,
                                                     V::Empty};
    static constexpr platform::MemberInfo RemoveObj{
        0x60030002,
        "RemoveObj",
        platform::kMethod,
        V::Empty,
        {platform::param("OID", V::Bstr), platform::param("versions", V::UI1),
         platform::optionalParam("tablename", V::Bstr, ""),
         platform::optionalParam("OIDfieldName", V::Bstr, ""),
         platform::optionalParam("Version", V::UI1, 0)}};
    static constexpr platform::MemberInfo GetObj{
        0x60030003,
        "GetObj",
        platform::kMethod,
        V::Variant,
        {platform::param("OID", V::Bstr), platform::optionalParam("Version", V::UI1, 0)}};
    static constexpr platform::MemberInfo StoreObj{0x60030004,
                                                   "StoreObj",
                                                   platform::kMethod,
                                                   V::Empty,
                                                   {platform::param("OID", V::Bstr),
                                                    platform::param("content", V::Variant),
                                                    platform::optionalParam("Version", V::UI1, 0)}};
    static constexpr platform::MemberInfo StoreObjFields{
        0x60030005,
        "StoreObjFields",
        platform::kMethod,
        V::Empty,
        {platform::param("tablename", V::Bstr), platform::param("OIDfieldName", V::Bstr),
         platform::param("OID", V::Bstr), platform::param("fieldNames", V::Variant),
         platform::param("fieldValues", V::Variant)}};
    static constexpr platform::MemberInfo RunSQLQuery{0x60030006,
                                                      "RunSQLQuery",
                                                      platform::kMethod,
                                                      V::Variant,
                                                      {platform::param("sqlSelectQuery", V::Bstr)}};

    static constexpr std::array<const platform::MemberInfo*, 7> kRows{
        &Connect, &Disconnect, &RemoveObj, &GetObj, &StoreObj, &StoreObjFields, &RunSQLQuery};
};

struct IcObjRole {
    using V = platform::VarType;
    static constexpr const char* kName = "_cObjRole";
    static constexpr platform::MemberInfo name{0x68030004, "name", platform::kPropertyGet, V::Bstr};
    static constexpr platform::MemberInfo Count{0x68030003, "Count", platform::kPropertyGet, V::I4};
    static constexpr platform::MemberInfo Item{0x68030002,
                                               "Item",
                                               platform::kPropertyGet,
                                               V::Dispatch,
                                               {platform::param("Index", V::Variant)}};
    static constexpr platform::MemberInfo ItemOID{0x68030001,
                                                  "ItemOID",
                                                  platform::kPropertyGet,
                                                  V::Bstr,
                                                  {platform::param("Index", V::Variant)}};
    static constexpr platform::MemberInfo Sort{0x60030005,
                                               "Sort",
                                               platform::kMethod,
                                               V::Empty,
                                               {platform::param("sortExpression", V::Bstr)}};

    static constexpr std::array<const platform::MemberInfo*, 5> kRows{&name, &Count, &Item,
                                                                      &ItemOID, &Sort};
};

struct IcObjAdmin {
    using V = platform::VarType;
    static constexpr const char* kName = "_cObjAdmin";
    static constexpr platform::MemberInfo Connect{
        0x60030000,
        "Connect",
        platform::kMethod,
        V::Empty,
        {platform::param("connectionString", V::Bstr),
         platform::optionalParam("objectBufferSize", V::I4, 0),
         platform::optionalParam("autoRetainObjects", V::Bool, false),
         platform::optionalParam("db", V::Variant)}};
    static constexpr platform::MemberInfo Disconnect{0x60030001, "Disconnect", platform::kMethod,
                                                     V::Empty};
    static constexpr platform::MemberInfo CreateObj{
        0x60030002,
        "CreateObj",
        platform::kMethod,
        V::Dispatch,
        {platform::param("ProgID", V::Variant), platform::optionalParam("OID", V::Bstr, "")}};
    static constexpr platform::MemberInfo GetObj{
        0x60030003,
        "GetObj",
        platform::kMethod,
        V::Dispatch,
        {platform::param("OID", V::Bstr), platform::optionalParam("Version", V::UI1, 0)}};
    static constexpr platform::MemberInfo DestroyObj{0x60030004,
                                                     "DestroyObj",
                                                     platform::kMethod,
                                                     V::Empty,
                                                     {platform::param("obj", V::Variant)}};
    static constexpr platform::MemberInfo UnloadObj{0x60030005,
                                                    "UnloadObj",
                                                    platform::kMethod,
                                                    V::Variant,
                                                    {platform::param("obj", V::Dispatch)}};
    static constexpr platform::MemberInfo RetainObj{
        0x60030006,
        "RetainObj",
        platform::kMethod,
        V::Bool,
        {platform::param("obj", V::Dispatch),
         platform::optionalParam("storeBeforeRetaining", V::Bool, false)}};
    static constexpr platform::MemberInfo GarbageCollection{0x60030007, "GarbageCollection",
                                                            platform::kMethod, V::Empty};
    static constexpr platform::MemberInfo CreateNewVersion{0x60030008,
                                                           "CreateNewVersion",
                                                           platform::kMethod,
                                                           V::Empty,
                                                           {platform::param("obj", V::Variant)}};
    static constexpr platform::MemberInfo Associate{
        0x60030009,
        "Associate",
        platform::kMethod,
        V::Empty,
        {platform::param("leftMember", V::Dispatch), platform::param("leftObjRole", V::Bstr),
         platform::param("rightMember", V::Dispatch), platform::param("rightObjRole", V::Bstr),
         platform::optionalParam("EnforceRefIntegrity", V::Bool, false)}};
    static constexpr platform::MemberInfo Dissociate{
        0x6003000A,
        "Dissociate",
        platform::kMethod,
        V::Empty,
        {platform::param("leftMember", V::Dispatch), platform::param("leftObjRole", V::Bstr),
         platform::param("rightMember", V::Dispatch), platform::param("rightObjRole", V::Bstr)}};
    static constexpr platform::MemberInfo GetAssociate{
        0x6003000B,
        "GetAssociate",
        platform::kMethod,
        V::Dispatch,
        {platform::param("cObjPartner", V::Dispatch), platform::param("roleNameQuery", V::Bstr)}};
    static constexpr platform::MemberInfo GetAssociates{
        0x6003000C,
        "GetAssociates",
        platform::kMethod,
        V::Dispatch,
        {platform::param("partner", V::Dispatch), platform::param("roleNameQuery", V::Bstr),
         platform::optionalParam("getOnlyFirst", V::Bool, false)}};
    static constexpr platform::MemberInfo SelectObjs{
        0x6003000D,
        "SelectObjs",
        platform::kMethod,
        V::Dispatch,
        {platform::param("OIDfieldName", V::Bstr),
         platform::param("sqlFromWhereOrderby", V::Bstr)}};
    static constexpr platform::MemberInfo StoreObj{
        0x6003000E,
        "StoreObj",
        platform::kMethod,
        V::Empty,
        {platform::param("po", V::Dispatch),
         platform::optionalParam("newVersion", V::Bool, false)}};

    static constexpr std::array<const platform::MemberInfo*, 15> kRows{
        &Connect,    &Disconnect,   &CreateObj,         &GetObj,           &DestroyObj,
        &UnloadObj,  &RetainObj,    &GarbageCollection, &CreateNewVersion, &Associate,
        &Dissociate, &GetAssociate, &GetAssociates,     &SelectObjs,       &StoreObj};
};

// The members a query filter's expression reaches, as plain names or as members of "Object".
struct IObjQueryFilter {
    using V = platform::VarType;
    static constexpr const char* kName = "cObjQueryFilter";
    static constexpr platform::MemberInfo Field{
        1, "Field", platform::kMethod, V::Variant, {platform::param("name", V::Bstr)}};
    static constexpr platform::MemberInfo Count{2, "Count", platform::kPropertyGet, V::I4};
    static constexpr platform::MemberInfo Index{3, "Index", platform::kPropertyGet, V::I4};
    static constexpr platform::MemberInfo Classname{4, "Classname", platform::kPropertyGet,
                                                    V::Bstr};

    static constexpr std::array<const platform::MemberInfo*, 4> kRows{&Field, &Count, &Index,
                                                                      &Classname};
};

struct IiObj {
    using V = platform::VarType;
    static constexpr const char* kName = "iObj";
    static constexpr platform::MemberInfo Attach{
        0x60030004,
        "Attach",
        platform::kMethod,
        V::Empty,
        {platform::param("ob", V::Dispatch), platform::param("OID", V::Bstr)}};
    static constexpr platform::MemberInfo Detach{0x60030005,
                                                 "Detach",
                                                 platform::kMethod,
                                                 V::Empty,
                                                 {platform::param("wasDestroyed", V::Bool)}};
    static constexpr platform::MemberInfo Load{0x60030006,
                                               "Load",
                                               platform::kMethod,
                                               V::Empty,
                                               {platform::param("properties", V::Dispatch)}};
    static constexpr platform::MemberInfo Store{0x60030007,
                                                "Store",
                                                platform::kMethod,
                                                V::Empty,
                                                {platform::param("properties", V::Dispatch)}};
    static constexpr platform::MemberInfo OID{0x68030003, "OID", platform::kPropertyGet, V::Bstr};
    static constexpr platform::MemberInfo ProgID{0x68030002, "ProgID", platform::kPropertyGet,
                                                 V::Bstr};
    static constexpr platform::MemberInfo Changed{0x68030001, "Changed", platform::kPropertyGet,
                                                  V::Bool};
    static constexpr platform::MemberInfo Version{0x68030000, "Version", platform::kProperty,
                                                  V::UI1};

    static constexpr std::array<const platform::MemberInfo*, 8> kRows{
        &Attach, &Detach, &Load, &Store, &OID, &ProgID, &Changed, &Version};
};

struct IiObjFields {
    using V = platform::VarType;
    static constexpr const char* kName = "iObjFields";
    static constexpr platform::MemberInfo tablename{0x68030001, "tablename", platform::kPropertyGet,
                                                    V::Bstr};
    static constexpr platform::MemberInfo OIDfieldName{0x68030000, "OIDfieldName",
                                                       platform::kPropertyGet, V::Bstr};
    static constexpr platform::MemberInfo AssembleFieldValues{
        0x60030002,
        "AssembleFieldValues",
        platform::kMethod,
        V::Empty,
        {platform::outParam("fieldNames", V::Variant),
         platform::outParam("fieldValues", V::Variant)}};

    static constexpr std::array<const platform::MemberInfo*, 3> kRows{&tablename, &OIDfieldName,
                                                                      &AssembleFieldValues};
};

struct IiObjQuery {
    using V = platform::VarType;
    static constexpr const char* kName = "iObjQuery";
    static constexpr platform::MemberInfo Fieldvalue{0x60030000,
                                                     "Fieldvalue",
                                                     platform::kMethod,
                                                     V::Variant,
                                                     {platform::param("fieldname", V::Bstr)}};

    static constexpr std::array<const platform::MemberInfo*, 1> kRows{&Fieldvalue};
};

// The property bag of the automation run time, as the store and its objects use it.
struct IPropertyBag {
    using V = platform::VarType;
    static constexpr const char* kName = "PropertyBag";
    static constexpr platform::MemberInfo ReadProperty{
        1,
        "ReadProperty",
        platform::kMethod,
        V::Variant,
        {platform::param("Name", V::Bstr), platform::optionalParam("DefaultValue", V::Variant)}};
    static constexpr platform::MemberInfo WriteProperty{
        2,
        "WriteProperty",
        platform::kMethod,
        V::Empty,
        {platform::param("Name", V::Bstr), platform::param("Value", V::Variant),
         platform::optionalParam("DefaultValue", V::Variant)}};
    static constexpr platform::MemberInfo Contents{3, "Contents", platform::kProperty, V::Variant};

    static constexpr std::array<const platform::MemberInfo*, 3> kRows{&ReadProperty, &WriteProperty,
                                                                      &Contents};
};

} // namespace calivox
