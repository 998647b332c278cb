#!/usr/bin/env python3
"""Writes the poster game's town maps: Assets/data/poster_data.json and, for each map, its
scene Assets/scenes/<folder>.json (the map picture, each spot's poster on the wall, the
spot marks, the spot panels with their silhouette, the pile's posters and circle) and its
nine town characters Assets/characters/<folder>.json; and the store upgrade window that
follows the round, Assets/scenes/upgrade_window.json (the window, the star button, and
each upgrade's card: up, pressed, lit, and the locked set).

The files are committed; run this again after changing the maps below:
    python3 Tools/poster_maps.py
Places are on the tablet's 480 x 272 map, y up; the handheld shows x 80 to 400 and y 16
to 256 of it, so every spot, panel and character stays inside that. A spot is the middle
of a building's wall: its mark (40 x 20) sits on it, its panel 40 left and 32 below it (52
below for a spot nobody sees), and no two panels meet. The pile of posters rests at
(103, 46 to 56), left of every spot, on its circle.
"""

import json
import os

from flat_art import el, lighter, line_style, num, star_path

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "Assets")
W, H = 480, 272

RANKS = {"bronze": "#cd7f32", "silver": "#c9d0d6", "gold": "#ffc933"}
POSTER = (44, 26)  # the pile's poster; its middle is 38 right of and 17 above its corner
WALL_POSTER = (50, 30)
MARK = (40, 20)
PANEL = (64, 16)
SILHOUETTE = (6, 10)
PILE = (103, 51)

# A map: its folder, sky, ground, road and water colours, and its buildings: the spot's
# point, the building's width, height and colour, and the roof's colour. Back-row
# buildings stand on the road's far side (y 150), front-row ones on the near side (y 62).
MAPS = [
    {"folder": "poster_town", "sky": "#bfe6ff", "ground": "#8fd16a", "road": "#8a8f99", "water": "#4aa3df",
     "buildings": [((150, 200), 60, 86, "#f4d6a0", "#c0392b"), ((225, 202), 58, 92, "#d9e4ff", "#2e86c1"),
                   ((370, 198), 60, 80, "#ffd1dc", "#8e44ad"), ((190, 104), 70, 62, "#fff3a0", "#d35400"),
                   ((280, 102), 66, 60, "#c6f6c6", "#27ae60"), ((360, 110), 58, 66, "#f7c59f", "#c0392b")],
     "balloons": [(178, 230, "#e74c3c"), (262, 238, "#f1c40f"), (318, 226, "#9b59b6")]},
    {"folder": "poster_harbour", "sky": "#cdeeff", "ground": "#e8d8a8", "road": "#9aa3ad", "water": "#3f8fd8",
     "buildings": [((160, 198), 64, 80, "#ffffff", "#2e86c1"), ((235, 202), 62, 88, "#ffe0b2", "#e67e22"),
                   ((370, 196), 60, 80, "#d6eaf8", "#1f618d"), ((215, 104), 72, 62, "#fadbd8", "#c0392b"),
                   ((320, 102), 72, 60, "#d5f5e3", "#1e8449")],
     "balloons": [(196, 232, "#1abc9c"), (300, 238, "#e74c3c"), (336, 226, "#f39c12")]},
    {"folder": "poster_park", "sky": "#d4f1ff", "ground": "#7fcf7a", "road": "#b08d62", "water": "#5dade2",
     "buildings": [((140, 198), 56, 84, "#ffe4f2", "#e84393"), ((210, 202), 56, 90, "#fff7cc", "#f39c12"),
                   ((365, 200), 56, 86, "#ede7f6", "#5e35b1"), ((170, 104), 60, 62, "#fbe9e7", "#d84315"),
                   ((238, 102), 60, 60, "#f1f8e9", "#558b2f"), ((306, 106), 60, 66, "#e0f7fa", "#00838f"),
                   ((374, 110), 52, 62, "#fff8e1", "#ff8f00")],
     "balloons": [(176, 234, "#ff5e8a"), (262, 238, "#4fc3f7"), (318, 228, "#ffd54f")]},
]

