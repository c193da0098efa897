"""Body outfits: drawn at the body centre over the body (x from -36 to 36, y from -36 to 40).
The face (eyes at y = -31, snout at (26, -10)) is drawn over the outfit, so tops start just
under the snout and costumes leave a face opening."""
import math

from shapes import *

TOP = 0  # where a shirt starts


def shirt(color, y0=TOP, k=1.5, dip=8):
    return path(band(y0, k=k, top=(10, y0 + dip)), color)


def stripes(y0, y1, step, color, width, k=1.5, op=None):
    out = []
    y = y0
    while y < y1:
        out.append(path(band(y, min(y + width, y1), k=k), color, sw=0, op=op))
        y += step
    return out


def buttons(x, ys, color=WHITE, r=2.4):
    return [circ(x, y, r, color, sw=1.5) for y in ys]


def costume(color, hole=(22, -16, 21, 20), k=2.5, y0=-37):
    """A costume over the whole body with an opening for the face (drawn as a hole)."""
    d = band(y0, k=k, top=(0, y0 - 2 * k - 1))
    cx, cy, rx, ry = hole
    d += f" M {f(cx - rx)} {f(cy)} A {f(rx)} {f(ry)} 0 1 0 {f(cx + rx)} {f(cy)} A {f(rx)} {f(ry)} 0 1 0 {f(cx - rx)} {f(cy)} Z"
    return path(d, color).replace("<path ", '<path fill-rule="evenodd" ')


def hole_rim(hole=(22, -16, 21, 20), color=None, sw=3):
    cx, cy, rx, ry = hole
    return ell(cx, cy, rx, ry, "none", sw=sw, stroke=color or OUTLINE)


def cook_outfit(_):
    out = [shirt(WHITE)]
    out.append(path("M -6 4 Q 8 10 26 4 L 22 14 Q 8 18 -2 14 Z", LIGHT, sw=0))
    out += buttons(2, (16, 26), LIGHT) + buttons(20, (14, 24), LIGHT)
    out.append(line("M 11 8 L 11 38", LIGHT, 2))
    return out


def vamp_dress(_):
    out = [path("M -34 -2 L -46 -26 L -22 -8 Z", DRED), path("M -34 -2 L -42 -30 L -18 -10 Z", CHAR)]
    out.append(shirt(CHAR, y0=-2))
    out.append(path("M 4 2 Q 12 8 22 2 L 13 34 Z", DRED, sw=2))
    out.append(path(band(30, k=1.5), DRED, sw=0))
    return out


def pumpkin_suit(_):
    out = [path(band(-4, k=5, top=(6, 6)), ORANGE)]
    for x in (-20, 0, 20):
        out.append(line(f"M {f(x)} 0 Q {f(x * 1.4)} 22 {f(x)} 42", DORANGE, 2.2))
    out.append(path("M 0 4 L 6 12 L 12 4 L 18 12 L 24 4 L 20 20 Q 12 26 4 20 Z", "#6A3A10", sw=1.5))
    return out


def mummy_wrap(_):
    out = [shirt(CREAM, y0=-2)]
    for i, y in enumerate(range(4, 40, 7)):
        out.append(line(f"M {f(-body_x(y) + 1)} {f(y + 3)} L {f(body_x(y) - 1)} {f(y - 3)}", TAN, 1.6))
    out.append(path("M 30 20 Q 40 26 36 36 Q 32 30 28 26 Z", CREAM, sw=2))
    return out


def jacket(_):
    out = [shirt(NAVY)]
    out.append(path("M -2 2 Q 10 6 24 2 L 11 30 Z", WHITE, sw=2))
    out.append(path("M 11 30 L 6 4 L 11 10 L 16 4 Z", DRED, sw=1.5))
    out.append(line("M -4 2 L 10 32 L 26 2", CHAR, 2))
    out += buttons(11, (34,), DGREY)
    return out


def tuxedo(_):
    out = [shirt(CHAR)]
    out.append(path("M -2 2 Q 10 7 24 2 L 11 34 Z", WHITE, sw=2))
    out += buttons(11, (18, 25), CHAR, 1.6)
    out.append(path("M 11 8 L 4 4 L 4 12 Z", CHAR, sw=1.5))
    out.append(path("M 11 8 L 18 4 L 18 12 Z", CHAR, sw=1.5))
    out.append(line("M -4 2 L 10 36 L 26 2", "#6A5E58", 2))
    return out


