"""Head items: drawn at the hat point (the body centre). The crown of the head is at y = -36,
the ears stand on it at x = -27 and x = 21, the eyes sit at (9, -31) and (34, -31), facing
right. Art stays within about 100 px above the body centre."""
import math

from shapes import *

CX = -3  # middle of the crown


def brim_hat(crown, brim, band_c=None, w=38, h=34, brim_w=56, y=-36, tilt=-4, top_r=8):
    """A hat with a crown and a flat brim (top hat, bowler, cowboy...)."""
    out = []
    g = []
    g.append(path(f"M {f(CX - w / 2)} {f(y)} L {f(CX - w / 2 + 2)} {f(y - h + top_r)} "
                  f"Q {f(CX - w / 2 + 2)} {f(y - h)} {f(CX - w / 2 + top_r + 2)} {f(y - h)} "
                  f"L {f(CX + w / 2 - top_r - 2)} {f(y - h)} Q {f(CX + w / 2 - 2)} {f(y - h)} {f(CX + w / 2 - 2)} {f(y - h + top_r)} "
                  f"L {f(CX + w / 2)} {f(y)} Z", crown))
    if band_c:
        g.append(path(f"M {f(CX - w / 2 + 0.5)} {f(y - 4)} L {f(CX - w / 2 + 1.2)} {f(y - 11)} "
                      f"L {f(CX + w / 2 - 1.2)} {f(y - 11)} L {f(CX + w / 2 - 0.5)} {f(y - 4)} Z", band_c, sw=2))
    g.append(ell(CX, y, brim_w / 2, 6, brim))
    out.append(group(g, rot(tilt, CX, y)))
    return out


def cap(color, visor, y=-34, dome=26, shade=None, button=True):
    out = [path(f"M {f(CX - 30)} {f(y)} C {f(CX - 30)} {f(y - dome * 1.3)} {f(CX + 30)} {f(y - dome * 1.3)} {f(CX + 30)} {f(y)} Z", color)]
    if shade:
        out.append(path(f"M {f(CX - 24)} {f(y - 4)} C {f(CX - 22)} {f(y - dome)} {f(CX - 6)} {f(y - dome * 0.95)} {f(CX - 4)} {f(y - dome * 0.9)} "
                        f"C {f(CX - 14)} {f(y - dome * 0.7)} {f(CX - 18)} {f(y - 10)} {f(CX - 24)} {f(y - 4)} Z", shade, sw=0, op=0.5))
    out.append(path(f"M {f(CX + 20)} {f(y - 3)} Q {f(CX + 46)} {f(y - 6)} {f(CX + 50)} {f(y + 1)} Q {f(CX + 36)} {f(y + 4)} {f(CX + 18)} {f(y + 2)} Z", visor))
    if button:
        out.append(circ(CX, y - dome * 0.98, 3, visor, sw=2))
    return out


def dome(color, rim=None, top=-92, back=-18, front=-44):
    """A helmet over the crown that stands where the ears were: low at the back, high enough
    at the front to leave the eyes free (they are drawn under it)."""
    bx, fx = CX - 44, CX + 43
    edge = f"Q {f(CX + 2)} {f(front + 8)} {f(bx)} {f(back)}"
    out = [path(f"M {f(bx)} {f(back)} C {f(bx - 4)} {f(top)} {f(fx + 2)} {f(top - 4)} {f(fx)} {f(front)} {edge} Z", color)]
    if rim:
        out.append(path(f"M {f(bx - 2)} {f(back + 3)} Q {f(CX + 2)} {f(front + 12)} {f(fx + 2)} {f(front + 3)} "
                        f"L {f(fx - 1)} {f(front - 5)} Q {f(CX + 2)} {f(front + 1)} {f(bx + 1)} {f(back - 6)} Z", rim))
    out.append(ell(CX - 14, (top + front) / 2 - 6, 9, 5, WHITE, sw=0, op=0.35))
    return out


def hair_back(color, y=-40, fore=None):
    """Hair over the crown and down the back of the head, leaving the face free."""
    out = [path(f"M {f(CX + 32)} {f(y + 4)} C {f(CX + 30)} {f(y - 30)} {f(CX - 38)} {f(y - 34)} {f(CX - 42)} {f(y + 6)} "
                f"C {f(CX - 44)} {f(y + 22)} {f(CX - 40)} {f(y + 32)} {f(CX - 32)} {f(y + 38)} "
                f"Q {f(CX - 26)} {f(y + 18)} {f(CX - 18)} {f(y + 8)} Q {f(CX + 4)} {f(y - 2)} {f(CX + 32)} {f(y + 4)} Z", color)]
    if fore:
        out.append(line(f"M {f(CX - 22)} {f(y - 10)} Q {f(CX - 4)} {f(y - 20)} {f(CX + 16)} {f(y - 10)}", fore, 3))
    return out


def cook_hat(_):
    out = [rect(CX - 22, -50, 44, 18, WHITE, r=4)]
    out += [circ(CX - 16, -62, 14, WHITE), circ(CX + 16, -62, 14, WHITE), circ(CX, -72, 17, WHITE)]
    out.append(path(f"M {f(CX - 20)} {f(-54)} Q {f(CX)} {f(-60)} {f(CX + 20)} {f(-54)} L {f(CX + 20)} -48 L {f(CX - 20)} -48 Z", WHITE, sw=0))
    out.append(ell(CX - 6, -76, 6, 4, LIGHT, sw=0, op=0.8))
    return out


def tophat(_):
    return brim_hat(CHAR, CHAR, RED, w=36, h=50, brim_w=58)


def bowler(_):
    out = [ell(CX, -36, 30, 6, CHAR), path(f"M {f(CX - 20)} -36 C {f(CX - 22)} -70 {f(CX + 22)} -70 {f(CX + 20)} -36 Z", CHAR)]
    out.append(rect(CX - 20.5, -43, 41, 6, DRED, sw=2))
    out.append(ell(CX - 7, -56, 6, 4, WHITE, sw=0, op=0.25))
    return [group(out, rot(-4, CX, -36))]


