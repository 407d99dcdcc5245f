#!/usr/bin/env python3
"""Builds resources/documents/AttributeListDocument.xml from tools/attribute_list.tsv.

    python3 tools/generate_attribute_list.py          write the document
    python3 tools/generate_attribute_list.py --check  fail when the committed document is stale

The listing is checked before anything is written: the nesting, an attribute without
subattributes, repeated attribute or subattribute names and unknown element attributes are
refused with the line number, so a slip in the listing never reaches the program.
"""

import argparse
import collections
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LISTING = os.path.join(ROOT, "tools", "attribute_list.tsv")
DOCUMENT = os.path.join(ROOT, "resources", "documents", "AttributeListDocument.xml")

LEVELS = ["presettype", "feature", "attribute", "subattribute"]
# Further XML attributes the listing may give, per element.
EXTRA_KEYS = {
    "presettype": {"autocreate"},
    "feature": set(),
    "attribute": {"special"},
    "subattribute": {"special"},
}
NAMESPACES = (
    'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
    'xmlns:xsd="http://www.w3.org/2001/XMLSchema"'
)

# Words from which the run-together catalogue names are made; a name is split into the
# fewest of them, so "COLOR1WHEELSELECTAUDIO" reads "Color1 Wheel Select Audio".
WORDS = set("""
ADDITIVE ADJUST ADVANCE ALL ALPHA ALTERNATE AMBER AMPLITUDE ANCHOR ANGLE ANIMATE ANIMATION ARROW
AS ASPECT ASSEMBLY ASSIGN ATTACK AUDIO AUTO
BACKGROUND BALANCE BALL BAR BARNDOOR BARNDOORS BEAM BEAT BEGIN BLACK BLACKOUT BLADE BLEND BLINK
BLOWER BLUE BLUR BOOKMARK BOOST BORDER BOTTOM BOUNCE BRIGHTNESS BURST BUS BYPASS
CALIBRATION CAMERA CANCEL CEILING CENTISECONDS CENTRE CHANNEL CHASE CLAMP CLEAR CLIP CLOSE
CLUSTER COL COLOR COLORS COLOUR COLUMN COMMAND COMPOSITION CONNECTED CONTINUOUS CONTRACT CONTRAST
CONTROL CONTROLLER COOL COPY CORRECTION CROP CROSSFADE CROSSFADER CUE CURVE CYAN CYCLE
DAMPENING DAMPING DARK DARKNESS DASHBOARD DECAY DECK DECREASE DEFAULT DEINTERLACE DELAY DIAL
DIGITAL DIM DIMMER DIRECTION DIRECTORY DISABLE DISPLAY DIST DOWN DRAWING DRUM DUAL DUMMY DURATION
EDGE EFFECT EFFECTS ELECTRONIC ENABLE END ENGINE EXPAND
FADE FAN FANS FAR FEATURE FIELD FILE FILTER FINE FIRE FIXTURE FLAG FLAME FLASH FLIP FLOOR FOCUS
FOG FORWARD FRAME FRAMES FRAMING FREEZE FREQUENCY FRESNEL FRONT FROST
GAIN GAMMA GEL GENERATOR GLOBAL GOBO GOBOS GRAPH GRAPHICS GREEN GROUP GROUPING
HALF HARD HAZE HEAD HEATER HEIGHT HIGH HOME HORIZONTAL HOURS HUE
IDENTIFY ILLUMINATOR IMAGE IN INCLINE INCREASE INDEX INDIGO INDOOR INPUT INTENSITY INTERNAL
INTERVAL INVERT IRIS IS ISOPHASE
JET KABUKI KEY KEYPAD KEYSTONE
LAMP LASER LAYER LEFT LENS LEVEL LIBRARY LIGHTNING LIMITS LINE LINEARITY LITHO LOAD LOOK LOW
MACRO MACROS MAGENTA MANUAL MAP MARK MARKER MASK MASTER MAX MAXIMUM MECHANICAL MECHANISM MEDIA
MEDIUM MENU MIN MINIMUM MINUTES MIRROR MIRRORBALL MIX MIXER MODE MORPH MOVE MOVEMENT MSPEED
NARROW NEAR NEGATIVE NO NON NONE NORMAL
OBJECT OCCULT OF OFF OFFSET ON ONE ONLY OPACITY OPEN OPTIMISATION ORANGE OUT OUTDOOR OUTPUT OUTRIG
PAGE PAN PARABOLIC PARAM PARAMETER PART PATTERN PAUSE PERIOD PERSPECTIVE PETALS PICTURE PIVOT PIXEL
PIXELS PIXELMAP PLANE PLAY PLAYBACK PLAYLIST PLUGIN POINT POINTS POS POSITION POWER PREHEAT PRESET
PREVIEW PRIME PRISMA PROFILE PROJECTION PROJECTOR PUFF PULSE PURE PURPLE
QUIET
RAMP RANDOM RANGE RATE RATIO REAR RED REFLECTOR RELAY RENDER RESCAN RESET RESERVED RESYNC
RETRIGGER REVERSE RIGHT ROLL ROT ROTATE ROTATION
SAFE SATURATION SAVE SAVER SCALE SCAN SCREEN SCRIPT SCROLL SCROLLER SECONDS SEED SELECT
SENSITIVITY SERVER SET SHAKE SHAPE SHAPER SHARING SHIFT SHORTCUT SHOT SHOW SHUTDOWN SHUTTER
SILENT SINE SINGLE SIZE SLEEP SLIDE SLOW SMOKE SMOOTH SNOW SOFT SOFTEDGE SOLO SOURCE SPEED SPIN
SPLIT SQUARE STAGE STANDBY START STATE STATIC STEP STEPPED STORE STREAM STROBE STRIPY SUBTRACTIVE
SWAP SYNC
TAP TARGET TEMPERATURE TEST TEXT TEXTURE THROW TILING TILT TIME TIMECODE TIMELINE TIMING TINT TO
TOGGLE TOL TOP TRACK TRACKING TRAILS TRANSITION TRANSPARENCY TRICOLOR TRIGGER TYPE
UNKNOWN UP UPRIGHT USE
VERTICAL VIDEO VIEW VIEWPOINT VIRTUAL VISIBLE VISUAL VOLTAGE VOLUME
WAKEUP WARM WARP WATER WATERJET WAVE WHEEL WHEELS WHITE WHOLE WIDE WIDTH WIND WIPE
YELLOW ZERO ZONE ZOOM
BPM CIE CM CTB CTC CTO DMX HSB HSBC ID IR PWM RGB
""".split())
# Written in capitals in a pretty name.
ACRONYMS = {"BPM", "CIE", "CM", "CTB", "CTC", "CTO", "DMX", "HSB", "HSBC", "ID", "IR", "PWM", "RGB"}
# A lone letter (an axis, a blade side, effect A to E) costs more than a word, so that it is
# only taken where no word fits.
LETTER_COST = 3
GLUE = set("0123456789+/#")


