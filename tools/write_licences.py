#!/usr/bin/python3
"""Writes the page of licences that ships with the game: one section for each library and font it is built with,
holding that Debian package's copyright file in full, and after them every common licence text those files refer to.

    write_licences.py OUTPUT_HTML PACKAGE=TITLE... [--doc-dir /usr/share/doc]
                      [--common-licences /usr/share/common-licenses]

The copyright files are read from DOC_DIR/PACKAGE/copyright. A package without one, or a common licence that is
referred to and missing, is an error: the page must never leave a licence out.
"""
import argparse
import html
import re
import sys
from pathlib import Path

COMMON_LICENCES = "/usr/share/common-licenses"
REFERENCE = re.compile(re.escape(COMMON_LICENCES) + r"/([A-Za-z0-9.+-]*[A-Za-z0-9+])")

INTRODUCTION = (
    "Meridian is built with the libraries and the font below. Each comes under its own licence, given here in full "
    "as its Debian package states it; the common licences those texts refer to follow at the end."
)


class LicenceError(Exception):
    pass


def anchor(kind, name):
    return kind + "-" + re.sub(r"[^A-Za-z0-9.+-]", "-", name)


def read_text(path, what):
    try:
        return path.read_text(encoding="utf-8", errors="replace")
    except OSError as error:
        raise LicenceError(f"{what}: {path} cannot be read ({error.strerror})")


def linked(text):
    """The text escaped for the page, each reference to a common licence made a link to its section."""
    parts = []
    last = 0
    for match in REFERENCE.finditer(text):
        parts.append(html.escape(text[last:match.start()]))
        name = match.group(1)
        parts.append(f'<a href="#{anchor("common", name)}">{html.escape(match.group(0))}</a>')
        last = match.end()
    parts.append(html.escape(text[last:]))
    return "".join(parts)


def build_page(packages, doc_dir, common_dir):
    """The page for (package, title) pairs, in their order."""
    sections = []
    referred = []
    for package, title in packages:
        text = read_text(doc_dir / package / "copyright", f"the licence of {title} ({package})")
        for name in REFERENCE.findall(text):
            if name not in referred:
                referred.append(name)
        sections.append((anchor("package", package), f"{title} (Debian package {package})", linked(text)))
    commons = []
    for name in referred:
        text = read_text(common_dir / name, f"the common licence {name}")
        commons.append((anchor("common", name), name, html.escape(text)))

    lines = [
        "<!DOCTYPE html>",
        '<html lang="en">',
        '<head><meta charset="utf-8"><title>Meridian: licences</title></head>',
        "<body>",
        "<h1>Licences</h1>",
        f"<p>{html.escape(INTRODUCTION)}</p>",
        "<ul>",
    ]
    lines += [f'<li><a href="#{key}">{html.escape(heading)}</a></li>' for key, heading, _ in sections]
    lines.append("</ul>")
    for key, heading, body in sections:
        lines += [f'<h2 id="{key}">{html.escape(heading)}</h2>', f"<pre>{body}</pre>"]
    if commons:
        lines.append("<h1>Common licences</h1>")
        for key, name, body in commons:
            lines += [f'<h2 id="{key}">{html.escape(name)}</h2>', f"<pre>{body}</pre>"]
    lines += ["</body>", "</html>", ""]
    return "\n".join(lines)


def parse_package(argument):
    package, separator, title = argument.partition("=")
    if not separator or not package or not title:
        raise argparse.ArgumentTypeError(f"'{argument}' is not PACKAGE=TITLE")
    return package, title


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output", type=Path)
    parser.add_argument("packages", nargs="+", type=parse_package)
    parser.add_argument("--doc-dir", type=Path, default=Path("/usr/share/doc"))
    parser.add_argument("--common-licences", type=Path, default=Path(COMMON_LICENCES))
    arguments = parser.parse_args(argv)
    try:
        page = build_page(arguments.packages, arguments.doc_dir, arguments.common_licences)
    except LicenceError as error:
        print(f"write_licences.py: {error}", file=sys.stderr)
        return 1
    arguments.output.parent.mkdir(parents=True, exist_ok=True)
    arguments.output.write_text(page, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