def cowboy(_):
    out = [path(f"M {f(CX - 44)} -40 Q {f(CX - 40)} -30 {f(CX)} -31 Q {f(CX + 40)} -30 {f(CX + 44)} -40 Q {f(CX + 40)} -36 {f(CX + 24)} -38 "
                f"L {f(CX - 24)} -38 Q {f(CX - 40)} -36 {f(CX - 44)} -40 Z", BROWN)]
    out.append(path(f"M {f(CX - 20)} -37 C {f(CX - 24)} -66 {f(CX - 8)} -64 {f(CX)} -58 C {f(CX + 8)} -64 {f(CX + 24)} -66 {f(CX + 20)} -37 Z", BROWN))
    out.append(path(f"M {f(CX - 20)} -38 L {f(CX - 21)} -44 L {f(CX + 21)} -44 L {f(CX + 20)} -38 Z", DBROWN, sw=2))
    return [group(out, rot(-3, CX, -36))]


def prison_hat(_):
    out = cap(WHITE, CHAR, button=False)
    for i, yy in enumerate((-40, -48, -56)):
        w = body_like(yy)
        out.insert(1 + i, path(f"M {f(CX - w)} {f(yy)} L {f(CX + w)} {f(yy)} L {f(CX + w - 1)} {f(yy - 4)} L {f(CX - w + 1)} {f(yy - 4)} Z", CHAR, sw=0))
    return out


def body_like(yy, y=-34, dome_h=26):
    # Half-width of the cap dome at height yy (for stripes).
    t = max(0.0, min(1.0, (y - yy) / (dome_h * 0.98)))
    return 29 * math.sqrt(max(0.0, 1 - t * t))


def military_helmet(_):
    out = dome(DGREEN, rim=GREEN)
    out.append(line(f"M {f(CX - 26)} -46 Q {f(CX)} -56 {f(CX + 26)} -46", "#55661B", 2, op=0.8))
    out.append(circ(CX - 12, -62, 2.5, "#55661B", sw=0))
    out.append(circ(CX + 8, -66, 2, "#55661B", sw=0))
    return out


def asian_hat(_):
    out = [path(f"M {f(CX - 52)} -34 L {f(CX)} -78 L {f(CX + 52)} -34 Q {f(CX)} -26 {f(CX - 52)} -34 Z", STRAW)]
    for dx in (-30, -14, 0, 14, 30):
        out.append(line(f"M {f(CX)} -76 L {f(CX + dx)} -32", TAN, 1.6))
    out.append(circ(CX, -78, 3, TAN, sw=2))
    return out


def hardhat(_):
    out = [path(f"M {f(CX - 28)} -36 C {f(CX - 28)} -72 {f(CX + 28)} -72 {f(CX + 28)} -36 Z", GOLD)]
    out.append(rect(CX - 38, -40, 76, 8, GOLD, r=4))
    out.append(path(f"M {f(CX - 5)} -36 L {f(CX - 4)} -64 Q {f(CX)} -66 {f(CX + 4)} -64 L {f(CX + 5)} -36 Z", DGOLD, sw=2))
    out.append(ell(CX - 14, -56, 6, 4, WHITE, sw=0, op=0.45))
    return out


def police_hat(_):
    out = [path(f"M {f(CX - 34)} -50 Q {f(CX - 36)} -66 {f(CX)} -68 Q {f(CX + 38)} -66 {f(CX + 34)} -50 Q {f(CX)} -44 {f(CX - 34)} -50 Z", NAVY)]
    out.append(path(f"M {f(CX - 24)} -50 L {f(CX - 24)} -38 Q {f(CX)} -34 {f(CX + 24)} -38 L {f(CX + 24)} -50 Q {f(CX)} -46 {f(CX - 24)} -50 Z", NAVY))
    out.append(path(f"M {f(CX - 24)} -41 Q {f(CX)} -37 {f(CX + 24)} -41 L {f(CX + 24)} -38 Q {f(CX)} -34 {f(CX - 24)} -38 Z", CHAR, sw=0))
    out.append(path(f"M {f(CX + 14)} -38 Q {f(CX + 34)} -40 {f(CX + 40)} -34 Q {f(CX + 26)} -31 {f(CX + 12)} -35 Z", CHAR))
    out += [poly(star(CX + 8, -55, 6, 3), GOLD, sw=1.5)]
    return out


def police_siren(fr):
    lit = {0: RED, 2: BLUE}.get(fr)
    out = [rect(CX - 16, -44, 32, 10, GREY, r=3)]
    if lit:
        out.append(circ(CX, -56, 24, lit, sw=0, op=0.25))
        out.append(circ(CX, -56, 16, lit, sw=0, op=0.3))
    out.append(path(f"M {f(CX - 12)} -44 L {f(CX - 12)} -58 C {f(CX - 12)} -72 {f(CX + 12)} -72 {f(CX + 12)} -58 L {f(CX + 12)} -44 Z",
                    lit or ("#E8B7B7" if fr == 1 else "#B7C8E8")))
    out.append(ell(CX - 5, -60, 3, 5, WHITE, sw=0, op=0.7))
    return out


def farm_hat(_):
    out = [path(f"M {f(CX - 50)} -42 Q {f(CX - 30)} -32 {f(CX)} -40 Q {f(CX + 30)} -32 {f(CX + 50)} -42 Q {f(CX + 36)} -52 {f(CX)} -50 Q {f(CX - 36)} -52 {f(CX - 50)} -42 Z", STRAW)]
    out.append(path(f"M {f(CX - 22)} -46 C {f(CX - 24)} -74 {f(CX + 24)} -74 {f(CX + 22)} -46 Z", STRAW))
    out.append(path(f"M {f(CX - 22)} -46 L {f(CX - 23)} -53 L {f(CX + 23)} -53 L {f(CX + 22)} -46 Z", RED, sw=2))
    for dx in (-14, -4, 6, 16):
        out.append(line(f"M {f(CX + dx)} -56 L {f(CX + dx * 0.8)} -66", TAN, 1.4))
    return out


