// ProfileFileText: the REGEDIT4 text of the data server's per-user profile holding given texts,
// for tests and fuzz targets that set a profile up as a user might have edited it, in one file
// rather than one registry change per value.
#pragma once

#include <data-server/core/profile.h>

#include <map>
#include <string>
#include <string_view>

namespace ostra::testing {

class ProfileFileText {
public:
    // The text stored as it is under the key of the profile section.
    void Add(const std::string& section, std::string_view key, std::string_view text) {
        m_sections[section] += quoted(key) + "=" + quoted(text) + "\r\n";
    }

    // The whole file, the sections in the order of their names.
    std::string Text() const {
        std::string file = "REGEDIT4\r\n";
        for (const auto& [section, values] : m_sections)
            file += "\r\n[HKEY_CURRENT_USER\\" + std::string(ProfileRootKey()) + "\\" + section +
                    "]\r\n" + values;
        return file;
    }

private:
    // Only the backslash and the quote are escaped in a REGEDIT4 text.
    static std::string quoted(std::string_view text) {
        std::string out = "\"";
        for (const char c : text) {
            if (c == '\\' || c == '"')
                out += '\\';
            out += c;
        }
        return out + "\"";
    }

    std::map<std::string, std::string> m_sections;
};

} // namespace ostra::testing
