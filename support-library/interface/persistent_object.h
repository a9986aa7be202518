// The persistent object contract: what a client class implements so that the object store
// keeps its objects (iObj), copies chosen properties into a table of its own (iObjFields) and
// answers query filters and sorting (iObjQuery). The store reaches them on the object it holds
// as a platform::IDispatch through dynamic_cast, as COM's QueryInterface; their rows
// (object_store_rows.h) are the type library's spelling of the same members.
//
// A property bag arrives as the automation object (IPropertyBag rows): a client reads and
// writes it with ReadProperty and WriteProperty. A member may fail with DispatchException; the
// store passes the error on.
#pragma once

#include <platform/automation/dispatch.h>

#include <cstdint>
#include <string>

// Exported, so that the interfaces are one type in every library that implements or uses them.
#define CALIVOX_INTERFACE __attribute__((visibility("default")))

namespace calivox {

class CALIVOX_INTERFACE iObj {
public:
    // The store takes the object into its keeping; `ob` is the admin (a cObjAdmin).
    virtual void Attach(const platform::ComPtr<platform::IDispatch>& ob,
                        const std::string& OID) = 0;
    // The store lets go; true when the object's records were deleted.
    virtual void Detach(bool wasDestroyed) = 0;
    virtual void Load(const platform::ComPtr<platform::IDispatch>& properties) = 0;
    virtual void Store(const platform::ComPtr<platform::IDispatch>& properties) = 0;
    virtual std::string OID() = 0;
    virtual std::string ProgID() = 0;
    virtual bool Changed() = 0;
    virtual std::uint8_t Version() = 0;
    virtual void SetVersion(std::uint8_t version) = 0;

protected:
    ~iObj() = default;
};

class CALIVOX_INTERFACE iObjFields {
public:
    virtual std::string tablename() = 0;
    virtual std::string OIDfieldName() = 0;
    // Fills both with arrays counted from 0: the mirror table's field names, and their values.
    virtual void AssembleFieldValues(platform::Variant& fieldNames,
                                     platform::Variant& fieldValues) = 0;

protected:
    ~iObjFields() = default;
};

// The admin's side an attached object reaches: an object that ends while attached calls
// UnloadObj with itself from its destructor (the admin writes it back if it changed and forgets
// it); it hands itself by reference, since no counted reference may be taken of an object that
// is ending.
class CALIVOX_INTERFACE iObjAdmin {
public:
    virtual void UnloadObj(iObj& obj) = 0;

protected:
    ~iObjAdmin() = default;
};

class CALIVOX_INTERFACE iObjQuery {
public:
    virtual platform::Variant Fieldvalue(const std::string& fieldname) = 0;

protected:
    ~iObjQuery() = default;
};

} // namespace calivox
