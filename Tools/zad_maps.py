#!/usr/bin/env python3
"""Writes Zad's map pattern game: the "pattern_data" section of Assets/data/zad_data.json,
the game's scene Assets/scenes/pattern_zad.json with its HUD characters
(Assets/characters/pattern_zad.json), and one scene per map,
Assets/scenes/pattern_zad_<map>.json, holding each shape's piece, hole and filled looks.

The files are committed; run this again after changing the maps below:
    python3 Tools/zad_maps.py
A map is a panel of shapes laid out on a grid (no two overlap); a shape's piece is drawn
at the shape's own size, centred in the piece's 60 x 60 square, so that it lands
centred on its hole. A decoy is the look-alike of a shape kind: the same colour, the
other proportions.
"""

import json
import os
import random

from flat_art import WHITE, darker, el, lighter, line_style, star_path, turn_arrow

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "Assets")

FOLDER = "pattern_zad"
# The drop area, local to the game's root (the tablet's pixels; the handheld sees x 80
# to 400 and y 16 to 256 of it).
EDGES = {"left": 250, "right": 400, "bottom": 24, "top": 248}
PIECE = 60  # a piece's square: its centre lies 30 pixels in from its corner
COLUMNS, ROWS = 4, 6

# Shape kinds: name, drawing shape, width, height, colour, decoy width and height.
KINDS = {
    "Square": ("box", 30, 30, "#e8553d", 34, 22),
    "Wide": ("box", 34, 22, "#3f6fd8", 30, 30),
    "Tall": ("box", 22, 34, "#3fa34d", 30, 30),
    "Round": ("round", 30, 30, "#f0a020", 34, 20),
    "Bar": ("box", 34, 14, "#9b4fc9", 34, 24),
    "Post": ("box", 14, 34, "#d04f9b", 24, 34),
    "Small": ("box", 20, 20, "#20a8a8", 28, 16),
    "Big": ("box", 34, 34, "#c0392b", 34, 26),
    "BigRound": ("round", 34, 34, "#2e86c1", 34, 24),
    "Pill": ("round", 34, 22, "#27ae60", 26, 26),
    "Tower": ("round", 22, 34, "#8e6e53", 28, 28),
    "Brick": ("box", 30, 20, "#e67e22", 24, 24),
    "Eraser": ("box", 26, 18, "#e84393", 20, 20),
}
# Shape k's kind: the pairs share a kind, its decoy and its spoken fact.
SHAPES = ["Square", "Wide", "Wide", "Tall", "Tall", "Round", "Round", "Bar", "Bar", "Post", "Post",
          "Small", "Small", "Big", "BigRound", "Pill", "Pill", "Tower", "Tower", "Brick", "Brick",
          "Eraser", "Eraser"]
# A map's name (the picker's option order) and the panel's colour.
MAPS = [("forest", "#7cc576"), ("space", "#3a3f7a"), ("desert", "#e8c77a"), ("street", "#9aa3ad"),
        ("island", "#6fd0e0"), ("throne", "#b36fc7"), ("future", "#5fe0b0"), ("classic", "#d8cfc0")]

# Spoken names of shapes 0 to 22.
SHAPE_NAMES = ["a square", "a wide rectangle", "a wide rectangle", "a tall rectangle", "a tall rectangle",
               "a rounded square", "a rounded square", "a long bar", "a long bar", "a tall post",
               "a tall post", "a small square", "a small square", "a big square", "a big rounded square",
               "a pill shape", "a pill shape", "a tower shape", "a tower shape", "a brick shape",
               "a brick shape", "an eraser shape", "an eraser shape"]
SHAPE_SPEECH = ["KVB_ZAD_07%02d.ogg" % k for k in range(len(SHAPES))]

# The shapes a question's correct pieces are drawn from, and the decoys' source, by
# level (0 to 3) and sublevel.
CA_SETS = [
    [[0, 13, 5, 6, 11, 12], [0, 13, 5, 6], [0, 1, 3, 5, 7, 13], [0, 1, 3, 5, 7, 13]],
    [[1, 2, 3, 4, 9, 10], [5, 6, 7, 8, 15, 16, 17], [1, 3, 5, 7, 9, 11, 13, 15]],
    [[0, 5, 13, 14, 1, 3], [1, 3, 5, 7, 9], [0, 1, 3, 5, 7], [0, 1, 3, 5, 7, 9, 11]],
    [[13, 14, 15, 17, 19, 21, 0], [13, 15, 16, 17, 18], [19, 20, 21, 22, 14, 13, 15],
     [15, 16, 17, 18, 19, 20, 21, 22], [0, 1, 3, 5, 7, 9, 11, 13, 14]],
]
WA_SETS = [
    [[], [1, 2, 3, 4], [9, 11, 15], []],
    [[5, 7, 11, 13, 15], [0, 1, 3, 9, 19], []],
    [[], [], [9, 11, 15, 17], []],
    [[], [], [0, 5, 7, 9], [], []],
]


