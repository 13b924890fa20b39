#!/usr/bin/env python3
"""Writes every SVG under art/ from one place so the style stays coherent.

Run:  python3 art/tools/make_art.py
The generated .svg files are committed; the build only rasterises them (and
fills in the .svg.in templates first).
"""
import math
import random
import sys

sys.dont_write_bytecode = True  # keep the art folder free of build litter

from svgkit import (INK, CREAM, PAPER, NAVY, GOLD, RED, GREEN, P1, P2, FELT,
                    BACK, FONT, fmt, svg, write, text, otext, wrap, width, esc)
import faces
import parts
import helppages


def favicon():
    # Two overlapping cards: the back one shows the card back colour, the
    # front one a red heart, readable even at 16 px. Tilted, they span x -0.1
    # to 31.7 and y 2.9 to 29.7 of the 32 grid; shrunk about their middle
    # they keep 2 units (a pixel at 16 px) clear of every edge, so no size
    # cuts their outline.
    cards = ('<g transform="rotate(-14 10 17)">'
             '<rect x="2.5" y="6" width="16" height="22" rx="3" fill="%s" '
             'stroke="%s" stroke-width="1.6"/>'
             '<path d="M10.5,12 L14.5,17 L10.5,22 L6.5,17 Z" fill="%s"/></g>'
             '<g transform="rotate(10 21 16)">'
             '<rect x="12.5" y="4.5" width="17" height="23" rx="3" fill="%s" '
             'stroke="%s" stroke-width="1.6"/>'
             '<path transform="translate(21,16) scale(.2)" d="%s" fill="%s"/></g>'
             % (BACK, INK, GOLD, CREAM, INK, faces.HEART, RED))
    body = '<g transform="translate(16,16) scale(.86) translate(-15.8,-16.3)">%s</g>' % cards
    write("favicon.svg", svg(32, 32, body))


SUITS = [faces.HEART,
         "M0,-41 L29,0 L0,41 L-29,0 Z",
         faces.P(faces.star_pts(5, 40, 18)),
         "M0,-39 C-10,-20 -38,-6 -35,13 C-32,29 -12,30 -4,20 L-13,39 "
         "L13,39 L4,20 C12,30 32,29 35,13 C38,-6 10,-20 0,-39 Z"]


def background():
    # Pale, low-contrast wash with faint tumbling cards: any 800x600 window
    # of it looks alike, and the red button labels stay the strongest thing.
    rnd = random.Random(7)
    defs = ('<linearGradient id="g" x1="0" y1="0" x2="1" y2="1">'
            '<stop offset="0" stop-color="#d9e8f5"/>'
            '<stop offset=".5" stop-color="#e6e4f4"/>'
            '<stop offset="1" stop-color="#f3e5ea"/></linearGradient>'
            '<radialGradient id="b"><stop offset="0" stop-color="#fff" '
            'stop-opacity=".55"/><stop offset="1" stop-color="#fff" '
            'stop-opacity="0"/></radialGradient>')
    out = ['<rect width="1920" height="1920" fill="url(#g)"/>']
    for _ in range(9):
        out.append('<circle cx="%d" cy="%d" r="%d" fill="url(#b)"/>'
                   % (rnd.randint(0, 1920), rnd.randint(0, 1920),
                      rnd.randint(260, 480)))
    cell = 240
    for gy in range(8):
        for gx in range(8):
            x = gx * cell + rnd.randint(30, cell - 30)
            y = gy * cell + rnd.randint(30, cell - 30)
            a = rnd.randint(-35, 35)
            s = rnd.uniform(0.8, 1.25)
            suit = SUITS[rnd.randrange(len(SUITS))]
            if rnd.random() < 0.55:
                out.append('<g transform="translate(%d,%d) rotate(%d) scale(%s)">'
                           '<rect x="-44" y="-60" width="88" height="120" rx="10" '
                           'fill="#fff" fill-opacity=".35" stroke="#8da2c8" '
                           'stroke-opacity=".35" stroke-width="3"/>'
                           '<path transform="scale(.55)" d="%s" fill="#8da2c8" '
                           'fill-opacity=".28"/></g>' % (x, y, a, fmt(s), suit))
            else:
                out.append('<path transform="translate(%d,%d) rotate(%d) scale(%s)" '
                           'd="%s" fill="#8da2c8" fill-opacity=".17"/>'
                           % (x, y, a, fmt(s * 0.8), suit))
    write("Images/background.svg", svg(1920, 1920, "\n".join(out), defs))


