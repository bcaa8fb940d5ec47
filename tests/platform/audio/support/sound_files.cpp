/*
 * Builds small WAV and Ogg files as byte vectors, so the audio tests need no recorded sounds. A
 * WAV is put together from the inside out: FormatBody and the samples become chunks, and Riff
 * wraps them. An Ogg stream is a row of OggPage results sharing one serial number, with rising
 * sequence numbers. The Ogg streams hold headers and positions but filler in place of sound, so
 * their length can be read though they cannot be decoded. Several arguments let a caller build a
 * deliberately faulty file.
 */
#include "platform/audio/support/sound_files.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace velmora::test {
namespace {

// Lowest byte first, as WAV and Ogg store numbers: 22050 is 0x5622 and becomes 22 56. A count
// above 8 would shift by more than the value's width.
void PutLittle(Bytes& out, uint64_t value, int count) {
    for (int i = 0; i < count; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

void PutText(Bytes& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

// Expects a value from -1 to 1. Float samples take 4 bytes whatever the shape's bits say, so
// encoding 3 needs bits = 32 to agree with the frame size in the fmt chunk.
void PutSample(Bytes& out, const WavShape& shape, double value) {
    if (shape.encoding == 3) {
        float sample = float(value);
        uint32_t raw;
        std::memcpy(&raw, &sample, 4);
        PutLittle(out, raw, 4);
    } else if (shape.bits == 8) {
        // 8-bit WAV samples are unsigned around 128, so 0.5 becomes 192; the wider ones are
        // signed.
        out.push_back(uint8_t(std::lround(128 + value * 127)));
    } else {
        double scale = std::ldexp(1.0, shape.bits - 1) - 1;
        // Going through int64_t keeps a negative sample's two's complement pattern, whose low
        // bytes are the ones written.
        PutLittle(out, uint64_t(int64_t(std::lround(value * scale))), shape.bits / 8);
    }
}

// The Ogg page checksum, bit by bit, apart from the device's table-driven one.
uint32_t Crc(const Bytes& bytes) {
    // Starts at 0, takes the top bit first and does not invert the result, unlike the CRC-32 used
    // by zip.
    uint32_t crc = 0;
    for (uint8_t byte : bytes) {
        crc ^= uint32_t(byte) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

Bytes Filler(size_t count) { return Bytes(count, 0x55); }

}  // namespace

Bytes FormatBody(uint16_t encoding, uint16_t channels, uint32_t rate, uint16_t bits,
                 uint16_t blockAlign) {
    // A block size of 0 means it is derived: 2 channels of 24 bits give 6 bytes. Other values are
    // written as they are, even when they contradict the rest.
    if (blockAlign == 0) blockAlign = uint16_t(channels * bits / 8);
    Bytes body;
    PutLittle(body, encoding, 2);
    PutLittle(body, channels, 2);
    PutLittle(body, rate, 4);
    PutLittle(body, uint64_t(rate) * blockAlign, 4);
    PutLittle(body, blockAlign, 2);
    PutLittle(body, bits, 2);
    return body;
}

Bytes Chunk(const std::string& id, const Bytes& body) {
    Bytes out;
    PutText(out, id);
    PutLittle(out, body.size(), 4);
    out.insert(out.end(), body.begin(), body.end());
    // Chunks start at even offsets, but the size field leaves out the pad byte: a body of 7 says 7
    // and takes 16 bytes with its header.
    if (body.size() % 2) out.push_back(0);
    return out;
}

Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes payload;
    PutText(payload, "WAVE");
    for (const Bytes& chunk : chunks) payload.insert(payload.end(), chunk.begin(), chunk.end());
    Bytes out;
    PutText(out, "RIFF");
    // The size counts "WAVE" and the chunks, not the 8 bytes of tag and size in front of them.
    PutLittle(out, payload.size(), 4);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

Bytes SineWav(const WavShape& shape) {
    // Rounded, because a product such as 0.2 * 22050 may fall just under 4410, and cutting it off
    // would lose a frame.
    auto frames = uint64_t(std::llround(shape.seconds * shape.sampleRate));
    Bytes data;
    for (uint64_t frame = 0; frame < frames; ++frame) {
        double value =
            0.5 * std::sin(2 * std::numbers::pi * 440.0 * double(frame) / shape.sampleRate);
        for (int channel = 0; channel < shape.channels; ++channel) PutSample(data, shape, value);
    }
    return Riff(
        {Chunk("fmt ", FormatBody(shape.encoding, shape.channels, shape.sampleRate, shape.bits)),
         Chunk("data", data)});
}

// The granule is the stream position reached at the end of the page. In flags, 2 marks the first
// page of a stream and 4 the last.
Bytes OggPage(uint8_t flags, uint64_t granule, uint32_t serial, uint32_t sequence,
              const Bytes& body) {
    if (body.size() > 255 * 255) throw std::invalid_argument("page body too large");
    Bytes page;
    PutText(page, "OggS");
    page.push_back(0);
    page.push_back(flags);
    PutLittle(page, granule, 8);
    PutLittle(page, serial, 4);
    PutLittle(page, sequence, 4);
    // The checksum covers the whole page with its own field at 0, so zeros hold the place until
    // the result is written over bytes 22 to 25.
    PutLittle(page, 0, 4);
    size_t left = body.size();
    Bytes lacing;
    // A packet ends at the first lacing value below 255, so a body of whole 255s ends in a 0.
    while (true) {
        // A body of 300 bytes gives the values 255 and 45.
        size_t piece = std::min<size_t>(left, 255);
        lacing.push_back(uint8_t(piece));
        left -= piece;
        if (piece < 255) break;
    }
    page.push_back(uint8_t(lacing.size()));
    page.insert(page.end(), lacing.begin(), lacing.end());
    page.insert(page.end(), body.begin(), body.end());
    uint32_t crc = Crc(page);
    for (int i = 0; i < 4; ++i) page[22 + i] = uint8_t(crc >> (8 * i));
    return page;
}

// The sound pages stand at half the total and at the total, so a stream of 88200 that loses its
// last page still reads as 44100.
Bytes VorbisStream(uint32_t rate, uint8_t channels, uint64_t totalSamples) {
    Bytes ident;
    PutText(ident, "\x01vorbis");
    PutLittle(ident, 0, 4);
    ident.push_back(channels);
    PutLittle(ident, rate, 4);
    ident.resize(ident.size() + 12, 0);  // bit rates
    ident.push_back(0xB8);               // block sizes
    ident.push_back(1);                  // framing
    Bytes comment;
    PutText(comment, "\x03vorbis");
    comment.resize(40, 0);
    Bytes stream = OggPage(2, 0, 77, 0, ident);
    for (const Bytes& page :
         {OggPage(0, 0, 77, 1, comment), OggPage(0, totalSamples / 2, 77, 2, Filler(300)),
          OggPage(4, totalSamples, 77, 3, Filler(120))}) {
        stream.insert(stream.end(), page.begin(), page.end());
    }
    return stream;
}

// The last granule includes the pre-skip, which a reader takes off: for one second of sound after
// a pre-skip of 312, pass 48312.
Bytes OpusStream(uint8_t channels, uint16_t preSkip, uint64_t lastGranule) {
    Bytes head;
    PutText(head, "OpusHead");
    head.push_back(1);
    head.push_back(channels);
    PutLittle(head, preSkip, 2);
    PutLittle(head, 44100, 4);  // the rate of the original recording; Opus decodes at 48 kHz
    // Two bytes of output gain and one of channel mapping family; family 0 covers mono and stereo.
    PutLittle(head, 0, 3);
    Bytes tags;
    PutText(tags, "OpusTags");
    tags.resize(24, 0);
    Bytes stream = OggPage(2, 0, 5, 0, head);
    for (const Bytes& page :
         {OggPage(0, 0, 5, 1, tags), OggPage(4, lastGranule, 5, 2, Filler(200))}) {
        stream.insert(stream.end(), page.begin(), page.end());
    }
    return stream;
}

}  // namespace velmora::test