def farm_dress(_):
    out = [path(band(4, k=3), WHITE)]
    for x in range(-36, 40, 8):
        out.append(vstripe(x, 4, 4, RED, k=3, op=0.45))
    out += stripes(6, 44, 8, RED, 4, k=3, op=0.45)
    out.append(path(band(4, k=3), "none"))
    out.append(path("M -20 2 L -16 14 L -8 14 L -10 2 Z", BLUE, sw=2))
    out.append(path("M 28 2 L 22 14 L 14 14 L 18 2 Z", BLUE, sw=2))
    return out


def suspender_pants(_):
    out = [path(band(16, k=2), BROWN)]
    out.append(line("M 6 22 L 6 40", DBROWN, 2))
    out.append(rect(-22, 8, 6, 14, CHAR, r=2, sw=1.5))
    out.append(rect(20, 8, 6, 14, CHAR, r=2, sw=1.5))
    out.append(line("M -19 8 L -20 -2", CHAR, 5))
    out.append(line("M 23 8 L 24 -2", CHAR, 5))
    out += [circ(-19, 18, 2, GOLD, sw=1.2), circ(23, 18, 2, GOLD, sw=1.2)]
    return out


def tavik_outfit(_):
    out = [path("M -30 -4 Q -52 20 -44 44 L -22 40 Z", DRED)]
    out.append(shirt(PURPLE))
    out.append(path(band(18, 26, k=1.8), CHAR, sw=2))
    out.append(rect(4, 16, 14, 12, GOLD, r=3, sw=2))
    out.append(poly([(11, 4), (14, 10), (8, 10)], GOLD, sw=1.5))
    return out


def space_suit(_):
    out = [shirt(WHITE, y0=-2, k=3)]
    out.append(rect(2, 10, 22, 16, SILVER, r=3, sw=2))
    out += [circ(8, 15, 2, RED, sw=1), circ(14, 15, 2, LGREEN, sw=1), circ(20, 15, 2, BLUE, sw=1)]
    out.append(rect(6, 20, 14, 3, DGREY, r=1, sw=0))
    out.append(path(band(30, 34, k=3), ORANGE, sw=0))
    out.append(path("M -30 0 Q -8 8 30 0", "none"))
    return out


SHARK_HOLE = (22, -16, 20, 19)


def shark_costume(_):
    out = [path("M -8 -36 Q -18 -48 -24 -58 Q -4 -52 10 -38 Z", "#8EA3B5")]
    out.append(path("M -36 14 Q -50 4 -60 -6 Q -54 14 -60 34 Q -48 26 -34 28 Z", "#8EA3B5"))
    out.append(costume("#8EA3B5", SHARK_HOLE))
    out.append(path("M 4 4 Q 20 40 -20 36 Q -34 24 -30 12 Q -6 20 4 4 Z", WHITE, sw=0))
    cx, cy, rx, ry = SHARK_HOLE
    for i in range(9):
        a = math.radians(200 - i * 25)
        x, y = cx + rx * math.cos(a), cy - ry * math.sin(a)
        nx, ny = -math.cos(a), math.sin(a)
        out.append(poly([(x - 3 * ny, y + 3 * nx), (x + nx * 6, y + ny * 6), (x + 3 * ny, y - 3 * nx)], WHITE, sw=1.2))
    out.append(hole_rim(SHARK_HOLE))
    out.append(line("M -22 -6 L -16 -10 M -24 0 L -18 -4 M -26 6 L -20 2", "#6F8597", 2))
    return out


def hotdog(_):
    hole = (22, -16, 19, 18)
    out = [path(band(-37, k=4, top=(0, -44)), "#E8B26A")]
    out.append(costume("#C8553D", hole, k=1))
    out.append(line("M -24 -20 Q -18 -14 -24 -6 Q -18 0 -24 8 Q -18 14 -24 22 Q -18 28 -22 34", GOLD, 3.5))
    out.append(path("M -40 -10 Q -48 16 -34 40 Q -26 30 -30 -4 Z", "#E8B26A"))
    out.append(hole_rim(hole))
    return out


