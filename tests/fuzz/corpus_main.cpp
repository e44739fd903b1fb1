// Runs the files of a fuzz target's corpus through the target, as a plain
// test: each argument is a file or a folder of files. Fails when an argument
// holds no file at all, so that a corpus moved away is not a silent pass;
// a broken invariant aborts in the target itself.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

int runFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", file.c_str());
        return 1;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "%s (%zu bytes)\n", file.c_str(), bytes.size());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        std::set<fs::path> files; // in name order, the same on every run
        std::error_code ec;
        if (fs::is_directory(argv[i], ec)) {
            for (const fs::directory_entry& entry : fs::directory_iterator(argv[i], ec))
                if (entry.is_regular_file(ec)) files.insert(entry.path());
        } else if (fs::is_regular_file(argv[i], ec)) {
            files.insert(argv[i]);
        }
        if (files.empty()) {
            std::fprintf(stderr, "%s: no corpus file there\n", argv[i]);
            ++failures;
        }
        for (const fs::path& file : files) failures += runFile(file);
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s corpus-folder-or-file...\n", argv[0]);
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
