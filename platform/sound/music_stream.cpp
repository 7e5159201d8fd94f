/*
 * Decodes an Ogg Vorbis file piece by piece and maps what has been queued back to a place in the
 * clip. Open must succeed first; Seek and Read then share one position, which NextPiece notes as
 * each piece's start before reading. FrameInPieces uses those notes to turn a playback offset into
 * a clip frame.
 */
#include "platform/sound/music_stream.hpp"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cmath>

music_stream::~music_stream() {
  if (vorbis_) stb_vorbis_close(vorbis_);
}

bool music_stream::Open(const std::filesystem::path& file) {
  if (vorbis_) stb_vorbis_close(vorbis_);
  int error = 0;
  vorbis_ = stb_vorbis_open_filename(file.string().c_str(), &error, nullptr);
  if (!vorbis_) return false;
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis_);
  channels_ = info.channels;
  rate_ = static_cast<int>(info.sample_rate);
  frames_ = stb_vorbis_stream_length_in_samples(vorbis_);
  position_ = 0;
  if (channels_ <= 0 || rate_ <= 0 || frames_ <= 0) {
    stb_vorbis_close(vorbis_);
    vorbis_ = nullptr;
    return false;
  }
  return true;
}

bool music_stream::Seek(int64_t frame) {
  if (!vorbis_) return false;
  frame = std::clamp<int64_t>(frame, 0, frames_);
  if (frame == position_) return true;
  const bool ok =
      frame == 0 ? stb_vorbis_seek_start(vorbis_) != 0 : stb_vorbis_seek(vorbis_, static_cast<unsigned>(frame)) != 0;
  position_ = ok ? frame : position_;
  return ok;
}

int music_stream::Read(int16_t* out, int frames) {
  if (!vorbis_ || frames <= 0) return 0;
  int done = 0;
  while (done < frames && position_ < frames_) {
    const int want = static_cast<int>(std::min<int64_t>(frames - done, frames_ - position_));
    // The decoder takes the room left in 16-bit values but returns frames, hence the factor on one
    // side only.
    const int got = stb_vorbis_get_samples_short_interleaved(vorbis_, channels_, out + size_t(done) * size_t(channels_),
                                                             want * channels_);
    if (got <= 0) break;
    done += got;
    position_ += got;
  }
  return done;
}

// The negated test also sends NaN to frame 0. Rounding matters because a product just under a
// whole frame would otherwise lose one.
int64_t FrameAt(double seconds, int rate) {
  if (!(seconds > 0) || rate <= 0) return 0;
  return static_cast<int64_t>(std::llround(seconds * rate));
}

bool NextPiece(music_stream& s, bool loop, int frames, std::vector<int16_t>& out, stream_piece& piece) {
  if (!s.open() || frames <= 0) return false;
  // The wrap happens only between pieces: a 20000-frame loop read by 8192 gives 8192, 8192, 3616,
  // then frame 0 again.
  if (s.position() >= s.frames()) {
    if (!loop || !s.Seek(0)) return false;
  }
  out.resize(size_t(frames) * size_t(s.channels()));
  piece.start = s.position();
  piece.frames = s.Read(out.data(), frames);
  out.resize(size_t(piece.frames) * size_t(s.channels()));
  return piece.frames > 0;
}

// With 8192-frame pieces starting at 90000 and 0, offset 9000 passes the first and lands on frame
// 808.
int64_t FrameInPieces(const std::vector<stream_piece>& queued, int64_t offset) {
  for (const stream_piece& p : queued) {
    if (offset < p.frames) return p.start + std::max<int64_t>(offset, 0);
    offset -= p.frames;
  }
  // Everything queued has been heard.
  return queued.empty() ? 0 : queued.back().start + queued.back().frames;
}