def propeller_hat(_):
    out = cap(RED, BLUE, y=-38, dome=22, button=False)
    out.insert(1, path(f"M {f(CX - 10)} -38 C {f(CX - 10)} -62 {f(CX + 10)} -62 {f(CX + 10)} -38 Z", GOLD, sw=2))
    out.append(line(f"M {f(CX)} -66 L {f(CX)} -74", OUTLINE, 2.5))
    out.append(path(f"M {f(CX)} -76 Q {f(CX - 16)} -84 {f(CX - 22)} -77 Q {f(CX - 14)} -72 {f(CX)} -76 Z", LGREEN, sw=2))
    out.append(path(f"M {f(CX)} -76 Q {f(CX + 16)} -84 {f(CX + 22)} -77 Q {f(CX + 14)} -72 {f(CX)} -76 Z", GOLD, sw=2))
    out.append(circ(CX, -76, 3, RED, sw=1.5))
    return out


def aviator_hat(_):
    out = [path(f"M {f(CX - 32)} -38 C {f(CX - 34)} -74 {f(CX + 32)} -74 {f(CX + 30)} -40 Q {f(CX)} -46 {f(CX - 32)} -38 Z", BROWN)]
    out.append(path(f"M {f(CX - 32)} -40 Q {f(CX - 36)} -24 {f(CX - 28)} -18 Q {f(CX - 22)} -28 {f(CX - 20)} -42 Z", BROWN))
    out.append(line(f"M {f(CX - 24)} -60 Q {f(CX)} -68 {f(CX + 24)} -60", DBROWN, 2))
    out.append(rect(CX - 18, -60, 42, 7, DBROWN, r=3, sw=2))
    out.append(circ(CX - 4, -60, 8, SKY))
    out.append(circ(CX + 15, -60, 8, SKY))
    out.append(ell(CX - 6, -62, 3, 2, WHITE, sw=0, op=0.8))
    out.append(ell(CX + 13, -62, 3, 2, WHITE, sw=0, op=0.8))
    return out


def beer_hat(_):
    out = []
    for sx in (-1, 1):
        x = CX + sx * 36
        out.append(rect(x - 9, -72, 18, 28, GOLD if sx < 0 else RED, r=4))
        out.append(rect(x - 9, -72, 18, 5, SILVER, r=2, sw=1.8))
        out.append(line(f"M {f(x - sx * 2)} -72 Q {f(x - sx * 4)} -86 {f(CX + sx * 4)} -78 L {f(CX + sx * 2)} -60", WHITE, 3))
    out += dome(RED, rim=WHITE, top=-86)
    return out


def helmet(_):
    out = dome(SILVER, rim=STEEL)
    out.append(path(f"M {f(CX - 8)} -88 Q {f(CX - 4)} -90 {f(CX)} -88 L {f(CX + 2)} -42 L {f(CX - 6)} -38 Z", RED, sw=2))
    return out


def warm_hat(_):
    out = dome(TEAL, top=-96)
    for dx in (-24, -8, 8, 24):
        out.append(line(f"M {f(CX + dx)} {f(-40 + dx * 0.1)} Q {f(CX + dx * 1.1)} -58 {f(CX + dx * 0.8)} -74", DBLUE, 2, op=0.6))
    bx, fx = CX - 44, CX + 43
    out.append(path(f"M {f(bx - 2)} -16 Q {f(CX + 2)} -32 {f(fx + 2)} -41 L {f(fx - 1)} -54 Q {f(CX + 2)} -46 {f(bx + 1)} -30 Z", CREAM))
    out.append(circ(CX - 2, -89, 9, CREAM))
    return out


def egg_hat(_):
    pts = [(CX - 40, -28)]
    for i in range(1, 9):
        pts.append((CX - 40 + i * 10, -28 + (-8 if i % 2 else 0)))
    d = f"M {f(CX - 40)} -28 C {f(CX - 44)} -86 {f(CX + 44)} -86 {f(CX + 40)} -28 " + " ".join(
        f"L {f(x)} {f(y)}" for x, y in reversed(pts)) + " Z"
    return [path(d, CREAM), ell(CX - 16, -62, 8, 5, WHITE, sw=0, op=0.7),
            path(f"M {f(CX + 6)} -36 Q {f(CX + 20)} -30 {f(CX + 30)} -38 Q {f(CX + 20)} -46 {f(CX + 6)} -36 Z", GOLD, sw=1.8)]


def cardboard_hat(_):
    out = [path(f"M {f(CX - 40)} -14 L {f(CX - 42)} -78 L {f(CX + 42)} -78 L {f(CX + 40)} -14 Z", CARD)]
    out.append(path(f"M {f(CX - 42)} -78 L {f(CX - 52)} -92 L {f(CX - 6)} -92 L {f(CX)} -78 Z", "#B5874C"))
    out.append(path(f"M {f(CX + 42)} -78 L {f(CX + 50)} -90 L {f(CX + 8)} -92 L {f(CX)} -78 Z", "#B5874C"))
    out.append(rect(CX + 4, -40, 30, 16, "#2A1C12", r=5, sw=2))  # eye hole
    out.append(line(f"M {f(CX - 30)} -66 L {f(CX - 12)} -66", "#A97A41", 2))
    out.append(line(f"M {f(CX - 30)} -60 L {f(CX - 18)} -60", "#A97A41", 2))
    return out


