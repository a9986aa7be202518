// A fake macro host for the shell's tests of the macro buttons and the Macros form: the entry
// object's project members over a few project files, the project handles with their macros,
// and the Tools object's macro-button values and file check. Every object logs its calls in one
// shared log, so that a test sees what was asked and in which order.
#pragma once

#include <automation/interface/kyr7_application_rows.h>
#include <automation/interface/kyr7_constants_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/kyr7vba_project_rows.h>
#include <automation/object-model/common/tests/fake_server_object.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kyr710::test_support {

using FakeObject = kyr7vba::test_support::FakeServerObject;

// An argument may hold a reference to the caller's variable, so it is dereferenced before it is
// converted. A missing argument and one that cannot be turned into text both come back as an empty
// string, so the callers below cannot tell them apart from an empty text.
inline std::string TextArg(std::span<platform::Variant> args, std::size_t i) {
    return i < args.size() ? args[i].deref().toString().valueOr("") : std::string();
}
// Gives -1 for a missing argument or one that is no number. The index checks below ask for a value
// of at least 0, so such a call ends as out of range instead of reading the first element.
inline std::int32_t IntArg(std::span<platform::Variant> args, std::size_t i) {
    return i < args.size() ? args[i].deref().toI4().valueOr(-1) : -1;
}

// One project, as its handle answers; the same handle stands for it on every load.
class FakeProject : public FakeObject {
public:
    // The base is built before the members, so it must get a copy of the title; only then is the
    // parameter moved into the member of the same name.
    FakeProject(std::shared_ptr<Log> log, std::string title, std::string path,
                std::vector<std::string> macros)
        : FakeObject(std::move(log), title), title(std::move(title)), path(std::move(path)),
          macros(std::move(macros)) {}

    // Title and path are the keys the application object searches by: GetProjectObject compares
    // the title, ProjectUnLoad the path.
    std::string title;
    std::string path;
    // The order matters, because MacroName addresses the macros by their zero-based place here and
    // MacroNumber gives the count that bounds it.
    std::vector<std::string> macros;
    std::vector<std::string> runs; // the macros MacroRun was given
    // A name that MacroRecordStart began and MacroRecordEnd adds.
    std::string recording;

    // The base's Invoke runs first, and its status is what is returned on every path. The branches
    // only put their own answer in place of the base's result and change the project's lists.
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override {
        using P = kyr7vba::IKyr7VbaProject;
        platform::Status status = FakeObject::Invoke(id, kind, args, result);
        platform::Variant answer;
        if (id == P::MacroNumber.id) {
            answer = platform::Variant(static_cast<std::int32_t>(macros.size()));
        } else if (id == P::MacroName.id) {
            // With the macros "A" and "B", index 1 answers "B", while 2 and a missing index (read
            // as -1) answer an empty name rather than reading outside the vector.
            const std::int32_t k = IntArg(args, 0);
            answer = platform::Variant(
                k >= 0 && k < static_cast<std::int32_t>(macros.size()) ? macros[k] : "");
        } else if (id == P::ProjectName.id) {
            answer = platform::Variant(title);
        } else if (id == P::ProjectPath.id) {
            answer = platform::Variant(path);
        } else if (id == P::MacroRun.id) {
            // The run is only noted and nothing is executed; the answer stays an empty variant,
            // which also replaces whatever result the base had set.
            runs.push_back(TextArg(args, 0));
        } else if (id == P::MacroRecordStart.id) {
            recording = TextArg(args, 0);
            answer = platform::Variant(std::int32_t{1});
        } else if (id == P::MacroRecordEnd.id && !recording.empty()) {
            // The exchange empties the name while adding it, so a second MacroRecordEnd without a
            // new start adds nothing. It then fails this branch's condition and ends in the last
            // one, with the base's own result.
            macros.push_back(std::exchange(recording, {}));
        } else if (id == P::MacroDelete.id) {
            // Removes every macro of that name, should it be listed twice, and changes nothing for
            // an unknown one.
            std::erase(macros, TextArg(args, 0));
        } else if (id == P::Save.id || id == P::SaveAs.id) {
            answer = platform::Variant(std::int32_t{1});
        } else {
            // Members not handled here leave `result` as the base filled it, so the assignment
            // below must not be reached for them.
            return status;
        }
        // A caller that wants no return value passes null, so the answer is dropped then.
        if (result != nullptr)
            *result = std::move(answer);
        return status;
    }
};

