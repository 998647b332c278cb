#!/usr/bin/env python3
"""Writes the store customers' spoken lines (the "store customers" block at the end of
Assets/speech.json) from the line tables of Game/Games/Store/Src/SellItCharacterSpeech.cpp,
so the game's tables and the title's lines cannot drift apart.

The lines are committed; run this again after changing a table or a text below:
    python3 Tools/store_customers.py
A line the manifest already has (a kid's line said elsewhere too) keeps its text. The
speakers of the customers' prefixes are in the manifest's voice table.
"""

import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLES = os.path.join(ROOT, "Game", "Games", "Store", "Src", "SellItCharacterSpeech.cpp")
SPEECH = os.path.join(ROOT, "Assets", "speech.json")
BLOCK_START = '    {"file": "KVB_BN_0315.ogg"'

PRODUCTS = ["toys", "games", "potions"]  # by seller: Zoz, Zad, Rud

# What each table's entries say, by the entry's place in its row (the seller's column
# where the table goes by seller).
TEXTS = {
    "greetingSpeech": lambda i: [
        "Hello! I would like some %s, please.",
        "Hi there! Your %s look great.",
        "Good day! Can I buy some %s?",
    ][i % 3] % PRODUCTS[i // 3],
    "upgradeGreetingSpeech": lambda i: [
        "That flashing sign caught my eye!",
        "A red carpet! I feel like a star.",
        "I saw your hot air balloon from far away!",
        "Your dancing air man waved me over!",
        "Your salesmen told me all about this stall!",
    ][i],
    "posterGreetingSpeech": lambda i: [
        "I saw your poster in town!",
        "Your poster brought me here.",
        "That poster was right, this stall is great!",
    ][i],
    "scuttlebuttFollowedSpeech": lambda i: "Everybody says your %s are just what they wanted!" % PRODUCTS[i],
    "scuttlebuttNotFollowedSpeech": lambda i: "Oh. I heard your %s would be different. Never mind." % PRODUCTS[i],
    "thankYouSpeech": lambda i: ["Thank you!", "Thanks a lot!", "Thank you, see you soon!"][i],
    "wrongCountSpeech": lambda i: [
        "That's too many!",
        "Oops, I did not want that many.",
        "Hmm, that's more than I asked for.",
    ][i],
    "needsChangeSpeech": lambda i: [
        "Here is my money. May I have some change, please?",
        "I need some change back, please.",
    ][i],
    "disappointedSpeech": lambda i: [
        "I can't wait any longer.",
        "Oh well, maybe next time.",
        "I have to go now. Bye.",
    ][i],
}
# The seller column of an entry, for the tables that go by seller.
SELLER_OF = {name: (lambda place: None) for name in TEXTS}
SELLER_OF["greetingSpeech"] = lambda place: place // 3
SELLER_OF["scuttlebuttFollowedSpeech"] = lambda place: place
SELLER_OF["scuttlebuttNotFollowedSpeech"] = lambda place: place
HINT = ("KVB_BN_0315.ogg", "Give each customer just the number of items in the thought bubble.")


def tables():
    """Each table's rows of file names, read from the game's source."""
    source = open(TABLES).read()
    found = {}
    for name, body in re.findall(r"SellItCharacterSpeech::(\w+)\[Pelmora_Character::Count\]\[\d+\] = \{(.*?)\n\};",
                                 source, re.S):
        found[name] = [re.findall(r'"([^"]+)"', row) for row in re.findall(r"\{([^{}]*)\}", body)]
    missing = set(TEXTS) - set(found)
    if missing:
        sys.exit("store_customers.py: no table %s in %s" % (", ".join(sorted(missing)), TABLES))
    return found


def main():
    rows = tables()
    ours = {HINT[0]} | {file for table in rows.values() for row in table for file in row}
    with open(SPEECH) as f:
        kept = f.read().split("\n")
    # The block written last time goes, wherever later blocks put it; the lines before
    # it stay as they are.
    starts = [i for i, line in enumerate(kept) if line.startswith(BLOCK_START)]
    if starts:
        first = starts[0]
        kept = kept[:first] + [line for line in kept[first:] if not (
            line.startswith('    {"file": "') and json.loads(line.rstrip(",").strip())["file"] in ours)]
    text = "\n".join(kept)
    text = re.sub(r",?\s*\n(\s*\n)*  \]\n\}", "\n  ]\n}", text)
    known = {line["file"] for line in json.loads(text)["lines"]}
    lines = [HINT]
    for name, table in rows.items():
        for customer, row in enumerate(table):
            # A kid's line that serves its own store and another's speaks of the other's
            # product: the kids shop only at each other's stores.
            own = customer - 7
            places = sorted(range(len(row)), key=lambda place: SELLER_OF[name](place) == own)
            for place in places:
                file = row[place]
                if file not in known:
                    known.add(file)
                    lines.append((file, TEXTS[name](place)))
    end = text.rindex("  ]\n}")
    body = text[:end].rstrip("\n").rstrip(",")
    block = ",\n\n" + ",\n".join("    " + json.dumps({"file": f, "text": t}) for f, t in lines) + "\n"
    with open(SPEECH, "w") as f:
        f.write(body + block + text[end:])
    print("store_customers.py: %d lines" % len(lines))


if __name__ == "__main__":
    main()