def head_monster(_):
    out = [path(f"M {f(CX - 30)} -66 Q {f(CX - 46)} -84 {f(CX - 40)} -96 Q {f(CX - 30)} -84 {f(CX - 18)} -76 Z", CREAM),
           path(f"M {f(CX + 24)} -66 Q {f(CX + 40)} -84 {f(CX + 34)} -96 Q {f(CX + 24)} -84 {f(CX + 12)} -76 Z", CREAM)]
    out.append(path(f"M {f(CX - 44)} -12 C {f(CX - 50)} -92 {f(CX + 50)} -92 {f(CX + 44)} -12 Q {f(CX)} -4 {f(CX - 44)} -12 Z", "#7DBE5A"))
    out.append(path(f"M {f(CX - 40)} -16 L {f(CX - 34)} -6 L {f(CX - 28)} -15 L {f(CX - 22)} -5 L {f(CX - 16)} -14 Z", WHITE, sw=1.8))
    for x, y, r in ((CX - 20, -60, 5), (CX - 30, -44, 3.5), (CX + 4, -70, 4)):
        out.append(circ(x, y, r, "#5E9E43", sw=0))
    out.append(path(f"M {f(CX + 4)} -44 Q {f(CX + 24)} -52 {f(CX + 42)} -44 L {f(CX + 42)} -20 Q {f(CX + 24)} -16 {f(CX + 4)} -22 Z", "#4E8A38", sw=2))
    return out


def space_helmet(_):
    out = [circ(2, -16, 49, SKY, op=0.28, sw=0)]
    out.append(circ(2, -16, 49, "none", sw=3.5, stroke=WHITE))
    out.append(circ(2, -16, 51, "none", sw=2.5))
    out.append(path("M -30 -46 Q -18 -60 0 -62 Q -20 -54 -26 -40 Z", WHITE, sw=0, op=0.75))
    out.append(rect(-28, 26, 60, 8, SILVER, r=4))
    return out


def grad_cap(_):
    out = [path(f"M {f(CX - 20)} -48 L {f(CX - 20)} -36 Q {f(CX)} -30 {f(CX + 20)} -36 L {f(CX + 20)} -48 Z", CHAR)]
    out.append(poly([(CX - 40, -52), (CX, -64), (CX + 40, -52), (CX, -42)], CHAR))
    out.append(circ(CX, -53, 3, GOLD, sw=1.5))
    out.append(line(f"M {f(CX)} -53 Q {f(CX - 24)} -54 {f(CX - 30)} -40", GOLD, 2.5))
    out.append(rect(CX - 33, -42, 6, 10, GOLD, r=2, sw=1.5))
    return out


def kings_crown(_):
    pts = [(CX - 26, -38), (CX - 28, -70), (CX - 14, -56), (CX, -76), (CX + 14, -56), (CX + 28, -70), (CX + 26, -38)]
    out = [poly(pts, GOLD)]
    out.append(rect(CX - 27, -46, 54, 9, DGOLD, r=2, sw=2))
    for x in (CX - 14, CX, CX + 14):
        out.append(circ(x, -41.5, 3, RED if x != CX else BLUE, sw=1.2))
    for x, y in ((CX - 28, -70), (CX, -76), (CX + 28, -70)):
        out.append(circ(x, y, 3.5, CREAM, sw=1.5))
    return out


def hat_wig(_):
    out = [path(f"M {f(CX + 28)} -40 C {f(CX + 10)} -40 {f(CX - 38)} -44 {f(CX - 40)} -20 C {f(CX - 42)} 0 {f(CX - 36)} 14 {f(CX - 26)} 20 "
                f"Q {f(CX - 24)} 0 {f(CX - 14)} -18 Q {f(CX)} -32 {f(CX + 28)} -40 Z", GOLD)]
    out.append(line(f"M {f(CX - 30)} -20 Q {f(CX - 32)} 0 {f(CX - 28)} 10", DGOLD, 2))
    out += cap(BLUE, NAVY, y=-38, dome=22)
    return out


def hunter_wig(_):
    out = [path(f"M {f(CX + 30)} -38 L {f(CX + 26)} -52 L {f(CX + 16)} -48 L {f(CX + 14)} -62 L {f(CX + 2)} -54 L {f(CX - 4)} -68 L {f(CX - 12)} -56 "
                f"L {f(CX - 24)} -64 L {f(CX - 26)} -50 L {f(CX - 40)} -50 L {f(CX - 36)} -36 L {f(CX - 46)} -28 L {f(CX - 36)} -20 L {f(CX - 42)} -8 "
                f"L {f(CX - 28)} -10 L {f(CX - 22)} -30 Q {f(CX)} -42 {f(CX + 30)} -38 Z", BROWN)]
    out.append(line(f"M {f(CX - 16)} -50 L {f(CX - 8)} -44", DBROWN, 2))
    out.append(line(f"M {f(CX + 4)} -52 L {f(CX + 10)} -44", DBROWN, 2))
    return out


def afro(_):
    out = []
    for a in range(0, 360, 30):
        r = math.radians(a)
        out.append(circ(CX - 4 + 38 * math.cos(r), -52 + 28 * math.sin(r), 16, CHAR))
    out.append(ell(CX - 4, -52, 40, 30, CHAR, sw=0))
    out.append(path(f"M {f(CX + 8)} -36 Q {f(CX + 20)} -46 {f(CX + 34)} -38 L {f(CX + 34)} -30 Q {f(CX + 20)} -38 {f(CX + 8)} -30 Z", CHAR, sw=0))
    for x, y in ((CX - 20, -70), (CX + 6, -74), (CX - 30, -50), (CX + 18, -58)):
        out.append(line(f"M {f(x)} {f(y)} q 4 -3 8 0", "#6A5A50", 2))
    return out


