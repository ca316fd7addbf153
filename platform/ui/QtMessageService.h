#pragma once
#include "platform/lang/MessageService.h"

namespace platform::ui {

// Message boxes and input boxes shown as modal Qt dialogs. The program
// installs one at start-up with setMessageService.
class QtMessageService : public MessageService {
public:
    int messageBox(const std::string& text, const std::string& caption, int style) override;
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
};

} // namespace platform::ui
