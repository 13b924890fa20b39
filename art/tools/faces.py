"""The 32 card faces.

Every face shares one card body (cream paper, ink border, same radius) and
carries one bold symbol. Faces are told apart by the symbol's silhouette
first and by its colour second, so they still work in greyscale and for
colour-blind players. The two special faces (bonus and penalty) change the
card body itself so they stand out even at a glance.

Symbols are drawn around (0,0) and fit in roughly -40..40.

The game draws the verdict mark over the first face in the side panel, on
the bottom rows of its middle columns (MARK_BAND). Nothing that tells a face
apart may run there: only the card's edge lines, which run along the rows.
"""
import math
from svgkit import INK, CREAM, FONT, fmt, svg, otext

OUT = 7  # outline width; half of it shows outside the filled shape

# The part of a 140-px face the tick or cross covers: x0, y0, x1, y1. The
# mark (44 wide) is centred 92 px below the face's centre, so its top 16 rows
# lie on the face.
MARK_BAND = (48, 124, 92, 140)


def P(points):
    return "M" + " L".join("%s,%s" % (fmt(float(x)), fmt(float(y)))
                           for x, y in points) + " Z"


def star_pts(n, r1, r2, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + 180.0 * i / n)
        pts.append((r * math.cos(a), r * math.sin(a)))
    return pts


def circ(cx, cy, r):
    return '<circle cx="%s" cy="%s" r="%s"/>' % (fmt(cx), fmt(cy), fmt(r))


def path(d):
    return '<path d="%s"/>' % d


def ring(cx, cy, r1, r2):
    """A disc with a hole, as one even-odd path."""
    def c(r):
        return ("M%s,%s a%s,%s 0 1 0 %s,0 a%s,%s 0 1 0 %s,0 Z"
                % (fmt(cx - r), fmt(cy), fmt(r), fmt(r), fmt(2 * r),
                   fmt(r), fmt(r), fmt(-2 * r)))
    return '<path fill-rule="evenodd" d="%s %s"/>' % (c(r1), c(r2))


# Each symbol: (name, colour, fills, lines, details)
#   fills   - shape elements painted in the symbol colour
#   lines   - (path d, width) strokes painted in the symbol colour
#   details - finished SVG drawn on top (eyes, jewels, ...)

def spiral_d():
    pts = []
    turns = 1.9
    for i in range(0, 131):
        t = i / 130.0
        a = t * turns * 2 * math.pi
        r = 2 + 34 * t
        pts.append((r * math.cos(a), r * math.sin(a)))
    return "M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in pts)


def sun_fills():
    f = [circ(0, 0, 19)]
    for i in range(8):
        a = math.radians(i * 45 - 90)
        pts = []
        for da, r in ((-13, 25), (0, 40), (13, 25)):
            b = a + math.radians(da)
            pts.append((r * math.cos(b), r * math.sin(b)))
        f.append(path(P(pts)))
    return f


def snow_lines():
    ls = []
    for i in range(6):
        a = math.radians(i * 60 - 90)
        ca, sa = math.cos(a), math.sin(a)
        ls.append(("M0,0 L%s,%s" % (fmt(36 * ca), fmt(36 * sa)), 7))
        bx, by = 22 * ca, 22 * sa
        for s in (-1, 1):
            b = a + s * math.radians(45)
            ls.append(("M%s,%s L%s,%s" % (fmt(bx), fmt(by),
                                          fmt(bx + 13 * math.cos(b)),
                                          fmt(by + 13 * math.sin(b))), 6))
    return ls


def flower_fills():
    f = []
    for i in range(5):
        a = math.radians(i * 72 - 90)
        f.append(circ(21 * math.cos(a), 21 * math.sin(a), 15))
    return f


HEART = ("M0,33 C-52,2 -40,-38 -19,-37 C-9,-36 -3,-30 0,-23 "
         "C3,-30 9,-36 19,-37 C40,-38 52,2 0,33 Z")

