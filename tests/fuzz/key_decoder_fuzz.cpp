// The key decoder on any bytes, in either encoding: every answer for bytes
// at hand takes at least one of them and no more than there are; once no
// more bytes are coming it always settles; a key is one byte, or 0 and a
// scan code; and the keys of a stream do not depend on how it arrives: at
// once, cut in two anywhere, or a byte at a time.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "console/key_decoder.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using zx::fuzz::require;

// Decodes as the keyboard does: the pieces arrive one after another, each
// soon after the one before, and after the last no byte comes.
struct Decoding {
    zx::KeyEncoding encoding;
    std::vector<std::uint8_t> pending;
    std::string keys;

    void take(bool complete) {
        while (!pending.empty()) {
            std::span<const std::uint8_t> input(pending);
            zx::DecodedKey d = zx::decodeKey(input, encoding, complete);
            if (d.kind == zx::KeyDecodeKind::NeedMore) {
                require(!complete, "with no more bytes coming the decoder settles");
                require(d.consumed == 0, "waiting for more takes no bytes");
                return;
            }
            require(d.consumed >= 1, "an answer takes at least one byte");
            require(d.consumed <= input.size(), "an answer takes no more bytes than there are");
            if (d.kind == zx::KeyDecodeKind::Key) {
                require(d.keyLength == 1 || (d.keyLength == 2 && d.key[0] == 0),
                        "a key is one byte, or 0 and a scan code");
                keys.append(reinterpret_cast<const char*>(d.key), d.keyLength);
            } else {
                require(d.keyLength == 0, "no key has no key bytes");
            }
            pending.erase(pending.begin(), pending.begin() + d.consumed);
        }
    }
    void arrive(const std::uint8_t* bytes, std::size_t count) {
        pending.insert(pending.end(), bytes, bytes + count);
        take(false);
    }
    std::string end() {
        take(true);
        require(pending.empty(), "every byte is taken once input ends");
        return keys;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first byte picks the encoding, the second where the stream is cut.
    const zx::KeyEncoding encoding = data[0] & 1 ? zx::KeyEncoding::Bytes : zx::KeyEncoding::Utf8;
    const std::uint8_t* stream = data + 2;
    const std::size_t length = size - 2;
    const std::size_t cut = length == 0 ? 0 : data[1] % (length + 1);

    require(zx::decodeKey({}, encoding, true).kind == zx::KeyDecodeKind::NeedMore,
            "no bytes are no answer yet");

    Decoding whole{encoding, {}, {}};
    whole.arrive(stream, length);
    const std::string keys = whole.end();

    Decoding halves{encoding, {}, {}};
    halves.arrive(stream, cut);
    halves.arrive(stream + cut, length - cut);
    require(halves.end() == keys, "a stream cut in two gives the keys of the whole");

    Decoding bytewise{encoding, {}, {}};
    for (std::size_t i = 0; i < length; ++i) bytewise.arrive(stream + i, 1);
    require(bytewise.end() == keys, "a stream a byte at a time gives the keys of the whole");
    return 0;
}
