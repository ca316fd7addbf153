#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The menu and window captions of the main frame and the document windows in
// English and Dutch, keyed by control name and, for control arrays, index.
namespace vl {

// A window, menu entry or other control that can be captioned. Any member may
// throw for a control that lacks the property; captioning then leaves that
// control as it is.
class CaptionedControl {
public:
    virtual ~CaptionedControl() = default;
    virtual std::string Name() const = 0;
    // The index within its control array; nothing for a control that is not
    // part of one.
    virtual std::optional<int> Index() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
};

struct CaptionRow {
    static constexpr int kNoIndex = -1;

    std::string_view control;
    int index; // kNoIndex for a control that is not in an array
    std::string_view caption;
};

// The tables in the order their names are tested.
std::span<const CaptionRow> EnglishCaptionTable();
std::span<const CaptionRow> DutchCaptionTable();

// Captions `ctrl` from `table`: the first row whose name equals the
// control's name decides. A name listed without an index sets the caption; a
// name listed with indexes sets the caption of the row with the control's
// index, and leaves it when that index is not listed. A control whose name is
// in no row keeps its caption. Never fails towards the caller.
void ApplyCaptionTable(std::span<const CaptionRow> table, CaptionedControl& ctrl);

} // namespace vl