def mankini(_):
    return [line("M -20 -4 L 6 34", LGREEN, 4.5), line("M 28 -4 L 10 34", LGREEN, 4.5),
            path("M 0 30 Q 8 40 16 30 L 14 40 L 2 40 Z", LGREEN, sw=2),
            line("M -20 -4 L 6 34", DGREEN, 1, op=0.6), line("M 28 -4 L 10 34", DGREEN, 1, op=0.6)]


def santa_coat(_):
    out = [shirt(RED)]
    out.append(path(band(32, k=2), WHITE))
    out.append(path("M 6 4 L 14 4 L 14 34 L 6 34 Z", WHITE, sw=2))
    out.append(path(band(18, 25, k=1.8), CHAR, sw=2))
    out.append(rect(4, 16.5, 12, 10, GOLD, r=2, sw=2))
    out.append(rect(7, 19.5, 6, 4, CHAR, r=1, sw=0))
    return out


def elf_coat(_):
    y0 = 28
    pts = [(-body_x(y0), y0)]
    for i in range(1, 8):
        x = -body_x(y0) + i * (2 * body_x(y0)) / 8
        pts.append((x, y0 + (10 if i % 2 else 0)))
    out = [shirt(GREEN)]
    out.append(poly([(-body_x(y0), y0)] + pts + [(body_x(y0), y0)], GREEN))
    out.append(path(band(14, 21, k=1.8), BROWN, sw=2))
    out.append(rect(5, 12.5, 11, 10, GOLD, r=2, sw=2))
    out.append(path("M -6 2 Q 10 10 28 2 L 22 8 Q 10 14 -2 8 Z", RED, sw=2))
    return out


def swim_trunks(_):
    out = [path(band(18, k=2), BLUE)]
    out += stripes(22, 44, 8, WHITE, 3, k=2)
    out.append(path(band(18, k=2), "none"))
    out.append(line("M 8 18 L 8 28", NAVY, 2))
    return out


def sailor_jacket(_):
    out = [shirt(WHITE)]
    out.append(path("M -30 -2 Q -8 6 30 -2 L 24 12 Q 12 8 11 22 Q 6 8 -24 14 Z", NAVY))
    out.append(line("M -22 10 Q -6 6 8 18", WHITE, 1.6))
    out.append(path("M 11 18 L 4 30 L 11 26 L 18 30 Z", RED, sw=2))
    out += stripes(32, 44, 8, NAVY, 3, k=1.5)
    return out


def overalls(_):
    out = [path(band(16, k=2), DBLUE)]
    out.append(path("M -8 18 L -8 0 L 26 0 L 26 18 Z", DBLUE))
    out.append(rect(2, 4, 14, 9, "#4B8EC4", r=2, sw=1.6))
    out.append(line("M -8 2 L -20 -4", DBLUE, 5))
    out.append(line("M 26 2 L 30 -4", DBLUE, 5))
    out += [circ(-6, 2, 2.2, GOLD, sw=1.2), circ(24, 2, 2.2, GOLD, sw=1.2)]
    out.append(line("M 8 26 L 8 40", NAVY, 2))
    return out


def hoodie(_):
    out = [shirt("#A8A39C", y0=-2)]
    out.append(path("M -36 -4 Q -46 -22 -28 -28 Q -16 -12 4 -2 Q -16 6 -36 -4 Z", "#96918A"))
    out.append(path("M -4 22 L 26 22 L 28 34 L -6 34 Z", "#96918A", sw=2))
    out.append(line("M 8 2 L 6 16", WHITE, 2))
    out.append(line("M 18 2 L 18 14", WHITE, 2))
    out.append(path(band(36, k=1.8), "#96918A", sw=2))
    return out


def raincoat(_):
    out = [shirt(GOLD)]
    out.append(path("M -4 0 L 11 10 L 28 0 L 24 -4 L 11 4 L 0 -4 Z", DGOLD, sw=2))
    out += buttons(11, (16, 25, 34), "#F9F2D0")
    out.append(path("M -24 18 L -10 18", DGOLD, sw=2))
    return out


