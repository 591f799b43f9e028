/*
 * Turns a recipe into mono samples in one pass: validate, size the buffer, add every repeat of
 * every layer into it, then run the echo over the mix and finish with gain, an end fade and
 * clipping. Validation comes first because the later steps divide by, and allocate from, the
 * recipe's values without checking them again. Each play starts with its own oscillator, filter
 * and noise state, so a play depends only on the recipe, its layer index and its repeat number.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/audio/SoundRecipe.h"

namespace Engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The tan, pow and exp2 calls behind these updates are costly per sample; 16 samples at 44100 Hz
// are about 0.36 ms.
constexpr int kControlBlock = 16;  // samples between updates of vibrato and filter coefficients
constexpr double kEndFadeSeconds = 0.003;

// xorshift32 over a hashed seed: cheap, and the same on every machine.
class Noise {
 public:
  // Seed, layer and repeat take separate bits (a repeat is at most 63, so it fits the low 8), and
  // the mixing steps spread neighbouring inputs into unrelated states. Without them, similar seeds
  // would start with similar noise.
  Noise(uint32_t seed, uint32_t layer, uint32_t repeat) {
    uint64_t z = (static_cast<uint64_t>(seed) << 32 | layer << 8 | repeat) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // Xorshift never leaves the state zero, so one bit is forced on.
    state_ = static_cast<uint32_t>(z ^ (z >> 31)) | 1u;
  }
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Scales the 32-bit state to [-1, 1]; 2^31 maps to 0.
    return static_cast<float>(state_) * (2.0f / 4294967296.0f) - 1.0f;
  }

 private:
  uint32_t state_;
};

// Smooths the steps of naive saw and square waves, so high notes do not alias into noise.
double PolyBlep(double t, double dt) {
  // Here t is the phase in [0, 1) and dt the phase step per sample. The correction is nonzero only
  // within one step of the wrap: at t = 0 it is -1, which moves a saw's first sample from -1 to 0,
  // the middle of its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// A state-variable filter in its trapezoidal form: stable under fast cutoff sweeps.
class Filter {
 public:
  void Tune(double cutoff, double q, double rate) {
    // The clamp keeps the tangent's argument at or below 0.45 pi, short of the pole at pi / 2. The
    // two integrator states are left alone, so retuning during a sound does not restart the
    // filter.
    double g = std::tan(kPi * std::clamp(cutoff, 10.0, 0.45 * rate) / rate);
    k_ = 1 / q;
    a1_ = 1 / (1 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  // Tune must have run before the first call, as the coefficients start at zero; RenderPlay does
  // so at sample 0.
  double Process(double x, SoundFilter type) {
    double v3 = x - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    switch (type) {
      case SoundFilter::LOW_PASS:
        return v2;
      case SoundFilter::HIGH_PASS:
        return x - k_ * v1 - v2;
      case SoundFilter::BAND_PASS:
        return v1;
      case SoundFilter::NONE:
        break;
    }
    return x;
  }

 private:
  double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Collects the first fault of a recipe, naming where it is.
class Checker {
 public:
  explicit Checker(std::string& error) : error_(error) {}
  void At(std::string where) { where_ = std::move(where); }
  // lo <= v <= hi (NaN fails).
  void In(const char* field, double v, double lo, double hi) {
    if (v >= lo && v <= hi) return;
    Fail(std::string(field) + " must be from " + Number(lo) + " to " + Number(hi) + " (got " + Number(v) +
         ")");
  }
  void Above(const char* field, double v, double lo, double hi) {
    if (v > lo && v <= hi) return;
    Fail(std::string(field) + " must be above " + Number(lo) + " and at most " + Number(hi) + " (got " +
         Number(v) + ")");
  }
  void Fail(const std::string& what) {
    if (ok_) error_ = where_ + what;
    ok_ = false;
  }
  bool Ok() const { return ok_; }

 private:
  std::string& error_;
  std::string where_;
  bool ok_ = true;
};

// Start 0.5, Repeat 3, Interval 0.2 and Duration 0.1 end at 0.5 + 2 * 0.2 + 0.1 = 1 s. Length can
// be asked of a recipe that was not validated, so a Repeat below 1 counts as one play.
double LayerEnd(const SoundLayer& l) {
  return l.Start + static_cast<double>(std::max(l.Repeat, 1) - 1) * l.Interval + l.Duration;
}

bool Validate(const SoundRecipe& r, std::string& error) {
  Checker c(error);
  const double max = SoundSynth::kMaxSeconds;
  c.In("Frequency", r.Frequency, 8000, 96000);
  c.In("Volume", r.Volume, 0, 16);
  c.In("Peak", r.Peak, 0, 1);
  c.In("Echo.Delay", r.Echo.Delay, 0, 2);
  c.In("Echo.Feedback", r.Echo.Feedback, 0, 0.95);
  c.In("Echo.Mix", r.Echo.Mix, 0, 1);
  c.In("Echo.Damping", r.Echo.Damping, 0, 0.99);
  c.In("Echo.Tail", r.Echo.Tail, 0, max);
  if (r.Layers.empty()) c.Fail("a recipe needs at least one layer");
  if (r.Layers.size() > SoundSynth::kMaxLayers)
    c.Fail("at most " + std::to_string(SoundSynth::kMaxLayers) + " layers (got " +
           std::to_string(r.Layers.size()) + ")");
  // The layer checks take their limits from Frequency, so it must be valid before they run.
  if (!c.Ok()) return false;
  const double nyquist = r.Frequency / 2.0;
  for (size_t i = 0; i < r.Layers.size() && c.Ok(); ++i) {
    const SoundLayer& l = r.Layers[i];
    c.At("layer " + std::to_string(i) + ": ");
    c.In("Start", l.Start, 0, max);
    c.Above("Duration", l.Duration, 0, max);
    c.In("Volume", l.Volume, 0, 16);
    // The sweep ratio divides by the pitch, so zero is refused; noise does not use the result.
    if (l.Wave != SoundWave::NOISE) c.Above("Pitch", l.Pitch, 0, nyquist);
    c.In("PitchEnd", l.PitchEnd, 0, nyquist);
    c.In("SweepTime", l.SweepTime, 0, max);
    c.In("VibratoRate", l.VibratoRate, 0, 1000);
    c.In("VibratoDepth", l.VibratoDepth, 0, 24);
    c.In("Duty", l.Duty, 0.01, 0.99);
    c.In("NoiseRate", l.NoiseRate, 0, r.Frequency);
    c.In("Attack", l.Attack, 0, max);
    c.In("Hold", l.Hold, 0, max);
    c.In("Decay", l.Decay, 0, max);
    c.In("Sustain", l.Sustain, 0, 1);
    c.In("Release", l.Release, 0, max);
    c.Above("Cutoff", l.Cutoff, 0, 100000);
    c.In("CutoffEnd", l.CutoffEnd, 0, 100000);
    c.In("Resonance", l.Resonance, 0.1, 30);
    c.In("Drive", l.Drive, 0, 100);
    c.In("Repeat", l.Repeat, 1, 64);
    c.In("Interval", l.Interval, 0, max);
    c.In("RepeatTranspose", l.RepeatTranspose, -48, 48);
  }
  if (!c.Ok()) return false;
  c.At("");
  // Each time may be in range while repeats and tail add up to too much, so the total is checked
  // last, before anything is allocated from it.
  double length = SoundSynth::Length(r);
  if (length > max) c.Fail("the sound would last " + Number(length) + " s; at most " + Number(max) + " s");
  return c.Ok();
}

std::atomic<uint64_t> renders{0};

size_t Samples(double seconds, int rate) {
  // Rounds to the nearest sample: 0.01f is slightly below 0.01, and at 44100 Hz truncation would
  // give 440 samples instead of 441.
  return static_cast<size_t>(std::llround(seconds * rate));
}

// One play of a layer, added into out[begin...].
void RenderPlay(const SoundLayer& l, int rate, uint32_t seed, uint32_t layer, int repeat, float* out,
                size_t count) {
  const double fs = rate;
  const size_t n = count;
  // Twelve semitones double the frequency, so a RepeatTranspose of 12 plays repeat 2 at four times
  // the pitch. Both ends of the sweep are moved alike, which keeps its ratio.
  const double transpose = std::exp2(l.RepeatTranspose * repeat / 12.0);
  const double f0 = l.Pitch * transpose;
  const double f1 = (l.PitchEnd > 0 ? l.PitchEnd : l.Pitch) * transpose;
  const double sweepSamples = std::max(1.0, (l.SweepTime > 0 ? l.SweepTime : l.Duration) * fs);
  // A constant factor per sample gives an even glide in semitones: 440 to 880 Hz over 4410 samples
  // multiplies by 2^(1/4410) each time. Without a sweep the factor is 1.
  const double sweepStep = std::pow(f1 / f0, 1.0 / sweepSamples);
  const double c0 = l.Cutoff;
  const double cutoffRatio = l.CutoffEnd > 0 ? l.CutoffEnd / c0 : 1.0;
  // Transposing and vibrato can push a valid pitch past half the sample rate. The cap also keeps
  // the phase step below 0.5, so the two windows of PolyBlep do not overlap.
  const double maxFrequency = 0.45 * fs;

  const size_t attackN = Samples(l.Attack, rate);
  const size_t holdEnd = attackN + Samples(l.Hold, rate);
  const size_t releaseN = std::min(n, Samples(l.Release, rate));
  const double attackStep = attackN > 0 ? 1.0 / static_cast<double>(attackN) : 0.0;
  const double releaseStep = releaseN > 0 ? 1.0 / static_cast<double>(releaseN) : 0.0;
  // After Decay seconds e^-5, about 0.7 %, of the distance to Sustain remains. A step of 0 lands
  // on Sustain at the first sample after the hold.
  const double decayStep = l.Decay > 0 ? std::exp(-5.0 / (l.Decay * fs)) : 0.0;
  const double sustain = l.Sustain;

  Noise noise(seed, layer, static_cast<uint32_t>(repeat));
  Filter filter;
  double frequency = f0, phase = 0, vibrato = 1, decay = 1;
  double noisePhase = 0, noiseFrom = noise.Next(), noiseTo = noise.Next();
  // Dividing by tanh(drive) keeps an input of 1 at 1, so more drive changes the shape without
  // lowering full scale.
  const double drive = l.Drive, driveNorm = l.Drive > 0 ? 1 / std::tanh(l.Drive) : 1;

  for (size_t i = 0; i < n; ++i) {
    if (i % kControlBlock == 0) {
      const double t = static_cast<double>(i) / fs;
      if (l.VibratoDepth > 0 && l.VibratoRate > 0)
        vibrato = std::exp2(l.VibratoDepth / 12.0 * std::sin(2 * kPi * l.VibratoRate * t));
      // The cutoff moves by equal ratios over the play: from 1000 to 4000 Hz it passes 2000 Hz
      // halfway.
      if (l.Filter != SoundFilter::NONE)
        filter.Tune(c0 * std::pow(cutoffRatio, static_cast<double>(i) / static_cast<double>(n)), l.Resonance,
                    fs);
    }
    double x;
    if (l.Wave == SoundWave::NOISE) {
      if (l.NoiseRate > 0) {
        noisePhase += l.NoiseRate / fs;
        while (noisePhase >= 1) {
          noisePhase -= 1;
          noiseFrom = noiseTo;
          noiseTo = noise.Next();
        }
        // At 44100 Hz a NoiseRate of 4410 draws a straight line between random points 10 samples
        // apart.
        x = noiseFrom + (noiseTo - noiseFrom) * noisePhase;
      } else {
        x = noise.Next();
      }
    } else {
      const double dt = std::min(frequency * vibrato, maxFrequency) / fs;
      switch (l.Wave) {
        case SoundWave::SQUARE: {
          // Moves the falling edge to phase 0, where PolyBlep expects a step: with Duty 0.25,
          // phase 0.2 becomes 0.95, just before the edge.
          double shifted = phase - l.Duty;
          if (shifted < 0) shifted += 1;
          x = (phase < l.Duty ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(shifted, dt);
          break;
        }
        case SoundWave::TRIANGLE:
          // Runs from 1 at phase 0 to -1 at 0.5 and back; it has no jumps, so it needs no step
          // correction.
          x = 4 * std::fabs(phase - 0.5) - 1;
          break;
        case SoundWave::SAW:
          x = 2 * phase - 1 - PolyBlep(phase, dt);
          break;
        default:
          x = std::sin(2 * kPi * phase);
          break;
      }
      phase += dt;
      if (phase >= 1) phase -= std::floor(phase);
      // Once the sweep is over the end pitch is assigned, which drops the rounding error gathered
      // by the repeated multiplication.
      if (static_cast<double>(i) < sweepSamples)
        frequency *= sweepStep;
      else
        frequency = f1;
    }
    if (l.Filter != SoundFilter::NONE) x = filter.Process(x, l.Filter);
    if (drive > 0) x = std::tanh(drive * x) * driveNorm;

    double env;
    if (i < attackN) {
      // Counting from i + 1 makes the first sample audible and the last attack sample exactly full
      // level, up to rounding.
      env = static_cast<double>(i + 1) * attackStep;
    } else if (i < holdEnd) {
      env = 1;
    } else {
      decay *= decayStep;
      env = sustain + (1 - sustain) * decay;
    }
    // Release scales whatever level the envelope has reached, even during attack or hold. Over 4
    // samples the factors are 1, 0.75, 0.5 and 0.25.
    if (i + releaseN >= n && releaseN > 0) env *= static_cast<double>(n - i) * releaseStep;
    // Plays may overlap, so samples are added; the sum may pass 1 until Finish scales and clips
    // it.
    out[i] += static_cast<float>(x * env * l.Volume);
  }
}

// The line is a ring as long as the delay: each slot is read before it is overwritten, so it
// yields what was stored one delay ago. The damped signal is both heard and fed back, so each pass
// loses more highs. The buffer is not extended here; echoes past its end are cut.
void ApplyEcho(const SoundEcho& e, int rate, std::vector<float>& out) {
  const size_t delay = Samples(e.Delay, rate);
  if (delay == 0 || e.Mix <= 0) return;
  std::vector<float> line(delay, 0.0f);
  size_t pos = 0;
  float damped = 0;
  for (float& s : out) {
    float delayed = line[pos];
    damped += (delayed - damped) * (1 - e.Damping);
    line[pos] = s + damped * e.Feedback;
    s += damped * e.Mix;
    pos = pos + 1 == delay ? 0 : pos + 1;
  }
}

void Finish(const SoundRecipe& r, std::vector<float>& out) {
  float gain = r.Volume;
  // A Peak above 0 replaces Volume: with a loudest sample of 0.5 and Peak 0.9 the gain is 1.8. A
  // silent mix keeps Volume, which avoids dividing by zero.
  if (r.Peak > 0) {
    float peak = 0;
    for (float s : out)
      peak = std::max(peak, std::fabs(s));
    if (peak > 0) gain = r.Peak / peak;
  }
  const size_t fade = std::min(out.size(), Samples(kEndFadeSeconds, r.Frequency));
  for (size_t i = 0; i < out.size(); ++i) {
    float s = out[i] * gain;
    size_t left = out.size() - i;
    // The last sample has left = 1 and becomes exactly 0, so the sound does not end in a click
    // even when an echo is still ringing.
    if (left <= fade) s *= static_cast<float>(left - 1) / static_cast<float>(fade);
    // Clamping alone would let NaN through, so samples that are not finite become silence first.
    out[i] = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
  }
}

}  // namespace

// Layers may be listed in any order, so the latest end counts, not that of the last layer.
double SoundSynth::Length(const SoundRecipe& recipe) {
  double end = 0;
  for (const SoundLayer& l : recipe.Layers)
    end = std::max(end, LayerEnd(l));
  return end + recipe.Echo.Tail;
}

bool SoundSynth::FrameCount(const SoundRecipe& recipe, size_t& frames, std::string& error) {
  if (!Validate(recipe, error)) return false;
  // A very short sound can round to 0 samples; it still gets one frame.
  frames = std::max<size_t>(1, Samples(Length(recipe), recipe.Frequency));
  return true;
}

uint64_t SoundSynth::RenderCount() {
  return renders.load();
}

// The output is cleared before validation, so a refused recipe leaves it empty; only recipes that
// pass are counted as renders.
bool SoundSynth::Render(const SoundRecipe& recipe, std::vector<float>& out, std::string& error) {
  out.clear();
  size_t frames = 0;
  if (!FrameCount(recipe, frames, error)) return false;
  ++renders;
  const int rate = recipe.Frequency;
  out.assign(frames, 0.0f);
  for (size_t li = 0; li < recipe.Layers.size(); ++li) {
    const SoundLayer& l = recipe.Layers[li];
    for (int r = 0; r < l.Repeat; ++r) {
      size_t begin = Samples(l.Start + static_cast<double>(r) * l.Interval, rate);
      // Start, duration and total length are rounded separately, so a play can reach past the
      // buffer's end; it is skipped or shortened rather than written outside.
      if (begin >= out.size()) continue;
      size_t count = std::min(Samples(l.Duration, rate), out.size() - begin);
      RenderPlay(l, rate, static_cast<uint32_t>(recipe.Seed), static_cast<uint32_t>(li), r,
                 out.data() + begin, count);
    }
  }
  // The echo must hear the whole mix, and Finish must come last so that its peak, fade and
  // clipping include the echo.
  ApplyEcho(recipe.Echo, rate, out);
  Finish(recipe, out);
  return true;
}

}  // namespace Engine
