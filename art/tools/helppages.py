"""The seven full-screen help pages (800x600).

Layout rules that all pages follow:
 * a title band at the top, body text of at least 21 px;
 * text on the left, a small diagram on the right built from the very same
   pieces as the game art, so what players read is what they will see;
 * the bottom strip (y >= 496) is a plain calm area because the game draws
   its Previous/Back/Next links at x 220..533, y 510..543.
"""
from svgkit import (INK, CREAM, PAPER, NAVY, GOLD, RED, GREEN, P1, P2, FELT,
                    FONT, fmt, svg, write, text, otext, wrap, width, esc)
import faces
import parts

PAGES = 7
BODY = 22
LH = 29


class Defs:
    """Collects gradient/clip definitions of the nested card faces."""

    def __init__(self):
        self.items = []
        self.n = 0

    def face(self, k, x, y, size):
        self.n += 1
        d, g = faces.face_group(k, x, y, size, "h%d_" % self.n)
        self.items.append(d)
        return g

    def __str__(self):
        return "".join(self.items)


def para(x, y, maxw, s, size=BODY, col=INK, bold=False, bullet=None, lh=LH):
    """Wrapped paragraph; returns (svg, y after the last line)."""
    out = []
    tx = x + (24 if bullet else 0)
    lines = wrap(s, size, maxw - (tx - x), bold)
    if bullet:
        out.append('<rect x="%s" y="%s" width="11" height="14" rx="2.5" fill="%s" '
                   'stroke="%s" stroke-width="1.5" transform="rotate(-10 %s %s)"/>'
                   % (fmt(x + 2), fmt(y - 15), bullet, INK, fmt(x + 7), fmt(y - 8)))
    for i, ln in enumerate(lines):
        out.append(text(tx, y + i * lh, ln, size, col, "bold" if bold else "normal"))
    return "".join(out), y + len(lines) * lh


def bullets(x, y, maxw, items, gap=12, colours=(P1, P2, GOLD, GREEN, RED)):
    out = []
    for i, s in enumerate(items):
        g, y = para(x, y, maxw, s, bullet=colours[i % len(colours)])
        out.append(g)
        y += gap
    return "".join(out), y


def page(n, title, body, defs=""):
    head = ['<rect width="800" height="600" fill="%s"/>' % PAPER,
            '<rect width="800" height="80" fill="%s"/>' % NAVY,
            '<rect y="80" width="800" height="4" fill="%s"/>' % GOLD,
            # a small fan of cards ties every page to the same guide
            '<g transform="rotate(-12 44 42)">%s</g>' % parts.card_back(26, 18, 34),
            '<g transform="rotate(8 60 42)"><rect x="44" y="20" width="32" height="40" '
            'rx="5" fill="%s" stroke="%s" stroke-width="2"/>'
            '<path transform="translate(60,40) scale(.3)" d="%s" fill="%s"/></g>'
            % (CREAM, INK, faces.HEART, RED),
            text(100, 54, title, 40, "#fff", "bold"),
            text(770, 52, "Help %d / %d" % (n, PAGES), 22, "#b9c7ea", "normal", "end"),
            # calm footer band behind the game's link strip
            '<rect y="496" width="800" height="104" fill="#f1e7d3"/>',
            '<rect y="496" width="800" height="2" fill="%s" fill-opacity=".15"/>' % NAVY]
    dots = []
    for i in range(PAGES):
        cx = 612 + i * 24
        if i + 1 == n:
            dots.append('<circle cx="%d" cy="527" r="7" fill="%s"/>' % (cx, NAVY))
        else:
            dots.append('<circle cx="%d" cy="527" r="5" fill="none" stroke="%s" '
                        'stroke-width="2" stroke-opacity=".5"/>' % (cx, NAVY))
    content = "\n".join(head) + "".join(dots) + "\n" + body
    write("Images/Help/p%d.svg" % n, svg(800, 600, content, str(defs)))


def p1():
    d = Defs()
    t, _ = bullets(40, 132, 400, [
        "64 cards lie face down on the table, in 8 rows of 8.",
        "Two players share one mouse and take turns.",
        "Turn over two cards at a time and find pairs of equal faces.",
        "Every pair you find scores. The player with the most points wins!",
    ], gap=16)
    g = []
    x0, y0, p = 486, 112, 33
    g.append('<rect x="%d" y="%d" width="%d" height="%d" rx="10" fill="%s" '
             'stroke="%s" stroke-width="2.5"/>'
             % (x0 - 10, y0 - 10, 8 * p + 15, 8 * p + 15, FELT, NAVY))
    for r in range(8):
        for c in range(8):
            x, y = x0 + c * p, y0 + r * p
            if (r, c) in ((2, 1), (5, 6)):
                g.append(d.face(5, x, y, 28))
            else:
                g.append(parts.card_back(x, y, 28))
    for r, c in ((2, 1), (5, 6)):
        g.append('<rect x="%d" y="%d" width="36" height="36" rx="7" fill="none" '
                 'stroke="%s" stroke-width="3"/>' % (x0 + c * p - 4, y0 + r * p - 4, GOLD))
    g.append(parts.figure(520, 484, P1, 0.78))
    g.append(parts.figure(716, 484, P2, 0.78))
    g.append(text(520, 475, "1", 20, "#fff", "bold", "middle"))
    g.append(text(716, 475, "2", 20, "#fff", "bold", "middle"))
    g.append(parts.mouse(618, 452, 0.7))
    page(1, "The goal", t + "".join(g), d)


