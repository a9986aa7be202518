// The beam paths' part of pinhole_benchmark: GetRegistryPack of 100 stored beam paths (read,
// keyed, rule-checked, listed) beside reading the same registry values alone with the registry
// class, in the same run.
#include <pinhole/program/shell/doc.h>

#include <pinhole/shared/x_reg.h>

#include <platform/registry/registry.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace pinhole::benchmark {

namespace {

// Number of stored paths, and the size BeamPaths() must have after each timed call, so a run that
// lists fewer counts as failed.
constexpr int kBeamPaths = 100;
constexpr const char* kSplitters[] = {"HT", "NT1", "NT2", "NT3"};

// What GetRegistryPack reads of every beam path, read with nothing made of it.
std::size_t ReadValuesAlone() {
    // Adds wavelengths and text lengths so that what was read shows up in a result. With the
    // values stored below, one path gives 540 + 630 for its two lines that are on, 26 for the
    // splitter names and 4 * 10 for the emission filters: 1236, or 123600 for 100 paths in one
    // round.
    std::size_t read = 0;
    xReg settings;
    if (!settings.Connect(RootKey::CurrentUser) ||
        !settings.OpenKey(irisett::kSettingsKey, KEY_ALL_ACCESS))
        return 0;
    const std::uint32_t count = settings.GetSubkeyCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string name, keyClass, text;
        if (!settings.EnumKey(i, name, keyClass))
            continue;
        const std::string path = std::string(irisett::kSettingsKey) + "\\" + name + "\\";
        // One object serves all of this path's subkeys: each OpenKey below moves it on to the next
        // one.
        xReg reg;
        (void)reg.Connect(RootKey::CurrentUser);
        for (int n = 1; n <= 8; ++n) {
            std::uint32_t on = 0, wavelength = 0;
            // The && chain stops early: the wavelength of a line that is off, or whose key is
            // absent, is not read.
            if (reg.OpenKey((path + "ICh" + std::to_string(n)).c_str(), KEY_ALL_ACCESS) &&
                reg.ReadDword("OnOff", on) && on != 0 && reg.ReadDword("WaveLength", wavelength))
                read += wavelength;
        }
        for (const char* splitter : kSplitters)
            if (reg.OpenKey((path + splitter).c_str(), KEY_ALL_ACCESS) &&
                reg.ReadString("Filter", text))
                read += text.size();
        for (int c = 1; c <= 4; ++c) {
            const std::string detection = path + "DCh" + std::to_string(c);
            const std::string old = path + "Pmt" + std::to_string(c);
            // The Pmt name is tried when the DCh key or its value can't be read, so a channel
            // stored the old way costs a second open.
            if ((reg.OpenKey(detection.c_str(), KEY_ALL_ACCESS) &&
                 reg.ReadString("Filter1", text)) ||
                (reg.OpenKey(old.c_str(), KEY_ALL_ACCESS) && reg.ReadString("Filter1", text)))
                read += text.size();
        }
    }
    return read;
}

bool Store(const std::string& below, const char* name, const std::string& text) {
    auto key = platform::RegistryKey::open(platform::Hive::CurrentUser,
                                           std::string(irisett::kSettingsKey) + "\\" + below, true);
    // A key that did not open gives false without touching it, so callers can fold the result into
    // one flag.
    return key && key->setString(name, text).ok();
}

bool Store(const std::string& below, const char* name, std::uint32_t value) {
    auto key = platform::RegistryKey::open(platform::Hive::CurrentUser,
                                           std::string(irisett::kSettingsKey) + "\\" + below, true);
    return key && key->setDword(name, value).ok();
}

} // namespace

