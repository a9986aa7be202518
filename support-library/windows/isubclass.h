// iSubclass: the subclassing client a macro creates ("Calivox.iSubclass"), which cannot override
// WindowProc: its MsgResponse is a stored field (emrConsume at first) and its WindowProc answers
// 0. C++ clients implement ISubclassClient on objects of their own.
#pragma once

#include <support-library/interface/subclass_client.h>
#include <support-library/interface/windows_rows.h>

#include <platform/automation/dispatch_map.h>

namespace calivox {

class iSubclass : public platform::DispatchObject<iSubclass>, public ISubclassClient {
public:
    static const platform::DispatchMap& dispatchMap();

    std::int32_t MsgResponse() override { return m_response; }
    void SetMsgResponse(std::int32_t response) { m_response = response; }
    std::int32_t WindowProc(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {
        return 0;
    }

private:
    std::int32_t m_response = emrConsume;
};

} // namespace calivox
