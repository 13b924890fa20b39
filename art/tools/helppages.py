"""The seven full-screen help pages (800x600).

Layout rules that all pages follow:
 * a title band at the top, body text of at least 21 px;
 * text on the left, a small diagram on the right built from the very same
   pieces as the game art, so what players read is what they will see;
 * nothing drawn looks like a button or a link: the game's own links at the
   bottom are the only controls, so a picture of a control sits inside a
   mock-up of the screen part it belongs to;
 * where the reader is shows as text ("Help 3 / 7") and as a line under the
   title band that fills page by page;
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
    read = 800 * n // PAGES
    head = ['<rect width="800" height="600" fill="%s"/>' % PAPER,
            '<rect width="800" height="80" fill="%s"/>' % NAVY,
            # the progress line: gold as far as this page, pale beyond
            '<rect y="80" width="800" height="4" fill="#e3d6bb"/>',
            '<rect y="80" width="%d" height="4" fill="%s"/>' % (read, GOLD),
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
    content = "\n".join(head) + "\n" + body
    write("Images/Help/p%d.svg" % n, svg(800, 600, content, str(defs)))


def mockup(x, y, w, h):
    """The pale panel that frames a picture of part of the game's screen."""
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="8" fill="#dfe9f7" '
            'stroke="%s" stroke-width="2.5"/>' % (fmt(x), fmt(y), fmt(w), fmt(h), NAVY))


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
    g.append(mockup(430, 104, 150, 312))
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
    g = [mockup(520, 100, 190, 390)]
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
        out.append(otext(716, y + 69, lab, 48, col, INK, 5))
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
        g, _ = para(40, y + 24, 200, name, 26, col, bold=True, bullet=col)
        out.append(g)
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
        "Press Escape, or click Menu at the bottom left of the side panel: "
        "the game pauses.",
        "Resume, or Escape again, goes back to the board.",
        "Exit to Menu ends this game and shows the main menu.",
        "Exit Game closes Quarvel Memory.",
    ], gap=16)
    out.append(g)
    # Esc key
    out.append('<rect x="470" y="108" width="64" height="56" rx="9" fill="#f4f4f4" '
               'stroke="%s" stroke-width="3"/><rect x="475" y="112" width="54" '
               'height="43" rx="6" fill="#fff" stroke="#c9c9c9" stroke-width="1.5"/>'
               % INK)
    out.append(text(502, 141, "Esc", 21, INK, "bold", "middle"))
    out.append(text(556, 143, "or", 22, INK, "normal", "middle"))
    # the bottom left of the side panel as the game draws it, "Menu" and all
    x0, y0 = 580, 100
    panel = ['<rect x="0" y="448" width="190" height="82" fill="#fff"/>',
             text(180, 472, "Player one's turn!", 20, RED, "normal", "end"),
             text(58, 512, "Menu", 20, RED, "normal", "end"),
             text(178, 514, "Stats", 30, RED, "normal", "end")]
    panel += ['<rect x="%d" y="%d" width="%d" height="%d" fill="#00bfff"/>' % bar
              for bar in ((180, 453, 10, 147), (0, 479, 180, 10), (0, 520, 180, 5),
                          (88, 525, 5, 65), (70, 488, 10, 35))]
    defs = ('<clipPath id="panel"><rect x="0" y="448" width="190" height="82" rx="8"/>'
            '</clipPath>')
    out.append('<g transform="translate(%d,%d)"><g clip-path="url(#panel)">%s</g>'
               '<rect x="0" y="448" width="190" height="82" rx="8" fill="none" '
               'stroke="%s" stroke-width="2.5"/></g>'
               % (x0, y0 - 448, "".join(panel), NAVY))
    out.append(parts.pointer(x0 + 44, y0 + 58, 0.8))
    # the pause menu's sign, as it comes down over the board
    out.append('<g transform="translate(472,236) scale(.72)">%s</g>' % parts.pause_panel())
    page(6, "Pausing", "".join(out), defs)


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