bool RunBeamPathBenchmark(int rounds) {
    using Clock = std::chrono::steady_clock;
    // Scales the caller's count down and keeps it at 1 or more, since the times are divided by it
    // at the end: 20000 gives 10, and 1999 or 0 gives 1.
    rounds = std::max(1, rounds / 2000);
    std::string folder = (std::filesystem::temp_directory_path() / "irisett-paths-XXXXXX").string();
    // mkdtemp overwrites the six X in place, which is why the string is not const. The environment
    // is still untouched here, so this return has nothing to restore.
    if (::mkdtemp(folder.data()) == nullptr)
        return false;
    const char* before = std::getenv("KYR_REGISTRY_DIR");
    // Copied because setenv may invalidate the text getenv points to; afterwards the pointer only
    // tells whether the variable was set.
    const std::string kept = before != nullptr ? before : "";
    ::setenv("KYR_REGISTRY_DIR", folder.c_str(), 1);

    const char* filters[] = {"HFT 488", "NFT 545", "NFT 635", "Plate"};
    bool ok = true;
    for (int p = 0; p < kBeamPaths && ok; ++p) {
        const std::string path = "Path " + std::to_string(p);
        // Shifts the filters by one wheel per path: path 0 has HFT 488 on HT, path 1 has NFT 545
        // there and HFT 488 on NT3. Store stands before ok, so the path's other values are still
        // written after a failure.
        for (int s = 0; s < 4; ++s)
            ok = Store(path + "\\" + kSplitters[s], "Filter", filters[(s + p) % 4]) && ok;
        // Odd channels go under DCh and even ones under Pmt, so both names are exercised.
        for (int c = 1; c <= 4; ++c)
            ok = Store(path + (c % 2 == 0 ? "\\Pmt" : "\\DCh") + std::to_string(c), "Filter1",
                       std::string("BP 505-530")) &&
                 ok;
        for (int n = 1; n <= 8; ++n) {
            ok =
                Store(path + "\\ICh" + std::to_string(n), "OnOff", n % 3 == 0 ? 0xFFFFFFFFu : 0u) &&
                Store(path + "\\ICh" + std::to_string(n), "WaveLength",
                      static_cast<std::uint32_t>(450 + 30 * n)) &&
                ok;
        }
    }

    irisett::ProgramState program;
    double pack = 0.0, alone = 0.0;
    std::size_t checksum = 0;
    {
        // The enclosing block ends the document's life before the environment is restored and the
        // folder removed.
        irisett::CDoc keyed(irisett::HeadlessDocView(), program);
        auto key =
            platform::RegistryKey::open(platform::Hive::LocalMachine, irisett::kDatabaseKey, true);
        ok = ok && key && key->setString("Path", "").ok();
        (void)keyed.ConnectDatabase(); // the engine, no database
        ok = ok && keyed.Engine() != nullptr;
        if (ok) {
            keyed.Engine()->m_nChannels = 4;
            keyed.m_pPlacement = std::make_unique<irisett::CPlacementTable>();
            // Every wheel gets the same four filters at positions 1 to 4, so each stored name has
            // a position whichever wheel the shift put it on.
            for (std::int32_t position = 1; position <= 4; ++position)
                for (irisett::Wheel wheel : {irisett::Wheel::HT, irisett::Wheel::NT1,
                                             irisett::Wheel::NT2, irisett::Wheel::NT3})
                    (void)keyed.m_pPlacement->Set(wheel, position, filters[position - 1]);
        }
        // Both measurements alternate within one loop, so a change in the machine's load falls on
        // both sums.
        for (int r = 0; r < rounds && ok; ++r) {
            Clock::time_point start = Clock::now();
            ok = keyed.GetRegistryPack() && keyed.BeamPaths().size() == kBeamPaths;
            pack += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            start = Clock::now();
            checksum += ReadValuesAlone();
            alone += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        }
    }
    // Reached after a failed step too, because failures only clear ok; a variable that was unset
    // before is unset again rather than left empty.
    if (before != nullptr)
        ::setenv("KYR_REGISTRY_DIR", kept.c_str(), 1);
    else
        ::unsetenv("KYR_REGISTRY_DIR");
    std::filesystem::remove_all(folder);
    if (!ok)
        return false;
    pack /= rounds;
    alone /= rounds;
    std::printf("GetRegistryPack, %d beam paths:       %9.1f us per call\n", kBeamPaths, pack);
    std::printf("their registry values read alone:      %9.1f us (checksum %zu)\n", alone,
                checksum);
    std::printf("ratio keys and rules / values alone:   %9.3f (goal <= 2)\n", pack / alone);
    // 300 us against 200 us is a ratio of 1.5 and passes, 500 us against 200 us is 2.5 and does
    // not. The caller gets the same false for a missed goal as for a failed setup.
    return pack <= 2.0 * alone;
}

} // namespace pinhole::benchmark
