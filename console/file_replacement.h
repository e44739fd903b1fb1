// Writing a file whole or not at all: the bytes go to a new file in the
// target's folder, which is renamed over the target only once it is
// complete, synced and closed. Until then, and after any failure, the file
// that was there stays as it was. A replaced file keeps its permission bits;
// a new one gets the bits the umask allows. Only a regular file (or a name
// not yet taken) is replaced: a FIFO, a device or a folder is refused at the
// start, without opening it, so nothing blocks. While a replacement is open,
// SIGXFSZ is ignored: a file-size limit makes a write fail, to be reported,
// instead of ending the run.
#pragma once
#include <signal.h>

#include <string>
#include <string_view>

namespace zx {

struct FileReplacement {
    std::string target;    // the file that is replaced (a symbolic link followed)
    std::string temporary; // the new file until it is renamed, "" when there is none
    int fd = -1;           // the new file, open for writing, until finished
    struct sigaction sizeLimitAction{}; // SIGXFSZ's action before, given back at the finish
};

enum class ReplacementStart : unsigned char {
    Started,     // fd open on the new file
    NotAFile,    // the target is there and is no regular file
    CannotWrite, // the new file could not be made (no such folder, no permission)
};

// Makes the new file for replacing path.
ReplacementStart startReplacement(FileReplacement& replacement, const std::string& path);

// Ends a replacement begun: when whole (every byte written) the new file is
// synced, closed (where fd is still open) and renamed over the target; true
// when that all succeeded. Otherwise, or at the first failure, the new file
// is removed and false returned. Either way fd is closed and the
// replacement done with.
bool finishReplacement(FileReplacement& replacement, bool whole);

// Writes bytes to path as one replacement. False when anything failed (the
// old file then as it was); refused tells that the target was no regular file.
bool replaceFile(const std::string& path, std::string_view bytes, bool* refused = nullptr);

} // namespace zx