BACK_BASE, FRONT_BASE = 156, 62
ROAD = (130, 154)
# The check button stands at the map's lower right, its centre at (375, 36): no panel may
# lie under it.
CHECK = (355, 16, 395, 56)
ZOO = (80, 120)  # the strip left of the houses: telescope hill, giraffe and elephant


def svg_y(y):
    return H - y


def rect(x, y, w, h, colour, kind="rect"):
    """A box whose lower-left corner is (x, y) on the map, y up."""
    return [kind, x, svg_y(y + h), w, h, colour]


def poly(colour, *points):
    flat = []
    for x, y in points:
        flat += [x, svg_y(y)]
    return ["poly", colour] + flat


def line(x1, y1, x2, y2, width, colour):
    return ["line", x1, svg_y(y1), x2, svg_y(y2), width, colour]


def ellipse(cx, cy, rx, ry, colour):
    return ["ellipse", cx, svg_y(cy), rx, ry, colour]


def building(spot, width, height, wall, roof, base):
    x, _ = spot
    left = x - width // 2
    shapes = [rect(left, base, width, height, wall), rect(left, base, width, 3, "#00000030"),
              poly(roof, (left - 4, base + height), (left + width + 4, base + height),
                   (x, base + height + 18))]
    # Windows in the wall's upper corners, a door at the bottom: the poster goes between.
    for wx in (left + 5, left + width - 15):
        shapes.append(rect(wx, base + height - 16, 10, 10, "#5dade2"))
        shapes.append(line(wx + 5, base + height - 16, wx + 5, base + height - 6, 1, "#ffffff"))
    shapes.append(rect(x - 6, base, 12, 12 if base == FRONT_BASE else 14, "#6e4b2a"))
    return shapes


def map_picture(m):
    shapes = [rect(0, 0, W, H, m["sky"]), ellipse(420, 250, 22, 22, "#ffe14d"),
              ellipse(60, 150, 140, 60, "#a8dd8a"), ellipse(470, 160, 120, 50, "#a8dd8a"),
              rect(0, 0, W, BACK_BASE, m["ground"])]
    # The road between the rows, with its middle line.
    shapes.append(rect(0, ROAD[0], W, ROAD[1] - ROAD[0], m["road"]))
    for x in range(6, W, 28):
        shapes.append(rect(x, (ROAD[0] + ROAD[1]) // 2 - 1, 14, 3, "#ffffff"))
    # The water along the bottom, with waves, and the railway above it.
    shapes.append(rect(150, 0, W - 150, 30, m["water"]))
    for x in range(160, W, 24):
        shapes.append(line(x, 20, x + 10, 20, 2, "#ffffff80"))
    shapes.append(rect(250, 32, W - 250, 3, "#6e4b2a"))
    for x in range(252, W, 10):
        shapes.append(rect(x, 30, 3, 7, "#8e6e53"))
    # A little park with trees behind the check, between the back row's houses.
    shapes.append(rect(262, BACK_BASE, 80, 6, "#6fbf5a"))
    for x, h in ((278, 34), (302, 44), (326, 30)):
        shapes.append(rect(x - 2, BACK_BASE, 4, h - 10, "#8e5b19"))
        shapes.append(ellipse(x, BACK_BASE + h, 12, 14, "#2e8b57"))
    # The zoo strip on the left: a hill for the telescope, a fence for the animals.
    shapes.append(ellipse(100, 196, 30, 16, "#6fbf5a"))
    shapes.append(rect(ZOO[0], 88, ZOO[1] - ZOO[0], 98, "#c8e6a0"))
    for y in (92, 110, 128):
        shapes.append(rect(ZOO[0], y, ZOO[1] - ZOO[0], 2, "#8e6e53"))
    # The pile's place.
    shapes.append(rect(78, 26, 50, 50, "#00000018", "round"))
    for spot, width, height, wall, roof in m["buildings"]:
        base = BACK_BASE if spot[1] > 140 else FRONT_BASE
        shapes += building(spot, width, height, wall, roof, base)
    return shapes


def colour_svg(colour, kind="fill"):
    """"#rrggbb" or "#rrggbbaa" as an SVG paint and its opacity."""
    alpha = int(colour[7:9], 16) / 255 if len(colour) == 9 else 1
    return '%s="%s" %s-opacity="%.3f"' % (kind, colour[:7], kind, alpha)


def svg(shapes):
    """The "art" of a picture: its shapes (pixels from its top-left corner, y down) as SVG."""
    out = []
    for s in shapes:
        kind, n = s[0], [num(v) for v in s[1:] if not isinstance(v, str)]
        if kind == "ellipse":
            out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (*n, colour_svg(s[5])))
        elif kind in ("rect", "round"):
            corner = num(min(s[3], s[4]) / 4) if kind == "round" else "0"
            out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (*n, corner, colour_svg(s[5])))
        elif kind == "poly":
            out.append('<polygon %s points="%s"/>' % (colour_svg(s[1]), " ".join(n)))
        elif kind == "line":
            out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke-width="%s" stroke-linecap="round" %s/>'
                       % (*n, colour_svg(s[6], "stroke")))
        else:
            raise ValueError(kind)
    return "".join(out)


