#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

class QWidget;

// The frame's file dialog, which Open and every document window's Save As
// use: an open form and a save form for document files. Tests install a
// scripted double that answers as the test says.
namespace vl {

class FileDialogService {
public:
    // The filter of the file dialog, in the form Qt shows it.
    static constexpr const char* kFilter = "VL2-bestanden (*.vl2)";

    virtual ~FileDialogService() = default;
    // The chosen file, or nothing when the user cancelled.
    virtual std::optional<std::string> openFileName() = 0;
    // The chosen file to save as, or nothing when cancelled. The dialog asks
    // no overwrite question of its own: the caller asks its own.
    virtual std::optional<std::string> saveFileName(const std::string& initialName) = 0;
};

// The desktop's file dialog, over `parent`.
class QtFileDialog : public FileDialogService {
public:
    explicit QtFileDialog(QWidget* parent) : parent_(parent) {}
    std::optional<std::string> openFileName() override;
    std::optional<std::string> saveFileName(const std::string& initialName) override;

private:
    QWidget* parent_;
};

// Answers from a queue (nothing left: cancel) and records each request.
class ScriptedFileDialog : public FileDialogService {
public:
    struct Request {
        bool save = false;
        std::string initialName;
    };

    void queueAnswer(std::optional<std::string> answer) { answers_.push_back(std::move(answer)); }
    const std::vector<Request>& requests() const { return requests_; }

    std::optional<std::string> openFileName() override;
    std::optional<std::string> saveFileName(const std::string& initialName) override;

private:
    std::optional<std::string> next();

    std::deque<std::optional<std::string>> answers_;
    std::vector<Request> requests_;
};

} // namespace vl
