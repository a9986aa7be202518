// A fake of the hardware program's scan controller as the maintenance forms call it, by member
// name: it answers the names of the published rows with their DISPIDs, keeps the brightness-and-
// contrast targets per channel and the four read-back values, and logs each call as
// "Name(arg, arg)". A hardware tree that hands it out by "pScanController" comes with it.
#pragma once

#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/scan_controller_interface.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/hresult.h>
#include <platform/automation/variant.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kyr710::test_support {

class FakeScanController final : public platform::IDispatch {
public:
    using V = platform::Variant;
    std::array<double, 4> thresholds{100, 100, 100, 100};
    std::array<double, 4> gains{100, 100, 100, 100};
    std::int16_t onlyHighVoltage = 0;
    std::map<std::string, double> readBack = {
        {"FactorX", 1.3}, {"FactorY", 1.4}, {"OffsetX", -10}, {"OffsetY", 15}};
    std::vector<std::string> calls;
    // Names this fake was asked to resolve, found or not.
    std::vector<std::string> resolved;

    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override {
        resolved.emplace_back(name);
        for (const platform::MemberInfo* row : mavik::kIScanControllerRows)
            if (name == row->name)
                return row->id;
        return platform::automationError(platform::DISP_E_UNKNOWNNAME, std::string(name));
    }

    platform::Status Invoke(platform::DispId id, platform::InvokeKind /*kind*/, std::span<V> args,
                            V* result) override {
        using I = mavik::IScanController;
        const platform::MemberInfo* row = nullptr;
        for (const platform::MemberInfo* candidate : mavik::kIScanControllerRows)
            if (candidate->id == id)
                row = candidate;
        if (row == nullptr)
            return platform::automationError(platform::DISP_E_MEMBERNOTFOUND, "no such member");
        std::string call = std::string(row->name) + "(";
        for (std::size_t i = 0; i < args.size(); ++i)
            call += (i == 0 ? "" : ",") + args[i].deref().toString().valueOr("?");
        calls.push_back(call + ")");
        const auto number = [&](std::size_t i) {
            return i < args.size() ? args[i].deref().toR8().valueOr(-1) : -1.0;
        };
        const auto channel = [&](std::size_t i) {
            const auto ch = static_cast<int>(number(i));
            return ch >= 1 && ch <= 4 ? static_cast<std::size_t>(ch - 1) : std::size_t{4};
        };
        V answer;
        const std::string_view name = row->name;
        if (id == I::GetAutoBcThresholdHigh.id)
            answer = V(channel(0) < 4 ? thresholds[channel(0)] : 0.0);
        else if (id == I::GetPmtGainProzent.id)
            answer = V(channel(0) < 4 ? gains[channel(0)] : 0.0);
        else if (id == I::SetAutoBcThresholdHigh.id && channel(1) < 4)
            thresholds[channel(1)] = number(0);
        else if (id == I::SetPmtGainProzent.id && channel(1) < 4)
            gains[channel(1)] = number(0);
        else if (id == I::GetOnlyHVAutoBc.id)
            answer = V(onlyHighVoltage);
        else if (id == I::SetOnlyHVAutoBc.id)
            onlyHighVoltage = static_cast<std::int16_t>(number(0));
        else if (name.starts_with("GetScannerReadBack"))
            answer = V(readBack.at(std::string(name.substr(18))));
        else if (name.starts_with("SetScannerReadBack"))
            readBack.at(std::string(name.substr(18))) = number(0);
        if (result != nullptr)
            *result = answer;
        return {};
    }
};

// The hardware tree: its scan controller by name, or none.
class FakeHardwareTree final : public platform::IDispatch {
public:
    platform::ComPtr<platform::IDispatch> scanController;
    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override {
        if (name == mavik::IHardware::pScanController.name)
            return mavik::IHardware::pScanController.id;
        return platform::automationError(platform::DISP_E_UNKNOWNNAME, std::string(name));
    }
    platform::Status Invoke(platform::DispId /*id*/, platform::InvokeKind /*kind*/,
                            std::span<platform::Variant> /*args*/,
                            platform::Variant* result) override {
        if (result != nullptr)
            *result = platform::Variant(scanController);
        return {};
    }
};

} // namespace kyr710::test_support