def kimono(_):
    out = [shirt("#E07A5F")]
    for x, y in ((-20, 10), (-8, 32), (24, 32), (-26, 28), (28, 12)):
        out += flower(x, y, 3, CREAM, GOLD)
    out.append(path("M -2 0 L 22 22 L 28 12 L 8 0 Z", CREAM, sw=2))
    out.append(path(band(14, 24, k=1.8), NAVY, sw=2))
    out.append(rect(0, 13, 10, 12, GOLD, r=2, sw=1.5))
    return out


def pirate_coat(_):
    out = [shirt(DRED)]
    out.append(path("M -2 2 Q 10 6 24 2 L 11 26 Z", CREAM, sw=2))
    out.append(path("M -6 2 L 8 26 L 2 30 L -14 4 Z", "#C94A4A", sw=2))
    out.append(path("M 28 2 L 14 26 L 20 30 L 34 6 Z", "#C94A4A", sw=2))
    out += buttons(2, (30, 37), GOLD) + buttons(20, (30, 37), GOLD)
    return out


def knight_armor(_):
    out = [shirt(SILVER, k=2.5)]
    out.append(path(band(18, 22, k=2.5), STEEL, sw=2))
    out.append(path(band(30, 34, k=2.5), STEEL, sw=2))
    out.append(path("M -2 4 Q 12 10 26 4 Q 26 14 12 18 Q -2 14 -2 4 Z", "#DDE2E8", sw=2))
    for x, y in ((-24, 8), (30, 8), (-26, 26), (32, 26)):
        out.append(circ(x, y, 1.8, DGREY, sw=0))
    out.append(ell(-10, 10, 6, 3, WHITE, sw=0, op=0.45))
    return out


def police_uniform(_):
    out = [shirt(NAVY)]
    out.append(path("M -2 2 L 11 12 L 24 2 Z", "#5F7FA8", sw=2))
    out += buttons(11, (18, 26), GOLD, 2)
    out.append(poly(star(-12, 14, 5, 2.5), GOLD, sw=1.5))
    out.append(rect(16, 12, 12, 9, "#3D5A85", r=2, sw=1.6))
    out.append(path(band(30, 35, k=1.8), CHAR, sw=2))
    return out


def firefighter(_):
    out = [shirt("#C8A36A")]
    out += [path(band(22, 26, k=1.5), GOLD, sw=1.5), path(band(34, 38, k=1.5), GOLD, sw=1.5)]
    out.append(line("M 11 4 L 11 40", "#8A6A3A", 2.5))
    for y in (10, 16):
        out.append(rect(8, y, 6, 3, CHAR, r=1, sw=0))
    return out


def lab_coat(_):
    out = [shirt(WHITE, k=2.5)]
    out.append(path("M -4 2 L 8 18 L 4 4 Z", LIGHT, sw=2))
    out.append(path("M 26 2 L 14 18 L 18 4 Z", LIGHT, sw=2))
    out.append(line("M 11 18 L 11 42", LIGHT, 2))
    out.append(rect(-24, 16, 12, 10, WHITE, r=2, sw=1.6))
    out.append(line("M -20 12 L -20 20", BLUE, 2.5))
    return out


def t_shirt(_):
    return [shirt(RED), path("M 2 2 Q 11 10 22 2", "none", sw=2)]


def striped_shirt(_):
    out = [shirt(WHITE)]
    out += stripes(6, 44, 8, BLUE, 4)
    out.append(shirt("none"))
    return out


def sweater(_):
    out = [shirt(GREEN)]
    out.append(poly([(-28, 16), (-18, 10), (-8, 16), (2, 10), (12, 16), (22, 10), (32, 16)], "none", sw=2.2, close=False, stroke=LGREEN))
    out.append(poly([(-28, 24), (-18, 18), (-8, 24), (2, 18), (12, 24), (22, 18), (32, 24)], "none", sw=2.2, close=False, stroke=CREAM))
    out.append(path(band(34, k=1.8), DGREEN, sw=2))
    return out


def ball_gown(_):
    out = [path("M -30 14 Q -40 30 -46 44 Q 0 52 46 44 Q 40 30 32 14 Z", HPINK)]
    out.append(path(band(0, 16, k=1.5, top=(10, 8)), ROSE))
    out.append(line("M -20 24 Q -26 34 -30 44 M 0 22 L 0 48 M 20 24 Q 26 34 30 44", ROSE, 2))
    out.append(path(band(14, 18, k=1.8), DRED, sw=1.5))
    return out


