/*
 * Builds the exception thrown for classic run-time errors. It pairs an error number with a
 * description, and that description also becomes what() of the standard base.
 */
#include "platform/lang/RuntimeError.h"

namespace platform {

// Delegates so that a number alone gets the fixed text for that number.
RuntimeError::RuntimeError(int number) : RuntimeError(number, standardDescription(number)) {}

// The description is kept twice: once in the base for what(), and once so that description() can
// return it by reference.
RuntimeError::RuntimeError(int number, const std::string& description)
    : std::runtime_error(description), number_(number), description_(description) {}

// Any number not listed, including application-defined ones, falls back to the generic
// application-defined text.
std::string RuntimeError::standardDescription(int number) {
    switch (number) {
    case ErrInvalidCall: return "Invalid procedure call or argument";
    case ErrOverflow: return "Overflow";
    case ErrOutOfMemory: return "Out of memory";
    case ErrSubscriptOutOfRange: return "Subscript out of range";
    case ErrDivisionByZero: return "Division by zero";
    case ErrTypeMismatch: return "Type mismatch";
    case ErrBadFileName: return "Bad file name or number";
    case ErrFileNotFound: return "File not found";
    case ErrFileAlreadyOpen: return "File already open";
    case ErrInputPastEnd: return "Input past end of file";
    case ErrPermissionDenied: return "Permission denied";
    case ErrPathNotFound: return "Path not found";
    case ErrObjectNotSet: return "Object variable not set";
    case ErrObjectRequired: return "Object required";
    case ErrCannotCreateObject: return "Cannot create object";
    case ErrNoAutomation: return "Class doesn't support Automation or expected interface";
    case ErrMemberNotSupported: return "Object doesn't support this property or method";
    case ErrAutomation: return "Automation error";
    case ErrArgumentNotOptional: return "Argument not optional";
    case ErrWrongArgumentCount: return "Wrong number of arguments or invalid property assignment";
    default: return "Application-defined or object-defined error";
    }
}

// Both overloads always throw, which is what makes the noreturn declarations hold.
void raiseError(int number) { throw RuntimeError(number); }

void raiseError(int number, const std::string& description) { throw RuntimeError(number, description); }

} // namespace platform
