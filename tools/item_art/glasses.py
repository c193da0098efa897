"""Eye items: drawn at the eye centre. The two eyes sit at x = -12.5 and x = 12.5, about
10 x 14 px each; the snout is 4 px ahead and 21 px below (items of depth -2 cover it)."""
import math

from shapes import *

EYES = (-12.5, 12.5)
EYE_DARK = "#3A2416"


def eye_pair(draw):
    out = []
    for x in EYES:
        out += draw(x)
    return out


def happy_eyes(_):
    return eye_pair(lambda x: [line(f"M {f(x - 6)} 3 Q {f(x)} -8 {f(x + 6)} 3", EYE_DARK, 3.4)])


def sleepy_eyes(_):
    return eye_pair(lambda x: [line(f"M {f(x - 6)} -1 Q {f(x)} 6 {f(x + 6)} -1", EYE_DARK, 3.2),
                               line(f"M {f(x - 4)} 3 L {f(x - 6)} 6", EYE_DARK, 1.6),
                               line(f"M {f(x + 4)} 3 L {f(x + 6)} 6", EYE_DARK, 1.6)])


def eyes_dollars(_):
    return eye_pair(lambda x: [ell(x, 0, 7.5, 9, WHITE, sw=1.6)] + dollar(x, 0, 5, "#4C9A2A"))


def cat_eyes(_):
    return eye_pair(lambda x: [path(f"M {f(x - 8)} 0 Q {f(x)} -11 {f(x + 8)} 0 Q {f(x)} 11 {f(x - 8)} 0 Z", "#B6D94C", sw=1.8),
                               ell(x, 0, 1.8, 7, EYE_DARK, sw=0), circ(x + 2.5, -3, 1.5, WHITE, sw=0)])


def cute_eyes(_):
    return eye_pair(lambda x: [ell(x, 0, 7.5, 9.5, EYE_DARK, sw=1.5), circ(x + 2.2, -3.5, 3.2, WHITE, sw=0),
                               circ(x - 2.5, 3.5, 1.6, WHITE, sw=0), line(f"M {f(x + 6)} -8 L {f(x + 9)} -11", EYE_DARK, 1.6)])


def bruised_eye(_):
    out = [ell(EYES[0], 0, 10, 11, "#8E6BA8", sw=0, op=0.75), ell(EYES[0], 0, 5.5, 7.5, EYE_DARK, sw=1.2),
           circ(EYES[0] + 1.6, -3, 1.8, WHITE, sw=0)]
    out += [ell(EYES[1], 0, 5.2, 7, EYE_DARK, sw=1.2), circ(EYES[1] + 1.6, -3, 1.8, WHITE, sw=0)]
    return out


def heart_glasses(_):
    out = [line("M -5 -2 Q 0 -5 5 -2", OUTLINE, 2.5), line("M -22 -3 L -30 -6", OUTLINE, 2.5)]
    out += eye_pair(lambda x: [path(heart(x, -1, 10), "#F06C8E"), path(heart(x - 3, -4, 3), WHITE, sw=0, op=0.6)])
    return out


def vr_glasses(_):
    out = [line("M -26 -2 L -40 -6", CHAR, 5)]
    out.append(rect(-26, -12, 54, 24, "#5B6470", r=8))
    out.append(rect(-21, -7, 44, 14, "#2D3440", r=5, sw=0))
    out.append(line("M -16 -2 L 18 -2", "#5FBCD3", 2, op=0.8))
    out.append(circ(20, 6, 1.8, LGREEN, sw=0))
    return out


def sleep_mask(_):
    out = [line("M -24 -2 L -38 -4", CHAR, 3.5)]
    out.append(path("M -26 -4 Q -26 -13 -12 -12 Q 0 -10 12 -12 Q 27 -13 27 -3 Q 27 10 12 9 Q 0 6 -12 9 Q -26 10 -26 -4 Z", "#8AA4DC"))
    out += eye_pair(lambda x: [line(f"M {f(x - 5)} -1 Q {f(x)} 4 {f(x + 5)} -1", WHITE, 2.2)])
    return out


