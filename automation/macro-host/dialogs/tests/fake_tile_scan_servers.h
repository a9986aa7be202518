// The data server's side of a tile scan for tests: a scripted automation object (values by
// DISPID, puts kept, handlers where a member must compute, every call logged with its
// arguments), and from it the recording configuration (whose Copy copies every value and whose
// plane width shrinks with the zoom), recording documents with their overlays, and the session
// root that hands out backups, the large window and the tiles' scan documents. Like the data
// server's, a configuration's Copy leaves its name alone.
#pragma once

#include <data-server/interface/acquisition_interfaces.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/interface/ole_vector_overlay_interface.h>
#include <data-server/interface/recording_document_interface.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/hresult.h>
#include <platform/automation/unknown.h>
#include <platform/automation/variant.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kyr7vba::test_support {

class ScriptedObject : public platform::IDispatch {
public:
    struct Call {
        platform::DispId id;
        platform::InvokeKind kind;
        std::vector<platform::Variant> args;
    };
    using Handler = std::function<platform::Variant(std::vector<platform::Variant>& args)>;

    std::map<platform::DispId, platform::Variant> values;
    std::map<platform::DispId, Handler> handlers;
    // Puts, or calls, of these members fail as a refusal of the server.
    std::set<platform::DispId> refusedPuts;
    std::set<platform::DispId> refusedCalls;
    std::vector<Call> calls;

    // What was recorded and answered goes: recorded arguments hold the objects they name, and two
    // objects that copied each other would keep each other alive.
    void Forget() {
        calls.clear();
        values.clear();
        handlers.clear();
    }

    std::vector<Call> CallsTo(platform::DispId id) const {
        std::vector<Call> found;
        for (const Call& c : calls)
            if (c.id == id)
                found.push_back(c);
        return found;
    }
    std::string Text(platform::DispId id) const {
        const auto it = values.find(id);
        return it == values.end() ? std::string() : it->second.toString().valueOr("");
    }
    double Number(platform::DispId id) const {
        const auto it = values.find(id);
        return it == values.end() ? 0.0 : it->second.toR8().valueOr(0.0);
    }

    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override {
        return platform::automationError(platform::DISP_E_UNKNOWNNAME, std::string(name));
    }
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override {
        std::vector<platform::Variant> copies;
        for (const platform::Variant& a : args)
            copies.push_back(a.deref());
        calls.push_back({id, kind, copies});
        if (kind == platform::InvokeKind::PropertyPut) {
            if (refusedPuts.count(id) != 0)
                return platform::automationError(platform::DISP_E_EXCEPTION, "refused");
            values[id] = copies.empty() ? platform::Variant() : copies.back();
            return {};
        }
        if (refusedCalls.count(id) != 0)
            return platform::automationError(platform::DISP_E_EXCEPTION, "refused");
        platform::Variant answer;
        if (const auto h = handlers.find(id); h != handlers.end()) {
            answer = h->second(copies);
            for (std::size_t i = 0; i < args.size(); ++i)
                if (args[i].isByRef())
                    args[i].deref() = copies[i];
        } else if (const auto v = values.find(id); v != values.end()) {
            answer = v->second;
        }
        if (result != nullptr)
            *result = std::move(answer);
        return {};
    }
};

// The recording configuration: a plane of `fieldWidth` x `fieldHeight` µm at zoom 1.
inline platform::ComPtr<ScriptedObject> MakeConfiguration(double fieldWidth, double fieldHeight) {
    using R = ostra::IOleRecording;
    auto config = platform::makeCom<ScriptedObject>();
    ScriptedObject* self = config.get();
    config->values[R::Name.id] = platform::Variant(std::string("My Recording"));
    config->values[R::ZoomX.id] = platform::Variant(2.0);
    config->values[R::ZoomY.id] = platform::Variant(2.0);
    config->values[R::ZoomZ.id] = platform::Variant(1.5);
    config->values[R::SamplesPerLine.id] = platform::Variant(std::int32_t{512});
    config->values[R::LinesPerPlane.id] = platform::Variant(std::int32_t{512});
    config->values[R::ScanMode.id] = platform::Variant(std::string("Plane"));
    config->values[R::GetNumberOfChannels.id] = platform::Variant(std::int32_t{2});
    config->handlers[R::GetPlaneWidth.id] = [self, fieldWidth](auto&) {
        return platform::Variant(fieldWidth / self->Number(R::ZoomX.id));
    };
    config->handlers[R::GetPlaneHeight.id] = [self, fieldHeight](auto&) {
        return platform::Variant(fieldHeight / self->Number(R::ZoomY.id));
    };
    config->handlers[R::Copy.id] = [self](std::vector<platform::Variant>& args) {
        auto* source =
            dynamic_cast<ScriptedObject*>(args.at(0).toDispatch().valueOr(nullptr).get());
        if (source != nullptr) {
            const platform::Variant name = self->values[R::Name.id];
            self->values = source->values;
            self->values[R::Name.id] = name;
        }
        return platform::Variant(std::int16_t{1});
    };
    return config;
}

