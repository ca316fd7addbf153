#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// Error numbers that callers test for; they keep the classic run-time error
// numbers so that error pages and scripts see the numbers they expect.
enum ErrorNumber : int {
    ErrInvalidCall = 5,
    ErrOverflow = 6,
    ErrOutOfMemory = 7,
    ErrSubscriptOutOfRange = 9,
    ErrDivisionByZero = 11,
    ErrTypeMismatch = 13,
    ErrBadFileName = 52,
    ErrFileNotFound = 53,
    ErrFileAlreadyOpen = 55,
    ErrInputPastEnd = 62,
    ErrPermissionDenied = 70,
    ErrPathNotFound = 76,
    ErrObjectNotSet = 91,
    ErrObjectRequired = 424,
    ErrCannotCreateObject = 429,
    ErrNoAutomation = 430,
    ErrMemberNotSupported = 438,
    ErrAutomation = 440,
    ErrArgumentNotOptional = 449,
    ErrWrongArgumentCount = 450,
};

// The run-time error raised in a caller: carries the original error number
// and a description. Callers that expect failure catch it.
class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(int number);
    RuntimeError(int number, const std::string& description);

    int number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }

    static std::string standardDescription(int number);

private:
    int number_;
    std::string description_;
};

[[noreturn]] void raiseError(int number);
[[noreturn]] void raiseError(int number, const std::string& description);

} // namespace platform