class ListingError(Exception):
    pass


def split_word(token):
    """Splits one run-together token into words, letters and glued characters."""
    n = len(token)
    best = [None] * (n + 1)
    best[0] = (0, [])
    for i in range(n):
        if best[i] is None:
            continue
        cost, parts = best[i]
        ch = token[i]
        steps = []
        if ch in GLUE:
            steps.append((i + 1, cost, ch))
        else:
            for j in range(i + 2, n + 1):
                if token[i:j] in WORDS:
                    steps.append((j, cost + 1, token[i:j]))
            steps.append((i + 1, cost + LETTER_COST, ch))
        for j, c, piece in steps:
            if best[j] is None or c < best[j][0]:
                best[j] = (c, parts + [piece])
    return best[n][1]


def word_case(piece):
    if piece in ACRONYMS or not piece.isalpha():
        return piece
    return piece[:1] + piece[1:].lower()


def derive_pretty(name):
    """A readable name for a catalogue name that the listing gives no pretty name."""
    words = []
    for token in re.split(r"[_ ]+", name):
        if not token:
            continue
        parts = split_word(token)
        letters = sum(1 for p in parts if len(p) == 1 and p.isalpha())
        if letters > 1:
            # An abbreviation such as CPOSX or O3DPOOL: spelling it out letter by letter
            # reads worse than leaving it as it is.
            words.append(token)
            continue
        text = ""
        for piece in parts:
            glued = piece in GLUE or (len(piece) == 1 and text[-1:].isdigit())
            if text and not glued and text[-1] not in "+/":
                text += " "
            text += word_case(piece)
        words.append(text)
    return " ".join(words)


Element = collections.namedtuple("Element", "kind name pretty extras line children")


