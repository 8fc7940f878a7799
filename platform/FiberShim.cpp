// FiberShim.cpp — the one symbol that Boost.Context's ucontext backend needs and Debian's library
// (built for the default backend) lacks. The sanitizer build selects that backend, because only it
// tells AddressSanitizer about fiber switches.
#if defined(BOOST_USE_UCONTEXT)
#include <boost/context/fiber.hpp>

namespace boost::context::detail {
// The record of the context that is running on this OS thread: at first the thread's own stack.
fiber_activation_record*& fiber_activation_record::current() noexcept {
    thread_local fiber_activation_record threadRecord;
    thread_local fiber_activation_record* running = &threadRecord;
    return running;
}
} // namespace boost::context::detail
#endif
