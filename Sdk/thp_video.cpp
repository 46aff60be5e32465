#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include <jpeglib.h>

#include "Sdk/platform.h"
#include "Sdk/thp.h"

namespace {

struct ErrorTrap {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

void OnJpegError(j_common_ptr cinfo) {
  // A broken frame ends the decode; the caller sees a failure, not a stop.
  std::longjmp(reinterpret_cast<ErrorTrap*>(cinfo->err)->jump, 1);
}

void OnJpegMessage(j_common_ptr) {}

// Copies a linear plane row into its place in an I8 texture of 8x4 tiles.
void StoreTiledRow(u8* plane, u32 planeWidth, u32 row, const u8* src) {
  u32 tilesAcross = planeWidth / 8;
  u32 tileRow = row / 4;
  u32 inTileRow = row % 4;
  for (u32 tx = 0; tx < tilesAcross; ++tx) {
    u8* dst = plane + (tileRow * tilesAcross + tx) * 32 + inTileRow * 8;
    std::memcpy(dst, src + tx * 8, 8);
  }
}

// Decodes into the planes; C-style so that the error jump skips no destructor.
s32 Decode(jpeg_decompress_struct* cinfo, ErrorTrap* trap, const void* data, u32 size, u32 width, u32 height,
           u8* y, u8* u, u8* v) {
  if (setjmp(trap->jump)) {
    jpeg_destroy_decompress(cinfo);
    return 1;
  }
  jpeg_create_decompress(cinfo);
  jpeg_mem_src(cinfo, static_cast<const unsigned char*>(data), size);
  if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(cinfo);
    return 1;
  }
  bool is420 = cinfo->num_components == 3 && cinfo->comp_info[0].h_samp_factor == 2 &&
               cinfo->comp_info[0].v_samp_factor == 2 && cinfo->comp_info[1].h_samp_factor == 1 &&
               cinfo->comp_info[1].v_samp_factor == 1 && cinfo->comp_info[2].h_samp_factor == 1 &&
               cinfo->comp_info[2].v_samp_factor == 1;
  if (!is420 || cinfo->image_width != width || cinfo->image_height != height) {
    jpeg_destroy_decompress(cinfo);
    return 1;
  }
  cinfo->raw_data_out = TRUE;
  cinfo->do_fancy_upsampling = FALSE;
  cinfo->dct_method = JDCT_ISLOW;
  jpeg_start_decompress(cinfo);

  // Raw output comes 16 luma rows (8 chroma rows) per call; a thread of its
  // own for the decoder working ahead.
  thread_local u8 rowsY[16][2048];
  thread_local u8 rowsU[8][1024];
  thread_local u8 rowsV[8][1024];
  JSAMPROW yRows[16], uRows[8], vRows[8];
  for (int i = 0; i < 16; ++i) yRows[i] = rowsY[i];
  for (int i = 0; i < 8; ++i) {
    uRows[i] = rowsU[i];
    vRows[i] = rowsV[i];
  }
  JSAMPARRAY planes[3] = {yRows, uRows, vRows};
  while (cinfo->output_scanline < height) {
    u32 first = cinfo->output_scanline;
    if (jpeg_read_raw_data(cinfo, planes, 16) != 16) break;
    for (u32 r = 0; r < 16 && first + r < height; ++r) StoreTiledRow(y, width, first + r, rowsY[r]);
    for (u32 r = 0; r < 8 && first / 2 + r < height / 2; ++r) {
      StoreTiledRow(u, width / 2, first / 2 + r, rowsU[r]);
      StoreTiledRow(v, width / 2, first / 2 + r, rowsV[r]);
    }
  }
  // A truncated or damaged stream only warns in the decoder (it pads the picture
  // out); for a movie that is a frame that failed.
  bool complete = cinfo->output_scanline >= height && trap->mgr.num_warnings == 0;
  if (complete) jpeg_finish_decompress(cinfo);
  jpeg_destroy_decompress(cinfo);
  return complete ? 0 : 1;
}

s32 DecodeFrame(const void* data, u32 size, u32 width, u32 height, u8* y, u8* u, u8* v) {
  jpeg_decompress_struct cinfo;
  ErrorTrap trap;
  cinfo.err = jpeg_std_error(&trap.mgr);
  trap.mgr.error_exit = OnJpegError;
  trap.mgr.output_message = OnJpegMessage;
  return Decode(&cinfo, &trap, data, size, width, height, y, u, v);
}

bool Decodable(const void* data, u32 size, u32 width, u32 height) {
  return data && size >= 4 && width && height && width % 16 == 0 && height % 8 == 0 && width <= 2048;
}

// The next frame, decoded on a thread of its own while the program draws the
// one before. It works on its own copy of the frame's bytes into planes of
// its own, so that nothing of the program's memory is touched off its thread;
// the decode that asks for the same bytes takes its planes, any other throws
// them away.
class DecoderAhead {
 public:
  void Start(const void* data, u32 size, u32 width, u32 height) {
    std::unique_lock<std::mutex> lock(m_);
    done_.wait(lock, [this] { return !running_; });
    if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
    const u8* bytes = static_cast<const u8*>(data);
    input_.assign(bytes, bytes + size);
    source_ = data;
    width_ = width;
    height_ = height;
    const size_t luma = static_cast<size_t>(width) * height;
    y_.resize(luma);
    u_.resize(luma / 4);
    v_.resize(luma / 4);
    held_ = running_ = true;
    work_.notify_one();
  }

