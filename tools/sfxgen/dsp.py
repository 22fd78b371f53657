"""The synthesiser's building blocks: notes, envelopes, oscillators, a filter and a few instruments.

A sound is a list of float samples in -1..1 at RATE samples a second. Every function here is
pure apart from the random sources it is handed, so a fixed seed gives the same samples.
"""
import math
import random
from typing import Callable, Optional, Union

RATE = 22050
TWO_PI = 2.0 * math.pi
NYQUIST = RATE / 2.0

Buffer = list[float]
TimeFunction = Callable[[float], float]
Signal = Union[float, TimeFunction]   # a constant or a function of time in seconds


# ---------------------------------------------------------------- basics

def samples_for(seconds: float) -> int:
    return int(round(seconds * RATE))


def db_to_gain(db: float) -> float:
    return float(10.0 ** (db / 20.0))


def pitch_ratio(semitones: float) -> float:
    """The frequency ratio of an interval of that many (possibly fractional) semitones."""
    return float(2.0 ** (semitones / 12.0))


NOTE_OFFSETS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name: str) -> float:
    """Frequency of a note name such as 'A4', 'C#5' or 'Bb3' (A4 = 440 Hz)."""
    semitone = NOTE_OFFSETS[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        semitone += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + semitone
    return 440.0 * pitch_ratio(midi - 69)


def transpose(freq: float, semitones: float) -> float:
    return freq * pitch_ratio(semitones)


def mix_into(target: Buffer, start: int, source: Buffer, gain: float = 1.0, wrap: bool = False) -> None:
    """Adds source into target at sample offset start; with wrap the tail
    continues at the beginning, which keeps a loop seamless."""
    size = len(target)
    for i, value in enumerate(source):
        j = start + i
        if j >= size:
            if not wrap:
                break
            j %= size
        target[j] += value * gain


def normalise(buffer: Buffer, peak_db: float) -> Buffer:
    peak = max(abs(v) for v in buffer)
    if peak == 0.0:
        return buffer
    scale = db_to_gain(peak_db) / peak
    return [v * scale for v in buffer]


def fade_tail(buffer: Buffer, seconds: float = 0.04) -> Buffer:
    """Gentle fade at the very end so a one-shot never stops on a click."""
    n = min(len(buffer), samples_for(seconds))
    size = len(buffer)
    for i in range(n):
        buffer[size - n + i] *= 0.5 + 0.5 * math.cos(math.pi * (i + 1) / n)
    return buffer


def times(a: Buffer, b: Buffer) -> Buffer:
    return [x * y for x, y in zip(a, b)]


# ----------------------------------------------------------- envelopes

def adsr(n: int, attack: float, decay: float, sustain: float, release: float, gate: float) -> Buffer:
    """Gain per sample: linear attack, exponential decay towards sustain
    while held for `gate` seconds, then a smooth release to silence."""
    attack = max(attack, 1.0 / RATE)
    held_at_gate = held_level(gate, attack, decay, sustain)
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        if t < gate:
            out[i] = held_level(t, attack, decay, sustain)
        else:
            left = 1.0 - (t - gate) / release if release > 0 else 0.0
            out[i] = held_at_gate * left * left if left > 0 else 0.0
    return out


def held_level(t: float, attack: float, decay: float, sustain: float) -> float:
    if t < attack:
        return t / attack
    if decay <= 0:
        return sustain
    return sustain + (1.0 - sustain) * math.exp(-(t - attack) / decay)


def percussive(n: int, attack: float, decay: float) -> Buffer:
    """Fast rise then exponential fall with time constant `decay`."""
    attack = max(attack, 1.0 / RATE)
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        out[i] = t / attack if t < attack else math.exp(-(t - attack) / decay)
    return out


# --------------------------------------------------------- oscillators

def poly_blep(t: float, dt: float) -> float:
    """Band-limiting correction around a waveform step (removes most aliasing)."""
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def wave_value(shape: str, phase: float, dt: float, duty: float) -> float:
    if shape == "sine":
        return math.sin(TWO_PI * phase)
    if shape == "triangle":
        return 4.0 * abs(phase - 0.5) - 1.0
    if shape == "saw":
        return 2.0 * phase - 1.0 - poly_blep(phase, dt)
    if shape == "pulse":
        value = 1.0 if phase < duty else -1.0
        value += poly_blep(phase, dt)
        value -= poly_blep((phase - duty) % 1.0, dt)
        return value - (2.0 * duty - 1.0)  # centre narrow pulses on zero
    raise ValueError("unknown waveform '%s'" % shape)


class LowPass:
    """Two-pole state-variable low-pass (trapezoidal form, stable at any cutoff)."""

    def __init__(self, cutoff: float, q: float = 0.707) -> None:
        self.k = 1.0 / q
        self.ic1 = 0.0
        self.ic2 = 0.0
        self.set_cutoff(cutoff)

    def set_cutoff(self, cutoff: float) -> None:
        g = math.tan(math.pi * min(cutoff, NYQUIST * 0.95) / RATE)
        self.a1 = 1.0 / (1.0 + g * (g + self.k))
        self.a2 = g * self.a1
        self.a3 = g * self.a2

    def step(self, x: float) -> tuple[float, float, float]:
        """Returns (low, band, high) outputs for one input sample."""
        v3 = x - self.ic2
        v1 = self.a1 * self.ic1 + self.a2 * v3
        v2 = self.ic2 + self.a2 * self.ic1 + self.a3 * v3
        self.ic1 = 2.0 * v1 - self.ic1
        self.ic2 = 2.0 * v2 - self.ic2
        return v2, v1, x - self.k * v1 - v2


def _start_value(signal: Signal) -> float:
    return signal(0.0) if callable(signal) else signal


def synth(n: int, freq: Signal, shape: str = "sine", env: Optional[Buffer] = None, duty: float = 0.5,
          cutoff: Optional[Signal] = None, q: float = 0.707) -> Buffer:
    """One oscillator voice of n samples. `freq` and `cutoff` are numbers or
    functions of time in seconds; `env` is a gain list of length n."""
    out = [0.0] * n
    phase = 0.0
    freq_fn = freq if callable(freq) else None
    cutoff_fn = cutoff if callable(cutoff) else None
    lowpass = LowPass(_start_value(cutoff), q) if cutoff is not None else None
    dt = 0.0 if callable(freq) else freq / RATE
    for i in range(n):
        t = i / RATE
        if freq_fn is not None:
            dt = freq_fn(t) / RATE
        value = wave_value(shape, phase, dt, duty)
        phase += dt
        if phase >= 1.0:
            phase -= 1.0
        if lowpass is not None:
            if cutoff_fn is not None and i % 16 == 0:
                lowpass.set_cutoff(cutoff_fn(t))
            value = lowpass.step(value)[0]
        out[i] = value * (env[i] if env is not None else 1.0)
    return out


def noise(n: int, rng: random.Random) -> Buffer:
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def filtered(source: Buffer, cutoff: Signal, mode: str = "low", q: float = 0.707) -> Buffer:
    """Runs source through the state-variable filter; cutoff may be a
    function of time. mode is 'low', 'band' or 'high'."""
    cutoff_fn = cutoff if callable(cutoff) else None
    flt = LowPass(_start_value(cutoff), q)
    pick = {"low": 0, "band": 1, "high": 2}[mode]
    out = [0.0] * len(source)
    for i, x in enumerate(source):
        if cutoff_fn is not None and i % 16 == 0:
            flt.set_cutoff(cutoff_fn(i / RATE))
        out[i] = flt.step(x)[pick]
    return out


def with_vibrato(freq: float, depth_semitones: float, rate_hz: float, onset: float = 0.0) -> TimeFunction:
    """Frequency function with vibrato fading in after `onset` seconds."""
    def at(t: float) -> float:
        fade = 0.0 if t < onset else min(1.0, (t - onset) / 0.15)
        return freq * pitch_ratio(depth_semitones * fade * math.sin(TWO_PI * rate_hz * t))
    return at


# --------------------------------------------------------- instruments

def bell(seconds: float, freq: float, decay: float = 0.6, gain: float = 1.0) -> Buffer:
    """Glockenspiel-like tone: slightly inharmonic partials, higher ones fade
    faster, which gives the sparkle on top of a clean fundamental."""
    partials = ((1.0, 1.0, 1.0), (2.76, 0.45, 0.45), (5.40, 0.22, 0.25), (8.93, 0.10, 0.14))
    n = samples_for(seconds)
    out = [0.0] * n
    attack = samples_for(0.002)
    for ratio, amp, decay_scale in partials:
        f = freq * ratio
        if f >= NYQUIST * 0.9:
            continue
        w = TWO_PI * f / RATE
        tau = decay * decay_scale * RATE
        for i in range(n):
            out[i] += amp * math.exp(-i / tau) * math.sin(w * i)
    for i in range(min(attack, n)):
        out[i] *= i / attack
    return [v * gain for v in out]


def pluck(seconds: float, freq: float, decay: float = 0.35, brightness: float = 1.0, gain: float = 1.0) -> Buffer:
    """Plucked-string tone built from harmonics whose upper partials die first."""
    n = samples_for(seconds)
    out = [0.0] * n
    attack = samples_for(0.0015)
    k = 1
    while freq * k < NYQUIST * 0.85 and k <= 16:
        amp = 1.0 / (k ** (1.6 - 0.6 * brightness))
        tau = decay / (1.0 + 0.55 * (k - 1)) * RATE
        w = TWO_PI * freq * k / RATE
        for i in range(n):
            out[i] += amp * math.exp(-i / tau) * math.sin(w * i)
        k += 1
    for i in range(min(attack, n)):
        out[i] *= i / attack
    return [v * gain for v in out]


def lead_note(seconds: float, freq: float, gate: float, gain: float = 1.0, bright: float = 3200.0,
              duty: float = 0.5, vibrato: float = 0.0) -> Buffer:
    """Soft square lead with a filter that opens on the attack."""
    n = samples_for(seconds)
    env = adsr(n, 0.004, 0.12, 0.65, 0.08, gate)
    f: Signal = with_vibrato(freq, vibrato, 5.5, 0.12) if vibrato else freq

    def cutoff(t: float) -> float:
        return bright * (0.45 + 0.55 * math.exp(-t / 0.15))

    square = synth(n, f, "pulse", env, duty=duty, cutoff=cutoff)
    sub = synth(n, f, "triangle", env)
    return [gain * (0.7 * s + 0.35 * b) for s, b in zip(square, sub)]