// The entry object's project members: `files` are the project files that load, `open` the
// projects open in the host.
class FakeMacroApplication : public FakeObject {
public:
    // The log is copied for the base and then moved into the member. It is kept here because the
    // projects made by AddFile and ProjectNew have to write to the same log.
    FakeMacroApplication(std::shared_ptr<Log> log, std::string name)
        : FakeObject(log, std::move(name)), m_log(std::move(log)) {}
    // Keyed by the path that ProjectLoad is given. A file stays here when its project is unloaded,
    // so a later load returns the same handle with the macros it had by then.
    std::map<std::string, platform::ComPtr<FakeProject>> files;
    // In the order of opening, which is the order ProjectTitle counts in; an unload moves the
    // later projects down.
    std::vector<platform::ComPtr<FakeProject>> open;
    std::string folder = "/macros";
    int newProjects = 0;

    // A project file that loads, with those macros.
    platform::ComPtr<FakeProject> AddFile(const std::string& path, const std::string& title,
                                          std::vector<std::string> macros) {
        // The project is only made loadable: it joins `open` when ProjectLoad asks for its path.
        // Adding a path again replaces the entry for later loads, but does not touch a project
        // that is open already.
        auto project = platform::makeCom<FakeProject>(m_log, title, path, std::move(macros));
        files[path] = project;
        return project;
    }

    // `found` carries the project a branch looked up, and null stands for failure. The branches
    // that can fail derive both their answer and their success flag from it, so the two cannot
    // disagree.
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override {
        using A = kyr7vba::IKyr7Application;
        platform::Status status = FakeObject::Invoke(id, kind, args, result);
        platform::Variant answer;
        platform::ComPtr<FakeProject> found;
        if (id == A::ProjectCount.id) {
            answer = platform::Variant(static_cast<std::int32_t>(open.size()));
        } else if (id == A::ProjectTitle.id) {
            const std::int32_t i = IntArg(args, 0);
            // With two open projects, indexes 0 and 1 find one; 2 or a missing index gives null,
            // and so an empty title and a success flag of 0.
            found = i >= 0 && i < static_cast<std::int32_t>(open.size()) ? open[i] : nullptr;
            answer = platform::Variant(found ? found->title : "");
            SetSuccess(args, 1, found != nullptr);
        } else if (id == A::GetProjectObject.id) {
            // Searches only the open projects, so a file that was added but not loaded is not
            // found. Of two projects with the same title the one opened first is taken.
            found = Find([&](const FakeProject& p) { return p.title == TextArg(args, 0); });
            answer = platform::Variant(platform::ComPtr<platform::IDispatch>(found));
            SetSuccess(args, 1, found != nullptr);
        } else if (id == A::ProjectLoad.id) {
            const auto file = files.find(TextArg(args, 0));
            // For an unknown path `found` stays null, so the caller gets an empty object and a
            // success flag of 0, and `open` is unchanged.
            if (file != files.end()) {
                found = file->second;
                // Loading an open file again answers the same handle without listing it twice,
                // which keeps ProjectCount right.
                if (std::find(open.begin(), open.end(), found) == open.end())
                    open.push_back(found);
            }
            answer = platform::Variant(platform::ComPtr<platform::IDispatch>(found));
            SetSuccess(args, 1, found != nullptr);
        } else if (id == A::ProjectNew.id) {
            // The running number is added to the title: the first is "Kyr102030", the next
            // "Kyr102031". The counter does not go back on an unload, so a title given here does
            // not come up again in the same host. The path is empty until something sets it.
            found = platform::makeCom<FakeProject>(
                m_log, "Kyr10203" + std::to_string(newProjects++), "", std::vector<std::string>{});
            open.push_back(found);
            answer = platform::Variant(platform::ComPtr<platform::IDispatch>(found));
            // The success flag is the first argument here, because no title, index or path comes
            // before it as in the members above.
            SetSuccess(args, 0, true);
        } else if (id == A::ProjectUnLoad.id) {
            // Compares paths, not titles. New projects share the empty path, so an unload with an
            // empty or missing path closes all that still have it.
            std::erase_if(open, [&](const auto& p) { return p->path == TextArg(args, 0); });
        } else if (id == A::ProjectFilePath.id) {
            answer = platform::Variant(folder);
        } else if (id == A::ShowVBAEditor.id) {
            answer = platform::Variant(std::int32_t{1});
        } else {
            return status;
        }
        if (result != nullptr)
            *result = std::move(answer);
        return status;
    }

private:
    std::shared_ptr<Log> m_log;
    // Writes through the dereferenced argument, so that the caller's own variable receives the
    // flag. It is a 16-bit 1 or 0, and a call that left the argument out is simply not answered.
    static void SetSuccess(std::span<platform::Variant> args, std::size_t i, bool success) {
        if (i < args.size())
            args[i].deref() = platform::Variant(static_cast<std::int16_t>(success ? 1 : 0));
    }
    // Returns the first open project that matches, in opening order, or null when there is none.
    template <class Match>
    platform::ComPtr<FakeProject> Find(Match match) const {
        for (const auto& p : open)
            if (match(*p))
                return p;
        return nullptr;
    }
};

