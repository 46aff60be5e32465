#include <csetjmp>
#include <cstdio>
#include <cstring>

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

  // Raw output comes 16 luma rows (8 chroma rows) per call.
  static u8 rowsY[16][2048];
  static u8 rowsU[8][1024];
  static u8 rowsV[8][1024];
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

}  // namespace

BOOL THPInit() { return TRUE; }

s32 THPVideoDecode(const void* data, u32 size, u32 width, u32 height, u8* y, u8* u, u8* v, void*) {
  if (!data || size < 4 || !y || !u || !v) return 1;
  if (width == 0 || height == 0 || width % 16 || height % 8 || width > 2048) return 1;
  SdkHostScope host;
  jpeg_decompress_struct cinfo;
  ErrorTrap trap;
  cinfo.err = jpeg_std_error(&trap.mgr);
  trap.mgr.error_exit = OnJpegError;
  trap.mgr.output_message = OnJpegMessage;
  return Decode(&cinfo, &trap, data, size, width, height, y, u, v);
}

void LCEnable() {}
void LCDisable() {}
