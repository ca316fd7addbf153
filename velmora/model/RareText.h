#pragma once
#include <memory>
#include <string>

namespace vl {

// A text that is empty in nearly every object that has one (a chord's lyric
// and tag): it takes one pointer while empty instead of a whole string.
class RareText {
public:
    RareText() = default;
    RareText(const RareText&) = delete;
    RareText& operator=(const RareText&) = delete;

    const std::string& get() const { return text_ ? *text_ : empty(); }
    void set(const std::string& value) {
        if (value.empty())
            text_.reset();
        else if (text_)
            *text_ = value;
        else
            text_ = std::make_unique<std::string>(value);
    }

private:
    static const std::string& empty() {
        static const std::string none;
        return none;
    }

    std::unique_ptr<std::string> text_;
};

} // namespace vl
