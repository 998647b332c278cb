#!/usr/bin/env python3
"""Writes the chapter reward's scene, Assets/scenes/poster_reward.json: the kids'
backgrounds and medals, the fancy frame, and the product families the child's picks
choose from (Zoz's toy bodies, shirts and animals, Rud's bottles and labels, Zad's
portraits).

The scene is committed; run this again after changing the tables below:
    python3 Tools/poster_reward.py
Places are on the tablet's 480x272 screen, y up. The screen moves the product's node
so that every product stands to the right of the medal, at about (340, 130).
"""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENE = os.path.join(ROOT, "Assets", "scenes", "poster_reward.json")

# Where the screen puts each kid's product node; a product is drawn so that it shows
# centred on PRODUCT_CENTRE.
PRODUCT_CENTRE = (340, 130)
PRODUCT_NODE = {"zoz": (156, 31), "rud": (198, 76), "zad": (151, 28)}

KIDS = {"zoz": "#ffd6e8", "rud": "#d8f3d0", "zad": "#d9e4ff"}
KID_ACCENT = {"zoz": "#ffffff", "rud": "#f06eaa", "zad": "#71b9ff"}
MEDALS = {"gold": ("#ffc933", "1"), "silver": ("#c9d0d6", "2"), "bronze": ("#cd7f32", "3")}

COLOURS = {"blue": "#4a90e2", "brown": "#8b5a2b", "pink": "#ff8fc8", "yellow": "#ffd84a", "purple": "#9b59d0"}
# The patterned bodies: a plain colour with a pattern over it.
PATTERNS = {"stars": ("#4a90e2", "#ffe066"), "hearts": ("#ff8fc8", "#e0245e"), "polkadots": ("#4a90e2", "#ffffff")}
BODIES = ["blue", "brown", "pink", "yellow", "purple", "stars", "hearts", "polkadots"]
# A shirt shows its word where it has one a child reads, else its colour.
SHIRTS = {"abc": ("#ffffff", "abc"), "smiley": ("#ffe066", ":)"), "love": ("#ffd1dc", "love"),
          "cool": ("#9be7ff", "cool"), "flower": ("#c6f6c6", None), "star": ("#fff3a0", None),
          "bolt": ("#ffcc66", None), "chicken": ("#fff7e0", None)}
# Each animal's head: its shape and the colour of its ears and outline.
ANIMALS = {"dog": ("round", "#5a3a1a"), "cat": ("box", "#333333"), "rabbit": ("round", "#ffffff"),
           "elephant": ("box", "#7f8c8d"), "pig": ("round", "#e75480"), "bear": ("box", "#4b2e12"),
           "monkey": ("round", "#a0522d"), "bit": ("box", "#00a0a0")}

BOTTLES = {"yellow": "#ffd84a", "purple": "#9b59d0", "green": "#3fa34d", "magenta": "#e040a0",
           "red": "#e74c3c", "aqua": "#3fd0d0", "orange": "#f39c12", "blue": "#4a90e2"}
LABELS = {"moon": "#f5f0a0", "tree": "#2f8f3a", "present": "#e74c3c", "cone": "#f7b267",
          "robot": "#95a5a6", "house": "#c0392b", "spider": "#2c3e50", "flower": "#ff6fb5"}
PORTRAITS = {"robot": "#95a5a6", "princess": "#ffb6d9", "monkey": "#a0522d", "hamster": "#e8b77d",
             "ninja": "#34495e", "pirate": "#c0392b", "duck": "#ffd84a", "cowgirl": "#e67e22"}


def sprite(name, size, centre, fill, **look):
    """A picture of `size` whose centre shows at `centre` on the tablet."""
    entry = {"name": "poster_reward/" + name, "size": list(size),
             "pos": [centre[0] - size[0] // 2, centre[1] - size[1] // 2], "fill": fill}
    entry.update(look)
    return entry


def product(kid, dx=0, dy=0):
    """The place inside the kid's product node that shows at the product's centre."""
    node = PRODUCT_NODE[kid]
    return (PRODUCT_CENTRE[0] - node[0] + dx, PRODUCT_CENTRE[1] - node[1] + dy)


def animal_sprite(folder, animal, colour):
    shape, ears = ANIMALS[animal]
    entry = sprite(animal + "_" + colour + ".png", (56, 48), product("zoz", 0, 52), COLOURS[colour],
                   shape=shape, outline=ears, outlineWidth=5)
    entry["name"] = folder + "/" + animal + "_" + colour + ".png"
    return entry


def scene():
    sprites = []
    for kid, fill in KIDS.items():
        sprites.append(sprite(kid + "_bg.png", (480, 272), (240, 136), fill,
                              checker={"cell": 16, "color": "#ffffff40"}))
    for kid in KIDS:
        for rank, (fill, place) in MEDALS.items():
            sprites.append(sprite(kid + "_" + rank + ".png", (84, 84), (240, 136), fill, shape="round",
                                  outline=KID_ACCENT[kid], outlineWidth=6, label=place, labelColor="#5a3a00"))
    sprites.append(sprite("fancy_frame.png", (108, 156), PRODUCT_CENTRE, "#00000000", outline="#ffc933",
                          outlineWidth=8))
    for body in BODIES:
        fill, pattern = PATTERNS.get(body, (COLOURS.get(body), None))
        look = {"shape": "round", "outline": "#ffffff", "outlineWidth": 3}
        if pattern:
            look["checker"] = {"cell": 8, "color": pattern}
        sprites.append(sprite("body_" + body + ".png", (72, 92), product("zoz", 0, -10), fill, **look))
    for shirt, (fill, word) in SHIRTS.items():
        look = {"outline": "#555555", "outlineWidth": 2}
        if word:
            look.update(label=word, labelColor="#222222")
        sprites.append(sprite("shirt_" + shirt + ".png", (52, 34), product("zoz", 0, -8), fill, **look))
    for animal in ANIMALS:
        for colour in COLOURS:
            sprites.append(animal_sprite("poster_reward", animal, colour))
    for bottle, fill in BOTTLES.items():
        sprites.append(sprite(bottle + "_bottle.png", (52, 110), product("rud"), fill, shape="round",
                              outline="#ffffff", outlineWidth=3))
    for label, fill in LABELS.items():
        for bottle, edge in BOTTLES.items():
            sprites.append(sprite(label + "_" + bottle + ".png", (42, 40), product("rud", 0, -6), fill,
                                  outline=edge, outlineWidth=4))
    for portrait, fill in PORTRAITS.items():
        sprites.append(sprite(portrait + ".png", (88, 108), product("zad"), fill, shape="round",
                              outline="#ffc933", outlineWidth=6))
    return {"atlas": "atlases/poster_reward", "sprites": sprites}


def write(path, data):
    with open(path, "w") as out:
        out.write('{\n  "atlas": ' + json.dumps(data["atlas"]) + ',\n  "sprites": [\n')
        out.write(",\n".join("    " + json.dumps(entry) for entry in data["sprites"]))
        out.write("\n  ]\n}\n")


if __name__ == "__main__":
    write(SCENE, scene())
    print("wrote", os.path.relpath(SCENE, ROOT))
