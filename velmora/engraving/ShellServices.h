#pragma once
#include <string>

namespace vl {

// What the drawing kit uses of the application shell: the status bar, the
// translation of the one status text that is translated, and the error
// window.
class ShellServices {
public:
    virtual ~ShellServices() = default;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual std::string Translate(const std::string& english) = 0;
    // Shows the error window for an error number; returns when it is closed.
    virtual void ShowError(const std::string& text, int number) = 0;
};

} // namespace vl
