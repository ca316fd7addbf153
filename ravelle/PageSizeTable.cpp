/*
 * Keeps the page sizes in a vector in the order they are added, at most kMaxRows of them, and
 * looks rows up one-based; standard() builds a fresh table with the fixed list each time it is
 * called.
 */
#include "ravelle/PageSizeTable.h"

#include "platform/lang/RuntimeError.h"

namespace ravelle {

PageSizeTable PageSizeTable::standard() {
    PageSizeTable table;
    // The names write decimals with a comma, but only as text; the float arguments carry the
    // sizes.
    table.AddPageSize("Letter (8,5 x 11)", 8.5f, 11.0f);
    table.AddPageSize("Legal (8,5 x 14)", 8.5f, 14.0f);
    table.AddPageSize("Tabloid (11 x 17)", 11.0f, 17.0f);
    table.AddPageSize("A5 (5,82639 x 8,26389)", 5.82639f, 8.26389f);
    table.AddPageSize("B5 (6,92361 x 9,84028)", 6.92361f, 9.84028f);
    table.AddPageSize("A4 (8,26389 x 11,6875)", 8.26389f, 11.6875f);
    table.AddPageSize("B4 (10,13889 x 14,32986)", 10.13889f, 14.32986f);
    table.AddPageSize("A3 (11,6875 x 16,53125)", 11.6875f, 16.53125f);
    table.AddPageSize("Statement (5,5 x 8,5)", 5.5f, 8.5f);
    table.AddPageSize("Hymn (5,75 x 8,25)", 5.75f, 8.25f);
    table.AddPageSize("Octavo (6,75 x 10,5)", 6.75f, 10.5f);
    table.AddPageSize("Executive (7,5 x 10)", 7.5f, 10.0f);
    table.AddPageSize("Quarto (8,5 x 10,79861)", 8.5f, 10.79861f);
    table.AddPageSize("Folio (8,5 x 13)", 8.5f, 13.0f);
    table.AddPageSize("Concert (9 x 12)", 9.0f, 12.0f);
    return table;
}

void PageSizeTable::AddPageSize(const std::string& name, float width, float height) {
    // Tested before push_back, so a full table raises with its rows unchanged.
    if (Count() >= kMaxRows) platform::raiseError(platform::ErrSubscriptOutOfRange);
    rows_.push_back({name, width, height});
}

const PageSize& PageSizeTable::Row(int32_t nr) const {
    if (nr < 1 || nr > Count()) platform::raiseError(platform::ErrSubscriptOutOfRange);
    // Row 1 is rows_[0] and row Count is the last element.
    return rows_[static_cast<size_t>(nr - 1)];
}

} // namespace ravelle
