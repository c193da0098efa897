"""Neck items: drawn at the body centre. The snout sits at (26, -10) and ends at y = 2, so the
neck line runs just under it, bowing down across the body; items of depth -1 sit on the snout."""
import math

from shapes import *

NX = 14  # where a knot or a pendant hangs, under the snout
NY = 8


def collar(color, y=4, thick=7, sw=SW):
    """A band across the body under the snout, following its curve."""
    l, r = -body_x(y, 0.5), body_x(y, 0.5)
    return path(f"M {f(l)} {f(y - thick / 2)} Q {f(NX)} {f(y + 10 - thick / 2)} {f(r)} {f(y - thick / 2)} "
                f"L {f(r - 0.5)} {f(y + thick / 2)} Q {f(NX)} {f(y + 10 + thick / 2)} {f(l + 0.5)} {f(y + thick / 2)} Z", color, sw=sw)


def chain_points(y=2, sag=16, n=11, x0=None, x1=None):
    l = -body_x(y, 0) + 6 if x0 is None else x0
    r = body_x(y, 0) - 6 if x1 is None else x1
    pts = []
    for i in range(n):
        t = i / (n - 1)
        pts.append((l + (r - l) * t, y + sag * 4 * t * (1 - t)))
    return pts


def bow(x, y, s, color, knot=None):
    return [path(f"M {f(x)} {f(y)} L {f(x - s)} {f(y - s * 0.7)} Q {f(x - s * 1.2)} {f(y)} {f(x - s)} {f(y + s * 0.7)} Z", color),
            path(f"M {f(x)} {f(y)} L {f(x + s)} {f(y - s * 0.7)} Q {f(x + s * 1.2)} {f(y)} {f(x + s)} {f(y + s * 0.7)} Z", color),
            ell(x, y, s * 0.3, s * 0.38, knot or color, sw=2)]


def bat_tie(_):
    x, y = NX, NY + 2
    wing = lambda sx: path(f"M {f(x)} {f(y)} L {f(x + sx * 6)} {f(y - 8)} Q {f(x + sx * 12)} {f(y - 6)} {f(x + sx * 18)} {f(y - 10)} "
                           f"Q {f(x + sx * 17)} {f(y - 2)} {f(x + sx * 20)} {f(y + 4)} Q {f(x + sx * 15)} {f(y + 2)} {f(x + sx * 13)} {f(y + 6)} "
                           f"Q {f(x + sx * 10)} {f(y + 3)} {f(x + sx * 7)} {f(y + 7)} Z", CHAR)
    return [wing(-1), wing(1), ell(x, y, 3.5, 4, CHAR, sw=2), circ(x - 1.2, y - 1, 0.9, RED, sw=0), circ(x + 1.2, y - 1, 0.9, RED, sw=0)]


def vamp_teeth(_):
    # Over the snout: two fangs under its lower edge.
    return [path("M 18 0 L 20 9 L 23 0 Z", WHITE, sw=1.8), path("M 30 0 L 32 9 L 35 0 Z", WHITE, sw=1.8),
            line("M 16 0 Q 26 3 37 0", DRED, 2)]


def gold_chain(_):
    pts = chain_points(y=0, sag=20)
    out = [poly(pts, "none", sw=5.5, close=False), poly(pts, "none", sw=3.5, close=False, stroke=GOLD)]
    for x, y in pts[1:-1]:
        out.append(circ(x, y, 2.2, DGOLD, sw=0))
    out.append(circ(pts[5][0], pts[5][1] + 8, 7, GOLD))
    out += dollar(pts[5][0], pts[5][1] + 8, 3.2, DGOLD)
    return out


def farm_ear(_):
    # A wheat stalk held in the mouth, under the snout, pointing forward.
    out = [line("M 22 4 L 52 -10", "#C9A13A", 2.5)]
    for i in range(4):
        x, y = 40 + i * 4, -4 - i * 2
        out.append(ell(x, y - 3, 2.2, 4, STRAW, sw=1.4))
        out.append(ell(x + 1, y + 3, 2.2, 4, STRAW, sw=1.4))
    out.append(ell(57, -13, 2.4, 4, STRAW, sw=1.4))
    return out


def pacifier(_):
    # Over the snout (26, -10).
    return [ell(26, -4, 15, 8, "#8ED1E6"), circ(26, -4, 4, WHITE, sw=1.8),
            circ(26, 8, 6, "none", sw=4.5), circ(26, 8, 6, "none", sw=2.5, stroke="#F9C74F")]