def tutu(_):
    out = [path(band(4, 14, k=1.5, top=(10, 10)), HPINK)]
    for row, (y, rx, c) in enumerate(((22, 50, HPINK), (16, 46, "#F7C6D6"))):
        for i in range(11):
            a = math.pi * i / 10
            out.append(ell(-rx * math.cos(a) * 0.92, y + 2 * math.sin(a * 4 + row), 8.5, 6, c, sw=1.8))
    out.append(path(band(12, 17, k=1.8), ROSE, sw=2))
    return out


def cowboy_vest(_):
    out = [path(band(-2, k=2), "none", sw=0)]
    out.append(path("M -36 0 L -6 0 L 0 36 L -30 34 Q -38 18 -36 0 Z", BROWN))
    out.append(path("M 36 0 L 24 0 L 20 34 L 30 32 Q 38 18 36 0 Z", BROWN))
    out.append(poly(star(-16, 14, 6, 2.6), GOLD, sw=1.5))
    out.append(line("M -34 30 L -28 36 M -26 32 L -22 38 M -18 33 L -16 39", DBROWN, 2))
    return out


def hawaiian_shirt(_):
    out = [shirt(TEAL)]
    for x, y, c in ((-22, 10, ROSE), (-6, 28, GOLD), (24, 26, ROSE), (-28, 28, WHITE), (8, 14, WHITE), (28, 8, GOLD)):
        out += flower(x, y, 3.4, c, ORANGE if c != GOLD else RED)
    out.append(path("M -2 2 L 11 12 L 24 2", "none", sw=2))
    out += buttons(11, (20, 30), CREAM, 1.8)
    return out


def wizard_robe(_):
    out = [path(band(-2, k=3), DBLUE)]
    for x, y, r in ((-20, 10, 4.5), (16, 26, 4), (-6, 32, 3.5), (26, 8, 3), (-28, 28, 3)):
        out.append(poly(star(x, y, r, r * 0.45), GOLD, sw=1))
    out.append(path(band(16, 21, k=3), GOLD, sw=1.5))
    return out


DINO_HOLE = (22, -16, 20, 19)


def dino_costume(_):
    out = [path("M -34 18 Q -56 20 -62 40 Q -46 30 -30 34 Z", "#6DBE45")]
    for x, y in ((-8, -38), (-22, -32), (-32, -20), (-38, -6)):
        out.append(poly([(x - 5, y + 4), (x - 6, y - 8), (x + 5, y)], GOLD, sw=2))
    out.append(costume("#6DBE45", DINO_HOLE))
    out.append(path("M 0 8 Q 20 40 -14 38 Q -26 28 -22 16 Q -8 20 0 8 Z", "#C9E07A", sw=0))
    for x, y in ((-16, 24), (-6, 30), (4, 20)):
        out.append(line(f"M {f(x)} {f(y)} l 6 0", "#8FB845", 1.8))
    out.append(hole_rim(DINO_HOLE))
    return out


def chicken_suit(_):
    hole = (22, -16, 19, 18)
    out = [path("M -6 -38 Q -8 -52 2 -50 Q 4 -58 12 -52 Q 20 -56 18 -44 Q 14 -38 4 -36 Z", RED)]
    out.append(costume(WHITE, hole))
    out.append(path("M -34 4 Q -26 -8 -8 2 Q -10 22 -30 28 Q -40 20 -34 4 Z", CREAM))
    out.append(line("M -28 10 Q -22 14 -16 10 M -30 18 Q -24 22 -18 18", TAN, 1.6))
    out.append(hole_rim(hole))
    return out


def banana_suit(_):
    hole = (22, -14, 19, 18)
    out = [path("M -4 -38 Q -4 -50 4 -52 Q 8 -46 6 -38 Z", DBROWN, sw=2)]
    out.append(costume(YELLOW, hole))
    out.append(line("M -30 -10 Q -20 20 6 36", "#E0B836", 2.2))
    out.append(line("M -14 -30 Q -28 -10 -28 10", "#E0B836", 2))
    out.append(circ(-20, 24, 1.8, DBROWN, sw=0))
    out.append(circ(-8, 32, 1.5, DBROWN, sw=0))
    out.append(hole_rim(hole))
    return out


