// Rearranging linear images into the GPU's tiled texture layouts. Width and
// height are in texels and multiples of the tile size.
#pragma once
#include "Sdk/types.h"

// 8-bit texels, tiles of 8 x 4.
void SwizzleGCN8Bit(const void* src, void* dst, int width, int height);
// 16-bit texels, tiles of 4 x 4.
void SwizzleGCN16Bit(const void* src, void* dst, int width, int height);
// 32-bit texels given as A, R, G, B bytes, tiles of 4 x 4: the A-R pairs of a
// tile, then its G-B pairs.
void SwizzleGCN32Bit(const void* src, void* dst, int width, int height);
