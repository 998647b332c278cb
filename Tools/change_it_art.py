#!/usr/bin/env python3
"""Draws the coin popup's coins and customer icons: sets the "art" of those entries of
Assets/scenes/change_it.json, leaving every other entry and key as it stands.

The scene is committed; run this again after changing the tables below:
    python3 Tools/change_it_art.py
"""

import json
import os

from flat_art import FACE_BOX, coin, el, face, fit

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENE = os.path.join(ROOT, "Assets", "scenes", "change_it.json")

# Each coin: its metal, the rim's colour and the emblem under its value.
COINS = {"1_cent": ("#c8743a", "#8a4a20", "star"), "5_cent": ("#c9ccd1", "#7d8288", "leaf"),
         "10_cent": ("#d7dade", "#7d8288", "ring"), "20_cent": ("#b9bec6", "#6f757c", "star"),
         "25_cent": ("#e2e5e9", "#7d8288", "ring"), "bubble_coin": ("#c8743a", "#8a4a20", "star")}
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
            metal, rim, emblem = COINS[key]
            size = min(entry["size"])
            entry["art"] = '<g transform="translate(%d 0)">%s</g>' % ((entry["size"][0] - size) // 2,
                                                                      coin(size, metal, rim, emblem))
    # The file keeps the layout it is written in by hand.
    with open(SCENE, "w") as f:
        f.write(json.dumps(scene, indent=1))


if __name__ == "__main__":
    main()