def sprite(name, size, pos, fill, shape="box", outline=None, width=2, art=None):
    entry = {"name": name, "size": list(size), "pos": list(pos), "fill": fill}
    if shape != "box":
        entry["shape"] = shape
    if outline:
        entry["outline"] = outline
        entry["outlineWidth"] = width
    if art:
        entry["art"] = art
    return entry


def piece_art(w, h, fill):
    """A wooden puzzle piece: a light top edge, a shaded foot and a knob to hold it by."""
    return (el("rect", x=0, y=0, width=w, height=h * 0.3, fill=WHITE, fill_opacity=0.3)
            + el("rect", x=0, y=h * 0.8, width=w, height=h * 0.2, fill=darker(fill, 0.25))
            + el("circle", cx=w / 2, cy=h / 2, r=min(w, h) * 0.2, fill=darker(fill, 0.3))
            + el("circle", cx=w / 2 - min(w, h) * 0.05, cy=h / 2 - min(w, h) * 0.05, r=min(w, h) * 0.12,
                 fill=lighter(fill, 0.35)))


def hole_art(w, h):
    """A hole cut into the map: its upper edge in shadow."""
    return el("rect", x=0, y=0, width=w, height=max(2.0, h * 0.25), fill="#000000", fill_opacity=0.35)


def scenery(name, w, h):
    """The map's own landscape under its holes, in the panel's w x h pixels."""
    a = ""
    if name == "forest":
        for i, (x, y, r) in enumerate([(20, 40, 16), (60, 30, 20), (110, 50, 18), (35, 110, 18), (95, 120, 22),
                                       (130, 170, 16), (25, 190, 20), (75, 200, 16)]):
            a += el("rect", x=x - 3, y=y, width=6, height=r, fill="#7a5030")
            a += el("circle", cx=x, cy=y, r=r, fill=["#3f8f3a", "#4fa04a"][i % 2])
    elif name == "space":
        for i in range(26):
            x, y = (37 * i) % w, (53 * i + 11) % h
            a += el("path", d=star_path(x, y, 3 + i % 3, 1.3), fill="#fff7b0")
        a += el("circle", cx=110, cy=60, r=24, fill="#e57f4f") + el("ellipse", cx=110, cy=60, rx=38, ry=8,
                                                                    fill="none", stroke="#ffd23f", stroke_width=3)
        a += el("circle", cx=40, cy=170, r=14, fill="#c9d3dc") + el("circle", cx=36, cy=166, r=3, fill="#a7b3bf")
    elif name == "desert":
        a += el("circle", cx=118, cy=30, r=16, fill="#ffd23f")
        a += el("path", d="M0 120 Q40 90 80 118 Q120 140 %d 110 L%d %d L0 %d Z" % (w, w, h, h), fill="#dcae5a")
        a += el("path", d="M0 180 Q50 150 100 178 Q130 190 %d 170 L%d %d L0 %d Z" % (w, w, h, h), fill="#c99a46")
        a += el("path", d="M30 150 L30 110 M30 130 L20 122 L20 112 M30 125 L40 117 L40 108",
                **line_style("#4f9a2a", 6))
    elif name == "street":
        a += el("rect", x=w * 0.4, y=0, width=w * 0.2, height=h, fill="#5d6670")
        a += el("rect", x=0, y=h * 0.45, width=w, height=h * 0.12, fill="#5d6670")
        a += el("path", d="M%s 0 L%s %s" % (w / 2, w / 2, h), stroke="#ffffff", stroke_width=2,
                stroke_dasharray="8 8", fill="none")
        for x, y, c in ((10, 20, "#e8553d"), (100, 30, "#3f6fd8"), (12, 150, "#f0a020"), (100, 160, "#3fa34d")):
            a += el("rect", x=x, y=y, width=40, height=40, fill=c) + el("path", d="M%d %d L%d %d L%d %d Z" % (
                x - 4, y, x + 20, y - 16, x + 44, y), fill=darker(c, 0.3))
    elif name == "island":
        a += el("ellipse", cx=w / 2, cy=h / 2, rx=w * 0.38, ry=h * 0.3, fill="#f2d98a")
        a += el("ellipse", cx=w / 2, cy=h / 2, rx=w * 0.3, ry=h * 0.22, fill="#7cc576")
        a += el("path", d="M75 120 Q72 90 80 70", **line_style("#8b5a2b", 5))
        for d in ("M80 70 Q60 60 50 76", "M80 70 Q100 58 110 74", "M80 70 Q70 50 58 52", "M80 70 Q92 50 104 54"):
            a += el("path", d=d, **line_style("#2f8f3a", 5))
        for y in (20, 200):
            a += el("path", d="M10 %d Q25 %d 40 %d Q55 %d 70 %d" % (y, y - 6, y, y + 6, y), **line_style(WHITE, 2))
    elif name == "throne":
        a += el("rect", x=w * 0.35, y=0, width=w * 0.3, height=h, fill="#c0392b")
        a += el("path", d="M50 60 L50 30 L62 44 L75 24 L88 44 L100 30 L100 60 Z", fill="#ffc933",
                stroke="#b8860b", stroke_width=2)
        for y in range(10, h, 40):
            a += el("path", d=star_path(20, y, 5, 2), fill="#ffd23f") + el("path", d=star_path(w - 20, y + 20, 5, 2),
                                                                          fill="#ffd23f")
    elif name == "future":
        for x, top in ((15, 80), (45, 40), (80, 100), (110, 60), (135, 90)):
            a += el("rect", x=x - 12, y=top, width=24, height=h - top, fill="#2e8c76")
            for y in range(top + 8, h - 8, 16):
                a += el("rect", x=x - 6, y=y, width=12, height=5, fill="#bff7e6")
        a += el("ellipse", cx=100, cy=24, rx=18, ry=6, fill="#c9d3dc") + el("ellipse", cx=100, cy=20, rx=8, ry=6,
                                                                            fill="#7ff0ff")
    else:  # classic: squared paper
        for x in range(0, w, 15):
            a += el("path", d="M%d 0 L%d %d" % (x, x, h), stroke="#b8ad9c", stroke_width=1, fill="none")
        for y in range(0, h, 15):
            a += el("path", d="M0 %d L%d %d" % (y, w, y), stroke="#b8ad9c", stroke_width=1, fill="none")
    return a


