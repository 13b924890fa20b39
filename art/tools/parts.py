"""Drawing pieces reused by several pictures (card backs, marks, figures,
the pause sign, banners), so the help pages show exactly what the game shows."""
import math
from svgkit import (INK, CREAM, NAVY, GOLD, RED, GREEN, P1, P2, BACK, BACK_HI,
                    FONT, fmt, text, otext, esc)


def card_back(x, y, s=60, hover=False):
    """Card back on a 60-unit design grid, scaled to s px."""
    k = s / 60.0
    if hover:
        body = ('<rect x="1.5" y="1.5" width="57" height="57" rx="8" fill="#ffe27a"/>'
                '<rect x="4.5" y="4.5" width="51" height="51" rx="6" fill="%s" '
                'stroke="%s" stroke-width="1.5"/>'
                '<rect x="9" y="9" width="42" height="42" rx="4" fill="none" '
                'stroke="#fff" stroke-width="1.5"/>'
                '<path d="M30,16 L44,30 L30,44 L16,30 Z" fill="#fff3b0" '
                'stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>'
                '<circle cx="30" cy="30" r="4.5" fill="%s"/>'
                '<g fill="#fff">%s</g>'
                '<rect x="6" y="6" width="48" height="13" rx="5" fill="#fff" '
                'opacity=".22"/>'
                % (BACK_HI, INK, INK, BACK_HI, _dots()))
    else:
        body = ('<rect x="2" y="2" width="56" height="56" rx="7" fill="%s" '
                'stroke="%s" stroke-width="2"/>'
                '<rect x="7.5" y="7.5" width="45" height="45" rx="4" fill="none" '
                'stroke="#aebcf0" stroke-width="1.5"/>'
                '<path d="M30,17 L43,30 L30,43 L17,30 Z" fill="%s" '
                'stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>'
                '<circle cx="30" cy="30" r="4" fill="%s"/>'
                '<g fill="#aebcf0">%s</g>'
                % (BACK, INK, GOLD, INK, BACK, _dots()))
    return '<g transform="translate(%s,%s) scale(%s)">%s</g>' % (
        fmt(x), fmt(y), fmt(k), body)


def _dots():
    return "".join('<circle cx="%d" cy="%d" r="2"/>' % p
                   for p in ((14, 14), (46, 14), (14, 46), (46, 46)))


def card_turned(x, y, s=60, digit=None):
    """A picked card on the board: plain pale front, the game writes 1/2."""
    k = s / 60.0
    body = ('<rect x="2" y="2" width="56" height="56" rx="7" fill="#fffdf5" '
            'stroke="#8d939c" stroke-width="2"/>'
            '<rect x="6.5" y="6.5" width="47" height="47" rx="4" fill="none" '
            'stroke="#dfe2e6" stroke-width="1.5"/>')
    if digit:
        body += text(30, 41, digit, 30, "#e02020", "bold", "middle")
    return '<g transform="translate(%s,%s) scale(%s)">%s</g>' % (
        fmt(x), fmt(y), fmt(k), body)


def tick_mark(cx, cy, r):
    """Green disc with a white tick (match). Drawn on a radius-20 grid."""
    k = r / 20.0
    return ('<g transform="translate(%s,%s) scale(%s)">'
            '<circle r="19" fill="%s" stroke="#fff" stroke-width="2.5"/>'
            '<circle r="20.5" fill="none" stroke="%s" stroke-width="1.2"/>'
            '<path d="M-10,1 L-3,8.5 L11,-7.5" fill="none" stroke="#fff" '
            'stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'
            '</g>' % (fmt(cx), fmt(cy), fmt(k), GREEN, INK))


def cross_mark(cx, cy, r):
    """Red disc with a white cross (miss). Same disc, different stroke shape."""
    k = r / 20.0
    return ('<g transform="translate(%s,%s) scale(%s)">'
            '<circle r="19" fill="%s" stroke="#fff" stroke-width="2.5"/>'
            '<circle r="20.5" fill="none" stroke="%s" stroke-width="1.2"/>'
            '<path d="M-8,-8 L8,8 M8,-8 L-8,8" fill="none" stroke="#fff" '
            'stroke-width="6" stroke-linecap="round"/>'
            '</g>' % (fmt(cx), fmt(cy), fmt(k), RED, INK))


