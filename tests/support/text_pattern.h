// Extended regular expressions of the C library, for checks on text read back from a terminal. GCC 12 warns
// inside libstdc++'s own regex headers (a std::function "may be used uninitialized") when they are built with
// the sanitizers, so the tests use these instead.
#pragma once

#include <regex.h>

#include <optional>
#include <string>

// The text of group (0: the whole match) of the first match of pattern in text; none when there is no match
// or the pattern does not compile.
inline std::optional<std::string> findPattern(const std::string& text, const std::string& pattern,
                                              std::size_t group = 0) {
    regex_t compiled;
    if (regcomp(&compiled, pattern.c_str(), REG_EXTENDED) != 0) return std::nullopt;
    regmatch_t matches[10];
    std::optional<std::string> found;
    if (group < 10 && regexec(&compiled, text.c_str(), group + 1, matches, 0) == 0 && matches[group].rm_so >= 0)
        found = text.substr(matches[group].rm_so, matches[group].rm_eo - matches[group].rm_so);
    regfree(&compiled);
    return found;
}

// True when pattern matches the whole of text.
inline bool matchesPattern(const std::string& text, const std::string& pattern) {
    return findPattern(text, "^(" + pattern + ")$").has_value();
}