def read_listing(path):
    roots = []
    stack = []  # open elements, one per level
    attributes = {}
    subattributes = {}
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) < 3:
                raise ListingError(f"line {number}: expected kind, name and prettyname")
            kind, name, pretty = fields[0], fields[1], fields[2]
            if kind not in LEVELS:
                raise ListingError(f"line {number}: unknown kind {kind!r}")
            if not name or name != name.strip():
                raise ListingError(f"line {number}: empty name or blanks around it")
            extras = []
            for field in fields[3:]:
                key, sep, value = field.partition("=")
                if not sep or key not in EXTRA_KEYS[kind]:
                    raise ListingError(f"line {number}: {field!r} is not an attribute of a {kind}")
                if any(k == key for k, _ in extras):
                    raise ListingError(f"line {number}: {key} given twice")
                extras.append((key, value))
            level = LEVELS.index(kind)
            if level > len(stack):
                raise ListingError(f"line {number}: {kind} {name} has no enclosing {LEVELS[level - 1]}")
            closing = stack[level:]
            del stack[level:]
            for element in closing:
                check_closed(element)
            element = Element(kind, name, pretty, extras, number, [])
            if kind == "attribute":
                if name in attributes:
                    raise ListingError(f"line {number}: attribute {name} already on line {attributes[name]}")
                attributes[name] = number
            if kind == "subattribute":
                if name in subattributes:
                    raise ListingError(
                        f"line {number}: subattribute {name} already on line {subattributes[name]}")
                subattributes[name] = number
            (stack[-1].children if stack else roots).append(element)
            stack.append(element)
    for element in stack:
        check_closed(element)
    return roots


def check_closed(element):
    if element.kind == "attribute" and not element.children:
        raise ListingError(f"line {element.line}: attribute {element.name} has no subattribute")


def escape(value):
    return (value.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;"))


def render(roots):
    out = ['<?xml version="1.0" encoding="utf-8"?>', f"<PresetTypes {NAMESPACES}>"]

    def emit(element, depth):
        pretty = element.pretty if element.pretty else derive_pretty(element.name)
        attrs = [("name", element.name), ("prettyname", pretty)] + element.extras
        text = " ".join(f'{k}="{escape(v)}"' for k, v in attrs)
        indent = "  " * depth
        if element.children:
            out.append(f"{indent}<{element.kind} {text}>")
            for child in element.children:
                emit(child, depth + 1)
            out.append(f"{indent}</{element.kind}>")
        else:
            out.append(f"{indent}<{element.kind} {text} />")

    for root in roots:
        emit(root, 1)
    out.append("</PresetTypes>")
    return "\n".join(out) + "\n"


def summary(roots):
    lines = []
    totals = collections.Counter()
    for preset in roots:
        count = collections.Counter()
        for feature in preset.children:
            count["features"] += 1
            for attribute in feature.children:
                count["attributes"] += 1
                count["subattributes"] += len(attribute.children)
                if any(k == "special" for k, _ in attribute.extras):
                    count["special attributes"] += 1
                    count["special rows"] += len(attribute.children)
        totals["presettypes"] += 1
        totals.update(count)
        lines.append(f"{preset.name:10} {count['features']:3} features {count['attributes']:4} attributes "
                     f"{count['subattributes']:4} subattributes")
    lines.append(f"total: {totals['presettypes']} preset types, {totals['features']} features, "
                 f"{totals['attributes']} attributes, {totals['subattributes']} subattributes; "
                 f"special on {totals['special attributes']} attributes ({totals['special rows']} rows)")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare with the committed document")
    args = parser.parse_args()
    try:
        roots = read_listing(LISTING)
    except ListingError as e:
        print(f"{os.path.relpath(LISTING, ROOT)}: {e}", file=sys.stderr)
        return 1
    document = render(roots)
    if args.check:
        try:
            with open(DOCUMENT, encoding="utf-8", newline="") as f:
                current = f.read()
        except OSError:
            current = None
        if current != document:
            print(f"{os.path.relpath(DOCUMENT, ROOT)} is not up to date; run {os.path.relpath(__file__, ROOT)}",
                  file=sys.stderr)
            return 1
        print(summary(roots))
        return 0
    os.makedirs(os.path.dirname(DOCUMENT), exist_ok=True)
    with open(DOCUMENT, "w", encoding="utf-8", newline="") as f:
        f.write(document)
    print(summary(roots))
    return 0


if __name__ == "__main__":
    sys.exit(main())
