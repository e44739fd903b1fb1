// Writing the web edition into its folder: refusing a folder that holds
// something else, building the new edition beside it and putting it in
// place whole, so that a failed run leaves the earlier edition as it was.
#pragma once
#include <string>
#include <vector>

namespace zx {

struct SiteOptions {
    std::string outDir;
    bool force = false; // replace whatever OUTDIR holds
    std::string fontFile = "/usr/share/fonts/pc/Px_IBM_VGA8.ttf";
    std::string fontLicence = "/usr/share/doc/fonts-pc/copyright";
};

struct SiteResult {
    bool written = false;
    std::string error;                 // why nothing was written
    std::vector<std::string> warnings; // written all the same
    int pages = 0;
    int pictures = 0;
};

// The file in the top of every edition that marks its folder as one.
inline constexpr const char* EditionMarkFile = ".zembrowix-web";

// Why OUTDIR may not be written (empty when it may): a file, or a folder that
// holds anything but an earlier edition, unless forced.
std::string refusalOf(const std::string& outDir, bool force);

SiteResult writeSite(const SiteOptions& options);

} // namespace zx
