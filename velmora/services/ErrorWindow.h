#pragma once
#include <cstdint>
#include <vector>

#include "velmora/services/ServiceSlot.h"

// The error window that explains a numbered error goes through one
// injectable service: the program shows its html error page modally, tests
// record the number, and headless use writes one line to standard error.
namespace vl {

class ErrorWindowService {
public:
    virtual ~ErrorWindowService() = default;
    // Shows the page of error `number` and returns when the user has closed it.
    virtual void ShowErrorWindow(int16_t number) = 0;
};

// The service in force; without one installed, the console one.
ErrorWindowService& errorWindowService();
// Installs a service (not owned); nullptr restores the console one.
void setErrorWindowService(ErrorWindowService* service);

// Writes the window's caption and the page it would show to standard error.
class ConsoleErrorWindow : public ErrorWindowService {
public:
    void ShowErrorWindow(int16_t number) override;
};

// Records the numbers shown. Installs itself while alive.
class RecordingErrorWindow : public ErrorWindowService {
public:
    RecordingErrorWindow();
    RecordingErrorWindow(const RecordingErrorWindow&) = delete;
    RecordingErrorWindow& operator=(const RecordingErrorWindow&) = delete;

    void ShowErrorWindow(int16_t number) override { numbers_.push_back(number); }
    const std::vector<int16_t>& numbers() const { return numbers_; }

private:
    std::vector<int16_t> numbers_;
    InstalledWhileAlive<ErrorWindowService> installation_;
};

} // namespace vl
