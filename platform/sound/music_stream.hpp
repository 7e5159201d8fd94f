#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

struct stb_vorbis;

// An Ogg Vorbis clip decoded a little at a time from any sample frame, for music too long to
// hold decoded. Positions are in sample frames, so a jump lands on the exact frame asked for.
class music_stream {
 public:
  music_stream() = default;
  ~music_stream();
  music_stream(const music_stream&) = delete;
  music_stream& operator=(const music_stream&) = delete;

  bool Open(const std::filesystem::path& file);
  bool open() const { return vorbis_ != nullptr; }
  int channels() const { return channels_; }
  int rate() const { return rate_; }
  int64_t frames() const { return frames_; }
  int64_t position() const { return position_; }

  // Moves to `frame` (clamped to the clip).
  bool Seek(int64_t frame);
  // Decodes up to `frames` frames, interleaved, from the position; fewer only at the clip's end.
  int Read(int16_t* out, int frames);

 private:
  stb_vorbis* vorbis_ = nullptr;
  int channels_ = 0, rate_ = 0;
  int64_t frames_ = 0, position_ = 0;
};

// The sample frame a play position in seconds falls on (the nearest one, so that a position
// written as seconds and read back lands on the frame it came from).
int64_t FrameAt(double seconds, int rate);

// A piece of a stream queued for playing: where in the clip it starts and how many frames it holds.
struct stream_piece {
  int64_t start = 0;
  int frames = 0;
};

// Decodes the next piece after `at` into `out` (up to `frames` frames). A piece never runs past
// the clip's end: a looping stream's next piece starts over at frame 0. Returns false when a
// stream that does not loop has nothing left.
bool NextPiece(music_stream& s, bool loop, int frames, std::vector<int16_t>& out, stream_piece& piece);
// The clip frame being heard, given the pieces queued in play order and the device's offset into
// the first of them.
int64_t FrameInPieces(const std::vector<stream_piece>& queued, int64_t offset);
