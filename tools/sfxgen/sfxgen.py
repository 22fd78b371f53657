#!/usr/bin/env python3
"""Synthesises the game's sound effects and its looping background music.

Usage: python3 tools/sfxgen/sfxgen.py <output folder>

Writes 16-bit PCM mono WAV files at 22050 Hz plus a README.md listing them.
Only the standard library is used and every random source has a fixed seed,
so repeated runs produce byte-identical files.
"""

import array
import math
import os
import random
import sys
import wave

RATE = 22050
TWO_PI = 2.0 * math.pi
NYQUIST = RATE / 2.0


# ---------------------------------------------------------------- basics

def samples_for(seconds):
    return int(round(seconds * RATE))


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


NOTE_OFFSETS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """Frequency of a note name such as 'A4', 'C#5' or 'Bb3' (A4 = 440 Hz)."""
    semitone = NOTE_OFFSETS[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        semitone += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + semitone
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def transpose(freq, semitones):
    return freq * 2.0 ** (semitones / 12.0)


def mix_into(target, start, source, gain=1.0, wrap=False):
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


def normalise(buffer, peak_db):
    peak = max(abs(v) for v in buffer)
    if peak == 0.0:
        return buffer
    scale = db_to_gain(peak_db) / peak
    return [v * scale for v in buffer]


def fade_tail(buffer, seconds=0.04):
    """Gentle fade at the very end so a one-shot never stops on a click."""
    n = min(len(buffer), samples_for(seconds))
    size = len(buffer)
    for i in range(n):
        buffer[size - n + i] *= 0.5 + 0.5 * math.cos(math.pi * (i + 1) / n)
    return buffer


# ----------------------------------------------------------- envelopes

def adsr(n, attack, decay, sustain, release, gate):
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


def held_level(t, attack, decay, sustain):
    if t < attack:
        return t / attack
    if decay <= 0:
        return sustain
    return sustain + (1.0 - sustain) * math.exp(-(t - attack) / decay)


def percussive(n, attack, decay):
    """Fast rise then exponential fall with time constant `decay`."""
    attack = max(attack, 1.0 / RATE)
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        out[i] = t / attack if t < attack else math.exp(-(t - attack) / decay)
    return out


# --------------------------------------------------------- oscillators

def poly_blep(t, dt):
    """Band-limiting correction around a waveform step (removes most aliasing)."""
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def wave_value(shape, phase, dt, duty):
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

    def __init__(self, cutoff, q=0.707):
        self.k = 1.0 / q
        self.ic1 = 0.0
        self.ic2 = 0.0
        self.set_cutoff(cutoff)

    def set_cutoff(self, cutoff):
        g = math.tan(math.pi * min(cutoff, NYQUIST * 0.95) / RATE)
        self.a1 = 1.0 / (1.0 + g * (g + self.k))
        self.a2 = g * self.a1
        self.a3 = g * self.a2

    def step(self, x):
        """Returns (low, band, high) outputs for one input sample."""
        v3 = x - self.ic2
        v1 = self.a1 * self.ic1 + self.a2 * v3
        v2 = self.ic2 + self.a2 * self.ic1 + self.a3 * v3
        self.ic1 = 2.0 * v1 - self.ic1
        self.ic2 = 2.0 * v2 - self.ic2
        return v2, v1, x - self.k * v1 - v2


def synth(n, freq, shape="sine", env=None, duty=0.5, cutoff=None, q=0.707):
    """One oscillator voice of n samples. `freq` and `cutoff` are numbers or
    functions of time in seconds; `env` is a gain list of length n."""
    out = [0.0] * n
    phase = 0.0
    freq_fn = freq if callable(freq) else None
    cutoff_fn = cutoff if callable(cutoff) else None
    lowpass = None
    if cutoff is not None:
        lowpass = LowPass(cutoff_fn(0.0) if cutoff_fn else cutoff, q)
    dt = (freq if freq_fn is None else 0.0) / RATE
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


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def filtered(source, cutoff, mode="low", q=0.707):
    """Runs source through the state-variable filter; cutoff may be a
    function of time. mode is 'low', 'band' or 'high'."""
    cutoff_fn = cutoff if callable(cutoff) else None
    flt = LowPass(cutoff_fn(0.0) if cutoff_fn else cutoff, q)
    pick = {"low": 0, "band": 1, "high": 2}[mode]
    out = [0.0] * len(source)
    for i, x in enumerate(source):
        if cutoff_fn is not None and i % 16 == 0:
            flt.set_cutoff(cutoff_fn(i / RATE))
        out[i] = flt.step(x)[pick]
    return out


def times(a, b):
    return [x * y for x, y in zip(a, b)]


def bell(seconds, freq, decay=0.6, gain=1.0):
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


def pluck(seconds, freq, decay=0.35, brightness=1.0, gain=1.0):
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


def with_vibrato(freq, depth_semitones, rate_hz, onset=0.0):
    """Frequency function with vibrato fading in after `onset` seconds."""
    def at(t):
        fade = 0.0 if t < onset else min(1.0, (t - onset) / 0.15)
        return freq * 2.0 ** (depth_semitones * fade * math.sin(TWO_PI * rate_hz * t) / 12.0)
    return at


# -------------------------------------------------------- sound effects

def make_button():
    """Soft rounded 'tock' for every UI button."""
    n = samples_for(0.09)
    env = percussive(n, 0.001, 0.014)
    body = synth(n, lambda t: 620.0 + 520.0 * math.exp(-t / 0.010), "sine", env)
    overtone = synth(n, lambda t: 1850.0 + 900.0 * math.exp(-t / 0.008), "sine",
                     percussive(n, 0.0005, 0.005))
    rng = random.Random(101)
    tick = times(filtered(noise(n, rng), 3500.0, "band", 1.2), percussive(n, 0.0003, 0.0015))
    out = [b + 0.25 * o + 0.3 * k for b, o, k in zip(body, overtone, tick)]
    return fade_tail(normalise(out, -6.0))


def lead_note(seconds, freq, gate, gain=1.0, bright=3200.0, duty=0.5, vibrato=0.0):
    """Soft square lead with a filter that opens on the attack."""
    n = samples_for(seconds)
    env = adsr(n, 0.004, 0.12, 0.65, 0.08, gate)
    f = with_vibrato(freq, vibrato, 5.5, 0.12) if vibrato else freq
    cutoff = lambda t: bright * (0.45 + 0.55 * math.exp(-t / 0.15))
    square = synth(n, f, "pulse", env, duty=duty, cutoff=cutoff)
    sub = synth(n, f, "triangle", env)
    return [gain * (0.7 * s + 0.35 * b) for s, b in zip(square, sub)]


def make_level_start():
    """Quick rising arpeggio ending on a bright held note."""
    out = [0.0] * samples_for(1.15)
    steps = ["G4", "C5", "E5", "G5"]
    for i, name in enumerate(steps):
        mix_into(out, samples_for(i * 0.075), lead_note(0.2, note(name), 0.07, 0.8))
    top = samples_for(len(steps) * 0.075)
    mix_into(out, top, lead_note(0.85, note("C6"), 0.35, 1.0, vibrato=0.15))
    mix_into(out, top, bell(0.8, note("C7"), 0.35, 0.22))
    mix_into(out, top, bell(0.8, note("G6"), 0.30, 0.15))
    chord = [0.0] * samples_for(0.85)
    for name in ("C4", "E4", "G4"):
        n = len(chord)
        mix_into(chord, 0, synth(n, note(name), "triangle", adsr(n, 0.01, 0.3, 0.5, 0.3, 0.45)), 0.22)
    mix_into(out, top, chord)
    return fade_tail(normalise(out, -3.0))


def make_level_fail():
    """Sad descending 'wah wah wah waaah' with a drooping last note."""
    out = [0.0] * samples_for(2.1)
    steps = [("G4", 0.0, 0.34), ("F#4", 0.36, 0.34), ("F4", 0.72, 0.34), ("E4", 1.08, 0.75)]
    for index, (name, start, gate) in enumerate(steps):
        last = index == len(steps) - 1
        length = gate + 0.3
        n = samples_for(length)
        base = note(name)

        def freq(t, base=base, last=last):
            scoop = 1.0 - 0.03 * math.exp(-t / 0.04)       # slide into each note
            droop = 2.0 ** (-0.6 * max(0.0, t - 0.45) / 12.0) if last else 1.0
            wobble = 2.0 ** (0.25 * math.sin(TWO_PI * 4.5 * t) * min(1.0, t / 0.3) / 12.0) if last else 1.0
            return base * scoop * droop * wobble

        def cutoff(t, gate=gate):
            # The filter opens and closes like a muted horn.
            opening = 1.0 - math.exp(-t / 0.06)
            closing = math.exp(-max(0.0, t - 0.08) / (gate * 0.9))
            return 350.0 + 1500.0 * opening * closing

        env = adsr(n, 0.03, 0.2, 0.8, 0.22, gate)
        horn = synth(n, freq, "saw", env, cutoff=cutoff, q=1.1)
        body = synth(n, lambda t, f=freq: f(t) * 0.5, "sine", env)
        mix_into(out, samples_for(start), [0.8 * h + 0.35 * b for h, b in zip(horn, body)])
    return fade_tail(normalise(out, -3.0))


def make_level_complete():
    """Happy fanfare: arpeggio up, a pickup and a held top note over a chord, with sparkles."""
    out = [0.0] * samples_for(2.1)
    phrase = [("C5", 0.00, 0.08), ("E5", 0.10, 0.08), ("G5", 0.20, 0.08),
              ("C6", 0.30, 0.13), ("G5", 0.47, 0.08)]
    for name, start, gate in phrase:
        mix_into(out, samples_for(start), lead_note(gate + 0.15, note(name), gate, 0.85,
                                                    bright=3800.0, duty=0.4))
    held = samples_for(0.6)
    mix_into(out, held, lead_note(1.55, note("C6"), 1.0, 1.0, bright=3800.0, duty=0.4, vibrato=0.2))
    n = samples_for(1.45)
    for name in ("C4", "E4", "G4", "C5"):
        mix_into(out, held, synth(n, note(name), "triangle", adsr(n, 0.02, 0.5, 0.55, 0.4, 1.0)), 0.2)
    for start in (0.0, 0.6):
        m = samples_for(0.5)
        mix_into(out, samples_for(start),
                 synth(m, note("C3"), "triangle", adsr(m, 0.005, 0.15, 0.3, 0.2, 0.25)), 0.5)
    rng = random.Random(202)
    sparkle = ["C7", "D7", "E7", "G7", "A7", "C8"]
    for i in range(9):
        start = 0.65 + i * 0.1 + rng.uniform(-0.02, 0.02)
        name = sparkle[rng.randrange(len(sparkle))]
        mix_into(out, samples_for(start), bell(0.5, note(name), 0.25, 0.1 + 0.04 * rng.random()))
    return fade_tail(normalise(out, -3.0))


def make_level_reward():
    """Treasure shimmer: a fast bell run up the pentatonic scale into a ringing chord."""
    out = [0.0] * samples_for(1.9)
    run = ["C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7"]
    for i, name in enumerate(run):
        mix_into(out, samples_for(i * 0.055), bell(0.6, note(name), 0.3, 0.5))
    start = samples_for(len(run) * 0.055)
    for name, gain in (("C6", 0.55), ("E6", 0.45), ("G6", 0.45), ("C7", 0.35)):
        mix_into(out, start, bell(1.4, note(name), 0.7, gain))
    n = samples_for(1.5)
    pad = [0.0] * n
    for name in ("C5", "E5", "G5"):
        mix_into(pad, 0, synth(n, note(name), "triangle", adsr(n, 0.12, 0.6, 0.5, 0.5, 0.9)), 0.15)
    mix_into(out, samples_for(0.2), pad)
    return fade_tail(normalise(out, -3.0))


def make_footstep(seed, pitch):
    """Short soft thump of a sneaker on the track."""
    n = samples_for(0.12)
    rng = random.Random(seed)
    thump = synth(n, lambda t: pitch * (1.0 + 0.8 * math.exp(-t / 0.012)), "sine",
                  percussive(n, 0.002, 0.028))
    scuff = times(filtered(noise(n, rng), 900.0 + 200.0 * rng.random(), "low", 0.9),
                  percussive(n, 0.001, 0.018))
    out = [t + 0.55 * s for t, s in zip(thump, scuff)]
    return fade_tail(normalise(out, -10.0))


def ching(freq_low, freq_high, gain=1.0):
    """One coin: a quick square blip jumping up a fourth, plus a bell ring."""
    n = samples_for(0.45)
    jump_at = samples_for(0.055)
    blip_env = adsr(n, 0.001, 0.09, 0.0, 0.05, 0.4)
    blip = synth(n, lambda t: freq_low if t < 0.055 else freq_high, "pulse", blip_env,
                 duty=0.5, cutoff=6000.0)
    ring = [0.0] * n
    mix_into(ring, jump_at, bell(0.4, freq_high, 0.22, 0.8))
    return [gain * (0.45 * b + r) for b, r in zip(blip, ring)]


def make_coins():
    """A little cascade of coin chings flying into the counter."""
    out = [0.0] * samples_for(0.95)
    steps = [(0.00, 0, 0.8), (0.10, 2, 0.85), (0.20, 4, 0.9), (0.32, 7, 1.0)]
    for start, semis, gain in steps:
        mix_into(out, samples_for(start),
                 ching(transpose(note("B5"), semis), transpose(note("E6"), semis), gain))
    return fade_tail(normalise(out, -3.0))


def make_spelling_panel():
    """Panel slides in with an airy whoosh and a three-note magic chime."""
    out = [0.0] * samples_for(1.2)
    rng = random.Random(303)
    n = samples_for(0.4)
    sweep = filtered(noise(n, rng), lambda t: 400.0 * (2500.0 / 400.0) ** min(1.0, t / 0.35), "band", 2.5)
    env = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    mix_into(out, 0, times(sweep, env), 0.9)
    for i, name in enumerate(("C6", "E6", "G6")):
        mix_into(out, samples_for(0.22 + i * 0.06), bell(0.86, note(name), 0.25, 0.55))
    mix_into(out, samples_for(0.34), pluck(0.8, note("C7"), 0.2, 0.8, 0.25))
    return fade_tail(normalise(out, -3.0))


def make_hit():
    """Hurdle hit: a low body thud with a crunchy splinter on top."""
    n = samples_for(0.45)
    rng = random.Random(404)
    thud = synth(n, lambda t: 45.0 + 110.0 * math.exp(-t / 0.04), "sine", percussive(n, 0.001, 0.11))
    knock = synth(n, lambda t: 180.0 + 120.0 * math.exp(-t / 0.02), "triangle", percussive(n, 0.001, 0.035))
    # Sample-and-hold noise gives a grainy, woody crunch.
    grains = []
    held = 0.0
    for i in range(n):
        if i % 9 == 0:
            held = rng.uniform(-1.0, 1.0)
        grains.append(held)
    crunch = times(filtered(grains, 1400.0, "band", 0.8), percussive(n, 0.001, 0.06))
    smack = times(filtered(noise(n, rng), 2500.0, "low"), percussive(n, 0.0005, 0.012))
    out = [a + 0.45 * b + 0.7 * c + 0.5 * d for a, b, c, d in zip(thud, knock, crunch, smack)]
    return fade_tail(normalise(out, -3.0))


def make_pickup():
    """Sparkly two-note chime with a few glittering high grains."""
    out = [0.0] * samples_for(0.75)
    mix_into(out, 0, bell(0.7, note("E6"), 0.3, 0.8))
    mix_into(out, samples_for(0.06), bell(0.65, note("B6"), 0.3, 0.9))
    rng = random.Random(505)
    glitter = ["E7", "G#7", "B7", "C#8", "E8"]
    for i in range(6):
        start = 0.08 + i * 0.045 + rng.uniform(0.0, 0.02)
        mix_into(out, samples_for(start), bell(0.25, note(glitter[rng.randrange(len(glitter))]), 0.08,
                                              0.18 * (1.0 - i / 8.0)))
    return fade_tail(normalise(out, -3.0))


def make_jump():
    """Springy 'boing': a quick upward sweep that wobbles like a spring."""
    n = samples_for(0.55)

    def freq(t):
        rise = 160.0 + 360.0 * (1.0 - math.exp(-t / 0.05))
        wobble = 1.0 + 0.12 * math.exp(-t / 0.18) * math.sin(TWO_PI * 13.0 * t)
        return rise * wobble

    env = adsr(n, 0.004, 0.16, 0.0, 0.1, 0.5)
    tone = synth(n, freq, "triangle", env)
    edge = synth(n, lambda t: freq(t) * 2.0, "sine", percussive(n, 0.003, 0.08))
    out = [a + 0.3 * b for a, b in zip(tone, edge)]
    return fade_tail(normalise(out, -3.0))


def make_letter():
    """Bright plucked note with an octave chime for each letter collected."""
    out = [0.0] * samples_for(0.6)
    mix_into(out, 0, pluck(0.6, note("A5"), 0.2, 1.0, 1.0))
    mix_into(out, 0, bell(0.4, note("A6"), 0.15, 0.3))
    rng = random.Random(606)
    n = samples_for(0.01)
    mix_into(out, 0, times(filtered(noise(n, rng), 5000.0, "high"), percussive(n, 0.0002, 0.002)), 0.3)
    return fade_tail(normalise(out, -3.0))


def make_whoosh():
    """Airy swoosh for panels or camera moves."""
    n = samples_for(0.5)
    rng = random.Random(707)

    def cutoff(t):
        x = t / 0.5
        return 300.0 + 2600.0 * math.sin(math.pi * min(1.0, x * 1.2)) ** 1.5

    sweep = filtered(noise(n, rng), cutoff, "band", 1.8)
    env = [math.sin(math.pi * i / n) ** 2 * (1.0 - 0.4 * i / n) for i in range(n)]
    return fade_tail(normalise(times(sweep, env), -4.0))


# ---------------------------------------------------------------- music

BPM = 128
BARS = 16
BEAT = 60.0 / BPM

# One chord per bar, or two when the entry is a pair.
PROGRESSION = ["C", "G", "Am", "F", "C", "G", ("F", "G"), "C",
               "F", "G", "Em", "Am", "F", "G", "C", "G"]

BASS_ROOT = {"C": "C3", "G": "G2", "Am": "A2", "F": "F2", "Em": "E2"}
STAB_VOICING = {"C": ("C4", "E4", "G4"), "G": ("B3", "D4", "G4"), "Am": ("A3", "C4", "E4"),
                "F": ("A3", "C4", "F4"), "Em": ("B3", "E4", "G4")}

# Melody as note:beats, 'r' is a rest; every line is one bar of four beats.
MELODY = """
G4:.5 C5:.5 E5:1 D5:.5 C5:.5 E5:1
D5:1.5 B4:.5 G4:1 B4:1
C5:.5 E5:.5 A5:1 G5:.5 E5:.5 C5:1
F5:1.5 E5:.5 C5:2
G4:.5 C5:.5 E5:1 G5:.5 E5:.5 C6:1
B5:1.5 A5:.5 G5:1 D5:1
A5:.5 G5:.5 F5:1 G5:.5 F5:.5 D5:1
C5:1 E5:.5 G5:.5 C6:2
A5:1 C6:1 A5:.5 G5:.5 F5:1
G5:1 B5:1 D6:1.5 B5:.5
B5:1.5 G5:.5 E5:1 G5:1
A5:.5 B5:.5 C6:1 B5:.5 A5:.5 E5:1
F5:.5 A5:.5 C6:1 A5:1 F5:1
G5:.5 B5:.5 D6:1 C6:.5 B5:.5 G5:1
C6:1.5 G5:.5 E5:1 C5:1
D6:1 B5:.5 G5:.5 F5:.5 D5:.5 B4:1
"""


def parse_melody(text):
    events = []
    beat = 0.0
    for bar, line in enumerate(text.strip().splitlines()):
        bar_start = beat
        for token in line.split():
            name, length = token.split(":")
            length = float(length)
            if name != "r":
                events.append((beat, length, name))
            beat += length
        if abs(beat - bar_start - 4.0) > 1e-9:
            raise ValueError("melody bar %d has %.2f beats, expected 4" % (bar + 1, beat - bar_start))
    return events


def beat_sample(beat):
    return int(round(beat * BEAT * RATE))


def chord_spans():
    """(start beat, length in beats, chord) for the whole loop."""
    spans = []
    for bar, entry in enumerate(PROGRESSION):
        chords = entry if isinstance(entry, tuple) else (entry,)
        length = 4.0 / len(chords)
        for i, chord in enumerate(chords):
            spans.append((bar * 4.0 + i * length, length, chord))
    return spans


def kick_drum():
    n = samples_for(0.3)
    body = synth(n, lambda t: 50.0 + 110.0 * math.exp(-t / 0.03), "sine", percussive(n, 0.001, 0.12))
    click = synth(n, 1500.0, "sine", percussive(n, 0.0005, 0.003))
    return [b + 0.15 * c for b, c in zip(body, click)]


def snare_drum(rng):
    n = samples_for(0.25)
    rattle = times(filtered(noise(n, rng), 2200.0, "band", 0.6), percussive(n, 0.001, 0.07))
    tone = synth(n, lambda t: 180.0 + 60.0 * math.exp(-t / 0.02), "triangle", percussive(n, 0.001, 0.045))
    return [r * 1.4 + 0.5 * t for r, t in zip(rattle, tone)]


def hi_hat(rng, decay):
    n = samples_for(decay * 5.0)
    return times(filtered(noise(n, rng), 7000.0, "high", 0.8), percussive(n, 0.0005, decay))


def make_music():
    """Cheerful 16-bar loop: bouncy bass, off-beat chord stabs, square lead
    with a dotted-eighth echo, a bell arpeggio in the second half and light drums.
    Every tail wraps round to the start, so the loop has no seam and no fade."""
    total = beat_sample(BARS * 4)
    rng = random.Random(808)
    bass = [0.0] * total
    stabs = [0.0] * total
    lead = [0.0] * total
    arp = [0.0] * total
    drums = [0.0] * total

    for start, length, chord in chord_spans():
        root = note(BASS_ROOT[chord])
        eighths = int(length * 2)
        for i in range(eighths):
            freq = root * (2.0 if i % 2 else 1.0)
            n = samples_for(BEAT * 0.5)
            env = adsr(n, 0.003, 0.09, 0.45, 0.04, BEAT * 0.42)
            tone = synth(n, freq, "pulse", env, duty=0.5, cutoff=900.0)
            body = synth(n, freq, "triangle", env)
            mix_into(bass, beat_sample(start + i * 0.5), [0.5 * a + 0.7 * b for a, b in zip(tone, body)],
                     wrap=True)
        for i in range(int(length)):
            for name in STAB_VOICING[chord]:
                n = samples_for(0.22)
                env = adsr(n, 0.003, 0.08, 0.0, 0.05, 0.2)
                mix_into(stabs, beat_sample(start + i + 0.5),
                         synth(n, note(name), "pulse", env, duty=0.25, cutoff=2200.0), wrap=True)
        if start >= 32.0:
            tones = [transpose(note(name), 12) for name in STAB_VOICING[chord]]
            pattern = [0, 1, 2, 1]
            for i in range(int(length * 4)):
                freq = tones[pattern[i % 4]] * (2.0 if i % 8 >= 4 else 1.0)
                mix_into(arp, beat_sample(start + i * 0.25), pluck(0.3, freq, 0.12, 0.6), wrap=True)

    for start, length, name in parse_melody(MELODY):
        gate = length * BEAT * 0.88
        voice = lead_note(gate + 0.12, note(name), gate, 1.0, bright=3000.0,
                          vibrato=0.12 if length >= 1.0 else 0.0)
        mix_into(lead, beat_sample(start), voice, wrap=True)
    lead = circular_echo(lead, beat_sample(0.75), 0.3, 0.6)

    kick = kick_drum()
    snare = snare_drum(rng)
    hats = [hi_hat(rng, 0.02) for _ in range(4)]
    open_hat = hi_hat(rng, 0.06)
    for bar in range(BARS):
        base = bar * 4.0
        for beat in (0.0, 2.0, 2.5):
            mix_into(drums, beat_sample(base + beat), kick, 0.7, wrap=True)
        for beat in (1.0, 3.0):
            mix_into(drums, beat_sample(base + beat), snare, 0.55, wrap=True)
        for i in range(8):
            sound = open_hat if (i == 7 and bar % 4 == 3) else hats[(bar + i) % 4]
            mix_into(drums, beat_sample(base + i * 0.5), sound, 0.16 if i % 2 else 0.09, wrap=True)
        if bar == BARS - 1:
            for i, beat in enumerate((3.25, 3.5, 3.75)):
                mix_into(drums, beat_sample(base + beat), snare, 0.25 + 0.1 * i, wrap=True)

    out = [0.34 * b + 0.11 * s + 0.36 * m + 0.09 * a + 0.5 * d
           for b, s, m, a, d in zip(bass, stabs, lead, arp, drums)]
    return normalise(out, -3.0)


def circular_echo(buffer, delay, feedback, wet):
    """Feedback echo on a loop. Negative indices wrap to the end of the loop,
    and a second pass lets the repeats from its end carry over to its start."""
    size = len(buffer)
    echoes = [0.0] * size
    for _ in range(2):
        for i in range(size):
            echoes[i] = feedback * (buffer[i - delay] + echoes[i - delay])
    return [dry + wet * e for dry, e in zip(buffer, echoes)]


# ---------------------------------------------------------------- output

SOUNDS = [
    ("button", make_button, "soft click for every UI button and the spelling panel's letter buttons"),
    ("level_start", make_level_start, "rising jingle when a level starts"),
    ("level_fail", make_level_fail, "sad descending phrase when a level is lost or a word is rejected"),
    ("level_complete", make_level_complete, "happy fanfare when the level-completion trigger is reached"),
    ("level_reward", make_level_reward, "treasure shimmer for the level reward"),
    ("footstep_1", lambda: make_footstep(111, 88.0), "soft footstep thump of the running character"),
    ("footstep_2", lambda: make_footstep(112, 100.0), "second footstep variant, slightly higher"),
    ("coins", make_coins, "cascade of coin chings as reward coins fly into the counter"),
    ("spelling_panel", make_spelling_panel, "whoosh and chime when the spelling panel opens"),
    ("hit", make_hit, "thud and crunch when the character hits a hurdle"),
    ("pickup", make_pickup, "sparkly chime for a coin or gem picked up on the track"),
    ("jump", make_jump, "springy boing when the character bounces on a jump pad"),
    ("letter", make_letter, "bright pluck when a letter is picked up"),
    ("whoosh", make_whoosh, "spare airy swoosh for panel or camera moves"),
    ("music_loop", make_music, "background music, %d bars at %d BPM, loops seamlessly" % (BARS, BPM)),
]

MANAGER_FIELD = {
    "button": "ButtonSound", "level_start": "StartSound", "level_fail": "LevelFailSound",
    "level_complete": "LevelCompleteSound", "level_reward": "LevelsRewardSound",
    "footstep_1": "FootStepSound", "coins": "CoinsSound", "spelling_panel": "SpellingPanelSound",
    "hit": "HitSound", "pickup": "PickupSound", "jump": "JumpSound", "letter": "LetterPickSource",
    "music_loop": "BGSound",
}


def write_wav(path, buffer):
    pcm = array.array("h", (max(-32767, min(32767, int(round(v * 32767.0)))) for v in buffer))
    if sys.byteorder != "little":
        pcm.byteswap()
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm.tobytes())


def write_readme(folder, rows):
    lines = [
        "# Sounds",
        "",
        "Generated by `python3 tools/sfxgen/sfxgen.py Assets/Sounds`; do not edit by hand, change the",
        "generator and run it again. All files are 16-bit PCM mono WAV at %d Hz. Scenes refer to a" % RATE,
        "clip by its path without extension, e.g. `Sounds/jump`.",
        "",
        "| File | Length | Sound manager source | What it is |",
        "|---|---|---|---|",
    ]
    for name, seconds, description in rows:
        field = MANAGER_FIELD.get(name, "-")
        lines.append("| %s.wav | %.2f s | %s | %s |" % (name, seconds, field, description))
    lines.append("")
    with open(os.path.join(folder, "README.md"), "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: %s <output folder>\n" % argv[0])
        return 2
    folder = argv[1]
    os.makedirs(folder, exist_ok=True)
    rows = []
    for name, make, description in SOUNDS:
        buffer = make()
        path = os.path.join(folder, name + ".wav")
        write_wav(path, buffer)
        seconds = len(buffer) / RATE
        rows.append((name, seconds, description))
        print("%-20s %6.2f s %8d bytes" % (name + ".wav", seconds, os.path.getsize(path)))
    write_readme(folder, rows)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