def logo():
    # Two cards above the name; double outline makes the lettering pop on
    # the pale menu background.
    cards = ('<g transform="translate(84,6) rotate(-12 28 34)">%s</g>'
             % parts.card_back(0, 6, 56)
             + '<g transform="translate(104,2) rotate(10 28 34)">'
             '<rect x="2" y="2" width="56" height="62" rx="8" fill="%s" '
             'stroke="%s" stroke-width="3"/>'
             '<path transform="translate(30,34) scale(.5)" d="%s" fill="%s" '
             'stroke="%s" stroke-width="6" stroke-linejoin="round"/></g>'
             % (CREAM, INK, faces.HEART, RED, INK))
    sparkle = ''.join('<path transform="translate(%d,%d) scale(%s)" d="%s" fill="%s"/>'
                      % (x, y, s, faces.P(faces.star_pts(4, 10, 3)), GOLD)
                      for x, y, s in ((58, 30, 1.2), (186, 22, 1), (196, 56, .7)))

    def word(y, s, col):
        return (text(120, y, s, 50, INK, "bold", "middle",
                     ' stroke="%s" stroke-width="13" stroke-linejoin="round"' % INK)
                + otext(120, y, s, 50, col, "#fff", 6))
    body = cards + sparkle + word(118, "Quarvel", "#e4572e") + word(170, "Memory", P1)
    write("Images/Logo.svg", svg(240, 190, body))


def two_players():
    # The panel is filled opaque (a see-through one showed the drift behind
    # it for no gain), but its rounded corners and the margin around it let
    # the background through, so the picture keeps an alpha channel and the
    # menu blends it.
    body = ('<rect x="4" y="4" width="242" height="182" rx="18" fill="#fffaf0" '
            'stroke="#a9afbf" stroke-width="2"/>')
    body += otext(125, 40, "2 players", 32, NAVY, "#fff", 5)
    body += parts.figure(58, 150, P1, 1.0)
    body += parts.figure(192, 150, P2, 1.0)
    body += text(58, 138, "1", 24, "#fff", "bold", "middle")
    body += text(192, 138, "2", 24, "#fff", "bold", "middle")
    # both players reach for the same mouse in the middle
    body += ('<path d="M80,118 Q100,108 110,116 M170,118 Q150,108 140,116" '
             'fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" '
             'stroke-dasharray="4 5"/>' % INK)
    body += parts.mouse(125, 126, 0.85)
    body += text(125, 178, "one mouse", 20, NAVY, "bold", "middle")
    write("Images/2players.svg", svg(250, 190, body))


def about():
    # A template: the build writes the project's version in, so the panel,
    # the launcher and the package never disagree.
    lines = [
        text(215, 48, "Quarvel Memory", 32, NAVY, "bold", "middle"),
        text(215, 76, "Version @PROJECT_VERSION@", 19, "#5a6b8c", "normal", "middle"),
        '<path d="M60,90 L370,90" stroke="%s" stroke-opacity=".25" '
        'stroke-width="2"/>' % NAVY,
        text(215, 119, "Free software under the MIT licence", 19, INK, "normal",
             "middle"),
        text(215, 147, "Font: Liberation Sans (GPL 2 with font exception)", 16.5,
             INK, "normal", "middle"),
        text(215, 180, "Made by the Quarvel Memory team", 19, "#e4572e", "bold",
             "middle"),
    ]
    body = ('<rect x="3" y="3" width="424" height="194" rx="16" fill="%s" '
            'stroke="%s" stroke-width="5"/>'
            '<rect x="10" y="10" width="410" height="180" rx="11" fill="none" '
            'stroke="%s" stroke-width="1.5" stroke-dasharray="7 5"/>'
            % (CREAM, NAVY, GOLD))
    body += parts.card_back(22, 22, 40) + parts.card_back(368, 22, 40)
    body += "".join(lines)
    write("Images/about.svg.in", svg(430, 200, body))


