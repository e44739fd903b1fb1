/*
 * Writes the whole web edition to a folder, replacing an earlier one only once the new one is
 * complete. The target is first checked for anything that should not be overwritten; then all
 * files go into a temporary folder beside it, which finally takes the target's name. Failures
 * while writing are thrown as exceptions and turned into the result's error text at the outermost
 * call, which also removes the temporary folder. A missing font or font licence is only a warning.
 */
#include "web/site.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "issue/content.h"
#include "web/art_pack.h"
#include "web/edition.h"
#include "web/page_html.h"

namespace zx {

extern const char* const IssueCatalogueSource;

namespace {

namespace fs = std::filesystem;

// Makes the folders on the way, so callers can pass paths such as "art/x.ans" in any order. The
// stream is closed before it is tested because buffered bytes may fail to reach the disk only
// then.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

bool readFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return static_cast<bool>(in) || in.eof();
}

// Everything of the edition into `dir`, which exists and is empty.
void writeEdition(const fs::path& dir, const SiteOptions& options, SiteResult& result) {
    std::string font, licence;
    // An empty font file counts as missing. The same flag goes to styleSheet, so the sheet names
    // the font only when the file was written.
    const bool withFont = readFile(options.fontFile, font) && !font.empty();
    if (withFont) {
        writeFile(dir / FontFile, font);
        if (readFile(options.fontLicence, licence)) writeFile(dir / FontLicenceFile, licence);
        else result.warnings.push_back("the font's licence " + options.fontLicence +
                                       " is missing; the site carries the font without it");
    } else {
        result.warnings.push_back("the VGA font " + options.fontFile +
                                  " is missing (Debian's fonts-pc installs it); the pages fall back to a "
                                  "monospace font");
    }
    const Edition edition = readEdition(TheIssue, IssueCatalogueSource);
    writeFile(dir / StyleSheetFile, styleSheet(withFont));
    writeFile(dir / ScriptFile, script());
    for (const WebPage& page : edition.pages) {
        writeFile(dir / page.path, pageHtml(page));
        ++result.pages;
        if (page.picture) {
            writeFile(dir / page.picture->file, ansFile(page.screen, page.picture->title, page.picture->artist));
            ++result.pictures;
        }
    }
    for (const WebFile& file : edition.files) writeFile(dir / file.path, file.bytes);
    // Has to follow the loop over the pages, which counts the pictures.
    writeFile(dir / "art" / "FILE_ID.DIZ", fileIdDiz(result.pictures));
    // Written last, so a folder with the mark has had all its other files written. refusalOf takes
    // the mark as leave to replace the folder without --force.
    writeFile(dir / EditionMarkFile, "The web edition of Zembrowix Magazine, written by zembrowix-web.\n");
}

// Swaps the two folders in one step where the system can; else the old one
// is moved aside first.
void putInPlace(const fs::path& fresh, const fs::path& target, bool targetExists) {
    if (!targetExists) {
        fs::rename(fresh, target);
        return;
    }
    // The exchange leaves no moment without a folder at the target. Afterwards `fresh` names the
    // old edition, which is why that is the path removed.
    if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        fs::remove_all(fresh); // now the earlier edition
        return;
    }
    fs::path aside = target;
    aside += ".old";
    // A folder left under this name would stop the rename, which cannot replace a folder that has
    // files in it. For "site" the name is "site.old", since += adds no separator.
    fs::remove_all(aside);
    fs::rename(target, aside);
    fs::rename(fresh, target);
    fs::remove_all(aside);
}

} // namespace

// An empty string means the target may be written. Links are not followed, so a symbolic link
// counts as neither folder nor regular file and is refused even with `force`; a regular file is
// accepted only with it.
std::string refusalOf(const std::string& outDir, bool force) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(outDir, ec);
    if (!fs::exists(status)) return {};
    if (!fs::is_directory(status)) {
        if (force && fs::is_regular_file(status)) return {};
        return outDir + " is not a folder" + (force ? "" : " (--force replaces it)");
    }
    if (force) return {};
    if (fs::exists(fs::path(outDir) / EditionMarkFile)) return {};
    if (fs::is_empty(outDir, ec)) return {};
    return outDir + " holds files that are not an edition of the magazine (--force replaces them)";
}

SiteResult writeSite(const SiteOptions& options) {
    SiteResult result;
    result.error = refusalOf(options.outDir, options.force);
    if (!result.error.empty()) return result;
    fs::path target = fs::absolute(options.outDir).lexically_normal();
    // A path with a trailing slash has an empty last part: "out/site/" becomes "out/site", so the
    // temporary folder is made in "out" and not inside the target.
    if (target.filename().empty()) target = target.parent_path();
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // A folder beside the target is normally on the same file system, which the renames need.
    // mkdtemp replaces the X's within `pattern` itself, so `fresh` is taken from it only after the
    // call.
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".new-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        result.error = "cannot make a folder beside " + target.string();
        return result;
    }
    const fs::path fresh = pattern;
    try {
        writeEdition(fresh, options, result);
        // mkdtemp gives access to the owner alone; others need to read and enter the finished
        // folder, for instance a web server under another account.
        fs::permissions(fresh, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
        const bool exists = fs::exists(fs::symlink_status(target));
        // Only reached with `force`, as refusalOf turns a plain file away otherwise. Once it is
        // removed, putInPlace is told that no folder exists and simply renames.
        if (exists && !fs::is_directory(fs::symlink_status(target))) fs::remove(target);
        putInPlace(fresh, target, exists && fs::is_directory(fs::symlink_status(target)));
        result.written = true;
    } catch (const std::exception& e) {
        // The form with an error code does not throw when removal fails, so the first error is the
        // one reported. The counts go back to zero because nothing was put in place.
        fs::remove_all(fresh, ec);
        result.error = e.what();
        result.pages = result.pictures = 0;
    }
    return result;
}

} // namespace zx
