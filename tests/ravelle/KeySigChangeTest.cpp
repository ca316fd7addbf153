/*
 * Checks clsKeySigChange::GetKeySigMacro against a model built separately in code. Keys 2 to 8
 * carry 1 to 7 sharps, keys 9 to 15 carry 1 to 7 flats, and key 1 carries none. The macro first
 * lists an "h" entry for each old sign to cancel, then a "c" sharp or "m" flat for each sign of
 * the new key, each with its staff position, joined by commas. All 225 pairs are compared,
 * followed by literal cases and keys out of range.
 */
#include "StreamKinds.h"

#include "platform/lang/RuntimeError.h"
#include "ravelle/clsKeySigChange.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

using namespace ravelle;

namespace {

// The rules worked out by letter name rather than by position list: a key is
// a set of altered note letters, each letter standing at a fixed place on a
// G-clef staff for a sharp and another for a flat.
struct Sign {
    char letter;
    bool sharp;
};

// Sharps take the first key-1 letters of FCGDAEB. Flats take key-8 letters from its end, so key 10
// has B and E.
std::vector<Sign> signsOfKey(int key) {
    const std::string sharpOrder = "FCGDAEB";
    std::vector<Sign> signs;
    if (key >= 2 && key <= 8)
        for (int i = 0; i < key - 1; ++i) signs.push_back({sharpOrder[std::size_t(i)], true});
    if (key >= 9 && key <= 15)
        for (int i = 0; i < key - 8; ++i) signs.push_back({sharpOrder[std::size_t(6 - i)], false});
    return signs;
}

int staffPosition(const Sign& sign) {
    // A letter can sit at different positions for a sharp and for a flat: G is -1 as a sharp and 6
    // as a flat.
    static const std::map<char, int> sharpPlace{{'F', 0}, {'C', 3}, {'G', -1}, {'D', 2}, {'A', 5}, {'E', 1}, {'B', 4}};
    static const std::map<char, int> flatPlace{{'B', 4}, {'E', 1}, {'A', 5}, {'D', 2}, {'G', 6}, {'C', 3}, {'F', 7}};
    return (sign.sharp ? sharpPlace : flatPlace).at(sign.letter);
}

bool isFlatKey(int key) { return key >= 9; }

std::string expectedMacro(int from, int to) {
    if (from == to) return "";
    std::vector<std::string> entries;
    auto old = signsOfKey(from);
    auto kept = signsOfKey(to);
    std::set<std::pair<char, bool>> keptSet;
    for (const Sign& s : kept) keptSet.insert({s.letter, s.sharp});
    // When both keys are flat and the new one keeps at least two flats but fewer than before,
    // every old flat after the first is cancelled, even those the new key keeps. In all other
    // cases, only the signs missing from the new key are cancelled. For 12 to 10, the old flats
    // are B, E, A and D. E, A and D are cancelled at 1, 5 and 2, then B and E follow as m 4 and m
    // 1.
    bool fewerFlatsButTwo = isFlatKey(from) && isFlatKey(to) && to >= 10 && to < from;
    for (size_t i = 0; i < old.size(); ++i) {
        bool cancel = fewerFlatsButTwo ? i > 0 : !keptSet.count({old[i].letter, old[i].sharp});
        if (cancel) entries.push_back("h " + std::to_string(staffPosition(old[i])));
    }
    // Every sign of the new key is written, not only the added ones, so 2 to 3 gives "c 0,c 3".
    for (const Sign& s : kept) entries.push_back(std::string(s.sharp ? "c " : "m ") + std::to_string(staffPosition(s)));
    std::ostringstream text;
    for (size_t i = 0; i < entries.size(); ++i) text << (i ? "," : "") << entries[i];
    return text.str();
}

} // namespace

TEST(KeySigChange, AllPairsFollowTheRules) {
    clsKeySigChange table;
    for (int from = 1; from <= 15; ++from)
        for (int to = 1; to <= 15; ++to)
            EXPECT_EQ(table.GetKeySigMacro(from, to), expectedMacro(from, to)) << from << " -> " << to;
}

TEST(KeySigChange, KnownChanges) {
    struct Case {
        int from, to;
        const char* macro;
    };
    // Key 0 gives an empty macro in either direction, while 16 raises.
    const Case cases[] = {
        {1, 2, "c 0"},
        {2, 1, "h 0"},
        {3, 2, "h 3,c 0"},
        {2, 3, "c 0,c 3"},
        {6, 5, "h 5,c 0,c 3,c -1,c 2"},
        {8, 5, "h 5,h 1,h 4,c 0,c 3,c -1,c 2"},
        {6, 6, ""},
        {2, 9, "h 0,m 4"},
        {9, 2, "h 4,c 0"},
        {8, 1, "h 0,h 3,h -1,h 2,h 5,h 1,h 4"},
        {1, 15, "m 4,m 1,m 5,m 2,m 6,m 3,m 7"},
        {9, 10, "m 4,m 1"},
        {10, 9, "h 1,m 4"},
        {12, 10, "h 1,h 5,h 2,m 4,m 1"},
        {15, 14, "h 1,h 5,h 2,h 6,h 3,h 7,m 4,m 1,m 5,m 2,m 6,m 3"},
        {0, 5, ""},
        {5, 0, ""},
        {0, 0, ""},
    };
    clsKeySigChange table;
    for (const Case& c : cases) EXPECT_EQ(table.GetKeySigMacro(c.from, c.to), c.macro) << c.from << " -> " << c.to;
}

// 16 and -1 raise ErrSubscriptOutOfRange, while 0 is accepted.
TEST(KeySigChange, KeyOutsideTheTableRaises) {
    clsKeySigChange table;
    EXPECT_RUNTIME_ERROR(table.GetKeySigMacro(16, 1), platform::ErrSubscriptOutOfRange);
    EXPECT_RUNTIME_ERROR(table.GetKeySigMacro(1, 16), platform::ErrSubscriptOutOfRange);
    EXPECT_RUNTIME_ERROR(table.GetKeySigMacro(-1, 0), platform::ErrSubscriptOutOfRange);
}