def p2():
    d = Defs()
    t, _ = bullets(40, 132, 380, [
        "Click a card on the board, then click a second one.",
        "Both faces appear in the side panel on the left: the first card on "
        "top, the second card below it.",
        "On the board the two picked cards are marked 1 and 2.",
    ], gap=16)
    g = []
    # side panel mock-up
    g.append('<rect x="430" y="104" width="150" height="312" rx="8" fill="#dfe9f7" '
             'stroke="%s" stroke-width="2.5"/>' % NAVY)
    g.append(text(505, 134, "First card", 20, NAVY, "bold", "middle"))
    g.append(d.face(5, 455, 146, 100))
    g.append(text(505, 290, "Second card", 20, NAVY, "bold", "middle"))
    g.append(d.face(5, 455, 302, 100))
    g.append('<path d="M432,270 L578,270" stroke="%s" stroke-opacity=".2" '
             'stroke-width="2"/>' % NAVY)
    # board mock-up
    g.append('<rect x="596" y="104" width="176" height="176" rx="8" fill="%s" '
             'stroke="%s" stroke-width="2.5"/>' % (FELT, NAVY))
    for r in range(4):
        for c in range(4):
            x, y = 604 + c * 42, 112 + r * 42
            if (r, c) == (0, 1):
                g.append(parts.card_turned(x, y, 36, "1"))
            elif (r, c) == (2, 3):
                g.append(parts.card_turned(x, y, 36, "2"))
            else:
                g.append(parts.card_back(x, y, 36))
    g.append(parts.pointer(757, 224, 0.9))
    g.append(text(684, 318, "1 = first pick", 20, INK, "normal", "middle"))
    g.append(text(684, 346, "2 = second pick", 20, INK, "normal", "middle"))
    page(2, "Your turn", t + "".join(g), d)


def p3():
    d = Defs()
    out = []
    y = 130
    out.append(text(40, y, "The side panel shows the verdict:", BODY, INK))
    y += 46
    out.append(parts.tick_mark(58, y - 8, 18))
    out.append(text(88, y, "green tick: a match!", BODY, INK, "bold"))
    y += 46
    out.append(parts.cross_mark(58, y - 8, 18))
    out.append(text(88, y, "red cross: a miss.", BODY, INK, "bold"))
    y += 50
    g, y = bullets(40, y, 440, [
        "Click the message under the arrows (\u201cPlayer one\u2019s turn!\u201d "
        "or \u201cPlayer two\u2019s turn!\u201d) to go on.",
        "After a match the same player goes on.",
        "After a miss the cards turn back and the turn passes.",
    ], gap=12)
    out.append(g)
    # side panel mock-up in the real layout order
    g = ['<rect x="520" y="100" width="190" height="390" rx="8" fill="#dfe9f7" '
         'stroke="%s" stroke-width="2.5"/>' % NAVY]
    g.append(text(615, 124, "First card", 20, NAVY, "bold", "middle"))
    g.append(d.face(5, 575, 132, 80))
    # as in the game: a seal on the lower edge of the first card
    g.append(parts.tick_mark(615, 212, 16))
    g.append(text(615, 280, "Second card", 20, NAVY, "bold", "middle"))
    g.append(d.face(5, 575, 288, 80))
    g.append('<g transform="translate(526,394)">%s</g>' % parts.arrows_body())
    g.append(text(704, 450, "Player one's turn!", 20, RED, "bold", "end"))
    g.append(parts.pointer(652, 453, 1.0))
    page(3, "Match or miss?", "".join(out) + "".join(g), d)


def badge(cx, cy, label, col):
    return ('<circle cx="%d" cy="%d" r="36" fill="%s" stroke="%s" stroke-width="3"/>'
            % (cx, cy, col, INK) + otext(cx, cy + 11, label, 32, "#fff", INK, 5))


