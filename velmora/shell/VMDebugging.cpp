/*
 * Records caller-callee pairs, one row per caller in first-seen order, each holding its distinct
 * callees, and renders them as lines sorted through VMSort. VMSort keeps its texts in order as
 * each is inserted, with places counted from 1. Both raise "subscript out of range" past their
 * limits.
 */
#include "velmora/shell/VMDebugging.h"

#include "platform/lang/RuntimeError.h"

#include <algorithm>

namespace vl {

namespace {

[[noreturn]] void outOfRange() { platform::raiseError(platform::ErrSubscriptOutOfRange); }

std::string trimmedBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

void VMSort::Add(const std::string& text) {
    if (Count() >= kCapacity) outOfRange();
    // upper_bound puts a text after any equal ones, which keeps equal texts in the order they were
    // added.
    items_.insert(std::upper_bound(items_.begin(), items_.end(), text), text);
}

const std::string& VMSort::Item(int i) const {
    if (i < 1 || i > Count()) outOfRange();
    return items_[size_t(i - 1)];
}

void VMDebugging::Process(const std::string& line) {
    const size_t bar = line.find('|');
    if (bar == std::string::npos) return;
    const std::string caller = line.substr(0, bar);
    // Only the first bar splits the line: "a|b|c" records callee "b|c".
    const std::string callee = line.substr(bar + 1);
    for (Caller& row : callers_) {
        if (row.name != caller) continue;
        if (std::find(row.callees.begin(), row.callees.end(), callee) != row.callees.end()) return;
        if (int(row.callees.size()) >= kMaxCallees) outOfRange();
        row.callees.push_back(callee);
        return;
    }
    if (int(callers_.size()) >= kMaxCallers) outOfRange();
    callers_.push_back({caller, {callee}});
}

std::string VMDebugging::Results() const {
    VMSort sorted;
    for (const Caller& row : callers_) {
        std::string text = row.name + " -> ";
        for (const std::string& callee : row.callees) text += callee + " ";
        // Trimming drops the blank after the last callee: "f -> g h " becomes "f -> g h".
        sorted.Add(trimmedBlanks(text));
    }
    std::string report;
    for (int i = 1; i <= sorted.Count(); ++i) report += sorted.Item(i) + "\r\n";
    return report;
}

} // namespace vl
