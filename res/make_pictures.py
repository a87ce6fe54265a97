#!/usr/bin/env python3
"""Writes the program's own pictures as SVG: application icon, logo, toolbar buttons and the
eleven welcome animation frames. Run from this folder; the output is committed."""

import math

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'


def write(name, w, h, body):
    with open(name, "w") as out:
        out.write(HEAD.format(w=w, h=h) + body + "</svg>\n")


def step_curve(x0, y0, steps, dx, color, width):
    """A falling step plot starting at (x0, y0), each step dx wide."""
    d = f"M{x0},{y0}"
    x, y = x0, y0
    for dy in steps:
        x += dx
        d += f" H{x}"
        y += dy
        d += f" V{y}"
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" '
            'stroke-linejoin="miter"/>\n')


# Application icon (32 x 32): a log-log frame with a red step curve over a blue one.
icon = ('<rect x="1" y="1" width="30" height="30" rx="3" fill="#f4f1e6" stroke="#30415d"/>\n'
        '<path d="M5,5 V27 H28" fill="none" stroke="#30415d" stroke-width="1.6"/>\n'
        + step_curve(6, 9, [3, 2, 5, 3, 4], 4, "#c0392b", 2)
        + step_curve(6, 13, [2, 4, 1, 4, 2], 4, "#1f6fb2", 2)
        + '<circle cx="24" cy="8" r="2.4" fill="#e6a700" stroke="#7a5a00" stroke-width="0.6"/>\n')
write("icons/app.svg", 32, 32, icon)

# Logo (200 x 72): name plate with the curve mark.
logo = ('<rect x="1" y="1" width="198" height="70" rx="8" fill="#30415d"/>\n'
        '<rect x="8" y="8" width="56" height="56" rx="5" fill="#f4f1e6"/>\n'
        '<path d="M14,14 V58 H60" fill="none" stroke="#30415d" stroke-width="2"/>\n'
        + step_curve(16, 22, [6, 4, 9, 5, 6], 8, "#c0392b", 3)
        + step_curve(16, 30, [4, 7, 2, 6, 3], 8, "#1f6fb2", 3)
        + '<text x="76" y="44" font-family="Liberation Serif" font-size="32" '
          'font-weight="bold" fill="#f4f1e6">Qelvar</text>\n'
          '<text x="78" y="62" font-family="Liberation Sans" font-size="10.5" '
          'fill="#e6a700">WIMS-D cross sections</text>\n')
write("icons/logo.svg", 200, 72, logo)

# Toolbar buttons, 30 x 16 each.
FRAME = '<path d="M3,2 V14 H27" fill="none" stroke="#30415d" stroke-width="1"/>\n'
buttons = {
    "print": '<rect x="8" y="1" width="14" height="5" fill="#fff" stroke="#333"/>'
             '<rect x="4" y="6" width="22" height="7" rx="1" fill="#8a94a6" stroke="#333"/>'
             '<rect x="8" y="10" width="14" height="5" fill="#fff" stroke="#333"/>'
             '<circle cx="23" cy="8.5" r="1" fill="#3c3"/>',
    "clearall": FRAME + '<path d="M8,4 L22,13 M22,4 L8,13" stroke="#c0392b" stroke-width="2.2"/>',
    "graphs": FRAME + step_curve(5, 4, [3, 2, 3], 5, "#1f6fb2", 1.6)
              + '<path d="M21,6 H28 M24.5,2.5 V9.5" stroke="#1a8f3c" stroke-width="2"/>',
    "bitmap": '<rect x="4" y="1.5" width="22" height="13" fill="#dff0ff" stroke="#30415d"/>'
              '<path d="M5,14 L12,7 L17,11 L20,8 L25,14 Z" fill="#3f8f4f"/>'
              '<circle cx="21" cy="5" r="2" fill="#e6a700"/>',
    "savecs": '<path d="M8,1.5 H19 L23,5.5 V14.5 H8 Z" fill="#fff" stroke="#30415d"/>'
              '<path d="M10,6 H20 M10,8.5 H20 M10,11 H17" stroke="#1f6fb2" stroke-width="1"/>'
              '<path d="M19,1.5 V5.5 H23" fill="none" stroke="#30415d"/>',
    "color": '<circle cx="11" cy="6" r="4" fill="#c0392b" fill-opacity="0.85"/>'
             '<circle cx="19" cy="6" r="4" fill="#1f6fb2" fill-opacity="0.85"/>'
             '<circle cx="15" cy="11" r="4" fill="#1a8f3c" fill-opacity="0.85"/>',
    "legend": '<rect x="4" y="1.5" width="22" height="13" fill="#fff" stroke="#30415d"/>'
              '<path d="M7,5 H13" stroke="#c0392b" stroke-width="2"/>'
              '<path d="M7,10 H13" stroke="#1f6fb2" stroke-width="2"/>'
              '<path d="M15,5 H23 M15,10 H23" stroke="#555" stroke-width="1"/>',
    "ratio": FRAME + '<path d="M4,8 H27" stroke="#888" stroke-dasharray="2,1"/>'
             + step_curve(5, 6, [3, -4, 5, -2], 4.5, "#c0392b", 1.6),
    "linear": FRAME + '<path d="M4,13 L26,3" stroke="#1f6fb2" stroke-width="1.8"/>'
              '<path d="M9,14 V12 M15,14 V12 M21,14 V12" stroke="#30415d"/>',
    "energy": FRAME + '<path d="M7,8 H23" stroke="#c0392b" stroke-width="1.6"/>'
              '<path d="M7,5 V11 M23,5 V11" stroke="#c0392b" stroke-width="1.6"/>'
              '<path d="M10,6 L7,8 L10,10 M20,6 L23,8 L20,10" fill="none" stroke="#c0392b"/>',
    "coords": '<circle cx="15" cy="8" r="5" fill="none" stroke="#30415d" stroke-width="1.3"/>'
              '<path d="M15,1 V15 M6,8 H24" stroke="#c0392b" stroke-width="1"/>',
    "rit": '<rect x="4" y="1.5" width="22" height="13" fill="#fff" stroke="#30415d"/>'
           '<path d="M4,6 H26 M4,10 H26 M11,1.5 V14.5 M18,1.5 V14.5" stroke="#8a94a6"/>'
           '<path d="M6,13 L13,8 L20,5 L25,3" fill="none" stroke="#c0392b" stroke-width="1.5"/>',
    "zoomout": FRAME + '<circle cx="14" cy="7" r="4.6" fill="#fff" stroke="#30415d" stroke-width="1.4"/>'
               '<path d="M17.3,10.3 L22,15" stroke="#30415d" stroke-width="2.2"/>'
               '<path d="M11.5,7 H16.5" stroke="#c0392b" stroke-width="1.6"/>',
    "about": '<circle cx="15" cy="8" r="6.5" fill="#1f6fb2"/>'
             '<circle cx="15" cy="4.6" r="1.2" fill="#fff"/>'
             '<path d="M15,7 V12.5" stroke="#fff" stroke-width="2"/>',
}
for name, body in buttons.items():
    write(f"toolbar/{name}.svg", 30, 16, body + "\n")