def champ_belt(_):
    y = 20
    out = [band(y - 6, y + 6, k=2)]
    out = [path(out[0], "#B03A3A")]
    out.append(ell(6, y, 15, 10, GOLD))
    out.append(ell(6, y, 10, 6.5, DGOLD, sw=1.5))
    out.append(poly(star(6, y, 5, 2.2), GOLD, sw=0))
    for x in (-22, 28):
        out.append(circ(x, y, 3, GOLD, sw=1.5))
    return out


def camera(_):
    pts = chain_points(y=-4, sag=10)
    out = [poly(pts, "none", sw=4.5, close=False), poly(pts, "none", sw=2.5, close=False, stroke=DBROWN)]
    out.append(rect(4, 6, 26, 18, CHAR, r=4))
    out.append(rect(8, 3, 8, 4, DGREY, r=1, sw=1.6))
    out.append(circ(18, 15, 6.5, DGREY, sw=2))
    out.append(circ(18, 15, 3.5, "#4A6A8A", sw=0))
    out.append(circ(17, 14, 1.2, WHITE, sw=0))
    return out


def christmas_lights(fr):
    pts = chain_points(y=0, sag=18, n=13)
    out = [poly(pts, "none", sw=2.2, close=False, stroke=DGREEN)]
    colours = [RED, GOLD, "#4FB3E8", LGREEN]
    for i, (x, y) in enumerate(pts[1:-1:2]):
        c = colours[i % 4]
        lit = i % 4 != fr  # one colour rests in turn
        if lit:
            out.append(circ(x, y + 5, 7, c, sw=0, op=0.35))
        out.append(rect(x - 1.6, y - 1, 3.2, 3.5, DGREY, r=0.8, sw=0))
        out.append(ell(x, y + 5, 3.2, 4.5, c if lit else "#8A8078", sw=1.4))
    return out


def scarf(_):
    out = [collar(RED, y=2, thick=10)]
    for x in (-24, -8, 8, 24):
        out.append(line(f"M {f(x)} {f(2 + 10 * 0.5 * (1 - (x / 36) ** 2) - 4)} L {f(x)} {f(2 + 10 * 0.5 * (1 - (x / 36) ** 2) + 4)}", WHITE, 2.5))
    out.append(path("M -16 6 L -22 30 L -12 32 L -8 8 Z", RED))
    out.append(line("M -21 24 L -12 26", WHITE, 2.5))
    return out


def bow_tie(_):
    return bow(NX, NY, 9, RED, DRED)


def necktie(_):
    return [path(f"M {f(NX - 4)} 4 L {f(NX + 4)} 4 L {f(NX + 2)} 9 Z", DBLUE, sw=2),
            path(f"M {f(NX - 2)} 9 L {f(NX + 2)} 9 L {f(NX + 7)} 30 L {f(NX)} 37 L {f(NX - 7)} 30 Z", BLUE),
            line(f"M {f(NX - 4)} 20 L {f(NX + 4)} 16", DBLUE, 2), line(f"M {f(NX - 5)} 28 L {f(NX + 5)} 24", DBLUE, 2)]


def medal(_):
    return [path(f"M {f(NX - 22)} -2 L {f(NX - 2)} 22 L {f(NX + 2)} 22 L {f(NX - 14)} -2 Z", BLUE, sw=2),
            path(f"M {f(NX + 22)} -2 L {f(NX + 2)} 22 L {f(NX - 2)} 22 L {f(NX + 14)} -2 Z", RED, sw=2),
            circ(NX, 28, 8, GOLD), poly(star(NX, 28, 4.5, 2), DGOLD, sw=0)]


def pearl_necklace(_):
    pts = chain_points(y=0, sag=16, n=17)
    out = [poly(pts, "none", sw=1, close=False)]
    for x, y in pts[1:-1]:
        out.append(circ(x, y, 3, "#FBF4EA", sw=1.2))
        out.append(circ(x - 0.8, y - 0.8, 0.8, WHITE, sw=0))
    return out


def cow_bell(_):
    return [collar(BROWN, y=2, thick=6),
            path(f"M {f(NX - 6)} 12 L {f(NX + 6)} 12 L {f(NX + 10)} 28 Q {f(NX)} 31 {f(NX - 10)} 28 Z", GOLD),
            rect(NX - 3, 7, 6, 6, DGOLD, r=1, sw=1.6), circ(NX, 30, 2.5, DGOLD, sw=1.5)]


