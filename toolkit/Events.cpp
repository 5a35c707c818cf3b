#include "Events.h"

#include "TApplication.h"

#include <exception>

namespace toolkit {

void ReportHandlerException() {
    String message;
    try {
        throw;
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
        message = "Unknown error";
    }
    if (Application != nullptr)
        Application->ShowException(message);
}

} // namespace toolkit