def pajamas(_):
    out = [shirt(SKY)]
    for x, y in ((-22, 10), (-10, 22), (2, 34), (20, 20), (-26, 30), (28, 32), (30, 8)):
        out.append(circ(x, y, 2.4, WHITE, sw=0))
    out.append(path("M -2 2 L 11 12 L 24 2", "none", sw=2))
    out += buttons(11, (18, 27), BLUE, 1.8)
    return out


def apron(_):
    out = [line("M -30 14 L -6 14", "#C9B8A8", 3), line("M 30 14 L 26 14", "#C9B8A8", 3)]
    out.append(path("M -6 -2 L 28 -2 L 28 12 Q 34 22 30 38 Q 12 44 -6 40 Q -12 22 -6 12 Z", CREAM))
    out.append(line("M -6 -2 L -14 -8", "#C9B8A8", 2.5))
    out.append(rect(2, 22, 16, 10, WHITE, r=2, sw=1.6))
    out.append(line("M -6 12 L 28 12", RED, 2))
    return out


def kilt(_):
    out = [path(band(18, k=2.5), DGREEN)]
    for x in range(-36, 40, 9):
        out.append(vstripe(x, 3, 18, RED, k=2.5, op=0.55))
    out += stripes(24, 44, 9, NAVY, 3, k=2.5, op=0.55)
    out.append(path(band(18, k=2.5), "none"))
    out.append(rect(-2, 22, 12, 12, CREAM, r=5, sw=1.8))
    return out


def toga(_):
    out = [path(band(6, k=2, top=(0, 6)), WHITE)]
    out.append(path("M -20 -4 Q -6 -6 30 36 L 18 40 Q -2 14 -28 4 Z", CREAM))
    out.append(line("M -10 8 Q 6 18 16 32 M -20 12 Q -4 22 4 36", LIGHT, 1.8))
    out.append(circ(-20, 0, 3, GOLD, sw=1.5))
    return out


def superhero(_):
    out = [path("M -30 -4 Q -54 22 -46 44 L -24 40 Z", RED)]
    out.append(shirt(BLUE))
    out.append(path("M 2 6 L 22 6 L 26 12 L 12 28 L -2 12 Z", GOLD))
    out.append(path("M 8 10 L 18 10 L 12 20 Z", RED, sw=1.5))
    out.append(path(band(30, 34, k=1.8), RED, sw=1.8))
    return out


PANTS = {
    "vampDress": vamp_dress, "itemPumpkinSuit": pumpkin_suit, "mummyWrap": mummy_wrap,
    "cookOutfit": cook_outfit, "itemJacket": jacket, "farmDress": farm_dress,
    "suspenderPants": suspender_pants, "tavikOutfit": tavik_outfit, "spaceSuit": space_suit,
    "sharkCostume": shark_costume, "itemHotdog": hotdog, "itemMankini": mankini, "santaCoat": santa_coat,
    "itemSwimTrunks": swim_trunks, "itemSailorJacket": sailor_jacket, "itemTuxedo": tuxedo,
    "itemOveralls": overalls, "itemHoodie": hoodie, "itemRaincoat": raincoat, "itemKimono": kimono,
    "itemPirateCoat": pirate_coat, "itemKnightArmor": knight_armor, "itemPoliceUniform": police_uniform,
    "itemFirefighterSuit": firefighter, "itemLabCoat": lab_coat, "itemTShirt": t_shirt,
    "itemStripedShirt": striped_shirt, "itemSweater": sweater, "itemBallGown": ball_gown, "itemTutu": tutu,
    "itemCowboyVest": cowboy_vest, "itemHawaiianShirt": hawaiian_shirt, "itemWizardRobe": wizard_robe,
    "itemDinoCostume": dino_costume, "itemChickenSuit": chicken_suit, "itemBananaSuit": banana_suit,
    "itemPajamas": pajamas, "itemApron": apron, "itemKilt": kilt, "itemToga": toga,
    "itemSuperheroSuit": superhero, "elfCoat": elf_coat,
}