# Welcome animation: a neutron flies in from the left, strikes the nucleus and two fragments
# and a new neutron leave, while the cross-section curve grows underneath. Frame numbers are
# the picture numbers 145..151 and 153..156.
numbers = [145, 146, 147, 148, 149, 150, 151, 153, 154, 155, 156]
steps = [6, 4, 9, 5, 7, 3, 8, 6, 4, 5]
for index, number in enumerate(numbers):
    t = index / 10.0
    body = '<rect x="0.5" y="0.5" width="119" height="99" rx="6" fill="#0f1c30" stroke="#4b6a93"/>\n'
    # nucleus
    nucleus_r = 13 if index < 6 else 0
    if nucleus_r:
        for k, (dx, dy) in enumerate([(-4, -3), (4, -4), (-5, 4), (5, 3), (0, 0), (0, -7), (1, 7)]):
            colour = "#d4493b" if k % 2 == 0 else "#3d7fd1"
            body += f'<circle cx="{60 + dx}" cy="{38 + dy}" r="5" fill="{colour}" stroke="#0f1c30" stroke-width="0.6"/>\n'
    if index < 6:
        x = 8 + (60 - 8 - 14) * (index / 5.0)
        body += f'<circle cx="{x:.1f}" cy="38" r="3.5" fill="#e6e6e6"/>\n'
        body += f'<path d="M{max(2, x - 16):.1f},38 H{x - 4:.1f}" stroke="#e6e6e6" stroke-opacity="0.5" stroke-dasharray="2,2"/>\n'
    else:
        s = (index - 5) / 5.0
        body += f'<circle cx="{60 - 30 * s:.1f}" cy="{38 - 22 * s:.1f}" r="{9 - 2 * s:.1f}" fill="#d4493b"/>\n'
        body += f'<circle cx="{60 + 30 * s:.1f}" cy="{38 + 12 * s:.1f}" r="{9 - 2 * s:.1f}" fill="#3d7fd1"/>\n'
        body += f'<circle cx="{60 + 44 * s:.1f}" cy="{38 - 26 * s:.1f}" r="3" fill="#e6e6e6"/>\n'
        glow = 1.0 - s
        body += f'<circle cx="60" cy="38" r="{6 + 20 * s:.1f}" fill="none" stroke="#e6a700" stroke-opacity="{glow:.2f}" stroke-width="2"/>\n'
    # curve grows underneath
    body += '<path d="M8,66 V94 H112" fill="none" stroke="#4b6a93" stroke-width="1"/>\n'
    shown = steps[: index]
    body += step_curve(10, 68, shown, 10, "#e6a700", 2) if shown else ''
    body += f'<circle cx="{10 + 10 * len(shown)}" cy="{68 + sum(shown)}" r="2" fill="#e6a700"/>\n'
    write(f"welcome/frame{number}.svg", 120, 100, body)
