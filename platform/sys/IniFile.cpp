/*
 * Parses settings text into an ordered list of sections, each an ordered list of key and value
 * pairs, and formats it back. Parsing drops comments, blank lines, unclosed headers, lines without
 * '=' and entries before the first header. A header repeated in the text merges into the first
 * section of that name. Every lookup scans in order and matches names without regard to ASCII
 * case.
 */
#include "platform/sys/IniFile.h"

#include <algorithm>

namespace platform {

namespace {

// Only A to Z fold, by adding 32 to reach the lowercase letter; any other byte must match exactly.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

// The backslash is doubled so that unescape can tell a literal backslash from an escape. Example:
// a value of backslash then n is written as three characters and reads back as the same two.
std::string escape(std::string_view value) {
    std::string out;
    for (char c : value) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// A backslash is dropped and the character after it is kept, with n and r turned back into line
// breaks. Any other escape, such as \t, comes back as just t. A backslash at the very end stays as
// it is.
std::string unescape(std::string_view value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        } else {
            out += value[i];
        }
    }
    return out;
}

// Blanks and tabs go from both ends; a carriage return goes from the end only.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Takes the first line off text. A line ends at LF, CR or CRLF alike, so
// files written on any system read the same.
std::string_view nextLine(std::string_view& text) {
    const size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    size_t next = end == std::string_view::npos ? text.size() : end + 1;
    // Example: "a\r\nb" yields "a" and leaves "b", while "a\r\rb" yields "a", then an empty line,
    // then "b".
    if (end != std::string_view::npos && text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
    text.remove_prefix(next);
    return line;
}

} // namespace

IniFile IniFile::parse(std::string_view text) {
    IniFile file;
    Section* current = nullptr;
    while (!text.empty()) {
        const std::string_view raw = nextLine(text);
        const std::string_view line = trimmed(raw);
        // A comment is recognised only after leading blanks are trimmed.
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            // A header that does not close is not ours. Taken as an entry,
            // its key would start with '[' and the entry could be written as
            // a line that reads back as a section.
            if (line.size() < 2 || line.back() != ']') continue;
            // The text between the brackets is not trimmed: "[ a ]" names the section " a ", and
            // "[]" names one with an empty name.
            const auto name = line.substr(1, line.size() - 2);
            file.addSection(name);
            current = file.find(name);
            continue;
        }
        // The '=' is searched in the untrimmed line, so the key is everything before the first '='
        // and the value may hold further '=' signs.
        const size_t eq = raw.find('=');
        if (eq == std::string_view::npos || !current) continue; // not ours: skipped
        const auto key = trimmed(raw.substr(0, eq));
        // The value is taken as written: blanks at its end are part of it.
        current->entries.emplace_back(std::string(key), unescape(raw.substr(eq + 1)));
    }
    return file;
}

// Each section is followed by a blank line. Values are escaped, so line breaks in them come back
// through parse.
std::string IniFile::format() const {
    std::string out;
    for (const auto& s : sections_) {
        out += "[" + s.name + "]\n";
        for (const auto& [key, value] : s.entries) out += key + "=" + escape(value) + "\n";
        out += "\n";
    }
    return out;
}

IniFile::Section* IniFile::find(std::string_view section) {
    for (auto& s : sections_) {
        if (sameName(s.name, section)) return &s;
    }
    return nullptr;
}

// Reuses the non-const search, which only reads, so nothing is written through the cast.
const IniFile::Section* IniFile::find(std::string_view section) const {
    return const_cast<IniFile*>(this)->find(section);
}

bool IniFile::hasSection(std::string_view section) const { return find(section) != nullptr; }

// An existing name in any case keeps its first spelling, its entries and its place in the order.
void IniFile::addSection(std::string_view section) {
    if (!find(section)) sections_.push_back({std::string(section), {}});
}

// Sections are only ever added through addSection, so each name occurs once up to case and the
// first match is the only one.
bool IniFile::removeSection(std::string_view section) {
    auto it =
        std::find_if(sections_.begin(), sections_.end(), [&](const Section& s) { return sameName(s.name, section); });
    if (it == sections_.end()) return false;
    sections_.erase(it);
    return true;
}

std::vector<std::string> IniFile::sections() const {
    std::vector<std::string> names;
    for (const auto& s : sections_) names.push_back(s.name);
    return names;
}

// The pointer goes stale once a section is added or removed, because sections_ may then move its
// elements.
const IniFile::Entries* IniFile::entries(std::string_view section) const {
    const Section* s = find(section);
    return s ? &s->entries : nullptr;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    if (const Section* s = find(section)) {
        for (const auto& [k, v] : s->entries) {
            if (sameName(k, key)) return v;
        }
    }
    return std::nullopt;
}

// An existing key keeps the spelling it was first stored with; only its value is replaced.
void IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    addSection(section);
    Section* s = find(section);
    for (auto& [k, v] : s->entries) {
        if (sameName(k, key)) {
            v = value;
            return;
        }
    }
    s->entries.emplace_back(std::string(key), std::string(value));
}

bool IniFile::removeKey(std::string_view section, std::string_view key) {
    Section* s = find(section);
    if (!s) return false;
    auto it = std::find_if(s->entries.begin(), s->entries.end(), [&](const auto& e) { return sameName(e.first, key); });
    if (it == s->entries.end()) return false;
    s->entries.erase(it);
    return true;
}

// Example: "a b" passes, while " a" and "a]" fail.
bool IniFile::isValidSectionName(std::string_view name) {
    return !name.empty() && name == trimmed(name) && name.find_first_of("[]\n\r") == std::string_view::npos;
}

// A leading '[', ';' or '#' would read back as a header or a comment, and an '=' would end the key
// too early.
bool IniFile::isValidKeyName(std::string_view name) {
    return !name.empty() && name == trimmed(name) && name.front() != '[' && name.front() != ';' &&
        name.front() != '#' && name.find_first_of("=\n\r") == std::string_view::npos;
}

} // namespace platform
