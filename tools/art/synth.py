"""A small synthesiser for the game's sound effects, meows and music loop (mono, 16-bit WAV)."""
import os
import wave

import numpy as np

RATE = 44100
# The music is rendered at the mixer's own rate, so loading it resamples nothing: a resampled
# loop would ring at both ends and click where it joins.
MUSIC_RATE = RATE


def t_axis(dur, rate=RATE):
    return np.arange(int(dur * rate)) / rate


def env(n, attack=0.005, release=0.1, rate=RATE, curve=3.0):
    e = np.ones(n)
    a = max(1, int(attack * rate))
    e[:a] = np.linspace(0, 1, a)
    r = min(n - a, int(release * rate))
    if r > 0:
        e[n - r:] *= np.linspace(1, 0, r) ** curve
    return e


def decay(n, tau, rate=RATE):
    return np.exp(-np.arange(n) / (tau * rate))


def osc(freq, dur, shape='sine', rate=RATE):
    """freq may be a number or an array (one value per sample)."""
    n = int(dur * rate)
    f = np.full(n, float(freq)) if np.isscalar(freq) else np.asarray(freq)[:n]
    ph = 2 * np.pi * np.cumsum(f) / rate
    if shape == 'sine':
        return np.sin(ph)
    if shape == 'tri':
        return 2 / np.pi * np.arcsin(np.sin(ph))
    if shape == 'square':
        return np.tanh(4 * np.sin(ph))
    if shape == 'saw':
        return 2 * ((ph / (2 * np.pi)) % 1.0) - 1
    raise ValueError(shape)


def bell(freq, dur, tau=0.25, rate=RATE):
    n = int(dur * rate)
    t = np.arange(n) / rate
    out = (np.sin(2 * np.pi * freq * t) + 0.35 * np.sin(2 * np.pi * freq * 2.76 * t) * np.exp(-t / (tau * 0.4))
           + 0.2 * np.sin(2 * np.pi * freq * 5.4 * t) * np.exp(-t / (tau * 0.2)))
    return out * np.exp(-t / tau) * env(n, 0.002, 0.02, rate)


def noise(dur, seed, rate=RATE):
    return np.random.RandomState(seed).uniform(-1, 1, int(dur * rate))


def lowpass(x, cutoff, rate=RATE):
    a = np.exp(-2 * np.pi * cutoff / rate)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):  # short signals only
        acc = (1 - a) * x[i] + a * acc
        y[i] = acc
    return y


def place(buf, sig, at, rate=RATE):
    i = int(at * rate)
    j = min(len(buf), i + len(sig))
    buf[i:j] += sig[:j - i]


def note_hz(n):
    """MIDI note number to Hz."""
    return 440.0 * 2 ** ((n - 69) / 12.0)


def write_wav(path, x, rate=RATE, peak=0.85):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    m = np.max(np.abs(x)) if len(x) else 0
    if m > 0:
        x = x / m * peak
    q = np.clip(np.rint(x * 32767), -32768, 32767).astype('<i2')
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(q.tobytes())


# ---------------------------------------------------------------- effects

def arp(notes, step, dur_each, shape='tri', tau=0.15, total=None):
    total = total or step * len(notes) + dur_each
    buf = np.zeros(int(total * RATE))
    for k, n in enumerate(notes):
        s = osc(note_hz(n), dur_each, shape) * decay(int(dur_each * RATE), tau) * env(int(dur_each * RATE), 0.003, 0.03)
        s += 0.4 * bell(note_hz(n + 12), dur_each, tau)
        place(buf, s, k * step)
    return buf


def fx_surprise():
    b = arp([72, 76, 79, 84, 88], 0.06, 0.45, 'tri', 0.18, 0.8)
    n = len(b)
    sh = noise(0.8, 1)[:n] * decay(n, 0.25) * 0.05
    return b + sh


def fx_click():
    n = int(0.06 * RATE)
    return osc(np.linspace(1800, 900, n), 0.06, 'sine') * decay(n, 0.012)


def fx_pop_right():
    n = int(0.25 * RATE)
    pop = osc(np.linspace(300, 1400, n), 0.25, 'sine') * decay(n, 0.03)
    return pop + 0.6 * arp([84, 91], 0.05, 0.2, 'sine', 0.08, 0.25)[:n]


