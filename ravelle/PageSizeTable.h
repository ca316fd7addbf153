#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The named page sizes that the page-size dialog and the new-document wizard
// offer. Sizes are in inches and always portrait (width below height); the
// orientation is chosen apart. The name is also what a document stores.
namespace ravelle {

struct PageSize {
    std::string name;
    float width = 0;
    float height = 0;
};

class PageSizeTable {
public:
    static constexpr int32_t kMaxRows = 100;

    // The fifteen sizes every page list shows, in their fixed order.
    static PageSizeTable standard();

    // Appends a row; a 101st raises the subscript-out-of-range error.
    void AddPageSize(const std::string& name, float width, float height);
    int32_t Count() const { return static_cast<int32_t>(rows_.size()); }
    // Row nr, 1 to Count; anything else raises subscript out of range.
    const PageSize& Row(int32_t nr) const;

private:
    std::vector<PageSize> rows_;
};

} // namespace ravelle