def shape_name(k):
    return "%s_%d" % (SHAPES[k], k)


def map_scene(name, colour, layout):
    scene = "%s_%s" % (FOLDER, name)
    width, height = EDGES["right"] - EDGES["left"], EDGES["top"] - EDGES["bottom"]
    sprites = [sprite("%s/%s_small.png" % (scene, name), (width, height), (0, 0), colour, "round", "#5a3a1a", 3,
                      scenery(name, width, height))]
    for k, (x, y) in enumerate(layout):
        shape, w, h, fill, _, _ = KINDS[SHAPES[k]]
        base = "%s/%s" % (scene, shape_name(k))
        inside = (PIECE // 2 - w // 2, PIECE // 2 - h // 2)
        on_map = (x - w // 2, y - h // 2)
        sprites += [
            sprite(base + "_Piece.png", (w, h), inside, fill, shape, "#ffffff", 2, piece_art(w, h, fill)),
            sprite(base + "_Piece_Hi.png", (w, h), inside, fill, shape, "#ffe14d", 4, piece_art(w, h, fill)),
            sprite(base + "_Hole.png", (w, h), on_map, "#3b3b52", shape, "#ffffff", 1, hole_art(w, h)),
            sprite(base + "_Hole_Hi.png", (w, h), on_map, "#ffe14d", shape, "#ffffff", 2, hole_art(w, h)),
            sprite(base + ".png", (w, h), on_map, fill, shape, "#3b3b52", 1, piece_art(w, h, fill)),
        ]
    for kind, (shape, _, _, fill, w, h) in KINDS.items():
        inside = (PIECE // 2 - w // 2, PIECE // 2 - h // 2)
        base = "%s/%s_Decoy" % (scene, kind)
        sprites += [
            sprite(base + ".png", (w, h), inside, fill, shape, "#ffffff", 2, piece_art(w, h, fill)),
            sprite(base + "_Hi.png", (w, h), inside, fill, shape, "#ffe14d", 4, piece_art(w, h, fill)),
        ]
    return scene, {"sprites": sprites}


def layout_of(index):
    # Shapes on the cells of a grid, in an order of the map's own.
    cells = [(c, r) for r in range(ROWS) for c in range(COLUMNS)]
    random.Random(1000 + index).shuffle(cells)
    width, height = EDGES["right"] - EDGES["left"], EDGES["top"] - EDGES["bottom"]
    return [(round((c + 0.5) * width / COLUMNS), round((r + 0.5) * height / ROWS)) for c, r in cells[:len(SHAPES)]]


def game_scene():
    s = []
    s.append(sprite(FOLDER + "/Desktop.png", (480, 272), (0, 0), "#b07a48"))
    s.append(sprite(FOLDER + "/bg.png", (480, 272), (0, 0), "#00000000", "box", "#6b4423", 6))
    for state, fill in (("_up", "#3fa34d"), ("_down", "#2b7a37")):
        # A child who cannot read yet turns the pieces by the round arrow.
        s.append(sprite(FOLDER + "/RotateButtonOn" + state + ".png", (56, 34), (182, 220), fill, "round", "#ffffff", 2,
                        turn_arrow(28, 17, 26, "#ffffff")))
        s.append(sprite(FOLDER + "/RotateButtonOff" + state + ".png", (56, 34), (182, 220), "#8a8a8a", "round",
                        "#d0d0d0", 2, turn_arrow(28, 17, 26, "#d0d0d0")))
    s.append(sprite(FOLDER + "/RotateBox_Highlight.png", (60, 36), (180, 219), "#ffe14d60", "round", "#ffe14d", 3))
    return {"sprites": s}


def thing(name, size, pos, fill, animations, shape=None, outline="#5a3a1a", figure=None):
    entry = {"name": name, "size": list(size), "pos": list(pos), "fill": fill, "outline": outline,
             "outlineWidth": 3, "animations": [{"folder": FOLDER, "name": a, "frames": n} for a, n in animations]}
    if shape:
        entry["shape"] = shape
    if figure:
        entry["figure"] = figure
    return entry


def game_characters():
    return {"characters": [
        thing("MapHUD", (162, 236), (238, 18), "#8b5a2b", [("idle", 1), ("On", 4)], "round"),
        thing("MapFrame", (162, 10), (238, 246), "#ffd23f", [("idle", 1), ("On1", 3), ("On2", 3)], "bar"),
        thing("CA", (60, 60), (295, 196), "#ffd23f", [("idleoff", 1), ("blam", 6)], None, "#ffffff", "burst"),
        thing("PiecesHUD", (164, 186), (84, 32), "#d9b98a", [("idle", 1), ("On", 4)], "round"),
        thing("RotateBox", (64, 38), (178, 217), "#d9b98a", [("idle", 1), ("On", 4)], "round"),
        thing("TopBar", (320, 14), (80, 256), "#6b4423", [("Idle", 1), ("On", 4)], "bar"),
        thing("BottomBar", (320, 14), (80, 2), "#6b4423", [("Idle", 1), ("On", 4)], "bar"),
    ]}


def pattern_data():
    maps = []
    for index, (name, _) in enumerate(MAPS):
        pieces = [[x, y, shape_name(k), SHAPES[k] + "_Decoy"] for k, (x, y) in enumerate(layout_of(index))]
        maps.append({"name": name, "CA_pieces": pieces})
    return {"game_idx": 3, "gfx_folder": FOLDER, "pattern_edges": EDGES, "pattern": maps,
            "shape_speech": SHAPE_SPEECH, "CA_sets": CA_SETS, "WA_sets": WA_SETS}


def write(path, value, compact=False):
    with open(path, "w") as out:
        if compact:
            out.write("{\n  \"%s\": [\n" % next(iter(value)))
            rows = next(iter(value.values()))
            out.write(",\n".join("    " + json.dumps(row) for row in rows))
            out.write("\n  ]\n}\n")
        else:
            json.dump(value, out, indent=1)
            out.write("\n")


def main():
    write(os.path.join(ASSETS, "scenes", FOLDER + ".json"), game_scene(), True)
    write(os.path.join(ASSETS, "characters", FOLDER + ".json"), game_characters(), True)
    for index, (name, colour) in enumerate(MAPS):
        scene, content = map_scene(name, colour, layout_of(index))
        write(os.path.join(ASSETS, "scenes", scene + ".json"), content, True)
    data_path = os.path.join(ASSETS, "data", "zad_data.json")
    with open(data_path) as source:
        data = json.load(source)
    data["pattern_data"] = pattern_data()
    write(data_path, data)


if __name__ == "__main__":
    main()
