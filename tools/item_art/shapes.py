"""Small SVG building blocks for the cosmetic item art.

Every item is drawn in coordinates relative to its rig anchor: the body centre for head, neck
and outfit items, the eye centre for glasses. The character faces right; y grows downward.
"""
import math

OUTLINE = "#4D301B"
SW = 2.5  # outline width at scale 1

# Warm, flat colours of the game's look.
WHITE = "#FFFFFF"
CREAM = "#FFF6E6"
LIGHT = "#EDE6DC"
GREY = "#B9B1A8"
DGREY = "#7C736B"
CHAR = "#3F3631"  # warm near-black
RED = "#D35F5F"
DRED = "#A02C2C"
PINK = "#F4A6B8"
HPINK = "#E9AFC6"
ROSE = "#E07A9E"
ORANGE = "#FF9B00"
DORANGE = "#D45500"
GOLD = "#FFD42A"
DGOLD = "#E0A21A"
YELLOW = "#FFE066"
GREEN = "#88AA00"
DGREEN = "#677821"
LGREEN = "#AAD400"
MINT = "#9ED9A0"
TEAL = "#5FBCD3"
BLUE = "#0FB2DB"
DBLUE = "#2F7AAE"
NAVY = "#2E4A6E"
SKY = "#A7EBFC"
PURPLE = "#8E5BA8"
DPURPLE = "#5E3C78"
BROWN = "#A05A2C"
DBROWN = "#784421"
TAN = "#D9A86C"
STRAW = "#F2D27A"
CARD = "#C99A5B"
SILVER = "#C9CED6"
STEEL = "#9AA3AE"


def f(v):
    """Number text without needless digits."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _stroke(sw=SW, color=OUTLINE):
    if sw <= 0:
        return ""
    return f' stroke="{color}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round"'


def _op(op):
    return "" if op is None else f' opacity="{f(op)}"'


def path(d, fill, sw=SW, op=None, stroke=OUTLINE):
    return f'<path d="{d}" fill="{fill}"{_stroke(sw, stroke)}{_op(op)}/>'


def line(d, color=OUTLINE, sw=SW, op=None):
    """A stroke only (an open path)."""
    return f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round"{_op(op)}/>'


def ell(cx, cy, rx, ry, fill, sw=SW, op=None, stroke=OUTLINE):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}"{_stroke(sw, stroke)}{_op(op)}/>'


def circ(cx, cy, r, fill, sw=SW, op=None, stroke=OUTLINE):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}"{_stroke(sw, stroke)}{_op(op)}/>'


def rect(x, y, w, h, fill, r=0, sw=SW, op=None, stroke=OUTLINE):
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" ry="{f(r)}" '
            f'fill="{fill}"{_stroke(sw, stroke)}{_op(op)}/>')


def poly(points, fill, sw=SW, op=None, close=True, stroke=OUTLINE):
    d = "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in points) + (" Z" if close else "")
    return path(d, fill, sw, op, stroke) if close else line(d, stroke, sw, op)


def group(items, transform=None):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t}>" + "".join(items) + "</g>"


def rot(deg, cx, cy):
    return f"rotate({f(deg)} {f(cx)} {f(cy)})"


# ---- The body outline (shared by the pig, the bunny and the bear).
# Right half of the body: two cubic curves from the top (0,-36) down to the bottom (0,40).
_BODY = [((0, -36), (24.48, -36), (36, -23.84), (36, 2)),
         ((36, 2), (36, 27.84), (24.48, 40), (0, 40))]


def _bez(p, t):
    a, b, c, d = p
    u = 1 - t
    return (u ** 3 * a[0] + 3 * u * u * t * b[0] + 3 * u * t * t * c[0] + t ** 3 * d[0],
            u ** 3 * a[1] + 3 * u * u * t * b[1] + 3 * u * t * t * c[1] + t ** 3 * d[1])


_SAMPLES = [pt for seg in _BODY for pt in (_bez(seg, i / 60) for i in range(61))]


def body_x(y, k=1.5):
    """Half-width of the body at height y, grown by k px all round."""
    sy = 2 + (y - 2) * 38 / (38 + k)  # back to the unscaled body
    best = 0.0
    for (x0, y0), (x1, y1) in zip(_SAMPLES, _SAMPLES[1:]):
        if min(y0, y1) <= sy <= max(y0, y1) and y1 != y0:
            x = x0 + (x1 - x0) * (sy - y0) / (y1 - y0)
            best = max(best, x)
    return best * (36 + k) / 36


def body_y(x, k=1.5):
    """Lowest point of the body at x, grown by k px all round."""
    sx = abs(x) * 36 / (36 + k)
    best = None
    for (x0, y0), (x1, y1) in zip(_SAMPLES, _SAMPLES[1:]):
        if min(x0, x1) <= sx <= max(x0, x1) and x1 != x0:
            y = y0 + (y1 - y0) * (sx - x0) / (x1 - x0)
            best = y if best is None else max(best, y)
    if best is None:
        return None
    return 2 + (best - 2) * (38 + k) / 38


def vstripe(x, w, y0, color, k=1.5, op=None, sw=0):
    """A vertical stripe from y0 down to the body's edge."""
    pts = []
    xs = [x + w * i / 4 for i in range(5)]
    for xx in xs:
        yb = body_y(xx, k)
        if yb is None or yb <= y0:
            return ""
        pts.append((xx, yb))
    return poly([(x, y0)] + pts + [(x + w, y0)], color, sw=sw, op=op)


