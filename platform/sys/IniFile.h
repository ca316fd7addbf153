#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The text form of settings and registry files: [section] lines and
// key=value lines. Section and key names match without regard to ASCII
// case; values are stored with '\', line breaks escaped, so any text
// survives. Order of sections and keys is kept.
namespace platform {

class IniFile {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    static IniFile parse(std::string_view text);
    std::string format() const;

    bool hasSection(std::string_view section) const;
    void addSection(std::string_view section);
    bool removeSection(std::string_view section);
    std::vector<std::string> sections() const;
    const Entries* entries(std::string_view section) const;

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    void set(std::string_view section, std::string_view key, std::string_view value);
    bool removeKey(std::string_view section, std::string_view key);

    // Names must fit on one line and not break the syntax.
    static bool isValidSectionName(std::string_view name);
    static bool isValidKeyName(std::string_view name);

private:
    struct Section {
        std::string name;
        Entries entries;
    };
    Section* find(std::string_view section);
    const Section* find(std::string_view section) const;

    std::vector<Section> sections_;
};

} // namespace platform
