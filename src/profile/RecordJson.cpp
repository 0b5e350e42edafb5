/*
 * Turns JSON text into a record tree and back. Parse checks the size, then the nesting, and hands
 * the text to the JSON library only when both pass. Each refusal fills the error text and returns
 * nullopt; on success the error text is left untouched.
 */
#include "profile/RecordJson.h"

namespace {

// Deepest nesting of arrays and objects, outside strings. Checked before parsing so that a hostile text
// never builds a tree deep enough to exhaust the stack when it is copied, dumped or destroyed.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        // Brackets inside a string are text, not nesting: {"a":"[["} has depth 1. The escaped flag
        // keeps an escaped quote from ending the string early.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > deepest) deepest = depth;
                // Stops at the first level over the limit: with a limit of 8, the ninth nested
                // bracket returns 9.
                if (deepest > limit) return deepest;
                break;
            case ']':
            case '}':
                --depth;
                break;
            default:
                break;
        }
    }
    return deepest;
}

}  // namespace

std::optional<RecordValue> RecordJson::Parse(std::string_view text, std::string& error, size_t maxBytes,
                                             int maxDepth) {
    if (text.size() > maxBytes) {
        error = "text of " + std::to_string(text.size()) + " bytes is over the limit of " +
                std::to_string(maxBytes);
        return std::nullopt;
    }
    if (NestingDepth(text, maxDepth) > maxDepth) {
        error = "nested deeper than " + std::to_string(maxDepth);
        return std::nullopt;
    }
    // No callback and no exceptions: a syntax error comes back as a discarded value.
    RecordValue value = RecordValue::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    return value;
}

std::string RecordJson::Dump(const RecordValue& value) {
    // The -1 asks for a single line, and false keeps non-ASCII characters as UTF-8 instead of
    // escaping them.
    return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}