def slick_wig(_):
    out = hair_back(CHAR, y=-40)
    for i in range(3):
        out.append(line(f"M {f(CX + 22 - i * 2)} {f(-40 + i * 4)} Q {f(CX - 10)} {f(-58 + i * 6)} {f(CX - 34)} {f(-30 + i * 8)}", "#6A5A50", 2))
    out.append(ell(CX - 8, -56, 8, 3, WHITE, sw=0, op=0.35))
    return out


def buns(_):
    out = [circ(CX - 26, -62, 15, DBROWN), circ(CX + 20, -64, 15, DBROWN)]
    out += hair_back(DBROWN, y=-40)
    out.append(line(f"M {f(CX - 32)} -64 q 6 -6 12 -2", BROWN, 2))
    out.append(line(f"M {f(CX + 14)} -66 q 6 -6 12 -2", BROWN, 2))
    out.append(rect(CX - 30, -50, 8, 6, RED, r=3, sw=1.5))
    out.append(rect(CX + 14, -52, 8, 6, RED, r=3, sw=1.5))
    return out


def horns(_):
    out = []
    for sx, x0 in ((-1, CX - 18), (1, CX + 14)):
        out.append(path(f"M {f(x0 - 7)} -34 Q {f(x0 + sx * 4)} -60 {f(x0 + sx * 24)} -76 Q {f(x0 + sx * 14)} -56 {f(x0 + 7)} -34 Z", CREAM))
        out.append(line(f"M {f(x0 - 3 + sx * 3)} -46 L {f(x0 + 5 + sx * 3)} -44", TAN, 1.6))
        out.append(line(f"M {f(x0 + sx * 8)} -56 L {f(x0 + 6 + sx * 8)} -54", TAN, 1.6))
    return out


def vamp_hair(_):
    out = hair_back(CHAR, y=-40)
    out.append(path(f"M {f(CX - 18)} -42 Q {f(CX)} -54 {f(CX + 30)} -36 Q {f(CX + 14)} -40 {f(CX + 8)} -32 Q {f(CX)} -42 {f(CX - 18)} -42 Z", CHAR))
    out.append(ell(CX - 10, -58, 10, 3, "#7A6A90", sw=0, op=0.6))
    return out


def tavik_hair(_):
    spikes = [(CX + 32, -38), (CX + 30, -58), (CX + 18, -50), (CX + 12, -76), (CX, -56), (CX - 10, -82), (CX - 16, -58),
              (CX - 34, -72), (CX - 30, -50), (CX - 48, -48), (CX - 36, -34), (CX - 44, -18), (CX - 30, -22)]
    d = "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in spikes) + f" Q {f(CX)} -42 {f(CX + 32)} -38 Z"
    return [path(d, GOLD), line(f"M {f(CX - 6)} -56 L {f(CX + 2)} -46", DGOLD, 2), line(f"M {f(CX - 22)} -52 L {f(CX - 16)} -42", DGOLD, 2)]


def cap_red(_):
    out = [path(f"M {f(CX - 44)} -34 C {f(CX - 46)} -92 {f(CX + 46)} -92 {f(CX + 44)} -34 Q {f(CX)} -44 {f(CX - 44)} -34 Z", RED)]
    for x, y, rx, ry in ((CX - 22, -58, 8, 6), (CX + 4, -72, 7, 5), (CX + 24, -52, 6, 5), (CX - 36, -42, 4, 3)):
        out.append(ell(x, y, rx, ry, CREAM, sw=1.5))
    return out


def sailor_hat(_):
    out = [path(f"M {f(CX - 26)} -36 C {f(CX - 30)} -62 {f(CX + 30)} -62 {f(CX + 26)} -36 Z", WHITE)]
    out.append(path(f"M {f(CX - 30)} -34 Q {f(CX)} -42 {f(CX + 30)} -34 L {f(CX + 30)} -44 Q {f(CX)} -52 {f(CX - 30)} -44 Z", WHITE))
    out.append(path(f"M {f(CX - 27)} -44 Q {f(CX)} -52 {f(CX + 27)} -44 L {f(CX + 27)} -40 Q {f(CX)} -48 {f(CX - 27)} -40 Z", NAVY, sw=0))
    return out


def mohawk(_):
    pts = [(CX + 24, -38)]
    for i in range(6):
        x = CX + 20 - i * 9
        pts += [(x + 2, -66 - (i % 2) * 6 - (4 if i in (2, 3) else 0)), (x - 4, -44)]
    pts.append((CX - 36, -34))
    d = "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in pts) + f" Q {f(CX)} -44 {f(CX + 24)} -38 Z"
    return [path(d, ROSE), line(f"M {f(CX + 10)} -46 L {f(CX - 20)} -48", "#C95C85", 2)]


def ponytail(fr):
    sway = 12 * math.sin(2 * math.pi * fr / 31)
    out = [group([path(f"M {f(CX - 30)} -46 Q {f(CX - 56)} -48 {f(CX - 58)} -22 Q {f(CX - 56)} 0 {f(CX - 48)} 6 Q {f(CX - 44)} -14 {f(CX - 38)} -24 "
                       f"Q {f(CX - 34)} -36 {f(CX - 24)} -40 Z", BROWN),
                  line(f"M {f(CX - 48)} -32 Q {f(CX - 52)} -16 {f(CX - 48)} -4", DBROWN, 2)], rot(sway, CX - 30, -44))]
    out += hair_back(BROWN, y=-40, fore=TAN)
    out.append(rect(CX - 36, -50, 9, 10, PINK, r=3, sw=1.8))
    return out


def cat_ears(_):
    out = [path(f"M {f(CX - 30)} -38 Q {f(CX)} -52 {f(CX + 28)} -38", "none", sw=0)]
    out.append(line(f"M {f(CX - 32)} -36 Q {f(CX)} -52 {f(CX + 28)} -38", CHAR, 5))
    for x0 in (CX - 20, CX + 14):
        out.append(poly([(x0 - 12, -44), (x0 - 4, -70), (x0 + 12, -44)], CHAR))
        out.append(poly([(x0 - 6, -46), (x0 - 3, -62), (x0 + 6, -46)], ROSE, sw=0))
    return out


