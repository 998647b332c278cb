#!/usr/bin/env python3
"""Writes the pictures of Zoz's face-finder game and of its show-animal outro:
Assets/scenes/face_finder.json (drawers, highlights, number digits, silly items, the
64 face parts of the eight animals in their colours, each also small for the HUD, the
HUD and the two backgrounds), Assets/characters/face_finder.json (the drawer that opens
and closes) and the face-finder block of Assets/scenes/outro_zoz.json (its background,
the eight toy bodies and the 200 part pictures "<animal>_<colour>_0<n>.png"; for Zoz's
shirt game's outro the eight shirt prints "shirt_<print>.png" and the 40 whole animals
"<animal>_<colour>.png" that sit on a body).

The files are committed; run this again after changing the tables below:
    python3 Tools/face_finder.py
Entries of outro_zoz.json that other games add (not named "outro_zoz/bg.png",
"outro_zoz/body<n>.png", a part, a print or an animal of the tables) are kept as they
stand, after this block.

Layout (480x272, the handheld's 320x240 shows x 80 to 400, y 16 to 256). The game
moves its pictures from these places: drawer i of ten by 32 * i (of five by
14 + 64 * i) and halves it with its place, so the full-size drawer is drawn with its
centre at (192, 240) and shows at (96, 120);
the item behind a drawer is moved at half size by (64 * i + 113, 100) (five:
14 + 128 * i + 128), so its centre lies at (39, 70); a digit's left edge is at its
label's centre, moved left by half the number's width; a HUD part is moved by
(153 + 40 * i, 210) and the HUD circle by (163, 219).
"""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "Assets")

ANIMALS = ["dog", "cat", "rabbit", "elephant", "pig", "bear", "monkey", "bit"]
# Each animal's own colour, where a part is not in the picked colour.
ANIMAL_FILL = {"dog": "#c8a060", "cat": "#f0a040", "rabbit": "#e8e0d8", "elephant": "#9aa4b0",
               "pig": "#f4a6b8", "bear": "#6b4a2e", "monkey": "#a0703c", "bit": "#70c8e8"}
# The picked colours by suffix ("_blue" in the face finder, "blue_0" in the outro).
COLOURS = {"blue": "#3f7fe0", "brown": "#8b5a2b", "pink": "#f06aa8", "yellow": "#f2c230", "purple": "#8e4fc4"}
# The table of the game: ears or hat, eyes, mouth, nose for each animal.
FACE_PART_NAMES = [
    ["dog_ears", "dog_eyes", "dog_mouth", "dog_nose"],
    ["cat_ears", "cat_eyes", "cat_mouth", "cat_nose"],
    ["rabbit_ears", "rabbit_eyes", "rabbit_mouth", "rabbit_nose"],
    ["elephant_ears", "elephant_eyes", "elephant_mouth", "elephant_nose"],
    ["pig_ears", "pig_eyes", "pig_mouth", "pig_nose"],
    ["black_bear_hat", "bear_eyes", "bear_mouth", "bear_nose"],
    ["shriner_hat_monkey", "monkey_eyes", "monkey_mouth", "monkey_nose"],
    ["bit_hat", "bit_eyes", "bit_mouth", "bit_nose"],
]
# The drawers' silly items: how each is drawn.
ITEMS = [
    ("cans", {"fill": "#b8c0c8", "outline": "#5a6470", "outlineWidth": 4}),
    ("chick", {"fill": "#ffe04a", "shape": "round", "outline": "#f08c00", "outlineWidth": 4}),
    ("corn", {"fill": "#f5c518", "shape": "round", "outline": "#4f9a2a", "outlineWidth": 6}),
    ("egg", {"fill": "#fff8ea", "shape": "round", "outline": "#d8c8a8", "outlineWidth": 3}),
    ("feather", {"fill": "#9fd8ff", "shape": "round", "outline": "#3a8ad0", "outlineWidth": 2}),
    ("horns", {"fill": "#f2eee0", "outline": "#8a6a3a", "outlineWidth": 5}),
    ("onion", {"fill": "#d9a0c8", "shape": "round", "outline": "#8a3a78", "outlineWidth": 4}),
    ("seeds", {"fill": "#e8d8a0", "checker": {"cell": 7, "color": "#6a5030"}, "outline": "#6a5030"}),
]
DIGIT_WIDTHS = [28, 20, 28, 29, 31, 29, 29, 28, 29, 29]

# Where the pictures lie: centres, from the layout above.
ITEM_CENTRE = (39, 70)
HUD_PART_CENTRE = (29, 28)