def card_strip():
    body = (parts.card_back(0, 0, 60) + parts.card_back(60, 0, 60, hover=True)
            + parts.card_turned(120, 0, 60))
    write("Images/kaartje.svg", svg(180, 60, body))


def board():
    # Green card-table felt with soft darker slots under the 8x8 cells; the
    # vignette keeps the eye in the middle without drawing attention.
    defs = ('<radialGradient id="f" cx="50%" cy="48%" r="70%">'
            '<stop offset="0" stop-color="#2f8c70"/>'
            '<stop offset="1" stop-color="#1d5f4d"/></radialGradient>'
            '<pattern id="w" width="6" height="6" patternUnits="userSpaceOnUse">'
            '<path d="M0,6 L6,0" stroke="#fff" stroke-opacity=".035" '
            'stroke-width="1.5"/></pattern>')
    out = ['<rect width="620" height="600" fill="url(#f)"/>',
           '<rect width="620" height="600" fill="url(#w)"/>']
    for r in range(8):
        for c in range(8):
            x, y = 27 + 75 * c, 7 + 75 * r
            out.append('<rect x="%d" y="%d" width="66" height="66" rx="10" '
                       'fill="#000" fill-opacity=".13"/>' % (x - 3, y - 3))
            out.append('<rect x="%d.5" y="%d.5" width="65" height="65" rx="10" '
                       'fill="none" stroke="#fff" stroke-opacity=".07"/>'
                       % (x - 3, y - 3))
    write("Images/cardbackground.svg", svg(620, 600, "\n".join(out), defs))


def frame():
    # A thin border around the board and a divider beside the side panel;
    # everything else is transparent. The side panel gets no left edge: the
    # game writes player one's name and score from x 0, and a border there
    # would eat their first letters. Its top and bottom keep the line, over
    # the panel's own bars, so the window still reads as one frame.
    body = ('<path d="M0,0 H800 V600 H0 V596 H796 V4 H0 Z" fill="%s"/>'
            '<path d="M0,4.75 H795.25 V595.25 H0" fill="none" stroke="%s" '
            'stroke-opacity=".8" stroke-width="1.5"/>'
            '<rect x="180" y="4" width="4" height="449" fill="%s"/>'
            '<rect x="184" y="4" width="1.5" height="449" fill="%s" '
            'fill-opacity=".8"/>' % (INK, GOLD, INK, GOLD))
    write("Images/randen.svg", svg(800, 600, body))


def marks():
    # The game centres the mark at (90, 227), right on the "Second card"
    # label. The pictures are 76 high with only the top 39 rows used, so the
    # disc sits like a seal on the lower edge of the first card and ends just
    # above the label's letters instead of hiding them.
    write("Images/v.svg", svg(44, 76, parts.tick_mark(22, 19.5, 18.5)))
    write("Images/x.svg", svg(44, 76, parts.cross_mark(22, 19.5, 18.5)))
    write("Images/arrows.svg", svg(178, 30, parts.arrows_body()))


# The game writes the pick markers "1" and "2" on the board with their ink
# within 11 px of a cell's centre, y 37 + 75 r. The result banner lies over
# the whole board, and the last pair's markers lie under it until the verdict
# is acknowledged.
MARKER_INK = 11
MARKER_ROWS = [37 + 75 * r for r in range(8)]