def party_hat(_):
    out = [poly([(CX - 18, -36), (CX + 2, -86), (CX + 18, -36)], BLUE)]
    out.append(path(f"M {f(CX - 13)} -50 L {f(CX + 14)} -50 L {f(CX + 11)} -58 L {f(CX - 10)} -58 Z", GOLD, sw=0))
    out.append(path(f"M {f(CX - 7)} -68 L {f(CX + 9)} -68 L {f(CX + 7)} -75 L {f(CX - 5)} -75 Z", GOLD, sw=0))
    out.append(poly([(CX - 18, -36), (CX + 2, -86), (CX + 18, -36)], "none"))
    out += flower(CX + 2, -88, 4, RED, GOLD)
    return out


def pirate_hat(_):
    out = [path(f"M {f(CX - 46)} -40 Q {f(CX - 30)} -84 {f(CX)} -66 Q {f(CX + 30)} -84 {f(CX + 46)} -40 Q {f(CX)} -28 {f(CX - 46)} -40 Z", CHAR)]
    out.append(line(f"M {f(CX - 42)} -42 Q {f(CX)} -32 {f(CX + 42)} -42", GOLD, 2.5))
    out.append(ell(CX, -54, 7, 6, WHITE, sw=1.5))
    out.append(circ(CX - 2.5, -54, 1.8, CHAR, sw=0))
    out.append(circ(CX + 2.5, -54, 1.8, CHAR, sw=0))
    out.append(line(f"M {f(CX - 9)} -44 L {f(CX + 9)} -38 M {f(CX + 9)} -44 L {f(CX - 9)} -38", WHITE, 2.2))
    return out


def witch_hat(_):
    out = [ell(CX, -38, 40, 7, DPURPLE)]
    out.append(path(f"M {f(CX - 20)} -38 L {f(CX - 6)} -76 Q {f(CX + 2)} -92 {f(CX - 26)} -92 Q {f(CX + 12)} -98 {f(CX + 8)} -72 L {f(CX + 20)} -38 Z", PURPLE))
    out.append(path(f"M {f(CX - 19)} -40 L {f(CX - 16)} -48 L {f(CX + 17)} -48 L {f(CX + 19)} -40 Z", GREEN, sw=2))
    out.append(rect(CX - 4, -49, 8, 10, GOLD, r=1, sw=1.5))
    return out


def baseball_cap(_):
    return cap(BLUE, NAVY, shade=NAVY)


def flower_crown(_):
    out = [line(f"M {f(CX - 32)} -38 Q {f(CX)} -50 {f(CX + 28)} -38", GREEN, 4)]
    for i, (x, c) in enumerate(((CX - 28, ROSE), (CX - 15, GOLD), (CX, HPINK), (CX + 14, WHITE), (CX + 26, ROSE))):
        y = -40 - 6 * math.sin(math.pi * (i + 0.5) / 5)
        out += flower(x, y, 4.5, c, GOLD if c != GOLD else ORANGE)
    return out


def viking_helmet(_):
    out = []
    for sx in (-1, 1):
        x0 = CX + sx * 24
        out.append(path(f"M {f(x0)} -44 Q {f(x0 + sx * 22)} -50 {f(x0 + sx * 22)} -80 Q {f(x0 + sx * 10)} -58 {f(x0 - sx * 4)} -56 Z", CREAM))
    out.append(path(f"M {f(CX - 30)} -36 C {f(CX - 32)} -80 {f(CX + 32)} -80 {f(CX + 30)} -36 Z", STEEL))
    out.append(rect(CX - 32, -42, 64, 8, DGOLD, r=3, sw=2))
    out.append(path(f"M {f(CX - 3)} -74 L {f(CX + 3)} -74 L {f(CX + 3)} -42 L {f(CX - 3)} -42 Z", DGOLD, sw=2))
    for x in (CX - 20, CX - 8, CX + 8, CX + 20):
        out.append(circ(x, -38, 1.6, CREAM, sw=0))
    return out


def beret(_):
    out = [path(f"M {f(CX - 34)} -42 C {f(CX - 40)} -66 {f(CX + 24)} -72 {f(CX + 32)} -48 Q {f(CX + 30)} -38 {f(CX)} -38 Q {f(CX - 28)} -36 {f(CX - 34)} -42 Z", RED)]
    out.append(line(f"M {f(CX - 2)} -64 L {f(CX)} -70", OUTLINE, 2.5))
    out.append(ell(CX - 14, -56, 8, 3, WHITE, sw=0, op=0.3))
    return out


def sombrero(_):
    out = [path(f"M {f(CX - 58)} -36 Q {f(CX - 50)} -26 {f(CX)} -30 Q {f(CX + 50)} -26 {f(CX + 58)} -36 Q {f(CX + 40)} -46 {f(CX)} -44 Q {f(CX - 40)} -46 {f(CX - 58)} -36 Z", STRAW)]
    out.append(path(f"M {f(CX - 18)} -42 C {f(CX - 18)} -80 {f(CX + 18)} -80 {f(CX + 18)} -42 Z", STRAW))
    out.append(path(f"M {f(CX - 18)} -44 L {f(CX - 17)} -52 L {f(CX + 17)} -52 L {f(CX + 18)} -44 Z", RED, sw=2))
    out.append(line(f"M {f(CX - 52)} -35 Q {f(CX)} -28 {f(CX + 52)} -35", GREEN, 2))
    for x in (CX - 9, CX, CX + 9):
        out.append(circ(x, -48, 1.6, GOLD, sw=0))
    return out


