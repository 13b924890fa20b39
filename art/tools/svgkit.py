"""Small helpers shared by the art generators.

The artwork is plain SVG so it stays diffable and can be tweaked by hand;
this module only removes repetition (palette, text, wrapping) from the
generator scripts.
"""
import os
import struct

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

FONT = "Liberation Sans, Arial, sans-serif"

# Friendly, saturated palette on warm cream paper; INK is the one outline
# colour so every picture reads as part of the same family.
INK = "#1f2a44"
CREAM = "#fffaf0"
PAPER = "#fdf6e9"
NAVY = "#24345c"
GOLD = "#f4b400"
RED = "#d62f3a"
GREEN = "#2e9e4f"
P1 = "#2f6fdb"      # player one: blue
P2 = "#f0821e"      # player two: orange
FELT = "#257a62"
BACK = "#34489a"    # card back
BACK_HI = "#6f8fe6" # card back under the mouse


def fmt(v):
    """Compact number formatting keeps the files small."""
    if isinstance(v, float):
        s = ("%.2f" % v).rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def svg(w, h, body, defs=""):
    d = "<defs>%s</defs>\n" % defs if defs else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" '
            'xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d" viewBox="0 0 %d %d">\n%s%s\n</svg>\n'
            % (w, h, w, h, d, body))


def write(rel, content, header=None):
    path = os.path.join(ART, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if header:
        content = content.replace(">\n", ">\n<!-- %s -->\n" % header, 1)
    with open(path, "w") as f:
        f.write(content)
    return path


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def text(x, y, s, size=22, fill=INK, weight="normal", anchor="start",
         extra=""):
    w = ' font-weight="bold"' if weight == "bold" else ""
    a = ' text-anchor="%s"' % anchor if anchor != "start" else ""
    return ('<text x="%s" y="%s" font-family="%s" font-size="%s"%s%s '
            'fill="%s"%s>%s</text>' % (fmt(x), fmt(y), FONT, fmt(size), w, a,
                                       fill, extra, esc(s)))


def otext(x, y, s, size, fill, outline, ow, weight="bold", anchor="middle",
          extra=""):
    """Text with an outline drawn under the fill (sticker-like lettering)."""
    return text(x, y, s, size, fill, weight, anchor,
                ' stroke="%s" stroke-width="%s" stroke-linejoin="round" '
                'paint-order="stroke"%s' % (outline, fmt(ow), extra))


# --- text measuring -------------------------------------------------------
# Reading advance widths straight from the installed Liberation Sans lets
# the generator wrap and fit text without guessing.

class _Metrics:
    def __init__(self, path):
        d = open(path, "rb").read()
        n = struct.unpack(">H", d[4:6])[0]
        t = {}
        for i in range(n):
            tag, _cs, off, ln = struct.unpack(">4sIII", d[12 + 16 * i:28 + 16 * i])
            t[tag.decode("latin1")] = off
        self.upem = struct.unpack(">H", d[t["head"] + 18:t["head"] + 20])[0]
        nh = struct.unpack(">H", d[t["hhea"] + 34:t["hhea"] + 36])[0]
        o = t["hmtx"]
        adv = [struct.unpack(">H", d[o + 4 * i:o + 4 * i + 2])[0] for i in range(nh)]
        o = t["cmap"]
        sub = None
        for i in range(struct.unpack(">H", d[o + 2:o + 4])[0]):
            pid, eid, so = struct.unpack(">HHI", d[o + 4 + 8 * i:o + 12 + 8 * i])
            if pid == 3 and eid == 1:
                sub = o + so
        seg2 = struct.unpack(">H", d[sub + 6:sub + 8])[0]
        ends, starts = sub + 14, sub + 16 + seg2
        deltas, ranges = starts + seg2, starts + 2 * seg2
        self.adv = {}
        for i in range(seg2 // 2):
            e = struct.unpack(">H", d[ends + 2 * i:ends + 2 * i + 2])[0]
            s = struct.unpack(">H", d[starts + 2 * i:starts + 2 * i + 2])[0]
            dl = struct.unpack(">h", d[deltas + 2 * i:deltas + 2 * i + 2])[0]
            ro = struct.unpack(">H", d[ranges + 2 * i:ranges + 2 * i + 2])[0]
            for c in range(s, min(e, 0x2300) + 1):
                if ro == 0:
                    g = (c + dl) & 0xFFFF
                else:
                    a = ranges + 2 * i + ro + 2 * (c - s)
                    g = struct.unpack(">H", d[a:a + 2])[0]
                    if g:
                        g = (g + dl) & 0xFFFF
                self.adv[c] = adv[min(g, nh - 1)]

    def width(self, s, size):
        return sum(self.adv.get(ord(ch), self.upem // 2) for ch in s) * size / self.upem


_FD = "/usr/share/fonts/truetype/liberation/"
_M = {}


def width(s, size, bold=False):
    key = "Bold" if bold else "Regular"
    if key not in _M:
        _M[key] = _Metrics(_FD + "LiberationSans-%s.ttf" % key)
    return _M[key].width(s, size)


def wrap(s, size, maxw, bold=False):
    lines, cur = [], ""
    for word in s.split():
        t = (cur + " " + word).strip()
        if cur and width(t, size, bold) > maxw:
            lines.append(cur)
            cur = word
        else:
            cur = t
    if cur:
        lines.append(cur)
    return lines
