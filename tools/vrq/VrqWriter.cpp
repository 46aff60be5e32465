/*
 * Packs groups of members into one archive held in memory. WriteArchive checks the limits,
 * reserves the header and group index, then for each group writes its member index and data and
 * goes back to fill in the entries. Compression is greedy: at each position CompressInto looks up
 * earlier positions through a hash of three bytes, weighs what a copy saves with PlanCopy, and
 * either emits a copy or adds one byte to the pending literals.
 */
#include "tools/vrq/VrqWriter.h"

#include <cstdio>
#include <cstring>

namespace vrq {

namespace {

constexpr int kHashBits = 15;
constexpr int kChainDepth = 48;
constexpr size_t kMaxMatch = 4096;
constexpr size_t kMaxLiteral = 512;  // one prefix byte at most

void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  v[at] = static_cast<uint8_t>(x >> 24);
  v[at + 1] = static_cast<uint8_t>(x >> 16);
  v[at + 2] = static_cast<uint8_t>(x >> 8);
  v[at + 3] = static_cast<uint8_t>(x);
}

// Base-b digits of v, most significant first, for exactly `digits` digits.
void Digits(uint32_t v, uint32_t base, int digits, uint8_t tag, std::vector<uint8_t>& out) {
  uint8_t d[8];
  for (int i = digits - 1; i >= 0; --i) {
    d[i] = static_cast<uint8_t>(v % base);
    v /= base;
  }
  for (int i = 0; i < digits; ++i) out.push_back(tag | d[i]);
}

// Zero needs no digits, so a small offset or count costs no prefix byte; in base 64, 63 takes one
// digit and 64 takes two.
int DigitsNeeded(uint32_t v, uint32_t base) {
  int n = 0;
  while (v) {
    v /= base;
    ++n;
  }
  return n;
}

// How a copy of len bytes from dist back is coded: offset prefix digits k, count
// prefix digits j; false when it cannot be coded.
bool PlanCopy(size_t len, size_t dist, int* k, int* j) {
  if (len < 2 || dist < 1) return false;
  uint32_t op = static_cast<uint32_t>((dist - 1) >> 4);
  *k = DigitsNeeded(op, 64);
  for (int jj = 0; jj <= 3; ++jj) {
    // The stored count leaves out 2 and the number of prefix bytes, so it shrinks as jj grows, and
    // the first jj that fits is taken. For 12 bytes from 20 back, k is 1; jj 0 leaves 9, whose
    // upper part 1 does not fit, while jj 1 leaves 8 and fits.
    long v = static_cast<long>(len) - 2 - (*k + jj);
    if (v < 0) return false;
    uint32_t cp = static_cast<uint32_t>(v) >> 3;
    uint32_t cap = 1;
    for (int i = 0; i < jj; ++i) cap *= 32;
    if (cp < cap) {
      *j = jj;
      return true;
    }
  }
  return false;
}

// k and j must come from PlanCopy for the same len and dist, since the count is stored relative to
// them. The count prefix goes first, then the offset prefix, then a byte below 0x80. 12 bytes from
// 20 back become A1 C1 03.
void EmitCopy(size_t len, size_t dist, int k, int j, std::vector<uint8_t>& out) {
  uint32_t d = static_cast<uint32_t>(dist - 1);
  uint32_t v = static_cast<uint32_t>(len - 2 - (k + j));
  Digits(v >> 3, 32, j, 0xA0, out);
  Digits(d >> 4, 64, k, 0xC0, out);
  out.push_back(static_cast<uint8_t>(((v & 7) << 4) | (d & 15)));
}

void EmitLiterals(const uint8_t* p, size_t n, std::vector<uint8_t>& out) {
  while (n > 0) {
    size_t run = n < kMaxLiteral ? n : kMaxLiteral;
    uint32_t v = static_cast<uint32_t>(run - 1);
    // Runs up to 16 need no prefix. A run of 20 stores 19 as A1 83; a full 512 stores 511 as BF
    // 8F.
    if (v >> 4) out.push_back(static_cast<uint8_t>(0xA0 | (v >> 4)));
    out.push_back(static_cast<uint8_t>(0x80 | (v & 15)));
    out.insert(out.end(), p, p + run);
    p += run;
    n -= run;
  }
}

uint32_t Hash3(const uint8_t* p) {
  uint32_t x = (static_cast<uint32_t>(p[0]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[2];
  return (x * 2654435761u) >> (32 - kHashBits);
}

void CompressInto(const uint8_t* data, size_t n, std::vector<uint8_t>& out) {
  // head holds the newest position for each hash and prev links it to older ones; -1 ends a chain.
  std::vector<int32_t> head(size_t(1) << kHashBits, -1);
  std::vector<int32_t> prev(n, -1);
  auto insert = [&](size_t i) {
    // Hash3 reads three bytes, so the last two positions are never entered.
    if (i + 3 > n) return;
    uint32_t h = Hash3(data + i);
    prev[i] = head[h];
    head[h] = static_cast<int32_t>(i);
  };
  size_t lit = 0;
  size_t i = 0;
  while (i < n) {
    size_t bestLen = 0, bestDist = 0;
    long bestGain = 0;
    int bk = 0, bj = 0;
    if (i + 3 <= n) {
      int32_t cand = head[Hash3(data + i)];
      // Goes from the nearest candidate back, so a farther one wins only by saving more.
      for (int depth = 0; cand >= 0 && depth < kChainDepth; ++depth, cand = prev[cand]) {
        size_t c = static_cast<size_t>(cand);
        size_t limit = n - i < kMaxMatch ? n - i : kMaxMatch;
        // The source may run into the bytes being coded: a run of one value is a copy from 1 back.
        size_t len = 0;
        while (len < limit && data[c + len] == data[i + len]) ++len;
        int k, j;
        if (!PlanCopy(len, i - c, &k, &j)) continue;
        long gain = static_cast<long>(len) - (1 + k + j);
        if (gain > bestGain) {
          bestGain = gain;
          bestLen = len;
          bestDist = i - c;
          bk = k;
          bj = j;
        }
      }
    }
    // A run of the previous byte or a short repeat that the hash does not see.
    if (i >= 1 && bestGain <= 0) {
      // With no prefix the final byte holds lengths 2 to 9 and distances 1 to 16, so these limits
      // find the copies that cost one byte.
      size_t limit = n - i < 9 ? n - i : 9;
      for (size_t dist = 1; dist <= 16 && dist <= i; ++dist) {
        size_t len = 0;
        while (len < limit && data[i - dist + len] == data[i + len]) ++len;
        if (len >= 2 && static_cast<long>(len) - 1 > bestGain) {
          bestGain = static_cast<long>(len) - 1;
          bestLen = len;
          bestDist = dist;
          bk = bj = 0;
        }
      }
    }
    if (bestGain > 0) {
      EmitLiterals(data + i - lit, lit, out);
      lit = 0;
      EmitCopy(bestLen, bestDist, bk, bj, out);
      for (size_t x = 0; x < bestLen; ++x) insert(i + x);
      i += bestLen;
    } else {
      insert(i);
      ++lit;
      ++i;
    }
  }
  EmitLiterals(data + n - lit, lit, out);
}

size_t Align(size_t v, uint32_t a) { return a > 1 ? (v + a - 1) / a * a : v; }

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

}  // namespace

uint8_t MemberFlags(Packing p) {
  switch (p) {
    case Packing::Stored: return 0x08;
    case Packing::Chunked: return 0x40;
    default: return 0;
  }
}

std::vector<uint8_t> Compress(const uint8_t* data, size_t n) {
  std::vector<uint8_t> out;
  CompressInto(data, n, out);
  return out;
}

std::vector<uint8_t> CompressChunked(const uint8_t* data, size_t n, size_t chunkSize) {
  std::vector<uint8_t> out;
  // Size 0 makes the whole input one chunk; the step must never be 0 or the loop would not end.
  if (chunkSize == 0) chunkSize = n ? n : 1;
  for (size_t at = 0; at < n; at += chunkSize) {
    size_t len = n - at < chunkSize ? n - at : chunkSize;
    CompressInto(data + at, len, out);
  }
  return out;
}

bool WriteArchive(const std::vector<Group>& groups, const Layout& layout, std::vector<uint8_t>* out,
                  std::string* error) {
  size_t g = groups.size();
  if (g == 0 || g > 256) return Fail(error, "an archive holds 1 to 256 groups");
  for (const Group& gr : groups) {
    if (gr.members.empty() || gr.members.size() > 256) return Fail(error, "a group holds 1 to 256 members");
    for (const Member& m : gr.members) {
      if (m.type > 26) return Fail(error, "member types are 0 to 26");
      if (m.data.size() > 0x7FFFFFFF) return Fail(error, "a member is too large");
    }
  }
  std::vector<uint8_t>& v = *out;
  v.assign(16 + 16 * g, 0);
  std::memcpy(v.data(), layout.name, 4);
  // 256 groups are stored as 0 in this byte, and the same goes for 256 members in a group entry.
  v[11] = static_cast<uint8_t>(g & 255);
  for (size_t step = 0; step < g; ++step) {
    // Reversing changes only where the blocks lie: entries are written at gi, so group numbers
    // stay the same.
    size_t gi = layout.reverseGroups ? g - 1 - step : step;
    const Group& gr = groups[gi];
    size_t n = gr.members.size();
    size_t start = Align(v.size(), layout.groupAlign);
    v.resize(start + 16 * n, 0);
    for (size_t mi = 0; mi < n; ++mi) {
      const Member& m = gr.members[mi];
      std::vector<uint8_t> packed;
      switch (m.packing) {
        case Packing::Stored: packed = m.data; break;
        case Packing::Compressed: packed = Compress(m.data.data(), m.data.size()); break;
        case Packing::Chunked: packed = CompressChunked(m.data.data(), m.data.size(), m.chunkSize); break;
      }
      size_t at = Align(v.size(), layout.memberAlign);
      if (at + packed.size() > 0x7FFFFFFF) return Fail(error, "the archive is too large");
      v.resize(at, 0);
      v.insert(v.end(), packed.begin(), packed.end());
      size_t e = start + 16 * mi;
      v[e] = MemberFlags(m.packing);
      v[e + 1] = m.init;
      v[e + 2] = m.term;
      v[e + 3] = m.type;
      Put32(v, e + 4, static_cast<uint32_t>(m.data.size()));
      Put32(v, e + 8, static_cast<uint32_t>(at));
    }
    size_t ge = 16 + 16 * gi;
    v[ge] = 0;
    v[ge + 1] = gr.init;
    v[ge + 2] = gr.term;
    v[ge + 3] = static_cast<uint8_t>(n & 255);
    Put32(v, ge + 4, static_cast<uint32_t>(v.size() - start));
    Put32(v, ge + 8, static_cast<uint32_t>(start));
  }
  Put32(v, 12, static_cast<uint32_t>(v.size()));
  return true;
}

bool WriteArchiveFile(const char* path, const std::vector<Group>& groups, const Layout& layout, std::string* error) {
  std::vector<uint8_t> bytes;
  // Nothing is opened until the archive is built, so refused groups leave an existing file
  // untouched.
  if (!WriteArchive(groups, layout, &bytes, error)) return false;
  FILE* f = std::fopen(path, "wb");
  if (!f) return Fail(error, std::string("cannot write ") + path);
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first so that the file is closed even after a short write.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) return Fail(error, std::string("cannot write ") + path);
  return true;
}

}  // namespace vrq
