#!/usr/bin/env python3
"""Draws the coin popup's coins and customer icons: sets the "art" of those entries of
Assets/scenes/change_it.json, leaving every other entry and key as it stands.

The scene is committed; run this again after changing the tables below:
    python3 Tools/change_it_art.py
"""

import json
import os

from flat_art import FACE_BOX, coin_value, el, face, fit, minted_coin

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENE = os.path.join(ROOT, "Assets", "scenes", "change_it.json")

# Each coin's metal: the cent copper, the others silver, a shade apart.
COINS = {"1_cent": "#d08040", "5_cent": "#c9ccd1", "10_cent": "#d7dade", "20_cent": "#bfc4cc", "25_cent": "#e2e5e9",
         "bubble_coin": "#d08040"}
HILITE = "#ffd23f"
# Each customer's face: skin, hair and its style; the kids as they look elsewhere.
ICONS = {"ali": ("#f1c9a0", "#2c1b10", "long", ""), "cam": ("#ffe0bd", "#e0a526", "short", ""),
         "hap": ("#c68642", "#1a1a1a", "spiky", ""), "ivy": ("#ffe0bd", "#7a3b10", "buns", ""),
         "obe": ("#8d5524", "#1a1a1a", "short", ""), "x": ("#d0e0f0", "#7a6fd6", "spiky", ""),
         "yup": ("#f6d1b0", "#e53935", "cap", ""),
         "zoz": ("#ffe0bd", "#4fc3f7", "none",
                 el("path", d="M20 10 L24 3", stroke="#2a1e28", stroke_width=1.2) + el("circle", cx=24.5, cy=2.8,
                                                                                        r=2, fill="#4fc3f7")),
         "zad": ("#ffe0bd", "#1e63c8", "cap", ""), "rud": ("#ffe0bd", "#7a3b10", "buns", "")}


def main():
    with open(SCENE) as f:
        scene = json.load(f)
    for entry in scene["sprites"]:
        base = entry["name"][len("change_it/"):-len(".png")]
        key = base.replace("_hilite", "")
        if base.startswith("icon_"):
            skin, hair, style, extra = ICONS[base[len("icon_"):]]
            entry["art"] = fit(face(skin, hair, style, extra), FACE_BOX, tuple(entry["size"]))
        elif key in COINS:
            # A round coin on nothing, so a stack of them reads as coins, with its value
            # on its face; the thought bubble's coin, asking for change, is a cent.
            metal = COINS[key]
            size = min(entry["size"])
            for gone in ("label", "labelColor", "outline", "outlineWidth", "shape"):
                entry.pop(gone, None)
            entry["fill"] = "#00000000"
            entry["art"] = '<g transform="translate(%d 0)">%s</g>' % (
                (entry["size"][0] - size) // 2, minted_coin(size, metal, HILITE if base.endswith("_hilite") else None))
            words = coin_value(size, 1 if key == "bubble_coin" else int(key.split("_")[0]), metal)
            for word in words:
                word["at"][0] += (entry["size"][0] - size) // 2
            entry["words"] = words
    # The file keeps the layout it is written in by hand.
    with open(SCENE, "w") as f:
        f.write(json.dumps(scene, indent=1))


if __name__ == "__main__":
    main()