def fez(_):
    out = [path(f"M {f(CX - 16)} -36 L {f(CX - 12)} -66 Q {f(CX)} -70 {f(CX + 12)} -66 L {f(CX + 16)} -36 Q {f(CX)} -32 {f(CX - 16)} -36 Z", DRED)]
    out.append(line(f"M {f(CX)} -67 Q {f(CX - 14)} -66 {f(CX - 16)} -50", CHAR, 2))
    out.append(path(f"M {f(CX - 19)} -50 L {f(CX - 13)} -50 L {f(CX - 12)} -40 L {f(CX - 20)} -40 Z", GOLD, sw=1.5))
    out.append(ell(CX - 4, -54, 3, 7, WHITE, sw=0, op=0.25))
    return out


def beanie(_):
    out = [path(f"M {f(CX - 34)} -40 C {f(CX - 36)} -86 {f(CX + 32)} -86 {f(CX + 30)} -40 Z", GOLD)]
    for dx in (-18, -6, 6, 18):
        out.append(line(f"M {f(CX + dx)} -46 Q {f(CX + dx * 1.1)} -60 {f(CX + dx * 0.8)} -72", DGOLD, 2, op=0.8))
    out.append(path(f"M {f(CX - 36)} -38 Q {f(CX)} -46 {f(CX + 32)} -38 L {f(CX + 31)} -48 Q {f(CX)} -56 {f(CX - 35)} -48 Z", ORANGE))
    return out


def night_cap(_):
    out = [path(f"M {f(CX - 32)} -40 C {f(CX - 36)} -80 {f(CX + 4)} -90 {f(CX - 44)} -58 Q {f(CX - 10)} -98 {f(CX + 30)} -40 Z", SKY)]
    for t in (-56, -70):
        out.append(line(f"M {f(CX - 22)} {f(t + 4)} Q {f(CX)} {f(t - 6)} {f(CX + 18)} {f(t + 8)}", BLUE, 4, op=0.8))
    out.append(path(f"M {f(CX - 34)} -38 Q {f(CX)} -46 {f(CX + 32)} -38 L {f(CX + 31)} -46 Q {f(CX)} -54 {f(CX - 33)} -46 Z", WHITE))
    out.append(circ(CX - 46, -56, 7, WHITE))
    return out


def jester_hat(_):
    out = [path(f"M {f(CX - 30)} -42 Q {f(CX - 44)} -76 {f(CX - 52)} -66 Q {f(CX - 30)} -70 {f(CX - 6)} -46 Z", RED)]
    out.append(path(f"M {f(CX + 28)} -42 Q {f(CX + 42)} -76 {f(CX + 50)} -66 Q {f(CX + 28)} -70 {f(CX + 4)} -46 Z", BLUE))
    out.append(path(f"M {f(CX - 12)} -44 Q {f(CX - 4)} -84 {f(CX + 4)} -92 Q {f(CX + 8)} -70 {f(CX + 12)} -44 Z", GOLD))
    out.append(path(f"M {f(CX - 32)} -38 Q {f(CX)} -46 {f(CX + 30)} -38 L {f(CX + 30)} -46 Q {f(CX)} -54 {f(CX - 32)} -46 Z", CHAR))
    for x, y in ((CX - 52, -66), (CX + 50, -66), (CX + 4, -92)):
        out.append(circ(x, y, 4.5, GOLD, sw=1.8))
    return out


def flat_cap(_):
    out = [path(f"M {f(CX - 32)} -40 C {f(CX - 34)} -64 {f(CX + 24)} -66 {f(CX + 34)} -46 Q {f(CX + 44)} -42 {f(CX + 42)} -38 Q {f(CX)} -36 {f(CX - 32)} -40 Z", TAN)]
    for dx in (-20, -8, 4):
        out.append(line(f"M {f(CX + dx)} -42 L {f(CX + dx + 6)} -58", BROWN, 1.5, op=0.7))
    out.append(line(f"M {f(CX + 16)} -42 Q {f(CX + 28)} -46 {f(CX + 36)} -42", DBROWN, 1.8))
    return out


def headband(_):
    out = [path(f"M {f(CX - 34)} -36 Q {f(CX)} -50 {f(CX + 32)} -38 L {f(CX + 31)} -46 Q {f(CX)} -58 {f(CX - 33)} -44 Z", RED)]
    out.append(line(f"M {f(CX - 33)} -40 Q {f(CX)} -54 {f(CX + 31)} -42", WHITE, 2))
    out.append(path(f"M {f(CX - 33)} -42 Q {f(CX - 46)} -44 {f(CX - 50)} -32 Q {f(CX - 42)} -36 {f(CX - 34)} -38 Z", RED, sw=2))
    return out


def sun_hat(_):
    out = [path(f"M {f(CX - 54)} -38 Q {f(CX - 40)} -28 {f(CX)} -36 Q {f(CX + 40)} -28 {f(CX + 54)} -40 Q {f(CX + 38)} -52 {f(CX)} -48 Q {f(CX - 38)} -54 {f(CX - 54)} -38 Z", CREAM)]
    out.append(path(f"M {f(CX - 22)} -44 C {f(CX - 24)} -74 {f(CX + 24)} -74 {f(CX + 22)} -44 Z", CREAM))
    out.append(path(f"M {f(CX - 22)} -44 L {f(CX - 23)} -51 L {f(CX + 23)} -51 L {f(CX + 22)} -44 Z", ROSE, sw=2))
    out += flower(CX + 18, -50, 4, HPINK, GOLD)
    return out


def knight_helmet(_):
    out = dome(SILVER, top=-96, back=-10)
    bx, fx = CX - 44, CX + 43
    out.append(path(f"M {f(bx - 1)} -12 Q {f(CX + 2)} -32 {f(fx + 2)} -41 L {f(fx - 1)} -48 Q {f(CX + 2)} -40 {f(bx + 1)} -20 Z", STEEL))
    out.append(line(f"M {f(CX - 14)} -26 L {f(CX - 16)} -80", STEEL, 2))
    for y in (-40, -30, -20):
        out.append(circ(CX - 30, y, 1.8, DGREY, sw=0))
    out.append(path(f"M {f(CX - 8)} -90 Q {f(CX - 32)} -106 {f(CX - 44)} -84 Q {f(CX - 26)} -90 {f(CX - 10)} -82 Z", RED, sw=2))
    return out