SYMBOLS = [
    ("circle", "#e4572e", [circ(0, 0, 35)], [], ""),
    ("square", "#2f6fdb", ['<rect x="-31" y="-31" width="62" height="62" rx="7"/>'], [], ""),
    None,  # bonus, drawn separately
    ("triangle", "#2e9e4f", [path("M0,-37 L39,31 L-39,31 Z")], [], ""),
    ("six-point star", "#8e44ad", [path(P(star_pts(6, 40, 22)))], [], ""),
    ("heart", "#e0245e", [path(HEART)], [], ""),
    ("moon", "#4a4ec9",
     ['<path transform="rotate(-25)" d="M12,-34 A36.06,36.06 0 1 0 12,34 '
      'A40,40 0 0 1 12,-34 Z"/>'], [], ""),
    ("sun", "#f5891f", sun_fills(), [], ""),
    ("drop", "#22a6d6",
     [path("M0,-40 C10,-22 29,-6 29,12 A29,29 0 0 1 -29,12 C-29,-6 -10,-22 0,-40 Z")],
     [], '<path d="M-15,10 C-15,20 -9,26 -2,28" fill="none" stroke="#fff" '
         'stroke-width="5" stroke-linecap="round" opacity=".8"/>'),
    ("leaf", "#7cb342",
     [path("M-30,31 C-36,-8 -8,-36 35,-35 C37,5 10,35 -30,31 Z")],
     [], '<path d="M-38,39 L-30,31 L16,-16" fill="none" stroke="%s" '
         'stroke-width="4" stroke-linecap="round"/>' % INK),
    ("bolt", "#f7d21b",
     [path("M9,-41 L-25,5 L-5,5 L-13,41 L25,-9 L5,-9 L15,-41 Z")], [], ""),
    ("key", "#b07d2b",
     [ring(-22, 0, 17, 7), '<rect x="-8" y="-5" width="44" height="10" rx="2"/>',
      '<rect x="20" y="3" width="7" height="13"/>',
      '<rect x="30" y="3" width="6" height="10"/>'], [], ""),
    ("anchor", "#4f6d7a",
     [ring(0, -30, 8, 3.5)],
     [("M0,-21 L0,34", 8), ("M-17,-11 L17,-11", 8),
      ("M-30,8 Q-28,34 0,35 Q28,34 30,8", 8)],
     ""),
    ("bell", "#14a39a",
     [circ(0, 31, 7), circ(0, -33, 5),
      path("M-30,24 C-30,-2 -26,-29 0,-30 C26,-29 30,-2 30,24 Z"),
      '<rect x="-36" y="19" width="72" height="10" rx="5"/>'], [], ""),
    ("crown", "#f4b400",
     [path("M-35,26 L-39,-20 L-18,0 L0,-34 L18,0 L39,-20 L35,26 Z")], [],
     '<g fill="#e0245e" stroke="%s" stroke-width="2.5">%s%s%s</g>'
     % (INK, circ(0, 10, 6), circ(-20, 14, 4.5), circ(20, 14, 4.5))),
    ("arrow", "#d63384",
     [path("M-37,-12 L5,-12 L5,-31 L39,0 L5,31 L5,12 L-37,12 Z")], [], ""),
    ("spiral", "#14a39a", [], [(spiral_d(), 7)], ""),
    ("plus", "#e4572e",
     [path("M-12,-37 L12,-37 L12,-12 L37,-12 L37,12 L12,12 L12,37 "
           "L-12,37 L-12,12 L-37,12 L-37,-12 L-12,-12 Z")], [], ""),
    None,  # penalty, drawn separately
    ("hexagon", "#9c6b3c", [path(P(star_pts(3, 37, 37)))], [], ""),
    ("diamond", "#d62f3a", [path("M0,-41 L29,0 L0,41 L-29,0 Z")], [], ""),
    ("club", "#37474f",
     [circ(0, -17, 15), circ(-18, 7, 15), circ(18, 7, 15),
      path("M-4,4 L4,4 L13,37 L-13,37 Z")], [], ""),
    ("spade", "#4a4ec9",
     [path("M0,-39 C-10,-20 -38,-6 -35,13 C-32,29 -12,30 -4,20 L-13,39 "
           "L13,39 L4,20 C12,30 32,29 35,13 C38,-6 10,-20 0,-39 Z")], [], ""),
    ("flower", "#ec407a", flower_fills(), [],
     '<circle r="12" fill="#ffd54f" stroke="%s" stroke-width="3.5"/>' % INK),
    ("cloud", "#6fb7f0",
     [circ(-19, 8, 16), circ(3, -6, 21), circ(22, 8, 15),
      '<rect x="-19" y="6" width="41" height="17"/>'], [], ""),
    ("house", "#e4572e",
     [path("M-36,-2 L0,-36 L36,-2 L26,-2 L26,33 L-26,33 L-26,-2 Z")], [],
     '<g fill="%s"><rect x="-8" y="12" width="16" height="21" rx="2"/>'
     '<rect x="10" y="0" width="10" height="10" fill="#ffd54f"/>'
     '<rect x="-20" y="0" width="10" height="10" fill="#ffd54f"/></g>' % INK),
    ("fish", "#f5891f",
     [path("M-22,0 C-10,-26 22,-26 34,0 C22,26 -10,26 -22,0 Z"),
      path("M-14,0 L-38,-20 L-34,0 L-38,20 Z")], [],
     '<circle cx="20" cy="-5" r="4.5" fill="%s"/>' % INK),
    ("tree", "#2e9e4f",
     ['<rect x="-6" y="24" width="12" height="15"/>',
      path("M0,-40 L22,-12 L-22,-12 Z"),
      path("M0,-26 L29,8 L-29,8 Z"),
      path("M0,-10 L36,28 L-36,28 Z")], [], ""),
    ("note", "#8e44ad",
     ['<ellipse cx="-20" cy="26" rx="13" ry="9" transform="rotate(-20 -20 26)"/>',
      '<ellipse cx="22" cy="18" rx="13" ry="9" transform="rotate(-20 22 18)"/>',
      '<rect x="-12" y="-28" width="7" height="54"/>',
      '<rect x="30" y="-36" width="7" height="54"/>',
      path("M-12,-28 L37,-37 L37,-25 L-12,-16 Z")], [], ""),
    ("umbrella", "#22a6d6",
     [path("M-39,2 A39,36 0 0 1 39,2 Q29,-5 19.5,2 Q10,-5 0,2 Q-10,-5 -19.5,2 "
           "Q-29,-5 -39,2 Z")],
     [("M0,0 L0,28 A7,7 0 0 1 -14,28", 6)], ""),
    ("mushroom", "#d62f3a",
     [path("M-39,4 C-39,-36 39,-36 39,4 Z")], [],
     '<path d="M-14,6 L-17,36 L17,36 L14,6 Z" fill="%s" stroke="%s" '
     'stroke-width="3.5" stroke-linejoin="round"/>'
     '<g fill="%s" stroke="%s" stroke-width="2.5">%s%s%s</g>'
     % (CREAM, INK, CREAM, INK, circ(-18, -10, 6), circ(6, -18, 7),
        circ(22, -4, 5))),
    ("snowflake", "#2f6fdb", [], snow_lines(), ""),
]


