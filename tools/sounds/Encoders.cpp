/*
 * Encodes mono float samples into a sound file whose format follows from the path's extension.
 * writeSound picks one of three writers with the same signature and runs it on a temporary file
 * inside saveAtomically. Each writer gets an open, seekable file at position 0, reports success as
 * a bool and leaves closing to writeSound. The wav and mp3 writers go through toPcm, while Vorbis
 * takes the floats as they are.
 */
#include "Encoders.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "AtomicFile.h"
#include "Synth.h"
#include "ToolPaths.h"

namespace sound {
namespace {

constexpr float kVorbisQuality = 0.3f;   // -0.1 .. 1.0
constexpr int kMp3KilobitsPerSecond = 96;
constexpr int kOggSerial = 0x666c6167;   // fixed, so builds are byte-identical

// Closes the file if a writer leaves by an exception; on the normal path writeSound releases the
// handle and closes it itself.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Clamping comes first so that the scaled value fits 16 bits: 1.5 becomes 32767, -1 becomes -32767
// and 0.5 becomes 16384.
std::int16_t toPcm(float s) { return std::int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); }

// Lowest byte first, as RIFF requires, whatever the byte order of the machine.
void put32(std::FILE* f, std::uint32_t v) { for (int i = 0; i < 4; ++i) std::fputc(int((v >> (8 * i)) & 0xff), f); }
void put16(std::FILE* f, std::uint16_t v) { std::fputc(v & 0xff, f); std::fputc(v >> 8, f); }

bool writeWav(std::FILE* f, const std::vector<float>& samples) {
    std::uint32_t bytes = std::uint32_t(samples.size() * 2);
    // The RIFF size excludes its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. With 1000 samples it is 2036 and the file has 2044 bytes.
    std::fwrite("RIFF", 1, 4, f); put32(f, 36 + bytes); std::fwrite("WAVEfmt ", 1, 8, f);
    // Format chunk: 16 bytes long, PCM, one channel, sample rate, bytes per second; then 2 bytes
    // per frame and 16 bits per sample.
    put32(f, 16); put16(f, 1); put16(f, 1); put32(f, kSampleRate); put32(f, kSampleRate * 2);
    put16(f, 2); put16(f, 16); std::fwrite("data", 1, 4, f); put32(f, bytes);
    for (float s : samples) put16(f, std::uint16_t(toPcm(s)));
    // The stream's error flag stays set, so one test covers the writes above.
    return !std::ferror(f);
}

bool writeOgg(std::FILE* f, const std::vector<float>& samples) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kSampleRate, kVorbisQuality) != 0) {
        // Only info has been set up at this point, so it alone is cleared.
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kOggSerial);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing ends the page even if it isn't full, because Vorbis audio must begin on a fresh
    // page after the three headers.
    while (ogg_stream_flush(&stream, &page)) {
        std::fwrite(page.header, 1, size_t(page.header_len), f);
        std::fwrite(page.body, 1, size_t(page.body_len), f);
    }

    constexpr std::size_t kChunk = 1024;
    std::size_t next = 0;
    bool endOfStream = false;
    while (!endOfStream) {
        // 2500 samples go in as 1024, 1024 and 452; the next round finds 0 left.
        std::size_t n = std::min(kChunk, samples.size() - next);
        if (n == 0) {
            // A count of zero tells libvorbis that the input is over, so it can mark the last
            // packet as the end of the stream.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            // The buffer belongs to libvorbis, with one array per channel; mono uses the first.
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            std::memcpy(buffer[0], samples.data() + next, n * sizeof(float));
            vorbis_analysis_wrote(&dsp, int(n));
            next += n;
        }
        // One write may complete no block or several, and each block may yield several packets, so
        // each stage is drained before more samples go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    std::fwrite(page.header, 1, size_t(page.header_len), f);
                    std::fwrite(page.body, 1, size_t(page.body_len), f);
                    if (ogg_page_eos(&page)) endOfStream = true;
                }
            }
        }
        if (n == 0 && !endOfStream) {
            // Flush whatever the last packets left in the stream.
            while (ogg_stream_flush(&stream, &page)) {
                std::fwrite(page.header, 1, size_t(page.header_len), f);
                std::fwrite(page.body, 1, size_t(page.body_len), f);
            }
            endOfStream = true;
        }
    }
    // Taken down in reverse order of setup; info goes last because the encoder state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return !std::ferror(f);
}

bool writeMp3(std::FILE* f, const std::vector<float>& samples) {
    lame_t lame = lame_init();
    if (!lame) return false;
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, kSampleRate);
    // The same rate in and out keeps LAME from resampling.
    lame_set_out_samplerate(lame, kSampleRate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kMp3KilobitsPerSecond);
    lame_set_quality(lame, 5);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    std::vector<short> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), toPcm);
    // LAME's worst case is 1.25 times the samples plus 7200 bytes: 8450 for 1000 samples. The
    // buffer is then reused for the flush and the tag.
    std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200);
    int written = lame_encode_buffer(lame, pcm.data(), pcm.data(), int(pcm.size()), out.data(), int(out.size()));
    // A negative count is a LAME error. From here failures go into ok instead of returning, so
    // lame_close is reached.
    bool ok = written >= 0;
    if (ok) std::fwrite(out.data(), 1, size_t(written), f);
    int tail = ok ? lame_encode_flush(lame, out.data(), int(out.size())) : -1;
    ok = ok && tail >= 0;
    if (ok) std::fwrite(out.data(), 1, size_t(tail), f);
    // The first frame was a placeholder for the tag that tells decoders the
    // encoder's delay and padding; filled in now, a decoder that honours it
    // plays exactly the samples given, so a loop has no gap at its seam.
    const std::size_t tagBytes = ok ? lame_get_lametag_frame(lame, out.data(), out.size()) : 0;
    // Zero means there is no tag, and a size above the buffer's means that it was not copied; the
    // file then stays as encoded.
    if (tagBytes > 0 && tagBytes <= out.size()) {
        ok = std::fseek(f, 0, SEEK_SET) == 0 && std::fwrite(out.data(), 1, tagBytes, f) == tagBytes &&
             std::fseek(f, 0, SEEK_END) == 0;
    }
    lame_close(lame);
    return ok && !std::ferror(f);
}

}  // namespace

bool writeSound(const std::string& path, const std::vector<float>& samples, std::string& error) {
    using Writer = bool (*)(std::FILE*, const std::vector<float>&);
    const Writer writer = tools::hasExtension(path, ".wav")   ? writeWav
                          : tools::hasExtension(path, ".ogg") ? writeOgg
                          : tools::hasExtension(path, ".mp3") ? writeMp3
                                                              : nullptr;
    // Checked before saving starts, so an unknown extension creates no file.
    if (!writer) {
        error = path + ": unknown sound format (use .wav, .ogg or .mp3)";
        return false;
    }
    error = tools::saveAtomically(path, [&](const std::string& temporary) {
        File file(std::fopen(temporary.c_str(), "wb"));
        if (!file) return false;
        const bool written = writer(file.get(), samples);
        // release() keeps the deleter from closing a second time. The close comes first in the
        // test so that it happens even after a failed write, and its result counts because
        // buffered bytes may reach the disk only then.
        return std::fclose(file.release()) == 0 && written;
    });
    return error.empty();
}

}  // namespace sound
