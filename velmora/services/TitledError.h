#pragma once
#include "platform/lang/RuntimeError.h"

#include <string>
#include <utility>

namespace vl {

// A run-time error whose message box carries its own title and only its
// own text, for failures whose wording the user knows from the program's
// messages (a document with an unknown shape, for one).
class TitledError : public platform::RuntimeError {
public:
    TitledError(int number, const std::string& description, std::string title)
        : platform::RuntimeError(number, description), title_(std::move(title)) {}

    const std::string& title() const noexcept { return title_; }

private:
    std::string title_;
};

} // namespace vl
