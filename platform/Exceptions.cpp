// Exceptions.cpp — capturing the call stack of a RuntimeException.
#include "platform/Exceptions.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <memory>

namespace {
// backtrace_symbols gives "binary(mangled+0x1f) [0x...]"; demangle the name where we can.
String DescribeFrame(const char* raw) {
    // Copies the frame and takes the name between '(' and the '+' after it: "app(_Z3foov+0x1f)
    // [0x4]" gives "foo()". A frame with nothing between them, as in "app(+0x1f)", is returned
    // whole.
    std::string frame = raw;
    const auto open = frame.find('(');
    const auto plus = frame.find('+', open == std::string::npos ? 0 : open);
    if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
        const std::string mangled = frame.substr(open + 1, plus - open - 1);
        int status = 0;
        // __cxa_demangle returns a malloc'd buffer, hence std::free. A status other than 0 means
        // the name is not a mangled C++ name, so it is kept as written.
        std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                    std::free);
        if (status == 0 && name) return ToUtf32(name.get());
        return ToUtf32(mangled);
    }
    return ToUtf32(frame);
}
} // namespace

RuntimeException::RuntimeException(String message) : mMessage(std::move(message)), mWhat(ToUtf8(mMessage)) {
    void* frames[48];
    // At most 48 frames. A deeper stack keeps only its innermost ones.
    const int count = backtrace(frames, 48);
    // The symbol strings live in one malloc'd block that is freed once. If the call fails the
    // pointer is null, the loop below adds nothing, and Stack stays empty.
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    // Frame 0 is this constructor.
    for (int i = 1; symbols && i < count; ++i) mStack.push_back(DescribeFrame(symbols.get()[i]));
}

// Keeps mWhat equal to the UTF-8 of the new message. The stack stays as it was captured at
// construction.
void RuntimeException::setMessage(String message) {
    mMessage = std::move(message);
    mWhat = ToUtf8(mMessage);
}