def figure(x, y, col, s=1.0, face=True):
    """A friendly player figure, feet at (x,y), about 80*s px tall."""
    body = ('<path d="M-26,0 L-26,-22 C-26,-40 -14,-46 0,-46 C14,-46 26,-40 26,-22 '
            'L26,0 Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
            '<circle cx="0" cy="-62" r="17" fill="#ffd9b8" stroke="%s" '
            'stroke-width="3"/>' % (col, INK, INK))
    if face:
        body += ('<circle cx="-6" cy="-64" r="2.2" fill="%s"/>'
                 '<circle cx="6" cy="-64" r="2.2" fill="%s"/>'
                 '<path d="M-6,-56 Q0,-51 6,-56" fill="none" stroke="%s" '
                 'stroke-width="2" stroke-linecap="round"/>' % (INK, INK, INK))
    return '<g transform="translate(%s,%s) scale(%s)">%s</g>' % (
        fmt(x), fmt(y), fmt(s), body)


def mouse(x, y, s=1.0, cable=True):
    """Computer mouse, centre of the body at (x,y), body about 36x52*s."""
    c = ('<path d="M0,-26 C0,-40 14,-40 18,-52" fill="none" stroke="%s" '
         'stroke-width="3" stroke-linecap="round"/>' % INK) if cable else ""
    return ('<g transform="translate(%s,%s) scale(%s)">%s'
            '<rect x="-18" y="-26" width="36" height="52" rx="18" fill="#eef1f6" '
            'stroke="%s" stroke-width="3"/>'
            '<path d="M-18,-6 L18,-6 M0,-26 L0,-6" stroke="%s" stroke-width="2.5"/>'
            '<rect x="-2.5" y="-20" width="5" height="9" rx="2.5" fill="%s"/>'
            '</g>' % (fmt(x), fmt(y), fmt(s), c, INK, INK, RED))


def pointer(x, y, s=1.0):
    """Arrow cursor, tip at (x,y)."""
    return ('<g transform="translate(%s,%s) scale(%s)">'
            '<path d="M0,0 L0,26 L7,20 L12,31 L17,29 L12,18 L21,18 Z" fill="#fff" '
            'stroke="%s" stroke-width="2.2" stroke-linejoin="round"/></g>'
            % (fmt(x), fmt(y), fmt(s), INK))


def pause_panel():
    """The pause menu's picture, 400x240: a sign over the board, not a
    control (the game draws its three buttons below it)."""
    body = ('<rect x="6" y="6" width="388" height="228" rx="22" fill="%s" '
            'stroke="%s" stroke-width="6"/>'
            '<rect x="16" y="16" width="368" height="208" rx="14" fill="none" '
            'stroke="%s" stroke-width="2" stroke-dasharray="9 6"/>'
            % (CREAM, NAVY, GOLD))
    body += ('<circle cx="200" cy="66" r="34" fill="%s"/>'
             '<rect x="185" y="48" width="11" height="36" rx="3" fill="%s"/>'
             '<rect x="204" y="48" width="11" height="36" rx="3" fill="%s"/>'
             % (NAVY, CREAM, CREAM))
    body += otext(200, 160, "Paused", 64, NAVY, "#fff", 6)
    body += text(200, 203, "Press Escape to go on playing", 20, "#5a6b8c",
                 "normal", "middle")
    return body + card_back(36, 40, 44) + card_back(320, 40, 44)


def arrows_body():
    """Three bouncing-looking chevrons pointing down at the turn message,
    plus a small 'click' hint. Design space 178x30."""
    out = []
    for i, cx in enumerate((72, 116, 160)):
        d = ("M%d,8 L%d,22 L%d,8" % (cx - 13, cx, cx + 13))
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="9" '
                   'stroke-linecap="round" stroke-linejoin="round"/>' % (d, INK))
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="5" '
                   'stroke-linecap="round" stroke-linejoin="round"/>' % (d, "#ffcf33"))
    # plain dark lettering: at this size an outline turns it into a blot
    out.append(text(2, 21, "click", 16, INK, "bold"))
    out.append(pointer(40, 6, 0.6))
    return "".join(out)