def monocle(_):
    return [line("M 12.5 10 Q 8 22 -2 26", DGOLD, 1.8), circ(EYES[1], 0, 9.5, SKY, op=0.35, sw=0),
            circ(EYES[1], 0, 9.5, "none", sw=3.4, stroke=GOLD), circ(EYES[1], 0, 11.2, "none", sw=1.4)]


def rims(shape, fill, rim, lens_op=0.25, bridge=True, temple=True, sw=3.4):
    out = []
    if temple:
        out.append(line("M -22 -2 L -34 -5", rim, 2.6))
    if bridge:
        out.append(line("M -4 -2 Q 0 -5 4 -2", rim, 2.6))
    for x in EYES:
        out.append(shape(x, fill, lens_op, rim, sw))
    return out


def nerd_glasses(_):
    return rims(lambda x, fl, op, rim, sw: group([rect(x - 9, -8, 18, 15, fl, r=4, sw=0, op=op),
                                                   rect(x - 9, -8, 18, 15, "none", r=4, sw=sw + 0.6, stroke=CHAR)]),
                SKY, CHAR)


def round_glasses(_):
    return rims(lambda x, fl, op, rim, sw: group([circ(x, 0, 8, fl, sw=0, op=op), circ(x, 0, 8, "none", sw=2.4, stroke=DGOLD),
                                                   circ(x, 0, 9.3, "none", sw=1)]),
                SKY, DGOLD)


def aviators(_):
    lens = lambda x, fl, op, rim, sw: group([
        path(f"M {f(x - 9)} -6 Q {f(x)} -9 {f(x + 9)} -6 Q {f(x + 10)} 6 {f(x)} 8 Q {f(x - 10)} 6 {f(x - 9)} -6 Z", "#4A3A34", sw=2, stroke=DGOLD),
        path(f"M {f(x - 5)} -4 Q {f(x)} -5 {f(x + 3)} -4 Q {f(x - 1)} 0 {f(x - 5)} 2 Z", WHITE, sw=0, op=0.4)])
    return rims(lens, None, GOLD)


def eye_patch(_):
    return [line("M -24 -13 L 24 -3", CHAR, 3), line("M -30 -12 L -22 -13", CHAR, 3),
            path(f"M {f(EYES[1] - 9)} -5 Q {f(EYES[1])} -10 {f(EYES[1] + 9)} -4 Q {f(EYES[1] + 8)} 10 {f(EYES[1])} 10 Q {f(EYES[1] - 9)} 8 {f(EYES[1] - 9)} -5 Z", CHAR)]


def black_mask(_):
    out = [line("M -26 -2 Q -34 -4 -40 4", CHAR, 3.5), line("M -26 -2 Q -36 -8 -42 -6", CHAR, 3.5)]
    d = "M -28 -2 Q -28 -12 -14 -11 Q 0 -8 14 -11 Q 29 -12 29 -2 Q 29 10 14 9 Q 0 6 -14 9 Q -28 10 -28 -2 Z"
    # Eye holes, so the eyes show through.
    for x in EYES:
        d += f" M {f(x - 6.5)} 0 A 6.5 5.5 0 1 0 {f(x + 6.5)} 0 A 6.5 5.5 0 1 0 {f(x - 6.5)} 0 Z"
    out.append(path(d, CHAR).replace("<path ", '<path fill-rule="evenodd" '))
    return out


def skull_face(_):
    out = [path("M -28 -6 C -28 -26 30 -26 30 -6 C 30 10 28 24 24 34 Q 6 42 -12 34 C -22 24 -28 10 -28 -6 Z", CREAM)]
    for x in EYES:
        out.append(ell(x, 0, 7, 8, CHAR, sw=0))
    out.append(path("M 2 14 L 6 20 L 10 14 Z", CHAR, sw=0))
    for x in (-8, -2, 4, 10, 16):
        out.append(line(f"M {f(x)} 27 L {f(x)} 34", OUTLINE, 1.6))
    out.append(line("M -12 30 Q 4 35 22 29", OUTLINE, 1.6))
    return out