  // The planes of a decode ahead of these very bytes, when it succeeded; a
  // frame that failed is decoded again by the caller, whose planes then hold
  // what a failed decode leaves in them.
  bool Take(const void* data, u32 size, u32 width, u32 height, u8* y, u8* u, u8* v) {
    std::unique_lock<std::mutex> lock(m_);
    if (!held_) return false;
    done_.wait(lock, [this] { return !running_; });
    held_ = false;
    if (result_ != 0 || data != source_ || size != input_.size() || width != width_ || height != height_ ||
        std::memcmp(data, input_.data(), size) != 0) {
      return false;
    }
    std::memcpy(y, y_.data(), y_.size());
    std::memcpy(u, u_.data(), u_.size());
    std::memcpy(v, v_.data(), v_.size());
    return true;
  }

  void Drop() {
    std::unique_lock<std::mutex> lock(m_);
    done_.wait(lock, [this] { return !running_; });
    held_ = false;
  }

 private:
  void Work() {
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
      work_.wait(lock, [this] { return running_; });
      lock.unlock();
      s32 r = DecodeFrame(input_.data(), static_cast<u32>(input_.size()), width_, height_, y_.data(), u_.data(), v_.data());
      lock.lock();
      result_ = r;
      running_ = false;
      done_.notify_all();
    }
  }

  std::mutex m_;
  std::condition_variable work_, done_;
  std::thread thread_;
  bool held_ = false;     // a decode was started and nobody has taken it
  bool running_ = false;  // the thread is decoding it
  const void* source_ = nullptr;
  u32 width_ = 0, height_ = 0;
  s32 result_ = 1;
  std::vector<u8> input_, y_, u_, v_;
};

// Made on first use and never destroyed: its thread waits for work until the
// process ends.
DecoderAhead& Ahead() {
  static DecoderAhead* ahead = [] {
    SdkHostScope host;
    return new DecoderAhead();
  }();
  return *ahead;
}

bool gAheadMade = false;

}  // namespace

BOOL THPInit() { return TRUE; }

s32 THPVideoDecode(const void* data, u32 size, u32 width, u32 height, u8* y, u8* u, u8* v, void*) {
  if (!y || !u || !v || !Decodable(data, size, width, height)) return 1;
  SdkHostScope host;
  if (gAheadMade && Ahead().Take(data, size, width, height, y, u, v)) return 0;
  return DecodeFrame(data, size, width, height, y, u, v);
}

void THPVideoDecodeAhead(const void* data, u32 size, u32 width, u32 height) {
  if (!Decodable(data, size, width, height)) return;
  SdkHostScope host;
  gAheadMade = true;
  Ahead().Start(data, size, width, height);
}

void THPVideoDecodeAheadDrop() {
  if (!gAheadMade) return;
  SdkHostScope host;
  Ahead().Drop();
}

void LCEnable() {}
void LCDisable() {}
