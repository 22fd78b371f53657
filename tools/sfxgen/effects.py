"""The game's sound effects, one `make_*` function each. Every random source has its own seed."""
import math
import random

from tools.sfxgen.dsp import (TWO_PI, Buffer, TimeFunction, adsr, bell, fade_tail, filtered, lead_note, mix_into,
                              noise, normalise, note, percussive, pitch_ratio, pluck, samples_for, synth, times,
                              transpose)


def make_button() -> Buffer:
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


def make_level_start() -> Buffer:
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


def make_level_fail() -> Buffer:
    """Sad descending 'wah wah wah waaah' with a drooping last note."""
    out = [0.0] * samples_for(2.1)
    steps = [("G4", 0.0, 0.34), ("F#4", 0.36, 0.34), ("F4", 0.72, 0.34), ("E4", 1.08, 0.75)]
    for index, (name, start, gate) in enumerate(steps):
        last = index == len(steps) - 1
        length = gate + 0.3
        n = samples_for(length)
        base = note(name)

        def freq(t: float, base: float = base, last: bool = last) -> float:
            scoop = 1.0 - 0.03 * math.exp(-t / 0.04)       # slide into each note
            droop = pitch_ratio(-0.6 * max(0.0, t - 0.45)) if last else 1.0
            wobble = pitch_ratio(0.25 * math.sin(TWO_PI * 4.5 * t) * min(1.0, t / 0.3)) if last else 1.0
            return base * scoop * droop * wobble

        def cutoff(t: float, gate: float = gate) -> float:
            # The filter opens and closes like a muted horn.
            opening = 1.0 - math.exp(-t / 0.06)
            closing = math.exp(-max(0.0, t - 0.08) / (gate * 0.9))
            return 350.0 + 1500.0 * opening * closing

        def octave_down(t: float, pitch: TimeFunction = freq) -> float:
            return pitch(t) * 0.5

        env = adsr(n, 0.03, 0.2, 0.8, 0.22, gate)
        horn = synth(n, freq, "saw", env, cutoff=cutoff, q=1.1)
        body = synth(n, octave_down, "sine", env)
        mix_into(out, samples_for(start), [0.8 * h + 0.35 * b for h, b in zip(horn, body)])
    return fade_tail(normalise(out, -3.0))


def make_level_complete() -> Buffer:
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


def make_level_reward() -> Buffer:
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


def make_footstep(seed: int, pitch: float) -> Buffer:
    """Short soft thump of a sneaker on the track."""
    n = samples_for(0.12)
    rng = random.Random(seed)
    thump = synth(n, lambda t: pitch * (1.0 + 0.8 * math.exp(-t / 0.012)), "sine",
                  percussive(n, 0.002, 0.028))
    scuff = times(filtered(noise(n, rng), 900.0 + 200.0 * rng.random(), "low", 0.9),
                  percussive(n, 0.001, 0.018))
    out = [t + 0.55 * s for t, s in zip(thump, scuff)]
    return fade_tail(normalise(out, -10.0))


def ching(freq_low: float, freq_high: float, gain: float = 1.0) -> Buffer:
    """One coin: a quick square blip jumping up a fourth, plus a bell ring."""
    n = samples_for(0.45)
    jump_at = samples_for(0.055)
    blip_env = adsr(n, 0.001, 0.09, 0.0, 0.05, 0.4)
    blip = synth(n, lambda t: freq_low if t < 0.055 else freq_high, "pulse", blip_env,
                 duty=0.5, cutoff=6000.0)
    ring = [0.0] * n
    mix_into(ring, jump_at, bell(0.4, freq_high, 0.22, 0.8))
    return [gain * (0.45 * b + r) for b, r in zip(blip, ring)]


def make_coins() -> Buffer:
    """A little cascade of coin chings flying into the counter."""
    out = [0.0] * samples_for(0.95)
    steps = [(0.00, 0, 0.8), (0.10, 2, 0.85), (0.20, 4, 0.9), (0.32, 7, 1.0)]
    for start, semis, gain in steps:
        mix_into(out, samples_for(start),
                 ching(transpose(note("B5"), semis), transpose(note("E6"), semis), gain))
    return fade_tail(normalise(out, -3.0))


def make_spelling_panel() -> Buffer:
    """Panel slides in with an airy whoosh and a three-note magic chime."""
    out = [0.0] * samples_for(1.2)
    rng = random.Random(303)
    n = samples_for(0.4)
    sweep = filtered(noise(n, rng), lambda t: 400.0 * float((2500.0 / 400.0) ** min(1.0, t / 0.35)), "band", 2.5)
    env = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    mix_into(out, 0, times(sweep, env), 0.9)
    for i, name in enumerate(("C6", "E6", "G6")):
        mix_into(out, samples_for(0.22 + i * 0.06), bell(0.86, note(name), 0.25, 0.55))
    mix_into(out, samples_for(0.34), pluck(0.8, note("C7"), 0.2, 0.8, 0.25))
    return fade_tail(normalise(out, -3.0))


def make_hit() -> Buffer:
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


def make_pickup() -> Buffer:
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


def make_jump() -> Buffer:
    """Springy 'boing': a quick upward sweep that wobbles like a spring."""
    n = samples_for(0.55)

    def freq(t: float) -> float:
        rise = 160.0 + 360.0 * (1.0 - math.exp(-t / 0.05))
        wobble = 1.0 + 0.12 * math.exp(-t / 0.18) * math.sin(TWO_PI * 13.0 * t)
        return rise * wobble

    env = adsr(n, 0.004, 0.16, 0.0, 0.1, 0.5)
    tone = synth(n, freq, "triangle", env)
    edge = synth(n, lambda t: freq(t) * 2.0, "sine", percussive(n, 0.003, 0.08))
    out = [a + 0.3 * b for a, b in zip(tone, edge)]
    return fade_tail(normalise(out, -3.0))


def make_letter() -> Buffer:
    """Bright plucked note with an octave chime for each letter collected."""
    out = [0.0] * samples_for(0.6)
    mix_into(out, 0, pluck(0.6, note("A5"), 0.2, 1.0, 1.0))
    mix_into(out, 0, bell(0.4, note("A6"), 0.15, 0.3))
    rng = random.Random(606)
    n = samples_for(0.01)
    mix_into(out, 0, times(filtered(noise(n, rng), 5000.0, "high"), percussive(n, 0.0002, 0.002)), 0.3)
    return fade_tail(normalise(out, -3.0))


def make_whoosh() -> Buffer:
    """Airy swoosh for panels or camera moves."""
    n = samples_for(0.5)
    rng = random.Random(707)

    def cutoff(t: float) -> float:
        x = t / 0.5
        return 300.0 + 2600.0 * float(math.sin(math.pi * min(1.0, x * 1.2)) ** 1.5)

    sweep = filtered(noise(n, rng), cutoff, "band", 1.8)
    env = [math.sin(math.pi * i / n) ** 2 * (1.0 - 0.4 * i / n) for i in range(n)]
    return fade_tail(normalise(times(sweep, env), -4.0))
