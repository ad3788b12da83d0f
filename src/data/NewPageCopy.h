#pragma once

// The caption a new page starts with: placeholder copy that the set styler
// replaces and that no listing should ship.
namespace vellumo::NewPageCopy {
inline constexpr const char *kHeadline = "Everything in one place";
inline constexpr const char *kSubhead = "A short line of supporting copy";
} // namespace vellumo::NewPageCopy