def moustache(_):
    # Under the snout, which sits 21 px below the eye centre and 4 px ahead.
    return [path("M 4 35 Q -4 31 -14 35 Q -20 39 -24 35 Q -20 45 -8 43 Q 0 42 4 38 Q 8 42 16 43 Q 28 45 32 35 Q 28 39 22 35 Q 12 31 4 35 Z", BROWN)]


def star_eyes(_):
    return eye_pair(lambda x: [poly(star(x, 0.5, 9, 4), GOLD, sw=1.8), circ(x + 1.5, -2, 1.5, WHITE, sw=0)])


def angry_eyes(_):
    return [ell(EYES[0], 2, 5, 6, EYE_DARK, sw=1.2), ell(EYES[1], 2, 5, 6, EYE_DARK, sw=1.2),
            line("M -20 -11 L -6 -5", EYE_DARK, 3.4), line("M 20 -11 L 6 -5", EYE_DARK, 3.4)]


def swirly_eyes(_):
    def sw_(x):
        pts = []
        for i in range(40):
            a = i * 0.45
            r = 1 + i * 0.2
            pts.append((x + r * math.cos(a), r * math.sin(a)))
        return [circ(x, 0, 9, WHITE, sw=1.6), poly(pts, "none", sw=1.8, close=False)]
    return eye_pair(sw_)


def googly_eyes(_):
    return [circ(EYES[0], 0, 10, WHITE, sw=1.8), circ(EYES[1], 0, 10, WHITE, sw=1.8),
            circ(EYES[0] + 3, 4, 4.5, CHAR, sw=0), circ(EYES[1] - 2, -3, 4.5, CHAR, sw=0)]


def gas_mask(_):
    out = [line("M -26 -2 L -40 -6", CHAR, 4), line("M -22 20 L -38 14", CHAR, 4)]
    out.append(path("M -28 -6 C -28 -22 30 -22 30 -6 C 30 8 26 22 20 32 Q 4 38 -12 30 C -22 20 -28 8 -28 -6 Z", "#6F7B5A"))
    for x in EYES:
        out.append(circ(x, -1, 8, SKY, sw=2))
        out.append(circ(x - 2, -3, 2, WHITE, sw=0, op=0.7))
    out.append(circ(6, 27, 9, DGREY))
    out.append(circ(6, 27, 5, CHAR, sw=1.5))
    return out


def star_glasses(_):
    out = [line("M -4 -2 Q 0 -5 4 -2", ROSE, 2.6), line("M -21 -3 L -32 -6", ROSE, 2.6)]
    out += eye_pair(lambda x: [poly(star(x, 0, 12, 6), ROSE, sw=2.2), poly(star(x, 0.5, 6.5, 3.3), SKY, sw=0, op=0.6)])
    return out


GLASSES = {
    "skullFace": skull_face, "itemMonocle": monocle, "itemMoustache": moustache, "itemCatEyes": cat_eyes,
    "itemCuteEyes": cute_eyes, "bruisedEye": bruised_eye, "heartGlasses": heart_glasses, "vrGlasses": vr_glasses,
    "sleepMask": sleep_mask, "nerdGlasses": nerd_glasses, "itemEyePatch": eye_patch, "itemAviators": aviators,
    "itemBlackMask": black_mask, "itemHappyEyes": happy_eyes, "itemSleepyEyes": sleepy_eyes,
    "eyesDollars": eyes_dollars, "itemStarEyes": star_eyes, "itemAngryEyes": angry_eyes,
    "itemSwirlyEyes": swirly_eyes, "itemGooglyEyes": googly_eyes, "itemGasMask": gas_mask,
    "itemRoundGlasses": round_glasses, "itemStarGlasses": star_glasses,
}
