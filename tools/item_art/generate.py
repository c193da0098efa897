#!/usr/bin/env python3
"""Writes the art of every cosmetic item: one SVG per item in assets/sprites/ and the
manifest sheet assets/sprites.d/items.json.

    tools/item_art/generate.py            # write everything
    tools/item_art/generate.py --check    # compare the item list with wardrobe/item_table.cpp
    tools/item_art/generate.py --preview OUT.svg pig:cookHat,cookOutfit bear:tophat ...

Items are drawn from parameterised shapes (shapes.py) in coordinates relative to their rig
anchor; the canvas of each slot puts that anchor at the sprite's origin.
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

from glasses import GLASSES  # noqa: E402
from head import HEAD  # noqa: E402
from neck import NECK, pacifier_icon  # noqa: E402
from pants import PANTS  # noqa: E402
from rows import ROWS  # noqa: E402
from shapes import group  # noqa: E402

# Canvas of each slot: width, height, origin x, origin y (the rig anchor).
CANVAS = {
    "head": (128, 160, 64, 120),    # art above the body centre
    "pants": (128, 128, 64, 64),
    "neck": (128, 128, 64, 64),
    "glasses": (96, 64, 48, 32),    # origin at the eye centre
}
# A moustache hangs under the snout, and masks that hide the snout reach past it: below the
# eyes' usual canvas.
CANVAS_OF = {"itemMoustache": (96, 80, 48, 32), "skullFace": (96, 80, 48, 32),
             "itemGasMask": (96, 80, 48, 32)}
DRAW = {"head": HEAD, "pants": PANTS, "neck": NECK, "glasses": GLASSES}
ICON_PACIFIER = "sprite_icon_pacifier"


def canvas(item_id, slot):
    return CANVAS_OF.get(item_id, CANVAS[slot])


def frame_content(item_id, slot, frame):
    return "".join(DRAW[slot][item_id](frame))


def svg_text(title, width, height, frames, ox, oy, frame_fn):
    body = []
    for fr in range(frames):
        body.append(group([frame_fn(fr)], f"translate({fr * width + ox} {oy})"))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{frames * width}" height="{height}" '
            f'viewBox="0 0 {frames * width} {height}">\n  <!-- {title} -->\n  ' + "\n  ".join(body) + "\n</svg>\n")


def entry(name, width, height, ox, oy, frames):
    return {"width": width, "height": height, "xorigin": ox, "yorigin": oy, "frames": frames,
            "shape": "none", "art": f"sprites/{name}.svg"}


def write_all():
    sheet = {}
    for item_id, slot, depth, sprite, frames in ROWS:
        w, h, ox, oy = canvas(item_id, slot)
        anchor = "eye centre" if slot == "glasses" else "body centre"
        title = f"{item_id} ({slot}, depth {depth}); origin at the {anchor}"
        text = svg_text(title, w, h, frames, ox, oy, lambda fr: frame_content(item_id, slot, fr))
        with open(os.path.join(ROOT, "assets", "sprites", sprite + ".svg"), "w") as out:
            out.write(text)
        sheet[sprite] = entry(sprite, w, h, ox, oy, frames)
    text = svg_text("pacifier icon; origin at its centre", 128, 128, 1, 64, 64, lambda fr: "".join(pacifier_icon()))
    with open(os.path.join(ROOT, "assets", "sprites", ICON_PACIFIER + ".svg"), "w") as out:
        out.write(text)
    sheet[ICON_PACIFIER] = entry(ICON_PACIFIER, 128, 128, 64, 64, 1)
    os.makedirs(os.path.join(ROOT, "assets", "sprites.d"), exist_ok=True)
    with open(os.path.join(ROOT, "assets", "sprites.d", "items.json"), "w") as out:
        out.write(json.dumps(sheet, indent=2) + "\n")
    print(f"{len(sheet)} sprites written")


def check(table_path):
    text = open(table_path).read()
    rows = re.findall(r'\{"(\w+)",\s*"(\w+)",\s*(-?\d+),\s*\w+,\s*\d+,\s*"(\w+)",\s*(\d+)', text)
    table = [(a, b, int(c), d, int(e)) for a, b, c, d, e in rows]
    ok = table == ROWS
    for row in table:
        if row not in ROWS:
            print("in the table, not drawn:", row)
    for row in ROWS:
        if row not in table:
            print("drawn, not in the table:", row)
    missing = [r[0] for r in ROWS if r[0] not in DRAW[r[1]]]
    for m in missing:
        print("no drawing for", m)
    print("in step" if ok and not missing else "out of step")
    return ok and not missing


# ---- Preview: a row of characters wearing items, drawn the way the rig layers them.

RIG = {  # the rig's anchors for an upright character facing right
    "far_leg": (12.9, 35.9), "near_leg": (-19.1, 35.9), "far_ear": (20.9, -35.9), "near_ear": (-27.1, -35.9),
    "eye1": (34.3, -31.1), "eye2": (9.3, -31.1), "eyes": (21.8, -31.1), "snout": (26.3, -9.6),
}
ANIMALS = {
    "pig": ("sprite_char_1", "sprite_char_ear_1", "sprite_char_eye_1", "sprite_char_snout_1", "sprite_char_leg_1"),
    "bunny": ("sprite_char_bunny_body", "sprite_char_bunny_ear", "sprite_char_bunny_eye", "sprite_char_bunny_snout", "sprite_char_bunny_leg"),
    "bear": ("sprite_char_bear_body", "sprite_char_bear_ear", "sprite_char_bear_eye", "sprite_char_bear_snout", "sprite_char_bear_leg"),
}


def part(name, x, y):
    manifest = json.load(open(os.path.join(ROOT, "assets", "sprites.json")))
    info = manifest[name]
    svg = open(os.path.join(ROOT, "assets", info["art"])).read()
    inner = re.sub(r"^.*?<svg[^>]*>", "", svg, flags=re.S).replace("</svg>", "")
    return group([inner], f"translate({x - info['xorigin']} {y - info['yorigin']})")


def character(animal, items, cx, cy):
    body, ear, eye, snout, leg = ANIMALS[animal]
    worn = {r[1]: r for r in ROWS if r[0] in items}

    def item(slot, ax=0, ay=0):
        r = worn.get(slot)
        return group([frame_content(r[0], slot, 0)], f"translate({cx + ax} {cy + ay})") if r else ""

    hd = worn["head"][2] if "head" in worn else None
    gd = worn["glasses"][2] if "glasses" in worn else None
    nd = worn["neck"][2] if "neck" in worn else None
    ears = hd not in (-2, -4)
    eyes = gd != -1
    snout_on = gd != -2
    at = lambda k: (cx + RIG[k][0], cy + RIG[k][1])
    out = [part(leg, *at("far_leg"))]
    if ears:
        out.append(part(ear, *at("far_ear")))
    out.append(part(body, cx, cy))
    out.append(item("pants"))
    if hd == 1:
        out.append(item("head"))
    if nd == 0:
        out.append(item("neck"))
    if hd in (0, -4):
        out.append(item("head"))
    if eyes:
        out += [part(eye, *at("eye1")), part(eye, *at("eye2"))]
    out.append(item("glasses", *RIG["eyes"]))
    if hd == -1:
        out.append(item("head"))
    if ears:
        out.append(part(ear, *at("near_ear")))
    if hd == -2:
        out.append(item("head"))
    out.append(part(leg, *at("near_leg")))
    if snout_on:
        out.append(part(snout, *at("snout")))
    if nd == -1:
        out.append(item("neck"))
    return "".join(out)


def preview(out_path, specs):
    per_row = 6
    w, h = 160, 200
    cells = []
    for i, spec in enumerate(specs):
        animal, _, items = spec.partition(":")
        col, row = i % per_row, i // per_row
        cells.append(character(animal, items.split(","), col * w + 80, row * h + 130))
    rows = (len(specs) + per_row - 1) // per_row
    with open(out_path, "w") as out:
        out.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{per_row * w}" height="{rows * h}" '
                  f'viewBox="0 0 {per_row * w} {rows * h}">' + "".join(cells) + "</svg>\n")


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--check":
        sys.exit(0 if check(sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "wardrobe", "item_table.cpp")) else 1)
    elif len(sys.argv) > 2 and sys.argv[1] == "--preview":
        preview(sys.argv[2], sys.argv[3:])
    else:
        write_all()
