#!/usr/bin/env python3
"""Writes an input script for the headless runner: long play or random input, the same for the
same seed.

  tools/monkey.py soak   --frames 36000 --seed 1 > soak.txt   the chef walks about and serves,
                                                              now and then pausing and clicking
  tools/monkey.py monkey --frames 9000  --seed 1 > rnd.txt    keys, clicks, drags, wheel, window
                                                              sizes, pads and touches at random
  tools/monkey.py tour   --frames 9000  --seed 1 > tour.txt   the pause's screens one after
                                                              another, random input on each

Then: build/fennodrip --headless --frames N --input soak.txt --data-dir DIR 2>&1 | tools/loglint.sh
"""
import argparse
import random
import sys

ARROWS = ["Left", "Right", "Up", "Down"]
# Keys the game reads in play and on its screens, and some it does not; the ones that open or
# close a screen come seldom, so the screens they open get used.
KEYS = ARROWS * 6 + ["W", "A", "S", "D"] * 2 + ["Return", "Space"] * 3 + [
    "Escape", "Tab", "Backspace", "P", "M", "E", "X", "Z", "1", "2", "F11", "Left Shift",
    "Left Ctrl", "Left Alt"]
PAD_BUTTONS = ["a", "b", "x", "y", "back", "start", "guide", "leftshoulder", "rightshoulder",
               "dpup", "dpdown", "dpleft", "dpright", "leftstick", "rightstick"]
PAD_AXES = ["leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"]
MOUSE = ["left", "right", "middle"]


class Script:
    def __init__(self):
        self.lines = []

    def add(self, frame, text):
        self.lines.append((frame, len(self.lines), f"{frame} {text}"))

    def text(self):
        return "".join(line + "\n" for _, _, line in sorted(self.lines))


