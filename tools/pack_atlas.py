#!/usr/bin/python3
"""Packs a folder of PNG images into one atlas: a texture and a JSON frame list.

    pack_atlas.py SOURCE_FOLDER OUTPUT_BASE [--suffix HD] [--max-size 4096] [--padding 2]

Every PNG below SOURCE_FOLDER becomes a frame named by its path relative to that folder ("Buttons/Play.png").
Transparent margins are trimmed; the frame list records where the trimmed image lay in the untrimmed one. Each
frame's edge pixels are repeated into its padding, so that filtering never samples a neighbour.

Writes OUTPUT_BASE + suffix + ".png" and ".json". When SOURCE_FOLDER holds "Info.json" (nine-slice borders and
whether a sliced sprite draws its centre, keyed by frame name), it is checked against the frames and copied to
OUTPUT_BASE + "Info.json".
"""
import argparse
import json
import sys
from pathlib import Path

from needs import need

need("PIL")
from PIL import Image

INFO_FILE = "Info.json"


class PackError(Exception):
    pass


def load_frames(folder):
    frames = []
    for path in sorted(folder.rglob("*.png")):
        name = path.relative_to(folder).as_posix()
        try:
            image = Image.open(path).convert("RGBA")
        except OSError as error:
            raise PackError(f"{path}: not a readable PNG ({error})")
        box = image.getchannel("A").getbbox()
        if box is None:
            box = (0, 0, 1, 1)  # fully transparent: keep one pixel so the frame still exists
        frames.append({"name": name, "image": image.crop(box), "box": box, "size": image.size})
    if not frames:
        raise PackError(f"{folder}: no PNG images")
    return frames


def pack_shelves(frames, width, padding):
    """Places frames on shelves, tallest first; returns the height used, or None when a frame is too wide."""
    x = y = shelf_height = 0
    for frame in sorted(frames, key=lambda f: (-f["image"].height, -f["image"].width, f["name"])):
        w = frame["image"].width + 2 * padding
        h = frame["image"].height + 2 * padding
        if w > width:
            return None
        if x + w > width:
            y += shelf_height
            x = shelf_height = 0
        frame["place"] = (x + padding, y + padding)
        x += w
        shelf_height = max(shelf_height, h)
    return y + shelf_height


def choose_layout(frames, max_size, padding):
    """The smallest power-of-two square-ish texture that holds every frame."""
    size = 32
    while size <= max_size:
        for width, height in ((size, size // 2), (size, size)):
            if height == 0:
                continue
            used = pack_shelves(frames, width, padding)
            if used is not None and used <= height:
                return width, height
        size *= 2
    raise PackError(f"frames do not fit a {max_size}x{max_size} texture")


def extrude(texture, image, left, top, padding):
    """Repeats the image's edge pixels into the padding around it."""
    w, h = image.size
    for step in range(1, padding + 1):
        texture.paste(image.crop((0, 0, w, 1)), (left, top - step))
        texture.paste(image.crop((0, h - 1, w, h)), (left, top + h - 1 + step))
        texture.paste(image.crop((0, 0, 1, h)), (left - step, top))
        texture.paste(image.crop((w - 1, 0, w, h)), (left + w - 1 + step, top))
    for dx in range(-padding, 0):
        for dy in range(-padding, 0):
            texture.putpixel((left + dx, top + dy), image.getpixel((0, 0)))
            texture.putpixel((left + w - 1 - dx, top + dy), image.getpixel((w - 1, 0)))
            texture.putpixel((left + dx, top + h - 1 - dy), image.getpixel((0, h - 1)))
            texture.putpixel((left + w - 1 - dx, top + h - 1 - dy), image.getpixel((w - 1, h - 1)))


def frame_record(frame):
    x, y = frame["place"]
    left, top, right, bottom = frame["box"]
    width, height = frame["size"]
    trimmed = (left, top, right, bottom) != (0, 0, width, height)
    return {
        "frame": {"x": x, "y": y, "w": right - left, "h": bottom - top},
        "rotated": False,
        "trimmed": trimmed,
        "spriteSourceSize": {"x": left, "y": top, "w": right - left, "h": bottom - top},
        "sourceSize": {"w": width, "h": height},
    }


def check_info(info_path, names):
    try:
        info = json.loads(info_path.read_text())
    except (OSError, ValueError) as error:
        raise PackError(f"{info_path}: {error}")
    entries = info.get("frames")
    if not isinstance(entries, dict):
        raise PackError(f"{info_path}: needs an object \"frames\"")
    for name, entry in entries.items():
        if name not in names:
            raise PackError(f"{info_path}: \"{name}\" is not an image of this atlas")
        border = (entry or {}).get("borderSize")
        if border is not None and not all(isinstance(border.get(k), (int, float)) for k in
                                          ("left", "top", "right", "bottom")):
            raise PackError(f"{info_path}: \"{name}\" needs four numeric borders")
    return info


def pack(source, output_base, suffix="HD", max_size=4096, padding=2):
    source = Path(source)
    output_base = Path(output_base)
    frames = load_frames(source)
    names = {frame["name"] for frame in frames}
    info_path = source / INFO_FILE
    info = check_info(info_path, names) if info_path.exists() else None

    width, height = choose_layout(frames, max_size, padding)
    pack_shelves(frames, width, padding)
    texture = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for frame in frames:
        texture.paste(frame["image"], frame["place"])
        if padding:
            extrude(texture, frame["image"], *frame["place"], padding)

    output_base.parent.mkdir(parents=True, exist_ok=True)
    texture.save(f"{output_base}{suffix}.png", optimize=True)
    listing = {
        "frames": {frame["name"]: frame_record(frame) for frame in frames},
        "meta": {"image": f"{output_base.name}{suffix}.png", "size": {"w": width, "h": height}, "scale": "1"},
    }
    Path(f"{output_base}{suffix}.json").write_text(json.dumps(listing, indent=1) + "\n")
    if info is not None:
        Path(f"{output_base}Info.json").write_text(json.dumps(info, indent=1) + "\n")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("output_base")
    parser.add_argument("--suffix", default="HD")
    parser.add_argument("--max-size", type=int, default=4096)
    parser.add_argument("--padding", type=int, default=2)
    args = parser.parse_args(argv)
    try:
        pack(args.source, args.output_base, args.suffix, args.max_size, args.padding)
    except PackError as error:
        print(f"pack_atlas: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
