// A screen of cells written as a picture source: the character layer, the
// colour layer and a legend with as few letters as the cells allow.
#pragma once
#include <string>
#include <vector>

#include "console/screen_model.h"

namespace zx {

struct PictureSource {
    std::string text;                  // the source, UTF-8
    std::vector<std::string> problems; // what the source cannot give as the cells have it
    int rows = 0;                      // rows the picture takes
    int letters = 0;                   // letters in its legend
};

// The tail every imported picture ends with: the cursor to row 23 in the
// default colours, and a line break, so that after the newline written behind
// the Screen it waits on row 25 and nothing scrolls.
inline constexpr const char* ImportedPictureTail = "\\e[23;1H\\e[0m\\n";

// `remarks` become @rem lines above the picture. The base colour is the
// background of the last cell of the screen where that is a blank (it cannot
// be written, so it must be left to the clear screen), else the most common
// background, with the most common foreground on it; blanks on it are
// left to the clear screen, other blanks need only their background, and a
// legend letter is given to every other attribute the cells use.
PictureSource writePictureSource(const ScreenModel& screen, const std::vector<std::string>& remarks);

} // namespace zx