def p4():
    d = Defs()
    out = []
    rows = [(7, "A pair scores 1 point.", "+1", GREEN),
            (2, "The bonus pair scores 5 points.", "+5", GOLD),
            (18, "The penalty pair costs 5 points and passes the turn.", "\u22125",
             RED)]
    y = 100
    for k, s, lab, col in rows:
        out.append(d.face(k, 40, y, 100))
        out.append(d.face(k, 148, y + 6, 100))
        g, _ = para(280, y + 48 - (LH // 2 if width(s, BODY) > 380 else 0) + 8,
                    380, s, bold=(k != 7))
        out.append(g)
        out.append(badge(716, y + 52, lab, col))
        y += 120
    out.append(text(400, 476, "Scores can go below zero!", 24, NAVY, "bold",
                    "middle"))
    page(4, "Scoring", "".join(out), d)


def p5():
    d = Defs()
    out = []
    rows = [
        ("Easy", "#2e9e4f", "Only bonus and penalty cards, 32 of each: any two "
         "equal cards make a match."),
        ("Normal", P1, "32 different pairs: find the two cards that show the "
         "same face."),
        ("Hard", RED, "Every card is blank until you pick it and then shows a "
         "random face, so it may look different next time."),
    ]
    y = 104
    for i, (name, col, s) in enumerate(rows):
        out.append('<rect x="40" y="%d" width="110" height="32" rx="16" fill="%s"/>'
                   % (y, col))
        out.append(text(95, y + 24, name, 22, "#fff", "bold", "middle"))
        g, y2 = para(40, y + 60, 436, s)
        out.append(g)
        cy = y + 8
        if i == 0:
            for j, k in enumerate((2, 18, 2, 18)):
                out.append(d.face(k, 490 + j * 70, cy, 62))
        elif i == 1:
            for j, k in enumerate((0, 6, 11, 27)):
                out.append(d.face(k, 490 + j * 70, cy, 62))
        else:
            out.append(parts.card_turned(490, cy, 62))
            out.append(text(521, cy + 43, "?", 34, "#8d939c", "bold", "middle"))
            out.append(text(521, cy + 90, "blank", 20, INK, "normal", "middle"))
            out.append('<path d="M560,%d L588,%d" stroke="%s" stroke-width="4" '
                       'marker-end="none"/><path d="M584,%d L596,%d L584,%d Z" '
                       'fill="%s"/>' % (cy + 31, cy + 31, INK, cy + 24, cy + 31,
                                        cy + 38, INK))
            out.append(d.face(13, 604, cy, 62))
            out.append(d.face(20, 700, cy, 62))
            out.append(text(638, cy + 90, "1st time", 20, INK, "normal", "middle"))
            out.append(text(732, cy + 90, "next time", 20, INK, "normal", "middle"))
        y = max(y2, y + 100) + 6
    page(5, "Difficulty levels", "".join(out), d)


def p6():
    out = []
    g, _ = bullets(40, 132, 400, [
        "Press Escape, or click Menu at the bottom left of the side panel.",
        "The pause menu opens: Resume, Exit to Menu or Exit Game.",
        "Press Escape again to close it and play on.",
    ], gap=16)
    out.append(g)
    # Esc key
    out.append('<rect x="478" y="104" width="76" height="64" rx="10" fill="#f4f4f4" '
               'stroke="%s" stroke-width="3"/><rect x="484" y="108" width="64" '
               'height="50" rx="7" fill="#fff" stroke="#c9c9c9" stroke-width="1.5"/>'
               % INK)
    out.append(text(516, 142, "Esc", 24, INK, "bold", "middle"))
    out.append(text(590, 143, "or", 22, INK, "normal", "middle"))
    out.append(parts.button(628, 112, 120, 48, "Menu", 24))
    # pause menu mock-up
    out.append('<rect x="478" y="196" width="270" height="62" rx="12" fill="%s" '
               'stroke="%s" stroke-width="3"/>' % (CREAM, NAVY))
    out.append(text(613, 239, "Paused", 32, NAVY, "bold", "middle"))
    for i, lab in enumerate(("Resume", "Exit to Menu", "Exit Game")):
        out.append(parts.button(513, 276 + i * 62, 200, 50, lab, 22))
    g, _ = para(40, 440, 400, "Escape, then Resume, gets you back to the board.",
                col="#5a6b8c")
    out.append(g)
    page(6, "Pausing", "".join(out))


def p7():
    out = []
    g, _ = bullets(40, 132, 400, [
        "When all 32 pairs are found, a banner names the winner: the player "
        "with the higher score.",
        "Equal scores? Then it's a tie.",
        "To leave, open the pause menu and choose Exit to Menu or Exit Game.",
    ], gap=16)
    out.append(g)
    out.append('<g transform="translate(456,104) scale(.54)">%s</g>'
               % parts.ribbon(600, 170, P1, "#1f4fa8", "Player 1 wins!", 58))
    out.append('<g transform="translate(456,214) scale(.54)">%s</g>'
               % parts.ribbon(600, 170, "#8e44ad", "#5e2a78", "It's a tie!", 58))
    for x, y, s, c in ((480, 344, .5, GOLD), (760, 330, .4, "#e0245e"),
                       (520, 460, .35, "#14a39a"), (748, 452, .5, GOLD)):
        out.append('<path transform="translate(%d,%d) scale(%s)" d="%s" fill="%s" '
                   'stroke="%s" stroke-width="5"/>'
                   % (x, y, fmt(s), faces.P(faces.star_pts(5, 40, 18)), c, INK))
    out.append(otext(618, 418, "Have fun!", 52, "#e4572e", "#fff", 8))
    page(7, "End of the game", "".join(out))


def all_pages():
    p1()
    p2()
    p3()
    p4()
    p5()
    p6()
    p7()
