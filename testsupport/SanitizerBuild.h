#pragma once
// FASTRION_ASAN is 1 in a build under AddressSanitizer: gcc names it by a macro, clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define FASTRION_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FASTRION_ASAN 1
#endif
#endif
#ifndef FASTRION_ASAN
#define FASTRION_ASAN 0
#endif
