#pragma once
// SB_ASSERT(condition, message): a broken contract of the engine (a null Ref
// dereferenced, a scheduler or scene invariant lost) stops the program at once
// with the message, the condition and file:line, instead of running on into
// undefined behaviour. Bad data is never asserted: it is refused with an error.
//
// On in Debug builds and in every sanitizer or fuzzing build (STAGEBREAK_ASSERTS);
// compiled out otherwise, the condition then not evaluated.

namespace sb::detail {
[[noreturn]] void assertFailed(const char* condition, const char* message, const char* file,
                               int line);
}  // namespace sb::detail

#if !defined(NDEBUG) || defined(STAGEBREAK_ASSERTS)
#define SB_ASSERTS_ON 1
#define SB_ASSERT(condition, message)   \
    ((condition) ? static_cast<void>(0) \
                 : ::sb::detail::assertFailed(#condition, message, __FILE__, __LINE__))
#else
#define SB_ASSERTS_ON 0
#define SB_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif
