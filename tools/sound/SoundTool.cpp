/*
 * Turns 16-bit PCM into DSP ADPCM by trying predictor and scale combinations frame by frame,
 * decodes it again, and packs the result into big-endian sound-sample and stream members. Encoder
 * and decoder share DecodeOne, so the history carried from frame to frame during encoding equals
 * what playback reconstructs. The writers encode the channels first, because the table entries
 * need the finished frame headers, loop history and data sizes. The generators at the end produce
 * deterministic mono signals to feed them.
 */
#include "tools/sound/SoundTool.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace soundtool {
namespace {

int16_t Clamp16(long v) { return static_cast<int16_t>(std::clamp<long>(v, -32768, 32767)); }

// Overwrites bytes in place, so the buffer must already be sized to hold at + 4 bytes; nothing
// here grows it.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v >> 24);
  b[at + 1] = static_cast<uint8_t>(v >> 16);
  b[at + 2] = static_cast<uint8_t>(v >> 8);
  b[at + 3] = static_cast<uint8_t>(v);
}
void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v >> 8);
  b[at + 1] = static_cast<uint8_t>(v);
}

// Coefficients are fixed point with 2048 as 1.0, so the nibble term is raised to the same scale
// and 1024 rounds before the shift. With n = 3, scale = 4, c1 = 2048, c2 = 0 and h1 = 100 the sum
// is 148 * 2048, giving 148. Results beyond 16 bits saturate instead of wrapping.
int DecodeOne(int n, int scale, int c1, int c2, int h1, int h2) {
  long s = (static_cast<long>(n) * (1L << scale)) * 2048 + static_cast<long>(c1) * h1 + static_cast<long>(c2) * h2;
  return Clamp16((s + 1024) >> 11);
}

// Encodes one frame of up to 14 samples with pair (c1, c2) at the given scale;
// returns the squared error and fills out the nibbles and the new history.
double TryFrame(const int16_t* x, size_t n, int c1, int c2, int scale, int h1, int h2, int* nib, int* nh1,
                int* nh2) {
  // A short last frame is filled with zero targets. They still get nibbles and move the history,
  // but add nothing to the error, so padding cannot sway the choice of pair or scale.
  double err = 0;
  for (size_t i = 0; i < 14; ++i) {
    int target = i < n ? x[i] : 0;
    long pred = static_cast<long>(c1) * h1 + static_cast<long>(c2) * h2;
    // The nibble whose decoded value lies closest to the target.
    double ideal = (static_cast<double>(target) * 2048.0 - static_cast<double>(pred) - 1024.0) /
                   (2048.0 * static_cast<double>(1L << scale));
    // The estimate inverts DecodeOne without its flooring and clamping, so both neighbours are
    // really decoded and compared too. For target 100, scale 4 and no prediction, ideal is about
    // 6.2: 6 decodes to 96 and 7 to 112, so 6 stays.
    int q = static_cast<int>(std::lround(ideal));
    q = std::clamp(q, -8, 7);
    int best = q;
    int bestV = DecodeOne(q, scale, c1, c2, h1, h2);
    for (int d : {-1, 1}) {
      int qq = q + d;
      if (qq < -8 || qq > 7) continue;
      int v = DecodeOne(qq, scale, c1, c2, h1, h2);
      if (std::abs(v - target) < std::abs(bestV - target)) {
        best = qq;
        bestV = v;
      }
    }
    nib[i] = best;
    if (i < n) err += static_cast<double>(bestV - target) * (bestV - target);
    // History takes the decoded value, not the input sample, because that is what the decoder will
    // have; using the input would let the two drift apart.
    h2 = h1;
    h1 = bestV;
  }
  *nh1 = h1;
  *nh2 = h2;
  return err;
}

}  // namespace

AdpcmCoefs FitCoefs(const int16_t* pcm, size_t n) {
  // Least-squares second-order predictor of the whole signal.
  double r11 = 0, r12 = 0, r22 = 0, r01 = 0, r02 = 0;
  // Accumulates the sums of the 2x2 normal equations for x0 ~ c1 * x1 + c2 * x2. Fewer than three
  // samples leave them all zero.
  for (size_t i = 2; i < n; ++i) {
    double x0 = pcm[i], x1 = pcm[i - 1], x2 = pcm[i - 2];
    r11 += x1 * x1;
    r12 += x1 * x2;
    r22 += x2 * x2;
    r01 += x0 * x1;
    r02 += x0 * x2;
  }
  double det = r11 * r22 - r12 * r12;
  double c1 = 1.0, c2 = 0.0;
  // A singular system, such as silence, has no unique solution and keeps the fallback (1, 0),
  // which repeats the previous sample.
  if (std::fabs(det) > 1e-9) {
    c1 = (r01 * r22 - r02 * r12) / det;
    c2 = (r02 * r11 - r01 * r12) / det;
  }
  c1 = std::clamp(c1, -1.99, 1.99);
  c2 = std::clamp(c2, -0.999, 0.999);
  // The fitted pair and a slightly damped copy sit among fixed predictors, so frames unlike the
  // signal as a whole still have alternatives. Scaling by 2048 turns 1.75 into 3584.
  const double pairs[8][2] = {{0, 0},   {1, 0},        {c1, c2},         {c1 * 0.97, c2 * 0.97}, {1.75, -0.78},
                              {1.5, -0.55}, {1.9, -0.93}, {0.5, 0}};
  AdpcmCoefs k{};
  for (int i = 0; i < 8; ++i) {
    k.a[i][0] = Clamp16(std::lround(pairs[i][0] * 2048));
    k.a[i][1] = Clamp16(std::lround(pairs[i][1] * 2048));
  }
  return k;
}

AdpcmData EncodeAdpcm(const int16_t* pcm, size_t n, size_t loopStart) {
  return EncodeAdpcm(pcm, n, FitCoefs(pcm, n), loopStart);
}

// Greedy search: each frame takes the lowest error over 8 pairs and 13 scales given the history so
// far, without looking ahead to later frames. A loopStart beyond the last frame leaves the loop
// context at zero.
AdpcmData EncodeAdpcm(const int16_t* pcm, size_t n, const AdpcmCoefs& coefs, size_t loopStart, int16_t yn1,
                      int16_t yn2) {
  AdpcmData out;
  out.coefs = coefs;
  out.samples = n;
  out.yn1 = yn1;
  out.yn2 = yn2;
  // Rounds up to whole frames: 15 samples take 2 frames, 16 bytes, while samples still records 15.
  size_t frames = (n + 13) / 14;
  out.bytes.assign(frames * 8, 0);
  int h1 = yn1, h2 = yn2;
  for (size_t f = 0; f < frames; ++f) {
    size_t base = f * 14;
    size_t count = std::min<size_t>(14, n - base);
    double bestErr = std::numeric_limits<double>::max();
    int bestPair = 0, bestScale = 0, bestNib[14] = {}, bestH1 = 0, bestH2 = 0;
    for (int p = 0; p < 8; ++p) {
      // Scale 12 is enough: its step is 4096, so nibble -8 alone already reaches -32768.
      for (int scale = 0; scale <= 12; ++scale) {
        int nib[14], nh1, nh2;
        double e = TryFrame(pcm + base, count, coefs.a[p][0], coefs.a[p][1], scale, h1, h2, nib, &nh1, &nh2);
        // Strict comparison keeps the first of equal candidates, so digital silence from zero
        // history gets pair 0, scale 0 and a zero header.
        if (e < bestErr) {
          bestErr = e;
          bestPair = p;
          bestScale = scale;
          std::memcpy(bestNib, nib, sizeof nib);
          bestH1 = nh1;
          bestH2 = nh2;
        }
      }
    }
    uint8_t* fr = &out.bytes[f * 8];
    // Pair in the high four bits, scale in the low four: pair 2 with scale 5 gives 0x25.
    fr[0] = static_cast<uint8_t>((bestPair << 4) | bestScale);
    for (int i = 0; i < 14; i += 2) {
      // Masking keeps the low four bits of the two's complement value, so -3 is stored as 13; the
      // earlier sample goes in the high nibble.
      fr[1 + i / 2] = static_cast<uint8_t>(((bestNib[i] & 15) << 4) | (bestNib[i + 1] & 15));
    }
    if (f == 0) out.predScale = fr[0];
    // The search keeps history at frame ends only, so the samples before a mid-frame loop point
    // come from decoding everything up to this frame. loopStart 30 lies in frame 2 and takes
    // decoded samples 29 and 28; loopStart 28 takes 27 and 26 from the frame before. Zero is
    // handled after the loop.
    if (loopStart >= base && loopStart < base + 14 && loopStart) {
      // History just before the loop sample.
      std::vector<int16_t> dec = DecodeAdpcm(out.bytes.data(), (f + 1) * 8, base + 14, coefs, yn1, yn2);
      out.loopPredScale = fr[0];
      out.loopYn1 = loopStart >= 1 ? dec[loopStart - 1] : 0;
      out.loopYn2 = loopStart >= 2 ? dec[loopStart - 2] : 0;
    }
    h1 = bestH1;
    h2 = bestH2;
  }
  // Looping to the start needs the starting context itself, not anything decoded.
  if (loopStart == 0) {
    out.loopPredScale = out.predScale;
    out.loopYn1 = yn1;
    out.loopYn2 = yn2;
  }
  return out;
}

// Searches for a fixed point: encode from a guessed history, decode, and use the last two decoded
// samples as the next guess. Coefficients are fitted once, so the history is all that changes
// between rounds.
AdpcmData EncodeLoopingAdpcm(const int16_t* pcm, size_t n) {
  AdpcmCoefs coefs = FitCoefs(pcm, n);
  int16_t h1 = 0, h2 = 0;
  // Two samples are needed to read an end history; shorter input skips to the final encode with
  // zero history.
  for (int iter = 0; iter < 8 && n >= 2; ++iter) {
    AdpcmData d = EncodeAdpcm(pcm, n, coefs, 0, h1, h2);
    std::vector<int16_t> dec = DecodeAdpcm(d.bytes.data(), d.bytes.size(), n, coefs, h1, h2);
    // The end reproduces the history it started from, so a further pass would decode identically.
    if (dec[n - 1] == h1 && dec[n - 2] == h2) return d;
    h1 = dec[n - 1];
    h2 = dec[n - 2];
  }
  // No fixed point: start from the end's history anyway (the join is then only
  // as close as the encoding).
  return EncodeAdpcm(pcm, n, coefs, 0, h1, h2);
}

std::vector<int16_t> DecodeAdpcm(const uint8_t* frames, size_t nbytes, size_t n, const AdpcmCoefs& coefs, int16_t yn1,
                                 int16_t yn2) {
  std::vector<int16_t> out;
  out.reserve(n);
  int h1 = yn1, h2 = yn2;
  // Stops at whichever runs out first, so the result is shorter than n when the frames hold fewer
  // samples. nbytes is expected to be a multiple of 8.
  for (size_t f = 0; f * 8 < nbytes && out.size() < n; ++f) {
    const uint8_t* fr = frames + f * 8;
    int idx = (fr[0] >> 4) & 7;
    int scale = fr[0] & 15;
    for (int i = 0; i < 14 && out.size() < n; ++i) {
      int b = fr[1 + i / 2];
      int nib = (i & 1) ? (b & 15) : (b >> 4);
      // Sign-extends four bits: 13 becomes -3.
      if (nib >= 8) nib -= 16;
      int v = DecodeOne(nib, scale, coefs.a[idx][0], coefs.a[idx][1], h1, h2);
      out.push_back(static_cast<int16_t>(v));
      h2 = h1;
      h1 = v;
    }
  }
  return out;
}

namespace {
// Fills 46 bytes: 32 of coefficients, then seven 16-bit fields. The start context must precede the
// loop context.
void PutAdpcmEntry(std::vector<uint8_t>& b, size_t at, const AdpcmData& d) {
  for (int k = 0; k < 8; ++k) {
    Put16(b, at + 4 * k, static_cast<uint16_t>(d.coefs.a[k][0]));
    Put16(b, at + 4 * k + 2, static_cast<uint16_t>(d.coefs.a[k][1]));
  }
  Put16(b, at + 32, 0);
  Put16(b, at + 34, d.predScale);
  Put16(b, at + 36, static_cast<uint16_t>(d.yn1));
  Put16(b, at + 38, static_cast<uint16_t>(d.yn2));
  Put16(b, at + 40, d.loopPredScale);
  Put16(b, at + 42, static_cast<uint16_t>(d.loopYn1));
  Put16(b, at + 44, static_cast<uint16_t>(d.loopYn2));
}

void PutEntry(std::vector<uint8_t>& b, size_t at, uint32_t type, uint32_t rate, uint32_t loop, uint32_t loopEnd,
              uint32_t end, uint32_t cur) {
  Put32(b, at, type);
  Put32(b, at + 4, rate);
  Put32(b, at + 8, loop);
  Put32(b, at + 12, loopEnd);
  Put32(b, at + 16, end);
  Put32(b, at + 20, cur);
  Put32(b, at + 24, 0);
}
}  // namespace

// The first channel's length sets the end address of all channels, hence the need for equal
// lengths. Channel data is padded to 8 bytes and laid out in channel order, which dataOff follows.
std::vector<uint8_t> WriteSoundSample(const std::vector<std::vector<int16_t>>& channels, const SampleOptions& o) {
  size_t nch = channels.size();
  size_t n = nch ? channels[0].size() : 0;
  bool adpcm = o.format == Format::Adpcm;
  size_t raw = 4 + 28 * nch + (adpcm ? 46 * nch : 0);
  // Stereo ADPCM needs 4 + 56 + 92 = 152 bytes, rounded up to 160.
  size_t header = (raw + 31) / 32 * 32;
  std::vector<std::vector<uint8_t>> data(nch);
  std::vector<AdpcmData> enc(nch);
  for (size_t c = 0; c < nch; ++c) {
    const auto& pcm = channels[c];
    if (adpcm) {
      // A loop to sample 0 can have its start history tuned to match its end; a later loop point
      // just has its context recorded.
      enc[c] = o.loop && o.loopStart == 0 ? EncodeLoopingAdpcm(pcm.data(), pcm.size())
                                          : EncodeAdpcm(pcm.data(), pcm.size(), o.loop ? o.loopStart : 0);
      data[c] = enc[c].bytes;
    } else if (o.format == Format::Pcm16) {
      for (int16_t s : pcm) {
        data[c].push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
        data[c].push_back(static_cast<uint8_t>(s));
      }
    } else {
      // Keeps the high byte, rounding down: 300 becomes 1 and -1 stays -1.
      for (int16_t s : pcm) data[c].push_back(static_cast<uint8_t>(static_cast<int8_t>(s >> 8)));
    }
    while (data[c].size() % 8) data[c].push_back(0);
  }
  std::vector<uint8_t> out(header, 0);
  Put32(out, 0, static_cast<uint32_t>(nch) | 0x80000000u);
  size_t dataOff = 0;
  for (size_t c = 0; c < nch; ++c) {
    // The low bit marks looping, so looping 16-bit PCM is type 3.
    uint32_t type = (adpcm ? 0 : o.format == Format::Pcm16 ? 2 : 4) | (o.loop ? 1 : 0);
    uint32_t cur, end, loop;
    if (adpcm) {
      // Two nibbles per byte, plus 2 to step over the frame header. With 28 samples per channel
      // the second channel starts at byte 16, so cur is 34 and end, the address of the last sample
      // itself, is 32 + 31 = 63.
      cur = static_cast<uint32_t>(dataOff * 2) + 2;
      end = static_cast<uint32_t>(dataOff * 2) + AdpcmSampleAddr(n - 1);
      loop = static_cast<uint32_t>(dataOff * 2) + AdpcmSampleAddr(o.loopStart);
    } else if (o.format == Format::Pcm16) {
      // Counted in samples; the 8-byte padding keeps this division exact.
      cur = static_cast<uint32_t>(dataOff / 2);
      end = cur + static_cast<uint32_t>(n) - 1;
      loop = cur + static_cast<uint32_t>(o.loopStart);
    } else {
      cur = static_cast<uint32_t>(dataOff);
      end = cur + static_cast<uint32_t>(n) - 1;
      loop = cur + static_cast<uint32_t>(o.loopStart);
    }
    PutEntry(out, 4 + 28 * c, type, static_cast<uint32_t>(o.rate), o.loop ? loop : 0, o.loop ? end : 0, end, cur);
    if (adpcm) PutAdpcmEntry(out, 4 + 28 * nch + 46 * c, enc[c]);
    dataOff += data[c].size();
  }
  for (auto& d : data) out.insert(out.end(), d.begin(), d.end());
  return out;
}

StreamMember WriteStream(const std::vector<std::vector<int16_t>>& channels, const StreamOptions& o) {
  StreamMember m;
  size_t nch = channels.size();
  size_t n = nch ? channels[0].size() : 0;
  for (const auto& pcm : channels) {
    m.channels.push_back(o.loop ? EncodeLoopingAdpcm(pcm.data(), pcm.size()) : EncodeAdpcm(pcm.data(), pcm.size()));
  }
  size_t per = nch ? m.channels[0].bytes.size() : 0;
  m.bytes.assign(2048, 0);
  Put32(m.bytes, 0, static_cast<uint32_t>(nch) | 0x80000000u);
  for (size_t c = 0; c < nch; ++c) {
    uint32_t end = AdpcmSampleAddr(n - 1);
    // Unlike in a sound sample, both channels get the same addresses, counted from the start of
    // their own data as if it were not interleaved.
    PutEntry(m.bytes, 4 + 28 * c, o.loop ? 1 : 0, static_cast<uint32_t>(o.rate), o.loop ? 2 : 0, o.loop ? end : 0, end,
             2);
    PutAdpcmEntry(m.bytes, 4 + 28 * nch + 46 * c, m.channels[c]);
  }
  Put32(m.bytes, 2036, o.interleave);
  // Copies the four characters without a terminator; the next field follows directly.
  std::memcpy(&m.bytes[2040], "0.99", 4);
  Put32(m.bytes, 2044, static_cast<uint32_t>(per));
  if (nch == 1) {
    m.bytes.insert(m.bytes.end(), m.channels[0].bytes.begin(), m.channels[0].bytes.end());
  } else if (nch == 2) {
    // The last block pair may be short and is not padded: 6000 bytes per channel with 4096-byte
    // blocks give 4096 left, 4096 right, 1904 left, 1904 right. The interleave must be nonzero for
    // the loop to advance.
    for (size_t off = 0; off < per; off += o.interleave) {
      size_t len = std::min<size_t>(o.interleave, per - off);
      for (size_t c = 0; c < 2; ++c) {
        const auto& b = m.channels[c].bytes;
        m.bytes.insert(m.bytes.end(), b.begin() + static_cast<long>(off), b.begin() + static_cast<long>(off + len));
      }
    }
  }
  return m;
}

std::vector<int16_t> Tone(double hz, double seconds, int rate, double amplitude) {
  size_t n = static_cast<size_t>(seconds * rate);
  std::vector<int16_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = Clamp16(std::lround(amplitude * std::sin(2 * M_PI * hz * i / rate)));
  return v;
}

std::vector<int16_t> Clicks(double period, double seconds, int rate, double amplitude) {
  size_t n = static_cast<size_t>(seconds * rate);
  std::vector<int16_t> v(n, 0);
  // At least 1, so a tiny period cannot stall the loop below.
  size_t step = std::max<size_t>(1, static_cast<size_t>(period * rate));
  for (size_t i = 0; i < n; i += step) {
    // A click is a 16-sample falling ramp: amplitude 16000 gives 16000, 15000, down to 1000.
    for (size_t k = 0; k < 16 && i + k < n; ++k) v[i + k] = Clamp16(std::lround(amplitude * (1.0 - k / 16.0)));
  }
  return v;
}

std::vector<int16_t> Music(double seconds, int rate, double amplitude, int seed) {
  static const double kScale[] = {261.63, 293.66, 329.63, 392.00, 440.00, 523.25};
  size_t n = static_cast<size_t>(seconds * rate);
  std::vector<int16_t> v(n, 0);
  // The state depends on the seed alone, so equal arguments give the same tune.
  uint32_t state = static_cast<uint32_t>(seed) * 2654435761u + 1;
  size_t noteLen = static_cast<size_t>(0.25 * rate);
  for (size_t start = 0; start < n; start += noteLen) {
    state = state * 1664525u + 1013904223u;
    // Uses the upper bits, since the low bits of a power-of-two congruential generator repeat
    // quickly.
    double hz = kScale[(state >> 16) % 6];
    for (size_t i = 0; i < noteLen && start + i < n; ++i) {
      double t = static_cast<double>(i) / rate;
      // Fades in over 10 ms and out over 20 ms, hiding the phase restart between notes. At 32000
      // Hz a note has 8000 samples, 320 rising and 640 falling. A last note cut off by n loses its
      // fade-out.
      double env = std::min(1.0, t / 0.01) * std::min(1.0, (static_cast<double>(noteLen - i) / rate) / 0.02);
      v[start + i] = Clamp16(std::lround(amplitude * env * std::sin(2 * M_PI * hz * t)));
    }
  }
  return v;
}

std::vector<int16_t> Chord(double hz1, double hz2, double seconds, int rate, double amplitude) {
  size_t n = static_cast<size_t>(seconds * rate);
  std::vector<int16_t> v(n);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    // Halving the sum keeps two coinciding peaks within amplitude.
    v[i] = Clamp16(std::lround(amplitude * 0.5 * (std::sin(2 * M_PI * hz1 * t) + std::sin(2 * M_PI * hz2 * t))));
  }
  return v;
}

}  // namespace soundtool
