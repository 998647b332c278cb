#!/usr/bin/env python3
"""Writes the pictures of Rud's potion mixer: Assets/scenes/potion_mixer.json (the lab
wall, the board under the equation, the signs, the placards, the red tint and the 24
ingredient pictures, each drawn on a tile of its colour) and
Assets/characters/potion_mixer.json (the vat, its bubbles, the rail under the droppers,
the splash over the vat, the mixing glow and the three droppers).

The files are committed; run this again after changing the tables below:
    python3 Tools/potion_mixer.py

Layout (480x272, y up; the handheld's 320x240 shows x 80 to 400, y 16 to 256). The game
moves its pictures from these places: the equation node sits at (140, 35) and moves slot
i by its x (0, 38, 54, 92, 108, 146, 162), so a sign or ingredient drawn at (0, -14)
stands 21 to 59 high, centred on the term numbers at y 40; placard k is moved by 61 * k,
so the first is drawn centred on (179, 196), where the placard numbers sit, and an
ingredient on a placard is moved by (160, 188) from (0, -14), onto that centre.
"""

import json
import os

import potion_art
from flat_art import fit, lighter

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "Assets")

# Each ingredient's tile colour and outline, by potion (three ingredients a potion).
INGREDIENTS = [
    ("cheese", "#f7d03c", "#b08a10"), ("tomato_sauce", "#d8342a", "#7a1510"), ("garlic", "#f4f0e2", "#a89a70"),
    ("cream_cheese", "#7ab8e8", "#2a6a9a"), ("crackers", "#e0b064", "#8a6020"), ("strawberry", "#e8344a", "#3a8a2a"),
    ("oats", "#dcc48e", "#8a7040"), ("chocolate_chip", "#6b3f1e", "#2e1808"), ("butter", "#ffe680", "#c8a830"),
    ("rose", "#e8427a", "#2f7a2a"), ("blue_bell", "#5a7ae8", "#2a3a8a"), ("lavender", "#a77ad8", "#5a3a8a"),
    ("wood", "#a0683a", "#5a3418"), ("smoke", "#9aa0a8", "#5a6068"), ("marshmallow", "#f4a6c8", "#d0a0b8"),
    ("salt_water", "#4ab0e0", "#1a6a9a"), ("sand", "#ecd08c", "#a88a40"), ("sun_screen", "#f0a020", "#e09a20"),
    ("rain_water", "#8ad0f8", "#3a80b8"), ("dog_drool", "#c89060", "#7aa0a0"), ("mud", "#6a4a2a", "#3a2410"),
    ("limburger_cheese", "#e8d870", "#8a8a20"), ("swamp_goo", "#6a9a2a", "#2e4a10"),
    ("stinky_sock", "#c8c060", "#6a6020"),
]

TERM_AT = [0, -14]
PLACARD_SIZE = [54, 46]
PLACARD_AT = [179 - PLACARD_SIZE[0] // 2, 196 - PLACARD_SIZE[1] // 2]


def sprite(name, size, pos, **look):
    entry = {"name": "potion_mixer/" + name, "size": size, "pos": pos}
    entry.update(look)
    return entry


def scene():
    sprites = [
        sprite("bg.png", [480, 272], [0, 0], fill="#3b2a5a", checker={"cell": 34, "color": "#44326a"},
               outline="#24183a", outlineWidth=6),
        sprite("fg.png", [224, 50], [128, 16], fill="#1f4f3a", shape="round", outline="#8a5a2b", outlineWidth=4),
        sprite("equal_sign.png", [16, 38], TERM_AT, fill="#00000000", label="=", labelColor="#ffffff"),
        sprite("plus_sign.png", [16, 38], TERM_AT, fill="#00000000", label="+", labelColor="#ffffff"),
        sprite("question_mark.png", [38, 38], TERM_AT, fill="#ffd23f", shape="round", outline="#b08a10",
               outlineWidth=3, label="?", labelColor="#1b1b1b"),
        sprite("placard_up.png", PLACARD_SIZE, PLACARD_AT, fill="#2d4f8a", shape="round", outline="#f4e6c8",
               outlineWidth=3),
        sprite("placard_down.png", PLACARD_SIZE, PLACARD_AT, fill="#1c3260", shape="round", outline="#f4e6c8",
               outlineWidth=3),
        sprite("placard_hi.png", [PLACARD_SIZE[0] + 6, PLACARD_SIZE[1] + 6],
               [PLACARD_AT[0] - 3, PLACARD_AT[1] - 3], fill="#00000000", shape="round", outline="#ffe040",
               outlineWidth=4),
        sprite("wa_tint.png", [480, 272], [0, 0], fill="#e0202090"),
    ]
    for name, fill, outline in INGREDIENTS:
        # The ingredient drawn on a pale tile of its colour, so it reads on the board and the placards.
        sprites.append(sprite(name + ".png", [38, 38], TERM_AT, fill=lighter(fill, 0.75), shape="round",
                              outline=outline, outlineWidth=2, art=fit(potion_art.INGREDIENTS[name](),
                                                                       potion_art.BOX, (38, 38))))
    return {"sprites": sprites}


def animation(name, frames, clear=False):
    entry = {"folder": "potion_mixer", "name": name, "frames": frames}
    if clear:
        entry["clear"] = True
    return entry


def characters():
    chars = [
        {"name": "maintube", "figure": "thing", "shape": "bottle", "size": [150, 96], "pos": [165, 70],
         "fill": "#d8f0ff", "outline": "#6a8aa8", "outlineWidth": 3, "accent": "#7fd86a", "level": 0.55,
         "animations": [animation("idle", 4)]},
        {"name": "bubbles", "figure": "thing", "shape": "cloud", "size": [90, 20], "pos": [195, 112],
         "fill": "#e8fff0c0", "outline": "#8ad89a", "outlineWidth": 2,
         "animations": [animation("surface", 4), animation("tube", 6)]},
        {"name": "fg", "figure": "thing", "shape": "bar", "size": [200, 10], "pos": [140, 166], "fill": "#b8c2cc",
         "outline": "#4a5560", "outlineWidth": 2,
         "animations": [animation("idle", 1), animation("left", 4), animation("mid", 4), animation("right", 4)]},
        {"name": "answer", "figure": "burst", "size": [70, 70], "pos": [144, 100], "fill": "#ffe060",
         "outline": "#f08c00", "outlineWidth": 2,
         "animations": [animation("idle", 1, clear=True), animation("ca", 6), animation("wa", 4),
                        animation("roundend", 8)]},
        {"name": "ca", "figure": "thing", "shape": "cloud", "size": [150, 90], "pos": [165, 72],
         "fill": "#7fe07f80", "outline": "#4aa84a", "outlineWidth": 2, "animations": [animation("tint", 8)]},
    ]
    accents = ["#e8344a", "#f7d03c", "#4ab0e0"]
    for i, name in enumerate(["dropperleft", "droppermid", "dropperright"]):
        chars.append({"name": name, "figure": "thing", "shape": "bottle", "size": [28, 36],
                      "pos": [165 + 61 * i, 220], "fill": "#e8f4ff", "outline": "#4a5560", "outlineWidth": 2,
                      "accent": accents[i], "level": 0.6,
                      "animations": [animation("idle", 1), animation("action", 4), animation("action1", 3)]})
    return {"characters": chars}


def write(path, data):
    with open(path, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


write(os.path.join(ASSETS, "scenes", "potion_mixer.json"), scene())
write(os.path.join(ASSETS, "characters", "potion_mixer.json"), characters())