def body_bottom(k=1.5):
    return 2 + 38 * (38 + k) / 38


def band(y0, y1=None, k=1.5, top=None, bottom=None):
    """Path of the body between heights y0 and y1 (to the bottom when None), following the
    body's sides. `top`/`bottom` are optional control points (x, y) for a curved edge."""
    yb = body_bottom(k) - 0.01 if y1 is None else y1
    ys = []
    y = y0
    while y < yb:
        ys.append(y)
        y += 2
    ys.append(yb)
    right = [(body_x(v, k), v) for v in ys]
    left = [(-body_x(v, k), v) for v in reversed(ys)]
    d = f"M {f(left[-1][0])} {f(y0)} "
    if top:
        d += f"Q {f(top[0])} {f(top[1])} {f(right[0][0])} {f(right[0][1])} "
    else:
        d += f"L {f(right[0][0])} {f(right[0][1])} "
    d += " ".join(f"L {f(x)} {f(v)}" for x, v in right[1:])
    if bottom and y1 is not None:
        d += f" Q {f(bottom[0])} {f(bottom[1])} {f(left[0][0])} {f(left[0][1])}"
    d += " " + " ".join(f"L {f(x)} {f(v)}" for x, v in left) + " Z"
    return d


def star(cx, cy, r1, r2, n=5, start=-90):
    pts = []
    for i in range(n * 2):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(start + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart(cx, cy, s):
    """Heart path centred near (cx, cy), about 2s wide."""
    return (f"M {f(cx)} {f(cy + s * 0.9)} C {f(cx - s * 1.4)} {f(cy)} {f(cx - s * 1.1)} {f(cy - s * 1.1)} "
            f"{f(cx)} {f(cy - s * 0.45)} C {f(cx + s * 1.1)} {f(cy - s * 1.1)} {f(cx + s * 1.4)} {f(cy)} "
            f"{f(cx)} {f(cy + s * 0.9)} Z")


def flower(cx, cy, r, petal, centre=YELLOW, n=5):
    out = []
    for i in range(n):
        a = math.radians(i * 360 / n - 90)
        out.append(circ(cx + r * math.cos(a), cy + r * math.sin(a), r * 0.75, petal, sw=1.5))
    out.append(circ(cx, cy, r * 0.6, centre, sw=1.5))
    return out


def dollar(cx, cy, s, color):
    """A dollar sign drawn as strokes (no text in the art)."""
    return [line(f"M {f(cx)} {f(cy - s * 1.25)} L {f(cx)} {f(cy + s * 1.25)}", color, s * 0.35),
            line(f"M {f(cx + s * 0.6)} {f(cy - s * 0.6)} C {f(cx + s * 0.3)} {f(cy - s * 1.05)} {f(cx - s * 0.75)} {f(cy - s * 0.95)} "
                 f"{f(cx - s * 0.6)} {f(cy - s * 0.3)} C {f(cx - s * 0.45)} {f(cy + s * 0.15)} {f(cx + s * 0.6)} {f(cy - s * 0.05)} "
                 f"{f(cx + s * 0.6)} {f(cy + s * 0.45)} C {f(cx + s * 0.6)} {f(cy + s * 1.0)} {f(cx - s * 0.4)} {f(cy + s * 1.0)} "
                 f"{f(cx - s * 0.65)} {f(cy + s * 0.6)}", color, s * 0.4)]
