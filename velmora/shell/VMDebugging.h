#pragma once
#include <string>
#include <vector>

// A recorder of caller-callee pairs with a sorted text report, and the
// sorted text list the report uses. Nothing in the program calls them.
namespace vl {

// Texts kept in ascending order by character code; equal texts keep the
// order in which they were added. Places 1 to 60000.
class VMSort {
public:
    static constexpr int kCapacity = 60000;

    // Raises "subscript out of range" when the list is full.
    void Add(const std::string& text);
    // Place i (1 to Count); raises "subscript out of range" otherwise.
    const std::string& Item(int i) const;
    int Count() const { return int(items_.size()); }

private:
    std::vector<std::string> items_;
};

class VMDebugging {
public:
    static constexpr int kMaxCallers = 65535;
    static constexpr int kMaxCallees = 100;

    // Records "caller|callee"; a line without '|' changes nothing. Raises
    // "subscript out of range" past the table's room.
    void Process(const std::string& line);
    // One line per caller, sorted: the caller, " -> " and its callees, each
    // followed by a blank, trimmed; each line ends with a carriage return
    // and a line feed.
    std::string Results() const;

private:
    struct Caller {
        std::string name;
        std::vector<std::string> callees;
    };
    std::vector<Caller> callers_;
};

} // namespace vl
