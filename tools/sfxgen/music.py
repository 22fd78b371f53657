"""The looping background music: a chord progression, a bass line, chord stabs, a lead tune with an
echo, a bell arpeggio and drums. Every tail wraps round to the start, so the loop has no seam."""
import math
import random
from functools import lru_cache
from typing import Union

from tools.sfxgen.dsp import (RATE, Buffer, adsr, filtered, lead_note, mix_into, noise, normalise, note,
                              percussive, pluck, samples_for, synth, times, transpose)

BPM = 128
BARS = 16
BEAT = 60.0 / BPM

# One chord per bar, or two when the entry is a pair.
PROGRESSION: list[Union[str, tuple[str, str]]] = [
    "C", "G", "Am", "F", "C", "G", ("F", "G"), "C",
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

Span = tuple[float, float, str]   # (start beat, length in beats, chord or note name)


def parse_melody(text: str) -> list[Span]:
    """(start beat, length in beats, note name) of every note; a bar that is not four beats long
    is refused with its number."""
    events = []
    beat = 0.0
    for bar, line in enumerate(text.strip().splitlines()):
        bar_start = beat
        for token in line.split():
            name, length_text = token.split(":")
            length = float(length_text)
            if name != "r":
                events.append((beat, length, name))
            beat += length
        if abs(beat - bar_start - 4.0) > 1e-9:
            raise ValueError("melody bar %d has %.2f beats, expected 4" % (bar + 1, beat - bar_start))
    return events


def beat_sample(beat: float) -> int:
    return int(round(beat * BEAT * RATE))


def chord_spans() -> list[Span]:
    """(start beat, length in beats, chord) for the whole loop."""
    spans = []
    for bar, entry in enumerate(PROGRESSION):
        chords = entry if isinstance(entry, tuple) else (entry,)
        length = 4.0 / len(chords)
        for i, chord in enumerate(chords):
            spans.append((bar * 4.0 + i * length, length, chord))
    return spans


def kick_drum() -> Buffer:
    n = samples_for(0.3)
    body = synth(n, lambda t: 50.0 + 110.0 * math.exp(-t / 0.03), "sine", percussive(n, 0.001, 0.12))
    click = synth(n, 1500.0, "sine", percussive(n, 0.0005, 0.003))
    return [b + 0.15 * c for b, c in zip(body, click)]


def snare_drum(rng: random.Random) -> Buffer:
    n = samples_for(0.25)
    rattle = times(filtered(noise(n, rng), 2200.0, "band", 0.6), percussive(n, 0.001, 0.07))
    tone = synth(n, lambda t: 180.0 + 60.0 * math.exp(-t / 0.02), "triangle", percussive(n, 0.001, 0.045))
    return [r * 1.4 + 0.5 * t for r, t in zip(rattle, tone)]


def hi_hat(rng: random.Random, decay: float) -> Buffer:
    n = samples_for(decay * 5.0)
    return times(filtered(noise(n, rng), 7000.0, "high", 0.8), percussive(n, 0.0005, decay))


# The loop plays the same few notes of each part over and over; each is synthesised once.

@lru_cache(maxsize=None)
def bass_note(freq: float) -> Buffer:
    n = samples_for(BEAT * 0.5)
    env = adsr(n, 0.003, 0.09, 0.45, 0.04, BEAT * 0.42)
    tone = synth(n, freq, "pulse", env, duty=0.5, cutoff=900.0)
    body = synth(n, freq, "triangle", env)
    return [0.5 * a + 0.7 * b for a, b in zip(tone, body)]


@lru_cache(maxsize=None)
def stab_note(name: str) -> Buffer:
    n = samples_for(0.22)
    env = adsr(n, 0.003, 0.08, 0.0, 0.05, 0.2)
    return synth(n, note(name), "pulse", env, duty=0.25, cutoff=2200.0)


@lru_cache(maxsize=None)
def arp_note(freq: float) -> Buffer:
    return pluck(0.3, freq, 0.12, 0.6)


@lru_cache(maxsize=None)
def melody_note(name: str, length: float) -> Buffer:
    gate = length * BEAT * 0.88
    return lead_note(gate + 0.12, note(name), gate, 1.0, bright=3000.0, vibrato=0.12 if length >= 1.0 else 0.0)


def _chord_parts(bass: Buffer, stabs: Buffer, arp: Buffer) -> None:
    """The bass line, the off-beat stabs and (in the second half) the bell arpeggio, per chord."""
    for start, length, chord in chord_spans():
        root = note(BASS_ROOT[chord])
        eighths = int(length * 2)
        for i in range(eighths):
            freq = root * (2.0 if i % 2 else 1.0)
            mix_into(bass, beat_sample(start + i * 0.5), bass_note(freq), wrap=True)
        for i in range(int(length)):
            for name in STAB_VOICING[chord]:
                mix_into(stabs, beat_sample(start + i + 0.5), stab_note(name), wrap=True)
        if start >= 32.0:
            tones = [transpose(note(name), 12) for name in STAB_VOICING[chord]]
            pattern = [0, 1, 2, 1]
            for i in range(int(length * 4)):
                freq = tones[pattern[i % 4]] * (2.0 if i % 8 >= 4 else 1.0)
                mix_into(arp, beat_sample(start + i * 0.25), arp_note(freq), wrap=True)


def _lead(total: int) -> Buffer:
    lead = [0.0] * total
    for start, length, name in parse_melody(MELODY):
        mix_into(lead, beat_sample(start), melody_note(name, length), wrap=True)
    return circular_echo(lead, beat_sample(0.75), 0.3, 0.6)


def _drums(total: int, rng: random.Random) -> Buffer:
    drums = [0.0] * total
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
    return drums


def make_music() -> Buffer:
    """Cheerful 16-bar loop: bouncy bass, off-beat chord stabs, square lead
    with a dotted-eighth echo, a bell arpeggio in the second half and light drums.
    Every tail wraps round to the start, so the loop has no seam and no fade."""
    total = beat_sample(BARS * 4)
    rng = random.Random(808)
    bass = [0.0] * total
    stabs = [0.0] * total
    arp = [0.0] * total
    _chord_parts(bass, stabs, arp)
    lead = _lead(total)
    drums = _drums(total, rng)
    out = [0.34 * b + 0.11 * s + 0.36 * m + 0.09 * a + 0.5 * d
           for b, s, m, a, d in zip(bass, stabs, lead, arp, drums)]
    return normalise(out, -3.0)


def circular_echo(buffer: Buffer, delay: int, feedback: float, wet: float) -> Buffer:
    """Feedback echo on a loop. Negative indices wrap to the end of the loop,
    and a second pass lets the repeats from its end carry over to its start."""
    size = len(buffer)
    echoes = [0.0] * size
    for _ in range(2):
        for i in range(size):
            echoes[i] = feedback * (buffer[i - delay] + echoes[i - delay])
    return [dry + wet * e for dry, e in zip(buffer, echoes)]