def bucket(_):
    out = [path(f"M {f(CX - 40)} -16 L {f(CX - 32)} -82 L {f(CX + 32)} -82 L {f(CX + 40)} -16 Z", STEEL)]
    out.append(rect(CX - 42, -22, 84, 8, SILVER, r=3))
    out.append(rect(CX + 8, -42, 28, 14, "#2A2622", r=6, sw=2))
    out.append(ell(CX - 18, -64, 4, 12, WHITE, sw=0, op=0.35))
    return out


def santa_hat(_):
    out = [path(f"M {f(CX - 32)} -44 Q {f(CX - 30)} -84 {f(CX)} -88 Q {f(CX - 32)} -94 {f(CX - 50)} -62 Q {f(CX - 10)} -88 {f(CX + 30)} -44 Z", RED)]
    out.append(path(f"M {f(CX - 34)} -38 Q {f(CX)} -46 {f(CX + 32)} -38 L {f(CX + 32)} -48 Q {f(CX)} -56 {f(CX - 34)} -48 Z", WHITE))
    out.append(circ(CX - 50, -60, 9, WHITE))
    return out


def elf_hat(_):
    out = [path(f"M {f(CX - 30)} -44 Q {f(CX - 20)} -78 {f(CX - 48)} -93 Q {f(CX + 4)} -84 {f(CX + 28)} -44 Z", GREEN)]
    out.append(path(f"M {f(CX - 32)} -38 L {f(CX - 24)} -48 L {f(CX - 14)} -40 L {f(CX - 4)} -50 L {f(CX + 6)} -40 L {f(CX + 16)} -50 L {f(CX + 26)} -40 L {f(CX + 30)} -46 "
                    f"L {f(CX + 30)} -38 Q {f(CX)} -32 {f(CX - 32)} -38 Z", RED))
    out.append(circ(CX - 48, -93, 5, GOLD, sw=1.8))
    return out


def pumpkin_hat(_):
    out = [line(f"M {f(CX + 2)} -70 Q {f(CX + 4)} -80 {f(CX + 12)} -82", DGREEN, 4)]
    out.append(ell(CX - 12, -52, 14, 17, ORANGE))
    out.append(ell(CX + 14, -52, 14, 17, ORANGE))
    out.append(ell(CX + 1, -53, 14, 19, "#FFB02E"))
    out.append(path(f"M {f(CX + 8)} -72 Q {f(CX + 18)} -80 {f(CX + 24)} -74 Q {f(CX + 16)} -70 {f(CX + 8)} -72 Z", GREEN, sw=1.8))
    return out


HEAD = {
    "headMonster": head_monster, "vampHair": vamp_hair, "itemPumpkinHat": pumpkin_hat, "cookHat": cook_hat,
    "tophat": tophat, "itemHoboHat": None, "itemPrisonHat": prison_hat, "militaryHelmet": military_helmet,
    "asianHat": asian_hat, "hardhat": hardhat, "policeHat": police_hat, "policeSiren": police_siren,
    "farmHat": farm_hat, "itemCapRed": cap_red, "propellerHat": propeller_hat, "aviatorHat": aviator_hat,
    "beerHat": beer_hat, "itemHelmet": helmet, "itemWarmHat": warm_hat, "eggHat": egg_hat,
    "cardboardHat": cardboard_hat, "spaceHelmet": space_helmet, "itemGradCap": grad_cap,
    "itemKingsCrown": kings_crown, "itemHatWig": hat_wig, "hunterWig": hunter_wig, "itemAfro": afro,
    "itemSlickWig": slick_wig, "itemBuns": buns, "itemHorns": horns, "tavikHair": tavik_hair,
    "itemSailorHat": sailor_hat, "itemMohawk": mohawk, "itemPonytail": ponytail, "itemCatEars": cat_ears,
    "itemCowboyHat": cowboy, "itemPartyHat": party_hat, "itemPirateHat": pirate_hat, "itemWitchHat": witch_hat,
    "itemBowlerHat": bowler, "itemBaseballCap": baseball_cap, "itemFlowerCrown": flower_crown,
    "itemVikingHelmet": viking_helmet, "itemBeret": beret, "itemSombrero": sombrero, "itemFez": fez,
    "itemBeanie": beanie, "itemNightCap": night_cap, "itemJesterHat": jester_hat, "itemFlatCap": flat_cap,
    "itemHeadband": headband, "itemSunHat": sun_hat, "itemKnightHelmet": knight_helmet, "itemBucket": bucket,
    "santaHat": santa_hat, "elfHat": elf_hat,
}


def hobo_hat(_):
    out = [ell(CX, -40, 34, 6, BROWN)]
    out.append(path(f"M {f(CX - 20)} -40 C {f(CX - 24)} -68 {f(CX - 4)} -62 {f(CX)} -66 C {f(CX + 8)} -70 {f(CX + 24)} -64 {f(CX + 20)} -40 Z", BROWN))
    out.append(path(f"M {f(CX - 20)} -42 L {f(CX - 21)} -48 L {f(CX + 21)} -48 L {f(CX + 20)} -42 Z", DBROWN, sw=2))
    out.append(rect(CX + 2, -62, 10, 9, TAN, r=1, sw=1.5))
    out.append(line(f"M {f(CX - 12)} -58 L {f(CX - 6)} -54", DBROWN, 1.5))
    return [group(out, rot(-8, CX, -40))]


HEAD["itemHoboHat"] = hobo_hat
