/*
 * Encodes a mono sample buffer with libvorbis and writes the resulting Ogg pages to a file.
 * Samples go in by blocks, the encoder hands back packets, the stream state gathers packets into
 * pages, and each finished page goes straight to disk. A failed page write clears ok, which stops
 * the loops but still runs the cleanup at the end.
 */
#include "ogg.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace bake {

namespace {
constexpr float kQuality = 0.2f;  // libvorbis' -1..1 scale
constexpr int kSerial = 0x5a4e544c;
constexpr long kBlock = 4096;  // samples handed to the encoder at a time

struct file_closer {
  // unique_ptr calls this just for a non-null pointer, so a failed fopen never reaches fclose.
  void operator()(FILE* f) const { std::fclose(f); }
};

bool WritePage(FILE* f, const ogg_page& p) {
  return std::fwrite(p.header, 1, size_t(p.header_len), f) == size_t(p.header_len) &&
         std::fwrite(p.body, 1, size_t(p.body_len), f) == size_t(p.body_len);
}
}  // namespace

bool WriteOgg(const std::string& file, const audio& a) {
  std::unique_ptr<FILE, file_closer> f(std::fopen(file.c_str(), "wb"));
  if (!f) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, a.rate, kQuality) != 0) {
    vorbis_info_clear(&vi);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, kSerial);

  bool ok = true;
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  // The headers get pages of their own, so audio starts on a fresh page.
  while (ok && ogg_stream_flush(&os, &page)) ok = WritePage(f.get(), page);

  size_t at = 0;
  bool ended = false;
  while (ok && !ended) {
    // Zero once the samples are used up: 10000 samples give blocks of 4096, 4096 and 1808, then 0.
    // An empty buffer gives 0 at once and still ends the stream properly.
    const long n = long(std::min<size_t>(kBlock, a.samples.size() - at));
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);  // end of stream
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, int(n));
      for (long i = 0; i < n; ++i) buffer[0][i] = std::clamp(a.samples[at + size_t(i)], -1.0f, 1.0f);
      vorbis_analysis_wrote(&vd, int(n));
      at += size_t(n);
    }
    // A block of samples may yield no packet or several, so each stage is drained before more
    // input goes in.
    while (ok && vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (ok && vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ok && ogg_stream_pageout(&os, &page)) {
          ok = WritePage(f.get(), page);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
    if (n == 0) ended = true;
  }
  while (ok && ogg_stream_flush(&os, &page)) ok = WritePage(f.get(), page);

  // The info goes last because the encoder state was set up from it and refers to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  // Flushing here brings out a late write error, such as a full disk, because the closer ignores
  // the result of fclose.
  return ok && std::fflush(f.get()) == 0;
}

}  // namespace bake
