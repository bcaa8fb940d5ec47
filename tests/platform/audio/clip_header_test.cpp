/*
 * Feeds ReadClipHeader whole files built in memory and checks the sample rate, channel count and
 * frame count it reports, or the error it gives. One table holds files that must be read,
 * including two cut short, and the other holds files that must be refused. The files come from the
 * sound_files builders, and each bad one departs from a well-formed file in a chosen place.
 */
#include "platform/audio/clip_header.h"

#include <gtest/gtest.h>

#include "platform/audio/support/sound_files.h"

namespace velmora {
namespace {

using test::Bytes;
using test::Chunk;
using test::FormatBody;
using test::Riff;

// Drops bytes from the end. The count must not exceed the size, or the unsigned subtraction wraps
// round to a huge length.
Bytes Cut(Bytes bytes, size_t dropped) {
    bytes.resize(bytes.size() - dropped);
    return bytes;
}

struct ReadCase {
    const char* name;
    Bytes file;
    int sampleRate;
    int channels;
    uint64_t frames;
};

TEST(ClipHeader, ReadsTheLengthOfEveryKindOfFile) {
    Bytes list = Chunk("LIST", Bytes(7, 'x'));  // odd size: the reader must skip its pad byte
    // Frames are data bytes divided by frame size: 200 bytes of mono 16-bit give 100. The
    // truncated file had 1000 frames of 4 bytes; less 1001 bytes, 2999 remain, which hold 749
    // whole frames. Ogg lengths come from page positions: Opus takes off its pre-skip, 48312 - 312
    // = 48000, and the shortened Vorbis stream falls back to the page at 32000.
    const ReadCase cases[] = {
        {"mono 16-bit", test::SineWav({1, 1, 22050, 16, 0.2}), 22050, 1, 4410},
        {"stereo 8-bit", test::SineWav({1, 2, 44100, 8, 1.0}), 44100, 2, 44100},
        {"float", test::SineWav({3, 1, 48000, 32, 0.5}), 48000, 1, 24000},
        {"24-bit", test::SineWav({1, 2, 8000, 24, 0.25}), 8000, 2, 2000},
        {"chunk before fmt",
         Riff({list, Chunk("fmt ", FormatBody(1, 1, 1000, 16)), Chunk("data", Bytes(200, 0))}),
         1000, 1, 100},
        {"extensible PCM",
         Riff({Chunk("fmt ",
                     [] {
                         // FormatBody yields the 16 basic bytes; the extensible layout is 40 long,
                         // and its sub-format starts at byte 24.
                         Bytes body = FormatBody(0xFFFE, 2, 16000, 16);
                         body.resize(40, 0);
                         body[24] = 1;  // sub-format: PCM
                         return body;
                     }()),
               Chunk("data", Bytes(64000, 0))}),
         16000, 2, 16000},
        // A file cut short plays the whole frames it still holds.
        {"truncated data", Cut(test::SineWav({1, 2, 1000, 16, 1.0}), 1001), 1000, 2, 749},
        {"vorbis", test::VorbisStream(44100, 2, 88200), 44100, 2, 88200},
        {"opus", test::OpusStream(1, 312, 48312), 48000, 1, 48000},
        // A last page cut short is not whole; the page before it counts.
        {"vorbis cut short", Cut(test::VorbisStream(32000, 1, 64000), 30), 32000, 1, 32000},
    };
    for (const ReadCase& c : cases) {
        ClipHeaderResult result = ReadClipHeader(c.file);
        ASSERT_TRUE(result.Ok()) << c.name << ": " << result.error;
        EXPECT_EQ(result.header.sampleRate, c.sampleRate) << c.name;
        EXPECT_EQ(result.header.channels, c.channels) << c.name;
        EXPECT_EQ(result.header.frames, c.frames) << c.name;
    }
}

// Opus positions count at 48 kHz whatever rate the header names: (72312 - 312) / 48000 = 1.5 s.
TEST(ClipHeader, SecondsFollowFromFramesAndRate) {
    EXPECT_DOUBLE_EQ(ReadClipHeader(test::SineWav({1, 1, 22050, 16, 0.2})).header.Seconds(), 0.2);
    EXPECT_DOUBLE_EQ(ReadClipHeader(test::OpusStream(2, 312, 72312)).header.Seconds(), 1.5);
}

// The error is a fragment to be found anywhere in the message, so the wording around it may
// change.
struct FaultCase {
    const char* name;
    Bytes file;
    const char* error;
};

TEST(ClipHeader, SaysWhatIsWrongWithABadFile) {
    Bytes fmt = Chunk("fmt ", FormatBody(1, 1, 22050, 16));
    Bytes data = Chunk("data", Bytes(100, 0));
    Bytes vorbis = test::VorbisStream(44100, 2, 88200);
    Bytes brokenFirstPage = vorbis;
    // The page header takes 28 bytes here, so byte 40 lies in the body. Flipping it leaves the
    // layout intact but no longer matches the stored checksum.
    brokenFirstPage[40] ^= 0xFF;
    Bytes theora = test::OggPage(
        2, 0, 1, 0, Bytes{0x80, 't', 'h', 'e', 'o', 'r', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // A valid page with a proper Opus header, but no later page gives a position from which a
    // length could follow.
    Bytes opusHeadersOnly = test::OggPage(
        2, 0, 1, 0, Bytes{'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Where FormatBody gets a block size of its own, it is to isolate the fault: with 0 channels
    // or 12 bits the derived size would be 0 or 1 and wrong as well. The "frame too small" case
    // instead claims 2 bytes for two 16-bit channels, which need 4. Cutting 4 bytes from a lone
    // fmt chunk leaves 12 of its declared 16.
    const FaultCase cases[] = {
        {"empty", {}, "the file is empty"},
        {"text", {'h', 'e', 'l', 'l', 'o', '\n'}, "not a WAV or OGG file"},
        {"no fmt", Riff({data}), "no fmt chunk"},
        {"no data", Riff({fmt}), "no data chunk"},
        {"short fmt", Riff({Chunk("fmt ", Bytes(10, 0)), data}), "fmt chunk is too short"},
        {"fmt past the end", Cut(Riff({fmt}), 4), "fmt chunk runs past the end"},
        {"ADPCM", Riff({Chunk("fmt ", FormatBody(2, 1, 22050, 4, 256)), data}),
         "unsupported WAV encoding 2"},
        {"no channels", Riff({Chunk("fmt ", FormatBody(1, 0, 22050, 16, 2)), data}), "no channels"},
        {"rate 0", Riff({Chunk("fmt ", FormatBody(1, 1, 0, 16)), data}), "sample rate of 0"},
        {"12-bit", Riff({Chunk("fmt ", FormatBody(1, 1, 22050, 12, 2)), data}), "12 bits"},
        {"frame too small", Riff({Chunk("fmt ", FormatBody(1, 2, 22050, 16, 2)), data}),
         "frame size"},
        {"empty data", Riff({fmt, Chunk("data", {})}), "holds no sound"},
        {"damaged ogg page", brokenFirstPage, "first Ogg page is damaged"},
        {"truncated ogg", Cut(vorbis, vorbis.size() - 20), "first Ogg page is damaged"},
        {"other codec", theora, "neither Vorbis nor Opus"},
        {"ogg without sound", opusHeadersOnly, "holds no sound"},
    };
    for (const FaultCase& c : cases) {
        ClipHeaderResult result = ReadClipHeader(c.file);
        EXPECT_FALSE(result.Ok()) << c.name;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": " << result.error;
    }
}

}  // namespace
}  // namespace velmora
