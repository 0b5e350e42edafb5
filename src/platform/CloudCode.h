#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

// The one-time sign-in code the local identity hands out and the cloud stores take: "<id>.<nonce>.<secret>",
// all lower-case hex except the id. A code proves its holder knows the identity's secret; its nonce makes it
// good for one sign-in. Also compiled into the cloud server, so it uses the standard library only.
namespace platform::cloud_code {

// Document ids and user ids: 1 to 128 letters, digits, '_' or '-'. Never "-" alone, which means "not signed
// in".
inline bool IsValidId(std::string_view id) {
    if (id.empty() || id.size() > 128 || id == "-") return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// `bytes` random bytes from the system's entropy source, as hex.
inline std::string RandomHex(size_t bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device device;
    std::string out;
    out.reserve(bytes * 2);
    for (size_t i = 0; i < bytes; i += 4) {
        uint32_t word = device();
        for (size_t k = 0; k < 4 && i + k < bytes; ++k, word >>= 8) {
            out.push_back(kDigits[(word >> 4) & 0xF]);
            out.push_back(kDigits[word & 0xF]);
        }
    }
    return out;
}

inline bool IsHex(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

struct Parts {
    std::string id;
    std::string nonce;
    std::string secret;
};

inline std::string Make(std::string_view id, std::string_view secret) {
    return std::string(id) + "." + RandomHex(16) + "." + std::string(secret);
}

inline std::optional<Parts> Parse(std::string_view code) {
    const size_t a = code.find('.');
    if (a == std::string_view::npos) return std::nullopt;
    const size_t b = code.find('.', a + 1);
    if (b == std::string_view::npos) return std::nullopt;
    Parts p{std::string(code.substr(0, a)), std::string(code.substr(a + 1, b - a - 1)),
            std::string(code.substr(b + 1))};
    if (!IsValidId(p.id) || !IsHex(p.nonce) || !IsHex(p.secret)) return std::nullopt;
    return p;
}

}  // namespace platform::cloud_code
