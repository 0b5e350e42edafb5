/*
 * Turns event values into text and pairs them with their keys for the event log. Of chooses the
 * conversion from the value's type at compile time, and both forms of Params pass their values
 * through it.
 */
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/EventLog.h"

// Event parameter values are sent as text: texts as they are, numbers in invariant form.
struct EventText {
    template <class T>
    static std::string Of(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            // A bool is kept out of this branch and stops at the assertion below instead of being
            // sent as 1 or 0. A char counts as a number, so 'A' gives "65".
            return std::to_string(value);
        } else {
            static_assert(std::is_floating_point_v<T>, "event values are texts or numbers");
            char buffer[64];
            // Writes the shortest text that reads back to the same value, with a point in any
            // locale: 0.5 gives "0.5".
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
            return ec == std::errc() ? std::string(buffer, end) : std::string();
        }
    }

    template <class T>
    static platform::EventParams Params(const std::pair<std::string, T>& pair) {
        return {{pair.first, Of(pair.second)}};
    }

    template <class T>
    static platform::EventParams Params(const std::vector<std::pair<std::string, T>>& list) {
        platform::EventParams params;
        params.reserve(list.size());
        // Order and repeated keys are kept as given.
        for (const auto& [key, value] : list) params.emplace_back(key, Of(value));
        return params;
    }
};