def symbol(k, detail=True):
    """SVG for the symbol of face k around (0,0): ink outline, then colour."""
    name, col, fills, lines, det = SYMBOLS[k]
    out = ['<g fill="%s" stroke="%s" stroke-width="%d" stroke-linejoin="round">'
           % (INK, INK, OUT)]
    out += fills
    out += ['<path d="%s" fill="none" stroke-linecap="round" stroke-width="%s"/>'
            % (d, fmt(w + OUT)) for d, w in lines]
    out.append("</g>")
    out.append('<g fill="%s">' % col)
    out += fills
    out += ['<path d="%s" fill="none" stroke="%s" stroke-linecap="round" '
            'stroke-width="%s"/>' % (d, col, fmt(w)) for d, w in lines]
    out.append("</g>")
    if detail and det:
        out.append(det)
    return "".join(out)


def card_body(pid, fill, border, tint):
    """Common card outline shared by all faces: same size, same radius."""
    return ('<rect x="4" y="4" width="132" height="132" rx="14" fill="%s" '
            'stroke="%s" stroke-width="4"/>'
            '<rect x="11" y="11" width="118" height="118" rx="9" fill="none" '
            'stroke="%s" stroke-width="2"/>' % (fill, border, tint))


def regular(k, pid):
    name, col = SYMBOLS[k][0], SYMBOLS[k][1]
    s = symbol(k)
    small = s
    return (card_body(pid, CREAM, INK, col + "55")
            + '<g transform="translate(70,72)">%s</g>' % s
            + '<g transform="translate(26,26) scale(.2)">%s</g>' % small
            + '<g transform="translate(114,114) rotate(180) scale(.2)">%s</g>'
            % small)


BONUS_STAR = P(star_pts(5, 47, 22))


