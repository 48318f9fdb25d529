#pragma once
// FASTRION_SANITIZED_ALLOCATOR is 1 in a build whose allocator a sanitizer replaces (address, memory or
// thread sanitizer; gcc names them by macros, clang by feature tests), else 0. Code that tunes or pools heap
// memory stands aside there, so the sanitizer sees every allocation.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define FASTRION_SANITIZED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define FASTRION_SANITIZED_ALLOCATOR 1
#endif
#endif
#ifndef FASTRION_SANITIZED_ALLOCATOR
#define FASTRION_SANITIZED_ALLOCATOR 0
#endif
