#pragma once

// The parameter ids, one place for every reader and writer: the layout, the signal processing,
// the presets, the saved state and the editor address parameters by these strings.
namespace ParameterIds
{
inline constexpr const char* thresh = "thresh";
inline constexpr const char* attack = "attack";
inline constexpr const char* ratio = "ratio";
inline constexpr const char* release = "release";
inline constexpr const char* curva = "curva";
inline constexpr const char* empuje = "empuje";
inline constexpr const char* tipo = "tipo";
inline constexpr const char* link = "link";
inline constexpr const char* mix = "mix";
inline constexpr const char* out = "out";
inline constexpr const char* trim = "trim";
inline constexpr const char* autogain = "autogain";
inline constexpr const char* analog = "analog";
inline constexpr const char* bypass = "bypass";

// Every parameter's version hint: a host matches automation by id and hint.
inline constexpr int versionHint = 1;
} // namespace ParameterIds
