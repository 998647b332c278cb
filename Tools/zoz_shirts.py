#!/usr/bin/env python3
"""Writes Zoz's shirt pattern game: the "pattern_data" section of
Assets/data/zoz_data.json, the game's scene Assets/scenes/pattern_zoz.json (backdrop,
the number and letter labels, the question paper) with its two sparkles
(Assets/characters/pattern_zoz.json), and one scene per shirt design,
Assets/scenes/pattern_zoz_<design>.json, holding the shirt with its empty spots, the
finished shirt, and each spot's piece, piece held, filled spot, lit filled spot and
flashing empty spot. The outro's pictures (bodies, prints, animals) are written by
Tools/face_finder.py.

The files are committed; run this again after changing the designs below:
    python3 Tools/zoz_shirts.py
Layout (480x272, the handheld's 320x240 shows x 80 to 400, y 16 to 256). The shirt
fills the drop area, left of the bar of seven pieces the game lays out around
(275..375, 40..120); a spot lies on a grid whose cells are wider than a piece, so no
two spots of a design overlap. A piece is drawn centred in its 66 x 66 square, so that
its centre lands on its spot; a label is drawn centred on where the game puts it.
"""

import json
import os

from flat_art import WHITE, el, shirt_print
from zad_maps import write

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "Assets")

FOLDER = "pattern_zoz"
# The drop area: the shirt, below the handheld's back key in the top left corner.
EDGES = {"left": 84, "right": 248, "bottom": 18, "top": 204}
WIDTH, HEIGHT = EDGES["right"] - EDGES["left"], EDGES["top"] - EDGES["bottom"]
PIECE = 66  # a piece's square; its picture is centred in it
SPOT = 34   # a spot's and a piece's picture
# The spots a design may use, by column and row: three columns down the shirt's body,
# four rows, and one on each sleeve.
COLUMNS = [46, 82, 118]
ROWS = [24, 62, 100, 138]
SLEEVES = [(20, 146), (144, 146)]
LETTERS = "ACDEFGHJKLMNPRTUVWXYZ"
# Light fills, so that the black numbers on them read well.
FILLS = {"yellow": "#ffd23f", "blue": "#7fd4ff", "pink": "#ff9ecf", "green": "#9be37a", "orange": "#ffb347",
         "purple": "#c9a0ff"}
SHAPES = {"dot": "round", "square": "box", "star": "star"}

# A design per option of Zoz's shirt picker, in its order (the outro's prints keep the
# same order): its print's name (the picture printed on the finished shirt), its colour,
# and its spots, each (column or sleeve, row, shape, fill).
def grid(c, r):
    return (COLUMNS[c], ROWS[r])


