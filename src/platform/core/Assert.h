#pragma once

// Programming errors trip STAGE_ASSERT in debug builds. Bad input from files or the outside never
// asserts: it is refused with a logged message and a safe fallback.
#ifdef NDEBUG
#define STAGE_ASSERT(cond, message) ((void)0)
#else
#define STAGE_ASSERT(cond, message) \
    ((cond) ? (void)0 : ::stage::detail::AssertFailed(#cond, message, __FILE__, __LINE__))
#endif

namespace stage::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file,
                               int line);
}