def flower_lei(_):
    out = []
    for x, y in chain_points(y=0, sag=16, n=10):
        out += flower(x, y, 3.5, [ROSE, GOLD, HPINK, WHITE][int(x + 40) % 4], ORANGE)
    return out


def whistle(_):
    pts = chain_points(y=-2, sag=12)
    return [poly(pts, "none", sw=2, close=False, stroke=BLUE),
            line(f"M {f(pts[5][0])} {f(pts[5][1])} L {f(NX)} 16", BLUE, 2),
            rect(NX - 3, 14, 18, 9, SILVER, r=4), circ(NX + 3, 18.5, 2.2, DGREY, sw=0)]


def bib(_):
    return [path("M -14 2 Q 14 10 38 0 Q 40 26 14 34 Q -10 30 -14 2 Z", WHITE),
            line("M -12 6 Q 14 14 36 4", "#8ED1E6", 2.5), poly(star(14, 20, 5, 2.2), "#F9C74F", sw=1.2)]


def cape(_):
    return [path("M -34 0 Q -50 24 -46 44 L -20 40 Q -34 22 -22 4 Z", RED),
            collar(DRED, y=2, thick=6), circ(NX, 8, 4, GOLD, sw=2)]


def stethoscope(_):
    pts = chain_points(y=-2, sag=14)
    return [poly(pts, "none", sw=3, close=False, stroke=CHAR),
            line(f"M {f(pts[7][0])} {f(pts[7][1])} Q {f(NX + 12)} 22 {f(NX + 4)} 28", CHAR, 3),
            circ(NX + 4, 30, 5, SILVER, sw=2)]


def headphones(_):
    return [line("M -26 -2 Q 0 14 28 -2", CHAR, 4),
            ell(-26, 0, 7, 9, "#E24A4A"), ell(28, 0, 7, 9, "#E24A4A"),
            ell(-26, 0, 3.5, 5, CHAR, sw=0), ell(28, 0, 3.5, 5, CHAR, sw=0)]


def spiked_collar(_):
    out = []
    for x, y in chain_points(y=2, sag=10, n=9)[1:-1]:
        out.append(poly([(x - 3, y), (x, y - 6), (x + 3, y)], SILVER, sw=1.5))
    out.append(collar(CHAR, y=3, thick=7))
    for x, y in chain_points(y=3.5, sag=10, n=9)[1:-1]:
        out.append(circ(x, y + 1, 1.4, SILVER, sw=0))
    return out


def neckerchief(_):
    return [collar(ORANGE, y=2, thick=6),
            path(f"M {f(NX - 12)} 4 L {f(NX + 12)} 4 L {f(NX)} 26 Z", ORANGE),
            ell(NX, 6, 4, 3.5, DORANGE, sw=2), circ(NX - 2, 14, 1.4, WHITE, sw=0), circ(NX + 3, 10, 1.4, WHITE, sw=0)]


NECK = {
    "neckBatTie": bat_tie, "itemVampTeeth": vamp_teeth, "itemGoldChain": gold_chain, "farmEar": farm_ear,
    "pacifier": pacifier, "champBelt": champ_belt, "itemCamera": camera,
    "itemChristmasLights": christmas_lights, "itemScarf": scarf, "itemBowTie": bow_tie,
    "itemNecktie": necktie, "itemMedal": medal, "itemPearlNecklace": pearl_necklace,
    "itemCowBell": cow_bell, "itemFlowerLei": flower_lei, "itemWhistle": whistle, "itemBib": bib,
    "itemCape": cape, "itemStethoscope": stethoscope, "itemHeadphones": headphones,
    "itemSpikedCollar": spiked_collar, "itemNeckerchief": neckerchief,
}


def pacifier_icon():
    """The wardrobe icon of the pacifier (its own sprite sits on the snout), 128 x 128."""
    return [ell(0, -8, 40, 22, "#8ED1E6", sw=3), ell(-12, -16, 12, 5, WHITE, sw=0, op=0.5),
            circ(0, -8, 11, WHITE, sw=3), circ(0, 26, 17, "none", sw=11), circ(0, 26, 17, "none", sw=6.5, stroke="#F9C74F")]
