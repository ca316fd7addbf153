/*
 * Routes every message and input box through a process-wide atomic pointer, read on each call, so
 * a service installed later takes effect for the next box. With none installed, a console service
 * built on first use answers instead. The recording service installs itself on construction and
 * remembers the one it replaced. It answers from its own queues in the order they were filled.
 */
#include "platform/lang/MessageService.h"

#include "platform/process/ProcessWide.h"

#include <atomic>
#include <cstdio>

namespace platform {

namespace {

// Built on first use and never replaced, so the fallback always exists.
ConsoleMessageService& consoleService() {
    static ConsoleMessageService service;
    return service;
}

// The service installed, one per process, so that a component library's
// boxes reach the service the program installed.
std::atomic<MessageService*>& installed() { return processWide<std::atomic<MessageService*>>("lang.MessageService"); }

} // namespace

MessageService& messageService() {
    MessageService* service = installed().load();
    return service ? *service : consoleService();
}

void setMessageService(MessageService* service) { installed().store(service); }

int msgBox(const std::string& text, int style, const std::string& caption) {
    // The argument order differs here: the service takes the caption before the style.
    return messageService().messageBox(text, caption.empty() ? kProgramTitle : caption, style);
}

std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    return messageService().inputBox(prompt, title.empty() ? kProgramTitle : title, defaultText);
}

int defaultAnswer(int style) {
    // Only the button nibble counts. MbYesNo | MbIconQuestion is 36, which masks to 4, so the
    // answer is AnswerYes; MbOkCancel answers AnswerOk.
    switch (style & 0x0F) {
    case MbYesNoCancel:
    case MbYesNo: return AnswerYes;
    default: return AnswerOk;
    }
}

int ConsoleMessageService::messageBox(const std::string& text, const std::string& caption, int style) {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    return defaultAnswer(style);
}

std::string ConsoleMessageService::inputBox(const std::string& prompt, const std::string& title,
                                            const std::string& defaultText) {
    std::fprintf(stderr, "[%s] %s\n", title.c_str(), prompt.c_str());
    return defaultText;
}

// The predecessor is read before this installs itself, so that it can be put back later.
RecordingMessageService::RecordingMessageService() : previous_(installed().load()) { setMessageService(this); }

RecordingMessageService::~RecordingMessageService() {
    // If another service was installed since, that one stays in force and this one is simply
    // dropped.
    if (installed().load() == this) setMessageService(previous_);
}

int RecordingMessageService::messageBox(const std::string& text, const std::string& caption, int style) {
    boxes_.push_back({text, caption, style, false});
    if (answers_.empty()) return defaultAnswer(style);
    int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::string RecordingMessageService::inputBox(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText) {
    boxes_.push_back({prompt, title, 0, true});
    if (inputs_.empty()) return defaultText;
    std::string text = inputs_.front();
    inputs_.pop_front();
    return text;
}

} // namespace platform