// The Tools object's macro buttons ("Macro%d", "Macro%dFile", "Macro%dName"; an empty text
// deletes a value) and its file check over `existing`.
class FakeMacroTools : public FakeObject {
public:
    using FakeObject::FakeObject;
    // Value name to text. A missing entry reads as an empty text, so a deleted value and one that
    // was not set look alike to the caller.
    std::map<std::string, std::string> registry;
    std::set<std::string> existing;
    int deletions = 0;

    // Fills the registry directly, so that a test's preparation leaves no calls in the log. Button
    // 3 with caption "Run" and macro "Main" but no path gives "Macro3" and "Macro3Name" only. An
    // empty text is skipped here and does not delete an older value, unlike a property put.
    void Assign(int button, const std::string& caption, const std::string& path,
                const std::string& macro) {
        const std::string n = std::to_string(button);
        for (const auto& [name, value] : {std::pair{"Macro" + n, caption},
                                          {"Macro" + n + "File", path},
                                          {"Macro" + n + "Name", macro}})
            if (!value.empty())
                registry[name] = value;
    }

    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override {
        using T = kyr7vba::IKyr7Tools;
        platform::Status status = FakeObject::Invoke(id, kind, args, result);
        // The button number is the first argument of all macro-button members. It is worked out
        // before the member is known; IsFileExist has a path in that place and does not use the
        // names built from it.
        const std::string n = std::to_string(IntArg(args, 0));
        const std::map<platform::DispId, std::string> valueNames = {
            {T::MacroButtonCaption.id, "Macro" + n},
            {T::MacroButtonPath.id, "Macro" + n + "File"},
            {T::MacroButtonName.id, "Macro" + n + "Name"}};
        platform::Variant answer;
        if (const auto value = valueNames.find(id); value != valueNames.end()) {
            // A put carries the new text after the button number. It returns early because a put
            // has no result to fill.
            if (kind == platform::InvokeKind::PropertyPut) {
                const std::string text = TextArg(args, 1);
                if (text.empty())
                    registry.erase(value->second);
                else
                    registry[value->second] = text;
                return status;
            }
            const auto it = registry.find(value->second);
            answer = platform::Variant(it == registry.end() ? std::string() : it->second);
        } else if (id == T::MacroButtonDelete.id) {
            // Deletes caption, path and name together. Buttons that have no values are counted in
            // `deletions` as well, so the counter tells how often deletion was asked for, not how
            // much was removed.
            for (const auto& [member, name] : valueNames)
                registry.erase(name);
            ++deletions;
            answer = platform::Variant(std::int32_t{1});
        } else if (id == T::IsFileExist.id) {
            // Only the paths listed in `existing` count as present; the disk is not looked at.
            answer = platform::Variant(std::int32_t{existing.count(TextArg(args, 0)) != 0 ? 1 : 0});
        } else {
            return status;
        }
        if (result != nullptr)
            *result = std::move(answer);
        return status;
    }
};

// The objects of a shell state for the macro tests; a scanning system unless told otherwise.
struct FakeMacroHost {
    // The member initialisers have run by now, so `info` and `constants` exist and can be given
    // their answers.
    FakeMacroHost() {
        info->values[kyr7vba::IKyr7Info::IsKYR.id] = platform::Variant(true);
        info->values[kyr7vba::IKyr7Info::IsFCS.id] = platform::Variant(false);
        constants->values[kyr7vba::IKyr7Constants::GetNothingString.id] =
            platform::Variant("<Nothing>");
    }
    // Both flags have to change together, since the constructor has set them the other way round.
    void CorrelationOnly() {
        info->values[kyr7vba::IKyr7Info::IsKYR.id] = platform::Variant(false);
        info->values[kyr7vba::IKyr7Info::IsFCS.id] = platform::Variant(true);
    }
    // The members called on `object`, by DISPID, in order.
    std::vector<platform::DispId> CallsTo(const FakeObject& object) const {
        // Calls are matched by the object's address, not its name, so two projects with the same
        // title are kept apart.
        std::vector<platform::DispId> ids;
        for (const auto& call : *log)
            if (call.object == &object)
                ids.push_back(call.id);
        return ids;
    }

    // Has to stay the first member: the initialisers run in the order of declaration, and each
    // object below takes this log.
    std::shared_ptr<FakeObject::Log> log = std::make_shared<FakeObject::Log>();
    platform::ComPtr<FakeMacroApplication> app =
        platform::makeCom<FakeMacroApplication>(log, "IKyr7Application");
    platform::ComPtr<FakeMacroTools> tools = platform::makeCom<FakeMacroTools>(log, "IKyr7Tools");
    platform::ComPtr<FakeObject> info = platform::makeCom<FakeObject>(log, "IKyr7Info");
    platform::ComPtr<FakeObject> constants = platform::makeCom<FakeObject>(log, "IKyr7Constants");
};

} // namespace kyr710::test_support
