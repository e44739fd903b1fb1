// A page of the web edition as HTML, and the style sheet and script every
// page shares. The cells are real text in reading order, one row a line;
// the keys are links, so the pages read without the script too.
#pragma once
#include <string>

#include "web/edition.h"

namespace zx {

// The shared files, at the edition's top.
inline constexpr const char* StyleSheetFile = "zx.css";
inline constexpr const char* ScriptFile = "zx.js";
inline constexpr const char* FontFile = "font/Px_IBM_VGA8.ttf";
inline constexpr const char* FontLicenceFile = "font/LICENSE.txt";

// The DOS text blink: the VGA shows a blinking character for 16 frames of
// 70 Hz and hides it for 16.
inline constexpr int BlinkPeriodMilliseconds = 457;

std::string pageHtml(const WebPage& page);

// The style sheet: the VGA font when the edition has it (else a monospace
// font), a class for each of the 256 attributes, blink, whole-multiple
// scaling.
std::string styleSheet(bool withFont);

std::string script();

} // namespace zx