def at(centre, size):
    return [centre[0] - size[0] // 2, centre[1] - size[1] // 2]


def coloured(animal, part):
    """Whether the game asks for this part in the picked colour."""
    return (part == 0 and animal not in (5, 6)) or (part == 3 and animal in (3, 4))


def part_look(animal, part, colour):
    """A face part: ears and hats wide, eyes a pair of dots, a mouth flat, a nose small."""
    fill = COLOURS[colour] if colour else ANIMAL_FILL[ANIMALS[animal]]
    if part == 1:
        return {"fill": "#ffffff", "checker": {"cell": 14, "color": "#202020"}, "shape": "round",
                "outline": "#202020", "outlineWidth": 3}
    if part == 2:
        return {"fill": "#c0304a", "shape": "round", "outline": "#601020", "outlineWidth": 3}
    if part == 3:
        return {"fill": fill if colour else "#3a2a2a", "shape": "round", "outline": "#202020", "outlineWidth": 3}
    return {"fill": fill, "outline": "#202020", "outlineWidth": 3}


def face_finder_scene():
    sprites = []

    def add(name, size, pos, look):
        entry = {"name": "face_finder/" + name, "size": list(size), "pos": list(pos)}
        entry.update(look)
        sprites.append(entry)

    wall = {"fill": "#f6e7c8", "outline": "#b08850", "outlineWidth": 6}
    sprites.append(dict({"name": "face_finder_bg/bgBig.png", "size": [480, 272], "pos": [0, 0]}, **wall))
    sprites.append(dict({"name": "face_finder_bg/bg2Big.png", "size": [480, 272], "pos": [0, 0],
                         "checker": {"cell": 34, "color": "#f0dcb4"}}, **wall))
    add("drawer_idle.png", (64, 96), (160, 192), {"fill": "#a8683a", "shape": "round", "outline": "#5a3418",
                                                "outlineWidth": 4})
    add("drawer_Highlight.png", (72, 104), (156, 186), {"fill": "#00000000", "shape": "round",
                                                       "outline": "#ffe040", "outlineWidth": 6})
    for digit, width in enumerate(DIGIT_WIDTHS):
        add("ffinder_font_%d.png" % digit, (width, 40), (0, -20),
            {"fill": "#00000000", "label": str(digit), "labelColor": "#ffffff"})
    for name, look in ITEMS:
        add(name + ".png", (56, 56), at(ITEM_CENTRE, (56, 56)), look)
    for animal, names in enumerate(FACE_PART_NAMES):
        for part, base in enumerate(names):
            colours = list(COLOURS) if coloured(animal, part) else [None]
            for colour in colours:
                name = base + ("_" + colour if colour else "")
                look = part_look(animal, part, colour)
                add(name + ".png", (56, 56), at(ITEM_CENTRE, (56, 56)), look)
                add(name + "_hud.png", (30, 30), at(HUD_PART_CENTRE, (30, 30)), look)
    add("faces_hud.png", (170, 40), (160, 214), {"fill": "#fff4d8", "shape": "round", "outline": "#b08850",
                                                 "outlineWidth": 3})
    add("highlight_circle.png", (37, 37), (0, 0), {"fill": "#00000000", "shape": "round", "outline": "#ff8a00",
                                                  "outlineWidth": 4})
    add("question_mark_hud.png", (30, 30), at(HUD_PART_CENTRE, (30, 30)),
        {"fill": "#e8dcc0", "shape": "round", "label": "?", "labelColor": "#806040"})
    return {"sprites": sprites}


def drawer_character():
    drawer = {"name": "drawer", "figure": "thing", "shape": "box", "size": [64, 96], "pos": [160, 192],
              "fill": "#a8683a", "outline": "#5a3418", "outlineWidth": 4, "accent": "#5a3418",
              "animations": [
                  {"folder": "face_finder", "name": "idle", "frames": 1},
                  {"folder": "face_finder", "name": "open", "frames": 6},
                  {"folder": "face_finder", "name": "idle_open", "frames": 1, "clear": True},
                  {"folder": "face_finder", "name": "close", "frames": 6},
              ]}
    return {"characters": [drawer]}


# The finished toy: the body moved by (70, -13), the parts of the dog, the elephant,
# the monkey and Bit too; the others' parts lie where they are drawn.
BODY_CENTRE = (240, 100)
MOVED = ("dog", "elephant", "monkey", "bit")
BODY_COLOURS = ["#3f7fe0", "#8b5a2b", "#f06aa8", "#f2c230", "#8e4fc4", "#2aa6a0", "#d2642a", "#5a6ad8"]
# Each part by number: centre and size over the body.
OUTRO_PARTS = {1: ((240, 200), (96, 76)), 2: ((240, 244), (124, 30)), 3: ((240, 210), (60, 18)),
               4: ((240, 180), (44, 14)), 5: ((240, 194), (20, 14))}


def outro_entries():
    entries = []

    def add(name, centre, size, look, moved):
        pos = at(centre, size)
        if moved:
            pos = [pos[0] - 70, pos[1] + 13]
        entry = {"name": "outro_zoz/" + name, "size": list(size), "pos": pos}
        entry.update(look)
        entries.append(entry)

    entries.append({"name": "outro_zoz/bg.png", "size": [480, 272], "pos": [0, 0], "fill": "#cfe9ff",
                    "checker": {"cell": 40, "color": "#c2e0fa"}})
    for n in range(8):
        add("body%d.png" % (n + 1), BODY_CENTRE, (120, 140),
            {"fill": BODY_COLOURS[n], "shape": "round", "outline": "#202020", "outlineWidth": 3}, True)
    for animal in ANIMALS:
        index = ANIMALS.index(animal)
        for colour in COLOURS:
            for n in range(1, 6):
                # The dog's ears (its fourth part) hang behind its head.
                part = {1: "head", 2: "mouth" if animal == "dog" else "ears", 3: "eyes",
                        4: "ears" if animal == "dog" else "mouth", 5: "nose"}[n]
                centre, size = OUTRO_PARTS[n]
                if part == "head":
                    look = {"fill": ANIMAL_FILL[animal], "shape": "round", "outline": "#202020", "outlineWidth": 3}
                elif part == "ears":
                    look = part_look(index, 0, colour if coloured(index, 0) else None)
                    centre, size = OUTRO_PARTS[2]
                elif part == "eyes":
                    look = part_look(index, 1, None)
                elif part == "mouth":
                    look = part_look(index, 2, None)
                    centre, size = OUTRO_PARTS[4]
                else:
                    look = part_look(index, 3, colour if coloured(index, 3) else None)
                add("%s_%s_0%d.png" % (animal, colour, n), centre, size, look, animal in MOVED)
    return entries


# The shirt game's outro: its body is moved by (69, -11), so the body's middle lies at
# (239, 102); the print sits on its chest and the animal by its shoulder, where the
# chapter reward's dogs ("dog_<colour>.png", the reward's pictures, kept as they are)
# already lie. The prints in the order of Zoz's shirt picker, each with what is printed.
SHIRT_PRINTS = [("abc", "ABC"), ("smiley", ":)"), ("love", "<3"), ("cool", "B)"), ("flower", "@"),
                ("star", None), ("bolt", None), ("chicken", None)]
# The prints drawn as figures: a star, a bolt of yellow flame, a round white chicken.
DRAWN_PRINTS = {"star": {"figure": "thing", "shape": "star", "fill": "#ffd23f", "accent": "#ffd23f",
                         "outline": "#202020"},
                "bolt": {"figure": "thing", "shape": "flame", "fill": "#ffd23f", "accent": "#ffd23f",
                         "outline": "#202020"},
                "chicken": {"figure": "critter", "feature": "beak", "fill": "#fff8ea", "accent": "#f08c00",
                            "outline": "#202020"}}
PRINT_CENTRE = (239, 108)
ANIMAL_PLACE, ANIMAL_SIZE = (156, 127), (56, 48)
# What sits on each animal's head, in the picked colour.
ANIMAL_FEATURE = {"dog": "ears", "cat": "ears", "rabbit": "ears", "elephant": "ears", "pig": "ears", "bear": "hat",
                  "monkey": "hat", "bit": "antenna"}


def shirt_outro_entries():
    entries = []
    for name, sign in SHIRT_PRINTS:
        entry = {"name": "outro_zoz/shirt_%s.png" % name, "size": [56, 44], "pos": at(PRINT_CENTRE, (56, 44))}
        if sign:
            entry.update({"fill": "#ffffff", "shape": "round", "outline": "#202020", "outlineWidth": 2,
                          "label": sign, "labelColor": "#202020"})
        else:
            entry.update(DRAWN_PRINTS[name])
        entries.append(entry)
    for animal in ANIMALS[1:]:
        for colour in COLOURS:
            entries.append({"name": "outro_zoz/%s_%s.png" % (animal, colour), "size": list(ANIMAL_SIZE),
                            "pos": list(ANIMAL_PLACE), "figure": "critter",
                            "feature": ANIMAL_FEATURE[animal], "fill": ANIMAL_FILL[animal],
                            "accent": COLOURS[colour], "outline": "#202020"})
    return entries


def write(path, data):
    with open(path, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


def main():
    write(os.path.join(ASSETS, "scenes", "face_finder.json"), face_finder_scene())
    write(os.path.join(ASSETS, "characters", "face_finder.json"), drawer_character())
    outro_path = os.path.join(ASSETS, "scenes", "outro_zoz.json")
    mine = outro_entries() + shirt_outro_entries()
    names = {entry["name"] for entry in mine}
    others = []
    if os.path.exists(outro_path):
        with open(outro_path) as source:
            others = [e for e in json.load(source)["sprites"] if e["name"] not in names]
    write(outro_path, {"sprites": mine + others})


if __name__ == "__main__":
    main()
