#pragma once
#include <string>
#include <vector>

#include "velmora/services/ServiceSlot.h"

// The text of the main frame's status bar goes through one injectable
// service, so that engraving and tests run without a window: the program
// installs the frame's status bar, tests install a recorder.
namespace vl {

class StatusTextService {
public:
    virtual ~StatusTextService() = default;
    virtual void SetStatusText(const std::string& text) = 0;
};

// The service in force. Without one installed, a headless service keeps the
// last text and shows nothing: status texts come many a second while a score
// is drawn, too many for a console.
StatusTextService& statusTextService();
// Installs a service (not owned); nullptr restores the headless one.
void setStatusTextService(StatusTextService* service);

// Keeps only the last text.
class HeadlessStatusText : public StatusTextService {
public:
    void SetStatusText(const std::string& text) override { text_ = text; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Records every text in order. Installs itself while alive.
class RecordingStatusText : public StatusTextService {
public:
    RecordingStatusText();
    RecordingStatusText(const RecordingStatusText&) = delete;
    RecordingStatusText& operator=(const RecordingStatusText&) = delete;

    void SetStatusText(const std::string& text) override { texts_.push_back(text); }
    const std::vector<std::string>& texts() const { return texts_; }
    // The text the status bar shows now: the last one set, or none.
    std::string current() const { return texts_.empty() ? std::string() : texts_.back(); }

private:
    std::vector<std::string> texts_;
    InstalledWhileAlive<StatusTextService> installation_;
};

} // namespace vl