DESIGNS = [
    ("abc", "#3f7fe0", [grid(c, r) + (s, f) for (c, r, s, f) in [
        (0, 0, "square", "yellow"), (1, 0, "dot", "pink"), (2, 0, "square", "yellow"),
        (0, 1, "dot", "pink"), (1, 1, "square", "yellow"), (2, 1, "dot", "pink"),
        (0, 2, "square", "yellow"), (1, 2, "dot", "pink"), (2, 2, "square", "yellow")]]),
    ("smiley", "#f2c230", [grid(c, r) + (s, f) for (c, r, s, f) in [
        (0, 2, "dot", "blue"), (2, 2, "dot", "blue"), (0, 0, "dot", "pink"), (1, 0, "dot", "pink"),
        (2, 0, "dot", "pink"), (1, 1, "square", "orange")]]),
    ("love", "#f06aa8", [grid(c, r) + (s, f) for (c, r, s, f) in [
        (0, 2, "dot", "pink"), (2, 2, "dot", "pink"), (0, 1, "dot", "purple"), (1, 1, "dot", "pink"),
        (2, 1, "dot", "purple"), (1, 0, "dot", "pink"), (1, 2, "square", "yellow")]]),
    ("cool", "#2aa6a0", [grid(c, r) + (s, f) for (c, r, s, f) in [
        (0, 2, "square", "blue"), (1, 2, "square", "green"), (2, 2, "square", "blue"),
        (0, 1, "dot", "yellow"), (2, 1, "dot", "yellow")]]),
    ("flower", "#9be37a", [grid(c, r) + (s, f) for (c, r, s, f) in [
        (1, 2, "dot", "pink"), (0, 1, "dot", "pink"), (1, 1, "dot", "yellow"), (2, 1, "dot", "pink"),
        (1, 0, "dot", "pink"), (1, 3, "square", "green")]] + [SLEEVES[0] + ("dot", "purple")]),
    ("star", "#8e4fc4", [grid(c, r) + (s, f) for (c, r, s, f) in [
        (1, 3, "star", "yellow"), (0, 2, "star", "yellow"), (2, 2, "star", "yellow"), (1, 1, "star", "orange"),
        (0, 0, "star", "yellow"), (2, 0, "star", "yellow")]]),
    ("bolt", "#d2642a", [grid(c, r) + (s, f) for (c, r, s, f) in [
        (2, 3, "square", "yellow"), (2, 2, "square", "yellow"), (1, 2, "square", "orange"),
        (1, 1, "square", "yellow"), (0, 1, "square", "orange"), (0, 0, "square", "yellow")]]),
    ("chicken", "#f2eee0", [grid(c, r) + (s, f) for (c, r, s, f) in [
        (0, 0, "dot", "yellow"), (1, 0, "dot", "orange"), (2, 0, "dot", "yellow"),
        (0, 1, "dot", "orange"), (1, 1, "dot", "yellow"), (2, 1, "dot", "orange"),
        (0, 2, "dot", "yellow"), (1, 2, "star", "orange"), (2, 2, "dot", "yellow"),
        (1, 3, "dot", "orange")]]),
]


def sprite(name, size, pos, fill, shape="box", outline=None, width=2, label=None):
    entry = {"name": name, "size": list(size), "pos": list(pos), "fill": fill}
    if shape == "star":
        entry["figure"] = "thing"
        entry["shape"] = "star"
        entry["accent"] = fill
    elif shape != "box":
        entry["shape"] = shape
    if outline:
        entry["outline"] = outline
        entry["outlineWidth"] = width
    if label:
        entry["label"] = label
        entry["labelColor"] = "#202020"
    return entry


def piece_names(spots):
    return ["%s%d" % (shape, i) for i, (_, _, shape, _) in enumerate(spots)]


# The finished shirt's print sits on a shoulder, where the pieces on the body leave it
# free: its centre (y down in the shirt's picture) and the patch's radius.
SHOULDERS = [(34, 34), (WIDTH - 34, 34)]
PATCH = 19


def printed(name, spots):
    """The finished shirt's print: its picture on a white patch on the shoulder farther
    from the design's spots, since the pieces stay on their spots over the shirt."""
    x, y = max(SHOULDERS, key=lambda c: min((c[0] - sx) ** 2 + (c[1] - (HEIGHT - sy)) ** 2 for sx, sy, _, _ in spots))
    look = {"art": el("circle", cx=x, cy=y, r=PATCH, fill=WHITE, stroke="#3b3b52", stroke_width=1.5)}
    drawn = shirt_print(name, x, y, PATCH * 1.5)
    if drawn:
        look["art"] += drawn
    else:
        # The letters print is its letters.
        look["words"] = [{"text": "ABC", "at": [x, y], "size": 11, "color": "#202020"}]
    return look


