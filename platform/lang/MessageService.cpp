#include "platform/lang/MessageService.h"

#include <cstdio>

namespace platform {

namespace {

ConsoleMessageService& consoleService() {
    static ConsoleMessageService service;
    return service;
}

MessageService* g_installed = nullptr;

} // namespace

MessageService& messageService() { return g_installed ? *g_installed : consoleService(); }

void setMessageService(MessageService* service) { g_installed = service; }

int msgBox(const std::string& text, int style, const std::string& caption) {
    return messageService().messageBox(text, caption.empty() ? kProgramTitle : caption, style);
}

std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    return messageService().inputBox(prompt, title.empty() ? kProgramTitle : title, defaultText);
}

int defaultAnswer(int style) {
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

RecordingMessageService::RecordingMessageService() : previous_(g_installed) { setMessageService(this); }

RecordingMessageService::~RecordingMessageService() {
    if (g_installed == this) setMessageService(previous_);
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