def trophy(cx, top, s, col, digit, gid):
    """Gold cup with the winner's number on it; about 160x240*s, top centre
    at (cx, top). gid names its gradient so several can share a picture."""
    body = (
        # handles first, so the bowl covers their ends
        '<path d="M-58,16 C-104,12 -104,76 -34,92 M58,16 C104,12 104,76 34,92" '
        'fill="none" stroke="%s" stroke-width="16" stroke-linecap="round"/>'
        '<path d="M-58,16 C-104,12 -104,76 -34,92 M58,16 C104,12 104,76 34,92" '
        'fill="none" stroke="#f4b400" stroke-width="8" stroke-linecap="round"/>'
        '<path d="M-50,170 L50,170 L38,138 L-38,138 Z" fill="url(#%s)" stroke="%s" '
        'stroke-width="5" stroke-linejoin="round"/>'
        '<rect x="-13" y="100" width="26" height="40" fill="url(#%s)" stroke="%s" '
        'stroke-width="5"/>'
        '<path d="M-64,0 L64,0 C64,72 42,104 0,112 C-42,104 -64,72 -64,0 Z" '
        'fill="url(#%s)" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
        '<rect x="-70" y="-12" width="140" height="18" rx="9" fill="#ffe27a" '
        'stroke="%s" stroke-width="5"/>'
        '<path d="M-46,14 C-46,52 -36,74 -18,88" fill="none" stroke="#fff" '
        'stroke-opacity=".6" stroke-width="7" stroke-linecap="round"/>'
        '<circle cx="0" cy="48" r="30" fill="%s" stroke="%s" stroke-width="5"/>'
        % (INK, gid, INK, gid, INK, gid, INK, INK, col, INK)
        + text(0, 61, digit, 38, "#fff", "bold", "middle")
        + '<rect x="-68" y="168" width="136" height="30" rx="6" fill="%s" '
          'stroke="%s" stroke-width="5"/>' % (NAVY, INK)
        + '<path d="M-40,183 L40,183" stroke="%s" stroke-width="4" '
          'stroke-linecap="round"/>' % GOLD)
    defs = ('<linearGradient id="%s" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#ffd54f"/><stop offset=".45" '
            'stop-color="#fff0a8"/><stop offset="1" stop-color="#e5a200"/>'
            '</linearGradient>' % gid)
    return defs, '<g transform="translate(%s,%s) scale(%s)">%s</g>' % (
        fmt(cx), fmt(top), fmt(s), body)


def ribbon(w, h, col, dark, label, size, rise=0):
    """Banner ribbon with folded tails, design space w x h; `rise` makes the
    band taller at the top, the tails and folds staying where they are."""
    m = 14
    body_y, body_h = 30 - rise, h - 62 + rise
    tail_y = 52
    tail_h = h - 62
    by2 = body_y + body_h
    out = []
    # tails behind the main band
    out.append('<path d="M%d,%d L%d,%d L%d,%d L%d,%d L%d,%d Z" fill="%s" '
               'stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
               % (m, tail_y, 90, tail_y, 90, tail_y + tail_h, m, tail_y + tail_h,
                  m + 26, tail_y + tail_h / 2, dark, INK))
    out.append('<path d="M%d,%d L%d,%d L%d,%d L%d,%d L%d,%d Z" fill="%s" '
               'stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
               % (w - m, tail_y, w - 90, tail_y, w - 90, tail_y + tail_h,
                  w - m, tail_y + tail_h, w - m - 26, tail_y + tail_h / 2, dark, INK))
    # folds
    out.append('<path d="M62,%d L62,%d L90,%d Z" fill="%s" stroke="%s" '
               'stroke-width="2" stroke-linejoin="round"/>'
               % (by2, by2 + 22, by2, "#00000055", INK))
    out.append('<path d="M%d,%d L%d,%d L%d,%d Z" fill="%s" stroke="%s" '
               'stroke-width="2" stroke-linejoin="round"/>'
               % (w - 62, by2, w - 62, by2 + 22, w - 90, by2, "#00000055", INK))
    # main band
    out.append('<rect x="62" y="%d" width="%d" height="%d" rx="6" fill="%s" '
               'stroke="%s" stroke-width="3"/>' % (body_y, w - 124, body_h, col, INK))
    out.append('<rect x="70" y="%d" width="%d" height="%d" rx="3" fill="none" '
               'stroke="#fff" stroke-opacity=".6" stroke-width="2" '
               'stroke-dasharray="10 6"/>' % (body_y + 7, w - 140, body_h - 14))
    out.append(otext(w / 2.0, body_y + body_h / 2.0 + size * 0.36, label, size,
                     "#fff", INK, 8))
    return "".join(out)