def design_scene(name, colour, spots):
    scene = "%s_%s" % (FOLDER, name)
    shirt = {"figure": "thing", "shape": "shirt", "outlineWidth": 3}
    sprites = [
        dict(sprite("%s/%s_dash.png" % (scene, name), (WIDTH, HEIGHT), (0, 0), "#fbf7ee", outline="#9a8f80", width=3),
             **shirt),
        dict(sprite("%s/%s_final.png" % (scene, name), (WIDTH, HEIGHT), (0, 0), colour, outline="#3b3b52", width=3),
             **shirt, **printed(name, spots)),
    ]
    for (x, y, shape, fill), base in zip(spots, piece_names(spots)):
        base = "%s/%s" % (scene, base)
        inside = (PIECE // 2 - SPOT // 2, PIECE // 2 - SPOT // 2)
        on_shirt = (x - SPOT // 2, y - SPOT // 2)
        ring = SPOT + 6
        sprites += [
            sprite(base + ".png", (SPOT, SPOT), inside, FILLS[fill], SHAPES[shape], "#ffffff", 2),
            sprite(base + "_hilite.png", (SPOT, SPOT), inside, FILLS[fill], SHAPES[shape], "#ffe14d", 4),
            sprite(base + "_shape.png", (SPOT, SPOT), on_shirt, FILLS[fill], SHAPES[shape], "#3b3b52", 1),
            sprite(base + "_shape_hilite.png", (SPOT, SPOT), on_shirt, FILLS[fill], SHAPES[shape], "#ffe14d", 3),
            sprite(base + "_empty_hilite.png", (ring, ring), (x - ring // 2, y - ring // 2), "#ffe14d50", "round",
                   "#ff8a00", 4),
        ]
    return scene, {"sprites": sprites}


def label(name, text):
    # Centred on the place the game puts it.
    return sprite("%s/%s.png" % (FOLDER, name), (30, 24), (-15, -12), "#00000000", label=text)


def game_scene():
    # The game's light brightens the scene by half again: the backdrop is drawn darker.
    s = [sprite(FOLDER + "/bg.png", (480, 272), (0, 0), "#a89ab0")]
    s[0]["checker"] = {"cell": 24, "color": "#a092aa"}
    for v in range(21):
        s.append(label("num_%d" % v, str(v)))
    for letter in LETTERS:
        s.append(label("letter_" + letter, letter))
    # The sheet the sums are written on, pulled down; rolled up when a round has none.
    s.append(sprite(FOLDER + "/paper_down.png", (150, 40), (250, 155), "#ffffff", "round", "#7fa8d8", 2))
    s.append(sprite(FOLDER + "/paper_up.png", (150, 12), (250, 183), "#ffffff", "round", "#7fa8d8", 2))
    return {"sprites": s}


def game_characters():
    def burst(name, size, pos):
        return {"name": name, "figure": "burst", "size": list(size), "pos": list(pos), "fill": "#fff3b0",
                "outline": "#ffd400", "outlineWidth": 2, "accent": "#ffffff",
                "animations": [{"folder": FOLDER, "name": "idleoff", "frames": 1, "clear": True},
                               {"folder": FOLDER, "name": "blam", "frames": 8}]}

    # The full sparkle covers the shirt once moved by (-5, -5); the small one is moved
    # onto a spot by its centre, 27 pixels in.
    return {"characters": [burst("sparklefull", (WIDTH, HEIGHT), (EDGES["left"] + 5, EDGES["bottom"] + 5)),
                           burst("sparklesmall", (54, 54), (0, 0))]}


def pattern_data():
    designs = []
    for name, _, spots in DESIGNS:
        designs.append({"name": name, "pieces": [[x, y, base] for (x, y, _, _), base in zip(spots, piece_names(spots))]})
    return {"game_idx": 2, "gfx_folder": FOLDER, "pattern_edges": EDGES, "pattern": designs}


def main():
    write(os.path.join(ASSETS, "scenes", FOLDER + ".json"), game_scene(), True)
    write(os.path.join(ASSETS, "characters", FOLDER + ".json"), game_characters(), True)
    for name, colour, spots in DESIGNS:
        scene, content = design_scene(name, colour, spots)
        write(os.path.join(ASSETS, "scenes", scene + ".json"), content, True)
    data_path = os.path.join(ASSETS, "data", "zoz_data.json")
    with open(data_path) as source:
        data = json.load(source)
    data["pattern_data"] = pattern_data()
    write(data_path, data)


if __name__ == "__main__":
    main()
