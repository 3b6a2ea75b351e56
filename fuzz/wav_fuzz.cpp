// Fuzzes the WAV reader: any bytes give a clip or one message naming the file, never a crash or a
// large allocation; an accepted clip has samples in -1..1, writes as 16-bit PCM, and that file reads
// back to a clip that writes the same bytes again.
#include "platform/media/wav.h"

#include <cmath>
#include "check.h"

#include <cstdint>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::WavResult r = engine::parseWav({data, size}, "sound.wav");
    check(r.ok() == r.error.empty());
    if (!r.ok()) {
        check(r.error.starts_with("sound.wav: "));
        return 0;
    }
    const engine::AudioClipData& clip = *r.clip;
    for (float s : clip.samples) check(std::isfinite(s) && s >= -1.0f && s <= 1.0f);
    if (!engine::validateClip(clip).empty()) return 0;
    std::vector<uint8_t> written = engine::encodeWav16(clip);
    check(!written.empty());
    engine::WavResult again = engine::parseWav(written, "again.wav");
    check(again.ok() && again.clip->sampleRate == clip.sampleRate && again.clip->channels == clip.channels &&
          again.clip->frameCount() == clip.frameCount());
    check(engine::encodeWav16(*again.clip) == written);
    return 0;
}