def fx_pop_wrong():
    n = int(0.35 * RATE)
    x = osc(np.concatenate([np.full(n // 2, 220.0), np.full(n - n // 2, 175.0)]), 0.35, 'square') * 0.4
    return x * env(n, 0.005, 0.08)


def fx_bin():
    n = int(0.5 * RATE)
    wh = lowpass(noise(0.5, 2), 1200) * np.sin(np.linspace(0, np.pi, n)) * 1.6
    th = osc(np.linspace(140, 60, n), 0.5, 'sine') * decay(n, 0.08)
    buf = np.zeros(n)
    place(buf, th[: int(0.3 * RATE)], 0.2)
    return wh + buf


def fx_merge():
    n = int(0.7 * RATE)
    sweep = osc(np.geomspace(300, 1200, n), 0.7, 'tri') * env(n, 0.01, 0.3) * 0.5
    ch = arp([79, 84, 88], 0.08, 0.5, 'sine', 0.2, 0.7)[:n]
    return sweep + ch


def fx_coins():
    return arp([88, 93, 88, 93], 0.07, 0.3, 'square', 0.06, 0.6) * 0.6


def fx_diamond():
    buf = np.zeros(int(0.9 * RATE))
    for k, n in enumerate([96, 100, 103, 108]):
        place(buf, bell(note_hz(n), 0.6, 0.2), k * 0.05)
    return buf


def fx_stamp():
    n = int(0.35 * RATE)
    thump = osc(np.linspace(180, 50, n), 0.35, 'sine') * decay(n, 0.05)
    clack = lowpass(noise(0.35, 3), 2500) * decay(n, 0.015) * 2
    return thump + clack


def fx_open():
    n = int(0.3 * RATE)
    return osc(np.geomspace(400, 900, n), 0.3, 'sine') * env(n, 0.02, 0.15) + 0.3 * lowpass(noise(0.3, 4), 3000) * env(n, 0.05, 0.2)


def fx_close():
    n = int(0.3 * RATE)
    return osc(np.geomspace(900, 380, n), 0.3, 'sine') * env(n, 0.01, 0.18) + 0.3 * lowpass(noise(0.3, 5), 3000) * env(n, 0.02, 0.2)


def fx_buy():
    return arp([76, 84, 88], 0.09, 0.5, 'square', 0.12, 0.8) * 0.6


def fx_coins_away():
    buf = np.zeros(int(1.4 * RATE))
    rng = np.random.RandomState(6)
    for k in range(14):
        n = int(rng.randint(86, 98))
        place(buf, bell(note_hz(n), 0.3, 0.07), 0.07 * k + rng.uniform(0, 0.03))
    return buf


def fx_reward():
    return arp([79, 83, 86, 91], 0.12, 0.7, 'tri', 0.3, 1.2)


def fx_coin():
    return arp([88, 95], 0.06, 0.35, 'square', 0.07, 0.45) * 0.6


def fx_gift():
    b = arp([72, 79, 84, 88, 91], 0.05, 0.5, 'sine', 0.2, 0.9)
    n = len(b)
    return b + 0.15 * lowpass(noise(0.9, 8), 4000)[:n] * decay(n, 0.1)


def meow(k):
    """A 'mi-aow': a glottal buzz through two moving formants, with its own pitch per voice."""
    dur = [0.55, 0.7, 0.45, 0.85][k]
    base = [620, 520, 760, 440][k]
    n = int(dur * RATE)
    t = np.linspace(0, 1, n)
    f0 = base * (1 + 0.5 * np.sin(np.pi * t ** 0.7)) * (1 - 0.3 * t * t) * (1 + 0.012 * np.sin(2 * np.pi * 7 * t * dur))
    f1 = 600 + 700 * np.sin(np.pi * np.clip(t * 1.3, 0, 1))
    f2 = 1700 + 900 * np.sin(np.pi * np.clip(t * 1.1, 0, 1)) - 600 * t
    ph = 2 * np.pi * np.cumsum(f0) / RATE
    out = np.zeros(n)
    for h in range(1, 16):
        fh = f0 * h
        amp = (np.exp(-((fh - f1) / 300.0) ** 2) + 0.6 * np.exp(-((fh - f2) / 400.0) ** 2)) / h ** 0.3
        amp *= fh < 9000
        out += amp * np.sin(h * ph)
    e = np.sin(np.pi * np.clip(t * 1.15, 0, 1)) ** 0.6 * env(n, 0.02, 0.12)
    breath = lowpass(noise(dur, 20 + k), 3000)[:n] * 0.08
    return (out + breath) * e


# ---------------------------------------------------------------- music loop

def music_loop():
    """64 beats at 120 bpm = exactly 32 s; note tails wrap round so the loop joins without a click."""
    rate = MUSIC_RATE
    bpm = 120.0
    beat = 60.0 / bpm
    total_beats = 64
    n_total = int(round(total_beats * beat * rate))
    buf = np.zeros(n_total + rate * 3)

    def put(sig, at_beat):
        i = int(round(at_beat * beat * rate))
        buf[i:i + len(sig)] += sig

    def pluck(midi, dur, vol, bright=0.3):
        n = int(dur * rate)
        t = np.arange(n) / rate
        f = note_hz(midi)
        s = np.sin(2 * np.pi * f * t) + bright * np.sin(4 * np.pi * f * t) * np.exp(-t / 0.08)
        return vol * s * np.exp(-t / (dur * 0.35)) * env(n, 0.004, 0.05, rate)

    def musicbox(midi, dur, vol):
        n = int(dur * rate)
        t = np.arange(n) / rate
        f = note_hz(midi)
        s = (np.sin(2 * np.pi * f * t) + 0.25 * np.sin(2 * np.pi * f * 3.0 * t) * np.exp(-t / 0.15)
             + 0.1 * np.sin(2 * np.pi * f * 5.2 * t) * np.exp(-t / 0.05))
        return vol * s * np.exp(-t / 0.5) * env(n, 0.002, 0.1, rate)

    def pad(midis, dur, vol):
        n = int(dur * rate)
        t = np.arange(n) / rate
        s = np.zeros(n)
        for m in midis:
            f = note_hz(m)
            s += np.sin(2 * np.pi * f * t) + 0.3 * np.sin(2 * np.pi * f * 1.003 * t + 1.0)
        return vol * s * env(n, 0.4, 0.6, rate, 1.5)

    # F major: F - Dm - Bb - C, twice with a variation.
    chords = [(53, [65, 69, 72]), (50, [62, 65, 69]), (46, [62, 65, 70]), (48, [64, 67, 72])]
    melody_a = [77, 76, 74, 72, None, 74, 76, 77, 74, None, 72, 69, 70, 72, 74, None,
                70, 72, 74, 77, None, 76, 74, 72, 72, 76, 79, 77, 76, None, 72, None]
    melody_b = [81, None, 79, 77, 76, 77, 79, None, 77, 76, 74, None, 72, 74, 76, 77,
                74, None, 77, 81, 79, 77, 76, 74, 76, None, 72, 74, 77, None, None, None]
    for bar in range(16):
        root, triad = chords[bar % 4]
        b0 = bar * 4
        put(pad(triad, 4 * beat, 0.05), b0)
        for k, off in enumerate((0, 1.5, 2, 3)):
            put(pluck(root - 12 if k % 2 == 0 else root, beat * 0.9, 0.22), b0 + off)
        for k in range(8):
            m = triad[[0, 1, 2, 1][k % 4]] + (12 if k >= 4 else 0)
            put(musicbox(m, beat, 0.05), b0 + k * 0.5)
    for half, mel in enumerate((melody_a, melody_b, melody_a, melody_b)):
        for k, m in enumerate(mel):
            if m is not None:
                put(musicbox(m, beat * 1.6, 0.22), half * 16 + k * 0.5)
    # Wrap the tail that rang past the end back onto the start.
    loop = buf[:n_total].copy()
    tail = buf[n_total:]
    loop[:len(tail)] += tail
    return loop, rate


EFFECTS = {
    'surprise': fx_surprise, 'click': fx_click, 'burbuja_correcta': fx_pop_right,
    'burbuja_erronea': fx_pop_wrong, 'al_basurero': fx_bin, 'merge': fx_merge, 'coins': fx_coins,
    'diamante': fx_diamond, 'sello': fx_stamp, 'open_panel': fx_open, 'buy_cat': fx_buy,
    'get_coins_away': fx_coins_away, 'new_reward_available': fx_reward, 'cerrar': fx_close,
    'moneda': fx_coin, 'regalo': fx_gift,
}


def write_sound(out_dir, name):
    if name.startswith('miau_'):
        write_wav(os.path.join(out_dir, name + '.wav'), meow(int(name[5:])), peak=0.7)
    elif name == 'musica_fondo':
        x, rate = music_loop()
        write_wav(os.path.join(out_dir, name + '.wav'), x, rate, peak=0.6)
    else:
        write_wav(os.path.join(out_dir, name + '.wav'), EFFECTS[name](), peak=0.75)


SOUNDS = sorted(EFFECTS) + ['miau_0', 'miau_1', 'miau_2', 'miau_3', 'musica_fondo']
