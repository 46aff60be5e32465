// Inspection of the graphics library for tests and benchmarks: which renderer
// runs, what was drawn, how the program cache fared, and the embedded frame
// buffer's pixels.
#pragma once
#include <vector>

#include "Sdk/types.h"

struct GXDebugDraw {
  u32 vertexCount;
  u32 triangles, lines, points;
  u64 programHash;  // the hash of the state that shapes the generated programs
  bool cached;      // drawn from a registered display list's buffers
  // A hash of the whole pipeline state the draw was made with (vertex
  // set-up but the arrays' addresses, matrices, channels and lights, texture
  // coordinates, texture environment, pixel operations, the texture maps but
  // their images' addresses): worked out only while the list is kept.
  u64 stateHash;
};

struct GXDebugStats {
  u32 draws;
  u32 programsMade;        // distinct programs generated
  u32 programLookups;      // draws that needed a program (made or found)
  u32 listTranslations;    // registered display lists translated
  u32 textureUploads;      // images decoded and uploaded
  u32 textureLoads;        // GXLoadTexObj calls that reached the renderer
  u32 copies;
  u32 hostDraws;           // draw calls made on the host (draws merged into one count once)
};

enum GXDebugBackend { GX_DEBUG_AUTO, GX_DEBUG_GL, GX_DEBUG_RECORDING };

// Chooses the renderer for the next GXInit (AUTO: OpenGL when a context can be
// made, else recording). GXDebugShutdown drops the renderer and every cache so
// that a test can start afresh; registered display lists stay registered.
void GXDebugSetBackend(GXDebugBackend backend);
void GXDebugShutdown();
// Draws with the renderer asked for from the next draw on, the graphics
// state kept (no GXInit needed): images are uploaded again as they are next
// used, registered display lists translated again, and the new renderer's
// frame buffer holds what the last copy's clear left. Before GXInit it only
// chooses. GL falls back to recording when no context can be made.
void GXDebugUseBackend(GXDebugBackend backend);
// "gl" or "recording"; null before GXInit.
const char* GXDebugRendererName();
const GXDebugStats& GXDebugGetStats();
void GXDebugResetStats();
// Draws since the last clear (kept for at most 100,000 draws). The list is kept
// from the first call of either function on.
const std::vector<GXDebugDraw>& GXDebugDraws();
void GXDebugClearDraws();
// RGBA of the embedded frame buffer at (x, y) from the top left; false without
// a GL renderer.
bool GXDebugReadPixel(int x, int y, u8 rgba[4]);
// The picture in the embedded frame buffer, 640 x 480 RGBA rows from the top
// left, in one read; false without a GL renderer.
bool GXDebugReadFrame(u8* rgba);
// Depth (0..1) at (x, y); false without a GL renderer.
bool GXDebugReadDepth(int x, int y, float* depth);