// A recording document of `width` x `height` pixels over its recording, with its overlay.
struct FakeDocument {
    platform::ComPtr<ScriptedObject> document = platform::makeCom<ScriptedObject>();
    platform::ComPtr<ScriptedObject> overlay = platform::makeCom<ScriptedObject>();
    platform::ComPtr<ScriptedObject> recording = MakeConfiguration(100, 100);

    FakeDocument() {
        using D = ostra::IRecordingDocument;
        document->values[D::IsValid.id] = platform::Variant(std::int16_t{1});
        document->values[D::VectorOverlay.id] =
            platform::Variant(platform::ComPtr<platform::IDispatch>(overlay));
        document->values[D::Recording.id] =
            platform::Variant(platform::ComPtr<platform::IDispatch>(recording));
        ScriptedObject* self = document.get();
        document->handlers[D::CloseAllWindows.id] = [self](auto&) {
            self->values[ostra::IRecordingDocument::IsValid.id] =
                platform::Variant(std::int16_t{0});
            return platform::Variant(std::int16_t{1});
        };
        document->handlers[D::SetVoxelSizeX.id] = [self](std::vector<platform::Variant>& a) {
            self->values[ostra::IRecordingDocument::GetVoxelSizeX.id] = a.at(0);
            return platform::Variant(std::int16_t{1});
        };
        document->handlers[D::SetVoxelSizeY.id] = [self](std::vector<platform::Variant>& a) {
            self->values[ostra::IRecordingDocument::GetVoxelSizeY.id] = a.at(0);
            return platform::Variant(std::int16_t{1});
        };
        // The mouse at (mouseX, mouseY).
        document->handlers[D::GetCurrentMousePosition.id] =
            [this](std::vector<platform::Variant>& a) {
                a.at(3) = platform::Variant(mouseY);
                a.at(4) = platform::Variant(mouseX);
                return platform::Variant(std::int16_t{1});
            };
    }
    void SetSize(std::int32_t width, std::int32_t height) {
        using D = ostra::IRecordingDocument;
        document->values[D::GetDimensionX.id] = platform::Variant(width);
        document->values[D::GetDimensionY.id] = platform::Variant(height);
    }
    platform::ComPtr<platform::IDispatch> Dispatch() const {
        return platform::ComPtr<platform::IDispatch>(document);
    }
    std::int32_t mouseX = 0;
    std::int32_t mouseY = 0;
};

// The session root: a new backup recording per call, the large window, and for every tile's
// scan a new document (none once `scansLeft` reaches 0).
struct FakeSession {
    platform::ComPtr<ScriptedObject> ostra = platform::makeCom<ScriptedObject>();
    std::vector<platform::ComPtr<ScriptedObject>> backups;
    FakeDocument large;
    bool largeWindowMade = true;
    std::vector<std::unique_ptr<FakeDocument>> tiles;
    int scansLeft = 1000;

    FakeSession() {
        using I = ostra::IOstra;
        ostra->handlers[I::CreateBackupRecording.id] = [this](auto&) {
            backups.push_back(MakeConfiguration(0, 0));
            return platform::Variant(platform::ComPtr<platform::IDispatch>(backups.back()));
        };
        ostra->handlers[I::NewScanWindow.id] = [this](auto&) {
            large.document->values[ostra::IRecordingDocument::IsValid.id] =
                platform::Variant(std::int16_t{1});
            return largeWindowMade ? platform::Variant(large.Dispatch()) : platform::Variant();
        };
        ostra->handlers[I::StartInvisibleScan.id] = [this](auto&) {
            if (scansLeft-- <= 0)
                return platform::Variant();
            tiles.push_back(std::make_unique<FakeDocument>());
            return platform::Variant(tiles.back()->Dispatch());
        };
    }
    ~FakeSession() {
        for (const auto& backup : backups)
            backup->Forget();
        large.document->Forget();
        for (const auto& tile : tiles)
            tile->document->Forget();
        ostra->Forget();
    }
    FakeSession(const FakeSession&) = delete;
    FakeSession& operator=(const FakeSession&) = delete;
    std::size_t Scans() const { return tiles.size(); }
};

} // namespace kyr7vba::test_support