def bonus(pid):
    """Gold card, big star, '+5': the one everybody hopes to pick."""
    g = pid + "g"
    # The rays fade out above the mark's band, so the band keeps only the
    # card's own colour and edge.
    defs = ('<radialGradient id="%s" cx="50%%" cy="42%%" r="65%%">'
            '<stop offset="0" stop-color="#fff3b0"/>'
            '<stop offset="1" stop-color="#f4b400"/></radialGradient>'
            '<clipPath id="%sc"><rect x="6" y="6" width="128" height="128" rx="12"/>'
            '</clipPath>'
            '<linearGradient id="%sf" gradientUnits="userSpaceOnUse" x1="0" y1="%d" '
            'x2="0" y2="%d"><stop offset="0" stop-color="#fff"/>'
            '<stop offset="1" stop-color="#000"/></linearGradient>'
            '<mask id="%sm" maskUnits="userSpaceOnUse" x="0" y="0" width="140" '
            'height="140"><rect width="140" height="140" fill="url(#%sf)"/></mask>'
            % (g, g, g, MARK_BAND[1] - 26, MARK_BAND[1] - 4, g, g))
    rays = "".join(
        '<path d="M0,0 L%s,%s L%s,%s Z"/>' % (
            fmt(90 * math.cos(math.radians(a - 6))), fmt(90 * math.sin(math.radians(a - 6))),
            fmt(90 * math.cos(math.radians(a + 6))), fmt(90 * math.sin(math.radians(a + 6))))
        for a in range(0, 360, 30))
    small = '<path d="%s" fill="#fff" stroke="%s" stroke-width="8" stroke-linejoin="round"/>' % (
        P(star_pts(5, 40, 18)), "#8a5a00")
    return (defs,
            '<rect x="4" y="4" width="132" height="132" rx="14" fill="url(#%s)" '
            'stroke="#8a5a00" stroke-width="4"/>' % g
            + '<g clip-path="url(#%sc)" mask="url(#%sm)"><g transform="translate(70,74)" '
              'fill="#fff" opacity=".35">%s</g></g>' % (g, g, rays)
            + '<rect x="11" y="11" width="118" height="118" rx="9" fill="none" '
              'stroke="#fff" stroke-width="2.5"/>'
            + '<path transform="translate(70,82)" d="%s" fill="#fff6c8" '
              'stroke="#8a5a00" stroke-width="5" stroke-linejoin="round"/>'
            % BONUS_STAR
            + otext(70, 99, "+5", 46, "#c0392b", "#fff", 9)
            + otext(70, 29, "BONUS", 17, "#8a5a00", "#fff6c8", 4)
            + '<g transform="translate(24,118) scale(.3)">%s</g>' % small
            + '<g transform="translate(116,118) scale(.3)">%s</g>' % small)


BROKEN_L = "M-2,33 C-52,2 -42,-38 -21,-37 C-11,-36 -5,-30 -2,-23 L-9,-8 L3,4 L-7,18 Z"
BROKEN_R = "M4,33 C54,2 44,-38 23,-37 C13,-36 7,-30 4,-23 L-3,-8 L9,4 L-1,18 Z"


def penalty(pid):
    """Dark card, broken heart, '-5': clearly a card to be afraid of. The
    heart sits high and the '-5' ends above the mark's band, and the inner
    frame is solid: dashes would break up the band."""
    g = pid + "p"
    defs = ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#3a3550"/>'
            '<stop offset="1" stop-color="#1a1726"/></linearGradient>' % g)
    heart = ('<g stroke="#fff" stroke-width="4" stroke-linejoin="round" fill="#e53935">'
             '<path transform="translate(-4,0) rotate(-8 -2 33)" d="%s"/>'
             '<path transform="translate(4,0) rotate(8 4 33)" d="%s"/></g>'
             % (BROKEN_L, BROKEN_R))
    return (defs,
            '<rect x="4" y="4" width="132" height="132" rx="14" fill="url(#%s)" '
            'stroke="#e53935" stroke-width="4"/>' % g
            + '<rect x="11" y="11" width="118" height="118" rx="9" fill="none" '
              'stroke="#e53935" stroke-width="2" stroke-opacity=".7"/>'
            + '<g transform="translate(70,58) scale(.62)">%s</g>' % heart
            + otext(70, 115, "\u22125", 40, "#fff", "#c62828", 8)
            + otext(70, 30, "PENALTY", 16, "#ffcdd2", "#1a1726", 3))


def face_parts(k, pid):
    """(defs, body) of face k, ids prefixed with pid so faces can be nested."""
    if k == 2:
        return bonus(pid)
    if k == 18:
        return penalty(pid)
    return "", regular(k, pid)


def face_svg(k):
    defs, body = face_parts(k, "f%d" % k)
    return svg(140, 140, body, defs)


def face_group(k, x, y, size, pid):
    """Face k placed at (x,y) scaled to size px, for use inside other art."""
    defs, body = face_parts(k, pid)
    return defs, '<g transform="translate(%s,%s) scale(%s)">%s</g>' % (
        fmt(x), fmt(y), fmt(size / 140.0), body)