def soak(rng, frames, width, height):
    """Walks in random directions for a second or two at a time (diagonals too), so the chef
    crosses the map, picks up, carries and serves; clicks now and then in the play area and
    opens and closes the pause once in a while."""
    s = Script()
    f = 30
    while f < frames - 10:
        held = rng.sample(ARROWS, rng.choice([1, 1, 1, 2]))
        length = rng.randint(20, 150)
        end = min(f + length, frames - 2)
        for k in held:
            s.add(f, f"key down {k}")
            s.add(end, f"key up {k}")
        if rng.random() < 0.03:  # in the play area, clear of the HUD's edges
            x = rng.randint(width // 4, width * 3 // 4)
            y = rng.randint(height // 4, height * 3 // 4)
            s.add(f + 5, f"mouse move {x} {y}")
            s.add(f + 6, f"mouse down left {x} {y}")
            s.add(f + 8, f"mouse up left {x} {y}")
        if rng.random() < 0.02:
            s.add(end + 1, "key down Escape")
            s.add(end + 2, "key up Escape")
            s.add(end + 40, "key down Escape")
            s.add(end + 41, "key up Escape")
            end += 42
        f = end + rng.randint(1, 10)
    return s


def hot_spot(rng, w, h):
    """Mostly where buttons sit: the top-right row, the bottom row and the middle of the
    window; anywhere otherwise."""
    r = rng.random()
    if r < 0.3:
        return rng.randint(w - 300, w), rng.randint(0, 110)
    if r < 0.6:
        return rng.randint(w // 2 - 300, w // 2 + 300), rng.randint(h - 150, h)
    if r < 0.85:
        return rng.randint(w // 2 - 350, w // 2 + 350), rng.randint(h // 2 - 250, h // 2 + 250)
    return rng.randint(0, w), rng.randint(0, h)


def monkey(rng, frames, width, height):
    """Any input at random, a few events a frame at most; every key, button and pointer is let
    go again, so nothing stays held for ever."""
    s = Script()
    random_input(rng, s, 5, frames - 5, width, height, KEYS)
    return s


# The pause's buttons at 1280x720, left to right: co-op, resume, restart, outfits.
PAUSE_BUTTONS = [(448, 632), (577, 632), (705, 632), (833, 632)]
CALM_KEYS = [k for k in KEYS if k not in ("Escape", "P", "F11")]


def tour(rng, frames, width, height):
    """Screen after screen: the pause, then one of its buttons (co-op setup, resume, restart and
    its confirmation, the wardrobe), random input there for a while without the keys that
    leave, then back out and a little play."""
    s = Script()
    f = 60
    while f < frames - 700:
        s.add(f, "key down Escape")
        s.add(f + 1, "key up Escape")
        x, y = rng.choice(PAUSE_BUTTONS)
        s.add(f + 40, f"mouse move {x} {y}")
        s.add(f + 41, f"mouse down left {x} {y}")
        s.add(f + 43, f"mouse up left {x} {y}")
        end = f + 60 + rng.randint(100, 500)
        random_input(rng, s, f + 60, end, width, height, CALM_KEYS, resize=False)
        for i in range(rng.randint(0, 2)):
            s.add(end + 10 + 20 * i, "key down Escape")
            s.add(end + 11 + 20 * i, "key up Escape")
        play = end + 60
        held = rng.choice(ARROWS)
        s.add(play, f"key down {held}")
        s.add(play + 60, f"key up {held}")
        f = play + 80
    return s


def random_input(rng, s, start, frames, width, height, keys, resize=True):
    w, h = width, height
    held_keys, held_mouse = {}, {}
    pads = set()
    f = start
    while f < frames:
        r = rng.random()
        if r < 0.30:
            k = rng.choice(keys)
            if k not in held_keys:
                s.add(f, f"key down {k}")
                held_keys[k] = f + rng.choice([1, 2, 5, 30, 120])
        elif r < 0.50:
            x, y = rng.randint(-20, w + 20), rng.randint(-20, h + 20)
            s.add(f, f"mouse move {x} {y}")
        elif r < 0.65:
            b = rng.choice(MOUSE[:1] * 4 + MOUSE[1:])
            if b not in held_mouse:
                x, y = hot_spot(rng, w, h)
                s.add(f, f"mouse down {b} {x} {y}")
                up = f + rng.choice([1, 2, 10, 40])
                if rng.random() < 0.4:  # a drag
                    for i in range(1, up - f):
                        s.add(f + i, f"mouse move {x + i * rng.randint(-9, 9)} "
                                     f"{y + i * rng.randint(-9, 9)}")
                held_mouse[b] = up
        elif r < 0.72:
            s.add(f, f"wheel {rng.choice(['up', 'down'])}")
        elif r < 0.74 and resize:
            w, h = rng.choice([(1280, 720), (800, 600), (64, 64), (1920, 1080), (400, 900),
                               (rng.randint(64, 2560), rng.randint(64, 1600))])
            s.add(f, f"window {w} {h}")
        elif r < 0.86:
            p = rng.randint(0, 1)
            if p not in pads:
                s.add(f, f"pad {p} connect")
                pads.add(p)
            elif rng.random() < 0.05:
                s.add(f, f"pad {p} disconnect")
                pads.discard(p)
            elif rng.random() < 0.5:
                b = rng.choice(PAD_BUTTONS)
                s.add(f, f"pad {p} button {b} down")
                s.add(f + rng.choice([1, 3, 20]), f"pad {p} button {b} up")
            else:
                a = rng.choice(PAD_AXES)
                s.add(f, f"pad {p} axis {a} {rng.choice([-1, -0.5, 0, 0.3, 1]):g}")
        elif r < 0.92:
            t = rng.randint(0, 2)
            x, y = rng.randint(0, w), rng.randint(0, h)
            s.add(f, f"touch {t} down {x} {y}")
            s.add(f + 1, f"touch {t} move {x + 30} {y - 20}")
            s.add(f + rng.choice([2, 10]), f"touch {t} up {x + 30} {y - 20}")
        for k, up in list(held_keys.items()):
            if up <= f:
                s.add(up, f"key up {k}")
                del held_keys[k]
        for b, up in list(held_mouse.items()):
            if up <= f:
                s.add(up, f"mouse up {b} 10 10")
                del held_mouse[b]
        f += rng.choice([1, 1, 2, 3, 5, 10])
    for k in held_keys:
        s.add(frames, f"key up {k}")
    for b in held_mouse:
        s.add(frames, f"mouse up {b} 10 10")
    for p in pads:
        s.add(frames, f"pad {p} disconnect")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("mode", choices=["soak", "monkey", "tour"])
    ap.add_argument("--frames", type=int, default=36000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--size", default="1280x720", help="the window the script starts in")
    a = ap.parse_args()
    if a.frames < 20:
        ap.error("--frames wants at least 20")
    width, height = (int(v) for v in a.size.split("x"))
    rng = random.Random(a.seed)
    make = {"soak": soak, "monkey": monkey, "tour": tour}[a.mode]
    sys.stdout.write(make(rng, a.frames, width, height).text())


if __name__ == "__main__":
    main()