def banners():
    # The banner covers the whole board area, which is empty by then but for
    # the last pair: the ribbon names the result, a cup shows the winner's
    # number (two cups for a tie) and a plate at the bottom tells how to
    # start another game. The ribbon's band covers rows 1 and 2's markers
    # whole; the plate lies between row 7's and row 8's, where no marker
    # falls, and is opaque, so the cards under it cannot break up its words.
    ribbon_rise = 30 - (MARKER_ROWS[0] - MARKER_INK - 5)
    gap_top, gap_bottom = MARKER_ROWS[6] + MARKER_INK, MARKER_ROWS[7] - MARKER_INK
    plate_h = 36
    plate_y = (gap_top + gap_bottom - plate_h) // 2
    for name, col, dark, label, cups in (
            ("p1wins", P1, "#1f4fa8", "Player 1 wins!", ((300, 1, P1, "1"),)),
            ("p2wins", P2, "#b85a0c", "Player 2 wins!", ((300, 1, P2, "2"),)),
            ("tied", "#8e44ad", "#5e2a78", "It's a tie!",
             ((185, .78, P1, "1"), (415, .78, P2, "2")))):
        rnd = random.Random(name)
        defs = ('<radialGradient id="glow"><stop offset="0" stop-color="#fff" '
                'stop-opacity=".3"/><stop offset="1" stop-color="#fff" '
                'stop-opacity="0"/></radialGradient>')
        out = ['<ellipse cx="300" cy="350" rx="280" ry="200" fill="url(#glow)"/>']
        # confetti over the felt, kept off the cups and the text
        pieces = (GOLD, "#e0245e", "#14a39a", "#fff", P1, P2)
        left = min(cx - 150 * k for cx, k, _, _ in cups)
        right = max(cx + 150 * k for cx, k, _, _ in cups)
        for i in range(34):
            while True:
                x, y = rnd.randint(24, 576), rnd.randint(186, 500)
                if not (left < x < right and 196 < y < 486):
                    break
            c = pieces[i % len(pieces)]
            a = rnd.randint(0, 359)
            if i % 3 == 0:
                out.append('<path transform="translate(%d,%d) rotate(%d) scale(.22)" '
                           'd="%s" fill="%s" stroke="%s" stroke-width="6"/>'
                           % (x, y, a, faces.P(faces.star_pts(5, 40, 18)), c, INK))
            else:
                out.append('<rect x="-7" y="-3.5" width="14" height="7" rx="2" '
                           'transform="translate(%d,%d) rotate(%d)" fill="%s" '
                           'stroke="%s" stroke-width="1.5"/>' % (x, y, a, c, INK))
        for i, (cx, k, pc, digit) in enumerate(cups):
            top = 238 + (1 - k) * 110
            d, g = parts.trophy(cx, top, k, pc, digit, "cup%d" % i)
            defs += d
            out.append(g)
        out.append('<rect x="50" y="%d" width="500" height="%d" rx="12" fill="%s" '
                   'stroke="%s" stroke-width="3"/>' % (plate_y, plate_h, CREAM, INK))
        out.append(text(300, plate_y + 25, "Another game? Click Menu, then Exit to Menu.",
                        20, NAVY, "bold", "middle"))
        # a row of stars along the ribbon's top, above row 1's markers
        for i, x in enumerate(range(110, 500, 48)):
            y = rnd.randint(14, 20) - 6
            c = (GOLD, "#e0245e", "#14a39a", "#fff")[i % 4]
            out.append('<path transform="translate(%d,%d) rotate(%d) scale(.25)" '
                       'd="%s" fill="%s" stroke="%s" stroke-width="5"/>'
                       % (x + rnd.randint(-8, 8), y, rnd.randint(-20, 20),
                          faces.P(faces.star_pts(5, 40, 18)), c, INK))
        out.append(parts.ribbon(600, 170, col, dark, label, 54, ribbon_rise))
        write("Images/%s.svg" % name, svg(600, 600, "\n".join(out), defs))


def pause():
    write("Images/pause.svg", svg(400, 240, parts.pause_panel()))


def cards():
    for k in range(32):
        write("Images/Cards/image%d.svg" % (k + 1), faces.face_svg(k))


def main():
    favicon()
    background()
    logo()
    two_players()
    about()
    card_strip()
    board()
    frame()
    marks()
    banners()
    pause()
    cards()
    helppages.all_pages()


if __name__ == "__main__":
    main()
