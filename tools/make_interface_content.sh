#!/usr/bin/env bash
# Draws and composes the interface content again, into assets/: fonts, atlas source images, the title background,
# the colour file, the menu sounds and the title tune. Needs scripts/deps --tools. Pass --preview DIR to also
# write a contact sheet and mock-ups of the pages into DIR for looking at.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
python=/usr/bin/python3
assets="$root/assets"

"$python" "$root/tools/art/draw_fonts.py" "$assets/Fonts"
(cd "$root/tools/art" && "$python" draw_interface.py "$assets" && "$python" draw_world_hud.py "$assets" &&
    "$python" draw_ingame_pages.py "$assets" &&
    "$python" draw_cast_b.py "$assets" &&
    "$python" draw_town_goods.py "$assets" &&
    "$python" write_colors.py "$assets")
"$python" "$root/tools/audio/compose_sounds.py" "$assets"

if [ "${1:-}" = "--preview" ]; then
    (cd "$root/tools/art" && "$python" preview.py "$assets" "$2" &&
        "$python" specimen.py "$assets/Fonts/Vesper.ttf" "$2/specimen.png" &&
        "$python" specimen.py "$assets/Fonts/VesperMono.ttf" "$2/specimen_mono.png")
fi
