// The library's own classes iObj, iObjFields and iObjQuery, which no client can create: every
// member succeeds and does nothing ("" for texts, False, 0, Empty). They carry the interfaces in
// the library's type library; clients implement the interfaces themselves.
#pragma once

#include <support-library/interface/object_store_rows.h>
#include <support-library/interface/persistent_object.h>

#include <platform/automation/dispatch_map.h>

namespace calivox {

class LibraryObj : public platform::DispatchObject<LibraryObj>, public iObj {
public:
    static const platform::DispatchMap& dispatchMap();

    void Attach(const platform::ComPtr<platform::IDispatch>&, const std::string&) override {}
    void Detach(bool) override {}
    void Load(const platform::ComPtr<platform::IDispatch>&) override {}
    void Store(const platform::ComPtr<platform::IDispatch>&) override {}
    std::string OID() override { return {}; }
    std::string ProgID() override { return {}; }
    bool Changed() override { return false; }
    std::uint8_t Version() override { return 0; }
    void SetVersion(std::uint8_t) override {}
};

class LibraryObjFields : public platform::DispatchObject<LibraryObjFields>, public iObjFields {
public:
    static const platform::DispatchMap& dispatchMap();

    std::string tablename() override { return {}; }
    std::string OIDfieldName() override { return {}; }
    void AssembleFieldValues(platform::Variant&, platform::Variant&) override {}
};

class LibraryObjQuery : public platform::DispatchObject<LibraryObjQuery>, public iObjQuery {
public:
    static const platform::DispatchMap& dispatchMap();

    platform::Variant Fieldvalue(const std::string&) override { return {}; }
};

} // namespace calivox
