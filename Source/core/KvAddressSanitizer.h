// Whether this build runs under the address sanitizer. Allocators of our own that keep
// blocks for reuse step aside under it, so that a block used after its release is caught.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool KvUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool KvUnderAddressSanitizer = true;
#else
inline constexpr bool KvUnderAddressSanitizer = false;
#endif
#else
inline constexpr bool KvUnderAddressSanitizer = false;
#endif
