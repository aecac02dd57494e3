"""The modules from outside Python's standard library that the asset tools use, and the Debian package of each.

A tool asks for them here before it imports them, so that under an interpreter that lacks one (a python3 of its own
that comes first on the PATH, say) it stops with a line that names the module and its package, not a stack. The
scripts of tools/art and tools/audio reach this file through the link of the same name in their folder.
"""
import importlib
import sys
from pathlib import Path

DEBIAN_PACKAGES = {
    "PIL": "python3-pil",
    "numpy": "python3-numpy",
    "fontTools": "python3-fonttools",
}


def missing_line(module, tool=None):
    """The line a tool ends with when `module` cannot be imported."""
    tool = tool or Path(sys.argv[0]).name
    package = DEBIAN_PACKAGES.get(module, "the package that provides it")
    return (f"{tool}: the Python module {module} is missing from {sys.executable}. The asset tools run under "
            f"Debian's own /usr/bin/python3 with {package} installed (scripts/deps --tools installs every package "
            f"they use).")


def need(*modules):
    """Imports each of `modules`, or ends the program with the line that names the first one missing."""
    for module in modules:
        try:
            importlib.import_module(module)
        except ModuleNotFoundError:
            sys.exit(missing_line(module))
