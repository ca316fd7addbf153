#pragma once
#include <deque>
#include <string>
#include <vector>

// Modal message boxes and input boxes go through one injectable service, so
// that the program shows real boxes while tests record what would have been
// shown and answer as the test decides.
namespace platform {

// Style bits of a message box: buttons in the low nibble, icon above.
enum MessageStyle : int {
    MbOk = 0,
    MbOkCancel = 1,
    MbYesNoCancel = 3,
    MbYesNo = 4,
    MbIconStop = 16,
    MbIconQuestion = 32,
    MbIconExclamation = 48,
    MbIconInformation = 64,
};

enum MessageAnswer : int {
    AnswerOk = 1,
    AnswerCancel = 2,
    AnswerYes = 6,
    AnswerNo = 7,
};

inline constexpr const char* kProgramTitle = "Velmora 2.2";

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows text under caption with the given style; answers the button chosen.
    virtual int messageBox(const std::string& text, const std::string& caption, int style) = 0;
    // Asks for a line of text; answers the empty text when cancelled.
    virtual std::string inputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) = 0;
};

// The service in force, one per process: what the program installs is what
// every component library shows its boxes through. Without one installed, a
// console service is used that writes the text to standard error and answers
// the first button.
MessageService& messageService();
// Installs a service (not owned); nullptr restores the console service.
void setMessageService(MessageService* service);

// Shows a message box; an empty caption means the program's title.
int msgBox(const std::string& text, int style = MbOk, const std::string& caption = {});
std::string inputBox(const std::string& prompt, const std::string& title = {}, const std::string& defaultText = {});

// The first button of a style: what a box answers when nobody chooses.
int defaultAnswer(int style);

// Writes to standard error and answers the first button; used headless.
class ConsoleMessageService : public MessageService {
public:
    int messageBox(const std::string& text, const std::string& caption, int style) override;
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
};

// Records every box; answers from a queue the test fills, else the first
// button (input boxes: the default text). Installs itself while alive.
class RecordingMessageService : public MessageService {
public:
    struct Box {
        std::string text;
        std::string caption;
        int style = 0;
        bool isInput = false;
    };

    RecordingMessageService();
    ~RecordingMessageService() override;
    RecordingMessageService(const RecordingMessageService&) = delete;
    RecordingMessageService& operator=(const RecordingMessageService&) = delete;

    int messageBox(const std::string& text, const std::string& caption, int style) override;
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;

    void queueAnswer(int answer) { answers_.push_back(answer); }
    void queueInput(const std::string& text) { inputs_.push_back(text); }

    const std::vector<Box>& boxes() const { return boxes_; }
    size_t count() const { return boxes_.size(); }
    const Box& last() const { return boxes_.back(); }
    void clear() { boxes_.clear(); }

private:
    std::vector<Box> boxes_;
    std::deque<int> answers_;
    std::deque<std::string> inputs_;
    MessageService* previous_;
};

} // namespace platform