def sprite(folder, name, size, pos, fill, shapes=None, **look):
    entry = {"name": folder + "/" + name, "size": list(size), "pos": list(pos), "fill": fill}
    if shapes:
        entry["art"] = svg(shapes)
    entry.update(look)
    return entry


def local(size, shapes):
    """Shapes given y up inside a picture of `size` (not the map)."""
    h = size[1]
    out = []
    for s in shapes:
        kind = s[0]
        if kind in ("rect", "round"):
            out.append([kind, s[1], h - s[2] - s[4], s[3], s[4], s[5]])
        elif kind == "ellipse":
            out.append([kind, s[1], h - s[2], s[3], s[4], s[5]])
        else:
            raise ValueError(kind)
    return out


def person(size, colour):
    w, h = size
    return local(size, [["ellipse", w / 2, h - w * 0.38, w * 0.36, w * 0.36, colour],
                        ["round", w * 0.08, 0, w * 0.84, h * 0.58, colour]])


def scene(m):
    folder = m["folder"]
    sprites = [sprite(folder, "map.png", (W, H), (0, 0), m["sky"], shapes=map_picture(m))]
    for k, (spot, _, _, wall, roof) in enumerate(m["buildings"]):
        x, y = spot
        sprites.append(sprite(folder, "poster_%d.png" % k, WALL_POSTER,
                              (x - WALL_POSTER[0] // 2, y - WALL_POSTER[1] // 2), "#ffffff",
                              outline=roof, outlineWidth=3, label="SHOP", labelColor=roof))
    sprites += [
        sprite(folder, "dotted_icon.png", MARK, (0, 0), "#ffffff00", outline="#ffffff", outlineWidth=2),
        sprite(folder, "hilight_icon.png", MARK, (0, 0), "#ffe14d80", outline="#ffe14d", outlineWidth=3),
        sprite(folder, "HUD.png", PANEL, (0, 0), "#ffffff", shape="round", outline="#34495e", outlineWidth=1),
        sprite(folder, "HUD_hilight.png", PANEL, (0, 0), "#ffe14d60", shape="round", outline="#ffb000",
               outlineWidth=2),
        sprite(folder, "silhouette_icon.png", SILHOUETTE, (0, 0), "#00000000", shapes=person(SILHOUETTE, "#2c3e50")),
        sprite(folder, "map_circle.png", (46, 44), (PILE[0] - 23, PILE[1] - 22), "#ffffff50", shape="round",
               outline="#ffffff", outlineWidth=2),
        sprite(folder, "map_circle_hi.png", (46, 44), (PILE[0] - 23, PILE[1] - 22), "#ffe14d70", shape="round",
               outline="#ffb000", outlineWidth=3),
    ]
    for rank, colour in RANKS.items():
        sprites.append(sprite(folder, rank + "_poster.png", POSTER, (38 - POSTER[0] // 2, 17 - POSTER[1] // 2),
                              "#ffffff", outline=colour, outlineWidth=4, label="SHOP", labelColor="#c0392b"))
        sprites.append(sprite(folder, rank + "_poster_icon.png", (12, 12), (30, 12), colour, shape="round",
                              outline="#5a3a00", outlineWidth=1))
    return {"atlas": "atlases/" + folder, "sprites": sprites}



def characters(m):
    folder = m["folder"]
    cast = []
    for i, (x, y, colour) in enumerate(m["balloons"]):
        # Below the handheld's top edge (y 256), swaying included.
        y = min(y, 224)
        cast.append({"name": "Balloon%d" % (i + 1), "size": [20, 26], "pos": [x - 10, y], "fill": colour,
                     "figure": "thing", "shape": "round", "animations": [("idle", 8)]})
    cast += [
        {"name": "giraffe", "size": [22, 40], "pos": [86, 130], "fill": "#f4c542", "outline": "#8e5b19",
         "figure": "critter", "feature": "horns", "accent": "#8e5b19", "animations": [("idle", 8)]},
        {"name": "racecars", "size": [34, 14], "pos": [196, 140], "fill": "#e74c3c", "outline": "#ffffff",
         "figure": "thing", "shape": "bar", "animations": [("idle", 6)]},
        {"name": "railcars", "size": [64, 14], "pos": [262, 35], "fill": "#2e86c1", "outline": "#1b2631",
         "figure": "thing", "shape": "box", "animations": [("idle", 6)]},
        # The screen moves the sailboat 30 to the left of its frames.
        {"name": "sailboat", "size": [22, 24], "pos": [210, 16], "fill": "#ffffff", "outline": "#1f618d",
         "figure": "thing", "shape": "flame", "accent": "#c0392b", "animations": [("idle", 8)]},
        {"name": "telescope", "size": [14, 30], "pos": [93, 204], "fill": "#7f8c8d", "outline": "#2c3e50",
         "figure": "thing", "shape": "bar", "animations": [("Highpoint", 1), ("Lowpoint", 1), ("toHighpoint", 4),
                                                          ("fromHighpoint", 4)]},
        {"name": "elephant", "size": [36, 30], "pos": [82, 94], "fill": "#95a5a6", "outline": "#566573",
         "figure": "critter", "feature": "ears", "accent": "#d7bde2",
         "animations": [("TrunkDown", 1), ("toTrunkUp", 3), ("TrunkUp", 3), ("toHeadDown", 3), ("HeadDown", 3),
                        ("fromHeadDown", 3), ("toHeadUp", 3), ("HeadUp", 3), ("fromHeadUp", 3),
                        ("toTrunkDown", 3)]},
    ]
    for c in cast:
        c["animations"] = [{"folder": folder, "name": n, "frames": k} for n, k in c["animations"]]
    return {"characters": cast}


def data():
    maps = []
    for m in MAPS:
        spots = [[spot[0], spot[1], "poster_%d.png" % k] for k, (spot, _, _, _, _) in enumerate(m["buildings"])]
        maps.append({"folder": m["folder"], "background": "map.png", "posters": spots})
    return {"poster_data": maps}


def panel(spot, value_zero):
    x, y = spot
    bottom = y - 32 - (20 if value_zero else 0)
    return (x - 40, bottom, x - 40 + PANEL[0], bottom + PANEL[1])


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def check(m):
    spots = [b[0] for b in m["buildings"]]
    assert 5 <= len(spots) <= 7, m["folder"]
    boxes = []
    for spot in spots:
        for zero in (False, True):
            box = panel(spot, zero)
            assert box[0] >= 80 and box[2] <= 400 and box[1] >= 16, (m["folder"], spot)
        boxes.append((panel(spot, False)[0], panel(spot, True)[1], panel(spot, False)[2], panel(spot, False)[3]))
        assert spot[0] - 25 > PILE[0] + 23 or spot[1] - 17 > PILE[1] + 31, (m["folder"], spot)
        assert not overlaps(boxes[-1], CHECK), (m["folder"], spot, "under the check")
    for i in range(len(boxes)):
        for j in range(i + 1, len(boxes)):
            assert not overlaps(boxes[i], boxes[j]), (m["folder"], spots[i], spots[j])


# The upgrade window, on the tablet's 480 x 272 screen, y up. The game puts each card's
# middle at (120 + 82 column, 122 - 73 row), the star count's middle at (369, 214) and the
# check at (375, 36); the window stays inside the handheld's part of the screen.
UPGRADES = [("sale_sign", 2), ("red_carpet", 4), ("balloon", 6), ("tube_guy", 8), ("hamster", 10), ("piggy", 0)]
CARD = (68, 60)
WINDOW = (80, 16, 320, 240)
STAR_BUTTON = (341, 192, 56, 44)
CARD_LOOKS = {"up": "#ffffff", "press": "#d6e4f0", "hilight": "#fff3a0"}


def upgrade_icon(name):
    """The upgrade's picture in a 48 x 40 box, y down."""
    if name == "sale_sign":
        return (el("rect", x=22, y=18, width=4, height=22, fill="#8e5b19") +
                el("rect", x=4, y=2, width=40, height=20, rx=3, fill="#e74c3c", stroke="#ffffff", stroke_width=2))
    if name == "red_carpet":
        return (el("polygon", points="6,38 42,38 34,8 14,8", fill="#c0392b") +
                el("polygon", points="6,38 42,38 41,35 7,35", fill="#f1c40f") +
                el("rect", x=6, y=4, width=4, height=30, fill="#d4ac0d") +
                el("rect", x=38, y=4, width=4, height=30, fill="#d4ac0d"))
    if name == "balloon":
        return (el("path", d="M24 30 Q20 34 24 40", **line_style("#5d6d7e", 1.5)) +
                el("ellipse", cx=24, cy=15, rx=12, ry=14, fill="#e84393") +
                el("ellipse", cx=19, cy=10, rx=3, ry=4, fill="#ffffff", fill_opacity="0.6") +
                el("polygon", points="21,29 27,29 24,32", fill="#e84393"))
    if name == "tube_guy":
        return (el("rect", x=14, y=34, width=20, height=6, rx=2, fill="#7f8c8d") +
                el("path", d="M24 34 C20 26 28 20 24 12", **line_style("#e67e22", 8)) +
                el("path", d="M22 20 L10 10 M26 20 L38 14", **line_style("#e67e22", 4)) +
                el("circle", cx=24, cy=8, r=5, fill="#e67e22") +
                el("circle", cx=22, cy=7, r=1, fill="#2c3e50") + el("circle", cx=26, cy=7, r=1, fill="#2c3e50"))
    if name == "hamster":
        return (el("ellipse", cx=24, cy=26, rx=16, ry=12, fill="#d4a26a") +
                el("circle", cx=14, cy=14, r=5, fill="#d4a26a") + el("circle", cx=34, cy=14, r=5, fill="#d4a26a") +
                el("circle", cx=14, cy=14, r=2.5, fill="#f5b7b1") + el("circle", cx=34, cy=14, r=2.5, fill="#f5b7b1") +
                el("ellipse", cx=24, cy=29, rx=9, ry=7, fill="#fdebd0") +
                el("circle", cx=19, cy=22, r=2, fill="#2c3e50") + el("circle", cx=29, cy=22, r=2, fill="#2c3e50") +
                el("circle", cx=24, cy=26, r=1.5, fill="#e74c3c"))
    if name == "piggy":
        return (el("ellipse", cx=24, cy=24, rx=17, ry=13, fill="#f8a5c2") +
                el("rect", x=12, y=33, width=5, height=6, fill="#f8a5c2") +
                el("rect", x=30, y=33, width=5, height=6, fill="#f8a5c2") +
                el("polygon", points="14,13 18,4 22,12", fill="#f8a5c2") +
                el("ellipse", cx=40, cy=24, rx=4, ry=5, fill="#f78fb3") +
                el("rect", x=20, y=11, width=10, height=2, fill="#8e44ad") +
                el("circle", cx=33, cy=19, r=1.5, fill="#2c3e50") +
                el("circle", cx=25, cy=5, r=4, fill="#f1c40f", stroke="#b7950b", stroke_width=1))
    raise ValueError(name)


def padlock():
    return (el("path", d="M34 46 V40 A6 6 0 0 1 46 40 V46", **line_style("#566573", 3)) +
            el("rect", x=31, y=45, width=18, height=12, rx=2, fill="#566573") +
            el("circle", cx=40, cy=51, r=2, fill="#ffffff"))


def upgrade_card(name, price, look, locked):
    """An upgrade's card: its picture over its price in stars."""
    fill = CARD_LOOKS[look]
    art = '<g transform="translate(10 3)">%s</g>' % upgrade_icon(name)
    if locked:
        fill = {"up": "#d5d8dc", "press": "#bfc5ca", "hilight": "#e8e1a8"}[look]
        art = '<g opacity="0.45">%s</g>' % art + padlock()
    art += el("path", d=star_path(20, 50, 7, 3), fill="#f1c40f", stroke="#b7950b", stroke_width=1)
    entry = {"name": "upgrade_window/%s%s_%s.png" % (name, "_lock" if locked else "", look), "size": list(CARD),
             "pos": [-CARD[0] // 2, -CARD[1] // 2], "fill": fill, "shape": "round",
             "outline": "#ffb000" if look == "hilight" else "#34495e", "outlineWidth": 3 if look == "hilight" else 2,
             "art": art}
    words = []
    if name == "sale_sign":
        # The sign's word, in the game font (the icon is moved by (10, 3) on the card).
        words.append({"text": "SALE", "at": [34, 15], "size": 11, "color": "#f5b7b1" if locked else "#ffffff"})
    if not locked:
        words.append({"text": str(price), "at": [40, 51], "size": 16, "color": "#2c3e50"})
    if words:
        entry["words"] = words
    return entry


def upgrade_window():
    x, y, w, h = WINDOW
    sprites = [{"name": "upgrade_window/popup.png", "size": [w, h], "pos": [x, y], "fill": "#fdf2e9",
                "shape": "round", "outline": "#34495e", "outlineWidth": 3,
                "art": (el("rect", x=0, y=0, width=w, height=34, fill="#e74c3c") +
                        "".join(el("rect", x=i * 32 + 16, y=0, width=16, height=34, fill="#ffffff")
                                for i in range(w // 32)) +
                        "".join(el("circle", cx=i * 16 + 8, cy=34, r=8, fill="#e74c3c" if i % 2 == 0 else "#ffffff")
                                for i in range(w // 16)))}]
    bx, by, bw, bh = STAR_BUTTON
    sprites.append({"name": "upgrade_window/star_button.png", "size": [bw, bh], "pos": [bx, by], "fill": "#ffffff",
                    "shape": "round", "outline": "#b7950b", "outlineWidth": 2,
                    "art": el("path", d=star_path(bw / 2, bh / 2 + 1, 21, 10), fill="#f1c40f", stroke="#b7950b",
                              stroke_width=1.5)})
    for i, (name, price) in enumerate(UPGRADES):
        for look in ("up", "press", "hilight"):
            sprites.append(upgrade_card(name, price, look, False))
            if i < 5:
                sprites.append(upgrade_card(name, price, look, True))
    # Inside the handheld's part of the screen, clear of the check.
    assert x >= 80 and x + w <= 400 and y >= 16 and y + h <= 256
    for i in range(6):
        cx, cy = 120 + 82 * (i % 3), 122 - 73 * (i // 3)
        assert x < cx - CARD[0] / 2 and cx + CARD[0] / 2 < x + w and y < cy - CARD[1] / 2, i
        assert cx + CARD[0] / 2 < 355, i
    return {"atlas": "atlases/upgrade_window", "sprites": sprites}


def write_list(path, key, entries, head=None):
    with open(path, "w") as out:
        out.write("{\n")
        if head:
            for k, v in head.items():
                out.write("  %s: %s,\n" % (json.dumps(k), json.dumps(v)))
        out.write("  %s: [\n" % json.dumps(key))
        out.write(",\n".join("    " + json.dumps(e) for e in entries))
        out.write("\n  ]\n}\n")


if __name__ == "__main__":
    for m in MAPS:
        check(m)
        s = scene(m)
        write_list(os.path.join(ASSETS, "scenes", m["folder"] + ".json"), "sprites", s["sprites"],
                   {"atlas": s["atlas"]})
        write_list(os.path.join(ASSETS, "characters", m["folder"] + ".json"), "characters",
                   characters(m)["characters"])
    write_list(os.path.join(ASSETS, "data", "poster_data.json"), "poster_data", data()["poster_data"])
    window = upgrade_window()
    write_list(os.path.join(ASSETS, "scenes", "upgrade_window.json"), "sprites", window["sprites"],
               {"atlas": window["atlas"]})
    print("wrote", len(MAPS), "maps and the upgrade window")
